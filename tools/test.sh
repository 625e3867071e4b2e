#!/usr/bin/env bash
# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
# Set-up, the formatting check, sanitizer build and every test, on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh
bash tools/check-format.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTRIVANE_SANITIZE=ON
cmake --build build-test
# One test per processor at a time; tests that share a mount or a system folder take turns (their LOCK).
QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure --timeout 300 -j "$(nproc)"
