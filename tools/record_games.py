#!/usr/bin/env python3
"""Records whole games of Glintmoss played by a bot, for the regression test of the game core.

Each scenario starts `build/glintmoss-drive --seed N` and plays as a player would: it reads the
driver's answers (the board, the wheel, the screen) and picks its next command with its own
seeded random numbers, so a second run against an unchanged game writes the same files. Per
scenario it writes

    tests/recorded/NAME.script    "# seed N", then one driver command a line ("#" lines are notes)
    tests/recorded/NAME.answers   one JSON answer a line, exactly as the driver printed it

tests/recorded_games_test.cpp replays every script in-process and compares the answers.

    python3 tools/record_games.py                 record every scenario
    python3 tools/record_games.py --only NAME     record some of them
    python3 tools/record_games.py --check         replay the recordings, report the first difference

Where the bot has to steer the game (a given deal of round types, the wheel stopping on a given
kind of slot, a spared last life), it queues the game's random draws with `random` just before
the command that takes them. The wheel model below mirrors the spin: the draws of a spin are the
speed, the slowing, one click sound a step, and at every turn past the last slot the two
shuffles (a merge sort whose comparisons each take one draw).
"""

import argparse
import json
import math
import random
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEFAULT_DRIVE = ROOT / "build" / "glintmoss-drive"
DEFAULT_OUT = ROOT / "tests" / "recorded"

ALPHABET = "QWERTYUIOPASDFGHJKLZXCVBNM"  # the picker's keys btn01..btn26
VOWELS = "AEIOU"
CONSONANTS = [c for c in ALPHABET if c not in VOWELS]

# Slot kinds as the game stores them, and the wheel's look for each.
KIND = {
    "value": 0x77D014,
    "bankrupt": 0x000000,
    "respin": 0xFF3366,
    "increase": 0x006600,
    "decrease": 0x990000,
}
LOOK = {1: "value", 2: "bankrupt", 3: "respin", 4: "increase", 5: "decrease"}

# The rows of the crazy wheel's composition table, by what they add.
CRAZY_ROW = {"increase": 1, "decrease": 2, "increase+decrease": 5, "two decreases": 10,
             "two increases": 11, "big win": 4, "short spin": 3}

# A comparison draw above 0.5 keeps the left element first, one at or below takes the right one.
TAKE_LEFT, TAKE_RIGHT = 0.75, 0.25

VOWEL_PRICE = 475  # the fee less the standing discount


class Unexpected(Exception):
    """The game did not do what the bot's model of it predicted."""


# ---- the wheel model ----

def tick_interval(speed):
    if speed >= 10:
        return 75
    if speed >= 5:
        return 100
    if speed >= 3:
        return 175
    if speed >= 2:
        return 200
    if speed >= 1:
        return 250
    return 350


def spin_course(speed, reduction):
    """The times (ms after the spin began) of the wheel's steps, and of the tick that stops it."""
    t, steps = 50, []
    while True:
        speed -= reduction
        if speed <= 0:
            return steps, t
        steps.append(t)
        t += tick_interval(speed)


def positions(start, count, slots):
    """The wheel position after each of `count` steps from `start`, and the steps that wrap."""
    p, out, wraps = start, [], []
    for i in range(count):
        p += 1
        if p > slots - 1:
            p = 0
            wraps.append(i)
        out.append(p)
    return out, wraps


def sort_draws(order):
    """The comparison draws that make the game's merge sort put element order[k] at place k."""
    n = len(order)
    rank = {orig: k for k, orig in enumerate(order)}
    v, draws, width = list(range(n)), [], 1
    while width < n:
        buf = []
        for lo in range(0, n, 2 * width):
            mid, hi = min(lo + width, n), min(lo + 2 * width, n)
            i, j = lo, mid
            while i < mid and j < hi:
                if rank[v[j]] < rank[v[i]]:
                    draws.append(TAKE_RIGHT)
                    buf.append(v[j])
                    j += 1
                else:
                    draws.append(TAKE_LEFT)
                    buf.append(v[i])
                    i += 1
            buf.extend(v[i:mid])
            buf.extend(v[j:hi])
        v, width = buf, width * 2
    assert v == list(order)
    return draws


def speed_of(draw):
    return 12 + math.ceil(draw * 5)


def reduction_of(draw):
    r = math.ceil(draw * 4) / 10
    return r if r > 0 else 0.1


def fmt(v):
    s = repr(v)
    return s[:-2] if s.endswith(".0") else s


def money(text):
    digits = "".join(c for c in text if c.isdigit())
    return int(digits) if digits else 0


# ---- the driver session ----

class Session:
    """One driver process; every command and answer is kept for the recording."""

    def __init__(self, drive, seed):
        self.seed = seed
        self.proc = subprocess.Popen([str(drive), "--seed", str(seed)], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True, bufsize=1)
        self.script = [f"# seed {seed}"]
        self.answers = []
        self.now = 0

    def close(self):
        if self.proc.poll() is None:
            self.proc.stdin.close()
            self.proc.wait(timeout=30)

    def note(self, text):
        self.script.append("# " + text)

    def send(self, line):
        assert line and "\n" not in line and not line.startswith(("#", "shot"))
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise Unexpected(f"the driver ended at: {line}")
        answer = answer.rstrip("\n")
        self.script.append(line)
        self.answers.append(answer)
        return json.loads(answer)

    # The commands.
    def tap(self, path):
        return self.send(f"tap {path}")

    def tapat(self, x, y):
        return self.send(f"tapat {x} {y}")

    def tapcaption(self, text):
        r = self.send(f"tapcaption {text}")
        if not r.get("ok"):
            raise Unexpected(f"no caption {text}")
        return r

    def swipe(self, dx, dy):
        return self.send(f"swipe {dx} {dy}")

    def wait(self, ms):
        ms = int(ms)
        assert ms >= 0, ms
        r = self.send(f"wait {ms}")
        self.now = r["time"]
        return r

    def wait_until(self, t):
        if t > self.now:
            self.wait(t - self.now)

    def deactivate(self):
        return self.send("deactivate")

    def random(self, draws):
        r = self.send("random " + " ".join(fmt(d) for d in draws))
        if r.get("queued") != len(draws):
            raise Unexpected(f"draws left over in the queue: {r}")
        return r

    def state(self):
        s = self.send("state")
        self.now = s["time"]
        return s

    def control(self, path):
        return self.send(f"control {path}")

    def sounds(self):
        return self.send("sounds")["sounds"]

    def opened(self):
        return self.send("opened")

    def restart(self):
        self.now = 0
        return self.send("restart")

    def catalogue(self):
        return self.send("catalogue")

    def quit(self):
        return self.send("quit")


