#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in build/fuzz, and runs each for SECONDS (default 60) from its seed corpus with its dictionary.
# A crash, a sanitizer report or a broken property stops the run with a non-zero status; the
# input that found it is left in build/fuzz (crash-*, leak-*, timeout-*).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
# FUZZ_SEED makes a run repeatable (CI sets it, so that a red run is the code's doing and can be
# run again as it was); without it every run explores afresh.
seed=${FUZZ_SEED:-0}
build="$here/build/fuzz"
options=(-G Ninja -DCMAKE_CXX_COMPILER=clang++)
if command -v ccache >/dev/null 2>&1; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$here"
fi
cmake -S "$here/fuzz" -B "$build" "${options[@]}" >/dev/null
cmake --build "$build"
cd "$build"
for target in ItemReader ModelFile ProjectRecords Project HeightMap HeightmapImport WeightMap; do
  # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
  mkdir -p "corpus/$target"
  echo "fuzz: $target for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
    "./fuzz_$target" -max_total_time="$seconds" -seed="$seed" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict="$here/fuzz/$target.dict" "corpus/$target" "$here/fuzz/corpus/$target" 2>"$target.log" ||
    { tail -n 60 "$target.log" >&2; echo "fuzz: $target found a problem (input and log in $build)" >&2; exit 1; }
  grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$target.log" | tail -n 2 || true
done
