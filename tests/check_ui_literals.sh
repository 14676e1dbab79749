#!/bin/sh
# Fails when a string literal outside src/messages and src/charset holds a
# word of the user interface: every text the user reads comes from the
# message table, in both languages. Tests, test helpers, benchmarks and
# build tools are not the program and are not checked.
#
# A literal counts as words when it holds a letter outside ASCII (UTF-8, or
# a CP437 umlaut written as \x84, \x94, \x81, \x8E, \x99, \x9A, \xE1), a hot
# letter ("~X~"), two words of two or more letters side by side ("not
# found"), or is one capitalised word ("Error"). Markup (SVG) and the
# literals of tests/ui_literals_allowed.txt, each listed with its reason,
# are no user words.
# Usage: tests/check_ui_literals.sh [SOURCE_ROOT]
set -u
cd "${1:-.}" || exit 2
allowed=tests/ui_literals_allowed.txt
[ -r "$allowed" ] || { echo "cannot read $allowed"; exit 2; }

files=$(find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
  grep -v -e '^src/messages/' -e '^src/charset/' -e '_test\.cpp$' \
    -e '_for_test\.h$' -e '_test_util\.h$' -e '_benchmark\.cpp$' \
    -e '^src/bgi/tools/' -e '^src/tv/tv_demo\.cpp$' \
    -e '^src/tv/test_app\.h$' -e '^src/tv/fake_terminal\.h$' \
    -e '^src/bgi/png/golden\.cpp$')

# FILE:LITERAL for each literal that holds words and is not allowed.
# shellcheck disable=SC2086
found=$(LC_ALL=C awk -v allowed="$allowed" '
  BEGIN {
    while ((getline line < allowed) > 0) {
      if (line ~ /^#/ || line == "") continue
      # FILE<TAB>LITERAL<TAB>reason
      split(line, part, "\t")
      ok[part[1] "\t" part[2]] = 1
    }
  }
  function words(s) {
    if (s ~ /[\200-\377]/) return 1
    if (s ~ /\\x(84|94|81|8[Ee]|99|9[Aa]|[Ee]1)/) return 1
    if (s ~ /~[^~]+~/) return 1
    if (s ~ /^<|=\\"/) return 0          # markup: element and attribute names
    if (s ~ /[A-Za-z][A-Za-z]+ [A-Za-z][A-Za-z]+/) return 1
    if (s ~ /^[A-Z][a-z][a-z][a-z]+$/) return 1
    return 0
  }
  /^[ \t]*(\/\/|\/\*|\*|#include)/ { next }
  {
    text = $0
    while (match(text, /"([^"\\]|\\.)*"/)) {
      literal = substr(text, RSTART + 1, RLENGTH - 2)
      text = substr(text, RSTART + RLENGTH)
      if (words(literal) && !((FILENAME "\t" literal) in ok)) {
        print FILENAME ":" FNR ": \"" literal "\""
      }
    }
  }' $files)

if [ -n "$found" ]; then
  printf '%s\n' "$found"
  echo "These literals hold words the user reads: put them in the message"
  echo "table (src/messages), or, if they are no user text, in $allowed"
  echo "with the reason."
  exit 1
fi