# ---- the player ----

class Player(Session):
    def __init__(self, drive, seed, bot_seed):
        super().__init__(drive, seed)
        self.rng = random.Random(bot_seed)
        self.round = 0
        self.type = ""
        self.free = False
        self.phrase = ""
        self.used = []
        self.filled = set()  # letters of the phrase (by place) shown by a letter fill
        self.cash = 0
        self.lives = 0
        self.over = False  # the round has ended (solved, or out of lives)
        self.lost = False

    # Decisions.
    def chance(self, p):
        return self.rng.random() < p

    def pick(self, seq):
        seq = list(seq)
        return seq[int(self.rng.random() * len(seq))]

    def between(self, lo, hi):
        return lo + int(self.rng.random() * (hi - lo + 1))

    def click_draw(self):
        return int(self.rng.random() * 1000) / 1000

    def strength(self):
        """The bot's spin: a speed draw and a slowing draw, two decimals each."""
        return [int(self.rng.random() * 100) / 100, int(self.rng.random() * 100) / 100]

    # What the bot knows of the round.
    def read_round(self, st):
        r = st["round"]
        self.round = r["round"]
        self.type = r["gameType"]
        self.free = r["gameMode"] == "freePlay"
        self.phrase = r["gamePuzzles"][self.round][1]
        self.used = list(r["usedLetters"])
        self.filled = set()
        self.cash = r["cash"]
        self.lives = r["lifeCounter"]
        self.over = bool(r["end"])
        self.lost = False
        return st

    def hidden(self):
        letters = [c for c in self.phrase if c != " "]
        return [c for k, c in enumerate(letters) if c not in self.used and k not in self.filled]

    def hidden_consonants(self):
        return sorted({c for c in self.hidden() if c not in VOWELS})

    def hidden_vowels(self):
        return sorted({c for c in self.hidden() if c in VOWELS})

    def wrong_consonants(self):
        return [c for c in CONSONANTS if c not in self.phrase and c not in self.used]

    def wrong_vowels(self):
        return [c for c in VOWELS if c not in self.phrase and c not in self.used]

    def can_buy_vowel(self):
        return self.cash >= VOWEL_PRICE and any(v not in self.used for v in VOWELS)

    @staticmethod
    def key(letter):
        return f"letterPicker.btn{ALPHABET.index(letter) + 1:02d}"

    def read_cash_and_lives(self):
        self.cash = money(self.control("currentCashBox")["text"])
        if not self.free:
            self.lives = int(self.control("lifeBox")["text"].split(":")[1])

    # ---- menus ----
    def new_arcade(self, flow=None):
        """From the main menu to the first round of a new arcade game."""
        self.tapcaption("PLAY")
        self.tapcaption("ARCADE")
        if flow:
            self.note("the deal of round types: " + ", ".join(flow))
            pool = ["respin", "crazyWheel", "normal", "normal"]
            draws = []
            for t in flow:
                k = pool.index(t)
                draws.append((k + 0.5) / len(pool))
                pool.pop(k)
            self.random(draws)
        self.tapcaption("NEW GAME")
        self.sounds()
        return self.begin_round(first_entry=True)

    def new_free_play(self, caption):
        self.tapcaption("PLAY")
        self.tapcaption("FREE PLAY")
        self.tapcaption(caption)
        self.sounds()
        return self.begin_round(first_entry=True)

    def begin_round(self, first_entry=False, notice_tap=False):
        st = self.read_round(self.state())
        self.note(f"round {self.round + 1}: {self.type}")
        if self.type in ("crazyWheel", "respin"):
            self.wait(1100)
            if notice_tap:
                # A tap on the hub and a sideways swipe while the notice is still up.
                self.tap("spinBtn")
                self.swipe(1, 0)
                self.sounds()
            self.swipe(0, -1)
            self.wait(2100)
            self.control("gameNotice")
        elif self.type == "normal" and not first_entry:
            self.wait(2000)
        return st

    # ---- spinning ----
    def spin(self, how=None, want=None, stop=None, pause=False, compose=None, natural=False):
        """Spins and plays out any respins. Returns the look the wheel stopped on.

        how      "tap", "left" or "right" (a swipe)
        want     kinds to stop on, one per spin of a respin chain (forced with queued draws)
        stop     on a normal wheel: tap STOP after this many steps, or "pos17"
        pause    deactivate mid-spin and continue from the pause window
        compose  a crazy wheel's composition row for this spin
        natural  take the game's own speed draws rather than the bot's
        """
        how = how or self.pick(["tap", "tap", "left", "right"])
        need_state = bool(want) or stop is not None or pause or natural or self.type == "crazyWheel"
        if self.type == "crazyWheel" and compose is not None:
            self.note(f"a crazy wheel of composition row {compose}")
            self.random([(compose + 0.5) / 16])
        speed = red = None
        if self.type != "crazyWheel" and not natural:
            s, r = self.strength()
            self.random([s, r])
            speed, red = speed_of(s), reduction_of(r)
        start = self.now
        if how == "tap":
            self.tap("spinBtn")
        else:
            self.swipe(-1 if how == "left" else 1, 0)
        if not need_state and self.control("spinBtn")["look"] == 1:
            raise Unexpected("the wheel did not start")
        chain = list(want or [])
        look = None
        while True:
            if need_state:
                st = self.state()
                rd = st["round"]
                if rd["speed"] <= 0:
                    raise Unexpected("the wheel did not start")
                speed, red = rd["speed"], rd["reduction"]
                pos, kinds, amounts = rd["wheelPos"], rd["slivers"][1], rd["slivers"][2]
            steps, stop_t = spin_course(speed, red)
            if chain:
                kind = chain.pop(0)
                self.note(f"the wheel is to stop on {kind}")
                self.random(self.forced_ticks(pos, kinds, len(amounts), len(steps), kind))
            if stop is not None:
                if self.type != "normal":
                    raise Unexpected("a stop tap needs a normal wheel")
                after, _ = positions(pos, len(steps), len(amounts))
                if stop == "pos17":
                    k = next(i for i in range(2, len(steps)) if after[i] == 17) + 1
                    self.note("STOP on the wheel's last position")
                else:
                    k = min(stop, len(steps) - 1)
                self.wait_until(start + steps[k - 1])
                self.control("wheel.textBox")
                self.tap("spinBtn")
                look = self.control("wheel")["look"]
                break
            shift = 0
            if pause:
                pause = False
                at = self.between(1, len(steps) - 2)
                p_time = start + steps[at] + 20
                self.wait_until(p_time)
                self.deactivate()
                self.sounds()
                self.state()
                self.tapat(240, 530)
                self.wait(1500)
                self.control("wheel")
                self.tap("pauseWindow.btn01")
                shift = self.now - (start + steps[at])
            self.wait_until(start + stop_t + shift)
            look = self.control("wheel")["look"]
            if look == 3 and self.type == "respin":
                # A respin: the wheel has begun its next spin at this instant.
                self.control("spinBox")
                start, need_state = self.now, True
                continue
            break
        if chain:
            raise Unexpected("the respin chain ended early")
        if want and LOOK[look] != want[-1]:
            raise Unexpected(f"the wheel stopped on {LOOK[look]}, not {want[-1]}")
        self.stopped_at = self.now
        self.sounds()
        if look == 2:
            self.read_cash_and_lives()
            if self.lives <= 0 and not self.free:
                self.lost = self.over = True
                self.wait(1300)
                self.control("gameOverBox")
        elif look in (4, 5):
            self.control("spinBox")
        return look

    def forced_ticks(self, pos, kinds, slots, steps, kind):
        """The draws of a spin's steps that leave a slot of the kind at the stopping place."""
        after, wraps = positions(pos, steps, slots)
        if not wraps:
            raise Unexpected("a spin too short to arrange")
        final = after[-1]
        draws = []
        for i in range(steps):
            draws.append(self.click_draw())
            if i in wraps:
                korder, aorder = list(range(len(kinds))), list(range(slots))
                if i == wraps[-1]:
                    choices = [e for e, k in enumerate(kinds) if k == KIND[kind]]
                    if not choices:
                        raise Unexpected(f"no {kind} slot on the wheel")
                    e = self.pick(choices)
                    korder[final], korder[e] = korder[e], korder[final]
                    a = self.between(0, slots - 1)
                    aorder[final], aorder[a] = aorder[a], aorder[final]
                draws += sort_draws(korder) + sort_draws(aorder)
        return draws

    # ---- letters ----
    def choose_consonant(self, good):
        hits, misses = self.hidden_consonants(), self.wrong_consonants()
        if (good and hits) or not misses:
            return self.pick(hits)
        return self.pick(misses)

    def call(self, letter=None, good=None):
        """After a cash slot: waits for the picker and calls a consonant."""
        if good is None:
            good = self.chance(0.75) or self.lives <= 3
        letter = letter or self.choose_consonant(good)
        self.wait_until(self.stopped_at + 2300)
        self.tap(self.key(letter))
        self.used.append(letter)
        self.after_letter()
        return letter

    def buy_vowel(self, letter=None, cancel=False):
        self.tap("buyVowelBtn")
        self.wait(1600)
        if cancel:
            self.note("back out of the vowel purchase")
            self.tap("backBtn")
            self.wait(1600)
            self.sounds()
            return None
        if letter is None:
            hits, misses = self.hidden_vowels(), self.wrong_vowels()
            letter = self.pick(hits) if hits and (self.chance(0.8) or not misses) else \
                self.pick(misses or [v for v in VOWELS if v not in self.used])
        self.tap(self.key(letter))
        self.used.append(letter)
        self.after_letter()
        return letter

    def after_letter(self):
        self.sounds()
        self.control("feedbackBox")
        self.read_cash_and_lives()
        if not self.hidden():
            # The last letter solves the round by itself.
            self.over = True
            self.wait(1300)
            self.control("gameOverBox")
            return
        if self.lives <= 0 and not self.free:
            self.lost = self.over = True
            self.wait(1300)
            self.control("gameOverBox")
            return
        self.wait(1600)

    # ---- solving ----
    def type_letters(self, letters):
        for c in letters:
            self.tap(self.key(c))

    def solve(self, wrong=None, fix=None):
        """Solve entry: optionally a wrong answer first, mended with DELETE, CLEAR or BACK."""
        self.tap("solveBtn")
        self.wait(2000)
        self.sounds()
        answer = self.hidden()
        if wrong:
            unused = [c for c in ALPHABET if c not in self.used]
            i = self.between(0, len(answer) - 1)
            bad = self.pick([c for c in unused if c != answer[i]])
            attempt = answer[:i] + [bad] + answer[i + 1:]
            if wrong == "short" and len(answer) > 1:
                # One letter short; DELETE takes back the last one typed.
                attempt, i = answer[:-1], len(answer) - 2
            self.note("a wrong answer: " + "".join(attempt))
            self.type_letters(attempt)
            self.tap("enterBtn")
            self.sounds()
            self.control("feedbackBox")
            if fix == "back":
                self.tap("backBtn")
                self.wait(2000)
                self.sounds()
                self.control("tile13")
                return False
            if fix == "reset":
                self.tap("resetBtn")
                self.type_letters(answer)
            else:
                cut = len(attempt) - i
                for _ in range(cut):
                    self.tap("deleteBtn")
                self.type_letters(answer[i:])
            self.sounds()
        else:
            self.type_letters(answer)
        self.tap("enterBtn")
        self.over = True
        self.wait(1300)
        self.sounds()
        self.close_advert()
        return True

    def close_advert(self):
        """Every fifth round result may bring the full-screen advert: it is closed by its X. The
        card comes a beat after the game asks for it: the bot waits for it."""
        log = self.send("adverts")["adverts"]
        if "show interstitial" in log and "presented" not in log:
            self.wait(1500)
            log += self.send("adverts")["adverts"]
        shown = [e for e in log if e in ("presented", "dismissed")]
        if shown and shown[-1] == "presented":
            self.tap("interstitial.card.closeBtn")
            self.send("adverts")

    def end_of_round(self):
        """The results panel: a look, then a swipe down to go on."""
        st = self.state()
        self.control("gameOverBox")
        return st

    # ---- a round as a whole ----
    def play_round(self, solve_when=3, solve_style=None, vowels=0.5, plan=None, finish=True):
        """Plays the round that has just begun until it ends.

        solve_when  solve once this many or fewer letters are hidden (or when it seems right)
        solve_style None, or ("wrong", fix) for a wrong answer first
        vowels      the chance of buying a vowel when it can
        plan        a list of spins to make first, each a dict of spin() options plus "call"
                    (options of call()), or {"do": "vowel", ...} (options of buy_vowel())
        finish      go on after the plan until the round ends
        """
        for step in plan or []:
            if self.over:
                return
            step = dict(step)
            action = step.pop("do", "spin")
            if action == "spin":
                call = step.pop("call", None)
                look = self.spin(**step)
                if look == 1 and not self.over:
                    self.call(**(call or {}))
            elif action == "vowel":
                self.buy_vowel(**step)
            else:
                raise ValueError(f"no action {action}")
        if not finish:
            return
        spins, refused = 0, False
        while not self.over:
            hidden = self.hidden()
            cons = self.hidden_consonants()
            if not cons and not refused and self.chance(0.5):
                # No consonant is left: the dimmed wheel refuses to spin.
                refused = True
                self.tap("spinBtn")
                self.sounds()
                self.control("feedbackBox")
            if len(hidden) <= solve_when or spins > 30 or (not cons and not self.can_buy_vowel()):
                style = solve_style or (None, None)
                if not self.solve(wrong=style[0], fix=style[1]):
                    solve_style = None
                    continue
                return
            if self.can_buy_vowel() and self.hidden_vowels() and self.chance(vowels):
                self.buy_vowel()
                continue
            if not cons:
                self.solve()
                return
            spins += 1
            look = self.spin()
            if look == 1 and not self.over:
                self.call()

    def lose_round(self, spare=False):
        """Calls wrong consonants until the lives are gone."""
        spared = False
        while not self.over:
            look = self.spin()
            if look != 1 or self.over:
                continue
            misses = self.wrong_consonants()
            if not misses:
                raise Unexpected("no wrong consonant left to call")
            if spare and not spared and self.lives == 1:
                self.note("the last life is spared once")
                self.wait_until(self.stopped_at + 2300)
                self.random([0.5, 0.05])
                letter = self.pick(misses)
                self.tap(self.key(letter))
                self.used.append(letter)
                spared = True
                self.control("notifier")
                self.after_letter()
                continue
            self.call(letter=self.pick(misses))

    # ---- power-ups ----
    def power_up(self, button, letter=None, draws=None, then_close=False):
        """Opens the power-up panel and presses one of its buttons.

        button      "freeVowelBtn", "autoSolveBtn", "noLossBtn", "letterFillBtn" or
                    "closePowerUpsBtn"
        letter      the vowel to call after a free vowel
        draws       queued for a letter fill's picks
        then_close  a letter fill that leaves the panel open: press CLOSE after it
        """
        self.tap("powerUpsBtn")
        self.sounds()
        self.control("feedbackBox")
        self.wait(1600)
        for b in ("freeVowelBtn", "autoSolveBtn", "noLossBtn", "letterFillBtn"):
            self.control(b + ".textBox")
        self.press_power_up(button, letter, draws)
        if then_close and not self.over:
            self.press_power_up("closePowerUpsBtn")

    def press_power_up(self, button, letter=None, draws=None):
        """A press on a button of the open panel, and what follows it."""
        count = None
        if button != "closePowerUpsBtn":
            count = int(self.control(button + ".textBox")["text"])
        if draws:
            self.random(draws)
        self.tap(button)
        self.sounds()
        self.control("feedbackBox")
        if count == 0:
            self.note(f"{button} at none: nothing happens")
            self.control(button)
            return
        if button == "freeVowelBtn":
            self.wait(2300)
            self.control("letterPicker")
            letter = letter or self.pick([v for v in VOWELS if v not in self.used])
            self.tap(self.key(letter))
            self.used.append(letter)
            self.after_letter()
        elif button == "autoSolveBtn":
            self.over = True
            self.wait(1300)
            self.control("gameOverBox")
        elif button == "letterFillBtn":
            st = self.state()
            rd = st["round"]
            if rd["holder"]:
                letters, states = rd["holder"]
                cells = [states[r][c] for r in range(3) for c in range(12) if letters[r][c] != "-"]
                word = [c for c in self.phrase if c != " "]
                self.filled = {k for k, v in enumerate(cells) if v == 1 and word[k] not in self.used}
            if rd["end"] or not self.hidden():
                self.over = True
                self.wait(1300)
                self.control("gameOverBox")
        else:  # no-loss or CLOSE: the wheel comes back
            self.wait(2600)
            self.sounds()
            self.control("wheel")

    def quit_dialog(self, yes):
        self.tap("closeBtn")
        self.sounds()
        self.control("confirmQuitWindow")
        self.tap("confirmQuitWindow.btn01" if yes else "confirmQuitWindow.btn02")
        self.sounds()
        if yes:
            self.control("btn01")

    def next_round(self, swipe_up_first=False):
        if swipe_up_first:
            self.swipe(0, -1)  # the panel of a solved arcade round goes on only downwards
            self.control("gameOverBox")
        self.swipe(0, 1)
        self.sounds()

    def play_game(self):
        """Plays the four rounds of an arcade game that has just begun; stops on the bonus round."""
        for _ in range(4):
            self.play_round(solve_when=self.between(1, 4))
            if self.lost:
                return False
            self.end_of_round()
            self.next_round(swipe_up_first=self.chance(0.3))
            self.begin_round(notice_tap=self.chance(0.3))
        return True

    def at_bonus_round(self, outcome=None, pause=None, after=None):
        """The bonus round from its envelopes to the panel that ends the game.

        outcome  "win" (typed and ENTER, sometimes after a wrong ENTER), "zero" (a complete entry
                 left unsubmitted, decided at 0:00) or "timeout" (lost on time); by the bot's
                 choice when None
        pause    send the game to the background during the countdown
        after    "up" (a new game of the same kind), "down" (the main menu) or None
        """
        if outcome is None:
            outcome = self.pick(["win", "win", "zero", "timeout"])
        if pause is None:
            pause = self.chance(0.4)
        self.note(f"the bonus round: {outcome}" + (", paused in the countdown" if pause else ""))
        self.wait(1500)
        self.control("bonus01")
        # No wheel, no quit: these do nothing.
        self.swipe(1, 0)
        self.tap("closeBtn")
        self.tap(f"bonus0{self.between(1, 5)}")
        self.sounds()
        self.wait(2500)
        self.read_round(self.state())
        self.control("feedbackBox")
        # Five consonants, some in the phrase and some not, then a vowel.
        pool = [c for c in CONSONANTS if c not in self.used]
        chosen = []
        while len(chosen) < 5:
            c = self.pick(pool)
            pool.remove(c)
            chosen.append(c)
        for c in chosen:
            self.tap(self.key(c))
            self.control("feedbackBox")
        self.tap(self.key(self.pick([v for v in VOWELS if v not in self.used])))
        self.sounds()
        st = self.state()
        for _ in range(10):
            if st["round"]["bonusTimerLength"] > 0:
                break
            self.wait(500)
            st = self.state()
        else:
            raise Unexpected("the countdown did not start")
        self.read_round(st)
        letters, states = st["round"]["holder"]
        answer = [letters[r][c] for r in range(3) for c in range(12) if states[r][c] == 0]
        self.wait(self.between(1, 4) * 1000 + 300)
        self.control("feedbackBox")
        if pause:
            self.deactivate()
            self.state()
            self.wait(4000)
            self.state()  # the countdown stands still behind the pause window
            self.tap("pauseWindow.btn01")
            self.sounds()
        if outcome == "win":
            if answer and self.chance(0.5):
                unused = [c for c in ALPHABET if c not in self.used]
                bad = self.pick([c for c in unused if c != answer[0]])
                self.type_letters([bad] + answer[1:])
                self.tap("enterBtn")  # wrong: the round goes on
                self.sounds()
                self.tap("resetBtn")
            self.type_letters(answer)
            self.wait(500)
            self.tap("enterBtn")
        else:
            if outcome == "zero":
                self.type_letters(answer)
            elif answer:
                self.type_letters(answer[:-1])
            left = self.state()["round"]["bonusTimerLength"]
            self.wait(left * 1000 - 1500)
            self.control("feedbackBox")
            self.sounds()
            self.wait(1600)
        self.over = True
        self.sounds()
        self.state()
        self.wait(1500)
        self.control("gameOverBox")
        self.control("gameOverBox.bonusEnvelope")
        self.state()  # the bursts of the reveal
        self.swipe(1, 0)
        self.wait(4000)
        self.state()  # every burst has gone
        if after == "up":
            self.swipe(0, -1)
            self.sounds()
            self.wait(1500)
            self.state()
        elif after == "down":
            self.swipe(0, 1)
            self.sounds()
            self.state()

    def close_menu(self, caption, extra=()):
        self.tapcaption(caption)
        for path in extra:
            self.tap(path)
        self.sounds()
        self.tap("closeBtn")
        self.sounds()
        self.control("btn01")


