#!/usr/bin/env bash
# Runs every libFuzzer target of the fuzz build for SECONDS each (default 60):
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# Each target starts from its committed seeds (tests/fuzz/corpus/<target>/) and
# its kept crash inputs (tests/fuzz/regressions/<target>/); what it finds new
# goes to build/fuzz/corpus/<target>/, a crash input to build/fuzz/crashes/.
# A crash stops the run; copy its input to tests/fuzz/regressions/<target>/ once
# mended, so the normal test suite replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
build=build/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for binary in "$build"/tests/fuzz/fuzz_*; do
    targets+=("$(basename "$binary" | sed 's/^fuzz_//')")
  done
fi
mkdir -p "$build/crashes"
for target in "${targets[@]}"; do
  binary="$PWD/$build/tests/fuzz/fuzz_$target"
  [ -x "$binary" ] || { echo "fuzz: no target $target (build the fuzz preset first)" >&2; exit 2; }
  found="$build/corpus/$target"
  mkdir -p "$found"
  seeds=("$PWD/tests/fuzz/corpus/$target")
  [ -d "tests/fuzz/regressions/$target" ] && seeds+=("$PWD/tests/fuzz/regressions/$target")
  echo "fuzz: $target for ${seconds}s"
  # Run in the build folder, where assets/ is the shipped content; -timeout
  # flags an input that takes longer than 10 s as a hang.
  if ! (cd "$build" && "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
          -print_final_stats=1 -artifact_prefix="$PWD/crashes/$target-" \
          "$PWD/corpus/$target" "${seeds[@]}" >"$PWD/fuzz-$target.log" 2>&1); then
    tail -n 40 "$build/fuzz-$target.log" >&2
    echo "fuzz: $target found a fault; its input is in $build/crashes/ (log: $build/fuzz-$target.log)" >&2
    exit 1
  fi
  grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$build/fuzz-$target.log" | tail -n 2
done
echo "fuzz: ${#targets[@]} targets ran ${seconds}s each without a finding"
