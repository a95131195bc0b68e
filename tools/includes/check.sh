#!/usr/bin/env bash
# Fails, naming the file and line, for each include in src/ that reaches a folder written beside or
# above its own in layers.txt; a folder missing from layers.txt fails too, so every new one is placed.
# The game's headers are named from src/ ("board/Grid.h", quoted or in angle brackets), never through
# "../"; SDL's headers are included only in src/platform. In tests/ (the second folder, when given or
# found beside src/) the same rules hold, SDL only in tests/platform: tests/<folder> stands on the floor
# of src/<folder> and includes src headers of that folder and the floors below; a fixture (a header
# of the tests tree) comes from its own test folder, tests/support or the test folder of a floor below.
# tests/support includes only its own fixtures; the other test folders (scenarios, fuzz, ...) stand
# above every floor.
#
#   tools/includes/check.sh                 # src/ and tests/ of this checkout
#   tools/includes/check.sh SRC [TESTS]     # other trees (tools/includes/check_test.sh)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
src="$(cd "${1:-$here/../../src}" && pwd)"
tests="${2:-}"
if [ -z "$tests" ] && [ $# -lt 1 ] && [ -d "$here/../../tests" ]; then
    tests="$here/../../tests"
fi
layers="$here/layers.txt"

# prints the faults of the files of one tree; $1: the tree, $2: "src" or "tests"
check_tree() {
    local root="$1" kind="$2"
    (
        cd "$root"
        mapfile -t files < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's#^\./##' | sort)
        [ ${#files[@]} -gt 0 ] || exit 0
        awk -v layers="$layers" -v top="$(ls "$src")" -v kind="$kind" -v own_files="$(printf '%s\n' "${files[@]}")" '
            BEGIN {
                line = 0
                while ((getline text < layers) > 0) {
                    sub(/#.*/, "", text)
                    count = split(text, names, /[ \t]+/)
                    placed = 0
                    for (i = 1; i <= count; ++i) {
                        if (names[i] != "") { floor[names[i]] = line; placed = 1 }
                    }
                    line += placed
                }
                split(top, entries, "\n")
                for (i in entries) { inSrc[entries[i]] = 1 }
                split(own_files, entries, "\n")
                for (i in entries) { inTree[entries[i]] = 1 }
            }
            function fault(text) { printf "%s/%s\n", kind, text; ++faults }
            FNR == 1 {
                own = FILENAME
                sub(/\/.*/, "", own)
                if (kind == "src" && !(own in floor)) {
                    fault(sprintf("%s: folder %s is not in tools/includes/layers.txt", FILENAME, own))
                    nextfile
                }
            }
            /^[ \t]*#[ \t]*include[ \t]*[<"]/ {
                path = $0
                sub(/^[^<"]*[<"]/, "", path)
                sub(/[>"].*/, "", path)
                if (path ~ /^SDL[^\/]*\.h$/ || path ~ /^SDL2\//) {
                    if (own != "platform") {
                        fault(sprintf("%s:%d: includes %s; SDL is included only in %s/platform", FILENAME, FNR, path, kind))
                    }
                    next
                }
                if (path ~ /(^|\/)\.\.?\//) {
                    fault(sprintf("%s:%d: includes %s; name the header from src/, without ../ or ./", FILENAME, FNR, path))
                    next
                }
                if (index(path, "/") == 0) { next }
                target = path
                sub(/\/.*/, "", target)
                if (kind == "tests" && (path in inTree)) {
                    if (target == own || (target == "support" && own != "support")) { next }
                    if (own == "support") {
                        fault(sprintf("%s:%d: includes the fixture %s; tests/support includes only its own", FILENAME, FNR, path))
                    } else if (!(target in floor) || ((own in floor) && floor[target] <= floor[own])) {
                        where = (target in floor) != (own in floor) || floor[target] < floor[own] ? "above" : "beside"
                        fault(sprintf("%s:%d: %s includes the fixture %s of tests/%s, which stands %s it; a shared fixture goes in tests/support", FILENAME, FNR, own, path, target, where))
                    }
                    next
                }
                if (kind == "tests" && !(own in floor)) { next }
                if (target == own || !(target in inSrc)) { next }
                if (!(target in floor)) {
                    fault(sprintf("%s:%d: includes %s, a folder that is not in tools/includes/layers.txt", FILENAME, FNR, path))
                } else if (floor[target] <= floor[own]) {
                    where = floor[target] == floor[own] ? "beside" : "above"
                    fault(sprintf("%s:%d: %s includes %s, which stands %s it", FILENAME, FNR, own, path, where))
                }
            }' "${files[@]}"
    )
}

report="$(check_tree "$src" src)"
if [ -n "$tests" ]; then
    report+="$(printf '\n%s' "$(check_tree "$(cd "$tests" && pwd)" tests)")"
fi
report="$(printf '%s\n' "$report" | sed '/^$/d')"
if [ -n "$report" ]; then
    printf '%s\n' "$report"
    echo "$(printf '%s\n' "$report" | wc -l) include(s) against the order of tools/includes/layers.txt"
    exit 1
fi
