#!/bin/sh
# The desktop started without a terminal says so in one language: German by
# default whatever LANG and LC_ALL say, English with DGLPLOT_LANG=en or
# --lang en; the same for a terminal whose TERM curses does not know. Each
# text is checked whole, and the German and the English ones share no word
# but the names they both use.
# Usage: no_terminal_languages_test.sh PATH/TO/dglplot
set -u
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

german="dglplot: Die Oberfläche braucht ein Terminal: Standardeingabe und -ausgabe müssen ein Terminal sein.
Ohne Terminal: dglplot --help"
english="dglplot: The desktop needs a terminal: standard input and output must be a terminal.
Without a terminal: dglplot --help"
# Words both languages write the same (compared ignoring case).
shared="dglplot help terminal term no-such-term"

# Runs the desktop with standard input and output on files, the environment
# set by `env` arguments first; what it wrote on stderr goes to $work/err.
run() {
  (cd "$work" && env -u DGLPLOT_LANG -u LANGUAGE "$@" </dev/null \
    >"$work/out" 2>"$work/err")
  status=$?
  [ "$status" -eq 1 ] || fail "$*: exit $status, not 1"
  [ -s "$work/out" ] && fail "$*: wrote to standard output: $(cat "$work/out")"
  cat "$work/err"
}

# One lower-case word per line, without repeats.
words() {
  printf '%s\n' "$1" | tr -s ' :.()"=' '\n' | sed 's/^-*//' |
    tr '[:upper:]' '[:lower:]' | grep . | sort -u
}

expect() {
  what=$1
  wanted=$2
  shift 2
  got=$(run "$@")
  [ "$got" = "$wanted" ] || fail "$what ($*):
$got
instead of
$wanted"
}

expect German "$german" LANG=C "$exe"
expect "German whatever LANG says" "$german" \
  LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 LC_MESSAGES=en_US.UTF-8 "$exe"
expect "German asked for" "$german" DGLPLOT_LANG=en "$exe" --lang de
expect "English by DGLPLOT_LANG" "$english" DGLPLOT_LANG=en "$exe"
expect "English by --lang" "$english" LANG=de_DE.UTF-8 "$exe" --lang en

# On a terminal that curses cannot drive (script(1) gives a pseudo-terminal;
# its output ends lines with CR LF). The terminfo library keeps the screen
# record of its failed set-up for good, which a leak check would report as
# the program's: it is not checked here.
unknown_term() {
  (cd "$work" && env -u DGLPLOT_LANG TERM=no-such-term \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    script -qec "$*" /dev/null \
    </dev/null | tr -d '\r')
}
if command -v script >/dev/null; then
  got=$(unknown_term "'$exe'")
  [ "$got" = "dglplot: Die Oberfläche kann dieses Terminal nicht steuern (TERM=\"no-such-term\"): TERM prüfen.
Ohne Terminal: dglplot --help" ] || fail "German, unknown TERM: $got"
  german="$german
$got"
  got=$(unknown_term "'$exe' --lang en")
  [ "$got" = "dglplot: The desktop cannot drive this terminal (TERM=\"no-such-term\"): check TERM.
Without a terminal: dglplot --help" ] || fail "English, unknown TERM: $got"
  english="$english
$got"
fi

words "$german" >"$work/de.words"
words "$english" >"$work/en.words"
for word in $(comm -12 "$work/de.words" "$work/en.words"); do
  case " $shared " in
    *" $word "*) ;;
    *) fail "\"$word\" stands in both the German and the English text" ;;
  esac
done
exit 0
