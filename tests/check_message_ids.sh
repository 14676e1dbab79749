#!/bin/sh
# Fails when a message id of src/messages/message_id.h is used nowhere but in
# the table itself and in tests: a text nobody shows is a text nobody keeps
# true. A use is "Id::Name" (MessageId::Name, or Id::Name under an alias) in
# a source file outside message_table.cpp, message_id.h and the tests.
# Usage: tests/check_message_ids.sh [SOURCE_ROOT]
set -u
cd "${1:-.}" || exit 2

ids=$(sed -n '/^enum class MessageId/,/^};/p' src/messages/message_id.h |
  sed -n 's/^ *\([A-Z][A-Za-z0-9]*\),.*/\1/p')
if [ -z "$ids" ]; then
  echo "no message ids found in src/messages/message_id.h"
  exit 2
fi

sources=$(find src -name '*.cpp' -o -name '*.h' |
  grep -v -e '_test\.cpp$' -e '_for_test\.h$' \
    -e '^src/messages/message_table\.cpp$' -e '^src/messages/message_id\.h$')

status=0
for id in $ids; do
  # shellcheck disable=SC2086
  if ! grep -q -E "Id::$id([^A-Za-z0-9_]|$)" $sources; then
    echo "MessageId::$id is never used: remove it or show it"
    status=1
  fi
done
exit $status
