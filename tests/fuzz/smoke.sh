#!/usr/bin/env bash
# smoke.sh TARGET SECONDS INPUT_FOLDER...: fuzz TARGET briefly, starting from the given folders
# (seeds and kept regression inputs). New corpus entries and crash files go to a temporary
# folder, so the source tree stays untouched; a crash fails the run.
set -euo pipefail
target=$1 seconds=$2
shift 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
seeds=()
for d in "$@"; do [ -d "$d" ] && seeds+=("$d"); done
cd "$scratch"
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "$scratch" "${seeds[@]}" \
  >"$scratch/log" 2>&1 || { tail -n 40 "$scratch/log"; exit 1; }
tail -n 2 "$scratch/log"
