#!/usr/bin/env bash
# Installs what is missing, then checks the house in stages, each timed: the include order, the tests
# built with g++ under AddressSanitizer and UBSan, a clang++ build and its tests, clang-tidy, and last
# the formatting. Every build treats warnings as errors.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
jobs="$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# runs one stage and says how long it took
stage() {
    local name="$1" start=$SECONDS
    shift
    echo "== $name"
    "$@"
    echo "== $name: $((SECONDS - start)) s"
}

gcc_tests() {
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLINKFALL_TESTS=ON \
          -DLINKFALL_SANITIZE=ON -DLINKFALL_WERROR=ON >/dev/null
    cmake --build build/test
    (cd build/test && ctest --output-on-failure -j"$jobs")
}

clang_tests() {
    cmake -S . -B build/clang -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release \
          -DLINKFALL_TESTS=ON -DLINKFALL_WERROR=ON >/dev/null
    cmake --build build/clang
    (cd build/clang && ctest --output-on-failure -j"$jobs")
}

# Each folder includes only the folders below it (tools/includes/layers.txt).
stage "include order" tools/includes/check.sh
stage "g++, AddressSanitizer and UBSan: build and tests" gcc_tests
stage "clang++ Release: build and tests" clang_tests
# Each reader of outside input under libFuzzer, from its seed corpus (tests/fuzz/run.sh 600 for the long run).
stage "libFuzzer, 20 s a target" tests/fuzz/run.sh 20
stage "clang-tidy (.clang-tidy)" tools/tidy/check.sh build/clang
# Last, so a formatting slip never hides a failing test.
stage "clang-format (.clang-format)" tools/format/check.sh
