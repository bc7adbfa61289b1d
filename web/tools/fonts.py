#!/usr/bin/env python3
"""Writes the page's two fonts into the built site as WOFF2, cut down to the characters the game
can draw: printable ASCII and every other character its sources write (as UTF-8 or as \\x escapes
in string literals), so a new text brings its glyphs with it. Uses Debian's fonttools (pyftsubset)
and woff2 (woff2_compress); nothing is fetched.
  fonts.py SRC SITE"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

FONTS = (('/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf', 'GlintmossSans.woff2'),
         ('/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf', 'GlintmossSans-Bold.woff2'))


def characters(src):
    chars = set(range(0x20, 0x7F))
    escape = re.compile(rb'(?:\\x[0-9A-Fa-f]{2})+')
    for top, _, names in os.walk(src):
        for name in names:
            if not name.endswith(('.cpp', '.hpp', '.txt', '.json')):
                continue
            with open(os.path.join(top, name), 'rb') as f:
                data = f.read()
            chars.update(ord(c) for c in data.decode('utf-8', 'replace') if ord(c) > 0x7E)
            for run in escape.findall(data):
                raw = bytes(int(run[i + 2:i + 4], 16) for i in range(0, len(run), 4))
                chars.update(ord(c) for c in raw.decode('utf-8', 'ignore') if ord(c) > 0x7E)
    chars.discard(0xFFFD)
    return sorted(chars)


def main():
    src, site = sys.argv[1], sys.argv[2]
    codes = ','.join(f'U+{c:04X}' for c in characters(src))
    with tempfile.TemporaryDirectory() as tmp:
        for font, out in FONTS:
            cut = os.path.join(tmp, out.replace('.woff2', '.ttf'))
            subprocess.run(["pyftsubset", font, f'--unicodes={codes}', f'--output-file={cut}',
                            '--no-hinting', '--desubroutinize'],
                           check=True)
            subprocess.run(['woff2_compress', cut], check=True, stdout=subprocess.DEVNULL)
            shutil.move(cut[:-4] + '.woff2', os.path.join(site, out))


main()
