#!/bin/sh
# End-to-end test of the real desktop: runs dglplot in a private tmux server
# (its own -L socket, so a user's tmux is never touched), drives it with
# keys, and checks what the pane shows, the exit code and that the terminal
# is restored. Works without a terminal of its own (as in CI).
# Usage: desktop_tmux_test.sh PATH/TO/dglplot
set -u
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

. "$(dirname "$0")/../../tests/tmux_session.sh"
tmux_session dglplot-test t

# The free-memory display: the number at the end of the bottom row.
heap_amount() {
  T capture-pane -p -t t | tail -n 1 | awk '{ print $NF }'
}

# The clock: the last field of the top row.
clock_text() {
  T capture-pane -p -t t | head -n 1 | awk '{ print $NF }'
}

wait_heap_change() {
  i=0
  while [ "$(heap_amount)" = "$1" ] && [ $i -lt 100 ]; do
    sleep 0.1
    i=$((i + 1))
  done
  [ "$(heap_amount)" != "$1" ] || fail "free memory stayed at $1"
}

# Starts dglplot in a fresh 80x25 session (with the terminal type $1 when
# given); it records the terminal mode before and after, its process id and
# its exit code.
start() {
  rm -f "$work"/*
  cat >"$work/run.sh" <<SCRIPT
cd "$work"
${1:+export TERM=$1}
stty -g >before
printf 'BEFORE-DGLPLOT\n'
sh -c 'echo \$\$ >pid; exec "\$0"' "$exe"
echo \$? >rc
stty -g >after
printf 'AFTER-DGLPLOT\n'
exec cat
SCRIPT
  new_server
  T new-session -d -s t -x 80 -y 25 "sh $work/run.sh" </dev/null ||
    fail "tmux could not start"
}

check_restored() {
  expected_rc=$1
  wait_file "$work/rc"
  wait_file "$work/after"
  wait_pane "AFTER-DGLPLOT"
  [ "$(cat "$work/rc")" = "$expected_rc" ] ||
    fail "exit code $(cat "$work/rc"), expected $expected_rc"
  cmp -s "$work/before" "$work/after" || fail "terminal mode not restored"
  T capture-pane -p -t t | grep -q -F "BEFORE-DGLPLOT" ||
    fail "the shell's screen did not come back"
  T capture-pane -p -t t | grep -q -F "Alt-X Exit" && fail "desktop left on screen"
  flags=$(T display-message -p -t t '#{alternate_on} #{cursor_flag} #{mouse_any_flag}')
  [ "$flags" = "0 1 0" ] || fail "alternate screen/cursor/mouse flags: $flags"
}

# 1. Info box, two calculators, a calculation, Alt-X.
start
wait_pane "Differential-Gleichungen erster Ordnung"
wait_pane "Alt-X Exit"
# An escape sequence the terminal description does not know is dropped, not
# read as Esc (which would close the box).
T send-keys -t t -l "$(printf '\033[99~')"
sleep 0.3
T capture-pane -p -t t | grep -q -F "Differential-Gleichungen" ||
  fail "an unknown escape sequence closed the Info box"
T send-keys -t t Enter
wait_pane ! "Differential-Gleichungen"
clock0=$(clock_text)
echo "$clock0" | grep -q -E '^[0-9]{2}:[0-9]{2}:[0-9]{2}$' || fail "clock: $clock0"
i=0
while [ "$(clock_text)" = "$clock0" ] && [ $i -lt 30 ]; do
  sleep 0.1
  i=$((i + 1))
done
[ "$(clock_text)" != "$clock0" ] || fail "the clock does not tick"
heap0=$(heap_amount)
T send-keys -t t M-t
wait_pane "Calculator"
wait_heap_change "$heap0"
heap1=$(heap_amount)
T send-keys -t t M-t
wait_heap_change "$heap1"
T send-keys -t t 1 2 '*' 3 =
wait_pane " 36 "
# The numeric keypad in application mode ("Esc O" sequences) types too.
T send-keys -t t KP* KP2 KP. KP5 KPEnter
wait_pane " 90 "
T send-keys -t t M-x
check_restored 0

# 2. SIGTERM while the Info box waits: the terminal comes back too.
start
wait_pane "Differential-Gleichungen erster Ordnung"
wait_file "$work/pid"
kill -TERM "$(cat "$work/pid")"
check_restored 143

# 3. A terminal description that names the keypad keys (xterm's): the
# keypad still types digits, the point and operators.
start xterm-256color
wait_pane "Differential-Gleichungen erster Ordnung"
T send-keys -t t Enter
wait_pane ! "Differential-Gleichungen"
T send-keys -t t M-t
wait_pane "Calculator"
T send-keys -t t KP1 KP2 KP3 KP4 KP5 KP6 KP7 KP8 KP9 KP0 KP/ KP8 KP-
T send-keys -t t KP. KP7 KP5 KP* KP4 KPEnter
wait_pane " 617283942 "
T send-keys -t t M-x
check_restored 0

echo "PASS"
