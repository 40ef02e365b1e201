#!/bin/sh
# Measures headless starts of the application on its real data: wall time, processor time and
# peak resident size of a run of 60 frames (the screen has arrived by then), median of several
# runs, for the whole process from its start to its exit. Beside each run, run after run, the
# start's floor program (startup_floor) reads the same files, parses the same XML and decodes
# and draws the same pictures as a whole process of its own: the medians of the run-by-run
# ratios tell how far the application lies above it. A traced run of its own, with a floor run
# beside it, gives the start as a process: from the process's start to the trace of the screen's
# arrival, against the floor's whole process. Then the start alone, in process, without the
# loading of the program and its exit: the start to the first frame of the arrived screen
# against the floor in process (bench_application), which only reads the files and decodes the
# pictures. Given a second build folder (a "before" build), runs the two in turn, so that all
# see the same load of the machine; the floor program of the first build, on its data, is the
# yardstick of both. The load of the machine is printed before and after.
#
#   bench/startup/measure.sh [BUILD_DIR] [OTHER_BUILD_DIR] [RUNS]
set -eu

build=${1:-build}
other=${2:-}
runs=${3:-9}
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
command -v python3 > /dev/null 2>&1 || { echo "measure.sh: python3 is missing" >&2; exit 1; }
for folder in "$build" $other; do
    [ -x "$folder/zibbo" ] || { echo "measure.sh: $folder/zibbo is missing; build first" >&2; exit 1; }
done
for program in startup_floor startup_files; do
    [ -x "$build/$program" ] || { echo "measure.sh: $build/$program is missing; build first" >&2; exit 1; }
