#!/usr/bin/env bash
# corvane-demo's resident memory under Xvfb. First the peak while it walks the five pages with
# the emulated keyboard (--shots: a connected keyboard, a remapped key, a macro, a light mode,
# the settings); goal under 80 MB. Then, with SECONDS (default 600) given as the first argument
# above 0, its growth over that long a run, sampled every 30 s. Run the long part in the
# background: bash bench/scripts/memory.sh 600 >memory.txt 2>&1 &
source "$(dirname "$0")/demo_session.sh"
seconds="${1:-0}"
start_display
/usr/bin/time -v "$demo" --shots "$work/shots" >/dev/null 2>"$work/time.txt" \
    || { echo "the page tour failed" >&2; cat "$work/time.txt" >&2; exit 1; }
peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
echo "after visiting the five pages: peak RSS $((peak / 1024)) MB (goal < 80 MB)"
(( seconds > 0 )) || exit 0
start_demo
sleep 5
first=$(rss_kb "$demo_pid")
for ((t = 30; t <= seconds; t += 30)); do
    sleep 30
    kill -0 "$demo_pid" 2>/dev/null || { echo "the demo ended after $t s" >&2; exit 1; }
    echo "  $t s: RSS $(( $(rss_kb "$demo_pid") / 1024 )) MB"
done
last=$(rss_kb "$demo_pid")
echo "over $seconds s: RSS $((first / 1024)) MB -> $((last / 1024)) MB, growth $(( (last - first) )) kB"
