#!/usr/bin/env bash
# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that Kestrivane needs to build, run and test, and
# only those that are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang-format git
  qt6-base-dev qt6-base-dev-tools qt6-gtk-platformtheme
  # Qt's own texts (standard buttons, file dialogs) in French and Spanish
  qt6-translations-l10n
  libzip-dev zlib1g-dev libdeflate-dev libisal-dev libcurl4-openssl-dev libsodium-dev libudev-dev libcanberra-dev
  # the mount table and its changes, network shares through GIO
  libmount-dev libglib2.0-dev
  libgtest-dev
  # fuzzing: clang and its libFuzzer and sanitizer runtimes
  clang libclang-rt-dev
  # test peers and tools
  unzip zip p7zip-full python3 util-linux xvfb xauth udisks2 minisign
  # the benchmark's run on an exFAT file system, and its flush times
  exfatprogs exfat-fuse linux-perf time
  # an SMTP server with a certificate of its own, a private D-Bus for desktop notifications
  python3-aiosmtpd openssl dbus-daemon
  # network shares: a Samba server, GVfs (gio mount, FUSE folders), a private D-Bus session, namespaces
  samba gvfs-backends gvfs-fuse libglib2.0-bin dbus iproute2 procps
  # screenshots of the real window: input and capture under Xvfb
  xdotool imagemagick
  # a screen reader's view (the accessibility bus) and a window manager's focus, under Xvfb
  at-spi2-core python3-pyatspi openbox x11-utils
  # the check of the software-centre description an installation carries
  appstream
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
