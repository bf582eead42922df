#!/usr/bin/env python3
"""The whole program in a music mode: CPU share of one core of each busy thread of corvane-demo,
and of the X server and the sound server, while a private PulseAudio server plays a chord and the
lighting page shows light mode 9 on an emulated family A keyboard on the cable (live frames at
62.5 per second, the window painting the keyboard view for each).

    python3 bench/scripts/music_mode_cpu.py [DEMO] [SECONDS]

DEMO defaults to build/bench/bin/corvane-demo, SECONDS to 10. Starts its own Xvfb and sound server.
"""
import math
import os
import signal
import struct
import subprocess
import sys
import tempfile
import time
import wave
from pathlib import Path


def chord(path, seconds):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(44100)
        frames = bytearray()
        for n in range(44100 * seconds):
            t = n / 44100
            v = int(6000 * sum(math.sin(2 * math.pi * f * t) for f in (110, 440, 1760)))
            frames += struct.pack("<hh", v, v)
        w.writeframes(bytes(frames))


def cpu_ns(pid):
    """Nanoseconds each thread of a process ran, by thread id."""
    out = {}
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            out[task.name] = ((task / "comm").read_text().strip(), int((task / "schedstat").read_text().split()[0]))
        except OSError:
            pass
    return out


def main():
    demo = sys.argv[1] if len(sys.argv) > 1 else "build/bench/bin/corvane-demo"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    work = Path(tempfile.mkdtemp(prefix="music-mode-"))
    env = dict(os.environ, XDG_RUNTIME_DIR=str(work), PULSE_RUNTIME_PATH=str(work / "pulse"), HOME=str(work))
    (work / "pulse").mkdir()
    chord(work / "chord.wav", int(seconds) + 15)
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    env["DISPLAY"] = ":" + os.read(read_fd, 16).decode().strip()
    socket = work / "pulse" / "native"
    sound = subprocess.Popen(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                              "-L", "module-null-sink sink_name=music",
                              "-L", f"module-native-protocol-unix auth-anonymous=1 socket={socket}"],
                             env=env, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if socket.exists():
            break
        time.sleep(0.05)
    env["PULSE_SERVER"] = f"unix:{socket}"
    player = subprocess.Popen(["paplay", str(work / "chord.wav")], env=env, stderr=subprocess.DEVNULL)
    program = subprocess.Popen([demo, "--emulate", "100:cable", "--light-mode", "9"], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(5)  # start-up, the page and the mode
        before = cpu_ns(program.pid)
        servers = {"X server": xvfb.pid, "sound server": sound.pid}
        servers_before = {name: sum(v[1] for v in cpu_ns(pid).values()) for name, pid in servers.items()}
        time.sleep(seconds)
        after = cpu_ns(program.pid)
        total = 0
        for tid, (name, ns) in sorted(after.items()):
            used = ns - before.get(tid, (name, 0))[1]
            total += used
            if used > seconds * 1e6:
                print(f"  {name}: {used / seconds / 1e7:.2f} %")
        print(f"program: {total / seconds / 1e7:.2f} % of one core")
        for name, pid in servers.items():
            used = sum(v[1] for v in cpu_ns(pid).values()) - servers_before[name]
            print(f"{name}: {used / seconds / 1e7:.2f} %")
    finally:
        for p in (program, player, sound, xvfb):
            p.send_signal(signal.SIGTERM)
        for p in (program, player, sound, xvfb):
            p.wait()


if __name__ == "__main__":
    main()
