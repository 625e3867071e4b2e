#!/usr/bin/env python3
# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
"""Times kestrivane-backup against Info-ZIP zip and 7-Zip on the corpus of corpus.py.

Each round runs the three tools one after another (fresh archive, then an update after 1% of the files
changed), so background load falls on all of them alike. Reports the median of the rounds, and the worst
event-loop lateness kestrivane-backup reports (--report-latency). The time to flush the archive to the disk
is reported apart: kestrivane-backup flushes before it reports the archive written (its fsync calls, timed
with perf record); zip and 7z do not, so a sync after them is timed.
With --exfat, the same runs are made again onto an exFAT file system (a 9 GiB image through exfat-fuse, root
only), as on a USB stick.
Usage: run.py --kestrivane PATH [--rounds 3] [--scale 1] [--work /tmp/kestrivane-bench] [--results FILE] [--exfat]
"""
import argparse
import contextlib
import fcntl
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
# The flush calls, as perf records them from the kernel's trace points: "7816 25025.807634: syscalls:sys_enter_fsync:".
FLUSH_EVENTS = [f"syscalls:sys_{edge}_{call}" for call in ("fsync", "fdatasync") for edge in ("enter", "exit")]
FLUSH_EVENT = re.compile(r"^\s*(\d+)\s+([\d.]+):\s+syscalls:sys_(enter|exit)_f(?:data)?sync:", re.M)
# A 9 GiB image: updates are only made on targets of 8000 MiB or more.
EXFAT_SIZE = "9G"
MEDIA_LOCK = "/tmp/kv-media.lock"
GNU_TIME = "/usr/bin/time"
UNCHECKED = "kestrivane-backup --no-check"


def measure(command, cwd=None, flushes_itself=False):
    """Wall seconds, CPU seconds (user + system), peak resident MiB of one command, the worst event-loop
    lateness in ms it printed (None if it prints none), and the seconds spent flushing its output to the
    disk: its own fsync calls when it flushes itself, otherwise a sync after it. The wall time includes
    the flush either way."""
    # Nothing left waiting to be written: kestrivane-backup flushes its archive to the disk before it
    # replaces the old one, and would otherwise also wait for what the run before it left in the cache.
    os.sync()
    with tempfile.NamedTemporaryFile() as trace, tempfile.NamedTemporaryFile() as timing, \
            tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        traced = flushes_itself and shutil.which("perf") and os.path.exists(GNU_TIME)
        if traced:
            # perf records the flush calls from the kernel's trace points without stopping the program
            # (strace's stops made it half again as slow); GNU time, run under it, measures the program alone.
            command = ["perf", "record", "-q", "-o", trace.name] + [a for e in FLUSH_EVENTS for a in ("-e", e)] + \
                      ["--", GNU_TIME, "-f", "%e %U %S %M", "-o", timing.name] + command
        start = time.monotonic()
        process = subprocess.Popen(command, cwd=cwd, stdout=out, stderr=err)
        _, status, usage = os.wait4(process.pid, 0)
        ended = time.monotonic()
        code = os.waitstatus_to_exitcode(status)
        measured = open(timing.name).read().splitlines() if traced else []
        if code != 0 or any(line.startswith("Command exited") for line in measured):
            err.seek(0)
            sys.exit(f"{command[0]} failed ({code}): {err.read().decode(errors='replace')}")
        if flushes_itself:
            flush = flush_seconds(trace.name) if traced else None
        else:
            os.sync()
            flush = time.monotonic() - ended
        wall = time.monotonic() - start
        cpu, rss = usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024
        if traced:
            elapsed, user, system, kilobytes = measured[-1].split()
            wall, cpu, rss = float(elapsed), float(user) + float(system), int(kilobytes) / 1024
        out.seek(0)
        found = LATENCY.search(out.read().decode(errors="replace"))
    return wall, cpu, rss, int(found[1]) if found else None, flush


def flush_seconds(recording):
    """The time the recorded program spent in its flush calls: each thread's exit less its entry."""
    events = subprocess.run(["perf", "script", "-i", recording, "-F", "tid,time,event"], capture_output=True,
                            text=True, check=True).stdout
    entered, total = {}, 0.0
    for tid, moment, edge in FLUSH_EVENT.findall(events):
        if edge == "enter":
            entered[tid] = float(moment)
        elif tid in entered:
            total += float(moment) - entered.pop(tid)
    return total


