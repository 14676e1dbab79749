#!/bin/sh
# Load test of the real desktop in a private tmux server: thousands of keys
# typed into the desk calculator in bursts, with a burst of terminal resizes
# (down to a tiny window) between them. No key may be lost (the sum of the
# typed "1+" terms comes out exactly), the desktop must look right again at
# 80x25, and Alt-X must still end the program with exit code 0.
# Usage: desktop_load_tmux_test.sh PATH/TO/dglplot
set -u
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

. "$(dirname "$0")/../tests/tmux_session.sh"
tmux_session dglplot-load t 200

cat >"$work/run.sh" <<SCRIPT
cd "$work"
"$exe"
echo \$? >rc
exec cat
SCRIPT
T new-session -d -s t -x 80 -y 25 "sh $work/run.sh" </dev/null ||
  fail "tmux could not start"

wait_pane "Differential-Gleichungen erster Ordnung"
T send-keys -t t Enter
wait_pane "Alt-X Exit"
T send-keys -t t M-t
wait_pane "Calculator"

# 10 bursts of 150 "1+" (300 keys each), every burst followed by resizes.
burst=$(awk 'BEGIN { for (i = 0; i < 150; i++) printf "1+" }')
# DGLPLOT_LOAD_SIZES replaces the list (valgrind_end_to_end.sh leaves out 1x1,
# where ncursesw itself reads outside its line buffer).
sizes=${DGLPLOT_LOAD_SIZES:-"60x20 132x43 20x6 200x60 1x1 100x30 45x12 80x25"}
n=0
while [ $n -lt 10 ]; do
  T send-keys -t t -l "$burst"
  for size in $sizes; do
    T resize-window -t t -x "${size%x*}" -y "${size#*x}"
  done
  n=$((n + 1))
done
T send-keys -t t -l "="
T resize-window -t t -x 80 -y 25
wait_pane "1500"

# The desktop redraws for the last size once it has read that resize: poll
# until the whole screen is right, then name what is still wrong.
screen_intact() {
  screen=$(T capture-pane -p -t t)
  echo "$screen" | grep -q -E '║ +1500 +║' &&
    echo "$screen" | head -n 1 | grep -q "^  Eingabe  Laden  T-Rechner  Info" &&
    echo "$screen" | tail -n 1 | grep -q "^ Alt-X Exit  F10 Menu  Esc Fenster schlie" &&
    [ "$(echo "$screen" | wc -l)" -eq 25 ]
}
i=0
while ! screen_intact && [ $i -lt 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
echo "$screen" | grep -q -E '║ +1500 +║' || fail "calculator display damaged"
echo "$screen" | head -n 1 | grep -q "^  Eingabe  Laden  T-Rechner  Info" ||
  fail "menu bar damaged"
echo "$screen" | tail -n 1 | grep -q "^ Alt-X Exit  F10 Menu  Esc Fenster schlie" ||
  fail "status line damaged"
[ "$(echo "$screen" | wc -l)" -eq 25 ] || fail "pane is not 25 rows"

T send-keys -t t M-x
wait_file "$work/rc"
[ "$(cat "$work/rc")" = 0 ] || fail "exit code $(cat "$work/rc")"
echo "3000 keys and 80 resizes: no key lost, desktop intact"
