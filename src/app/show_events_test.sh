#!/bin/sh
# show checks --event and --section as solve does: a bad text is one line
# on standard error, the same as solve's, exit 64, before anything is
# computed or shown (so no terminal is needed). A plot file takes none.
# The other options and a run that fails are read and reported the same.
# Usage: show_events_test.sh PATH/TO/dglplot
set -u
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Runs `dglplot ARGS` in $work without a terminal; its exit code goes to
# $status, its standard error to $work/err.
run() {
  (cd "$work" && DGLPLOT_LANG=en "$exe" "$@" </dev/null >"$work/out" \
    2>"$work/err")
  status=$?
}

# Each row: the expected line, then the options after the command.
check() {
  wanted=$1
  shift
  for command in solve show; do
    run "$command" "$@"
    [ "$status" -eq 64 ] || fail "$command $*: exit $status, not 64"
    [ "$(cat "$work/err")" = "dglplot: $wanted" ] ||
      fail "$command $*: $(cat "$work/err")"
    [ -s "$work/out" ] && fail "$command $*: wrote $(cat "$work/out")"
  done
}

check '--section "y=(0": right side, column 3: ")" expected' \
  --dx y --dy -x --section 'y=(0'
check '--section "y0": expected LEFT=RIGHT[:up|:down]' \
  --dx y --dy -x --section y0
check '--section "x=0:stop": unknown flag ":stop" (up, down)' \
  --ode "x'=v" --ode "v'=-x" --init x=1,v=0 --section 'x=0:stop'
check '--event "y=0:up:down": ":down" once too often (one direction, one stop)' \
  --dx y --dy -x --event 'y=0:up:down'
check '--section "y=0:up:down": ":down" once too often (one direction)' \
  --dx y --dy -x --section 'y=0:up:down'
check '--event "y*=1": left side, column 3: Constant, variable or function expected' \
  -f 'x*y' --event 'y*=1'

# show reads its options and reports a failed run by the same rules as
# solve: the same exit code and the same standard error, byte for byte.
same() {
  wanted=$1
  shift
  run solve "$@"
  [ "$status" -eq "$wanted" ] || fail "solve $*: exit $status, not $wanted"
  cp "$work/err" "$work/solve_err"
  run show "$@"
  [ "$status" -eq "$wanted" ] || fail "show $*: exit $status, not $wanted"
  cmp -s "$work/err" "$work/solve_err" ||
    fail "show $*: $(cat "$work/err"), solve: $(cat "$work/solve_err")"
  [ -s "$work/err" ] || fail "show $*: no reason given"
}
same 1 -f 'y+*x' --xmin 0 --xmax 1 --y0 0 -e 0.01
same 1 --dx 'y+*x' --dy -x
same 1 --ode "x'=v" --ode "v'=-x" --init x=1,v=0 --def 'r=x+*v'
same 64 -f y --dx y
same 64 --dx y --dy -x --param 2a=1
same 65 --dx y --dy -x --t0 abc
same 65 -f y --xmin 2 --xmax 1 --y0 0 -e 0.01

# A system file whose definition does not compile: show FILE names the
# definition as solve --problem FILE does.
cat >"$work/bad.sys" <<'EOF'
# dglplot system
dx/dt = r
dy/dt = -x
t0 = 0
t1 = 10
x0 = 1
y0 = 0
e = 1E-6
r := x+*y
EOF
run solve --problem bad.sys
cp "$work/err" "$work/solve_err"
run show bad.sys
[ "$status" -eq 1 ] || fail "show bad.sys: exit $status, not 1"
cmp -s "$work/err" "$work/solve_err" ||
  fail "show bad.sys: $(cat "$work/err"), solve: $(cat "$work/solve_err")"
grep -q '^r := x+\*y$' "$work/err" || fail "show bad.sys: $(cat "$work/err")"

# A plot file's picture has no events: one line and exit 64.
run show --section x=0 picture.QKR
[ "$status" -eq 64 ] || fail "show with a plot file: exit $status"
grep -q "^dglplot: show takes a plot file or the problem's options, not both" \
  "$work/err" || fail "show with a plot file: $(cat "$work/err")"
echo "show --event, --section and the shared rules: ok"
