#!/usr/bin/env bash
# Builds the libFuzzer targets (clang++, AddressSanitizer and UBSan) and runs each for SECONDS over a
# copy of its seed corpus, as many at once as there are cores (or JOBS). A finding fails the run; its
# input is kept in BUILD/fuzz-runs/<target>/ and belongs in tests/fuzz/corpus/<target>/ once fixed.
#
#   tests/fuzz/run.sh [SECONDS [BUILD]]          e.g. tests/fuzz/run.sh 600 build/fuzz
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-20}"
build="${2:-build/fuzz}"
jobs="${JOBS:-$(nproc)}"

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DLINKFALL_FUZZ=ON -DLINKFALL_TESTS=OFF -DLINKFALL_BENCH=OFF -DLINKFALL_WERROR=ON >/dev/null
cmake --build "$build" --target linkfall_fuzzers

run_one() {
    local program="$1" seconds="$2" build="$3"
    local name runs
    name="$(basename "$program")"
    runs="$build/fuzz-runs/$name"
    rm -rf "$runs"
    mkdir -p "$runs/corpus"
    cp tests/fuzz/corpus/"$name"/* "$runs/corpus/"
    if ! "$program" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 -print_final_stats=1 \
            -artifact_prefix="$runs/" "$runs/corpus" >"$runs/log.txt" 2>&1; then
        echo "$name: FINDING, see $runs/log.txt"
        grep -E "finding:|ERROR:|SUMMARY:|runtime error" "$runs/log.txt" | head -5
        ls "$runs" | grep -E "^(crash|leak|timeout|oom|slow-unit)-" | sed "s|^|    $runs/|"
        return 1
    fi
    echo "$name: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$runs/log.txt" | grep -o '[0-9]*$') inputs" \
         "in $seconds s, no finding"
}
export -f run_one

find "$build/tests/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort |
    xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$build"
