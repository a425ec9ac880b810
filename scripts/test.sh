#!/usr/bin/env bash
# Builds and runs every test. With no argument both presets run (the normal
# build, then AddressSanitizer + UndefinedBehaviorSanitizer); name one preset
# (default, asan, tsan, tsan-gui) to run only that. The run without arguments ends with
# a short run of the fuzz targets (scripts/fuzz.sh 10). The default preset is
# also packaged and installed into a scratch root (scripts/install-test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

presets=("$@")
[ ${#presets[@]} -eq 0 ] && presets=(default asan)

jobs=$(nproc)
for preset in "${presets[@]}"; do
  echo "=== preset $preset ==="
  werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  cmake --preset "$preset" -DQUENDREL_WERROR="$werror" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  # Widget tests need no display: they run on Qt's offscreen platform.
  QT_QPA_PLATFORM=offscreen ctest --preset "$preset" -j "$jobs"
  # The normal build is also packaged and installed into a scratch root.
  if [ "$preset" = default ]; then
    echo "=== install test ==="
    scripts/install-test.sh build/default
  fi
done
# The full run also builds once as a plain `cmake -S . -B build` does, with
# CMake's default generator (Unix Makefiles): the programs and the files made
# from them (icons, translations, manual pages), where the generators differ.
if [ $# -eq 0 ]; then
  echo "=== plain CMake build (Unix Makefiles) ==="
  cmake -S . -B build/make -G "Unix Makefiles" >/dev/null
  cmake --build build/make -j "$jobs" --target quendrel quendrel-cli quendrel-sim quendrel_docs
fi
# The full run (no preset named, as in CI) also gives every fuzz target ten
# seconds on its seed corpus, with AddressSanitizer and UBSan.
if [ $# -eq 0 ]; then
  echo "=== fuzz targets ==="
  scripts/fuzz.sh 10
fi
[ -x scripts/check-style.sh ] && scripts/check-style.sh
echo "all tests passed"
