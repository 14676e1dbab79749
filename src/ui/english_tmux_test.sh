#!/bin/sh
# The English desktop end to end, in a private tmux server: the progress box
# of a long computation and the explorer's band and help say nothing in
# German. The picture shows in Unicode cells (DGLPLOT_GRAPHICS=text).
# Needs no terminal of its own (CI). Usage: english_tmux_test.sh PATH/TO/dglplot
set -u
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

. "$(dirname "$0")/../../tests/tmux_session.sh"
tmux_session dglplot-english r 200
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

# German words of the progress box, the band and the help; none may show.
german="Berechnung Abbruch Wertebereich Kurve Lösung Weiter Feld Linien Anfangsbild Pfeile Klick Rück löschen Strg Höchstens Ausschnitt Werte"

# Fails when the pane shows any of the German words.
no_german() {
  pane=$(T capture-pane -p -t r)
  for word in $german; do
    case "$pane" in
      *"$word"*) fail "German in the English $1: $word" ;;
    esac
  done
}

start() {
  run_in_pane 80 25 "DGLPLOT_LANG=en DGLPLOT_GRAPHICS=text $*"
}

# 1. A slow problem (a long range with accuracy 0): the progress box, in
# English, until Esc cancels it.
printf 'cos(x)\r\n-8.00000000000000E+0000\r\n 1.00000000000000E+0008\r\n 3.71799999999894E-0001\r\n 0.00000000000000E+0000\r\n' >"$work/QKR.PAR"
start "'$exe'"
wait_pane "first-order differential equations"
T send-keys -t r Enter
wait_pane ! "first-order differential equations"
T send-keys -t r M-i
wait_pane "Differential equation:"
T send-keys -t r M-p
wait_pane "Computing ..."
wait_pane "Cancel: <ESC>"
no_german "progress box"
T send-keys -t r Escape
wait_pane ! "Computing ..."
wait_pane "Differential equation:"
T send-keys -t r M-e
wait_pane ! "Differential equation:"
T send-keys -t r M-x
wait_file "$work/rc"

# 2. The explorer of the default problem: the band, the crosshair and the
# help.
rm -f "$work/QKR.PAR"
start "'$exe' show --xmin -8"
wait_pane "Continue: <ESC>"
no_german "band"
T send-keys -t r Right
wait_pane "x = "
no_german "band with the crosshair"
T send-keys -t r h
# The cells show the second of the help's two lines as text.
wait_pane "Arrows cross  Enter/click add  Bksp remove"
no_german "help"
T send-keys -t r Escape
wait_file "$work/rc"
[ "$(cat "$work/rc")" = 0 ] || fail "show ended with $(cat "$work/rc")"
echo "english desktop: ok"
