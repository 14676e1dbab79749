#!/bin/sh
# Installs the build into a scratch prefix and checks that the program runs
# from there and that man finds its pages there, the English and (with
# -L de) the German one.
# Usage: tests/check_install.sh BUILD_DIR
set -u
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null || exit 1
"$prefix/bin/dglplot" --version | grep -q '^dglplot ' ||
  { echo "$prefix/bin/dglplot does not run"; exit 1; }
example="$prefix/share/doc/dglplot/examples/pendulum.sys"
"$prefix/bin/dglplot" solve --problem "$example" --csv "$prefix/pendulum.csv" ||
  { echo "the installed $example does not compute"; exit 1; }
page="$prefix/share/man/man1/dglplot.1"
[ -f "$page" ] || { echo "no $page"; exit 1; }
MANPATH="$prefix/share/man" man -w dglplot | grep -q "^$page" ||
  { echo "man does not find dglplot under $prefix"; exit 1; }
page_de="$prefix/share/man/de/man1/dglplot.1"
[ -f "$page_de" ] || { echo "no $page_de"; exit 1; }
MANPATH="$prefix/share/man" man -L de -w dglplot | grep -q "^$page_de" ||
  { echo "man -L de does not find the German dglplot under $prefix"; exit 1; }
