#!/usr/bin/env bash
# Configures and builds the project: scripts/build.sh [folder [cmake options...] [targets...]].
# The folder is build/ unless given; it is configured when new or when options (the arguments
# that start with "-") are given, so options given once more reach a folder configured before.
# The other arguments name the targets to build; with none, every target is built.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
[ $# -gt 0 ] && shift
options=()
targets=()
for arg in "$@"; do
    case "$arg" in
        -*) options+=("$arg") ;;
        *) targets+=(--target "$arg") ;;
    esac
done
if [ ! -f "$dir/build.ninja" ] || [ ${#options[@]} -gt 0 ]; then
    cmake -S . -B "$dir" -G Ninja "${options[@]}"
fi
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
