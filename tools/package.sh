#!/usr/bin/env bash
# Copyright (C) 2026 The Kestrivane authors. SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package the standard way (dpkg-buildpackage over debian/) into dist/, then checks
# it with lintian. Run from anywhere, as root or as a user who may sudo (for the packaging tools).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash tools/setup-debian.sh
# The packaging tools only here, so the build and test set-up stays lean.
tools=(debhelper dpkg-dev fakeroot lintian)
missing=()
for package in "${tools[@]}"; do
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

# The version lives in CMake's project(); the package's changelog must name the same.
version=$(sed -n 's/^project(Kestrivane VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
packaged=$(dpkg-parsechangelog -l debian/changelog -S Version)
if [ "$version" != "$packaged" ]; then
  echo "package.sh: CMakeLists.txt says $version, debian/changelog $packaged: add a changelog entry" >&2
  exit 1
fi

# dpkg-buildpackage writes next to the source folder: build in a copy of the project's files, at a
# fixed place so that a compiler cache finds the same paths again.
work="$root/build-package"
rm -rf "$work"
source="$work/kestrivane-$version"
mkdir -p "$source"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$root" ls-files -z --cached --others --exclude-standard | (cd "$root" && xargs -0 cp --parents -t "$source")
else
  tar -C "$root" --exclude='./build*' --exclude='./dist' --exclude='./.git' -cf - . | tar -C "$source" -xf -
fi
(cd "$source" && dpkg-buildpackage --build=binary --no-sign)

mkdir -p dist
rm -f dist/kestrivane_*.deb
cp "$work"/kestrivane_"$version"_*.deb dist/
deb=$(ls dist/kestrivane_"$version"_*.deb)
lintian --fail-on error --info "$deb"
echo "package.sh: $deb"
