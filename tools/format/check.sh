#!/usr/bin/env bash
# Lists every tracked .h and .cpp whose text differs from what clang-format makes of it with the
# repository's .clang-format; fails when there is one. Formats nothing.
#
#   tools/format/check.sh            # the whole tree
#   tools/format/check.sh src/board  # only under these paths
set -euo pipefail
cd "$(dirname "$0")/../.."
format="$(command -v clang-format-14 || command -v clang-format)" || { echo "tools/format: clang-format is not installed"; exit 2; }
if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- "${@:-.}" | grep -E '\.(h|cpp)$')
else
    mapfile -t files < <(find "${@:-src tools bench tests}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
fi
differ=()
for file in "${files[@]}"; do
    [ -f "$file" ] || continue
    if ! "$format" --style=file "$file" | cmp -s - "$file"; then
        differ+=("$file")
    fi
done
if [ ${#differ[@]} -gt 0 ]; then
    printf '%s\n' "${differ[@]}"
    echo "clang-format: ${#differ[@]} of ${#files[@]} files differ from .clang-format; format them with:"
    echo "  git ls-files '*.h' '*.cpp' | xargs $(basename "$format") -i"
    exit 1
fi
echo "clang-format: ${#files[@]} files clean"
