#!/bin/sh
# Measures headless starts of the application on its real data: wall time, processor time and
# peak resident size of a run of 60 frames (the screen has arrived by then), median of several
# runs. Given a second build folder (a "before" build), runs the two in turn, run after run, so
# that both see the same load of the machine.
#
#   bench/startup/measure.sh [BUILD_DIR] [OTHER_BUILD_DIR] [RUNS]
set -eu

build=${1:-build}
other=${2:-}
runs=${3:-9}
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
command -v /usr/bin/time > /dev/null 2>&1 || { echo "measure.sh: /usr/bin/time is missing (apt-get install time)" >&2; exit 1; }
for folder in "$build" $other; do
    [ -x "$folder/zibbo" ] || { echo "measure.sh: $folder/zibbo is missing; build first" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Each build runs on the data of the source tree it was built from, so that a change of the data
# (a font page, a picture) is measured with the code it goes with.
data_of() {
    source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/CMakeCache.txt" 2> /dev/null)
    echo "${source:-$root}/assets"
}

i=0
while [ "$i" -lt "$runs" ]; do
    for folder in "$build" $other; do
        name=$(echo "$folder" | tr '/' '_')
        # A fresh storage each time: every run is a first launch.
        /usr/bin/time -f "%e %U %S %M" -o "$scratch/time" "$folder/zibbo" --headless --frames 60 \
            --data "$(data_of "$folder")" --storage "$scratch/storage-$i" --seed 1 --mute --offline \
            --log /dev/null > /dev/null 2>&1 || echo "measure.sh: a run of $folder failed" >&2
        cat "$scratch/time" >> "$scratch/$name"
        rm -f "$scratch/storage-$i"
    done
    i=$((i + 1))
done

for folder in "$build" $other; do
    name=$(echo "$folder" | tr '/' '_')
    echo "$folder/zibbo on $(data_of "$folder"), median of $runs headless runs of 60 frames:"
    sort -n -k1 "$scratch/$name" | awk '{ w[NR] = $1 } END { printf "  wall %.0f ms\n", w[int((NR + 1) / 2)] * 1000 }'
    awk '{ print $2 + $3 }' "$scratch/$name" | sort -n |
        awk '{ c[NR] = $1 } END { printf "  processor %.0f ms (all threads)\n", c[int((NR + 1) / 2)] * 1000 }'
    awk '{ print $4 }' "$scratch/$name" | sort -n |
        awk '{ m[NR] = $1 } END { printf "  peak resident %.1f MiB\n", m[int((NR + 1) / 2)] / 1024 }'
done
