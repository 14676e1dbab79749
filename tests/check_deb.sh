#!/bin/sh
# Makes the Debian package from a build tree into a scratch folder and checks
# it: its files and owners, its control fields, its program run unpacked
# (never installed) and lintian without errors. Skipped (77) without the
# Debian tools.
# Usage: tests/check_deb.sh BUILD_DIR VERSION
set -u
build=$1
version=$2
for tool in dpkg-deb dpkg-shlibdeps lintian; do
  command -v $tool >/dev/null || { echo "no $tool"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb="$scratch/dglplot_${version}_$arch.deb"
[ -f "$deb" ] || fail "cpack made no $deb"

contents=$(dpkg-deb -c "$deb") || fail "dpkg-deb -c $deb failed"
for path in ./usr/bin/dglplot ./usr/share/man/man1/dglplot.1.gz \
    ./usr/share/man/de/man1/dglplot.1.gz ./usr/share/doc/dglplot/copyright; do
  printf '%s\n' "$contents" | grep -q " $path\$" || fail "the package lacks $path"
done
printf '%s\n' "$contents" | awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' ||
  fail "files above are not owned by root"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = dglplot ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
field Depends | grep -q 'libc6' || fail "Depends: $(field Depends) (no libc6)"
for lib in libsdl2 libcairo2; do
  field Recommends | grep -q "$lib" || fail "Recommends: $(field Recommends) (no $lib)"
done

# The unpacked program runs; the working directory is the scratch folder, so
# no QKR.PAR of the caller's is read. y' = x*y, y(0) = 1 is exp(x^2/2).
dpkg-deb -x "$deb" "$scratch/root" || fail "dpkg-deb -x failed"
program="$scratch/root/usr/bin/dglplot"
# The copyright file is machine-readable and names the licence of LICENSE.
copyright="$scratch/root/usr/share/doc/dglplot/copyright"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$copyright" || fail "the copyright file is not in Debian's machine-readable format"
grep -q '^Copyright: 2026 the dglplot authors$' "$copyright" &&
  grep -q '^License: Expat$' "$copyright" &&
  grep -q '^MIT License$' "${0%/*}/../LICENSE" ||
  fail "the copyright file does not give the MIT (Expat) licence of LICENSE"
"$program" --version | grep -q '^dglplot ' || fail "the unpacked dglplot --version fails"
(cd "$scratch" && "$program" solve -f 'x*y' --xmin 0 --xmax 1 --y0 1 -e 1e-6 --csv -) \
  >"$scratch/points.csv" || fail "the unpacked dglplot solve fails"
[ "$(head -n 1 "$scratch/points.csv")" = "curve,x,y" ] ||
  fail "solve --csv - does not start with curve,x,y: $(head -n 3 "$scratch/points.csv")"
awk -F, 'NR > 1 { e = $3 / exp($2 * $2 / 2) - 1; if (e > 1e-5 || e < -1e-5) bad = 1; last = $2 }
         END { exit bad || NR < 10 || last < 1 }' "$scratch/points.csv" ||
  fail "solve's points are not y = exp(x^2/2) up to x = 1: $(tail -n 3 "$scratch/points.csv")"

# lintian with its own HOME and TMPDIR: no user settings, nothing outside.
report=$(HOME="$scratch" TMPDIR="$scratch" lintian --fail-on error "$deb" 2>&1) ||
  { printf '%s\n' "$report"; fail "lintian finds errors in the package"; }
exit 0
