#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build within one total time budget.
#
# Usage: run-fuzzers.sh <fuzz-build-dir> <seconds>
#
# Each target gets an equal share of the budget, a corpus folder of its own in
# the build folder (kept between runs, so later runs start where earlier ones
# ended) and the seed inputs write_fuzz_seeds makes. A crash, a sanitizer
# report, a timeout or an out-of-memory ends that target's run with a non-zero
# code and fails the script; the offending input is kept under fuzz-artifacts/.
set -u

if [ $# -ne 2 ] || [ ! -d "$1" ] || ! [ "$2" -gt 0 ] 2>/dev/null; then
  echo "usage: $0 <fuzz-build-dir> <seconds>" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
budget=$2

mapfile -t targets < <(find "$build/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x 2>/dev/null | sort)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets under $build/fuzz (configure with -DFLARN_FUZZ=ON and build first)" >&2
  exit 2
fi
per_target=$((budget / ${#targets[@]}))
[ "$per_target" -ge 1 ] || per_target=1

# Seeds, one folder per target, in each target's input layout (see the top of
# its source): the build's write_fuzz_seeds makes them from the effect's own
# saved state and parameter table.
if ! seed_log=$("$build/fuzz/write_fuzz_seeds" "$build/fuzz-seeds" 2>&1); then
  echo "write_fuzz_seeds failed (build the fuzz preset first): $seed_log" >&2
  exit 2
fi

failed=()
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus=$build/fuzz-corpus/$name
  seeds=$build/fuzz-seeds/$name
  artifacts=$build/fuzz-artifacts/$name
  mkdir -p "$corpus" "$seeds" "$artifacts"

  log=$build/fuzz-$name.log
  echo "--- $name: ${per_target} s"
  # -timeout only turns a hung input into a finding: one input takes
  # milliseconds, and a loaded machine must not make it a failure.
  "$target" -max_total_time="$per_target" -timeout=60 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" "$seeds" >"$log" 2>&1
  rc=$?
  if [ $rc -ne 0 ]; then
    echo "--- $name FAILED (exit $rc); last lines of $log:"
    tail -n 40 "$log"
    failed+=("$name")
  else
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$log" | sed "s/^/    /"
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz targets with findings: ${failed[*]}"
  exit 1
fi
echo "all ${#targets[@]} fuzz targets ran ${per_target} s each without a finding"
