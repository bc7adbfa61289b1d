#!/usr/bin/env python3
"""Plays the same random sessions through two builds of glintmoss-drive and compares every answer.

    python3 tools/differential.py OLD_DRIVER NEW_DRIVER [--seeds 200] [--commands 600] [--jobs N]

Each seed makes one session of commands a player could give (taps on the game's controls and
captions, taps at random points, swipes, waits, pauses, restarts, queued draws, and now and then
`state`, `control`, `sounds` and `adverts` to read the game back), the same for both drivers. The
run fails at the first seed whose answers differ and prints the command and both answers. A
restructuring of the game that changes no behaviour answers byte for byte alike.
"""
import argparse
import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile

KEYS = [f"letterPicker.btn{i:02d}" for i in range(1, 27)]
GAME_TAPS = ["spinBtn", "buyVowelBtn", "solveBtn", "powerUpsBtn", "closeBtn", "backBtn",
             "enterBtn", "deleteBtn", "clearBtn", "confirmQuitWindow.btn01",
             "confirmQuitWindow.btn02", "pauseWindow.btn01", "autoSolveBtn", "letterFillBtn",
             "freeVowelBtn", "noLossBtn", "closePowerUpsBtn", "interstitial.card.closeBtn",
             "bonus01", "bonus02", "bonus03", "bonus04", "bonus05"]
MENU_TAPS = ["btn01", "btn02", "btn03", "btn04", "btn05", "btn06", "contents.btn01",
             "contents.btn02", "contents.btn03", "contents.btn04", "nextBtn", "prevBtn",
             "audioBtn", "audioBtn2", "resetBtn", "statsBox01", "fbBtn", "yesBtn", "noBtn"]
CAPTIONS = ["PLAY", "ARCADE", "NEW GAME", "CONTINUE", "FREE PLAY", "NORMAL ROUND", "RESPIN",
            "CRAZY WHEEL", "BONUS ROUND", "GIFT SHOP", "STATISTICS", "OPTIONS", "HELP",
            "MORE APPS", "YES", "NO", "BACK"]
READS = ["feedbackBox", "currentCashBox", "lifeBox", "spinBox", "wheel", "spinBtn",
         "gameOverBox", "letterPicker", "gameNotice", "bonusTimerBox"]
STARTS = [["tapcaption PLAY", "tapcaption ARCADE", "tapcaption NEW GAME"],
          ["tapcaption PLAY", "tapcaption ARCADE", "tapcaption CONTINUE"],
          ["tapcaption PLAY", "tapcaption FREE PLAY", "tapcaption NORMAL ROUND"],
          ["tapcaption PLAY", "tapcaption FREE PLAY", "tapcaption BONUS ROUND"],
          ["tapcaption PLAY", "tapcaption FREE PLAY", "tapcaption CRAZY WHEEL"],
          ["tapcaption PLAY", "tapcaption FREE PLAY", "tapcaption RESPIN"]]
WAITS = [16, 100, 300, 500, 800, 1300, 1600, 2300, 5000, 8000, 21000]


def session(seed, count):
    rng = random.Random(seed * 7919 + 17)
    lines = [f"# seed {seed}"]
    while len(lines) <= count:
        r = rng.random()
        if rng.random() < 0.06:
            # the way into a game, so that most of a session is played on the game screen
            lines += rng.choice(STARTS)
        elif rng.random() < 0.12:
            # a spin and its letter, as a player takes them
            lines += ["tap spinBtn", f"wait {rng.randrange(6000, 11000)}", "tap " + rng.choice(KEYS),
                      f"wait {rng.choice([1600, 2300])}"]
        elif r < 0.22:
            lines.append("tap " + rng.choice(KEYS))
        elif r < 0.38:
            lines.append("tap " + rng.choice(GAME_TAPS))
        elif r < 0.44:
            lines.append("tap " + rng.choice(MENU_TAPS))
        elif r < 0.54:
            lines.append("tapcaption " + rng.choice(CAPTIONS))
        elif r < 0.59:
            lines.append(f"tapat {rng.randrange(0, 480)} {rng.randrange(0, 800)}")
        elif r < 0.66:
            lines.append(f"swipe {rng.choice([-1, 0, 1])} {rng.choice([-1, 0, 1])}")
        elif r < 0.86:
            lines.append(f"wait {rng.choice(WAITS)}")
        elif r < 0.88:
            # a pause, mostly taken up again after a while
            lines.append("deactivate")
            if rng.random() < 0.85:
                lines += [f"wait {rng.choice(WAITS)}", "tap pauseWindow.btn01"]
        elif r < 0.885:
            lines.append("restart")
        elif r < 0.91:
            draws = " ".join(repr(rng.random()) for _ in range(rng.randrange(1, 5)))
            lines.append("random " + draws)
        elif r < 0.94:
            lines.append("state")
        elif r < 0.97:
            lines.append("control " + rng.choice(READS))
        elif r < 0.99:
            lines.append("sounds")
        else:
            lines.append("adverts")
    del lines[count + 1:]
    lines.append("state")
    return lines


def run(driver, seed, lines):
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([driver, "--seed", str(seed), "--data-dir", data],
                             input="\n".join(l for l in lines if not l.startswith("#")) + "\n",
                             capture_output=True, text=True, timeout=600)
    return out.stdout.splitlines()


def compare(args, seed):
    lines = [l for l in session(seed, args.commands) if not l.startswith("#")]
    old = run(args.old, seed, lines)
    new = run(args.new, seed, lines)
    for i, cmd in enumerate(lines):
        a = old[i] if i < len(old) else "<none>"
        b = new[i] if i < len(new) else "<none>"
        if a != b:
            return seed, i, cmd, a, b
    if len(old) != len(new):
        return seed, len(lines), "<end>", str(len(old)), str(len(new))
    return None


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("old")
    p.add_argument("new")
    p.add_argument("--seeds", type=int, default=200)
    p.add_argument("--first", type=int, default=1)
    p.add_argument("--commands", type=int, default=600)
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    p.add_argument("--print", type=int, metavar="SEED", help="print one seed's commands and stop")
    args = p.parse_args()
    if args.print is not None:
        print("\n".join(session(args.print, args.commands)))
        return 0
    seeds = range(args.first, args.first + args.seeds)
    failures = []
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for result in pool.map(lambda s: compare(args, s), seeds):
            if result:
                failures.append(result)
    for seed, i, cmd, a, b in failures[:5]:
        print(f"seed {seed}, command {i + 1}: {cmd}\n  old: {a}\n  new: {b}")
    print(f"{args.seeds} seeds x {args.commands} commands: "
          f"{args.seeds - len(failures)} alike, {len(failures)} differ")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
