#!/bin/sh
# Whether every result of the design calculation benchmark's air system is
# the same as in a reference made earlier, byte for byte.
#
#   bench/designday/check-results.sh <build folder> <reference folder>
#
# The first run, with no reference folder yet, makes it (do that before the
# change); every later run makes the results again and compares them.
set -eu
exec "$(dirname "$0")/../compare-dump.sh" "$1/bench/designday/designday_dump" "$2"
