#!/bin/sh
# The built program's command line, as a shell sees it: exit statuses, and which stream the
# usage goes to. Under SDL's dummy drivers, a short start with options runs until SIGTERM, which
# ends it as closing the window does.
#   command_line_test.sh PROGRAM
set -u
program=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect STATUS STDOUT-PATTERN STDERR-PATTERN ARGS...  (an empty pattern: the stream is empty)
expect() {
  status=$1 out=$2 err=$3
  shift 3
  "$program" "$@" >"$tmp/out" 2>"$tmp/err" </dev/null
  got=$?
  [ "$got" -eq "$status" ] || fail "'$*' exited $got, not $status"
  for stream in out err; do
    if [ "$stream" = out ]; then want=$out; else want=$err; fi
    if [ -z "$want" ]; then
      [ -s "$tmp/$stream" ] && fail "'$*' wrote to std$stream: $(head -c 200 "$tmp/$stream")"
    else
      grep -q -- "$want" "$tmp/$stream" || fail "'$*': std$stream lacks '$want'"
    fi
  done
}

expect 0 '^Usage: glintmoss' '' --help
expect 0 '^Usage: glintmoss' '' -h
expect 0 '^glintmoss [0-9]' '' --version
expect 0 '^glintmoss [0-9]' '' --fullscreen --version
expect 2 '' "unknown option '--bogus'" --bogus
expect 2 '' '^Usage: glintmoss' --bogus
expect 2 '' 'needs a directory' --data-dir
expect 2 '' "unexpected argument 'x'" x

# A short start with every option that starts the game; the profile lands in the chosen place.
# SIGTERM ends the game as closing the window does, once SDL is up: a signal that comes sooner
# (a slow machine) kills it, and the start is tried again with a longer wait.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$tmp/usual"
for wait_s in 2 5 15; do
  "$program" --windowed --data-dir "$tmp/chosen" >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  sleep "$wait_s"
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    fail "the game did not keep running: status $?, $(cat "$tmp/err")"
    break
  fi
  kill -TERM "$pid"
  wait "$pid"
  got=$?
  [ "$got" -eq 143 ] && continue
  [ "$got" -eq 0 ] || fail "the game ended with status $got after SIGTERM"
  [ -f "$tmp/chosen/Lanternfold.json" ] || fail "no profile in the --data-dir directory"
  [ -e "$tmp/usual/glintmoss" ] && fail "the usual data directory was used"
  break
done
[ "$got" -eq 143 ] && fail "the game never got as far as handling SIGTERM"

# --speak where no speech service can be reached: one clear line on stderr, and the game plays
# on (silently) until it is closed.
for wait_s in 2 5 15; do
  SPEECHD_ADDRESS="unix_socket:$tmp/no-speech.sock" \
    "$program" --speak --reduce-motion --data-dir "$tmp/speak" >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  sleep "$wait_s"
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    fail "with --speak and no speech the game did not keep running: status $?, $(cat "$tmp/err")"
    break
  fi
  kill -TERM "$pid"
  wait "$pid"
  got=$?
  [ "$got" -eq 143 ] && continue
  [ "$got" -eq 0 ] || fail "the game with --speak ended with status $got after SIGTERM"
  [ "$(grep -c 'Speech is not available: ' "$tmp/err")" -eq 1 ] ||
    fail "--speak without speech did not say so once: $(cat "$tmp/err")"
  [ -f "$tmp/speak/Lanternfold.json" ] || fail "the game with --speak kept no profile"
  break
done
[ "$got" -eq 143 ] && fail "the game with --speak never got as far as handling SIGTERM"

# One game a profile: while one plays, a second start on the same folder says so and ends
# with status 4, before any window, and leaves the first's record as it was.
for wait_s in 2 5 15; do
  "$program" --windowed --data-dir "$tmp/one" >"$tmp/out1" 2>"$tmp/err1" &
  pid=$!
  sleep "$wait_s"
  kill -0 "$pid" 2>/dev/null || { wait "$pid"; fail "the first game did not keep running"; break; }
  ls -l --time-style=+%s.%N "$tmp/one" >"$tmp/before" 2>&1
  "$program" --windowed --data-dir "$tmp/one" >"$tmp/out" 2>"$tmp/err" </dev/null
  got=$?
  [ "$got" -eq 4 ] || fail "a second game on the same folder exited $got, not 4"
  grep -q 'already running' "$tmp/err" || fail "the second game did not say why: $(cat "$tmp/err")"
  ls -l --time-style=+%s.%N "$tmp/one" >"$tmp/after" 2>&1
  cmp -s "$tmp/before" "$tmp/after" || fail "the second game changed the folder: $(cat "$tmp/after")"
  kill -TERM "$pid"
  wait "$pid"
  break
done

# No display: SDL would fall back to a driver that shows nothing; the game says the display
# could not be opened and exits 1, unless SDL_VIDEODRIVER asks for that driver by name.
env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY "$program" --data-dir "$tmp/nodisplay" \
  >"$tmp/out" 2>"$tmp/err" </dev/null
got=$?
[ "$got" -eq 1 ] || fail "with no display the game exited $got, not 1"
grep -q 'the display could not be opened' "$tmp/err" || fail "no display, no word: $(cat "$tmp/err")"

[ "$failures" -eq 0 ] && echo "command line: all well"
[ "$failures" -eq 0 ]
