#!/usr/bin/env bash
# Draws which game folder includes which, counted from the sources, as a table in the floor order of
# layers.txt (top first). A cell holds the number of includes from the row's folder into the
# column's; every number stands right of the diagonal's "." when each folder includes only the floors
# below it. The last line says whether any include runs up or sideways.
#
#   tools/includes/picture.sh            # src/ of this checkout
#   tools/includes/picture.sh SRC
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
src="$(cd "${1:-$here/../../src}" && pwd)"
cd "$src"
find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's#^\./##' | sort |
    xargs awk -v layers="$here/layers.txt" '
        BEGIN {
            count = 0
            while ((getline text < layers) > 0) {
                sub(/#.*/, "", text)
                n = split(text, names, /[ \t]+/)
                for (i = 1; i <= n; ++i) {
                    if (names[i] == "" || names[i] == "main.cpp") { continue }
                    order[++count] = names[i]
                    floor[names[i]] = floorCount
                }
                if (n > 0 && text ~ /[^ \t]/) { ++floorCount }
            }
        }
        FNR == 1 { own = FILENAME; sub(/\/.*/, "", own) }
        /^[ \t]*#[ \t]*include[ \t]*"/ {
            path = $0
            sub(/^[^"]*"/, "", path)
            sub(/".*/, "", path)
            if (index(path, "/") == 0) { next }
            target = path
            sub(/\/.*/, "", target)
            if (target == own || !(target in floor) || !(own in floor)) { next }
            ++edges[own, target]
        }
        END {
            printf "%-10s", "includes"
            for (c = 1; c <= count; ++c) { printf "%9s", order[c] }
            printf "\n"
            wrong = 0
            for (r = 1; r <= count; ++r) {
                printf "%-10s", order[r]
                for (c = 1; c <= count; ++c) {
                    n = edges[order[r], order[c]] + 0
                    if (r == c) { cell = "." }
                    else if (n == 0) { cell = "" }
                    else {
                        cell = n
                        if (floor[order[c]] <= floor[order[r]]) { cell = "^" n; ++wrong }
                    }
                    printf "%9s", cell
                }
                printf "\n"
            }
            if (wrong == 0) { print "no include runs up or sideways between game folders" }
            else { printf "%d folder pair(s) include up or sideways (marked ^)\n", wrong; exit 1 }
        }'
