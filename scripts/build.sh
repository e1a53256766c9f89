#!/usr/bin/env bash
# Configures and builds the project: scripts/build.sh [folder [cmake options...]]. The folder is
# build/ unless given; it is configured when new or when options are given, so options given
# once more reach a folder configured before.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
[ $# -gt 0 ] && shift
if [ ! -f "$dir/build.ninja" ] || [ $# -gt 0 ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
fi
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
