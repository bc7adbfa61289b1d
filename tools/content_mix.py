#!/usr/bin/env python3
"""Measures the puzzle content: how many phrases take one, two and three lines of the board, and
how many bonus phrases the free letters R S T L N E all but give away.

    python3 tools/content_mix.py              the whole catalogue, in all and per list
    python3 tools/content_mix.py --giveaways  also list the giveaway bonus phrases

The lines are filled as src/game/board_layout.cpp fills them: from the current word, take the
longest run of four, three or two words that fits twelve columns with single spaces, else the one
word. A bonus phrase is a giveaway when at most one distinct letter is left hidden once R S T L N
E are shown.
"""

import argparse
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DATA = ROOT / "src" / "content" / "data"
COLUMNS = 12
FREE = set("RSTLNE")


def fill_lines(phrase):
    words = phrase.split()
    lines = []
    i = 0
    while i < len(words):
        take = 1
        for n in (4, 3, 2):
            if i + n > len(words):
                continue
            if sum(len(w) for w in words[i:i + n]) + n - 1 <= COLUMNS:
                take = n
                break
        lines.append(" ".join(words[i:i + take]))
        i += take
    return lines


def hidden_letters(phrase):
    return {c for c in phrase if c.isalpha()} - FREE


def read_lists():
    lists = []
    for line in (DATA / "manifest.txt").read_text().splitlines():
        if not line or line.startswith("#"):
            continue
        kind, name, file, count = line.split("|")
        text = (DATA / file).read_text()
        phrases = text.split("\n")
        if phrases and phrases[-1] == "":
            phrases.pop()
        lists.append((kind, name, file, int(count), phrases))
    return lists


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--giveaways", action="store_true", help="list the giveaway bonus phrases")
    ap.add_argument("--quiet", action="store_true", help="only the totals")
    args = ap.parse_args()
    total = [0, 0, 0, 0]
    giveaways = []
    for kind, name, file, count, phrases in read_lists():
        mix = [0, 0, 0, 0]
        for p in phrases:
            mix[min(len(fill_lines(p)), 4) - 1] += 1
            if kind in ("bonus", "packbonus") and len(hidden_letters(p)) <= 1:
                giveaways.append((kind, name, p))
        for k in range(4):
            total[k] += mix[k]
        if not args.quiet:
            print(f"  {file:<48} {mix[0]:4} {mix[1]:4} {mix[2]:4} {mix[3]:4}"
                  + ("" if len(phrases) == count else f"  (count {len(phrases)}, expected {count})"))
    n = sum(total)
    print(f"all {n} phrases: {total[0]} one line, {total[1]} two lines, {total[2]} three lines"
          f" ({100.0 * total[2] / n:.1f} %), {total[3]} more")
    print(f"giveaway bonus phrases (at most one hidden letter after R S T L N E): {len(giveaways)}")
    if args.giveaways:
        for kind, name, p in giveaways:
            print(f"  {kind}:{name}|{p}|hidden {''.join(sorted(hidden_letters(p))) or '-'}")


if __name__ == "__main__":
    main()
