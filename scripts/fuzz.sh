#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each over its seed corpus in
# fuzz/corpus/<target>/ for a bounded time (default 10 seconds each; CI uses
# the default). New inputs found go to a scratch folder, not into the corpus;
# a crash leaves its input in build/fuzz/crashes/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
scripts/install-deps.sh

build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUENDREL_BUILD_FUZZ=ON -DQUENDREL_BUILD_TESTS=OFF -DQUENDREL_BUILD_BENCH=OFF -DQUENDREL_BUILD_GUI=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

mkdir -p "$build/crashes"
status=0
for target in "$build"/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=fuzz/corpus/$name
  scratch=$(mktemp -d)
  mkdir -p "$corpus"
  echo "=== $name ($seconds s)"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$build/crashes/$name-" -print_final_stats=1 "$scratch" "$corpus" \
       > "$build/$name.log" 2>&1; then
    echo "FAILED: $name (see $build/$name.log and $build/crashes/)"
    tail -30 "$build/$name.log"
    status=1
  else
    grep -E '^stat::(number_of_executed_units|new_units_added)|cov:' "$build/$name.log" | tail -3
  fi
  rm -rf "$scratch"
done
exit $status
