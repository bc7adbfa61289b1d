#!/usr/bin/env python3
"""Measures the puzzle content, so that an editor starts from figures:

- the line mix: how many phrases take one, two and three lines of the board, in all and per list,
  as counts and shares;
- the bonus phrases that R S T L N E leave with vowels only hidden (the player sees every
  consonant at once), and the hardest bonus phrases (most distinct letters still hidden);
- exact and near duplicates across lists: the same phrase, the same words in any order or number
  (plural and singular counted alike), or one phrase standing whole inside another.

    python3 tools/content_mix.py                the figures, in all and per list
    python3 tools/content_mix.py --quiet        only the totals
    python3 tools/content_mix.py --list         also every vowel-only bonus phrase and duplicate
    python3 tools/content_mix.py --hardest N    the N hardest bonus phrases (default 15)
    python3 tools/content_mix.py --within       also near duplicates inside one list

The lines are filled as the board fills them: from the current word, take the longest run of
four, three or two words that fits twelve columns with single spaces, else the one word.

Two phrases of different lists are near duplicates when, after plural endings are taken off and
A, AN, THE, OF, AND dropped, they have the same set of words, or when the words of one run in
order inside the other (two words or more anywhere; a single word of six letters or more only as
the last word, the way a qualified copy ends). BEFORE & AFTER phrases are joins of two set
phrases, so only an exact repeat or the same words count against them. Pairs an editor has read
and found to name different things (REVIEWED below) are counted apart and listed with --list.
"""

import argparse
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DATA = ROOT / "src" / "content" / "data"
COLUMNS = 12
FREE = set("RSTLNE")
VOWELS = set("AEIOU")
SMALL = {"A", "AN", "THE", "OF", "AND"}
TARGET_ONE = 46.0  # shares the catalogue aims at
TARGET_THREE = 6.1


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


def vowel_only(phrase):
    """Every letter R S T L N E leaves hidden is a vowel (or none is left)."""
    return hidden_letters(phrase) <= VOWELS


def singular(word):
    if len(word) > 4 and word.endswith("IES"):
        return word[:-3] + "Y"
    if len(word) > 4 and re.search(r"(SS|SH|CH|X|Z)ES$", word):
        return word[:-2]
    if len(word) > 3 and word.endswith("S") and not word.endswith("SS"):
        return word[:-1]
    return word


def key_words(phrase):
    return [singular(w) for w in phrase.split() if w not in SMALL] or [singular(w) for w in
                                                                         phrase.split()]


def contains(inner, outer):
    """The words of inner run in order inside outer (and inner is not all of outer): a phrase of
    two words or more anywhere inside, or a single word of six letters or more that ends the
    other, as a qualified copy of it does (CHICKEN QUESADILLA, QUESADILLA). A single word that
    only starts or sits inside another phrase names a different thing there (GARAGE SALE)."""
    n, m = len(inner), len(outer)
    if n >= m:
        return False
    if n == 1:
        return len(inner[0]) >= 6 and outer[-1] == inner[0]
    return any(outer[i:i + n] == inner for i in range(m - n + 1))


# Pairs the duplicate rule matches that an editor has read and kept: the shared words name
# different things. Each stays listed under --list, so a new pair is never hidden among them.
REVIEWED = {
    frozenset(("SAN FRANCISCO", "THE STREETS OF SAN FRANCISCO")):
        "a show named for the city it is set in",
    frozenset(("HOSPITAL", "GENERAL HOSPITAL")): "a soap opera named for its setting",
    frozenset(("GOOD TIMES", "ALL IN GOOD TIME")): "a show's title beside a saying",
    frozenset(("FRIENDS", "TEXTING A FRIEND")): "a show's title; the everyday word",
    frozenset(("FRIENDS", "PHONE A FRIEND")): "a show's title; a quiz-show lifeline",
    frozenset(("JOURNEY", "TRAIN JOURNEY")): "a band's name; the everyday word",
    frozenset(("DRAGON", "KOMODO DRAGON")): "a creature of myth; a real lizard",
    frozenset(("DRAGON", "HOW TO TRAIN YOUR DRAGON")): "a creature of myth; a film title",
}


def reviewed_reason(a, b):
    return REVIEWED.get(frozenset((a[4], b[4])))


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


def label(entry):
    kind, name, _file, _line, phrase = entry
    return f"{kind}:{name}|{phrase}"


def find_duplicates(lists, within=False):
    """Pairs of phrases that repeat each other: (reason, entry, entry)."""
    entries = []
    for li, (kind, name, file, _count, phrases) in enumerate(lists):
        for ln, p in enumerate(phrases, 1):
            entries.append((li, (kind, name, file, ln, p)))
    found = []
    keyed = [(li, e, key_words(e[4])) for li, e in entries]
    by_set = {}
    for li, e, k in keyed:
        by_set.setdefault(frozenset(k), []).append((li, e, k))
    seen = set()
    # Same phrase or same words.
    for group in by_set.values():
        for a in range(len(group)):
            for b in range(a + 1, len(group)):
                la, ea, _ = group[a]
                lb, eb, _ = group[b]
                if (la == lb) != within:
                    continue
                if ea[4] == eb[4]:
                    reason = "exact"
                else:
                    reason = "same words"
                found.append((reason, ea, eb))
                seen.add((ea, eb))
    # One inside another.
    by_word = {}
    for idx, (li, e, k) in enumerate(keyed):
        for w in set(k):
            by_word.setdefault(w, []).append(idx)
    for idx, (li, e, k) in enumerate(keyed):
        if len(k) == 1 and len(k[0]) < 6:
            continue
        candidates = set(by_word.get(k[0], []))
        for jdx in candidates:
            lj, f, kj = keyed[jdx]
            if jdx == idx or (li == lj) != within:
                continue
            if is_before_after(e) or is_before_after(f):
                continue
            if contains(k, kj) and (e, f) not in seen and (f, e) not in seen:
                found.append(("inside", e, f))
                seen.add((e, f))
    return found


