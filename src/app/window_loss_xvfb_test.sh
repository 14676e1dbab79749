#!/bin/sh
# The desktop survives its picture window: dglplot runs in a private tmux
# server with the picture in a window on a private Xvfb display; the window
# is destroyed from outside (xdotool windowclose), then its X client killed
# (xkill). Each time the desktop says "Grafikfenster geschlossen", goes on
# to the save question and ends normally with Alt-X.
# Usage: window_loss_xvfb_test.sh PATH/TO/dglplot
set -u
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

. "$(dirname "$0")/../../tests/tmux_session.sh"
tmux_session dglplot-window w 200
export LC_ALL=C.UTF-8 LANG=C.UTF-8
for tool in Xvfb xdotool xkill; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
done

# A private display; Xvfb writes its number to the file descriptor given.
Xvfb -displayfd 5 -screen 0 1400x1100x24 -nolisten tcp 5>"$work/display" \
  >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; tmux_cleanup' EXIT
i=0
while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=:$(cat "$work/display")
export DISPLAY

# The window of the picture, once it is mapped (up to 30 s: under the
# load of a parallel test run the first picture can be slow to come).
window_id() {
  i=0
  while [ $i -lt 300 ]; do
    id=$(xdotool search --onlyvisible --name "dglplot - dy/dx" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

for how in windowclose xkill; do
  run_in_pane 80 25 "DISPLAY=$DISPLAY DGLPLOT_GRAPHICS=sdl '$exe'"
  wait_pane "Differential-Gleichungen erster Ordnung"
  T send-keys -t w Enter
  wait_pane ! "Differential-Gleichungen erster Ordnung"
  T send-keys -t w M-e
  wait_pane "x_min =      -8.0000"
  T send-keys -t w M-b
  id=$(window_id) || fail "no picture window ($how); windows: $(xdotool search --name . getwindowname %@ 2>&1 | tr '\n' ';')"
  if [ $how = windowclose ]; then
    xdotool windowclose "$id"
  else
    xkill -id "$id" >/dev/null
  fi
  wait_pane "Grafikfenster geschlossen"
  T send-keys -t w Enter
  wait_pane "Daten speichern ?"
  T send-keys -t w Escape
  wait_pane ! "Daten speichern ?"
  T send-keys -t w M-x
  wait_file "$work/rc"
  [ "$(cat "$work/rc")" = 0 ] || fail "exit code $(cat "$work/rc") after $how"
done
echo "PASS"
exit 0
