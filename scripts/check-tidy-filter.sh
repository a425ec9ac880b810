#!/usr/bin/env bash
# Proves that .clang-tidy's HeaderFilterRegex reaches the project's headers: a
# finding planted in a header of a project folder (link/) must fail clang-tidy,
# and the same header in a folder that is not the project's must not, so the
# filter neither misses the project nor drags in what others wrote. A filter
# that matched no header would let every header finding pass unseen.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
command -v clang-tidy >/dev/null || { echo "tidy filter: clang-tidy is not installed"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A C-style null pointer constant: modernize-use-nullptr, one of the checks.
for folder in link thirdparty; do
  mkdir -p "$scratch/$folder"
  printf '#pragma once\ninline int* Planted() { return 0; }\n' >"$scratch/$folder/Planted.h"
  printf '#include "%s/Planted.h"\nint* Probe() { return Planted(); }\n' "$folder" >"$scratch/$folder-probe.cpp"
done

tidy() {
  clang-tidy --config-file="$repo/.clang-tidy" --quiet --warnings-as-errors='*' "$scratch/$1-probe.cpp" \
    -- -std=c++20 -I"$scratch" >"$scratch/$1.log" 2>&1
}

if tidy link || ! grep -q "link/Planted.h:.*modernize-use-nullptr" "$scratch/link.log"; then
  cat "$scratch/link.log"
  echo "tidy filter: a finding in a project header (link/Planted.h) was not reported"
  exit 1
fi
if ! tidy thirdparty; then
  cat "$scratch/thirdparty.log"
  echo "tidy filter: a header outside the project's folders was checked"
  exit 1
fi
echo "tidy filter: project headers are checked, others are not"
