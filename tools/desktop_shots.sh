#!/bin/bash
# Shots of the desktop program under Xvfb, with no window manager or with one (openbox):
# the main menu, a free-play round, F11 (full screen) and F11 again, each with the window's
# place and size printed; under the window manager also the framed window's title bar. Needs
# Xvfb, xdotool, xwininfo and xwd (Debian: xvfb, xdotool, x11-utils, x11-apps; openbox for --wm).
#
#     tools/desktop_shots.sh OUT_DIR [--wm] [PROGRAM]
set -eu
OUT=$1; WM=${2:-}; BIN=${3:-$(dirname "$0")/../build/glintmoss}
[ "$WM" != "--wm" ] && { BIN=${2:-$BIN}; WM=; }
mkdir -p "$OUT"
DISP=:$((90 + RANDOM % 9))
Xvfb $DISP -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & XPID=$!
sleep 1
export DISPLAY=$DISP SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$(mktemp -d)
WMPID=
if [ -n "$WM" ]; then openbox >/dev/null 2>&1 & WMPID=$!; sleep 1; fi
"$BIN" >/dev/null 2>&1 & APID=$!
sleep 3
WID=$(xdotool search --name Glintmoss | head -1)
geo() { xwininfo -id "$WID" | grep -E 'Absolute|Width|Height' | tr -s ' ' | tr '\n' ' '; echo; }
shot() { xwd -id "$WID" -silent > "$OUT/$1.xwd"; python3 - "$OUT/$1.xwd" "$OUT/$1.png" <<'PY'
import struct, sys, zlib
d = open(sys.argv[1], 'rb').read()
f = struct.unpack('>25I', d[:100])
hsize, w, h, bpl, ncolors = f[0], f[4], f[5], f[12], f[19]
off = hsize + ncolors * 12
raw = bytearray()
for y in range(h):
    row = d[off + y * bpl: off + y * bpl + w * 4]
    raw += b'\x00'
    for x in range(w):
        raw += bytes((row[4 * x + 2], row[4 * x + 1], row[4 * x]))
def chunk(t, data):
    return struct.pack('>I', len(data)) + t + data + struct.pack('>I', zlib.crc32(t + data) & 0xffffffff)
open(sys.argv[2], 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
                              + chunk(b'IDAT', zlib.compress(bytes(raw), 6)) + chunk(b'IEND', b''))
PY
rm "$OUT/$1.xwd"; }
# The window as the window manager frames it, title bar included (its parent window, the frame): its top 140
# rows, the title bar and the banner under it.
framed() { local P; P=$(xwininfo -tree -id "$WID" | awk "/Parent window id/{print \$4}")
  xwd -id "$P" -silent > "$OUT/$1.xwd"; python3 - "$OUT/$1.xwd" "$OUT/$1.png" 140 <<'PY'
import struct, sys, zlib
d = open(sys.argv[1], 'rb').read()
f = struct.unpack('>25I', d[:100])
hsize, w, h, bpp, bpl, ncolors = f[0], f[4], f[5], f[11] // 8, f[12], f[19]
h = min(h, int(sys.argv[3]))
off = hsize + ncolors * 12
raw = bytearray()
for y in range(h):  # the frame may be packed three bytes a pixel
    row = d[off + y * bpl: off + y * bpl + w * bpp]
    raw += b'\x00'
    for x in range(w):
        raw += bytes((row[bpp * x + 2], row[bpp * x + 1], row[bpp * x]))
def chunk(t, data):
    return struct.pack('>I', len(data)) + t + data + struct.pack('>I', zlib.crc32(t + data) & 0xffffffff)
open(sys.argv[2], 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
                              + chunk(b'IDAT', zlib.compress(bytes(raw), 6)) + chunk(b'IEND', b''))
PY
rm "$OUT/$1.xwd"; }
click() {  # a point of the stage, placed as the program letterboxes it
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  read -r X Y < <(python3 -c "s=min($WIDTH/480,$HEIGHT/800); print(int(($WIDTH-480*s)/2+$1*s), int(($HEIGHT-800*s)/2+$2*s))")
  xdotool mousemove --window "$WID" "$X" "$Y" click 1
}
echo "windowed: $(geo)"; shot d1_menu
[ -n "$WM" ] && framed d0_title_bar
click 240 250; sleep 1.2; click 240 540; sleep 1.2; click 240 192; sleep 3
shot d2_round
xdotool key --window "$WID" F11; sleep 1.5; echo "after F11: $(geo)"; shot d3_full
xdotool key --window "$WID" F11; sleep 1.5; echo "after F11 twice: $(geo)"; shot d4_back
kill $APID; sleep 0.5; [ -n "$WMPID" ] && kill $WMPID; kill $XPID
