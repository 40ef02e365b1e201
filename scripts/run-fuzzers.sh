#!/usr/bin/env bash
# Runs every libFuzzer target of build-fuzz/ for the given number of seconds (default 60),
# one after the other, each on its seeds in fuzz/corpus/ and on the inputs it found before.
# Inputs that fail are kept in build-fuzz/findings/. Stops at the first target that fails.
set -euo pipefail

seconds="${1:-60}"
cd "$(dirname "$0")/.."
mkdir -p build-fuzz/findings
for target in build-fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  mkdir -p "build-fuzz/corpus/$name"
  echo "== $name: ${seconds} s"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$name-" "build-fuzz/corpus/$name" "fuzz/corpus/$name"
done
