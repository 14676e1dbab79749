#!/bin/sh
# End-to-end test of the curses back end: runs tv_demo in a detached tmux
# session on a private server and drives it with keys.
# Usage: tv_demo_tmux_test.sh path/to/tv_demo
set -u
demo=$1
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux not installed"
  exit 77
fi
export LC_ALL=C.UTF-8 LANG=C.UTF-8
socket="tv-e2e-$$"
t() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { t kill-server >/dev/null 2>&1; }
trap cleanup EXIT INT TERM

fail() {
  echo "FAIL: $1"
  echo "---- screen ----"
  t capture-pane -p -t e2e 2>/dev/null
  exit 1
}

# Waits until the screen contains the text (up to 10 s).
wait_for() {
  i=0
  while [ $i -lt 100 ]; do
    if t capture-pane -p -t e2e 2>/dev/null | grep -qF -- "$1"; then
      return 0
    fi
    sleep 0.1
    i=$((i + 1))
  done
  fail "screen never showed: $1"
}

t new-session -d -s e2e -x 80 -y 25 "TERM=screen \"$demo\"; echo EXITED \$?; sleep 30" \
  </dev/null || fail "cannot start tmux"

wait_for "Alt-X Exit  F10 Menu  Esc Fenster schließen"
wait_for "Eingabe  Laden  Info"

# Alt+E opens the dialog; Ende is focused, Tab wraps to the name line, whose
# text is selected so typing replaces it; Enter presses the default Bild.
t send-keys -t e2e M-e
wait_for "═ Eingabe ═"
wait_for "cos(x)*y"
t send-keys -t e2e Tab "y'=ö" Enter
wait_for "Name: y'=ö"
wait_for "Wert:  -8.0000"
t send-keys -t e2e Enter
sleep 0.3
t capture-pane -p -t e2e | grep -qF "Information" && fail "message box still shown"

# Alt+L opens the file dialog; Esc cancels it.
t send-keys -t e2e M-l
wait_for "Datei öffnen"
wait_for "*.QKR"
t send-keys -t e2e Escape
sleep 0.3
t capture-pane -p -t e2e | grep -qF "Datei öffnen" && fail "file dialog still shown"

# F10 activates the menu bar; Right twice moves to Info; Enter chooses it.
t send-keys -t e2e F10
sleep 0.2
t send-keys -t e2e Right Right Enter
wait_for "Grüße aus dem Textmodus"
t send-keys -t e2e Escape
sleep 0.3
t capture-pane -p -t e2e | grep -qF "Grüße" && fail "Esc did not close the box"

# Alt-X ends the program with exit code 0 and leaves the terminal clean.
t send-keys -t e2e M-x
wait_for "EXITED 0"
echo "PASS"
exit 0
