#!/usr/bin/env python3
"""Times kestrivane-backup against Info-ZIP zip and 7-Zip on the corpus of corpus.py.

Each round runs the three tools one after another (fresh archive, then an update after 1% of the files
changed), so background load falls on all of them alike. Reports the median of the rounds, and the worst
event-loop lateness kestrivane-backup reports (--report-latency).
Usage: run.py --kestrivane PATH [--rounds 3] [--scale 1] [--work /tmp/kestrivane-bench] [--results FILE]
"""
import argparse
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))


LATENCY = re.compile(r"Retard maximal de la boucle d'événements : (\d+) ms")


def measure(command, cwd=None):
    """Wall seconds, CPU seconds (user + system), peak resident MiB of one command, and the worst
    event-loop lateness in ms it printed (None if it prints none)."""
    # Nothing left waiting to be written: kestrivane-backup flushes its archive to the disk before it
    # replaces the old one, and would otherwise also wait for what the run before it left in the cache.
    os.sync()
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        start = time.monotonic()
        process = subprocess.Popen(command, cwd=cwd, stdout=out, stderr=err)
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.monotonic() - start
        code = os.waitstatus_to_exitcode(status)
        if code != 0:
            err.seek(0)
            sys.exit(f"{command[0]} failed ({code}): {err.read().decode(errors='replace')}")
        out.seek(0)
        found = LATENCY.search(out.read().decode(errors="replace"))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024, int(found[1]) if found else None


def archive_state(archive):
    """What tells afterwards whether an update appended to the archive in place: its file and length."""
    info = os.stat(archive)
    return info.st_ino, info.st_size


def update_writes(archive, before):
    """Bytes an update wrote to the target, the compressed size of the entries it added, and the size
    of the directory and end records: an archive appended to in place (same file, longer) was written
    from its old length on, any other one whole."""
    inode, length = before
    info = os.stat(archive)
    appended = info.st_ino == inode and info.st_size >= length
    start = length if appended else 0
    with zipfile.ZipFile(archive) as z:
        directory = info.st_size - z.start_dir
        added = sum(i.compress_size + 30 + len(i.orig_filename.encode()) for i in z.infolist()
                    if i.header_offset >= start) if appended else None
    return info.st_size - start, added, directory


