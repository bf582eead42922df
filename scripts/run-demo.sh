#!/usr/bin/env bash
# Sets up what is missing, builds and starts corvane-demo: the whole program on an emulated
# keyboard and driver pair. On a desktop it opens the window. Without a display it starts a
# private Xvfb, walks the five pages and writes a picture of each to build/demo-shots/.
# Extra arguments go to corvane-demo (e.g. --emulate 201:cable,wireless1).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh dev
cmake --build build/dev --target corvane-demo
demo=build/dev/bin/corvane-demo

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
    exec "$demo" "$@"
fi

shots="$PWD/build/demo-shots"
rm -rf "$shots"
display=:$((90 + RANDOM % 500))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
# A home of its own, so the demo's settings and data stay out of the user's.
home=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$home"' EXIT
echo "No display: walking the five pages on a private X server ($display)."
DISPLAY="$display" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" \
    "$demo" --shots "$shots" "$@"
