#!/bin/sh
# The instructions one design calculation of the benchmark's air system
# spends on its preparation (reading the project: every space record with
# its checks, the results header, the weather summary, the zone exhaust, the
# load engine's weather up to its first zone) and on the whole calculation,
# counted by callgrind: counts that other programs on the machine do not
# disturb, unlike the benchmark's times.
#
#   bench/designday/count-preparation.sh <build folder> [TransferFunction|RadiantTimeSeries]
#
# Prints both counts. The callgrind files stay in the current folder,
# callgrind.<method>.out.1 the preparation and .2 the engines, for
# `callgrind_annotate --inclusive=yes` to show where the instructions went.
set -eu
build=$1
method=${2:-TransferFunction}
out=callgrind.$method.out
rm -f "$out" "$out".*
valgrind --tool=callgrind --callgrind-out-file="$out" \
  "$build/bench/designday/designday_bench" --benchmark_filter="/$method\$" --benchmark_min_time=0.001 >/dev/null 2>&1
total() { sed -n "s/^summary: *//p" "$1"; }
preparation=$(total "$out.1")
engines=$(total "$out.2")
echo "$method preparation $preparation whole $((preparation + engines))"