# ---- the scenarios ----

def arcade_wheelpos17_crazy(p):
    """A normal round whose wheel is stopped by taps, last on its position 17; the crazy wheel
    that follows starts there."""
    p.new_arcade(["normal", "crazyWheel", "normal", "respin"])
    # Round 1: three spins stopped by a tap, then one stopped on the last position, and solve.
    for k in (6, 11, 4):
        if p.spin(how="tap", stop=k) == 1:
            p.call(good=True)
    if p.can_buy_vowel() and p.hidden_vowels():
        p.buy_vowel()
    if p.spin(how="tap", stop="pos17") == 1:
        if len(p.hidden_consonants()) > 1:
            p.call(good=True)
        else:
            p.call(good=False)
    p.control("wheel")
    p.solve()
    p.end_of_round()
    p.next_round()
    # Round 2: the crazy wheel, from wheelPos 17.
    st = p.begin_round(notice_tap=True)
    if st["round"]["gameType"] != "crazyWheel" or st["round"]["wheelPos"] != 17:
        raise Unexpected("the crazy wheel does not start from position 17")
    p.control("wheel")
    p.control("wheel.textBox")
    p.play_round(plan=[{"compose": CRAZY_ROW["increase"], "want": ["increase"]},
                       {"compose": CRAZY_ROW["two decreases"], "want": ["decrease"]}])
    p.end_of_round()
    p.next_round(swipe_up_first=True)
    p.begin_round()
    p.play_round(solve_style=("wrong", "delete"))
    p.end_of_round()
    p.next_round()
    p.begin_round()
    p.play_round()
    p.end_of_round()
    p.next_round()
    p.begin_round()
    p.at_bonus_round("win", pause=True, after="down")
    p.restart()
    p.state()
    p.close_menu("STATISTICS")


