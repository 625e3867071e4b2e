# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader hears: starts the real program on an X display with the accessibility bus
(run it through tests/support/under_xvfb.py), opens each page with its toolbar button as a screen
reader user would (the button's action through AT-SPI), and checks that every control shown on the
page, with the toolbar and the bottom bar, has a name of its own there. Exits 77 (skipped) when the
accessibility bus or pyatspi is missing.

Usage: screen_reader_names.py PROGRAM LANG_INI"""
import os
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

try:
    import pyatspi
except ImportError:
    print("skipped: python3-pyatspi is not installed")
    sys.exit(SKIP)
if not os.path.exists(BUS_LAUNCHER) or not os.environ.get("DISPLAY"):
    print("skipped: no accessibility bus (at-spi2-core) or no display")
    sys.exit(SKIP)

# What a user reaches and a screen reader must name; their children (rows, cells, items) are not
# controls of their own.
CONTROLS = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
            pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX,
            pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX,
            pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_PAGE_TAB_LIST,
            pyatspi.ROLE_DATE_EDITOR}
CONTAINERS_OF_ITEMS = {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE,
                       pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_MENU}


def has(accessible, state):
    return accessible.getState().contains(state)


def shown_controls(node, found):
    """The controls shown under node that take the keyboard focus."""
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None or not has(child, pyatspi.STATE_SHOWING):
            continue
        role = child.getRole()
        if role in CONTROLS and has(child, pyatspi.STATE_FOCUSABLE):
            found.append(child)
        if role not in CONTAINERS_OF_ITEMS:
            shown_controls(child, found)
    return found


def shown_buttons(node, caption, found):
    """The push buttons of that name shown under node."""
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None or not has(child, pyatspi.STATE_SHOWING):
            continue
        if child.getRole() == pyatspi.ROLE_PUSH_BUTTON and child.name.strip() == caption:
            found.append(child)
        shown_buttons(child, caption, found)
    return found


def page_captions(lang_ini):
    """The French captions of the six page buttons of the toolbar."""
    captions = {}
    section = None
    with open(lang_ini, encoding="utf-8") as text:
        for line in text:
            line = line.rstrip("\r\n")
            if line.startswith("["):
                section = line.strip("[]").upper()
            elif section == "FRENCH" and "=" in line:
                key, value = line.split("=", 1)
                captions[key] = value
    return [captions["JvTransparentButton%d" % n] for n in range(1, 7)]


def find_window(timeout=60.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is None or application.name != "Kestrivane":
                continue
            for window_index in range(application.childCount):
                window = application.getChildAtIndex(window_index)
                if window is not None and window.getRole() == pyatspi.ROLE_FRAME and has(window, pyatspi.STATE_SHOWING):
                    return window
        time.sleep(0.2)
    return None


def press(button):
    action = button.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    action.doAction(names.index("press") if "press" in names else 0)


def check_page(caption, controls, problems):
    names = {}
    for control in controls:
        name = control.name.strip()
        if not name:
            problems.append("%s: a %s has no name (description: %r)" % (caption, control.getRoleName(),
                                                                       control.description))
        else:
            names.setdefault(name, []).append(control.getRoleName())
    for name, roles in sorted(names.items()):
        if len(roles) > 1:
            problems.append("%s: %d controls are named %r (%s)" % (caption, len(roles), name, ", ".join(roles)))


def main():
    program, lang_ini = sys.argv[1], sys.argv[2]
    problems = []
    with tempfile.TemporaryDirectory() as home:
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        data = os.path.join(home, ".local", "share", "Kestrivane")
        os.makedirs(data)
        # Not a first start: no help offered over the window.
        with open(os.path.join(data, "serie.ini"), "w", encoding="utf-8") as settings:
            settings.write("[Form1]\r\n")
        environment = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", QT_QPA_PLATFORM="xcb")
        for name in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "LC_ALL", "LC_MESSAGES", "LANGUAGE"):
            environment.pop(name, None)
        running = subprocess.Popen([program], env=environment)
        try:
            window = find_window()
            if window is None:
                print("the program's window never showed on the accessibility bus")
                return 1
            if not window.name.strip():
                problems.append("the main window has no name")
            for caption in page_captions(lang_ini):
                buttons = shown_buttons(window, caption, [])
                if len(buttons) != 1:
                    problems.append("%s: %d toolbar buttons of that name" % (caption, len(buttons)))
                    continue
                before = sorted(c.name for c in shown_controls(window, []))
                press(buttons[0])
                # The page has shown once its controls replaced the others (the first page is already there).
                deadline = time.monotonic() + 3
                while time.monotonic() < deadline and sorted(c.name for c in shown_controls(window, [])) == before:
                    time.sleep(0.2)
                time.sleep(0.5)
                controls = shown_controls(window, [])
                print("%s: %d controls: %s" % (caption, len(controls), "; ".join(
                    "%s %r" % (c.getRoleName(), c.name) for c in controls)))
                check_page(caption, controls, problems)
        finally:
            running.send_signal(signal.SIGTERM)
            try:
                running.wait(30)
            except subprocess.TimeoutExpired:
                running.kill()
                running.wait()
    print("\n".join(problems) or "every control of every page has a name of its own")
    return 1 if problems else 0


sys.exit(main())
