#!/usr/bin/env python3
# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
"""Kills kestrivane-backup (SIGKILL) at random moments of fresh backups and of updates, then runs
its recovery, and checks after each: the previous archive is byte for byte what it was, or the new
one is complete; nothing else is left in the target folder. Every run reads its archive back before
it counts. With versions kept (--versions 2), the kill may also come while the previous archive is kept
as a version or old ones are removed: no version is lost but the oldest beyond the number, once a new
archive is complete, and every version is an archive as a backup made it.

Usage: kill_drill.py KESTRIVANE_BACKUP [--rounds 20] [--seed N]
"""
import argparse
import os
import re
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


VERSION = re.compile(r" \((\d{4}-\d\d-\d\d \d\d-\d\d)\)(?: (\d+))?\.zip$")


def versions_of(target, archive):
    """Version name -> bytes, oldest first."""
    base = os.path.basename(archive)[:-len(".zip")]
    found = []
    for name in os.listdir(target):
        match = VERSION.match(name[len(base):]) if name.startswith(base) else None
        if match:
            found.append(((match.group(1), int(match.group(2) or 1)), name))
    return {name: read(os.path.join(target, name)) for _, name in sorted(found)}


def check_versions(round_, before, after, previous, now, kept):
    """No version lost but the oldest beyond the number once a new archive is complete; each one
    is an archive as it was."""
    known = set(before.values()) | {previous}
    if any(data not in known for data in after.values()):
        sys.exit(f"round {round_}: a version is no archive a backup made")
    lost = [name for name in before if name not in after]
    if now == previous and lost:
        sys.exit(f"round {round_}: versions {lost} gone while the archive stayed")
    if now != previous:
        if previous not in after.values():
            sys.exit(f"round {round_}: the replaced archive was not kept as a version")
        oldest = list(before)[:max(0, len(before) + 1 - kept)]
        if any(name not in oldest for name in lost):
            sys.exit(f"round {round_}: versions {lost} gone, only the oldest {oldest} may go")


def drill(program, work, update, rounds, rng, kept=0):
    source = os.path.join(work, "source")
    target = os.path.join(work, "cible")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(target)
    make_source(source, rng)
    backup = [program, source, target, "--no-log"] + (["--update"] if update else []) + \
        (["--versions", str(kept)] if kept else [])
    archive = os.path.join(target, source.replace("/", "_").replace(" ", "_") + ".zip")
    subprocess.run(backup, check=True, stdout=subprocess.DEVNULL)
    duration = None
    killed = 0
    for round_ in range(rounds):
        previous = read(archive)
        versions_before = versions_of(target, archive)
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

        versions = versions_of(target, archive)
        left = sorted(name for name in os.listdir(target) if name not in versions)
        if left != [os.path.basename(archive)]:
            sys.exit(f"round {round_}: the target holds {left}")
        if versions and not kept:
            sys.exit(f"round {round_}: versions {list(versions)} kept without being asked")
        now = read(archive)
        if now != previous and not complete(archive, expected, update):
            sys.exit(f"round {round_}: the archive is neither the previous one nor a complete new one")
        if kept:
            check_versions(round_, versions_before, versions, previous, now, kept)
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
    # Said first, so that a failed drill can be run again as it was.
    print(f"seed {seed}", flush=True)
    with tempfile.TemporaryDirectory() as work:
        os.environ["HOME"] = work
        for update in (False, True):
            killed = drill(os.path.abspath(args.program), os.path.join(work, "drill"), update, args.rounds, rng)
            print(f"{'update' if update else 'fresh'}: {args.rounds} rounds, {killed} killed (seed {seed})")
        # Versions kept: the previous archive linked under its dated name, the oldest removed after.
        for update in (False, True):
            rounds = max(1, args.rounds // 2)
            killed = drill(os.path.abspath(args.program), os.path.join(work, "drill"), update, rounds, rng, kept=2)
            print(f"{'update' if update else 'fresh'} keeping 2 versions: {rounds} rounds, {killed} killed "
                  f"(seed {seed})")


if __name__ == "__main__":
    main()
