#!/bin/sh
# What the picture's layers cost, as whole processes: `dglplot solve --png`
# plain against the same with the slope field and 16 added solutions (and
# against --lines and SVG/PDF output). Prints the mean wall time per run and
# the ratio to the plain run.
# Usage: bench/layers.sh [DGLPLOT] [RUNS]
set -eu
program=$(realpath "${1:-build/src/app/dglplot}")
runs=${2:-20}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

starts=""
for x in -8 -6 -4 -2; do
  for y in 0.5 1 1.5 2; do
    starts="$starts --start $x,$y"
  done
done

# Mean wall time of one run of `dglplot solve $*`, in milliseconds.
mean_ms() {
  start=$(date +%s%N)
  i=0
  while [ $i -lt "$runs" ]; do
    "$program" solve "$@" >/dev/null
    i=$((i + 1))
  done
  end=$(date +%s%N)
  echo $(((end - start) / runs / 1000))
}

plain=$(mean_ms --png plain.png)
echo "solve --png                                      $(echo "$plain" | awk '{printf "%8.2f ms", $1 / 1000}')"
for options in "--field $starts" "--field $starts --lines" \
    "--svg a.svg" "--pdf a.pdf" "--field $starts --pdf a.pdf"; do
  # shellcheck disable=SC2086
  t=$(mean_ms --png layers.png $options)
  label=$(echo "$options" | sed "s/$starts/--start x16/" | sed 's/^ *//')
  printf 'solve --png %-36s %8.2f ms  %5.2fx\n' "$label" \
    "$(echo "$t" | awk '{print $1 / 1000}')" \
    "$(echo "$t $plain" | awk '{print $1 / $2}')"
done
