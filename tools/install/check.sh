#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks what lands there: the program, its data, the desktop
# entry, the icons and the AppStream record. Then runs the installed program headless from another
# folder: it plays from the installed data, and with the installed level list taken away it names that
# file (not the source tree's) in its error line.
#
#   tools/install/check.sh build/release
set -euo pipefail
build="$(cd "${1:?usage: check.sh BUILD_FOLDER}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix with space"
fail() { echo "install check: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }
share="$prefix/share"
for file in bin/linkfall share/linkfall/Game.json share/linkfall/fonts/DejaVuSans.ttf \
            share/linkfall/sprites/ball.bmp share/linkfall/sounds/BackgroundMusic.wav \
            share/applications/org.linkfall.Linkfall.desktop share/metainfo/org.linkfall.Linkfall.metainfo.xml \
            share/icons/hicolor/16x16/apps/linkfall.png share/icons/hicolor/512x512/apps/linkfall.png; do
    [ -s "$prefix/$file" ] || fail "$file is missing"
done
[ -x "$prefix/bin/linkfall" ] || fail "bin/linkfall cannot be run"
grep -qx 'Exec=linkfall' "$share/applications/org.linkfall.Linkfall.desktop" || fail "the desktop entry does not start linkfall"
grep -qx 'Icon=linkfall' "$share/applications/org.linkfall.Linkfall.desktop" || fail "the desktop entry names no icon"
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$share/applications/org.linkfall.Linkfall.desktop" || fail "desktop-file-validate refused the entry"
fi
if command -v appstreamcli > /dev/null; then
    appstreamcli validate --no-net "$share/metainfo/org.linkfall.Linkfall.metainfo.xml" || fail "appstreamcli refused the record"
fi

# From a folder that holds nothing of the game, with a save folder of its own.
mkdir -p "$work/elsewhere" "$work/save"
cd "$work/elsewhere"
run() {
    printf 'state\nscreenshot %s\nquit\n' "$work/shot.png" |
        "$prefix/bin/linkfall" --headless --seed 3 --save-dir "$work/save" --script - 2> "$work/stderr.txt"
}
run > "$work/state.txt" || { cat "$work/stderr.txt"; fail "the installed program failed"; }
grep -q '"levelsCount":[1-9]' "$work/state.txt" || { cat "$work/state.txt"; fail "the installed program found no levels"; }
grep -qi 'error' "$work/state.txt" && { cat "$work/state.txt"; fail "the installed program wrote an error line"; }
[ -s "$work/shot.png" ] || fail "the installed program drew no screenshot"
[ -s "$work/save/prefs.json" ] || [ -s "$work/save/save.json" ] || fail "nothing was saved in --save-dir"

rm "$share/linkfall/LevelsData/LevelsData.json"
run > "$work/state.txt" || true
grep -qF "$share/linkfall/LevelsData/LevelsData.json" "$work/state.txt" "$work/stderr.txt" ||
    { cat "$work/state.txt" "$work/stderr.txt"; fail "without its installed level list the program did not name it"; }
echo "install check: ok"
