#!/usr/bin/env python3
# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
"""Times getting files back with kestrivane-backup.

Listing: an archive of --entries entries (1,000,000 by default, made once by Python's zipfile and kept
in --work) listed with --list; target at most 2 s and 128 MiB. Restoring: the archive of the corpus of
corpus.py, made by kestrivane-backup, restored with --restore into a fresh folder and extracted with
`unzip -q` into another; target at most 1.2 times unzip's wall time. Each run starts after a `sync`
and its wall time and peak memory come from GNU time. Prints a Markdown table.
"""
import argparse
import os
import shutil
import subprocess
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))


def measure(command):
    subprocess.run(["sync"], check=True)
    result = subprocess.run(["/usr/bin/time", "-f", "%e %M", *command], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        sys.exit(f"{command[0]} failed: {result.stderr}")
    wall, kib = result.stderr.strip().splitlines()[-1].split()
    return float(wall), int(kib) / 1024


def many_entries(path, count):
    if os.path.exists(path):
        return
    with zipfile.ZipFile(path + ".part", "w", zipfile.ZIP_STORED) as archive:
        for index in range(count):
            info = zipfile.ZipInfo(f"home/alice/Documents/dossier{index // 1000:04d}/fichier{index:07d}.txt")
            info.create_system = 3
            info.external_attr = 0o100644 << 16
            archive.writestr(info, b"")
    os.rename(path + ".part", path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kestrivane", required=True)
    parser.add_argument("--entries", type=int, default=1000000)
    parser.add_argument("--scale", type=int, default=1)
    parser.add_argument("--work", default="/tmp/kestrivane-bench")
    args = parser.parse_args()
    kestrivane = os.path.abspath(args.kestrivane)
    os.makedirs(args.work, exist_ok=True)

    listed = os.path.join(args.work, f"entries-{args.entries}.zip")
    many_entries(listed, args.entries)
    list_wall, list_mib = measure([kestrivane, "--list", listed])

    corpus = os.path.join(args.work, f"corpus-{args.scale}")
    if not os.path.isdir(corpus):
        subprocess.run([sys.executable, os.path.join(HERE, "corpus.py"), corpus, "--scale", str(args.scale)],
                       check=True)
    target = os.path.join(args.work, "restore-target")
    shutil.rmtree(target, ignore_errors=True)
    os.makedirs(target)
    subprocess.run([kestrivane, "--no-log", corpus, target], check=True, stdout=subprocess.DEVNULL)
    archive = os.path.join(target, os.listdir(target)[0])
    results = {}
    for name, command in (("kestrivane-backup --restore", [kestrivane, "--restore", archive]),
                          ("unzip -q", ["unzip", "-q", archive, "-d"])):
        out = os.path.join(args.work, "restored")
        shutil.rmtree(out, ignore_errors=True)
        results[name] = measure([*command, out])
    shutil.rmtree(os.path.join(args.work, "restored"), ignore_errors=True)

    ratio = results["kestrivane-backup --restore"][0] / results["unzip -q"][0]
    print("| Measure | Wall | Peak memory | Target |")
    print("|---|---|---|---|")
    print(f"| --list, {args.entries} entries | {list_wall:.2f} s | {list_mib:.0f} MiB | 2 s, 128 MiB |")
    for name, (wall, mib) in results.items():
        print(f"| {name}, corpus scale {args.scale} | {wall:.2f} s | {mib:.0f} MiB | |")
    print(f"| restore / unzip | {ratio:.2f} | | at most 1.2 |")


if __name__ == "__main__":
    main()
