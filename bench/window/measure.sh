#!/bin/sh
# Measures the application in a real window: the wall time of a windowed start (to the first
# frame and out, median of several runs) and the idle cost (share of a core, frame intervals).
# Without DISPLAY it starts a virtual display (Xvfb, from the package xvfb).
#
#   bench/window/measure.sh [BUILD_DIR] [RUNS]
set -eu

build=${1:-build}
runs=${2:-15}
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
for program in "$build/zibbo" "$build/idle_window"; do
    [ -x "$program" ] || { echo "measure.sh: $program is missing; build first" >&2; exit 1; }
done

if [ -z "${DISPLAY:-}" ]; then
    command -v Xvfb > /dev/null || { echo "measure.sh: no DISPLAY and no Xvfb (apt-get install xvfb)" >&2; exit 1; }
    display=:$(( $$ % 400 + 100 ))
    Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp > /dev/null 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb"' EXIT
    export DISPLAY="$display"
    sleep 1
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

echo "windowed start, median of $runs runs (start, first frame, exit):"
times=""
failed=0
i=0
while [ "$i" -lt "$runs" ]; do
    start=$(date +%s%N)
    "$build/zibbo" --data assets --frames 1 --log /dev/null > /dev/null 2>&1 || failed=$((failed + 1))
    end=$(date +%s%N)
    times="$times $(( (end - start) / 1000 ))"
    i=$((i + 1))
done
echo "$times" | tr ' ' '\n' | grep . | sort -n |
    awk '{ t[NR] = $1 } END { printf "  %.1f ms (fastest %.1f ms)\n", t[int((NR + 1) / 2)] / 1000, t[1] / 1000 }'
[ "$failed" -eq 0 ] || echo "  ($failed of $runs runs ended with a failure status)"

echo "idle in a window at 60 frames per second:"
"$build/idle_window" --data assets | sed 's/^/  /'
