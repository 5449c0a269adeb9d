#!/bin/sh
# Whether a dump tool writes the same files as in a reference made earlier.
#
#   bench/compare-dump.sh [--undated] <dump tool> <reference folder>
#
# The first run, with no reference folder yet, makes it (do that before the
# change); every later run makes the files again and compares them byte for
# byte. --undated compares report pages whose printed date is the day they
# were made: it compares them with every long-form date masked.
set -eu
undated=false
if [ "${1:-}" = "--undated" ]; then
  undated=true
  shift
fi
dump=$1
reference=$2
[ -x "$dump" ] || { echo "build $dump first"; exit 2; }
if [ ! -d "$reference" ] || [ -z "$(ls -A "$reference")" ]; then
  "$dump" "$reference"
  echo "reference made in $reference"
  exit 0
fi
now=$(mktemp -d)
trap 'rm -rf "$now"' EXIT
mkdir "$now/made" "$now/masked"
"$dump" "$now/made"
comparable() {
  if $undated; then
    sed -E 's/(January|February|March|April|May|June|July|August|September|October|November|December) [0-9]{2}, [0-9]{4}/<date>/g' "$1" > "$2"
  else
    cp "$1" "$2"
  fi
}
status=0
for file in "$reference"/*; do
  name=$(basename "$file")
  if [ ! -f "$now/made/$name" ]; then echo "missing: $name"; status=1; continue; fi
  comparable "$file" "$now/masked/before"
  comparable "$now/made/$name" "$now/masked/after"
  if ! cmp -s "$now/masked/before" "$now/masked/after"; then
    echo "differs: $name"
    status=1
  fi
done
[ $status -eq 0 ] && echo "every file is unchanged"
exit $status
