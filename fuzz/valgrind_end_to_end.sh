#!/bin/sh
# Runs the end-to-end tests of dglplot under valgrind memcheck: the desktop
# input flow (input dialog, picture, save, load, QKR.PAR; src/ui's tmux
# test), the desktop load test (keys and resizes) and the command line
# (solve, render, a compile error, a run fault, a missing file). Every
# process must end without a memcheck error or a leak. The resizes stop at
# 2x2: at one column ncursesw 6.4 reads outside its own line buffer inside
# doupdate() (a library fault; the desktop itself survives it).
# Usage: fuzz/valgrind_end_to_end.sh PATH/TO/dglplot
set -u
cd "$(dirname "$0")/.."
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
command -v valgrind >/dev/null 2>&1 || { echo "valgrind is not installed"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/logs" "$work/cli"
cat >"$work/bin/dglplot" <<SCRIPT
#!/bin/sh
exec valgrind --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite,indirect,possible \
  --suppressions=$PWD/fuzz/valgrind.supp \
  --log-file=$work/logs/vg.%p "$exe" "\$@"
SCRIPT
chmod +x "$work/bin/dglplot"
vg="$work/bin/dglplot"

status=0
sh src/ui/input_flow_tmux_test.sh "$vg" >"$work/input_flow.log" 2>&1 ||
  { echo "desktop input flow failed:"; cat "$work/input_flow.log"; status=1; }
DGLPLOT_LOAD_SIZES="60x20 132x43 20x6 200x60 2x2 100x30 45x12 80x25" \
  sh fuzz/desktop_load_tmux_test.sh "$vg" >"$work/load.log" 2>&1 ||
  { echo "desktop load failed:"; cat "$work/load.log"; status=1; }
(
  cd "$work/cli" || exit 1
  "$vg" solve -o default.qkr || echo "solve failed"
  "$vg" render default.qkr --png default.png || echo "render failed"
  "$vg" solve -f "1000*cos(100*x)" --xmin 0 --xmax 10 --y0 0 -e 1e-9 \
    -o steep.qkr --png steep.png || echo "steep solve failed"
  "$vg" solve -f "ln(x)" --xmin -1 --xmax 1 -o fault.qkr 2>/dev/null
  [ $? -eq 2 ] || echo "run fault: wrong exit code"
  "$vg" solve -f "x+" -o bad.qkr 2>/dev/null
  [ $? -eq 1 ] || echo "compile error: wrong exit code"
  "$vg" render missing.qkr --png missing.png 2>/dev/null
  [ $? -eq 66 ] || echo "missing file: wrong exit code"
) >"$work/cli.log" 2>&1
if grep -q . "$work/cli.log"; then
  echo "command line:"; cat "$work/cli.log"; status=1
fi

processes=$(ls "$work/logs" | wc -l)
bad=$(grep -L "ERROR SUMMARY: 0 errors" "$work/logs"/vg.* 2>/dev/null)
if [ -n "$bad" ]; then
  for log in $bad; do echo "--- $log"; cat "$log"; done
  status=1
fi
if [ $status -eq 0 ]; then
  echo "valgrind: $processes processes, no errors, no leaks"
fi
exit $status
