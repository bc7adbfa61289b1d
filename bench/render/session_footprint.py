#!/usr/bin/env python3
"""The desktop game's memory and CPU over a scripted session, against the bare window.

Run under a display (xvfb-run -a -s "-screen 0 1280x1024x24" ...). For each renderer it starts
the real program (build/glintmoss, its opening card included) on a fresh data folder, plays a
session by keys through the X server (xdotool): every menu screen, the gift shop, a free-play
round with spins and letters, an arcade game, over and over for --minutes; and samples VmRSS and
VmHWM from /proc twice a second. Then the bare SDL2 + SDL_ttf window (bench/bare_window) runs as
long on the same renderer. Reported per run: peak and final RSS, the RSS at one minute and its
rise after it, the process CPU per second (both loops pace themselves to sixty frames a second),
and the ratios. --runs N repeats it; min / median / max are printed at the end.

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/render/session_footprint.py \\
        --build build [--minutes 10] [--runs 5] [--renderers opengl,software]
"""
import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# One lap of the session: (keys, seconds to wait after them).
LAP = [
    ("2", 2), ("Escape", 1),                  # options
    ("3", 2), ("Escape", 1),                  # statistics
    ("4", 1.5), ("Right", 1), ("Right", 1), ("Escape", 1),  # help, two pages on
    ("5", 3), ("Escape", 1),                  # gift shop
    ("6", 2), ("Escape", 1),                  # more apps
    ("1", 1), ("2", 1.5), ("1", 3),           # play, free play, its first round
    ("space", 8), ("r", 1), ("s", 1), ("t", 1), ("space", 8), ("n", 1), ("l", 1),
    ("space", 8), ("e", 1), ("d", 1),
    ("Escape", 1), ("Escape", 1), ("Escape", 1),
    ("1", 1), ("1", 1.5), ("1", 4),           # play, arcade, new game
    ("space", 8), ("t", 1), ("space", 8), ("s", 1), ("space", 8), ("r", 1),
    ("Escape", 1), ("Escape", 1), ("Escape", 1),
]


def status_kb(pid, field):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return -1


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICK
    except OSError:
        return -1


def window_of(pid, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                             capture_output=True, text=True).stdout.split()
        if out:
            return out[-1]
        time.sleep(0.2)
    return None


class Sampler:
    def __init__(self, pid):
        self.pid, self.t0 = pid, time.time()
        self.rss, self.at_minute, self.peak = [], None, 0

    def sample(self):
        rss = status_kb(self.pid, "VmRSS")
        if rss > 0:
            self.rss.append((time.time() - self.t0, rss))
            self.peak = max(self.peak, status_kb(self.pid, "VmHWM"))
            if self.at_minute is None and time.time() - self.t0 >= 60:
                self.at_minute = rss

    def wait(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            self.sample()
            time.sleep(min(0.5, max(0.0, end - time.time())))


def run_game(build, renderer, seconds):
    env = dict(os.environ, SDL_RENDER_DRIVER=renderer)
    with tempfile.TemporaryDirectory() as data:
        p = subprocess.Popen([os.path.join(build, "glintmoss"), "--data-dir", data], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        s = Sampler(p.pid)
        win = window_of(p.pid)
        if not win:
            p.kill()
            raise RuntimeError("the game's window did not show")
        s.wait(2)  # the opening card
        t_start, cpu_start = time.time(), cpu_seconds(p.pid)
        while time.time() - t_start < seconds:
            for keys, pause in LAP:
                subprocess.run(["xdotool", "key", "--window", win, keys],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                s.wait(pause)
                if time.time() - t_start >= seconds:
                    break
        cpu = (cpu_seconds(p.pid) - cpu_start) / (time.time() - t_start)
        final = status_kb(p.pid, "VmRSS")
        peak = max(s.peak, status_kb(p.pid, "VmHWM"))
        after_minute = [r for t, r in s.rss if t >= 60]
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(10)
        except subprocess.TimeoutExpired:
            p.kill()
    rise = (max(after_minute) - s.at_minute) if after_minute and s.at_minute else 0
    return {"peak": peak, "final": final, "minute": s.at_minute or 0, "rise": rise, "cpu": cpu}


def run_bare(build, renderer, seconds):
    # The bare window runs until it is told to end: SIGTERM after as long as the game ran.
    env = dict(os.environ, SDL_RENDER_DRIVER=renderer)
    p = subprocess.Popen([os.path.join(build, "bench", "bare_window"), FONT], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    s = Sampler(p.pid)
    time.sleep(1)
    t_start, cpu_start = time.time(), cpu_seconds(p.pid)
    cpu_end, t_end = cpu_start, t_start
    while p.poll() is None and time.time() - t_start < seconds:
        s.sample()
        c = cpu_seconds(p.pid)
        if c >= 0:
            cpu_end, t_end = c, time.time()
        time.sleep(0.5)
    final = s.rss[-1][1] if s.rss else -1
    p.send_signal(signal.SIGTERM)
    try:
        p.wait(10)
    except subprocess.TimeoutExpired:
        p.kill()
    return {"peak": s.peak, "final": final, "cpu": (cpu_end - cpu_start) / max(1e-9, t_end - t_start)}


def spread(values):
    v = sorted(values)
    return f"{v[0]:.3f} / {statistics.median(v):.3f} / {v[-1]:.3f}"


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build")
    ap.add_argument("--minutes", type=float, default=10)
    ap.add_argument("--runs", type=int, default=1)
    ap.add_argument("--renderers", default="opengl,software")
    a = ap.parse_args()
    seconds = a.minutes * 60
    figures = {}
    for run in range(a.runs):
        for renderer in a.renderers.split(","):
            g = run_game(a.build, renderer, seconds)
            b = run_bare(a.build, renderer, seconds)
            print(f"run {run + 1} {renderer}: game peak {g['peak'] / 1024:.1f} MiB, final "
                  f"{g['final'] / 1024:.1f}, at 1 min {g['minute'] / 1024:.1f}, rise after it "
                  f"{g['rise'] / 1024:.2f} MiB, CPU {g['cpu'] * 100:.1f} %; bare peak "
                  f"{b['peak'] / 1024:.1f} MiB, CPU {b['cpu'] * 100:.1f} %", flush=True)
            for k, v in (("peak RSS game / bare (<= 1.25)", g["peak"] / b["peak"]),
                         ("final RSS game / bare", g["final"] / b["final"]),
                         ("RSS rise after the first minute, MiB", g["rise"] / 1024),
                         ("process CPU game / bare (<= 3)", g["cpu"] / max(1e-9, b["cpu"]))):
                figures.setdefault(f"{renderer}: {k}", []).append(v)
    print(f"\nmin / median / max over {a.runs} run(s) of {a.minutes:g} min:")
    for k, v in figures.items():
        print(f"  {k:52} {spread(v)}")
    with open("/proc/loadavg") as f:
        print("load average at the end:", f.read().strip())


if __name__ == "__main__":
    sys.exit(main())
