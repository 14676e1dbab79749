#!/bin/sh
# Fails when a source file under src/ includes a header of a layer it may not
# use. The layers are the folders of src/, in the order of the table in
# README.md ("Development"); a lower layer never includes a higher one, the
# core never includes the text desktop (tv) or the picture outputs (bgi), the
# files and the words (messages) reach neither the computation (compute) nor
# the drawing (draw), and the command line includes neither tv nor ui. Only project headers ("...")
# are checked.
# Usage: tests/check_layers.sh [SOURCE_ROOT]
set -u
cd "${1:-.}" || exit 2

# The layers bottom-up, one folder of src/ each (a sub-folder such as
# bgi/png or draw/svg belongs to its parent's layer). tv and bgi are the
# platform beside the core: they know nothing of ODEs.
layers="charset tv bgi real model formula solver compute files draw messages ui cli app"

# Sets `layer` to the layer of a path relative to src/ (a source file or an
# included header): its first folder. No subshells: the loop below runs once
# per include.
layer_of() {
  layer=${1%%/*}
  case " $layers " in
    *" $layer "*) ;;
    *) layer=unknown ;;
  esac
}

# Sets `may` to the layers a layer may include, its own among them.
core="files compute solver formula model real charset"
allowed() {
  case "$1" in
    charset) may="" ;;
    tv | bgi | real) may="charset" ;;
    model) may="real charset" ;;
    formula) may="model real charset" ;;
    solver) may="formula model real charset" ;;
    compute) may="solver formula model real charset" ;;
    files) may="formula model real charset" ;;
    draw) may="$core bgi" ;;
    messages) may="files solver formula model real charset bgi" ;;
    ui) may="messages draw $core bgi tv" ;;
    cli) may="messages draw $core bgi" ;;
    app) may="ui cli messages draw $core bgi tv" ;;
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
# The folders of src/, CMake's list of them and the README's table (read
# bottom-up) are the same layers in the same order.
folders=$(ls -d src/*/ | sed 's|src/||; s|/||' | sort | tr '\n' ' ')
sorted_layers=$(echo $layers | tr ' ' '\n' | sort | tr '\n' ' ')
[ "$folders" = "$sorted_layers" ] ||
  { echo "src/ holds $folders, the layers are $sorted_layers"; status=1; }
cmake_order=$(sed -n '/^foreach(dir /,/)$/p' CMakeLists.txt |
  sed 's/foreach(dir//; s/)//' | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
[ "$cmake_order" = "$layers" ] ||
  { echo "CMakeLists.txt adds $cmake_order, the layers are $layers"; status=1; }
readme_order=$(grep -o '^| `src/[a-z]*`' README.md | sed 's/.*src\///; s/`//' |
  sed -n '1!G;h;$p' | tr '\n' ' ' | sed 's/ $//')
[ "$readme_order" = "$layers" ] ||
  { echo "README.md's table, bottom-up: $readme_order; the layers: $layers"; status=1; }
[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
