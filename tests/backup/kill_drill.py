#!/usr/bin/env python3
# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
"""Kills kestrivane-backup (SIGKILL) at random moments of fresh backups and of updates, then runs
its recovery, and checks after each: the previous archive is byte for byte what it was, or the new
one is complete; nothing else is left in the target folder.

Usage: kill_drill.py KESTRIVANE_BACKUP [--rounds 20] [--seed N]
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile


def write(path, data, mtime):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)
    os.utime(path, (mtime, mtime))


def make_source(source, rng):
    """About 8 MB in 60 files: text that deflates, noise stored as it is, a few larger files."""
    old = time.time() - 7200
    for i in range(50):
        words = b" ".join(rng.choice([b"lettre", b"archive", b"sauvegarde", b"cl\xc3\xa9", b"dossier"])
                          for _ in range(rng.randint(100, 20000)))
        write(os.path.join(source, f"textes/t{i:02d}.txt"), words, old)
    for i in range(8):
        write(os.path.join(source, f"images/i{i}.bin"), rng.randbytes(rng.randint(100_000, 600_000)), old)
    write(os.path.join(source, "gros/grand.txt"), b"ligne de journal\n" * 200_000, old)
    write(os.path.join(source, "gros/bruit.bin"), rng.randbytes(2_000_000), old)


def change_some(source, rng, round_):
    """Rewrites two files and adds one, each round with dates of its own, so that an update has
    something to write."""
    files = sorted(os.path.join(folder, name) for folder, _, names in os.walk(source) for name in names)
    now = time.time() - 3600 + 10 * round_
    for path in rng.sample(files, 2):
        write(path, rng.randbytes(rng.randint(1000, 300_000)), now)
    write(os.path.join(source, f"nouveaux/n{round_:03d}.txt"), b"nouveau %d\n" % round_ * 1000, now)


def source_files(source):
    """Entry name -> bytes, as the archive stores them."""
    found = {}
    for folder, _, names in os.walk(source):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as data:
                found[path.lstrip("/")] = data.read()
    return found


def archive_entries(archive):
    with zipfile.ZipFile(archive) as z:
        if z.testzip() is not None:
            return None
        # Folders are entries of their own; the drill compares the files.
        return {info.filename: z.read(info) for info in z.infolist() if not info.is_dir()}


def complete(archive, expected, update):
    """Whether the archive is a finished backup of the source as it is now."""
    try:
        entries = archive_entries(archive)
    except (zipfile.BadZipFile, OSError):
        return False
    if entries is None:
        return False
    if update:
        return all(entries.get(name) == data for name, data in expected.items())
    return entries == expected


def read(path):
    with open(path, "rb") as data:
        return data.read()


def drill(program, work, update, rounds, rng):
    source = os.path.join(work, "source")
    target = os.path.join(work, "cible")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(target)
    make_source(source, rng)
    backup = [program, source, target, "--no-log"] + (["--update"] if update else [])
    archive = os.path.join(target, source.replace("/", "_").replace(" ", "_") + ".zip")
    subprocess.run(backup, check=True, stdout=subprocess.DEVNULL)
    duration = None
    killed = 0
    for round_ in range(rounds):
        previous = read(archive)
        change_some(source, rng, round_)
        expected = source_files(source)
        if duration is None:
            # A whole run on a copy of the target tells how long a run lasts.
            probe = os.path.join(work, "essai")
            shutil.copytree(target, probe)
            started = time.monotonic()
            subprocess.run([program, source, probe] + backup[3:], check=True, stdout=subprocess.DEVNULL)
            duration = time.monotonic() - started
            shutil.rmtree(probe)

        process = subprocess.Popen(backup, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0, duration))
        if process.poll() is None:
            process.kill()
            killed += 1
        process.wait()
        subprocess.run([program, source, target, "--recover"], check=True)

        left = sorted(os.listdir(target))
        if left != [os.path.basename(archive)]:
            sys.exit(f"round {round_}: the target holds {left}")
        now = read(archive)
        if now != previous and not complete(archive, expected, update):
            sys.exit(f"round {round_}: the archive is neither the previous one nor a complete new one")
        # The next round starts from a complete archive.
        subprocess.run(backup, check=True, stdout=subprocess.DEVNULL)
    return killed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    with tempfile.TemporaryDirectory() as work:
        os.environ["HOME"] = work
        for update in (False, True):
            killed = drill(os.path.abspath(args.program), os.path.join(work, "drill"), update, args.rounds, rng)
            print(f"{'update' if update else 'fresh'}: {args.rounds} rounds, {killed} killed (seed {seed})")


if __name__ == "__main__":
    main()
