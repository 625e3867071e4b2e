#!/usr/bin/env bash
# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and runs each for
# the given number of seconds (default 30). A crash stops the script; its input is left in
# build-fuzz/crashes/ to become a test case. Without clang the fuzzing is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DKESTRIVANE_SANITIZE=ON -DKESTRIVANE_FUZZ=ON -DKESTRIVANE_TESTS=OFF
targets=(fuzz_ini_file fuzz_schedule_line fuzz_mount_table fuzz_log_lines fuzz_log_line_reader fuzz_archive_reader)
cmake --build build-fuzz --target "${targets[@]}"
mkdir -p build-fuzz/crashes
for target in "${targets[@]}"; do
  corpus="build-fuzz/corpus/${target}"
  mkdir -p "$corpus"
  echo "fuzz: ${target} for ${seconds} s"
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build-fuzz/fuzz/${target}" -max_total_time="${seconds}" -max_len=65536 \
    -artifact_prefix="build-fuzz/crashes/${target}-" "$corpus"
done
