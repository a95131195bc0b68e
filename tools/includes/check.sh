#!/usr/bin/env bash
# Fails, naming the file and line, for each include in src/ that reaches a folder written beside or
# above its own in layers.txt; a folder missing from layers.txt fails too, so every new one is placed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
src="${1:-$here/../../src}"
layers="$here/layers.txt"
cd "$src"

mapfile -t files < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's#^\./##' | sort)
awk -v layers="$layers" -v top="$(ls)" '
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
        faults = 0
    }
    FNR == 1 {
        own = FILENAME
        sub(/\/.*/, "", own)
        if (!(own in floor)) {
            printf "src/%s: folder %s is not in tools/includes/layers.txt\n", FILENAME, own
            ++faults
            nextfile
        }
    }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
        path = $0
        sub(/^[^"]*"/, "", path)
        sub(/".*/, "", path)
        if (index(path, "/") == 0) { next }
        target = path
        sub(/\/.*/, "", target)
        if (target == own || !(target in inSrc)) { next }
        if (!(target in floor)) {
            printf "src/%s:%d: includes %s, a folder that is not in tools/includes/layers.txt\n", FILENAME, FNR, path
            ++faults
        } else if (floor[target] <= floor[own]) {
            where = floor[target] == floor[own] ? "beside" : "above"
            printf "src/%s:%d: %s includes %s, which stands %s it\n", FILENAME, FNR, own, path, where
            ++faults
        }
    }
    END {
        if (faults > 0) {
            printf "%d include(s) against the order of tools/includes/layers.txt\n", faults
            exit 1
        }
    }' "${files[@]}"
