#!/usr/bin/env python3
"""Shots of the moments a player should feel, headless through glintmoss-drive's `shot FILE`:
a solved round's celebration at three instants and its results card over the solve row, a
wrong solve, a bust, a lost round, the final cards of a lost and of a won game, a won bonus
round, the stopped wheel and the prompt after it, the bonus countdown at 0:15 and 0:05, and a
gift-shop page with items the bank cannot pay for, before and just after a buy.

    python3 tools/feel_shots.py OUT_DIR [--drive build/glintmoss-drive] [--motion]

With --motion the driver shoots the skin in motion (`motion on`, turned on a little before each
moment, so the skin has seen what leads up to it); without it, the settled skin (the only shots
an older driver takes). Run it against two builds and compare the folders.
"""

import argparse
import json
import os
import shutil
import tempfile

# The driver's line protocol, as the look shots speak it.
from look_shots import ALPHA, D, ROOT  # noqa: E402

REC = ROOT / "tests" / "recorded"


class Feel:
    def __init__(self, exe, out, motion):
        self.exe, self.out, self.motion = exe, out, motion

    def new(self, seed=1):
        return D(self.exe, seed)

    def arm(self, d):
        if self.motion:
            r = d("motion on")
            assert r.get("ok"), r

    def shot(self, d, name):
        r = d("shot %s/%s.png" % (self.out, name))
        assert r["ok"], r
        print(name, "at", d("state")["time"], "ms")

    def instants(self, d, stem, times):
        prev = 0
        for t in times:
            if t > prev:
                d("wait %d" % (t - prev))
            prev = t
            self.shot(d, "%s_%04d" % (stem, t))

    def replay(self, name, arm, until, step=50):
        """Plays a recorded game until `until(d)` holds, its waits cut into `step` ms pieces so
        the moment is caught within a piece; motion goes on once `arm(d, index, line)` holds."""
        lines = (REC / (name + ".script")).read_text().splitlines()
        d = self.new(int(lines[0].split()[-1]))
        armed = False
        for i, ln in enumerate(lines[1:], 1):
            if not ln or ln.startswith("#") or ln.startswith("sounds"):
                continue
            if ln == "quit":
                break
            pieces = [ln]
            if ln.startswith("wait "):
                ms = int(ln.split()[1])
                pieces = ["wait %d" % min(step, ms - k) for k in range(0, ms, step)] or [ln]
            for p in pieces:
                d(p)
                if not armed and arm(d, i, ln):
                    self.arm(d)
                    armed = True
                if armed and until(d):
                    return d
        raise SystemExit("%s: the moment never came" % name)


def phase(d):
    return d("phase")["phase"]


def card_up(d):
    c = d("control gameOverBox")
    return c.get("ok") and c["y"] < 800 and d("state")["screen"] == "game"


def advert_closed(f, d, stem):
    """The fifth result brings the full-screen advert: it shows, is closed, and the card is
    seen again."""
    d("wait 1700"); f.shot(d, stem + "_advert")
    r = d("tap interstitial.card.closeBtn")
    if r.get("ok"):
        d("wait 600"); f.shot(d, stem + "_advert_closed")


