#!/bin/sh
# Start-up cost as whole processes: `dglplot --version`, `dglplot solve` of
# the default problem and a minimal C++ program that computes the same
# (bench/startup_baseline.cpp, same core, same output), each run many times
# by hyperfine (package hyperfine) in an empty folder, so that no QKR.PAR
# changes the problem. Prints hyperfine's table and the ratio of solve to
# the baseline; the aim is at most 1.5.
# Usage: bench/startup.sh BUILD_DIR
set -eu
build=$(cd "${1:-build}" && pwd)
dglplot=$build/src/app/dglplot
baseline=$build/bench/startup_baseline
for f in "$dglplot" "$baseline"; do
  [ -x "$f" ] || { echo "missing $f (build it first)"; exit 1; }
done
command -v hyperfine >/dev/null || { echo "hyperfine is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$dglplot" solve >solve.out
"$baseline" >baseline.out
cmp -s solve.out baseline.out || { echo "the baseline computes something else"; exit 1; }
if readelf -d "$dglplot" | grep -q 'NEEDED.*SDL'; then
  echo "warning: dglplot links SDL"
fi
echo "shared libraries loaded: dglplot $(ldd "$dglplot" | wc -l), baseline $(ldd "$baseline" | wc -l)"
hyperfine -N --warmup 20 --runs "${RUNS:-300}" --export-csv times.csv \
  "$baseline" "$dglplot solve" "$dglplot --version"
# times.csv: command,mean,stddev,... in seconds, one row per command.
awk -F, '$1 ~ /startup_baseline$/ { base = $2 } $1 ~ / solve$/ { solve = $2 }
  END { printf "dglplot solve / baseline = %.2f (aim: at most 1.5)\n", solve / base }' \
  times.csv
