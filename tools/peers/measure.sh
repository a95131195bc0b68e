#!/usr/bin/env bash
# Installs the peer games and what the measurement needs from Debian, builds Linkfall's Release
# window build (unless --linkfall names one) and measures them all under Xvfb; the table goes to
# standard output (and to --out FILE). A quick check: tools/peers/measure.sh --quick
#
#   tools/peers/measure.sh                          # 5 runs each, 60 s of play
#   tools/peers/measure.sh --reps 3 --play 30 --out /tmp/peers.md
#   tools/peers/measure.sh --linkfall build/release/linkfall --only Linkfall --only gweled
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"

linkfall=""
args=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --linkfall) linkfall="$2"; shift 2 ;;
        --quick) args+=(--reps 1 --play 10); shift ;;
        *) args+=("$1"); shift ;;
    esac
done

packages=(swell-foop five-or-more gweled xvfb xdotool x11-utils python3 python3-xlib)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    echo "installing ${missing[*]}" >&2
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

if [[ -z "$linkfall" ]]; then
    build="$repo/build/release"
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLINKFALL_TESTS=OFF -DLINKFALL_LTO=ON >&2
    cmake --build "$build" --target linkfall >&2
    linkfall="$build/linkfall"
fi

# Debian's own Python, which has python3-xlib.
exec /usr/bin/python3 "$here/measure.py" --linkfall "$(realpath "$linkfall")" "${args[@]}"
