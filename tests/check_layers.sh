#!/bin/sh
# Fails when a source file under src/ includes a header of a layer it may not
# use. The layers and what each may use are the table in README.md
# ("Development"); a lower layer never includes a higher one, the core never
# includes the text desktop (tv) or the picture display, and the command line
# includes neither. Only project headers ("...") are checked.
# Usage: tests/check_layers.sh [SOURCE_ROOT]
set -u
cd "${1:-.}" || exit 2

# Sets `layer` to the layer of a path relative to src/ (a source file or an
# included header). No subshells: the loop below runs once per include.
layer_of() {
  case "$1" in
    charset/*) layer=charset ;;
    tv/*) layer=tv ;;
    bgi/*) layer=bgi ;;
    real/*) layer=real ;;
    problem/ui/*) layer=problem_ui ;;
    problem/problem.* | problem/problem_test.cpp) layer=problem_state ;;
    problem/*) layer=problem_files ;;
    formula/*) layer=formula ;;
    graph/ui/*) layer=graph_ui ;;
    graph/plot_data* | graph/axis_scale*) layer=graph_data ;;
    graph/*) layer=graph_draw ;;
    solver/*) layer=solver ;;
    compute/*) layer=compute ;;
    messages/*) layer=messages ;;
    cli/*) layer=cli ;;
    app/*) layer=app ;;
    *) layer=unknown ;;
  esac
}

# Sets `may` to the layers a layer may include, its own among them.
core_below_files="compute solver graph_data formula problem_state real charset"
core="graph_draw problem_files $core_below_files"
allowed() {
  case "$1" in
    charset) may="" ;;
    tv | bgi | real) may="charset" ;;
    problem_state) may="real charset" ;;
    formula) may="problem_state real charset" ;;
    graph_data) may="formula problem_state real charset" ;;
    solver) may="graph_data formula problem_state real charset" ;;
    compute) may="solver graph_data formula problem_state real charset" ;;
    problem_files) may="$core_below_files" ;;
    graph_draw) may="problem_files $core_below_files bgi" ;;
    messages) may="$core" ;;
    cli) may="messages $core bgi" ;;
    graph_ui) may="messages $core bgi tv" ;;
    problem_ui) may="graph_ui messages $core bgi tv" ;;
    app) may="problem_ui graph_ui cli messages $core bgi tv" ;;
  esac
  may=" $1 $may "
}

status=0
for file in $(find src -name '*.h' -o -name '*.cpp'); do
  layer_of "${file#src/}"
  if [ "$layer" = unknown ]; then
    echo "$file: in no layer (add its folder to tests/check_layers.sh)"
    status=1
  fi
done
# One line per project include: FILE:HEADER.
includes=$(grep -rH --include='*.h' --include='*.cpp' '^#include "[^"]*/' src |
  sed 's/:#include "\([^"]*\)".*/:\1/')
for line in $includes; do
  file=${line%%:*}
  header=${line#*:}
  layer_of "${file#src/}"
  from=$layer
  allowed "$from"
  # A test may compare with what the command line gives for the same input.
  case "$file" in *_test.cpp) may="$may cli " ;; esac
  layer_of "$header"
  case "$may" in
    *" $layer "*) ;;
    *)
      echo "$file ($from) includes $header ($layer)"
      status=1
      ;;
  esac
done
[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
