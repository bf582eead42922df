#!/usr/bin/env bash
# corvane-demo's cold start under Xvfb with a warm disk cache: from starting the process to the
# first painted frame of its main window (CORVANE_TRACE=start), median of RUNS starts (default
# 10) after one unmeasured start that warms the cache. Goal: at most 300 ms.
#   bash bench/scripts/cold_start.sh [RUNS]
source "$(dirname "$0")/demo_session.sh"
runs="${1:-10}"
start_display
times=()
for i in $(seq 0 "$runs"); do
    rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"; mkdir -p "$XDG_CONFIG_HOME"
    t0=$(date +%s%N)
    CORVANE_TRACE=start "$demo" >"$work/start.log" 2>&1 &
    pid=$!
    frame=""
    for _ in $(seq 400); do
        frame=$(awk '/first frame at/ {print $6}' "$work/start.log")
        [[ -n "$frame" ]] && break
        sleep 0.025
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [[ -n "$frame" ]] || { echo "start $i: no first frame within 10 s" >&2; cat "$work/start.log" >&2; exit 1; }
    ms=$(( (frame - t0) / 1000000 ))
    if (( i > 0 )); then times+=("$ms"); echo "start $i: $ms ms"; fi
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
n=${#sorted[@]}
if (( n % 2 )); then median=${sorted[n / 2]}; else median=$(( (sorted[n / 2 - 1] + sorted[n / 2]) / 2 )); fi
echo "cold start to the first painted frame: median $median ms of $n starts (min ${sorted[0]}, max ${sorted[n - 1]}; goal <= 300 ms)"
