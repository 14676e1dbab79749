#!/bin/sh
# The picture explorer in a real kitty: kitty (software GL) on a private
# Xvfb display runs the desktop from a cold start (fresh configuration and
# cache), which must find kitty's graphics on its own. The test looks at
# the window's pixels after each key: the first picture appears, a zoom
# redraws it, 0 brings back exactly the first picture, R adds the field and
# R again takes it away; Esc leaves no picture behind, and Alt-X ends with
# exit code 0.
# Usage: kitty_xvfb_test.sh PATH/TO/dglplot
set -u
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
for tool in Xvfb kitty xdotool xwd convert; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
done
work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  pkill -f "kitty --class $class" 2>/dev/null
  rm -rf "$work"
}
class=dglplot-kitty-test-$$
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*"
  exit 1
}

Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" \
  >/dev/null 2>&1 &
xvfb=$!
i=0
while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=:$(cat "$work/display")
export DISPLAY

# The display answers a client before kitty comes: on a busy machine the
# server may not accept connections yet when it has told its number.
i=0
until xdpyinfo >/dev/null 2>&1; do
  [ $i -lt 100 ] || fail "Xvfb does not answer on $DISPLAY"
  sleep 0.1
  i=$((i + 1))
done

# A cold start: kitty's configuration and cache live in the scratch folder.
# Inside, the desktop sees no display, so only kitty's graphics can show
# the picture.
mkdir -p "$work/config" "$work/cache" "$work/run"
start_kitty() {
  XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache \
    XDG_RUNTIME_DIR=$work/run LIBGL_ALWAYS_SOFTWARE=1 \
    kitty --class "$class" --config NONE -o font_size=11 \
      -o initial_window_width=1000 -o initial_window_height=800 \
      -o remember_window_size=no -o cursor_blink_interval=0 \
      sh -c "cd '$work' && env -u DISPLAY -u WAYLAND_DISPLAY -u DGLPLOT_GRAPHICS \
               DGLPLOT_LANG=de '$exe'; echo \$? >rc; exec sleep 600" \
      >>"$work/kitty.log" 2>&1 &
  kitty_pid=$!
}

# Waits for kitty's window; a kitty that could not start (its GL failing
# on a loaded machine) is started again, up to three times.
start_kitty
starts=1
i=0
window=
while [ -z "$window" ] && [ $i -lt 600 ]; do
  window=$(xdotool search --onlyvisible --class "$class" 2>/dev/null | head -n 1)
  if [ -z "$window" ] && ! kill -0 "$kitty_pid" 2>/dev/null && [ $starts -lt 3 ]; then
    start_kitty
    starts=$((starts + 1))
  fi
  sleep 0.1
  i=$((i + 1))
done
[ -n "$window" ] || { cat "$work/kitty.log"; fail "no kitty window"; }

key() { xdotool key --window "$window" "$@"; }
shot() { xwd -silent -id "$window" >"$work/shot.xwd" 2>/dev/null; }
# The window's pixels as one digest; its colours with their pixel counts.
digest() { md5sum <"$work/shot.xwd" | cut -d' ' -f1; }
histogram() {
  convert "xwd:$work/shot.xwd" -format %c histogram:info:- 2>/dev/null
}
count() {
  histogram | awk -v c="($1)" 'index($0, c) { n += $1 } END { print n + 0 }'
}
curve=255,255,85

# Polls (up to 60 s: software GL on a busy machine is slow) until the
# command "$@" succeeds on a new screenshot.
until_shot() {
  i=0
  while [ $i -lt 120 ]; do
    shot && "$@" && return 0
    sleep 0.5
    i=$((i + 1))
  done
  return 1
}
has_curve() { [ "$(count $curve)" -gt 100 ]; }
no_curve() { [ "$(count $curve)" -eq 0 ]; }
differs_from() { [ "$(digest)" != "$1" ]; }
equals() { [ "$(digest)" = "$1" ]; }
# A colour none of the first picture's pixels has covers > 1000 pixels.
new_colour() {
  histogram | awk '{ print $1, $2 }' | sort -k2 >"$work/now"
  join -1 2 -2 2 -v 1 "$work/now" "$work/first" | awk '$2 > 1000 { f = 1 } END { exit !f }'
}

# The desktop is up once the window shows more than the empty terminal.
desktop_up() { [ "$(histogram | wc -l)" -gt 8 ]; }
until_shot desktop_up || fail "the desktop did not start"
key Return         # close the Info box
sleep 0.5
key alt+e
sleep 1
key alt+b
until_shot has_curve || fail "the first picture did not appear"
sleep 0.5
shot
first=$(digest)
histogram | awk '{ print $1, $2 }' | sort -k2 >"$work/first"

key plus
until_shot differs_from "$first" || fail "zoom did not redraw"
key 0
until_shot equals "$first" || fail "0 did not bring back the first picture"
key r
until_shot new_colour || fail "R did not draw the field"
key r
until_shot equals "$first" || fail "R again did not take the field away"
key Escape
until_shot no_curve || fail "the picture stayed on the screen after Esc"
key Escape         # the save question
sleep 0.5
key alt+x
i=0
while [ ! -s "$work/rc" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ "$(cat "$work/rc" 2>/dev/null)" = 0 ] || fail "exit code $(cat "$work/rc" 2>/dev/null)"
echo "PASS"
