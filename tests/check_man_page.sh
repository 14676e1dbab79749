#!/bin/sh
# Renders the manual page with man -l (fails on any groff or man warning)
# and checks that it names every command and every long option that
# `dglplot --help` lists, its sections and every exit status.
# A translation names the headings of its language (the WORDs, instead of
# "EXIT STATUS" FORMULAS FILES) and, with --translates, every long option
# the original page names.
# Usage: tests/check_man_page.sh PAGE DGLPLOT [--translates ORIGINAL] [WORD...]
set -u
page=$1
program=$2
shift 2
original=
if [ "${1:-}" = --translates ]; then
  original=$2
  shift 2
fi
[ $# -gt 0 ] || set -- "EXIT STATUS" FORMULAS FILES
rendered=$(MANWIDTH=100 MAN_KEEP_FORMATTING= man --warnings -l "$page" 2>warnings.$$)
status=$?
if [ $status -ne 0 ] || [ -s warnings.$$ ]; then
  echo "man -l $page failed ($status):"
  cat warnings.$$
  rm -f warnings.$$
  exit 1
fi
rm -f warnings.$$
missing=0
for word in $("$program" --help | grep -o -- '--[a-z][a-z0-9]*' | sort -u) \
    solve render show QKR.PAR; do
  case "$rendered" in
    *"$word"*) ;;
    *) echo "the manual page does not name $word"; missing=1 ;;
  esac
done
for word in "$@"; do
  printf '%s\n' "$rendered" | grep -q "^$word\$" ||
    { echo "the manual page has no section $word"; missing=1; }
done
if [ -n "$original" ]; then
  for option in $(grep -o '\\-\\-[a-z][a-z0-9]*' "$original" | tr -d '\\' | sort -u); do
    case "$rendered" in
      *"$option"*) ;;
      *) echo "$original names $option, its translation $page does not"; missing=1 ;;
    esac
  done
fi
for code in 0 1 2 64 65 66 69 74 130; do
  printf '%s\n' "$rendered" | grep -q "^ *$code\$\|^ *$code  " ||
    { echo "the manual page does not explain exit status $code"; missing=1; }
done
exit $missing
