#!/usr/bin/env bash
# Builds and runs every test. With no argument both presets run (the normal
# build, then AddressSanitizer + UndefinedBehaviorSanitizer); name one preset
# (default, asan, tsan) to run only that.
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
done
[ -x scripts/check-style.sh ] && scripts/check-style.sh
echo "all tests passed"
