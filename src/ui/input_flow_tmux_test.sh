#!/bin/sh
# End-to-end test of the input flow through the real desktop: dglplot runs in a
# private tmux server (its own -L socket) with the picture in Unicode cells
# (DGLPLOT_GRAPHICS=text). From the menu to a picture, Esc, the save
# question, "Ja", the file dialog and a saved plot file that `dglplot render`
# turns into the same PNG as `dglplot solve --png`; loading it again with
# "Laden"; QKR.PAR after "Ende" byte for byte; `dglplot show`; the
# parameter dialog and the explorer's parameter keys.
# Needs no terminal of its own (CI). Usage: input_flow_tmux_test.sh PATH/TO/dglplot
set -u
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

. "$(dirname "$0")/../../tests/tmux_session.sh"
tmux_session dglplot-input-flow r 200
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

# Runs a command line in a fresh 80x25 session in $work; its exit code goes
# to $work/rc.
start() {
  run_in_pane 80 25 "DGLPLOT_GRAPHICS=text $*"
}

check_rc() {
  wait_file "$work/rc"
  [ "$(cat "$work/rc")" = "$1" ] || fail "exit code $(cat "$work/rc"), expected $1"
}

# The exact parameter file after "Bild" with the defaults: y(x_min) is the
# value of the field text 0.3718.
printf 'cos(x)*y\r\n-8.00000000000000E+0000\r\n 0.00000000000000E+0000\r\n 3.71799999999894E-0001\r\n 1.00000000000050E-0009\r\n' >"$work/expected.par"

# 1. Menu, input dialog, picture, save question, file dialog, saved file.
start "'$exe'"
wait_pane "Differential-Gleichungen erster Ordnung"
T send-keys -t r Enter
wait_pane ! "Differential-Gleichungen erster Ordnung"
T send-keys -t r M-e
wait_pane "Eingabe"
wait_pane "dy/dx =  cos(x)*y"
wait_pane "x_min =      -8.0000"
wait_pane "e =         0.0000000010"
T send-keys -t r M-b
wait_pane "Weiter mit <ESC>"
wait_pane "dy/dx = cos(x)*y"
wait_pane "-4.0E+00"
T capture-pane -p -e -t r | grep -q '93m' || fail "the curve is not yellow"
T send-keys -t r Escape
wait_pane "Daten speichern ?"
T send-keys -t r j
wait_pane "Datei speichern"
T send-keys -t r BILD Enter
wait_pane ! "Datei speichern"
wait_file "$work/BILD.QKR"
wait_pane "x_min =      -8.0000"
T send-keys -t r Escape
wait_pane ! "Differential-Gleichung:"
wait_file "$work/QKR.PAR"
cmp -s "$work/QKR.PAR" "$work/expected.par" || fail "QKR.PAR differs"

# 2. The saved file renders as the same picture that solve computes (solve
# takes its values from the same QKR.PAR).
(cd "$work" && "$exe" render BILD.QKR --png rendered.png) || fail "render failed"
(cd "$work" && "$exe" solve --png solved.png) || fail "solve failed"
cmp -s "$work/rendered.png" "$work/solved.png" || fail "render and solve differ"

# 3. "Laden" shows it again and then asks for the next file.
T send-keys -t r M-l
wait_pane "Datei öffnen"
T send-keys -t r BILD Enter
wait_pane "Weiter mit <ESC>"
wait_pane "dy/dx = cos(x)*y"
T send-keys -t r Escape
wait_pane "Datei öffnen"
T send-keys -t r Escape
wait_pane ! "Datei öffnen"

# 4. An edit left with "Ende" is lost: QKR.PAR stays byte for byte.
T send-keys -t r M-e
wait_pane "x_min =      -8.0000"
T send-keys -t r Tab "sin(x)"
wait_pane "dy/dx =  sin(x)"
T send-keys -t r M-e
wait_pane ! "Differential-Gleichung:"
sleep 0.2
cmp -s "$work/QKR.PAR" "$work/expected.par" || fail "QKR.PAR changed after Ende"
T send-keys -t r M-x
check_rc 0

