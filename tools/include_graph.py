#!/usr/bin/env python3
"""Draws the include graph of src/ by folder and reports the pairs of folders that include each
other both ways, and any include of a facet from audio/ or effects/.

    python3 tools/include_graph.py [SRC_DIR]

Exits 1 when there is such a pair or include, 0 otherwise. --edges prints every arrow.
"""
import os
import re
import sys

FACETS = {"round", "wheel", "bonus", "powerups", "shell", "shop", "stats", "options", "help",
          "links", "ads", "profile", "game"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_0-9]+)/[^"]+"')


def edges(src):
    out = {}
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        for root, _, files in os.walk(path):
            for name in files:
                if not name.endswith((".cpp", ".hpp", ".h")):
                    continue
                with open(os.path.join(root, name), encoding="utf-8") as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        if m and m.group(1) != folder:
                            out.setdefault(folder, set()).add(m.group(1))
    return out


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    src = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "src")
    graph = edges(src)
    if "--edges" in sys.argv:
        for a in sorted(graph):
            print(a, "->", " ".join(sorted(graph[a])))
    problems = []
    for a in sorted(graph):
        for b in sorted(graph[a]):
            if a < b and a in graph.get(b, set()):
                problems.append(f"{a} <-> {b}")
    for low in ("audio", "effects"):
        for b in sorted(graph.get(low, set()) & FACETS):
            problems.append(f"{low} -> {b}")
    for p in problems:
        print(p)
    print(f"{len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
