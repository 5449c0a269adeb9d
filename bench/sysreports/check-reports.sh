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
exec "$(dirname "$0")/../compare-dump.sh" --undated "$1/bench/sysreports/sysreports_dump" "$2"
