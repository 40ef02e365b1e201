#!/usr/bin/env bash
# apt-get with an apt configuration of the web build's own, under build-web/apt: the same
# Debian archive as the system's, with its source packages (deb-src) listed, so that
# `apt-get source` works without touching the system's sources. Usage: web-apt.sh ARGS...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)/build-web/apt"
mkdir -p "$root/lists/partial" "$root/cache/archives/partial" "$root/etc/preferences.d"
sources="$root/etc/sources.list"
if [ ! -f "$sources" ]; then
  suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  echo "deb-src http://deb.debian.org/debian $suite main" > "$sources"
fi
# The downloading user of apt must be able to write there.
chmod -R a+rwX "$root/lists" "$root/cache" 2>/dev/null || true
exec apt-get -o Dir::Etc::SourceList="$sources" -o Dir::Etc::SourceParts="-" \
  -o Dir::Etc::Preferences="$root/etc/preferences" \
  -o Dir::Etc::PreferencesParts="$root/etc/preferences.d" \
  -o Dir::State::Lists="$root/lists" -o Dir::Cache="$root/cache" \
  -o APT::Sandbox::User=root "$@"
