#!/usr/bin/env python3
"""Takes shots of every screen and the moments of a round worth looking at, headless, through
glintmoss-drive's `shot FILE`: the menus, a round ready, the wheel turning, the wheel and its hub
sliding out and back (frame by frame), the letter and vowel pickers, solve entry typed, the quit
dialog, the pause window, the results cards (a right solve, out of lives, a won bonus round), the
round notices and a crazy wheel.

    python3 tools/look_shots.py OUT_DIR [--drive build/glintmoss-drive] [--recorded tests/recorded]

Run it against two builds (before and after a change to the look) and compare the folders.
"""

import argparse
import json
import os
import subprocess
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ALPHA = "QWERTYUIOPASDFGHJKLZXCVBNM"


class D:
    def __init__(self, exe, seed=1, extra=()):
        self.p = subprocess.Popen([str(exe), "--seed", str(seed), *extra], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)

    def __call__(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        return json.loads(self.p.stdout.readline())

    def ctl(self, path):
        return self("control " + path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--drive", default=str(ROOT / "build" / "glintmoss-drive"))
    ap.add_argument("--recorded", default=str(ROOT / "tests" / "recorded"))
    args = ap.parse_args()
    exe, out, rec = args.drive, args.out, args.recorded
    os.makedirs(out, exist_ok=True)
    ALPHA = "QWERTYUIOPASDFGHJKLZXCVBNM"
    def shot(d, name): r = d('shot %s/%s.png' % (out, name)); assert r['ok'], r
    def menu_to_free(d, which):
        d('tapcaption PLAY'); d('wait 1000'); d('tapcaption FREE PLAY'); d('wait 1000')
        d('tapcaption ' + which); d('wait 2500')
    def wait_stop(d):
        for _ in range(400):
            s = d('state')
            if s['round']['speed'] <= 0: return s
            d('wait 100')
    def hidden_letters(d):
        s = d('state'); rows, looks = s['round']['holder']
        return [rows[r][c] for r in range(3) for c in range(12) if looks[r][c] == 0]
    def key(letter): return 'letterPicker.btn%02d' % (ALPHA.index(letter) + 1)
    
    # menus
    d = D(exe); shot(d, '01_main'); d('tapcaption PLAY'); d('wait 1000'); shot(d, '02_gamemode')
    d('tapcaption FREE PLAY'); d('wait 1000'); shot(d, '03_freeplay')
    
    # normal round: ready, turning, slides, picker, vowel picker, solve entry, quit, pause
    d = D(exe); menu_to_free(d, 'NORMAL ROUND'); shot(d, '10_game_ready')
    d('tap spinBtn'); d('wait 400'); shot(d, '11_turning')
    wait_stop(d)
    for t in (0, 150, 300, 450, 700, 1100):
        d('wait %d' % (t - (0 if t == 0 else prev))) if t else None; prev = t
        shot(d, '12_slide_out_%04d' % t)
    d('wait 1500'); shot(d, '13_letter_picker')
    cons = [c for c in hidden_letters(d) if c not in 'AEIOU' and c.isalpha()]
    d('tap ' + key(cons[0])); prev = 0
    for t in (100, 400, 700, 1000, 1300, 1800):
        d('wait %d' % (t - prev)); prev = t; shot(d, '14_slide_in_%04d' % t)
    d('wait 2000'); shot(d, '15_after_letter')
    for _ in range(6):
        if d('state')['round']['cash'] >= 500: break
        d('tap spinBtn'); d('wait 300'); d('tap spinBtn'); wait_stop(d); d('wait 2500')
        cons = [c for c in hidden_letters(d) if c not in 'AEIOU' and c.isalpha() and c not in d('state')['round']['usedLetters']]
        if not cons: break
        d('tap ' + key(cons[0])); d('wait 3000')
    d('tap buyVowelBtn'); d('wait 1500'); shot(d, '16_vowel_picker')
    d('tap backBtn'); d('wait 1500')
    d('tap solveBtn'); d('wait 1500'); shot(d, '17_solve_empty')
    hl = [c for c in hidden_letters(d) if c.isalpha()]
    for c in hl[:3]: d('tap ' + key(c)); d('wait 100')
    shot(d, '18_solve_typed')
    d('tap backBtn'); d('wait 1500')
    d('tap closeBtn'); d('wait 800'); shot(d, '19_quit_dialog')
    d('tapcaption NO'); d('wait 800')
    d('deactivate'); d('wait 500'); shot(d, '20_pause')
    
    # results: solve right
    d = D(exe); menu_to_free(d, 'NORMAL ROUND')
    d('tap solveBtn'); d('wait 1500')
    for c in hidden_letters(d):
        if c.isalpha(): d('tap ' + key(c)); d('wait 50')
    d('tap enterBtn'); d('wait 6000'); shot(d, '21_results')
    
    # out of lives: wrong solves
    d = D(exe); menu_to_free(d, 'NORMAL ROUND')
    for k in range(8):
        s = d('state')
        if s['round']['end']: break
        d('tap solveBtn'); d('wait 1500')
        for c in hidden_letters(d):
            if c.isalpha(): d('tap ' + key('Q' if c != 'Q' else 'Z')); d('wait 30')
        d('tap enterBtn'); d('wait 4000')
    shot(d, '22_out_of_lives')
    
    # crazy wheel
    d = D(exe); menu_to_free(d, 'CRAZY WHEEL'); shot(d, '30_crazy_notice')
    d('swipe 0 -1'); d('wait 2500'); shot(d, '31_crazy_ready')
    d('tap spinBtn'); d('wait 600'); shot(d, '32_crazy_turning')
    wait_stop(d); d('wait 100'); shot(d, '33_crazy_stopped')
    
    # bonus
    d = D(exe); menu_to_free(d, 'BONUS ROUND'); shot(d, '40_bonus_notice')
    d = D(exe); menu_to_free(d, 'RESPIN'); shot(d, '41_respin_notice')
    
    # arcade: play menu with a saved game
    d = D(exe); d('tapcaption PLAY'); d('wait 1000'); d('tapcaption ARCADE'); d('wait 1000'); shot(d, '04_playmenu')
    d('tap btn01'); d('wait 2500'); shot(d, '42_arcade_ready'); d('swipe 0 -1'); d('wait 2500')
    d('tap closeBtn'); d('wait 800'); d('tapcaption YES'); d('wait 1500')
    d('tapcaption PLAY'); d('wait 1000'); d('tapcaption ARCADE'); d('wait 1000'); shot(d, '05_playmenu_saved')
    d = D(exe); menu_to_free(d, 'NORMAL ROUND'); d('tap closeBtn'); d('wait 800'); shot(d, '19_quit_dialog')
    d('tapcaption NO'); d('wait 800'); d('deactivate'); d('wait 500'); shot(d, '20_pause')
    
    # out of lives: the recorded game that loses its last life
    lines = open(rec + '/arcade_out_of_lives.script').read().splitlines()
    seed = int(lines[0].split()[-1])
    d = D(exe, seed)
    for ln in lines[1:]:
        if not ln or ln.startswith('#'): continue
        d(ln)
        if ln.startswith('shot'): continue
        c = d.ctl('gameOverBox')
        if c.get('ok') and c['look'] == 4 and c['y'] < 800 and d('state')['screen'] == 'game':
            d('wait 2000'); shot(d, '22_out_of_lives'); break
    # won bonus rounds, their envelope on the results card
    for name in ('free_play_rounds', 'arcade_natural_a'):
        lines = open(rec + '/' + name + '.script').read().splitlines()
        d = D(exe, int(lines[0].split()[-1]))
        for ln in lines[1:]:
            if not ln or ln.startswith('#'): continue
            d(ln)
            e = d.ctl('gameOverBox.bonusEnvelope')
            if e.get('ok') and e['visible'] and d.ctl('gameOverBox')['y'] < 800 and d('state')['screen'] == 'game':
                d('wait 3000'); shot(d, '23_bonus_results_' + name); break
    print('shots in', out)


if __name__ == "__main__":
    main()
