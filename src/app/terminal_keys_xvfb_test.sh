#!/bin/sh
# Keys typed in the terminal drive the picture window of `dglplot show`:
# the program runs in a private tmux server with the picture in a window on
# a private Xvfb display. While the window shows, the pane's terminal is in
# raw mode without echo; R, L, +, 0, an arrow, H, E and the parameter's
# [ and { typed in the pane change the window's picture as they do in the
# window, and Esc ends the showing. The terminal's mode (echo, canonical
# input) is back after Esc, Ctrl-C, a closed window and a crash. With
# standard input a pipe, and in a background job of an interactive shell,
# the terminal is left alone and the window's own keys work as before;
# there { (Shift or AltGr, as the keyboard has it) is the fine step, not [.
# Usage: terminal_keys_xvfb_test.sh PATH/TO/dglplot
set -u
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

. "$(dirname "$0")/../../tests/tmux_session.sh"
tmux_session dglplot-keys k 300
export LC_ALL=C.UTF-8 LANG=C.UTF-8
for tool in Xvfb xdotool xwd md5sum stty; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
done

# A private display; Xvfb writes its number to the file descriptor given.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" \
  >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; tmux_cleanup' EXIT
i=0
while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=:$(cat "$work/display")
export DISPLAY

# The window's title, "dglplot - dx/dt = y, dy/dt = -k*sin(x)", as a
# regular expression for xdotool.
title="^dglplot - dx/dt = y, dy/dt = -k"

# Starts `show` of the pendulum with the parameter k = 1 in a fresh pane, standard input from STDIN
# (the pane's terminal when empty); the exit code goes to $work/rc. The
# pane's shell ignores Ctrl-C itself, so that it can write the code.
start() {
  rm -f "$work/rc"
  new_server
  T new-session -d -s k -x 100 -y 30 \
    "trap : INT; cd '$work' && DGLPLOT_GRAPHICS=sdl TERM=screen-256color \
     '$exe' show --dx y --dy '-k*sin(x)' --param k=1 ${1:+<$1}; echo \$? >rc; exec cat" \
    </dev/null || fail "tmux could not start"
  tty=$(T display -p -t k '#{pane_tty}')
  window=$(window_id) ||
    fail "no picture window (exit code: $(cat "$work/rc" 2>/dev/null || echo none)); $(state)"
}