def arcade_bankrupt_vowel(p):
    """BUY VOWEL at once after a bankrupt; wrong answers mended with DELETE, CLEAR and BACK."""
    p.new_arcade(["normal", "respin", "normal", "crazyWheel"])
    # Round 1: earn enough for a vowel, then the wheel stops on the bankrupt slot.
    guard = 0
    while (p.cash < VOWEL_PRICE or not p.can_buy_vowel()) and guard < 12 and not p.over:
        guard += 1
        if p.spin() == 1:
            p.call(good=True)
    if p.over:
        raise Unexpected("the round ended before the bankrupt")
    p.control("buyVowelBtn")
    p.spin(want=["bankrupt"])
    p.note("BUY VOWEL right after the bankrupt")
    if p.control("buyVowelBtn")["opacity"] < 1:  # still lit from before the bankrupt
        raise Unexpected("BUY VOWEL is dimmed after the bankrupt")
    p.tap("buyVowelBtn")
    p.sounds()
    p.control("feedbackBox")
    p.control("buyVowelBtn")
    p.wait(1600)
    p.control("letterPicker")
    p.play_round(solve_style=("wrong", "back"), solve_when=4)
    p.end_of_round()
    p.next_round()
    p.begin_round()
    p.play_round(solve_style=("wrong", "reset"))
    p.end_of_round()
    p.next_round()
    p.begin_round()
    guard = 0
    while not p.can_buy_vowel() and guard < 8 and not p.over:
        guard += 1
        if p.spin() == 1:
            p.call(good=True)
    if p.can_buy_vowel() and not p.over:
        p.buy_vowel(cancel=True)
    p.play_round(solve_style=("short", "delete"))
    p.end_of_round()
    p.next_round()
    p.begin_round()
    p.play_round(solve_style=("wrong", "back"))
    p.end_of_round()
    p.next_round()
    p.begin_round()
    p.at_bonus_round("zero", pause=False, after="up")
    p.quit()


