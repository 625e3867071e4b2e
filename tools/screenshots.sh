#!/usr/bin/env bash
# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
# Pictures of every page, the prompt and the history window, for a person to look at, at twice the
# scale under Xvfb: in the Fusion style with a dark palette, and in GTK's dark theme through Qt's
# GTK platform theme; then the list, the history, the tray's tooltip and the prompt after a success,
# a failure and a missed planned run, in French and English. Usage: tools/screenshots.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-test}")
out=$(realpath -m "${2:-screenshots}")

# take NAME TEST_PROGRAM FILTER [VARIABLE=VALUE...]
take() {
    local name=$1 tests=$2 filter=$3
    shift 3
    rm -rf "${out:?}/$name"
    xvfb-run -a -s "-screen 0 2400x1800x24" env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 \
        KESTRIVANE_SCREENSHOTS="$out/$name" "$@" "$tests" --gtest_filter="$filter"
    echo "$out/$name"
}

take fusion-dark "$build/tests/ui/ui_tests" 'ScreenshotsTest.*' KESTRIVANE_SCREENSHOTS_THEME=fusion-dark
take gtk-dark "$build/tests/ui/ui_tests" 'ScreenshotsTest.*' QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
take backups "$build/tests/ui/truth_tests" 'TruthScreenshotsTest.*'
