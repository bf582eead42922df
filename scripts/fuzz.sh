#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 60) from its seed corpus, with the code under
# test instrumented (the fuzz preset). New inputs go to build/fuzz/corpus/<target>/ and do not
# touch the repository; a crash, leak or timeout is copied into the target's seed folder
# fuzz/corpus/<name>/ as a regression seed, so its replay test (ctest, every preset) fails until
# the fault is mended.
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
per_input_timeout="${FUZZ_TIMEOUT:-10}"

SETUP_NO_BUILD=1 bash scripts/setup.sh
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is needed (apt-get install clang)" >&2
  exit 2
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_targets

found=0
failed=0
while read -r name corpus; do
  [ -n "$name" ] || continue
  found=1
  work="build/fuzz/corpus/$name"
  crashes="build/fuzz/crashes/$name"
  mkdir -p "$work" "$crashes"
  echo "== $name: ${seconds}s from $corpus"
  if ! "build/fuzz/fuzz/$name" "$work" "$corpus" -max_total_time="$seconds" -timeout="$per_input_timeout" \
      -artifact_prefix="$crashes/" -print_final_stats=1; then
    failed=1
  fi
  for artifact in "$crashes"/*; do
    [ -e "$artifact" ] || continue
    kept="$corpus/$(basename "$artifact")"
    cp "$artifact" "$kept"
    rm -f "$artifact"
    echo "fuzz: kept $kept as a regression seed"
  done
done < build/fuzz/fuzz/targets.txt

if [ "$found" = 0 ]; then echo "fuzz: no targets were configured" >&2; exit 2; fi
exit "$failed"
