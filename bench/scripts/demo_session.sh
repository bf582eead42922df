# Shared by the figure scripts: a private Xvfb with a tray, a home of its own for the demo's
# settings and data, and helpers to read a process's threads. Source it; it cleans up on exit.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
demo="${DEMO:-$root/build/${PRESET:-dev}/bin/corvane-demo}"
[[ -x "$demo" ]] || { echo "no $demo: build corvane-demo first (cmake --build build/${PRESET:-dev} --target corvane-demo)" >&2; exit 1; }

session_pids=()
work=$(mktemp -d)
# The demo first, then its tray and X server: each must end before what it talks to.
cleanup() {
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
        kill "${session_pids[i]}" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "${session_pids[i]}" 2>/dev/null || break; sleep 0.1; done
        kill -9 "${session_pids[i]}" 2>/dev/null || true
        wait "${session_pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work"
mkdir -p "$XDG_CONFIG_HOME/Corvane Demo"

start_display() { # [with-tray]
    export DISPLAY=":$((600 + RANDOM % 300))"
    Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    session_pids+=($!)
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
    if [[ "${1:-}" == with-tray ]]; then
        trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 32 \
            --SetDockType false --expand false >/dev/null 2>&1 &
        session_pids+=($!)
        sleep 0.5
    fi
}

# The demo's close button hides the window to the tray.
hide_on_close() { printf 'exit_mode=1\n' >"$XDG_CONFIG_HOME/Corvane Demo/settings"; }

start_demo() { # args...
    "$demo" "$@" >"$work/demo.log" 2>&1 &
    demo_pid=$!
    session_pids+=("$demo_pid")
}

# A click at screen coordinates through XTEST.
click() { python3 "$root/bench/scripts/xclick.py" "$1" "$2"; }

# Sum of voluntary and involuntary context switches of every thread of $1.
switches() {
    local total=0 v n
    for status in /proc/"$1"/task/*/status; do
        v=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$status" 2>/dev/null || echo 0)
        n=$(awk '/^nonvoluntary_ctxt_switches/ {print $2}' "$status" 2>/dev/null || echo 0)
        total=$((total + ${v:-0} + ${n:-0}))
    done
    echo "$total"
}

# User plus system CPU of $1 in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' /proc/"$1"/stat; }

rss_kb() { awk '/^VmRSS/ {print $2}' /proc/"$1"/status; }
