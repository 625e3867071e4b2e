#!/usr/bin/env python3
# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the benchmark corpus: a deterministic tree that looks like what a user backs up.

Usage: corpus.py FOLDER [--scale N]   (N = 1 gives about 230 MB in about 5,000 files; 2 doubles it)
       corpus.py FOLDER --touch PERCENT   (rewrites that share of the files, deterministically)
"""
import argparse
import os
import random
import zlib

WORDS = ("sauvegarde archive dossier fichier clé disque rapport facture lettre photo musique "
         "projet budget réunion compte rendu tableau version client fournisseur livraison "
         "the of and to in is that for it with as was on be by this are from").split()


def text(rng, size):
    out, n = [], 0
    while n < size:
        line = " ".join(rng.choice(WORDS) for _ in range(rng.randint(4, 14))) + "\n"
        out.append(line)
        n += len(line.encode())
    return "".join(out).encode()[:size]


def source_code(rng, size):
    out, n = [], 0
    while n < size:
        name = rng.choice(WORDS).replace("é", "e")
        block = (f"int {name}_{rng.randint(0, 999)}(int value)\n{{\n"
                 f"    if (value > {rng.randint(0, 100)})\n        return value * {rng.randint(2, 9)};\n"
                 f"    return {name}_helper(value); // {rng.choice(WORDS)}\n}}\n\n")
        out.append(block)
        n += len(block)
    return "".join(out).encode()[:size]


def incompressible(rng, size, header=b""):
    return header + rng.randbytes(max(0, size - len(header)))


def office(rng, size):
    # A document format that is itself a deflated container: mostly incompressible, some structure.
    body = zlib.compress(text(rng, size * 3), 6)[:size]
    return b"PK\x03\x04" + body


def legacy_document(rng, size):
    # An older binary document: text runs between binary tables, compresses well.
    chunks, n = [], 0
    while n < size:
        chunk = text(rng, rng.randint(200, 2000)) + bytes(rng.randint(64, 512))
        chunks.append(chunk)
        n += len(chunk)
    return b"".join(chunks)[:size]


KINDS = [  # (share of the small files, extension, maker, min size, max size)
    (30, ".c", source_code, 500, 40_000),
    (15, ".txt", text, 200, 60_000),
    (10, ".doc", legacy_document, 10_000, 300_000),
    (10, ".docx", office, 8_000, 200_000),
    (20, ".jpg", lambda r, s: incompressible(r, s, b"\xff\xd8\xff\xe0JFIF"), 30_000, 400_000),
    (5, ".zip", lambda r, s: incompressible(r, s, b"PK\x03\x04"), 20_000, 500_000),
    (10, ".csv", lambda r, s: "\n".join(f"{i};{r.randint(0, 99999)};{r.choice(WORDS)}" for i in range(s // 16)).encode(), 1_000, 200_000),
]


def plan(scale):
    """The list of (relative path, kind index, size, seed) of the corpus."""
    rng = random.Random(20261216)
    files = []
    weights = [k[0] for k in KINDS]
    for i in range(4_800 * scale):
        kind = rng.choices(range(len(KINDS)), weights)[0]
        _, ext, _, low, high = KINDS[kind]
        size = int(low * (high / low) ** (rng.random() ** 2))  # most files small
        depth = rng.choice([1, 1, 2, 2, 3, 4])
        folder = "/".join(f"{rng.choice(WORDS).replace('é', 'e')}_{rng.randint(0, 9)}" for _ in range(depth))
        files.append((f"{folder}/fichier_{i:05d}{ext}", kind, size, rng.randint(0, 2**31)))
    # A few deep folders and a few large files.
    deep = "/".join(f"niveau_{d}" for d in range(24))
    for i in range(20 * scale):
        files.append((f"{deep}/profond_{i}.txt", 1, 4_000, 1000 + i))
    for i in range(scale):
        files.append((f"grands/journal_{i}.log", 1, 40_000_000, 2000 + i))
        files.append((f"grands/video_{i}.mp4", 4, 30_000_000, 3000 + i))
        files.append((f"grands/base_{i}.doc", 2, 20_000_000, 4000 + i))
    return files


def write(root, entry, generation=0):
    path, kind, size, seed = entry
    rng = random.Random(seed + generation * 7919)
    data = KINDS[kind][2](rng, size)
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as out:
        out.write(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--scale", type=int, default=1)
    parser.add_argument("--touch", type=float, help="percentage of the files to rewrite")
    args = parser.parse_args()
    files = plan(args.scale)
    if args.touch:
        rng = random.Random(42)
        chosen = rng.sample(files, max(1, int(len(files) * args.touch / 100)))
        for entry in chosen:
            write(args.folder, entry, generation=1)
        print(f"rewrote {len(chosen)} files")
        return
    for entry in files:
        write(args.folder, entry)
    total = sum(e[2] for e in files)
    print(f"{len(files)} files, {total / 2**20:.0f} MiB in {args.folder}")


if __name__ == "__main__":
    main()
