#!/usr/bin/env bash
# How soon ORBITEX fills a new set's history with 90 distinct tours: for each
# .MAT of a folder, a batch run of 5 s in a scratch directory of its own,
# TOURSET.BIN's tour count read every 10 ms.  Run by hand:
#   bench/orbitex_history.sh DIR [SEED]      (orbitex from build/bin)
set -euo pipefail
dir=${1:?usage: bench/orbitex_history.sh DIR [SEED]}
seed=${2:-1}
bin=$(cd "$(dirname "$0")/.." && pwd)/build/bin/orbitex
for mat in "$dir"/*.MAT; do
  work=$(mktemp -d)
  cp "$mat" "$work/"
  name=$(basename "$mat")
  (cd "$work" && exec "$bin" /b /t5 /s"$seed" /tour "$name" >/dev/null) &
  pid=$!
  start=$(date +%s.%N)
  at=""
  while kill -0 "$pid" 2>/dev/null; do
    # nmaps of the first block: 10 + 20 bytes in.
    if [ -s "$work/TOURSET.BIN" ]; then
      n=$(od -An -tu2 -j30 -N2 "$work/TOURSET.BIN" | tr -d ' ')
      if [ "${n:-0}" -ge 90 ] && [ -z "$at" ]; then
        at=$(awk -v a="$(date +%s.%N)" -v b="$start" 'BEGIN { printf "%.2f", a - b }')
      fi
    fi
    sleep 0.01
  done
  wait "$pid" || true
  n=$(od -An -tu2 -j30 -N2 "$work/TOURSET.BIN" | tr -d ' ')
  printf '%-14s %2d tours after 5 s; 90 at %s s\n' "$name" "$n" "${at:-never}"
  rm -rf "$work"
done