def arcade_respin_chain(p):
    """Respin chains on a respin wheel; increase and decrease slots on a crazy wheel."""
    p.new_arcade(["respin", "normal", "crazyWheel", "normal"])
    p.play_round(plan=[{"want": ["respin", "respin", "value"], "how": "left"},
                       {"want": ["respin", "value"], "how": "right"},
                       {"natural": True}])
    p.end_of_round()
    p.next_round()
    p.begin_round()
    p.play_round(plan=[{"stop": 9}, {"how": "left"}, {"how": "right"}])
    p.end_of_round()
    p.next_round()
    p.begin_round(notice_tap=True)
    p.play_round(plan=[{"compose": CRAZY_ROW["increase+decrease"], "want": ["increase"]},
                       {"compose": CRAZY_ROW["two increases"], "want": ["increase"]},
                       {"compose": CRAZY_ROW["increase+decrease"], "want": ["decrease"]},
                       {"compose": CRAZY_ROW["big win"], "want": ["value"]}])
    p.end_of_round()
    p.next_round()
    p.begin_round()
    p.play_round()
    p.end_of_round()
    p.next_round()
    p.begin_round()
    p.at_bonus_round("timeout", pause=False, after="down")
    p.restart()
    p.tapcaption("PLAY")
    p.tapcaption("ARCADE")
    p.control("btn02")
    p.tapcaption("CONTINUE")  # no game kept: the button is dim and does nothing
    p.sounds()
    p.tap("backBtn")
    p.tap("closeBtn")
    p.control("btn01")