done
# The trace of the screen's arrival, its first frame.
ARRIVAL="ZZZ SCENE: -- Display"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Each build runs on the data of the source tree it was built from, so that a change of the data
# (a font page, a picture) is measured with the code it goes with.
source_of() {
    source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/CMakeCache.txt" 2> /dev/null)
    echo "${source:-$root}"
}
data_of() {
    echo "$(source_of "$1")/assets"
}
name_of() {
    echo "$1" | tr '/' '_'
}
# Runs a program and appends to the file OUT its wall time, user and system processor times in
# seconds and its peak resident size in KiB, to the microsecond (/usr/bin/time counts in
# hundredths of a second, a fifth of a run); false when the program failed. With MARK set, the
# program's output is read as it comes, and the time from the start to the first line that holds
# MARK is appended as a fifth field (0 when none came).
timed() {
    out=$1
    shift
    MARK=${MARK:-} python3 -c '
import os, subprocess, sys, time
mark = os.environ["MARK"].encode()
begin = time.monotonic()
child = subprocess.Popen(sys.argv[2:], stdout=subprocess.PIPE if mark else subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
seen = 0.0
if mark:
    for line in child.stdout:
        if not seen and mark in line:
            seen = time.monotonic() - begin
_, status, usage = os.wait4(child.pid, 0)
wall = time.monotonic() - begin
with open(sys.argv[1], "a") as out:
    fields = f"{wall:.6f} {usage.ru_utime:.6f} {usage.ru_stime:.6f} {usage.ru_maxrss}"
    out.write(fields + (f" {seen:.6f}" if mark else "") + "\n")
sys.exit(0 if status == 0 else 1)
' "$out" "$@"
}
load() {
    echo "load average $(cut -d ' ' -f 1-3 /proc/loadavg) on $(nproc) cores"
}
median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

"$build/startup_files" > "$scratch/files" || { echo "measure.sh: the start's files are unknown" >&2; exit 1; }
echo "before: $(load)"

i=0
while [ "$i" -lt "$runs" ]; do
    for folder in "$build" $other; do
        name=$(name_of "$folder")
        # A fresh storage each time: every run is a first launch.
        timed "$scratch/$name" "$folder/zibbo" --headless --frames 60 --data "$(data_of "$folder")" \
            --storage "$scratch/storage-$i" --seed 1 --mute --offline --log /dev/null ||
            echo "measure.sh: a run of $folder failed" >&2
        rm -f "$scratch/storage-$i"*
        timed "$scratch/$name.floor" "$build/startup_floor" "$(data_of "$build")" "$scratch/files" ||
            echo "measure.sh: a floor run failed" >&2
        # The start: its arrival traced to the output, read as it comes.
        MARK="$ARRIVAL" timed "$scratch/$name.start" "$folder/zibbo" --headless --frames 60 \
            --data "$(data_of "$folder")" --storage "$scratch/storage-$i" --seed 1 --mute --offline \
            --trace --log /dev/stdout || echo "measure.sh: a traced run of $folder failed" >&2
        rm -f "$scratch/storage-$i"*
        timed "$scratch/$name.startfloor" "$build/startup_floor" "$(data_of "$build")" \
            "$scratch/files" || echo "measure.sh: a floor run failed" >&2
    done
    i=$((i + 1))
done
echo "after: $(load)"

for folder in "$build" $other; do
    name=$(name_of "$folder")
    echo "$folder/zibbo on $(data_of "$folder"), median of $runs headless runs of 60 frames:"
    awk '{ print $1 * 1000 }' "$scratch/$name" | median | awk '{ printf "  wall %.0f ms\n", $1 }'
    awk '{ print ($2 + $3) * 1000 }' "$scratch/$name" | median |
        awk '{ printf "  processor %.0f ms (all threads)\n", $1 }'
    awk '{ print $4 / 1024 }' "$scratch/$name" | median | awk '{ printf "  peak resident %.1f MiB\n", $1 }'
    floor_wall=$(awk '{ print $1 * 1000 }' "$scratch/$name.floor" | median)
    floor_processor=$(awk '{ print ($2 + $3) * 1000 }' "$scratch/$name.floor" | median)
    floor_peak=$(awk '{ print $4 / 1024 }' "$scratch/$name.floor" | median)
    printf "  its floor program, beside each run: wall %.0f ms, processor %.0f ms, peak resident %.1f MiB\n" \
        "$floor_wall" "$floor_processor" "$floor_peak"
    # Whole process against its floor, run by run: start, 60 frames and exit.
    paste -d ' ' "$scratch/$name" "$scratch/$name.floor" |
        awk '{ print ($5 > 0 ? $1 / $5 : 0) }' | median |
        awk '{ printf "  whole process against its floor: wall %.2fx (median of the pairs)\n", $1 }'
    paste -d ' ' "$scratch/$name" "$scratch/$name.floor" |
        awk '{ f = $6 + $7; print (f > 0 ? ($2 + $3) / f : 0) }' | median |
        awk '{ printf "  whole process against its floor: processor %.2fx (median of the pairs)\n", $1 }'
    # The start as a process: from its start to the arrival, against the floor's whole process.
    awk '{ print $5 * 1000 }' "$scratch/$name.start" | median |
        awk '{ printf "  the start as a process (traced runs): %.0f ms to the arrived screen\n", $1 }'
    paste -d ' ' "$scratch/$name.start" "$scratch/$name.startfloor" |
        awk '{ print ($6 > 0 && $5 > 0 ? $5 / $6 : 0) }' | median |
        awk '{ printf "  the start as a process against the floor beside it: wall %.2fx (median of the pairs)\n", $1 }'
done

# The start alone, in process: from the program's first call to the first frame of the arrived
# screen, against the floor in the same process (bench_application, run from each build's own
# source tree, whose data it reads).
for folder in "$build" $other; do
    [ -x "$folder/bench_application" ] || continue
    (cd "$(source_of "$folder")" && "$folder/bench_application" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=csv \
        --benchmark_filter='BM_StartToTheArrivedScreen|BM_ReadTheSameFilesAndDecodeTheSamePictures' \
        2> /dev/null) > "$scratch/start.csv" || true
    awk -F, -v folder="$folder" '
        /_median"?,/ { if ($1 ~ /StartToTheArrivedScreen/) { s = $3; sc = $4 } else { f = $3; fc = $4 } }
        END {
            if (s == "" || f == "") { print folder ": the start alone could not be measured"; exit }
            printf "%s, the start alone (in process, median of 5): %.1f ms against its floor %.1f ms: %.2fx; processor %.1f ms against %.1f ms: %.2fx\n", folder, s, f, s / f, sc, fc, sc / fc
        }' "$scratch/start.csv"
done
