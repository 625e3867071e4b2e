# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
"""Installs the build into a temporary prefix, as a user installing into ~/.local or /opt would, and
checks that every file went inside it, that the commands, manual pages, menu entry and metainfo are
there, and that no autostart entry for all users was written."""
import os
import subprocess
import sys
import tempfile

build, updater = sys.argv[1], sys.argv[2] in ("ON", "1", "TRUE")
problems = []
with tempfile.TemporaryDirectory() as outer:
    prefix = os.path.join(outer, "prefix")
    environment = dict(os.environ)
    environment.pop("DESTDIR", None)
    before = set(os.listdir(outer))
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True, env=environment,
                   stdout=subprocess.DEVNULL)
    with open(os.path.join(build, "install_manifest.txt"), encoding="utf-8") as manifest:
        installed = [line.strip() for line in manifest if line.strip()]
    outside = [path for path in installed if os.path.commonpath([prefix, path]) != prefix]
    problems += ["installed outside the prefix: " + path for path in outside]
    if set(os.listdir(outer)) - before - {"prefix"}:
        problems.append("written beside the prefix: %s" % (set(os.listdir(outer)) - before))

    expected = ["bin/kestrivane", "bin/kestrivane-backup", "lib/kestrivane/Kestrivane",
                "lib/kestrivane/Kestrivane.html", "lib/kestrivane/lang.ini",
                "share/applications/kestrivane.desktop", "share/metainfo/org.example.kestrivane.metainfo.xml",
                "share/man/man1/kestrivane.1", "share/man/man1/kestrivane-backup.1",
                "share/icons/hicolor/48x48/apps/kestrivane.png"]
    if updater:
        expected += ["lib/kestrivane/Update", "bin/kestrivane-update", "share/man/man1/kestrivane-update.1"]
    else:
        for absent in ["lib/kestrivane/Update", "bin/kestrivane-update"]:
            if os.path.lexists(os.path.join(prefix, absent)):
                problems.append("installed without the updater: " + absent)
    problems += ["missing: " + name for name in expected if not os.path.exists(os.path.join(prefix, name))]
    if os.path.realpath(os.path.join(prefix, "bin/kestrivane")) != os.path.join(prefix, "lib/kestrivane/Kestrivane"):
        problems.append("bin/kestrivane does not lead to the program")
    if any("autostart" in path for path in installed):
        problems.append("an autostart entry was installed")
    desktop = os.path.join(prefix, "share/applications/kestrivane.desktop")
    if os.path.exists(desktop):
        with open(desktop, encoding="utf-8") as entry:
            if "Exec=%s/lib/kestrivane/Kestrivane\n" % prefix not in entry.read():
                problems.append("the menu entry does not start the installed program")

    # The programs installed this way start and say their version.
    for command in ["kestrivane", "kestrivane-backup"]:
        run = subprocess.run([os.path.join(prefix, "bin", command), "--version"], capture_output=True, text=True)
        if run.returncode != 0 or not run.stdout.startswith(("Kestrivane ", "kestrivane-backup ")):
            problems.append("%s --version: %d %s%s" % (command, run.returncode, run.stdout, run.stderr))
    # The command finds the installed lang.ini: its help in the language of an English locale.
    english = dict(environment, LANG="en_US.UTF-8", LC_ALL="", LC_MESSAGES="", LANGUAGE="")
    run = subprocess.run([os.path.join(prefix, "bin", "kestrivane-backup"), "--help"], capture_output=True,
                         text=True, env=english)
    if "Backs up a folder" not in run.stdout:
        problems.append("kestrivane-backup --help is not in English under en_US.UTF-8: " + run.stdout[:200])

    validation = subprocess.run(["appstreamcli", "validate", "--no-net",
                                 os.path.join(prefix, "share/metainfo/org.example.kestrivane.metainfo.xml")],
                                capture_output=True, text=True)
    if validation.returncode != 0:
        problems.append("appstreamcli: " + validation.stdout + validation.stderr)

print("\n".join(problems) or "%d files installed inside the prefix" % len(installed))
sys.exit(1 if problems else 0)
