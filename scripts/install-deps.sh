#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the simulated terminal
# need, when any of them is missing (Qt's own translations among them, for the
# tests of the interface languages); among them those of the packaging and its
# install test (rsvg-convert renders the icons, cpack and lintian build and
# check the package, the validators check the desktop files, man, systemd-analyze
# and col read the installed files; python3 runs the layering check, make the
# plain CMake build). Safe to run again: it does nothing when all
# are there.
set -euo pipefail

packages=(
  cmake ninja-build make g++ pkg-config python3
  qt6-base-dev qt6-serialport-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n libgl-dev
  libusb-1.0-0-dev umockdev libumockdev-dev udev
  libgtest-dev libgmock-dev
  clang clang-format clang-tidy libclang-rt-dev
  srecord dfu-util
  xvfb xauth
  librsvg2-bin
  dpkg-dev lintian desktop-file-utils appstream man-db groff-base bsdextrautils systemd
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
