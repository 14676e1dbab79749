#!/bin/sh
# End-to-end test of the system dialog through the real desktop: dglplot
# runs in a private tmux server (its own -L socket). A system typed into the
# dialog is written to QKR.SYS on "Bild" and shown again the next time; a
# damaged QKR.SYS (and a FIFO in its place) is named in a box and the
# pendulum is used; a parameter of the Parameter dialog reaches the
# system's picture and QKR.SYS; QKR.PAR is never touched; the English
# desktop speaks English, and its method line reaches QKR.SYS; a third
# equation added with "Neu" is drawn and saved. Needs no terminal of its own
# (CI).
# Usage: system_dialog_tmux_test.sh PATH/TO/dglplot
set -u
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

. "$(dirname "$0")/../../tests/tmux_session.sh"
tmux_session dglplot-system-dialog r 200
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

# Runs a command line in a fresh 80x25 session in $work; its exit code goes
# to $work/rc. The Info box of the start is closed.
start() {
  run_in_pane 80 25 "DGLPLOT_GRAPHICS=text $*"
  wait_pane "Version 1.0"
  T send-keys -t r Enter
  wait_pane ! "Version 1.0"
}

quit() {
  T send-keys -t r M-x
  wait_file "$work/rc"
  [ "$(cat "$work/rc")" = 0 ] || fail "exit code $(cat "$work/rc"), expected 0"
}

# 1. The menu item, the pendulum, a typed system remembered on "Bild".
start "'$exe'"
T capture-pane -p -t r | head -n 1 |
  grep -q "^  Eingabe  Laden  T-Rechner  Info  System" ||
  fail "the menu bar is not Eingabe Laden T-Rechner Info System"
T send-keys -t r M-s
wait_pane "Differential-Gleichungssystem:"
wait_pane "dx/dt =  y"
wait_pane "dy/dt =  -sin(x)"
wait_pane "t1 =      20.0000"
wait_pane "Verfahren  dopri5"
T send-keys -t r Tab Tab "x-x*y" Tab 2 Tab Tab "-y+x*y" Tab 1 Tab Tab 30
wait_pane "t1 =     30 "
T send-keys -t r M-b
wait_file "$work/QKR.SYS"
# The phase picture of the typed system, then Esc back to the dialog.
wait_pane "dx/dt = x-x*y, dy/dt = -y+x*y"
T send-keys -t r e
wait_pane "Weiter mit <ESC>"
T send-keys -t r Escape
# Saved under a name of its own, it is the same problem file.
wait_pane "Daten speichern ?"
T send-keys -t r j
wait_pane "Datei speichern"
T send-keys -t r RAEUBER.SYS Enter
wait_file "$work/RAEUBER.SYS"
wait_pane "y0 =    1.0000"
printf '# dglplot system\ndx/dt = x-x*y\ndy/dt = -y+x*y\nt0 = 0\nt1 = 30\nx0 = 2\ny0 = 1\ne = 1E-9\n' \
  >"$work/expected.sys"
cmp -s "$work/QKR.SYS" "$work/expected.sys" || fail "QKR.SYS differs: $(cat "$work/QKR.SYS")"
cmp -s "$work/RAEUBER.SYS" "$work/expected.sys" || fail "RAEUBER.SYS differs: $(cat "$work/RAEUBER.SYS")"
T send-keys -t r Escape
wait_pane ! "Differential-Gleichungssystem:"
T send-keys -t r M-s
wait_pane "dx/dt =  x-x*y"
wait_pane "dy/dt =  -y+x*y"
wait_pane "x0 =    2.0000"
T send-keys -t r Escape
wait_pane ! "Differential-Gleichungssystem:"
# "Laden" of the saved system computes its phase picture again.
T send-keys -t r M-l
wait_pane "Datei öffnen"
T send-keys -t r RAEUBER.SYS Enter
wait_pane "dx/dt = x-x*y, dy/dt = -y+x*y"
T send-keys -t r Escape
wait_pane "Datei öffnen"
T send-keys -t r Escape
wait_pane ! "Datei öffnen"
quit
[ -e "$work/QKR.PAR" ] && fail "the system dialog wrote QKR.PAR"

# 2. A damaged QKR.SYS: the box names the file and the line, then the
# pendulum; the file stays as it was.
printf '# dglplot system\ndx/dt = y\ndx/dt = x\n' >"$work/QKR.SYS"
cp "$work/QKR.SYS" "$work/damaged.sys"
start "'$exe'"
T send-keys -t r M-s
wait_pane "QKR.SYS"
wait_pane "Zeile 3: dx/dt steht doppelt"
T send-keys -t r Enter
wait_pane "dy/dt =  -sin(x)"
T send-keys -t r Escape
wait_pane ! "Differential-Gleichungssystem:"
cmp -s "$work/QKR.SYS" "$work/damaged.sys" || fail "the damaged QKR.SYS changed"

# 3. A FIFO in its place is refused at once, without waiting for a writer.
rm "$work/QKR.SYS"
mkfifo "$work/QKR.SYS" || fail "mkfifo failed"
T send-keys -t r M-s
wait_pane "keine normale Datei"
T send-keys -t r Enter
wait_pane "dy/dt =  -sin(x)"
T send-keys -t r Escape
wait_pane ! "Differential-Gleichungssystem:"
quit
rm "$work/QKR.SYS"