# The picture window, once it is mapped (up to 60 s under the load of a
# parallel test run).
window_id() {
  i=0
  while [ $i -lt 600 ]; do
    id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

# Sets $pid to the program: the child of the pane's shell named dglplot (its
# window host is its own child).
program() {
  shell=$(T display -p -t k '#{pane_pid}')
  pid=
  for status in /proc/[0-9]*/status; do
    if grep -q "^PPid:[[:space:]]*$shell\$" "$status" 2>/dev/null &&
      grep -q '^Name:[[:space:]]*dglplot$' "$status" 2>/dev/null; then
      pid=${status#/proc/}
      pid=${pid%/status}
    fi
  done
  [ -n "$pid" ] || fail "no dglplot process under the pane's shell"
}

# A fingerprint of the window's pixels, or "none" when xwd cannot read the
# window: a fingerprint of nothing would look like a picture that never
# changes. The callers then look the window up again (looked_up).
shot() {
  if xwd -silent -id "$window" >"$work/shot.xwd" 2>"$work/shot.err" &&
    [ -s "$work/shot.xwd" ]; then
    md5sum <"$work/shot.xwd" | cut -d' ' -f1
  else
    echo none
  fi
}

# After a shot of "none": the window's id again, if it has one.
looked_up() { [ "$1" != none ] || window=$(window_id) || window=none; }

# What the program, its window host and the window were doing, for a
# failure's message.
state() {
  shell=$(T display -p -t k '#{pane_pid}' 2>/dev/null)
  for status in /proc/[0-9]*/status; do
    grep -q "^PPid:[[:space:]]*$shell\$" "$status" 2>/dev/null || continue
    dir=${status%/status}
    echo "program ${dir#/proc/}: $(grep '^State:' "$status") wchan $(cat "$dir/wchan" 2>/dev/null)"
    parent=${dir#/proc/}
    for child in /proc/[0-9]*/status; do
      grep -q "^PPid:[[:space:]]*$parent\$" "$child" 2>/dev/null || continue
      cdir=${child%/status}
      echo "its child ${cdir#/proc/} $(tr '\0' ' ' <"$cdir/cmdline" 2>/dev/null): $(grep '^State:' "$child") wchan $(cat "$cdir/wchan" 2>/dev/null)"
    done
  done
  echo "window $window; last xwd error: $(cat "$work/shot.err" 2>/dev/null)"
  echo "windows: $(xdotool search --name . getwindowname %@ 2>&1 | tr '\n' ';')"
}

# Waits until the picture has stopped changing; its fingerprint is then in
# $picture.
settle() {
  picture=$(shot)
  i=0
  while [ $i -lt 100 ]; do
    sleep 0.2
    now=$(shot)
    looked_up "$now"
    [ "$now" = "$picture" ] && [ "$now" != none ] && return 0
    picture=$now
    i=$((i + 1))
  done
  fail "the window's picture never settles; $(state)"
}

# Waits until the window's picture is (`=`) or is not (`!=`) the one
# fingerprinted as WANT, then until it settles (in $picture). WHAT names the
# key for the failure.
picture_becomes() {
  i=0
  while [ $i -lt 300 ]; do
    now=$(shot)
    looked_up "$now"
    if [ "$now" != none ]; then
      case $1 in
        =) [ "$now" = "$2" ] && { settle; return 0; } ;;
        !=) [ "$now" != "$2" ] && { settle; return 0; } ;;
      esac
    fi
    sleep 0.1
    i=$((i + 1))
  done
  fail "$3: the window's picture is not $1 the one before; $(state)"
}

# Types KEY (a tmux key name) in the pane: picture_becomes OP WANT.
typed_gives() {
  T send-keys -t k "$1"
  picture_becomes "$2" "$3" "key $1 typed in the terminal"
}

# Presses KEY (an X key name) in the window: picture_becomes OP WANT.
pressed_gives() {
  xdotool key --window "$window" "$1"
  picture_becomes "$2" "$3" "key $1 pressed in the window"
}

# The terminal's canonical input and echo: "icanon echo " when restored,
# "-icanon -echo " in raw mode.
mode() { stty -a -F "$tty" | tr ' ;' '\n\n' | grep -x -e '-\?icanon' -e '-\?echo' | tr '\n' ' '; }

ended_with() {
  wait_file "$work/rc"
  [ "$(cat "$work/rc")" = "$1" ] || fail "$2: exit code $(cat "$work/rc"), not $1"
  [ "$(mode)" = "icanon echo " ] || fail "$2: the terminal's mode is $(mode)"
  ! xdotool search --name "$title" >/dev/null 2>&1 || fail "$2: the window is still there"
}

# 1. The keys of the terminal.
start
[ "$(mode)" = "-icanon -echo " ] || fail "while the window shows, the terminal's mode is $(mode)"
settle
first=$picture
typed_gives r != "$first"
field=$picture
typed_gives r = "$first"
typed_gives L != "$first"
lines=$picture
typed_gives l = "$first"
typed_gives + != "$first"
[ "$picture" != "$field" ] && [ "$lines" != "$field" ] ||
  fail "R, L and + gave the same picture"
typed_gives 0 = "$first"
# The parameter k: [ a tenth down, { a hundredth; 0 the first value.
typed_gives [ != "$first"
coarse=$picture
typed_gives 0 = "$first"
typed_gives '{' != "$first"
[ "$picture" != "$coarse" ] || fail "{ typed in the terminal stepped as [ does"
typed_gives 0 = "$first"
typed_gives Right != "$first"
typed_gives H != "$picture"
typed_gives E != "$picture"
# Nothing typed was echoed into the pane.
T capture-pane -p -t k | grep -q '[[:graph:]]' && fail "the typed keys were echoed"
T send-keys -t k Escape
ended_with 0 "Esc typed in the terminal"

# 2. Ctrl-C: the program ends by SIGINT.
start
settle
T send-keys -t k C-c
ended_with 130 "Ctrl-C"

# 3. The window closed (destroyed from outside).
start
settle
xdotool windowclose "$window"
wait_pane "Grafikfenster geschlossen"
ended_with 69 "the closed window"

# 4. A crash.
start
settle
program
kill -SEGV "$pid"
wait_pane "Runtime error 216"
ended_with 216 "a crash"

# 5. Standard input a pipe: the terminal stays as it is, the window's own
# keys drive the picture.
mkfifo "$work/keys"
sleep 600 >"$work/keys" &
writer=$!
trap 'kill $writer $xvfb 2>/dev/null; tmux_cleanup' EXIT
start "$work/keys"
settle
first=$picture
[ "$(mode)" = "icanon echo " ] || fail "with a pipe, the terminal's mode is $(mode)"
pressed_gives r != "$first"
pressed_gives r = "$first"
pressed_gives bracketleft != "$first"
coarse=$picture
pressed_gives 0 = "$first"
pressed_gives braceleft != "$first"
[ "$picture" != "$coarse" ] || fail "{ pressed in the window stepped as [ does"
# The window is gone before the key is let go: X says so.
xdotool key --window "$window" Escape 2>/dev/null
ended_with 0 "Esc in the window (pipe)"
kill $writer 2>/dev/null

# 6. A background job of an interactive shell: the terminal is the shell's.
# The program neither changes its mode nor stops (SIGTTOU), and the
# window's keys drive the picture.
if command -v bash >/dev/null 2>&1; then
  rm -f "$work/rc"
  new_server
  T new-session -d -s k -x 100 -y 30 \
    "cd '$work' && TERM=screen-256color PS1='ready\$ ' bash --norc --noprofile -i" \
    </dev/null || fail "tmux could not start"
  tty=$(T display -p -t k '#{pane_tty}')
  wait_pane 'ready$'
  T send-keys -t k "DGLPLOT_GRAPHICS=sdl '$exe' show --dx y --dy '-k*sin(x)' --param k=1 & wait \$!; echo \$? >rc" Enter
  window=$(window_id) || fail "no picture window from a background job"
  settle
  first=$picture
  program
  grep -q '^State:[[:space:]]*T' "/proc/$pid/status" && fail "the background job stopped"
  [ "$(mode)" = "icanon echo " ] || fail "in a background job, the terminal's mode is $(mode)"
  pressed_gives r != "$first"
  xdotool key --window "$window" Escape 2>/dev/null
  # The shell's line editor has the terminal again: its mode is the shell's.
  wait_file "$work/rc"
  [ "$(cat "$work/rc")" = 0 ] || fail "background job: exit code $(cat "$work/rc"), not 0"
fi
echo "PASS"
exit 0
