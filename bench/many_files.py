#!/usr/bin/env python3
# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
"""Backs up a tree of many small files (1,000,000 by default) with kestrivane-backup, fresh then as an
update after 1% of the files changed, and reports wall time, peak memory and the bytes each run wrote
to the target; then reads the archive back with unzip -t, 7z t, zipinfo -v and Python's zipfile.

Usage: many_files.py --kestrivane PATH [--files 1000000] [--work /tmp/kestrivane-many]
The tree (about 4 KB of disk per file) is made once and kept in the work folder.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import time
import zipfile

FILES_PER_FOLDER = 1000


def make_tree(root, count):
    rng = random.Random(1)
    words = [b"lettre", b"facture", b"sauvegarde", b"dossier", b"archive", b"note", b"projet", b"cl\xc3\xa9"]
    old = time.time() - 86400
    for index in range(count):
        folder = os.path.join(root, f"d{index // FILES_PER_FOLDER:04d}")
        if index % FILES_PER_FOLDER == 0:
            os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, f"f{index:07d}.txt")
        with open(path, "wb") as out:
            out.write(b" ".join(rng.choice(words) for _ in range(rng.randint(5, 60))))
        os.utime(path, (old, old))
    with open(os.path.join(root, ".complete"), "w") as done:
        done.write(str(count))


def touch_one_percent(root, count, round_):
    rng = random.Random(round_)
    now = time.time()
    for index in rng.sample(range(count), max(1, count // 100)):
        path = os.path.join(root, f"d{index // FILES_PER_FOLDER:04d}", f"f{index:07d}.txt")
        with open(path, "ab") as out:
            out.write(b" modifi\xc3\xa9")
        os.utime(path, (now, now))


def run(command):
    """Wall seconds and peak resident MiB."""
    os.sync()
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{command} failed: {process.stderr.read().decode(errors='replace')}")
    return wall, usage.ru_maxrss / 1024


def written(archive, before):
    """Bytes the run wrote into the archive: what follows the old bytes when they are still there in
    the same file, else the whole archive."""
    info = os.stat(archive)
    if before and info.st_ino == before[0] and info.st_size >= before[1]:
        return info.st_size - before[1]
    return info.st_size


def read_back(archive):
    failures = []
    for name, command in (("unzip -t", ["unzip", "-tqq", archive]), ("7z t", ["7z", "t", archive]),
                          ("zipinfo -v", ["zipinfo", "-v", archive])):
        if subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
            failures.append(name)
    with zipfile.ZipFile(archive) as z:
        if z.testzip() is not None:
            failures.append("zipfile")
        entries = len(z.infolist())
    return failures, entries


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kestrivane", required=True)
    parser.add_argument("--files", type=int, default=1_000_000)
    parser.add_argument("--work", default="/tmp/kestrivane-many")
    args = parser.parse_args()

    source = os.path.join(args.work, f"source-{args.files}")
    if not os.path.exists(os.path.join(source, ".complete")):
        shutil.rmtree(source, ignore_errors=True)
        make_tree(source, args.files)
    target = os.path.join(args.work, "target")
    shutil.rmtree(target, ignore_errors=True)
    os.makedirs(target)
    program = os.path.abspath(args.kestrivane)
    archive = os.path.join(target, source.replace("/", "_") + ".zip")

    fresh_wall, fresh_rss = run([program, source, target, "--no-log"])
    fresh_written = written(archive, None)
    before = (os.stat(archive).st_ino, os.stat(archive).st_size)
    touch_one_percent(source, args.files, 1)
    update_wall, update_rss = run([program, source, target, "--no-log", "--update"])
    update_written = written(archive, before)
    failures, entries = read_back(archive)

    print(f"files: {args.files}, entries read back: {entries}")
    print(f"fresh: {fresh_wall:.1f} s, peak {fresh_rss:.1f} MiB, {fresh_written / 2**20:.1f} MiB written")
    print(f"update 1%: {update_wall:.1f} s, peak {update_rss:.1f} MiB, {update_written / 2**20:.1f} MiB written")
    print("readers: " + ("all four read it" if not failures else "failed: " + ", ".join(failures)))
    if failures or entries != args.files:
        sys.exit(1)


if __name__ == "__main__":
    main()