def arcade_out_of_lives(p):
    """A round lost by wrong letters (the last life spared once), then the quit dialog."""
    p.new_arcade()
    p.lose_round(spare=True)
    p.state()
    p.swipe(0, -1)  # swipe up: a new game of the same kind
    p.sounds()
    p.begin_round()
    look = p.spin()
    if look == 1:
        p.call(good=True)
    p.quit_dialog(False)
    look = p.spin()
    if look == 1:
        p.call(good=False)
    p.quit_dialog(True)
    p.tapcaption("PLAY")
    p.tapcaption("ARCADE")
    p.control("textBox")
    p.tap("backBtn")
    p.sounds()
    p.tapcaption("ARCADE")
    p.tapcaption("CONTINUE")
    p.sounds()
    p.begin_round(first_entry=True)
    p.lose_round()
    p.state()
    p.swipe(0, 1)  # swipe down: the main menu
    p.sounds()
    p.state()
    p.quit()


def continue_after_restart(p):
    """A game left by QUIT, the program restarted, and the game continued to its end."""
    p.new_arcade(["normal", "normal", "crazyWheel", "respin"])
    p.play_round()
    p.end_of_round()
    p.next_round()
    p.begin_round()
    for _ in range(3):
        if p.spin() == 1:
            p.call(good=True)
    if p.can_buy_vowel() and p.hidden_vowels():
        p.buy_vowel()
    p.quit_dialog(True)
    p.state()
    p.deactivate()  # on the menu: the music stops
    p.sounds()
    p.tap("pauseWindow.btn01")
    p.sounds()
    p.restart()
    p.state()
    p.tapcaption("PLAY")
    p.tapcaption("ARCADE")
    p.control("textBox")
    p.tapcaption("CONTINUE")
    p.sounds()
    p.begin_round(first_entry=True)
    for t in range(1, 13, 4):
        p.control(f"tile{t:02d}")
    p.play_round()
    p.end_of_round()
    p.next_round()
    p.begin_round(notice_tap=True)
    p.play_round(plan=[{"compose": CRAZY_ROW["short spin"]}])
    p.end_of_round()
    p.next_round()
    p.begin_round()
    p.play_round()
    p.end_of_round()
    p.next_round()
    p.begin_round()
    p.at_bonus_round("win", pause=False)
    p.quit()


