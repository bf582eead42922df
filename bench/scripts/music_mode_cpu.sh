#!/usr/bin/env bash
# The whole program in a music mode: CPU share of one core of each busy thread of corvane-demo, of
# the X server and of the sound server over SECONDS (default 10), while a private PulseAudio
# server plays a chord and the lighting page shows light mode 9 on an emulated family A keyboard
# on the cable (live frames at 62.5 per second, the window painting the keyboard view for each).
#   DEMO=build/bench/bin/corvane-demo bash bench/scripts/music_mode_cpu.sh [SECONDS]
source "$(dirname "$0")/demo_session.sh"
seconds="${1:-10}"

# A chord (110, 440 and 1760 Hz) a little longer than the run, as 16-bit stereo at 44.1 kHz.
python3 - "$work/chord.wav" $((seconds + 15)) <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(2); w.setsampwidth(2); w.setframerate(44100)
    frames = bytearray()
    for n in range(44100 * int(sys.argv[2])):
        v = int(6000 * sum(math.sin(2 * math.pi * f * n / 44100) for f in (110, 440, 1760)))
        frames += struct.pack("<hh", v, v)
    w.writeframes(bytes(frames))
PY

start_display
export PULSE_RUNTIME_PATH="$work/pulse" PULSE_SERVER="unix:$work/pulse/native"
mkdir -p "$PULSE_RUNTIME_PATH"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no -L "module-null-sink sink_name=music" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" >/dev/null 2>&1 &
sound_pid=$!
session_pids+=("$sound_pid")
for _ in $(seq 100); do [[ -S "$work/pulse/native" ]] && break; sleep 0.05; done
paplay "$work/chord.wav" >/dev/null 2>&1 &
session_pids+=($!)
start_demo --emulate 100:cable --light-mode 9
sleep 5 # start-up, the lighting page and the mode

# Nanoseconds each thread of $1 ran: "tid name ns" lines.
thread_ns() {
    for t in /proc/"$1"/task/*; do
        printf '%s %s %s\n' "${t##*/}" "$(tr ' ' _ <"$t/comm")" "$(awk '{print $1}' "$t/schedstat")"
    done
}
process_ns() { thread_ns "$1" | awk '{s += $3} END {printf "%.0f\n", s}'; }
x_pid=$(cat "/tmp/.X${DISPLAY#:}-lock" | tr -d ' ')
thread_ns "$demo_pid" >"$work/before"
x0=$(process_ns "$x_pid"); p0=$(process_ns "$sound_pid")
sleep "$seconds"
thread_ns "$demo_pid" >"$work/after"
x1=$(process_ns "$x_pid"); p1=$(process_ns "$sound_pid")
awk -v s="$seconds" 'NR == FNR {was[$1] = $3; next}
    {used = $3 - was[$1]; total += used; if (used > s * 1e6) printf "  %s: %.2f %%\n", $2, used / s / 1e7}
    END {printf "program: %.2f %% of one core\n", total / s / 1e7}' "$work/before" "$work/after"
awk -v s="$seconds" -v x="$((x1 - x0))" -v p="$((p1 - p0))" \
    'BEGIN {printf "X server: %.2f %%\nsound server: %.2f %%\n", x / s / 1e7, p / s / 1e7}'
