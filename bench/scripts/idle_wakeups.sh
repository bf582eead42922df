#!/usr/bin/env bash
# corvane-demo hidden in the tray under Xvfb: wake-ups per second across all its threads
# (voluntary plus involuntary context switches of every /proc/PID/task/*) and CPU share of
# one core over SECONDS (default 10). Goals: at most 5 wake-ups/s and 1 % of a core.
#   bash bench/scripts/idle_wakeups.sh [SECONDS]
source "$(dirname "$0")/demo_session.sh"
seconds="${1:-10}"
start_display with-tray
hide_on_close
start_demo
window_state() { xwininfo -name "Corvane Demo" 2>/dev/null | awk '/Map State/ {print $3}'; }
for _ in $(seq 200); do [[ "$(window_state)" == IsViewable ]] && break; sleep 0.05; done
[[ "$(window_state)" == IsViewable ]] || { echo "the demo's window did not appear" >&2; cat "$work/demo.log" >&2; exit 1; }
sleep 2 # start-up tasks: the first scan and the page loads
read -r x y < <(xwininfo -name "Corvane Demo" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
click $((x + 1245)) $((y + 35))
for _ in $(seq 100); do [[ "$(window_state)" != IsViewable ]] && break; sleep 0.05; done
[[ "$(window_state)" != IsViewable ]] || { echo "the close button did not hide the window" >&2; exit 1; }
sleep 1
declare -A before
for t in /proc/"$demo_pid"/task/*; do
    before[$t]=$(awk '/ctxt_switches/ {s += $2} END {print s}' "$t/status")
done
s0=$(switches "$demo_pid"); c0=$(cpu_ticks "$demo_pid"); t0=$(date +%s.%N)
sleep "$seconds"
s1=$(switches "$demo_pid"); c1=$(cpu_ticks "$demo_pid"); t1=$(date +%s.%N)
hz=$(getconf CLK_TCK)
echo "threads: $(ls /proc/"$demo_pid"/task | wc -l)"
for t in /proc/"$demo_pid"/task/*; do
    now=$(awk '/ctxt_switches/ {s += $2} END {print s}' "$t/status")
    printf '  thread %-8s %-16s %6d switches\n' "${t##*/}" "$(cat "$t/comm")" $((now - ${before[$t]:-0}))
done
awk -v s=$((s1 - s0)) -v c=$((c1 - c0)) -v hz="$hz" -v t0="$t0" -v t1="$t1" 'BEGIN {
    d = t1 - t0
    printf "hidden in the tray for %.1f s: %.1f wake-ups/s (goal <= 5), CPU %.2f %% of one core (goal <= 1 %%)\n", d, s / d, 100 * c / hz / d
}'
