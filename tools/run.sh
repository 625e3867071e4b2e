#!/usr/bin/env bash
# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
# Set-up, release build, then starts Kestrivane (arguments are passed on).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIVANE_TESTS=OFF
cmake --build build
exec build/bin/Kestrivane "$@"
