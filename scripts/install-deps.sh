#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing (xvfb: the
# window's tests run on a virtual X server of their own, and are skipped without one). With the
# argument "fuzz", also clang and its fuzzing and sanitizer runtimes; with "web", what the
# browser build needs: emscripten, the tools that fetch and build Debian's source packages of
# its libraries, and Chromium for its test.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libmpg123-dev libpng-dev
  libexpat1-dev libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb
)
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang libclang-rt-dev)
fi
if [ "${1:-}" = "web" ]; then
  packages+=(emscripten dpkg-dev tcl python3 chromium)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
