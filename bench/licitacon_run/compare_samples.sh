#!/usr/bin/env bash
# Runs the headless LicitaCon run on two databases of different sizes, one after the other and
# the same number of times each, and prints per file the lines and CPU seconds of both and their
# ratios (larger / smaller). Each file's CPU is the least of its runs, so that another process's
# load in one run does not count as the file's cost.
#
#   bench/licitacon_run/compare_samples.sh [--bench program] [--repeat N] \
#       smaller.FDB larger.FDB bench_licitacon_run options...
#
# The options after the two databases go to every run (--entity or --group, --end, --files);
# --database and --output are given here. List the files with --files so that nothing is
# marked as sent, and run it on copies of the samples.
set -euo pipefail

bench=build/bench/licitacon_run/bench_licitacon_run
repeat=3
while [ $# -gt 0 ]; do
    case "$1" in
        --bench) bench=$2; shift 2 ;;
        --repeat) repeat=$2; shift 2 ;;
        *) break ;;
    esac
done
if [ $# -lt 2 ]; then
    sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
fi
smaller=$1
larger=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: "file lines cpu" per file written, on the standard output.
run_once() {
    local database=$1
    shift
    local output="$work/output"
    rm -rf "$output"
    mkdir -p "$output"
    "$bench" --database "$database" --output "$output" "$@" > "$work/run.log" 2>&1 || {
        cat "$work/run.log" >&2
        exit 1
    }
    sed -n 's/^\([^ ]*\) \+\([0-9]\+\) lines.* s (CPU \([0-9.]\+\) s)$/\1 \2 \3/p' "$work/run.log"
}

for ((round = 1; round <= repeat; ++round)); do
    run_once "$smaller" "$@" | sed 's/^/smaller /' >> "$work/runs"
    run_once "$larger" "$@" | sed 's/^/larger /' >> "$work/runs"
done

awk '
    {
        key = $1 SUBSEP $2
        if (!(key in cpu) || $4 < cpu[key]) cpu[key] = $4
        lines[key] = $3
        if ($1 == "smaller" && !($2 in seen)) { seen[$2] = 1; order[++files] = $2 }
    }
    END {
        printf "%-20s %10s %9s %10s %9s %8s %8s\n", "file", "lines", "CPU s", "lines", "CPU s", \
               "lines x", "CPU x"
        for (i = 1; i <= files; ++i) {
            f = order[i]
            s = "smaller" SUBSEP f
            l = "larger" SUBSEP f
            if (!(l in cpu)) continue
            printf "%-20s %10d %9.3f %10d %9.3f %8.2f %8.2f\n", f, lines[s], cpu[s], lines[l], \
                   cpu[l], lines[s] ? lines[l] / lines[s] : 0, cpu[s] ? cpu[l] / cpu[s] : 0
        }
    }' "$work/runs"
