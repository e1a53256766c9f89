#!/usr/bin/env bash
# Rewrites every C++ file of src/, tests/, demo/ and bench/ to the repository's .clang-format.
# With --check it changes nothing: it names the files that differ and fails if there are any.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -d '' files < <(find src tests demo bench -type f \( -name '*.cpp' -o -name '*.h' \) \
    -print0 | sort -z)

if [ "${1:-}" != --check ]; then
    clang-format -i "${files[@]}"
    exit 0
fi

# One clang-format per fifty files: it names each place that differs as "file:line:col: error"
# and then ends with a failure, which xargs reports as 123. Any other failure is clang-format's
# own and fails the check with its message.
status=0
report=$(printf '%s\0' "${files[@]}" \
    | xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run --Werror 2>&1) || status=$?
differing=$(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ "$status" -ne 0 ] && { [ "$status" -ne 123 ] || [ -z "$differing" ]; }; then
    printf '%s\n' "$report" >&2
    exit 1
fi
if [ -n "$differing" ]; then
    echo "Fora do formato do .clang-format (corrija com scripts/format.sh):"
    echo "$differing" | sed 's/^/    /'
    exit 1
fi
