#!/bin/sh
# The explorer of a bifurcation diagram end to end, in a private tmux
# server: `continue` of the Brusselator without an output file, then the
# crosshair reads the nearest point of the diagram, Enter opens the phase
# picture at its parameter value and Esc there comes back to the same
# reading (the picture shows in Unicode cells, DGLPLOT_GRAPHICS=text; a
# pane of 60 rows shows both lines of the band as text). Needs no terminal
# of its own (CI).
# Usage: diagram_tmux_test.sh PATH/TO/dglplot
set -u
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

. "$(dirname "$0")/../../../tests/tmux_session.sh"
tmux_session dglplot-diagram r 200
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

run_in_pane 120 60 \
  "DGLPLOT_LANG=de DGLPLOT_GRAPHICS=text '$exe' continue --ode \"x' = 1 - (b+1)*x + x^2*y\" --ode \"y' = b*x - x^2*y\" --init x=1,y=1 --vary b=0.5:3"

wait_pane "dx/dt = 1 - (b+1)*x + x^2*y"
# H lists the keys until the next key.
T send-keys -t r h
wait_pane "Enter Phasenbild"
# The first arrow shows the crosshair in the middle; 30 more move it 240
# pixels left, below the Hopf point at b = 2, where only the equilibria
# are: a stable one is read.
T send-keys -t r Right
wait_pane ! "Enter Phasenbild"
i=0
while [ $i -lt 30 ]; do
  T send-keys -t r Left
  i=$((i + 1))
done
wait_pane "Gleichgewicht, stabil"
# The reading once the last arrow is handled: the same in two looks half a
# second apart (a slow build may still be moving the crosshair).
reading_now() {
  T capture-pane -p -t r | grep -o "b = [0-9.E+-]*   x = [0-9.E+-]*"
}
reading=$(reading_now)
i=0
while [ $i -lt 60 ]; do
  sleep 0.5
  now=$(reading_now)
  [ "$now" = "$reading" ] && break
  reading=$now
  i=$((i + 1))
done
case "$reading" in
  "b = "*E-01"   x = "1.0000E+00) ;;
  *) fail "the crosshair reads \"$reading\", not the equilibrium x = 1 at b < 1" ;;
esac
# Enter: the phase picture at that value of b, which its band names.
T send-keys -t r Enter
wait_pane "AltGr+8/9 Schritt"
b=$(T capture-pane -p -t r | grep -o "b = 0\.[0-9]*   AltGr")
[ -n "$b" ] || fail "the phase picture's band names no b below 1"
# Esc comes back to the diagram and its reading.
T send-keys -t r Escape
wait_pane "$reading"
wait_pane "Gleichgewicht, stabil"
# + zooms about the crosshair, which keeps its point; 0 returns.
T send-keys -t r +
wait_pane "$reading"
T send-keys -t r 0
wait_pane "$reading"
T send-keys -t r Escape
wait_file "$work/rc"
[ "$(cat "$work/rc")" = 0 ] || fail "continue ended with $(cat "$work/rc")"
echo "diagram explorer: ok"
