#!/usr/bin/env bash
# Builds the program and runs it against the built-in simulated terminal, so
# every feature can be tried without a cradle. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

bin=build/default
if [ -x "$bin/gui/quendrel" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$bin/gui/quendrel" --simulator "$@"
fi
# No desktop (or no window program yet): the command-line tool on the simulator.
if [ $# -eq 0 ]; then
  set -- status
fi
exec "$bin/cli/quendrel-cli" --simulator "$@"
