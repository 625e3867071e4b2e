# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command on a real X server of its own (Xvfb) with a private D-Bus session, on Qt's X11
platform, optionally under a window manager, so that what the offscreen platform cannot show (focus
given by a window manager, the accessibility bus) can be tested. Exits 77, CTest's skip code, when
the machine lacks a part.

Usage: under_xvfb.py [--window-manager] -- COMMAND [ARGUMENT...]"""
import os
import shutil
import subprocess
import sys
import time

SKIP = 77


def skip(reason):
    print("skipped: " + reason)
    sys.exit(SKIP)


def wait_for_window_manager(timeout=10.0):
    """The manager owns the selection WM_S0 once it manages the screen."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True)
        if probe.returncode == 0 and "window id" in probe.stdout:
            return True
        time.sleep(0.1)
    return False


def inner(window_manager, command):
    manager = None
    if window_manager:
        manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        if not wait_for_window_manager():
            manager.terminate()
            skip("the window manager did not start")
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    try:
        return subprocess.run(command, env=environment).returncode
    finally:
        if manager:
            manager.terminate()
            manager.wait()


def main():
    arguments = sys.argv[1:]
    window_manager = "--window-manager" in arguments
    if "--" not in arguments:
        sys.exit(__doc__)
    command = arguments[arguments.index("--") + 1:]
    if os.environ.get("KV_UNDER_XVFB") == "1":
        sys.exit(inner(window_manager, command))

    needed = ["xvfb-run", "Xvfb", "xauth", "dbus-run-session"]
    if window_manager:
        needed += ["openbox", "xprop"]
    missing = [tool for tool in needed if not shutil.which(tool)]
    if missing:
        skip("not installed: " + ", ".join(missing))
    environment = dict(os.environ, KV_UNDER_XVFB="1")
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
        environment.pop(name, None)
    run = subprocess.run(["dbus-run-session", "--", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24",
                          "/usr/bin/python3", os.path.abspath(__file__)] + arguments, env=environment)
    sys.exit(run.returncode)


main()
