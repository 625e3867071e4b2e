# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
"""Checks what CTest will run: every test on Qt's offscreen platform, and every
test of a mount executable under the machine-wide media lock."""
import json
import os
import subprocess
import sys

build = sys.argv[1]
listing = json.loads(subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                                    check=True, capture_output=True, text=True).stdout)
problems = []
mount_tests = 0
for test in listing["tests"]:
    if "command" not in test or test["name"] == "test_harness":
        continue  # this check itself, or an executable not built
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    if "QT_QPA_PLATFORM=offscreen" not in properties.get("ENVIRONMENT", []):
        problems.append(test["name"] + ": no offscreen platform")
    if "_mount_tests" in " ".join(test["command"]):
        mount_tests += 1
        launcher = test["command"][:2]
        if len(launcher) < 2 or os.path.basename(launcher[0]) != "flock" or launcher[1] != "/tmp/kv-media.lock":
            problems.append(test["name"] + ": not run under flock /tmp/kv-media.lock")
        if properties.get("RESOURCE_LOCK") != ["media"]:
            problems.append(test["name"] + ": no media resource lock")
if mount_tests == 0:
    problems.append("no mount test found")
print("\n".join(problems) or "%d tests checked" % len(listing["tests"]))
sys.exit(1 if problems else 0)
