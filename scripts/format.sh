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

differing=$(printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$(nproc)" sh -c \
    'for file; do clang-format "$file" | cmp -s - "$file" || echo "$file"; done' sh | sort)
if [ -n "$differing" ]; then
    echo "Fora do formato do .clang-format (corrija com scripts/format.sh):"
    echo "$differing" | sed 's/^/    /'
    exit 1
fi
