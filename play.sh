#!/usr/bin/env bash
# Installs what is missing, builds Linkfall in Release and starts it.
# Arguments are passed to the game, e.g. ./play.sh --seed 7
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLINKFALL_TESTS=OFF -DLINKFALL_LTO=ON >/dev/null
cmake --build build/release --target linkfall
exec ./build/release/linkfall "$@"