def is_before_after(entry):
    return entry[0] == "category" and entry[1] == "BEFORE & AFTER"


def share(part, whole):
    return 100.0 * part / whole if whole else 0.0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--quiet", action="store_true", help="only the totals")
    ap.add_argument("--list", action="store_true",
                    help="list every vowel-only bonus phrase and every duplicate")
    ap.add_argument("--hardest", type=int, default=15, metavar="N",
                    help="how many of the hardest bonus phrases to show")
    ap.add_argument("--within", action="store_true",
                    help="also near duplicates inside one list (for information)")
    args = ap.parse_args()
    lists = read_lists()

    total = [0, 0, 0, 0]
    kind_mix = {}
    bonus = []
    count_faults = 0
    if not args.quiet:
        print(f"  {'list':<48} {'1':>4} {'2':>4} {'3':>4} {'4+':>4}")
    for kind, name, file, count, phrases in lists:
        mix = [0, 0, 0, 0]
        for ln, p in enumerate(phrases, 1):
            mix[min(len(fill_lines(p)), 4) - 1] += 1
            if kind in ("bonus", "packbonus"):
                bonus.append((kind, name, file, ln, p))
        km = kind_mix.setdefault("bonus" if "bonus" in kind else "main", [0, 0, 0, 0])
        for k in range(4):
            total[k] += mix[k]
            km[k] += mix[k]
        if len(phrases) != count:
            count_faults += 1
        if not args.quiet:
            print(f"  {file:<48} {mix[0]:4} {mix[1]:4} {mix[2]:4} {mix[3]:4}"
                  + ("" if len(phrases) == count else f"  (count {len(phrases)}, expected {count})"))
    n = sum(total)
    print(f"mix: {n} phrases: {total[0]} one line ({share(total[0], n):.1f} %), "
          f"{total[1]} two lines ({share(total[1], n):.1f} %), "
          f"{total[2]} three lines ({share(total[2], n):.1f} %), {total[3]} more")
    for part in ("main", "bonus"):
        m = kind_mix.get(part, [0, 0, 0, 0])
        s = sum(m)
        print(f"  {part + ' lists':<11} {s:5} phrases: one line {share(m[0], s):.1f} %, "
              f"two {share(m[1], s):.1f} %, three {share(m[2], s):.1f} %")
    one, three = share(total[0], n), share(total[2], n)
    one_ok = abs(one - TARGET_ONE) <= 1.0 and one <= 47.0
    three_ok = abs(three - TARGET_THREE) <= 0.5 and three >= 5.6
    print(f"  aim: one line {TARGET_ONE} % (within a point, at most 47.0 %): "
          f"{'met' if one_ok else 'MISSED'}; three lines {TARGET_THREE} % (within half a point, "
          f"at least 5.6 %): {'met' if three_ok else 'MISSED'}")
    if count_faults:
        print(f"  {count_faults} list(s) off their count")

    vowel = [b for b in bonus if vowel_only(b[4])]
    print(f"vowel-only bonus phrases (only vowels hidden after R S T L N E): {len(vowel)}")
    if args.list:
        for b in vowel:
            print(f"  {label(b)}|hidden {''.join(sorted(hidden_letters(b[4]))) or '-'}")
    blank = [b for b in bonus if not ({c for c in b[4] if c.isalpha()} & FREE)]
    print(f"bonus phrases with no tile shown by R S T L N E: {len(blank)}")
    hardest = sorted(bonus, key=lambda b: (-len(hidden_letters(b[4])), b[4]))
    over8 = [b for b in bonus if len(hidden_letters(b[4])) > 8]
    print(f"bonus phrases with more than 8 distinct hidden letters: {len(over8)}; hardest:")
    for b in hardest[:args.hardest]:
        h = hidden_letters(b[4])
        tiles = sum(1 for c in b[4] if c in h)
        print(f"  {len(h):2} letters, {tiles:2} tiles  {label(b)}")

    found = find_duplicates(lists)
    kept = [d for d in found if d[0] != "exact" and reviewed_reason(d[1], d[2])]
    dups = [d for d in found if d not in kept]
    exact = sum(1 for d in dups if d[0] == "exact")
    print(f"duplicates across lists: {len(dups)} ({exact} exact, {len(dups) - exact} near); "
          f"{len(kept)} more pairs reviewed as different things")
    if args.list or len(dups) <= 40:
        for reason, a, b in dups:
            print(f"  {reason:<10} {label(a)}  ~  {label(b)}")
    if args.list:
        for reason, a, b in kept:
            print(f"  reviewed   {label(a)}  ~  {label(b)}: {reviewed_reason(a, b)}")
    if args.within:
        inner = find_duplicates(lists, within=True)
        print(f"near duplicates inside one list (information): {len(inner)}")
        for reason, a, b in inner:
            print(f"  {reason:<10} {label(a)}  ~  {label(b)}")


if __name__ == "__main__":
    main()