def tools(kestrivane, source, target):
    """name -> (fresh command, update command, archive path, working folder)."""
    # The archive is named after the source path, separators and blanks made "_".
    k_archive = os.path.join(target, "kestrivane", source.replace(":", "").replace("/", "_").replace(" ", "_") + ".zip")
    return {
        "kestrivane-backup": ([kestrivane, source, os.path.dirname(k_archive), "--report-latency"],
                              [kestrivane, source, os.path.dirname(k_archive), "--update", "--report-latency"],
                              k_archive, None),
        "zip -r": (["zip", "-r", "-q", os.path.join(target, "zip.zip"), "."],
                   ["zip", "-r", "-u", "-q", os.path.join(target, "zip.zip"), "."],
                   os.path.join(target, "zip.zip"), source),
        "7z a -tzip": (["7z", "a", "-tzip", "-bd", "-bso0", os.path.join(target, "7z.zip"), "."],
                       ["7z", "u", "-tzip", "-bd", "-bso0", os.path.join(target, "7z.zip"), "."],
                       os.path.join(target, "7z.zip"), source),
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kestrivane", required=True)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--scale", type=int, default=1)
    parser.add_argument("--work", default="/tmp/kestrivane-bench")
    parser.add_argument("--results", default=os.path.join(HERE, "RESULTS.md"))
    args = parser.parse_args()

    corpus = os.path.join(args.work, f"corpus-{args.scale}")
    if not os.path.isdir(corpus):
        subprocess.run([sys.executable, os.path.join(HERE, "corpus.py"), corpus, "--scale", str(args.scale)], check=True)

    load_before = os.getloadavg()
    samples = {}  # (tool, phase) -> list of (wall, cpu, rss, latency, size)
    writes = []  # kestrivane-backup's updates: (bytes written, entries added, directory)
    for round_ in range(args.rounds):
        source = os.path.join(args.work, "source")
        target = os.path.join(args.work, "target")
        for folder in (source, target):
            shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(corpus, source)
        os.makedirs(os.path.join(target, "kestrivane"))
        runs = tools(os.path.abspath(args.kestrivane), source, target)
        for name, (fresh, _, archive, cwd) in runs.items():
            samples.setdefault((name, "fresh"), []).append(measure(fresh, cwd) + (os.path.getsize(archive),))
        # The update rule compares dates at two-second resolution: change the files well after the archives.
        time.sleep(2.5)
        subprocess.run([sys.executable, os.path.join(HERE, "corpus.py"), source, "--scale", str(args.scale),
                        "--touch", "1"], check=True, stdout=subprocess.DEVNULL)
        for name, (_, update, archive, cwd) in runs.items():
            before = archive_state(archive)
            samples.setdefault((name, "update 1%"), []).append(measure(update, cwd) + (os.path.getsize(archive),))
            if name == "kestrivane-backup":
                writes.append(update_writes(archive, before))
        print(f"round {round_ + 1}/{args.rounds} done", file=sys.stderr)

    def median(key, index):
        return statistics.median(s[index] for s in samples[key])

    load_after = os.getloadavg()
    lines = ["# Benchmark results", "",
             f"Machine: {platform.machine()}, {os.cpu_count()} cores, {cpu_model()}, Linux {platform.release()}.",
             f"Corpus: corpus.py --scale {args.scale}; median of {args.rounds} rounds; run on {time.strftime('%Y-%m-%d %H:%M')}.",
             f"Load average (1, 5, 15 min) before: {fmt_load(load_before)}; after: {fmt_load(load_after)}.", "",
             "| tool | phase | wall s | CPU s | peak MiB | worst event-loop lateness ms | archive MiB |",
             "|---|---|---:|---:|---:|---:|---:|"]
    for (name, phase) in samples:
        latencies = [s[3] for s in samples[(name, phase)] if s[3] is not None]
        latency = f"{max(latencies)}" if latencies else "-"
        lines.append(f"| {name} | {phase} | {median((name, phase), 0):.2f} | {median((name, phase), 1):.2f} | "
                     f"{median((name, phase), 2):.1f} | {latency} | {median((name, phase), 4) / 2**20:.1f} |")
    k_fresh = median(("kestrivane-backup", "fresh"), 0)
    lines += ["", "Ratios:",
              f"- fresh wall time, kestrivane / zip -r: {k_fresh / median(('zip -r', 'fresh'), 0):.2f} (target at most 0.6)",
              f"- fresh wall time, kestrivane / 7z: {k_fresh / median(('7z a -tzip', 'fresh'), 0):.2f} (target at most 1.0)",
              f"- archive size, kestrivane / zip -r: {median(('kestrivane-backup', 'fresh'), 4) / median(('zip -r', 'fresh'), 4):.3f} (target at most 1.03)",
              f"- update 1% / fresh wall time, kestrivane: {median(('kestrivane-backup', 'update 1%'), 0) / k_fresh:.3f} "
              f"(target at most 0.05)",
              f"- update 1%, written to the target, kestrivane: {written_text(writes)}",
              f"- peak memory, kestrivane: {max(median(('kestrivane-backup', p), 2) for p in ('fresh', 'update 1%')):.1f} MiB (target at most 64)",
              f"- worst event-loop lateness, kestrivane, all runs: "
              f"{max(s[3] for p in ('fresh', 'update 1%') for s in samples[('kestrivane-backup', p)])} ms "
              f"(target at most 100)"]
    report = "\n".join(lines) + "\n"
    print(report)
    with open(args.results, "w") as out:
        out.write(report)


def written_text(writes):
    """The median update's bytes written against its target: twice the entries added, plus the directory."""
    written, added, directory = sorted(writes)[len(writes) // 2]
    if added is None:
        return f"{written / 2**20:.2f} MiB, the whole archive (rewritten)"
    return (f"{written / 2**20:.2f} MiB; entries added {added / 2**20:.2f} MiB, directory {directory / 2**20:.2f} MiB "
            f"(target at most 2 x entries + directory = {(2 * added + directory) / 2**20:.2f} MiB)")


def fmt_load(load):
    return ", ".join(f"{value:.2f}" for value in load)


def cpu_model():
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown CPU"


if __name__ == "__main__":
    main()
