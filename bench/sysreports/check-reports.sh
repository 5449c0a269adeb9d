#!/bin/sh
# Whether the system design reports of the 100-zone air system are the same
# as a reference made earlier: byte for byte, except the date printed on
# every page.
#
#   bench/sysreports/check-reports.sh <build folder> <reference folder>
#
# The first run, with no reference folder yet, makes it (do that before the
# change); every later run makes the reports again and compares them.
set -eu
build=$1
reference=$2
dump=$build/bench/sysreports/sysreports_dump
[ -x "$dump" ] || { echo "build $dump first"; exit 2; }
if [ ! -d "$reference" ] || [ -z "$(ls -A "$reference")" ]; then
  "$dump" "$reference"
  echo "reference made in $reference"
  exit 0
fi
now=$(mktemp -d)
trap 'rm -rf "$now"' EXIT
"$dump" "$now"
undated() {
  sed -E 's/(January|February|March|April|May|June|July|August|September|October|November|December) [0-9]{2}, [0-9]{4}/<date>/g' "$1"
}
status=0
for file in "$reference"/*; do
  name=$(basename "$file")
  if [ ! -f "$now/$name" ]; then echo "missing: $name"; status=1; continue; fi
  undated "$file" > "$now/before"
  undated "$now/$name" > "$now/after"
  if ! cmp -s "$now/before" "$now/after"; then
    echo "differs: $name"
    status=1
  fi
done
[ $status -eq 0 ] && echo "the reports are unchanged"
exit $status