def pause_mid_spin(p):
    """Pauses mid-spin (and elsewhere) and goes on from the pause window, in a whole game."""
    p.new_arcade(["crazyWheel", "normal", "respin", "normal"])
    p.play_round(plan=[{"pause": True}, {"pause": True, "compose": 0}])
    p.end_of_round()
    p.next_round()
    p.begin_round()
    p.play_round(plan=[{"pause": True, "how": "right"}], finish=False)
    if not p.over:
        p.note("a pause in solve entry")
        p.tap("solveBtn")
        p.wait(800)
        p.deactivate()
        p.state()
        p.tap(p.key(p.hidden()[0]))  # under the pause window
        p.wait(1500)
        p.tap("pauseWindow.btn01")
        p.wait(1200)
        p.sounds()
        p.tap(p.key(p.hidden()[0]))
        p.control("tile13")
        p.tap("backBtn")
        p.wait(2000)
        p.sounds()
    p.play_round(plan=[{"stop": 8}])
    p.end_of_round()
    p.next_round()
    p.begin_round()
    p.play_round(plan=[{"pause": True, "want": ["respin", "value"]}])
    p.end_of_round()
    p.next_round()
    p.begin_round()
    p.play_round()
    p.end_of_round()
    p.next_round()
    p.begin_round()
    p.at_bonus_round("timeout", pause=True)
    p.quit()


def free_play_rounds(p):
    """Free play: every round type, again by a swipe up, back to the menu by a swipe down."""
    p.new_free_play("NORMAL ROUND")
    p.play_round(plan=[{"stop": 5}, {"natural": True}])
    p.state()
    p.swipe(0, -1)  # again
    p.sounds()
    p.begin_round()
    p.play_round(solve_style=("wrong", "reset"))
    p.state()
    p.swipe(0, 1)  # the menu
    p.sounds()
    p.new_free_play("CRAZY WHEEL")
    p.play_round(plan=[{"compose": CRAZY_ROW["increase"], "want": ["increase"]},
                       {"compose": CRAZY_ROW["decrease"], "want": ["decrease"]},
                       {"compose": CRAZY_ROW["increase+decrease"], "want": ["bankrupt"]},
                       {"compose": CRAZY_ROW["two decreases"], "want": ["value"]}])
    p.state()
    p.swipe(0, -1)
    p.sounds()
    p.begin_round()
    p.play_round()
    p.state()
    p.swipe(0, 1)
    p.sounds()
    p.new_free_play("RESPIN")
    p.play_round(plan=[{"want": ["respin", "respin", "respin", "value"]},
                       {"want": ["respin", "bankrupt"]}])
    p.state()
    p.swipe(0, 1)
    p.sounds()
    p.new_free_play("BONUS ROUND")
    p.at_bonus_round("win", pause=False, after="up")
    p.at_bonus_round("timeout", pause=True, after="down")
    p.restart()
    p.state()
    p.quit()


def menus_tour(p):
    """The menus, their close and back buttons, and taps on nothing."""
    p.state()
    p.tapat(5, 5)
    p.tapat(240, 795)
    p.tapat(-3, 900)
    p.sounds()
    p.close_menu("OPTIONS", ["audioBtn", "audioBtn", "audioBtn2", "audioBtn2", "resetBtn",
                             "btn02"])
    p.control("audioBtn")
    p.close_menu("STATISTICS", ["statsBox01", "statsBox07"])
    p.close_menu("HELP", ["contents.textBox", "nextBtn", "nextBtn", "prevBtn", "prevBtn"])
    p.tapcaption("GIFT SHOP")
    for path in ("cashBox", "contents.btn01", "contents.btn01.textBox", "prevBtn"):
        p.control(path)
    p.tap("contents.btn01")  # a bank of $0 cannot pay
    p.tap("contents.btn01.textBox")
    p.tap("nextBtn")
    p.tap("contents.btn01")
    p.tap("prevBtn")
    p.control("cashBox")
    p.sounds()
    p.tap("closeBtn")
    p.sounds()
    p.close_menu("MORE APPS", ["btn01", "btn06", "nextBtn"])
    p.opened()
    p.tap("fbBtn")
    p.opened()
    p.sounds()
    p.tapcaption("PLAY")
    p.control("btn02")
    p.tapat(20, 400)
    p.tap("closeBtn")
    p.sounds()
    p.tapcaption("PLAY")
    p.tapcaption("FREE PLAY")
    p.control("btn03")
    p.tap("backBtn")
    p.tapcaption("ARCADE")
    p.control("textBox")
    p.tapcaption("CONTINUE")
    p.tap("backBtn")
    p.tap("closeBtn")
    p.sounds()
    p.deactivate()
    p.state()
    p.tapcaption("PLAY")  # under the pause window
    p.tap("pauseWindow.btn01")
    p.sounds()
    p.tapcaption("EXIT")
    p.sounds()
    p.catalogue()
    p.send("tap no.such.control")
    p.send("swipe 2 0")
    p.send("random 1")
    p.send("tapcaption NO SUCH CAPTION")
    p.restart()
    p.control("btn01")
    p.quit()


def arcade_natural_a(p):
    """A whole arcade game on the game's own draws but the bot's spins."""
    p.new_arcade()
    if p.play_game():
        p.at_bonus_round(after="up")
    p.restart()
    p.state()
    p.quit()


def arcade_natural_b(p):
    """A whole arcade game on the game's own draws throughout, eager for vowels."""
    p.new_arcade()
    for rnd in range(4):
        p.play_round(plan=[{"natural": True}, {"natural": True, "how": "left"}],
                     solve_when=p.between(2, 6), vowels=0.9,
                     solve_style=("wrong", "delete") if rnd % 2 else None)
        if p.lost:
            break
        p.end_of_round()
        p.next_round(swipe_up_first=rnd == 0)
        p.begin_round(notice_tap=True)
    else:
        p.at_bonus_round()
    p.quit()


