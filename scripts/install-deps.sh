#!/usr/bin/env bash
# Installs the Debian packages the build needs, where missing; with --tests,
# also those only the tests need (clang with its sanitizer and fuzzer
# runtimes, which clang merely recommends, and the symbolizer for reports).
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-charts-dev qt6-networkauth-dev qt6-httpserver-dev qt6-websockets-dev
  libsqlite3-dev libbenchmark-dev libgl-dev fonts-dejavu-core)
if [ "${1:-}" = "--tests" ]; then
  packages+=(clang-14 libclang-rt-14-dev llvm-14)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
