#!/usr/bin/env bash
# Installs what is missing, builds, and runs the benchmarks one after the other (never beside each other, so that
# each has the machine to itself as far as it can). Each prints its figures as ratios against a baseline and fails
# only when a ratio is far off; the figures are gathered at the end. Arguments go to every benchmark program,
# e.g. --gtest_filter='DruckVergleich.*'.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing
build -DVELMORA_TESTS=ON
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
zahlen=$(mktemp)
trap 'rm -f "$zahlen"' EXIT
rc=0
for programm in build/bin/bench_*; do
    echo "== ${programm##*/}"
    "$programm" "$@" | tee -a "$zahlen" || rc=1
done
echo
echo "Figures (program against its baseline):"
grep -F '[ BENCHMARK ]' "$zahlen" || true
exit $rc
