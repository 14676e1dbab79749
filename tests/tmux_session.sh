# Shared part of the tmux end-to-end tests, sourced with `.` (POSIX sh).
# The program under test runs in a private tmux server with its own -L
# socket, so a user's tmux is never touched, and nothing needs a terminal of
# its own (CI).
#
# After sourcing, a test calls
#   tmux_session NAME TARGET [TENTHS]
# which skips the test (exit 77) when tmux is missing, makes $work (a
# temporary directory) and arranges that the server, its sockets and $work
# are removed at exit. NAME prefixes the socket names (NAME-<pid>-<n>),
# TARGET is the session that the helpers below look at, TENTHS is how many
# 0.1-s polls wait_pane and wait_file make before they fail (default 100).
#
#   new_server        ends the current server and moves to a fresh socket;
#                     call it before each further new-session (one server
#                     per run of the program, because a new client could
#                     otherwise reach a server that is still shutting down).
#   T ARGS...         tmux on the current private server
#   fail TEXT         prints TEXT and the pane, exits 1
#   wait_pane TEXT    polls until the pane shows TEXT (or, as
#   wait_pane ! TEXT  here, until it no longer does)
#   wait_file PATH    polls until PATH exists and is not empty
#   run_in_pane COLS ROWS COMMAND
#                     on a fresh server (new_server), session TARGET runs
#                     the shell command line COMMAND in $work with
#                     TERM=screen-256color in a COLS x ROWS pane; its exit
#                     code goes to $work/rc, and the pane stays open after.

tmux_session() {
  if ! command -v tmux >/dev/null 2>&1; then
    echo "tmux is not installed: skipped"
    exit 77
  fi
  tmux_name=$1
  tmux_target=$2
  tmux_polls=${3:-100}
  unset TMUX
  tmux_run=0
  tmux_socket="$tmux_name-$$-$tmux_run"
  work=$(mktemp -d)
  trap tmux_cleanup EXIT
  trap 'exit 1' INT TERM HUP
}

T() { tmux -L "$tmux_socket" -f /dev/null "$@"; }

tmux_cleanup() {
  T kill-server >/dev/null 2>&1
  tmux_i=0
  while [ "$tmux_i" -le "$tmux_run" ]; do
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$tmux_name-$$-$tmux_i"
    tmux_i=$((tmux_i + 1))
  done
  rm -rf "$work"
}

new_server() {
  T kill-server >/dev/null 2>&1
  tmux_run=$((tmux_run + 1))
  tmux_socket="$tmux_name-$$-$tmux_run"
}

fail() {
  echo "FAIL: $*"
  echo "--- pane:"
  T capture-pane -p -t "$tmux_target" 2>/dev/null
  exit 1
}

wait_pane() {
  tmux_negate=0
  if [ "$1" = "!" ]; then
    tmux_negate=1
    shift
  fi
  tmux_i=0
  while [ $tmux_i -lt "$tmux_polls" ]; do
    if T capture-pane -p -t "$tmux_target" 2>/dev/null | grep -q -F -- "$1"; then
      [ $tmux_negate -eq 0 ] && return 0
    else
      [ $tmux_negate -eq 1 ] && return 0
    fi
    sleep 0.1
    tmux_i=$((tmux_i + 1))
  done
  if [ $tmux_negate -eq 0 ]; then
    fail "never saw: $1"
  else
    fail "still see: $1"
  fi
}

wait_file() {
  tmux_i=0
  while [ ! -s "$1" ] && [ $tmux_i -lt "$tmux_polls" ]; do
    sleep 0.1
    tmux_i=$((tmux_i + 1))
  done
  [ -s "$1" ] || fail "$1 was not written"
}

run_in_pane() {
  rm -f "$work/rc"
  new_server
  T new-session -d -s "$tmux_target" -x "$1" -y "$2" \
    "cd '$work' && TERM=screen-256color $3; echo \$? >rc; exec cat" \
    </dev/null || fail "tmux could not start"
}