def arcade_power_ups(p):
    """Each power-up of a new profile used once, the panel closed, powers at none pressed, the
    earning counters advanced, and the panel refused in free play."""
    p.new_arcade(["normal", "normal", "respin", "crazyWheel"])
    # Round 1: the panel opened and closed, a letter fill, a letter fill at none, a free vowel.
    p.power_up("closePowerUpsBtn")
    p.play_round(plan=[{"stop": 7}, {"stop": 4}], finish=False)
    p.power_up("letterFillBtn", draws=[0.1, 0.5])
    if not p.over:
        p.press_power_up("letterFillBtn")
        p.press_power_up("closePowerUpsBtn")
    if not p.over and p.hidden_vowels():
        p.power_up("freeVowelBtn")
    p.play_round()
    p.end_of_round()
    p.next_round()
    p.begin_round()
    # Round 2: no-loss, then its protected spins.
    p.power_up("noLossBtn")
    p.state()
    p.play_round(plan=[{"stop": 5}, {"how": "left"}])
    p.end_of_round()
    p.next_round()
    # Round 3: the respin round, won by auto-solve with the cash it holds.
    p.begin_round()
    p.play_round(plan=[{"want": ["respin", "value"]}], finish=False)
    if not p.over:
        p.power_up("autoSolveBtn")
    p.end_of_round()
    p.next_round()
    # Round 4: every power at none, and the panel closed.
    p.begin_round()
    p.power_up("autoSolveBtn")
    for b in ("noLossBtn", "freeVowelBtn", "closePowerUpsBtn"):
        p.press_power_up(b)
    p.play_round()
    p.end_of_round()
    p.next_round()
    p.begin_round()
    p.at_bonus_round()
    p.restart()
    p.state()
    # Free play offers no power-ups.
    p.new_free_play("NORMAL ROUND")
    p.tap("powerUpsBtn")
    p.sounds()
    p.control("feedbackBox")
    p.control("freeVowelBtn")
    p.play_round()
    p.state()
    p.quit()


SCENARIOS = [
    ("arcade_wheelpos17_crazy", 7, arcade_wheelpos17_crazy),
    ("arcade_bankrupt_vowel", 19, arcade_bankrupt_vowel),
    ("arcade_respin_chain", 31, arcade_respin_chain),
    ("arcade_out_of_lives", 43, arcade_out_of_lives),
    ("continue_after_restart", 57, continue_after_restart),
    ("pause_mid_spin", 68, pause_mid_spin),
    ("free_play_rounds", 83, free_play_rounds),
    ("menus_tour", 97, menus_tour),
    ("arcade_natural_a", 101, arcade_natural_a),
    ("arcade_natural_b", 202, arcade_natural_b),
    ("arcade_power_ups", 307, arcade_power_ups),
]


# ---- recording and checking ----

def record(drive, out, only):
    out.mkdir(parents=True, exist_ok=True)
    if not only:
        # Recordings of scenarios that are no more.
        names = {n for n, _, _ in SCENARIOS}
        for path in list(out.glob("*.script")) + list(out.glob("*.answers")):
            if path.stem not in names:
                path.unlink()
    for name, seed, fn in SCENARIOS:
        if only and name not in only:
            continue
        p = Player(drive, seed, bot_seed=seed * 7919 + 1)
        try:
            p.note(" ".join(fn.__doc__.split()))
            fn(p)
        except Exception:
            p.close()
            # What was played so far, to see where the bot and the game parted.
            (out / f"{name}.script.failed").write_text("\n".join(p.script) + "\n")
            (out / f"{name}.answers.failed").write_text("\n".join(p.answers) + "\n")
            raise
        p.close()
        (out / f"{name}.script").write_text("\n".join(p.script) + "\n")
        (out / f"{name}.answers").write_text("\n".join(p.answers) + "\n")
        size = sum(len(a) + 1 for a in p.answers)
        print(f"{name}: {len(p.answers)} commands, {size} bytes of answers")


def commands_of(script_lines):
    """(line number, command) for every command line of a script."""
    out = []
    for i, line in enumerate(script_lines, 1):
        if not line.strip() or line.startswith("#"):
            continue
        if line.split()[0] == "shot":
            continue
        out.append((i, line))
    return out


def seed_of(script_lines):
    first = script_lines[0].split() if script_lines else []
    if len(first) != 3 or first[:2] != ["#", "seed"]:
        raise ValueError("the first line is not '# seed N'")
    return int(first[2])


def check(drive, out, only):
    failed = 0
    scripts = sorted(out.glob("*.script"))
    for path in scripts:
        name = path.stem
        if only and name not in only:
            continue
        lines = path.read_text().split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        expected = (out / f"{name}.answers").read_text().split("\n")
        if expected and expected[-1] == "":
            expected.pop()
        cmds = commands_of(lines)
        run = subprocess.run([str(drive), "--seed", str(seed_of(lines))],
                             input="".join(c + "\n" for _, c in cmds), capture_output=True,
                             text=True, timeout=600)
        got = run.stdout.split("\n")
        if got and got[-1] == "":
            got.pop()
        problem = None
        for k, (lineno, cmd) in enumerate(cmds):
            want = expected[k] if k < len(expected) else "(no recorded answer)"
            have = got[k] if k < len(got) else "(no answer)"
            if want != have:
                problem = (lineno, cmd, want, have)
                break
        if problem is None and len(expected) != len(cmds):
            problem = (len(lines), "(end)", f"{len(expected)} answers", f"{len(cmds)} commands")
        if problem:
            failed += 1
            lineno, cmd, want, have = problem
            print(f"{name}.script:{lineno}: {cmd}\n  recorded: {want}\n  now:      {have}")
        else:
            print(f"{name}: {len(cmds)} answers agree")
    if failed:
        print(f"{failed} of the recordings differ")
    return 1 if failed else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--drive", type=Path, default=DEFAULT_DRIVE, help="the glintmoss-drive program")
    ap.add_argument("--out", type=Path, default=DEFAULT_OUT, help="the folder of recordings")
    ap.add_argument("--only", action="append", default=[], help="a scenario name (repeatable)")
    ap.add_argument("--check", action="store_true", help="replay and compare, record nothing")
    args = ap.parse_args()
    names = {n for n, _, _ in SCENARIOS}
    for n in args.only:
        if n not in names and not args.check:
            ap.error(f"no scenario {n}")
    if not args.drive.exists():
        ap.error(f"{args.drive} not found: build first")
    if args.check:
        return check(args.drive, args.out, args.only)
    record(args.drive, args.out, args.only)
    return 0


if __name__ == "__main__":
    sys.exit(main())