@contextlib.contextmanager
def exfat_target(work):
    """A fresh exFAT file system mounted through FUSE, as a USB stick would be; None where this machine
    cannot mount one. Unmounted and detached whatever happens; the tests' media lock is held meanwhile."""
    missing = [tool for tool in ("mkfs.exfat", "mount.exfat-fuse", "losetup") if not shutil.which(tool)]
    if os.geteuid() != 0 or missing:
        print("exFAT run skipped: " + ("needs root" if os.geteuid() != 0 else
                                       "missing " + ", ".join(missing) + " (packages exfatprogs, exfat-fuse)"),
              file=sys.stderr)
        yield None
        return
    image = os.path.join(work, "exfat.img")
    mount_point = tempfile.mkdtemp(prefix="kestrivane-bench-", dir="/media" if os.path.isdir("/media") else None)
    with open(MEDIA_LOCK, "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        device = None
        mounted = False
        try:
            subprocess.run(["truncate", "-s", "0", image], check=True)
            subprocess.run(["truncate", "-s", EXFAT_SIZE, image], check=True)
            subprocess.run(["mkfs.exfat", "-L", "BENCH", image], check=True, stdout=subprocess.DEVNULL)
            device = subprocess.run(["losetup", "-f", "--show", image], check=True, capture_output=True,
                                    text=True).stdout.strip()
            result = subprocess.run(["mount.exfat-fuse", device, mount_point], capture_output=True, text=True)
            mounted = result.returncode == 0
            if not mounted:
                print(f"exFAT run skipped: this machine cannot mount {device}: {result.stderr.strip()}",
                      file=sys.stderr)
        except (subprocess.CalledProcessError, OSError) as error:
            print(f"exFAT run skipped: {error}", file=sys.stderr)
        try:
            yield mount_point if mounted else None
        finally:
            if mounted:
                subprocess.run(["umount", mount_point], check=False)
            if device:
                subprocess.run(["losetup", "-d", device], check=False)
            os.rmdir(mount_point)
            with contextlib.suppress(FileNotFoundError):
                os.remove(image)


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


def written_text(writes):
    """The median update's bytes written against its target: twice the entries added, plus the directory."""
    written, added, directory = sorted(writes)[len(writes) // 2]
    if added is None:
        return f"{written / 2**20:.2f} MiB, the whole archive (rewritten)"
    return (f"{written / 2**20:.2f} MiB; entries added {added / 2**20:.2f} MiB, directory {directory / 2**20:.2f} MiB "
            f"(target at most 2 x entries + directory = {(2 * added + directory) / 2**20:.2f} MiB)")


def tools(kestrivane, source, target):
    """name -> (fresh command, update command, archive path, working folder)."""
    # The archive is named after the source path, separators and blanks made "_".
    name = source.replace(":", "").replace("/", "_").replace(" ", "_") + ".zip"
    k_archive = os.path.join(target, "kestrivane", name)
    # The same without reading the archive back: the difference is what the check costs.
    unchecked = os.path.join(target, "kestrivane-no-check", name)
    return {
        "kestrivane-backup": ([kestrivane, source, os.path.dirname(k_archive), "--report-latency"],
                              [kestrivane, source, os.path.dirname(k_archive), "--update", "--report-latency"],
                              k_archive, None),
        UNCHECKED: ([kestrivane, source, os.path.dirname(unchecked), "--report-latency", "--no-check"],
                    [kestrivane, source, os.path.dirname(unchecked), "--update", "--report-latency", "--no-check"],
                    unchecked, None),
        "zip -r": (["zip", "-r", "-q", os.path.join(target, "zip.zip"), "."],
                   ["zip", "-r", "-u", "-q", os.path.join(target, "zip.zip"), "."],
                   os.path.join(target, "zip.zip"), source),
        "7z a -tzip": (["7z", "a", "-tzip", "-bd", "-bso0", os.path.join(target, "7z.zip"), "."],
                       ["7z", "u", "-tzip", "-bd", "-bso0", os.path.join(target, "7z.zip"), "."],
                       os.path.join(target, "7z.zip"), source),
    }


def run_rounds(kestrivane, corpus, work, target, scale, rounds):
    """(tool, phase) -> list of (wall, cpu, rss, latency, flush, size), the archives written into target."""
    samples = {}
    for round_ in range(rounds):
        source = os.path.join(work, "source")
        for folder in (source, target):
            shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(corpus, source)
        os.makedirs(os.path.join(target, "kestrivane"))
        os.makedirs(os.path.join(target, "kestrivane-no-check"))
        runs = tools(kestrivane, source, target)
        for name, (fresh, _, archive, cwd) in runs.items():
            samples.setdefault((name, "fresh"), []).append(
                measure(fresh, cwd, name.startswith("kestrivane-backup")) + (os.path.getsize(archive),))
        # The update rule compares dates at two-second resolution: change the files well after the archives.
        time.sleep(2.5)
        subprocess.run([sys.executable, os.path.join(HERE, "corpus.py"), source, "--scale", str(scale),
                        "--touch", "1"], check=True, stdout=subprocess.DEVNULL)
        for name, (_, update, archive, cwd) in runs.items():
            before = archive_state(archive)
            sample = measure(update, cwd, name.startswith("kestrivane-backup")) + (os.path.getsize(archive),)
            # kestrivane-backup's also holds what it wrote to the target.
            if name == "kestrivane-backup":
                sample += (update_writes(archive, before),)
            samples.setdefault((name, "update 1%"), []).append(sample)
        print(f"{target}: round {round_ + 1}/{rounds} done", file=sys.stderr)
    shutil.rmtree(target, ignore_errors=True)
    return samples


def check_cost(checked, unchecked):
    return "-" if not unchecked else f"{(checked - unchecked) / unchecked:.3f}"


def table(title, samples):
    def median(key, index):
        values = [s[index] for s in samples[key] if s[index] is not None]
        return statistics.median(values) if values else None

    def seconds(value):
        return "-" if value is None else f"{value:.2f}"

    lines = [f"### {title}", "",
             "| tool | phase | wall s (flushed) | of which flush s | CPU s | peak MiB | worst event-loop lateness ms "
             "| archive MiB |",
             "|---|---|---:|---:|---:|---:|---:|---:|"]
    for (name, phase) in samples:
        latencies = [s[3] for s in samples[(name, phase)] if s[3] is not None]
        latency = f"{max(latencies)}" if latencies else "-"
        lines.append(f"| {name} | {phase} | {seconds(median((name, phase), 0))} | {seconds(median((name, phase), 4))} "
                     f"| {seconds(median((name, phase), 1))} | {median((name, phase), 2):.1f} | {latency} "
                     f"| {median((name, phase), 5) / 2**20:.1f} |")
    k_fresh = median(("kestrivane-backup", "fresh"), 0)
    z_fresh = median(("zip -r", "fresh"), 0)
    z_unflushed = z_fresh - median(("zip -r", "fresh"), 4)
    lines += ["", "Ratios:",
              f"- fresh wall time, kestrivane (flushed) / zip -r (flushed): {k_fresh / z_fresh:.2f}; "
              f"/ zip -r without its flush: {k_fresh / z_unflushed:.2f} (target at most 0.3)",
              f"- fresh wall time, kestrivane / 7z, both flushed: "
              f"{k_fresh / median(('7z a -tzip', 'fresh'), 0):.2f} (target at most 1.0)",
              f"- archive size, kestrivane / zip -r: "
              f"{median(('kestrivane-backup', 'fresh'), 5) / median(('zip -r', 'fresh'), 5):.3f} (target at most 1.0)",
              f"- update 1% / fresh, kestrivane: {median(('kestrivane-backup', 'update 1%'), 0) / k_fresh:.3f} "
              f"(target at most 0.05)",
              f"- read-back check, kestrivane (fresh wall time with the check - without) / without: "
              f"{check_cost(median(('kestrivane-backup', 'fresh'), 0), median((UNCHECKED, 'fresh'), 0))} "
              f"(target at most 0.4)",
              f"- update 1%, written to the target, kestrivane: "
              f"{written_text([s[6] for s in samples[('kestrivane-backup', 'update 1%')]])}",
              f"- peak memory, kestrivane: "
              f"{max(median(('kestrivane-backup', p), 2) for p in ('fresh', 'update 1%')):.1f} MiB (target at most 32)",
              f"- worst event-loop lateness, kestrivane, all runs: "
              f"{max(s[3] for p in ('fresh', 'update 1%') for s in samples[('kestrivane-backup', p)])} ms "
              f"(target at most 100)", ""]
    return lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kestrivane", required=True)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--scale", type=int, default=1)
    parser.add_argument("--work", default="/tmp/kestrivane-bench")
    parser.add_argument("--results", default=os.path.join(HERE, "RESULTS.md"))
    parser.add_argument("--exfat", action="store_true", help="also run onto an exFAT file system (root only)")
    args = parser.parse_args()

    corpus = os.path.join(args.work, f"corpus-{args.scale}")
    if not os.path.isdir(corpus):
        subprocess.run([sys.executable, os.path.join(HERE, "corpus.py"), corpus, "--scale", str(args.scale)], check=True)
    kestrivane = os.path.abspath(args.kestrivane)

    load_before = os.getloadavg()
    work_fs = subprocess.run(["stat", "-f", "-c", "%T", args.work], capture_output=True, text=True).stdout.strip()
    sections = [(f"Target on the work folder's file system ({work_fs})",
                 run_rounds(kestrivane, corpus, args.work, os.path.join(args.work, "target"), args.scale,
                            args.rounds))]
    if args.exfat:
        with exfat_target(args.work) as mount_point:
            if mount_point:
                sections.append(("Target on exFAT (9 GiB image through exfat-fuse)",
                                 run_rounds(kestrivane, corpus, args.work, os.path.join(mount_point, "target"),
                                            args.scale, args.rounds)))
            else:
                sections.append(("Target on exFAT", None))
    shutil.rmtree(os.path.join(args.work, "source"), ignore_errors=True)

    load_after = os.getloadavg()
    lines = ["# Benchmark results", "",
             f"Machine: {platform.machine()}, {os.cpu_count()} cores, {cpu_model()}, Linux {platform.release()}.",
             f"Corpus: corpus.py --scale {args.scale}; median of {args.rounds} rounds; run on {time.strftime('%Y-%m-%d %H:%M')}.",
             f"Load average (1, 5, 15 min) before: {fmt_load(load_before)}; after: {fmt_load(load_after)}.", ""]
    for title, samples in sections:
        lines += table(title, samples) if samples else [f"### {title}", "", "Skipped: this machine cannot mount it.", ""]
    report = "\n".join(lines)
    print(report)
    with open(args.results, "w") as out:
        out.write(report)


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
