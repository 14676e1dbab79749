#!/bin/sh
# Terminal replies that arrive late (after a program stopped waiting for
# them) must not become keys in the desktop: kitty's graphics reply (APC),
# the device attributes and the text area size, sent into an open dialog
# whose name line has the focus, neither close it (Esc) nor type into it.
# Usage: late_reply_tmux_test.sh path/to/tv_demo
set -u
demo=$1
. "$(dirname "$0")/../../tests/tmux_session.sh"
tmux_session tv-late e2e
export LC_ALL=C.UTF-8 LANG=C.UTF-8

T new-session -d -s e2e -x 80 -y 25 "TERM=screen \"$demo\"; echo EXITED \$?; sleep 30" \
  </dev/null || fail "cannot start tmux"
wait_pane "Eingabe  Laden  Info"
T send-keys -t e2e M-e
wait_pane "═ Eingabe ═"
T send-keys -t e2e Tab
sleep 0.2

# ESC _ G i = 3 1 ; O K ESC \   ESC [ ? 6 2 ; 4 ; 2 2 c   ESC [ 4 ; 4 8 0 ; 8 0 0 t
hex() { printf '%s' "$1" | od -An -tx1 | tr -s ' \n' ' '; }
# shellcheck disable=SC2046
T send-keys -t e2e -H 1b $(hex '_Gi=31;OK') 1b 5c \
  1b $(hex '[?62;4;22c') 1b $(hex '[4;480;800t')
T send-keys -t e2e "ok"
sleep 0.3
T capture-pane -p -t e2e | grep -qF "═ Eingabe ═" || fail "the dialog was closed"
# Enter presses Bild: the box shows the name line as typed.
T send-keys -t e2e Enter
wait_pane "Name: ok"
T capture-pane -p -t e2e | grep -qE "Gi=31|62;4|480" && fail "a reply was typed"
T send-keys -t e2e Escape
wait_pane ! "Name: ok"
T send-keys -t e2e M-x
wait_pane "EXITED 0"
echo "PASS"
exit 0
