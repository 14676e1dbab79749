#!/bin/sh
# The picture window starts no D-Bus of its own: without a session bus,
# libdbus would autolaunch one (dbus-launch and a bus daemon that outlives
# the window). A dbus-launch of our own on the PATH says whether it ran.
# Usage: no_bus_xvfb_test.sh PATH/TO/dglplot
set -u
exe=$1
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
done
work=$(mktemp -d)
fail() { echo "FAIL: $*"; exit 1; }
Xvfb -displayfd 5 -screen 0 800x600x24 -nolisten tcp 5>"$work/display" \
  >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb $show 2>/dev/null; rm -rf "$work"' EXIT
show=
i=0
while [ ! -s "$work/display" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$work/display" ] || fail "Xvfb did not start"

mkdir "$work/bin"
printf '#!/bin/sh\ntouch "%s/launched"\nexit 1\n' "$work" >"$work/bin/dbus-launch"
chmod +x "$work/bin/dbus-launch"
(cd "$work" && exec env -u DBUS_SESSION_BUS_ADDRESS PATH="$work/bin:$PATH" \
  DISPLAY=":$(cat "$work/display")" DGLPLOT_GRAPHICS=sdl \
  "$exe" show --dx y --dy -x </dev/null >/dev/null 2>&1) &
show=$!
i=0
until DISPLAY=":$(cat "$work/display")" xdotool search --onlyvisible \
  --name '^dglplot - ' >/dev/null 2>&1; do
  [ $i -lt 600 ] || fail "no picture window"
  sleep 0.1
  i=$((i + 1))
done
[ -e "$work/launched" ] && fail "the window ran dbus-launch"
echo "ok"