# 4. A parameter set in the Parameter dialog serves the system: its
# picture appears, P and ] change k there, QKR.SYS keeps "k = 2" and the
# Parameter dialog still shows the list.
start "'$exe'"
T send-keys -t r M-p
wait_pane "z. B. k=0.5"
T send-keys -t r "k=2" Enter
wait_pane ! "z. B. k=0.5"
T send-keys -t r M-s
wait_pane "dy/dt =  -sin(x)"
T send-keys -t r Tab Tab Tab Tab Tab "-k*sin(x)"
wait_pane "dy/dt =  -k*sin(x)"
T send-keys -t r M-b
wait_pane "dx/dt = y, dy/dt = -k*sin(x)"
T send-keys -t r p
wait_pane "k = 2.0000"
T send-keys -t r "]"
wait_pane "k = 2.2000"
T send-keys -t r Escape
wait_pane "Daten speichern ?"
T send-keys -t r Escape
wait_pane "Differential-Gleichungssystem:"
grep -qx "k = 2" "$work/QKR.SYS" || fail "QKR.SYS lacks k = 2: $(cat "$work/QKR.SYS")"
T send-keys -t r Escape
wait_pane ! "Differential-Gleichungssystem:"
T send-keys -t r M-p
wait_pane "k=2"
T send-keys -t r Escape
wait_pane ! "z. B. k=0.5"
quit
[ -e "$work/QKR.PAR" ] && fail "the parameters reached QKR.PAR"
rm "$work/QKR.SYS"

# 5. In English; a method named in the dialog is kept in QKR.SYS.
start "DGLPLOT_LANG=en '$exe'"
T send-keys -t r M-s
wait_pane "System of differential equations:"
wait_pane "Start values:"
wait_pane "Method     dopri5"
T send-keys -t r Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab rk45 M-p
wait_pane 'unknown method "rk45"'
T send-keys -t r Enter
wait_pane "Method     dopri5"
T send-keys -t r Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab rodas M-p
wait_file "$work/QKR.SYS"
wait_pane "Continue: <ESC>"
T send-keys -t r Escape
wait_pane "Save the data?"
T send-keys -t r Escape
wait_pane "Method     rodas"
grep -qx "method = rodas" "$work/QKR.SYS" ||
  fail "QKR.SYS lacks method = rodas: $(cat "$work/QKR.SYS")"
rm "$work/QKR.SYS"
T send-keys -t r Tab Tab "x+" M-p
wait_pane "Constant, variable or function expected"
wait_pane "dx/dt ="
T send-keys -t r Enter
wait_pane "System of differential equations:"
wait_pane "New"
wait_pane "Remove"
# A name given twice is one line, and the dialog keeps what was typed.
T send-keys -t r Tab Tab Tab Tab x M-p
wait_pane "Equation 2: the variable x appears twice"
T send-keys -t r Enter
wait_pane "dx/dt =  x+"
T send-keys -t r Escape
wait_pane ! "System of differential equations:"
quit

# 6. A third equation: "Neu" adds the line of z, "Bild" draws the Lorenz
# system's x and y with the explorer's keys, and QKR.SYS and a saved file
# hold the three equations; "Laden" of that file draws it again.
rm -f "$work/QKR.SYS"
start "'$exe'"
T send-keys -t r M-s
wait_pane "dy/dt =  -sin(x)"
T send-keys -t r Tab Tab "10*(y-x)" Tab Tab Tab "x*(28-z)-y"
wait_pane "dy/dt =  x*(28-z)-y"
T send-keys -t r M-n
wait_pane "dz/dt ="
wait_pane "z0 =    0.0000"
T send-keys -t r "x*y-8/3*z" Tab 25
wait_pane "z0 =  25"
T send-keys -t r M-b
wait_pane "dz/dt = x*y-8/3*z"
T send-keys -t r r
wait_pane "Weiter mit <ESC>"
T send-keys -t r Escape
wait_pane "Daten speichern ?"
T send-keys -t r j
wait_pane "Datei speichern"
T send-keys -t r LORENZ.SYS Enter
wait_file "$work/LORENZ.SYS"
wait_pane "dz/dt =  x*y-8/3*z"
printf '# dglplot system\ndx/dt = 10*(y-x)\ndy/dt = x*(28-z)-y\ndz/dt = x*y-8/3*z\nt0 = 0\nt1 = 20\nx0 = 1\ny0 = 0\nz0 = 25\ne = 1E-9\n' \
  >"$work/lorenz_expected.sys"
cmp -s "$work/QKR.SYS" "$work/lorenz_expected.sys" || fail "QKR.SYS differs: $(cat "$work/QKR.SYS")"
cmp -s "$work/LORENZ.SYS" "$work/lorenz_expected.sys" || fail "LORENZ.SYS differs: $(cat "$work/LORENZ.SYS")"
T send-keys -t r Escape
wait_pane ! "Differential-Gleichungssystem:"
T send-keys -t r M-l
wait_pane "Datei öffnen"
T send-keys -t r LORENZ.SYS Enter
wait_pane "dz/dt = x*y-8/3*z"
T send-keys -t r Escape
wait_pane "Datei öffnen"
T send-keys -t r Escape
wait_pane ! "Datei öffnen"
quit

echo "PASS"
exit 0