# 5. A forced picture output that does not exist: the message, and the
# desktop as it was.
start "DGLPLOT_GRAPHICS=keine '$exe'"
wait_pane "Differential-Gleichungen erster Ordnung"
T send-keys -t r Enter
wait_pane ! "Differential-Gleichungen erster Ordnung"
T send-keys -t r M-e
wait_pane "x_min =      -8.0000"
T send-keys -t r M-b
wait_pane "Kann Grafiktreiber nicht finden"
T send-keys -t r Enter
wait_pane ! "Kann Grafiktreiber nicht finden"
wait_pane "Daten speichern ?"
T send-keys -t r Escape
wait_pane ! "Daten speichern ?"
T send-keys -t r M-x
check_rc 0

# 6. dglplot show: the picture until Esc; a missing or bad file gives 66.
start "'$exe' show BILD.QKR"
wait_pane "Weiter mit <ESC>"
wait_pane "dy/dx = cos(x)*y"
T send-keys -t r Escape
check_rc 0
(cd "$work" && "$exe" show FEHLT.QKR 2>/dev/null </dev/null)
[ $? -eq 66 ] || fail "show of a missing file did not exit with 66"
printf 'x\r\n' >"$work/KAPUTT.QKR"
(cd "$work" && "$exe" show KAPUTT.QKR 2>/dev/null </dev/null)
[ $? -eq 66 ] || fail "show of a bad file did not exit with 66"

# 7. dglplot show for a system: its phase picture until Esc; options of a
# system and of one equation together give 64, a bad t range 65.
start "'$exe' show --dx y --dy -x --field --equilibria"
wait_pane "Weiter mit <ESC>"
wait_pane "dx/dt = y, dy/dt = -x"
T send-keys -t r Escape
check_rc 0
(cd "$work" && "$exe" show --dx y -f x 2>/dev/null </dev/null)
[ $? -eq 64 ] || fail "show of a system with -f did not exit with 64"
(cd "$work" && "$exe" show --field -f x 2>/dev/null </dev/null)
[ $? -eq 64 ] || fail "show of an equation with --field did not exit with 64"
(cd "$work" && "$exe" show --dx y --t0 2 --t1 1 2>/dev/null </dev/null)
[ $? -eq 65 ] || fail "show of a system with t0 > t1 did not exit with 65"
# 8. Parameters: the dialog names a bad entry, a formula uses the values,
# and in the picture P shows one and ] steps it.
start "'$exe'"
wait_pane "Differential-Gleichungen erster Ordnung"
T send-keys -t r Enter
wait_pane ! "Differential-Gleichungen erster Ordnung"
T send-keys -t r M-p
wait_pane "z. B. k=0.5"
T send-keys -t r "x=1" Enter
wait_pane "Funktionen sind"
T send-keys -t r Enter
wait_pane ! "Funktionen sind"
wait_pane "z. B. k=0.5"
T send-keys -t r Escape
wait_pane ! "z. B. k=0.5"
T send-keys -t r M-p
wait_pane "z. B. k=0.5"
T send-keys -t r "k=0.5" Enter
wait_pane ! "z. B. k=0.5"
T send-keys -t r M-e
wait_pane "x_min ="
T send-keys -t r Tab "k*y"
wait_pane "dy/dx =  k*y"
T send-keys -t r M-b
wait_pane "dy/dx = k*y"
T send-keys -t r p
wait_pane "k = 0.5000"
T send-keys -t r "]"
wait_pane "k = 0.5500"
T send-keys -t r Escape
wait_pane "Daten speichern ?"
T send-keys -t r Escape
wait_pane ! "Daten speichern ?"
T send-keys -t r M-x
check_rc 0

echo "PASS"
exit 0
