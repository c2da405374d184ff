#!/usr/bin/env bash
# smoke.sh TARGET SECONDS MAX_LEN INPUT_FOLDER...: fuzz TARGET briefly, starting from the given
# folders (seeds and kept regression inputs), each input cut to its first MAX_LEN bytes. New
# corpus entries and crash files go to a temporary folder, so the source tree stays untouched; a
# crash fails the run.
set -euo pipefail
target=$1 seconds=$2 max_len=$3
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
seeds=()
for d in "$@"; do [ -d "$d" ] && seeds+=("$d"); done
cd "$scratch"
"$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
  "$scratch" "${seeds[@]}" >"$scratch/log" 2>&1 || { tail -n 40 "$scratch/log"; exit 1; }
tail -n 2 "$scratch/log"
