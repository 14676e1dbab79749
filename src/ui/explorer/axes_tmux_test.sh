#!/bin/sh
# The phase explorer's axes, its 3-D view and its section picture end to
# end, in a private tmux server: `show` of Lorenz's system typed with
# --ode, then X, Y and Z cycle the axes and an arrow turns the 3-D view,
# each named in the band, and O says how to give a section; then `show` of
# the Henon-Heiles section, whose band counts the section's points (as
# many as `solve --events` writes) and whose O switches to the orbits and
# back (the picture shows in
# Unicode cells, DGLPLOT_GRAPHICS=text; the band's second line shows as
# text). Needs no terminal of its own (CI).
# Usage: axes_tmux_test.sh PATH/TO/dglplot
set -u
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

. "$(dirname "$0")/../../../tests/tmux_session.sh"
tmux_session dglplot-axes r 200
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

run_in_pane 100 30 \
  "DGLPLOT_LANG=de DGLPLOT_GRAPHICS=text '$exe' show --ode \"x' = 10*(y-x)\" --ode \"y' = x*(28-z)-y\" --ode \"z' = x*y-8/3*z\" --init x=1,y=1,z=1 --t1 20"

# The plane x, y of three variables names its axes.
wait_pane "Achsen: X x  Y y  Z keine"
# Z: the only variable left is the depth, the 3-D view from its first angle.
T send-keys -t r z
wait_pane "X x Y y Z z  Azimut -60° Elev. 25° Zoom 1"
# An arrow turns by 15 degrees, + zooms the box, 0 returns.
T send-keys -t r Right
wait_pane "Azimut -45° Elev. 25°"
T send-keys -t r Up
wait_pane "Azimut -45° Elev. 40°"
T send-keys -t r +
wait_pane "Elev. 40° Zoom 1.4"
T send-keys -t r 0
wait_pane "Azimut -60° Elev. 25° Zoom 1"
# X: y and z are taken, so t; Y: x; Z back to none (the plane t, x).
T send-keys -t r x
wait_pane "X t Y y Z z"
T send-keys -t r y
wait_pane "X t Y x Z z"
T send-keys -t r z
wait_pane "Achsen: X t  Y x  Z keine"
# The field belongs to the plane of a system of two.
T send-keys -t r r
wait_pane "Feld und Nullklinen nur in der Ebene von zwei Gleichungen"
# Without a section O says how to give one.
T send-keys -t r o
wait_pane 'Kein Schnitt: show --section "x=0:up" gibt einen'
# The time picture's legend names every variable, and its band the axes
# it shows; Esc ends.
T send-keys -t r t
wait_pane "Zeitbild: X t  Y x, y, z  T Phasenbild"
wait_pane ! "Kein Schnitt"
T send-keys -t r Escape
wait_file "$work/rc"
[ "$(cat "$work/rc")" = 0 ] || fail "show ended with $(cat "$work/rc")"
echo "axes and 3-D view: ok"

# Henon-Heiles at energy 1/12 (the example's problem file), its section
# x = 0 going up in the plane (y, py); solve writes the section's points
# as events, one row each.
examples=$(cd "$(dirname "$0")/../../../examples" && pwd)
henon="--problem $examples/henon_heiles.sys --t1 500 --section x=0:up --plot y,py"
# shellcheck disable=SC2086 # the options are words without blanks
points=$(cd "$work" && "$exe" solve $henon --events - | tail -n +2 | wc -l)
[ "$points" -gt 10 ] || fail "solve found $points points of the section"
run_in_pane 100 30 "DGLPLOT_LANG=de DGLPLOT_GRAPHICS=text '$exe' show $henon"
# The section picture first, its points in the band; O the orbits, whose
# band names the axes, and back.
wait_pane "Schnittbild: $points Punkte  O zeigt die Bahnen"
T send-keys -t r o
wait_pane "Bahnen  O zeigt das Schnittbild"
T send-keys -t r l
wait_pane ! "O zeigt das Schnittbild"
wait_pane "Achsen: X y  Y py  Z keine"
wait_pane ! "Schnittbild:"
T send-keys -t r O
wait_pane "Schnittbild: $points Punkte  O zeigt die Bahnen"
# The help's third page names O.
T send-keys -t r h h h
wait_pane "O Schnittbild/Bahnen (show --section)"
T send-keys -t r Escape
wait_file "$work/rc"
[ "$(cat "$work/rc")" = 0 ] || fail "show ended with $(cat "$work/rc")"
echo "section picture: ok"
