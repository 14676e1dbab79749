#!/bin/sh
# show with a DISPLAY where no X server answers does not wait for a window
# no one can see: it falls back to the terminal's picture and ends (here at
# the end of its input) instead of hanging.
# Usage: dead_display_test.sh PATH/TO/dglplot
set -u
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$work" && "$exe" solve -o bild.QKR >/dev/null 2>&1) ||
  fail "solve -o bild.QKR failed"
# Nothing listens on the loopback's display 999 (port 6999), so the X
# driver fails at once and SDL would fall back to its off-screen one.
(cd "$work" && env -u WAYLAND_DISPLAY DISPLAY=127.0.0.1:999 \
  timeout 60 "$exe" show bild.QKR </dev/null >"$work/out" 2>"$work/err")
status=$?
[ "$status" -ne 124 ] || fail "show still waited after 60 s"
[ "$status" -eq 0 ] || fail "exit $status: $(cat "$work/err")"
[ -s "$work/out" ] || fail "no picture in the terminal"
echo "ok"
