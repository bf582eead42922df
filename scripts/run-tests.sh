#!/usr/bin/env bash
# Sets up what is missing, then builds and runs the whole test suite: every test once in the
# AddressSanitizer + UBSan build with warnings as errors (the X11 smoke tests under a private Xvfb),
# the ThreadSanitizer build of only the tests that start threads, and the optimised build of the
# benchmarks (built so they keep compiling; run them by hand, they measure, they do not test).
#   bash scripts/run-tests.sh [PRESET...]     presets: asan tsan bench dev
set -euo pipefail
cd "$(dirname "$0")/.."
# Objects are cached under paths relative to the checkout, so every clone shares one cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
if [ $# -eq 0 ]; then set -- asan tsan bench; fi

# The X11 smoke tests (label x11) need a display: without one, a private Xvfb serves the run.
# They run in one preset only (asan, or the first one asked for) to keep the run short.
xvfb_pid=""
stop_xvfb() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi; }
trap stop_xvfb EXIT
start_xvfb() {
  if [ -n "${DISPLAY:-}" ] || ! command -v Xvfb >/dev/null; then return; fi
  # -displayfd picks a free display and names it once the server is ready.
  local ready
  ready=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    sleep 0.1
    if [ -s "$ready" ]; then export DISPLAY=":$(head -n1 "$ready")"; rm -f "$ready"; return; fi
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then break; fi
  done
  rm -f "$ready"
  echo "run-tests: Xvfb did not start; the X11 smoke tests will skip"
  stop_xvfb
  xvfb_pid=""
}
x11_preset="$1"
for p in "$@"; do if [ "$p" = asan ]; then x11_preset=asan; fi; done
for preset in "$@"; do
  echo "== $preset: build"
  if [ "$preset" = tsan ]; then
    SETUP_NO_BUILD=1 bash scripts/setup.sh
    cmake --preset tsan >/dev/null
    cmake --build --preset tsan --target thread_tests
  else
    bash scripts/setup.sh "$preset"
  fi
  if [ "$preset" = bench ]; then
    continue
  fi
  echo "== $preset: test"
  if [ "$preset" = "$x11_preset" ]; then
    start_xvfb
    ctest --preset "$preset" -LE x11
    # The smoke tests get a display of their own, so nothing the other tests left on the first
    # one (a window manager, a tray) is still there; one at a time, since they grab the keyboard
    # and pointer of the one shared display.
    stop_xvfb
    xvfb_pid=""
    unset DISPLAY
    start_xvfb
    # A window manager's timing under a loaded machine still makes an odd smoke test miss its
    # deadline; a second try tells that from a real fault, which fails every time.
    ctest --preset "$preset" -L x11 -j1 --repeat until-pass:2
  else
    ctest --preset "$preset" -LE x11
  fi
done
