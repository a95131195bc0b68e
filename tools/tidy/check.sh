#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over every source of src/, tools/, bench/ and tests/
# in a build folder's compile_commands.json (a clang++ build: its flags are clang's). Prints each finding
# once and fails when there is one.
#
#   tools/tidy/check.sh build/clang
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:?usage: check.sh BUILD_FOLDER}" && pwd)"
database="$build/compile_commands.json"
[ -f "$database" ] || { echo "tools/tidy: no $database (configure the build first)"; exit 2; }
tidy="$(command -v clang-tidy-14 || command -v clang-tidy)" || { echo "tools/tidy: clang-tidy is not installed"; exit 2; }
jobs="${TIDY_JOBS:-$(nproc)}"

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# The game's own sources only: not the generated or fetched files a build folder may list.
grep -o '"file": *"[^"]*"' "$database" | sed 's/^"file": *"//; s/"$//' |
    grep -E "^$root/(src|tools|bench|tests)/" | sort -u > "$out/files"
count=$(wc -l < "$out/files")
# One clang-tidy per file; a file's report goes to its own log so parallel runs do not interleave.
xargs -a "$out/files" -P "$jobs" -I{} sh -c \
    '"$1" -p "$2" --quiet "$3" > "$4/$(echo "$3" | tr / _).log" 2>&1 || true' _ "$tidy" "$build" {} "$out"
# A header's finding shows once per file that includes it.
cat "$out"/*.log | grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error): ' | sed "s#^$root/##" | sort -u > "$out/findings" || true
if [ -s "$out/findings" ]; then
    cat "$out/findings"
    echo "clang-tidy: $(wc -l < "$out/findings") finding(s) in $count files"
    exit 1
fi
echo "clang-tidy: $count files clean"
