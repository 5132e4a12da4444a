#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build within one total time budget.
#
# Usage: run-fuzzers.sh <fuzz-build-dir> <seconds>
#
# Each target gets an equal share of the budget, a corpus folder of its own in
# the build folder (kept between runs, so later runs start where earlier ones
# ended) and a set of seed inputs written here. A crash, a sanitizer report, a
# timeout or an out-of-memory ends that target's run with a non-zero code and
# fails the script; the offending input is kept under fuzz-artifacts/.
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

# The chunk of a fresh instance: fourteen little-endian doubles, then the bypass word.
fresh_chunk() {
  printf '\x00\x00\x00\x00\x00\x00\x59\x40'  # Input 100
  printf '\x00\x00\x00\x00\x00\x00\x00\x00'  # Angle X 0
  printf '\x00\x00\x00\x00\x00\x00\x00\x00'  # Angle Y 0
  printf '\x00\x00\x00\x00\x00\x00\x59\x40'  # Flarn 100
  printf '\x00\x00\x00\x00\x00\x00\x89\x40'  # Filter 800
  printf '\x00\x00\x00\x00\x00\x00\x00\x00'  # Solo L 0
  printf '\x00\x00\x00\x00\x00\x00\xf0\x3f'  # Q 1
  printf '\x00\x00\x00\x00\x00\x00\x00\x00'  # meter slot 0
  printf '\x00\x00\x00\x00\x00\x00\x00\x40'  # Vu Mode 2
  printf '\x00\x00\x00\x00\x00\x00\x10\x40'  # Calibration 4
  printf '\x00\x00\x00\x00\x00\x00\x59\x40'  # Output 100
  printf '\x00\x00\x00\x00\x00\x00\xf0\x3f'  # Auto 1
  printf '\x00\x00\x00\x00\x00\x00\x00\x40'  # Size 2
  printf '\x00\x00\x00\x00\x00\x00\x00\x00'  # Solo R 0
  printf '\x01\x00\x00\x00'                  # bypass on
}

# Seeds follow each target's input layout (see the comment at the top of its source).
write_seeds() {
  local name=$1 dir=$2
  case "$name" in
    fuzz_set_state)
      # header: flags, most bytes per read, failing read, read reporting 0
      { printf '\x00\x00\xff\xff'; fresh_chunk; } >"$dir/fresh"
      { printf '\x01\x00\x00\xff'; fresh_chunk; } >"$dir/wavelab-first-read-fails"
      { printf '\x00\x00\x00\xff'; fresh_chunk; } >"$dir/first-read-fails"
      { printf '\x00\x07\xff\xff'; fresh_chunk; } >"$dir/seven-byte-reads"
      { printf '\x02\x00\xff\xff'; fresh_chunk; } >"$dir/over-reported-counts"
      { printf '\x04\x00\x02\xff'; fresh_chunk; } >"$dir/bypass-read-fails"
      { printf '\x00\x00\xff\xff'; fresh_chunk | head -c 100; } >"$dir/cut-short"
      { printf '\x00\x00\xff\xff'; fresh_chunk; fresh_chunk; } >"$dir/trailing-bytes"
      ;;
    fuzz_param_text)
      # typed "50" for Input; "Mid" for Vu Mode; "on" for Bypass; 128 units of "9"
      printf '\x00\x02\x35\x00\x30\x00' >"$dir/typed-input"
      printf '\x08\x03\x4d\x00\x69\x00\x64\x00' >"$dir/typed-list-item"
      printf '\x0e\x02\x6f\x00\x6e\x00' >"$dir/typed-bypass"
      { printf '\x03\x80'; for _ in $(seq 128); do printf '\x39\x00'; done; } >"$dir/unterminated"
      # value texts of 0.5 and conversions of 1e300 on several IDs
      printf '\x21\x00\x00\x00\x00\x00\x00\xe0\x3f\x2e\x00\x00\x00\x00\x00\x00\xe0\x3f' >"$dir/value-texts"
      printf '\x44\x9c\x75\x88\x3c\xe4\x37\x7e\x54\x50\x00\x00\x00\x00\x00\x00\xf8\x7f' >"$dir/conversions"
      ;;
  esac
}

failed=()
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus=$build/fuzz-corpus/$name
  seeds=$build/fuzz-seeds/$name
  artifacts=$build/fuzz-artifacts/$name
  mkdir -p "$corpus" "$seeds" "$artifacts"
  write_seeds "$name" "$seeds"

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
