#!/usr/bin/env bash
# Style is the tools' job: every C++ file must be as clang-format leaves it
# (.clang-format), and the core must pass the clang-tidy checks of .clang-tidy
# without a finding (needs a configured build for compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."

files=$(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run -Werror $files 2>/tmp/clang-format.$$; then
  head -40 /tmp/clang-format.$$
  rm -f /tmp/clang-format.$$
  echo "style: run 'clang-format -i' on the files above"
  exit 1
fi
rm -f /tmp/clang-format.$$
echo "style: clang-format clean"

# clang-tidy over the program's own sources (not the tests), with the
# compile commands of the normal build. It costs about 16 processor-minutes:
# on a machine with fewer than 8 cores it runs only when QUENDREL_TIDY=1, so a
# small CI machine stays well inside its time; QUENDREL_TIDY=0 skips it anywhere
# (a quick format check while working).
# The header filter is proved first: it is cheap, and a filter that matched
# no header would make the whole run below report "clean" unseen.
scripts/check-tidy-filter.sh
if [ "${QUENDREL_TIDY:-}" = "0" ]; then
  echo "style: clang-tidy skipped (QUENDREL_TIDY=0)"
  exit 0
fi
if [ "$(nproc)" -lt 8 ] && [ "${QUENDREL_TIDY:-}" != "1" ]; then
  echo "style: clang-tidy skipped on $(nproc) cores (QUENDREL_TIDY=1 runs it)"
  exit 0
fi
build=${QUENDREL_TIDY_BUILD:-build/default}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "style: no $build/compile_commands.json; configure the default preset first"
  exit 1
fi
sources=$(git ls-files 'base/*.cpp' 'link/*.cpp' 'ops/*.cpp' 'gui/*.cpp' 'cradle/*.cpp' \
  'res/*.cpp' 'sim/*.cpp' 'cli/*.cpp')
log=$(mktemp)
# GCC-only warning flags in the compile commands are not clang-tidy's concern.
if ! echo "$sources" | xargs -n 4 -P "$(nproc)" clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
     --extra-arg=-Wno-unknown-warning-option >"$log" 2>&1; then
  grep -E 'warning:|error:' -A3 "$log" | head -60
  rm -f "$log"
  echo "style: clang-tidy found the problems above"
  exit 1
fi
rm -f "$log"
echo "style: clang-tidy clean"