def shop(f):
    data = tempfile.mkdtemp(prefix="feel-shop-")
    d = D(f.exe, 1, ["--data-dir", data]); d("deactivate"); d("quit"); d.p.wait()
    store = os.path.join(data, "Lanternfold.json")
    profile = json.load(open(store))
    profile["totalCash"] = 400000
    json.dump(profile, open(store, "w"))
    d = D(f.exe, 1, ["--data-dir", data])
    d("tapcaption GIFT SHOP"); d("wait 1500")
    bank = d("state")["profile"]["totalCash"]
    for _ in range(8):
        prices = []
        for b in range(1, 5):
            look = d("control contents.btn%02d" % b).get("look")
            t = d("control contents.btn%02d.textBox" % b).get("text", "")
            v = int(t.replace("$", "").replace(",", "")) if t.startswith("$") else None
            prices.append((b, look, v))
        cheap = [b for b, look, v in prices if look == 1 and v is not None and v <= bank]
        dear = [b for b, look, v in prices if look == 1 and v is not None and v > bank]
        if cheap and dear:
            f.arm(d)
            d("wait 100")
            f.shot(d, "shop_unaffordable")
            d("tap contents.btn%02d" % cheap[0])
            f.instants(d, "shop_after_buy", (150, 500, 1200))
            break
        d("tap nextBtn"); d("wait 800")
    else:
        print("no shop page with both an affordable and an unaffordable item; bank", bank)
    d("quit")
    shutil.rmtree(data, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--drive", default=str(ROOT / "build" / "glintmoss-drive"))
    ap.add_argument("--motion", action="store_true")
    ap.add_argument("--only", default="", help="comma-separated moments")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    f = Feel(args.drive, args.out, args.motion)
    only = set(filter(None, args.only.split(",")))

    def free(d, which):
        d("tapcaption PLAY"); d("wait 1000"); d("tapcaption FREE PLAY"); d("wait 1000")
        d("tapcaption " + which); d("wait 2500")

    def hidden(d):
        rows, looks = d("state")["round"]["holder"]
        return [rows[r][c] for r in range(3) for c in range(12) if looks[r][c] == 0]

    def key(letter):
        return "letterPicker.btn%02d" % (ALPHA.index(letter) + 1)

    def moment(name):
        return not only or name in only

    # A solved arcade round (cash won, lives left): the celebration at three instants, then the
    # results card over the dimmed solve row once everything has settled.
    if moment("celebration"):
        d = f.replay("arcade_natural_a", lambda d, i, ln: ln == "tap solveBtn",
                     lambda d: phase(d) == "results")
        f.instants(d, "celebration", (300, 900, 1800))
        d("wait 2200"); f.shot(d, "results_card_over_solve_row")

    # A wrong solve: every hidden letter typed wrong, just after ENTER and a moment later.
    if moment("wrong_solve"):
        d = f.new(); free(d, "NORMAL ROUND")
        d("tap solveBtn"); d("wait 1500")
        f.arm(d)
        for c in hidden(d):
            if c.isalpha():
                d("tap " + key("Q" if c != "Q" else "Z")); d("wait 30")
        d("tap enterBtn")
        f.instants(d, "wrong_solve", (80, 250, 600))

    # The stopped wheel, its landed value, the prompt, and the picker in its place.
    if moment("stopped_wheel"):
        d = f.new(); free(d, "NORMAL ROUND")
        f.arm(d)
        d("tap spinBtn"); d("wait 300"); d("tap spinBtn")  # the second tap stops the wheel
        for _ in range(400):
            if d("state")["round"]["speed"] <= 0:
                break
            d("wait 50")
        f.instants(d, "stopped_wheel", (0, 500, 1200, 2300))

    # A bust: the recorded game whose spin lands on bankrupt, caught as the life goes.
    if moment("bust"):
        lives = {}

        def busted(d):
            r = d("state")["round"]
            was, lives["n"] = lives.get("n"), r["lifeCounter"]
            return was is not None and r["lifeCounter"] < was and r["cash"] == 0 \
                and phase(d) in ("ready", "returning", "spinning")
        d = f.replay("arcade_bankrupt_vowel", lambda d, i, ln: phase(d) == "spinning", busted)
        f.instants(d, "bust", (0, 250, 600))

    # A lost round: the lives run out; the card as it settles.
    if moment("lost_round"):
        d = f.replay("arcade_out_of_lives", lambda d, i, ln: i >= 140,
                     lambda d: phase(d) == "results")
        f.instants(d, "lost_round", (600, 2500))

    # The final card of a lost game: the bonus round lost on time after four rounds.
    if moment("final_lost"):
        d = f.replay("arcade_natural_a", lambda d, i, ln: phase(d) == "bonusEntry",
                     lambda d: phase(d) == "results")
        f.instants(d, "final_card_lost_game", (600, 1300))
        advert_closed(f, d, "final_card_lost_game")

    # A won bonus round: its celebration, then the final card of the won game.
    if moment("bonus_win"):
        d = f.replay("arcade_natural_b", lambda d, i, ln: phase(d) == "bonusEntry",
                     lambda d: phase(d) == "results")
        f.instants(d, "bonus_win", (400, 800))
        d("wait 500"); f.shot(d, "final_card_won_game")
        advert_closed(f, d, "final_card_won_game")


    # The gift shop with a bank of $400,000, on a profile of its own: a page with items the
    # bank cannot pay for, then a buy of the one it can and the moments after.
    if moment("shop"):
        shop(f)

    # The bonus countdown at 0:15 and 0:05, early in the second (the fade under way) and late.
    if moment("countdown"):
        d = f.replay("free_play_rounds", lambda d, i, ln: phase(d) == "bonusEntry",
                     lambda d: d("control feedbackBox").get("text", "") == "0:16")
        for mark in ("0:15", "0:05"):
            for _ in range(400):
                if d("control feedbackBox")["text"] == mark:
                    break
                d("wait 50")
            stem = "countdown_" + mark.replace(":", "")
            f.instants(d, stem, (100, 600))
    print("shots in", args.out)


if __name__ == "__main__":
    main()
