#!/bin/sh
# Whether every result of the design calculation benchmark's air system is
# the same as in a reference made earlier, byte for byte.
#
#   bench/designday/check-results.sh <build folder> <reference folder>
#
# The first run, with no reference folder yet, makes it (do that before the
# change); every later run makes the results again and compares them.
set -eu
build=$1
reference=$2
dump=$build/bench/designday/designday_dump
[ -x "$dump" ] || { echo "build $dump first"; exit 2; }
if [ ! -d "$reference" ] || [ -z "$(ls -A "$reference")" ]; then
  "$dump" "$reference"
  echo "reference made in $reference"
  exit 0
fi
now=$(mktemp -d)
trap 'rm -rf "$now"' EXIT
"$dump" "$now"
status=0
for file in "$reference"/*; do
  name=$(basename "$file")
  if ! cmp "$file" "$now/$name"; then status=1; fi
done
[ $status -eq 0 ] && echo "the results are unchanged"
exit $status
