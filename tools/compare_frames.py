#!/usr/bin/env python3
"""Compares two folders of frames kept by bench_recorded_frames --shots (binary PPM).

For each frame in both: how many pixels differ, by how much at most, and the mean difference
over the pixels that differ. A frame whose pixels differ by more than --tolerance (per channel)
in more than --count pixels is listed as a visible change; the exit status is 1 if any is.
"""
import argparse
import os
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    parts = data.split(b"\n", 3)
    if parts[0] != b"P6":
        raise ValueError(f"{path}: not a binary PPM")
    w, h = (int(v) for v in parts[1].split())
    return w, h, parts[3]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--tolerance", type=int, default=8)
    ap.add_argument("--count", type=int, default=20)
    a = ap.parse_args()
    names = sorted(set(os.listdir(a.old)) & set(os.listdir(a.new)))
    visible, same, total_diff = [], 0, 0
    worst = 0
    for name in names:
        w1, h1, p1 = read_ppm(os.path.join(a.old, name))
        w2, h2, p2 = read_ppm(os.path.join(a.new, name))
        if (w1, h1) != (w2, h2):
            visible.append((name, "sizes differ"))
            continue
        if p1 == p2:
            same += 1
            continue
        differing, big, most = 0, 0, 0
        for i in range(0, len(p1), 3):
            d = max(abs(p1[i] - p2[i]), abs(p1[i + 1] - p2[i + 1]), abs(p1[i + 2] - p2[i + 2]))
            if d:
                differing += 1
                most = max(most, d)
                if d > a.tolerance:
                    big += 1
        total_diff += differing
        worst = max(worst, most)
        if big > a.count:
            visible.append((name, f"{big} pixels off by more than {a.tolerance} (at most {most})"))
    print(f"{len(names)} frames compared: {same} identical, {total_diff} pixels differ in the "
          f"rest, by at most {worst}")
    for name, why in visible:
        print(f"  visible: {name}: {why}")
    return 1 if visible else 0


if __name__ == "__main__":
    sys.exit(main())
