#!/usr/bin/env bash
# Peak memory of quendrel-cli per transfer: a put and a get of files of each
# size, and ls of a folder of 40 000 records, against quendrel-sim in a process
# of its own (unpaced pseudo-terminal), so the maximum resident set that
# /usr/bin/time reports is the tool's alone. The received file is compared
# with the one sent.
#
#   bench/transfer-memory.sh [BUILD-DIR] [SIZES-IN-MB...]   (default: build/default 1 50)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1 50)
cli=$build/cli/quendrel-cli
sim=$build/sim/quendrel-sim
work=$(mktemp -d)
trap 'kill "${simpid:-}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/root" "$work/pc" "$work/in" "$work/companion"

start_terminal() {
  "$sim" --root="$work/root" --disk-c-size=200M "$@" > "$work/sim.out" 2>&1 &
  simpid=$!
  for _ in $(seq 100); do
    [ -s "$work/sim.out" ] && break
    sleep 0.05
  done
  port=$(head -1 "$work/sim.out")
}
stop_terminal() {
  kill "$simpid"
  wait "$simpid" 2>/dev/null || true
}
# Runs the tool and prints its peak resident set in KiB and its time in seconds.
measure() {
  /usr/bin/time -f '%M %e' -o "$work/time" "$cli" --profile "$work/profile.ini" --companion "$work/companion" \
    --port "$port" "$@" > "$work/stdout" 2> "$work/stderr" || { cat "$work/stderr" >&2; return 1; }
  cat "$work/time"
}

printf '| Transfer | Peak memory (max RSS) | Time |\n|---|---:|---:|\n'
start_terminal
for mb in "${sizes[@]}"; do
  name=M$mb.DAT
  head -c "$((mb * 1024 * 1024))" /dev/urandom > "$work/pc/$name"
  read -r kb secs < <(measure put "$work/pc/$name" 'c:\data')
  printf '| put of %d MiB | %d KiB | %.2f s |\n' "$mb" "$kb" "$secs"
  read -r kb secs < <(measure get "$name" "$work/in" --mode overwrite --keep)
  printf '| get of %d MiB | %d KiB | %.2f s |\n' "$mb" "$kb" "$secs"
  cmp -s "$work/pc/$name" "$work/in/$name" || { echo "get of $mb MiB: the file differs" >&2; exit 1; }
  rm -f "$work/root/C/DATA/$name" "$work/in/$name"
done
stop_terminal
start_terminal --listing-records=40000
read -r kb secs < <(measure ls 'C:\DATA')
printf '| ls of 40 000 records | %d KiB | %.2f s |\n' "$kb" "$secs"
stop_terminal
