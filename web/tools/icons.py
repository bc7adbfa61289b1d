#!/usr/bin/env python3
"""Draws the home-screen icons into the built site: the prize wheel on the night sky, in the game's
colours, as PNG files at 192 and 512 pixels (and a maskable one with a safe margin).
icons.py SITE"""
import math
import os
import struct
import sys
import zlib

NIGHT = (0x0E, 0x1A, 0x3A)
GOLD = (0xFF, 0xC8, 0x3D)
WEDGES = [(0xE9, 0x4F, 0x37), (0xF6, 0xAE, 0x2D), (0x3B, 0xB2, 0x73), (0x3E, 0x7C, 0xB1)]


def pixel(x, y, size, reach):
    c = (size - 1) / 2
    dx, dy = (x - c) / (size * reach / 2), (y - c) / (size * reach / 2)
    r = math.hypot(dx, dy)
    if r > 1:
        return NIGHT
    if r > 0.9:
        return GOLD
    if r < 0.16:
        return GOLD
    wedge = int((math.atan2(dy, dx) + math.pi) / (2 * math.pi) * 12) % 12
    return WEDGES[wedge % 4]


def png(size, reach):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            # Four samples a pixel smooth the edges.
            acc = [0, 0, 0]
            for sx, sy in ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)):
                p = pixel(x - 0.5 + sx, y - 0.5 + sy, size, reach)
                for i in range(3):
                    acc[i] += p[i]
            rows.extend(v // 4 for v in acc)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(bytes(rows), 9)) + chunk(b'IEND', b''))


site = sys.argv[1]
for name, size, reach in (('icon-192.png', 192, 0.92), ('icon-512.png', 512, 0.92),
                          ('icon-maskable-512.png', 512, 0.7)):
    path = os.path.join(site, name)
    if not os.path.exists(path) or os.path.getmtime(path) < os.path.getmtime(__file__):
        with open(path, 'wb') as f:
            f.write(png(size, reach))
