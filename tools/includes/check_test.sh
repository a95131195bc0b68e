#!/usr/bin/env bash
# The include check on small trees: a clean one passes; includes up, beside and into an unplaced folder
# fail, each named with its file and line, and so do SDL outside platform/, a header reached through
# ../ and an include up written in angle brackets, in src/ and in tests/; in tests/ also a src header
# above the test folder's floor and a fixture of a test folder above or beside it.
set -euo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check.sh"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/src/base" "$tree/src/board" "$tree/src/ads" "$tree/src/app" "$tree/src/engine/core"
printf '#include "engine/core/Log.h"\n' > "$tree/src/base/Injector.h"
printf '#include "base/Injector.h"\n#include "board/Ball.h"\n#include <vector>\n' > "$tree/src/board/Grid.cpp"
printf '#include "board/Grid.h"\n#include "ads/Ads.h"\n' > "$tree/src/app/Root.cpp"
printf '#include "nlohmann/json.hpp"\n' > "$tree/src/engine/core/Log.h"
mkdir -p "$tree/src/platform/sdl" "$tree/tests/board" "$tree/tests/platform" "$tree/tests/app" "$tree/tests/ads"
mkdir -p "$tree/tests/support" "$tree/tests/scenarios"
printf '#include <SDL.h>\n#include "app/Root.h"\n' > "$tree/src/platform/sdl/Window.cpp"
printf '#pragma once\n#include "base/Injector.h"\n' > "$tree/tests/board/Fixture.h"
printf '#include "board/Grid.h"\n#include "board/Fixture.h"\n#include "support/Temp.h"\n' > "$tree/tests/board/GridTest.cpp"
printf '#pragma once\n#include "app/Root.h"\n#include "support/Temp.h"\n' > "$tree/tests/support/Scene.h"
for fixture in support/Temp.h app/SceneFixture.h ads/AdFixture.h; do
    printf '#pragma once\n' > "$tree/tests/$fixture"
done
printf '#include "app/Root.h"\n#include "app/SceneFixture.h"\n#include "board/Fixture.h"\n' > "$tree/tests/app/RootTest.cpp"
printf '#include "app/SceneFixture.h"\n#include "support/Scene.h"\n' > "$tree/tests/scenarios/PlayTest.cpp"
printf '#include "SDL_events.h"\n#include "app/Root.h"\n' > "$tree/tests/platform/WindowTest.cpp"
"$check" "$tree/src" "$tree/tests" > "$tree/clean.txt" || { echo "a clean tree failed:"; cat "$tree/clean.txt"; exit 1; }

printf '#pragma once\n#include "app/Root.h"\n' > "$tree/src/board/Up.h"
printf '// a network\n\n#include "board/Grid.h"\n' > "$tree/src/ads/Beside.cpp"
mkdir -p "$tree/src/extra"
printf '#include "base/Injector.h"\n' > "$tree/src/extra/New.cpp"
printf '#include "extra/New.h"\n' > "$tree/src/app/Extra.cpp"
printf '#include <SDL.h>\n' > "$tree/src/board/Draw.cpp"
printf '#include "../base/Injector.h"\n' > "$tree/src/board/Relative.cpp"
printf '#include <app/Root.h>\n' > "$tree/src/board/Angle.cpp"
printf '#include <SDL2/SDL_events.h>\n#include "./Fixture.h"\n' > "$tree/tests/board/InputTest.cpp"
printf '#include "board/Fixture.h"\n#include "app/SceneFixture.h"\n#include "ads/AdFixture.h"\n' > "$tree/tests/board/UpTest.cpp"
printf '#include "app/Root.h"\n#include <app/Root.h>\n' > "$tree/tests/board/SceneTest.cpp"
printf '#include "board/Fixture.h"\n' > "$tree/tests/support/Shared.h"
if "$check" "$tree/src" "$tree/tests" > "$tree/wrong.txt"; then
    echo "a tree with wrong includes passed"
    exit 1
fi
expected=(
    "src/board/Up.h:2: board includes app/Root.h, which stands above it"
    "src/ads/Beside.cpp:3: ads includes board/Grid.h, which stands beside it"
    "src/extra/New.cpp: folder extra is not in tools/includes/layers.txt"
    "src/app/Extra.cpp:1: includes extra/New.h, a folder that is not in tools/includes/layers.txt"
    "src/board/Draw.cpp:1: includes SDL.h; SDL is included only in src/platform"
    "src/board/Relative.cpp:1: includes ../base/Injector.h; name the header from src/, without ../ or ./"
    "src/board/Angle.cpp:1: board includes app/Root.h, which stands above it"
    "tests/board/InputTest.cpp:1: includes SDL2/SDL_events.h; SDL is included only in tests/platform"
    "tests/board/InputTest.cpp:2: includes ./Fixture.h; name the header from src/, without ../ or ./"
    "tests/board/UpTest.cpp:2: board includes the fixture app/SceneFixture.h of tests/app, which stands above it; a shared fixture goes in tests/support"
    "tests/board/UpTest.cpp:3: board includes the fixture ads/AdFixture.h of tests/ads, which stands beside it; a shared fixture goes in tests/support"
    "tests/board/SceneTest.cpp:1: board includes app/Root.h, which stands above it"
    "tests/board/SceneTest.cpp:2: board includes app/Root.h, which stands above it"
    "tests/support/Shared.h:1: includes the fixture board/Fixture.h; tests/support includes only its own"
    "14 include(s) against the order of tools/includes/layers.txt"
)
for line in "${expected[@]}"; do
    grep -qxF "$line" "$tree/wrong.txt" || { echo "missing: $line"; cat "$tree/wrong.txt"; exit 1; }
done
echo "include check: ok"
