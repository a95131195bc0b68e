#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and UBSan, and runs them.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
# Each folder includes only the folders below it (tools/includes/layers.txt).
tools/includes/check.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLINKFALL_TESTS=ON \
      -DLINKFALL_SANITIZE=ON -DLINKFALL_WERROR=ON >/dev/null
cmake --build build/test
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build/test
ctest --output-on-failure -j"$(nproc)"
