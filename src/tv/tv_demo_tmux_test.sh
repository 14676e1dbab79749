#!/bin/sh
# End-to-end test of the curses back end: runs tv_demo in a detached tmux
# session on a private server and drives it with keys.
# Usage: tv_demo_tmux_test.sh path/to/tv_demo
set -u
demo=$1
. "$(dirname "$0")/../../tests/tmux_session.sh"
tmux_session tv-e2e e2e
export LC_ALL=C.UTF-8 LANG=C.UTF-8

T new-session -d -s e2e -x 80 -y 25 "TERM=screen \"$demo\"; echo EXITED \$?; sleep 30" \
  </dev/null || fail "cannot start tmux"

wait_pane "Alt-X Exit  F10 Menu  Esc Fenster schließen"
wait_pane "Eingabe  Laden  Info"

# Alt+E opens the dialog; Ende is focused, Tab wraps to the name line, whose
# text is selected so typing replaces it; Enter presses the default Bild.
T send-keys -t e2e M-e
wait_pane "═ Eingabe ═"
wait_pane "cos(x)*y"
T send-keys -t e2e Tab "y'=ö" Enter
wait_pane "Name: y'=ö"
wait_pane "Wert:  -8.0000"
T send-keys -t e2e Enter
sleep 0.3
T capture-pane -p -t e2e | grep -qF "Information" && fail "message box still shown"

# Alt+L opens the file dialog; Esc cancels it.
T send-keys -t e2e M-l
wait_pane "Datei öffnen"
wait_pane "*.QKR"
T send-keys -t e2e Escape
sleep 0.3
T capture-pane -p -t e2e | grep -qF "Datei öffnen" && fail "file dialog still shown"

# F10 activates the menu bar; Right twice moves to Info; Enter chooses it.
T send-keys -t e2e F10
sleep 0.2
T send-keys -t e2e Right Right Enter
wait_pane "Grüße aus dem Textmodus"
T send-keys -t e2e Escape
sleep 0.3
T capture-pane -p -t e2e | grep -qF "Grüße" && fail "Esc did not close the box"

# Alt-X ends the program with exit code 0 and leaves the terminal clean.
T send-keys -t e2e M-x
wait_pane "EXITED 0"
echo "PASS"
exit 0
