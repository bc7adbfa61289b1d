#!/usr/bin/env python3
"""Shots of the moments a player should feel, headless through glintmoss-drive's `shot FILE`:
a solved round's celebration at three instants and its results card, a wrong solve, a bust, a
lost round, the stopped wheel and what follows it, a won bonus round, the bonus countdown at
0:15 and 0:05, and the gift shop. Run it against two builds and compare the folders.

    python3 tools/feel_shots.py OUT_DIR [--drive build/glintmoss-drive]
"""

import argparse
import os

# The driver's line protocol, as the look shots speak it.
from look_shots import ALPHA, D, ROOT  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--drive", default=str(ROOT / "build" / "glintmoss-drive"))
    args = ap.parse_args()
    exe, out, rec = args.drive, args.out, ROOT / "tests" / "recorded"
    os.makedirs(out, exist_ok=True)

    def shot(d, name):
        r = d("shot %s/%s.png" % (out, name))
        assert r["ok"], r

    def free(d, which):
        d("tapcaption PLAY"); d("wait 1000"); d("tapcaption FREE PLAY"); d("wait 1000")
        d("tapcaption " + which); d("wait 2500")

    def hidden(d):
        rows, looks = d("state")["round"]["holder"]
        return [rows[r][c] for r in range(3) for c in range(12) if looks[r][c] == 0]

    def key(letter):
        return "letterPicker.btn%02d" % (ALPHA.index(letter) + 1)

    def replay(name, until):
        lines = (rec / (name + ".script")).read_text().splitlines()
        d = D(exe, int(lines[0].split()[-1]))
        for ln in lines[1:]:
            if not ln or ln.startswith("#"):
                continue
            if ln == "quit":
                return None
            d(ln)
            if until(d, ln):
                return d
        return None

    # a solved round: the celebration at three instants, then the results card
    d = D(exe); free(d, "NORMAL ROUND")
    d("tap solveBtn"); d("wait 1500")
    for c in hidden(d):
        if c.isalpha():
            d("tap " + key(c)); d("wait 30")
    d("tap enterBtn")
    prev = 0
    for t in (300, 900, 1800):
        d("wait %d" % (t - prev)); prev = t
        shot(d, "celebration_%04d" % t)
    d("wait 3000"); shot(d, "results_card")

    # a wrong solve, just after ENTER and a moment later
    d = D(exe); free(d, "NORMAL ROUND")
    d("tap solveBtn"); d("wait 1500")
    for c in hidden(d):
        if c.isalpha():
            d("tap " + key("Q" if c != "Q" else "Z")); d("wait 30")
    d("tap enterBtn"); d("wait 80"); shot(d, "wrong_solve_0080")
    d("wait 400"); shot(d, "wrong_solve_0480")

    # the stopped wheel and the moments after it
    d = D(exe); free(d, "NORMAL ROUND")
    d("tap spinBtn")
    for _ in range(400):
        if d("state")["round"]["speed"] <= 0:
            break
        d("wait 50")
    prev = 0
    for t in (0, 500, 1200, 2300):
        d("wait %d" % (t - prev)) if t else None; prev = t
        shot(d, "stopped_wheel_%04d" % t)

    # a bust: the recorded game whose spin lands on bankrupt
    def bust(d, ln):
        if ln.startswith("wait") and d("state")["round"].get("wheelValue") == "BANKRUPT":
            return True
        return False
    def busted(d, ln):
        if not ln.startswith("sounds"):
            return False
        return False
    d = D(exe, 19)
    lines = (rec / "arcade_bankrupt_vowel.script").read_text().splitlines()
    last = None
    for ln in lines[1:]:
        if not ln or ln.startswith("#"):
            continue
        r = d(ln)
        if ln == "sounds" and any("Bankrupt" in s or "Bust" in s for s in r.get("sounds", [])):
            shot(d, "bust_0000"); d("wait 400"); shot(d, "bust_0400"); break

    # a lost round: out of lives
    def lost(d, ln):
        c = d("control gameOverBox")
        return c.get("ok") and c["look"] == 4 and c["y"] < 800 and d("state")["screen"] == "game"
    d = replay("arcade_out_of_lives", lost)
    if d:
        d("wait 2000"); shot(d, "lost_round")
        d("swipe 0 -1"); d("wait 2500"); shot(d, "after_lost_round")

    # a won bonus round and the final card of a won arcade game
    def bonus_won(d, ln):
        e = d("control gameOverBox.bonusEnvelope")
        return e.get("ok") and e["visible"] and d("control gameOverBox")["y"] < 800 \
            and d("state")["screen"] == "game"
    d = replay("arcade_natural_a", bonus_won)
    if d:
        d("wait 400"); shot(d, "bonus_win_0400")
        d("wait 2600"); shot(d, "final_card_won_game")

    # the countdown at 0:15 and 0:05
    def counting(d, ln):
        return d("control feedbackBox").get("text", "").startswith("0:")
    d = replay("free_play_rounds", counting)
    if d:
        for _ in range(70):
            t = d("control feedbackBox")["text"]
            if t in ("0:15", "0:05"):
                d("wait 500"); shot(d, "countdown_" + t.replace(":", "")); 
                if t == "0:05":
                    break
                d("wait 500")
            else:
                d("wait 1000")

    # the gift shop, a page with items the bank cannot pay for, and just after a buy
    d = D(exe); shot(d, "main_menu")
    d("tapcaption GIFT SHOP"); d("wait 1000"); shot(d, "shop")
    print("shots in", out)


if __name__ == "__main__":
    main()
