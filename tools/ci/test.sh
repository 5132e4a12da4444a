#!/usr/bin/env bash
# Runs every test of the project, stage by stage, through the presets of
# CMakePresets.json (build folders build/linux, build/asan, build/tsan,
# build/windows, build/fuzz). Stages, in this order:
#   release   Linux release build: unit tests, host-road tests on the bundle, the Ardour scan
#   asan      AddressSanitizer + UndefinedBehaviorSanitizer build of the whole suite
#   tsan      ThreadSanitizer build: the concurrency tests
#   windows   the Windows module: exports/imports/debug-sections check, the host test under
#             Wine (each suite on the module it needs, then the editor's opening size on 144
#             and 192 dpi screens; every run judged by its gtest report and the absence of
#             an unhandled exception, a kill after a complete report only a notice: see
#             tools/wine/run-host-test.sh), and its editor's OpenGL frame compared with the
#             headless rendering (which the release stage writes: run release first, or
#             together with it)
#   fuzz      libFuzzer targets, each for a bounded time
# A stage whose build failed in this run runs nothing and is reported
# "not run: its build failed"; it counts as failed.
#
# Usage: test.sh [--only STAGE[,STAGE...]]... [--jobs N]
#   --only     run just these stages (the option may be given several times)
#   --jobs     parallel build and test jobs (default: FLARN_JOBS, else every core)
#   FLARN_FUZZ_SECONDS  total fuzzing time (default 45)
# Run tools/ci/setup.sh first on a fresh machine.
set -uo pipefail
cd "$(dirname "$0")/../.."

all_stages=(release asan tsan windows fuzz)
jobs=${FLARN_JOBS:-$(nproc)}
fuzz_seconds=${FLARN_FUZZ_SECONDS:-45}
selected=()

usage() {
  echo "usage: $0 [--only release|asan|tsan|windows|fuzz[,...]]... [--jobs N]" >&2
  exit 2
}

while [ $# -gt 0 ]; do
  case $1 in
    --only) [ $# -ge 2 ] || usage; IFS=, read -ra names <<<"$2"; selected+=("${names[@]}"); shift 2 ;;
    --only=*) IFS=, read -ra names <<<"${1#--only=}"; selected+=("${names[@]}"); shift ;;
    --jobs|-j) [ $# -ge 2 ] || usage; jobs=$2; shift 2 ;;
    --jobs=*) jobs=${1#--jobs=}; shift ;;
    -h|--help) usage ;;
    *) echo "unknown argument: $1" >&2; usage ;;
  esac
done
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "--jobs needs a positive number" >&2; exit 2; }
for name in "${selected[@]}"; do
  [[ " ${all_stages[*]} " == *" ${name} "* ]] || { echo "unknown stage: ${name}" >&2; usage; }
done
[ ${#selected[@]} -gt 0 ] || selected=("${all_stages[@]}")

wanted() { [[ " ${selected[*]} " == *" $1 "* ]]; }

passed=0
failed=()

stage() {
  local name=$1
  shift
  echo
  echo "=== ${name}"
  if "$@"; then
    echo "=== ${name}: ok"
    passed=$((passed + 1))
  else
    echo "=== ${name}: FAILED"
    failed+=("${name}")
  fi
}

# stage_after "BUILD..." NAME COMMAND...: a stage that needs these builds of
# this run. When one of them failed it runs nothing, since it would test the
# binaries of an earlier build, and counts as failed.
stage_after() {
  local builds=$1 name=$2 build
  shift
  for build in ${builds}; do
    if [[ " ${failed[*]} " == *" ${build} "* ]]; then
      echo
      echo "=== ${name}"
      echo "=== ${name}: not run: its build failed (${build})"
      failed+=("${name}")
      return
    fi
  done
  stage "$@"
}

# Configures with the preset (log kept beside the build folder), then builds.
configure_and_build() {
  local preset=$1 dir=$2
  cmake --preset "${preset}" >"${dir}.configure.log" 2>&1 || { cat "${dir}.configure.log"; return 1; }
  cmake --build --preset "${preset}" -j "${jobs}"
}

run_tests() {
  ctest --preset "$1" -j "${jobs}"
}

# setup.sh installs every host the tests run (Ardour), so here a missing one
# is a broken setup: its test fails instead of reporting itself skipped.
export FLARN_REQUIRE_REAL_HOSTS=1

mkdir -p build

if wanted release; then
  stage release-build configure_and_build release build/linux
  stage_after release-build release-tests run_tests release
fi

if wanted asan; then
  stage asan-build configure_and_build asan build/asan
  stage_after asan-build asan-tests run_tests asan
fi

if wanted tsan; then
  stage tsan-build configure_and_build tsan build/tsan
  stage_after tsan-build tsan-tests run_tests tsan
fi

# The headless picture of the editor the Windows frame is compared with.
headless_picture=build/linux/tests/editor/editor-pictures/editor-size80-x1.png
compare_windows_picture() {
  if [ ! -f "${headless_picture}" ]; then
    echo "missing ${headless_picture}: it is written by the release stage's tests;" \
      "run: $0 --only release,windows" >&2
    return 1
  fi
  python3 tools/checks/compare-pictures.py \
    build/windows/editor-pictures/editor-wine-size80-x1.ppm "${headless_picture}"
}

# The module users install, its debug file beside the bundle, and the test
# module whose editor answers the diagnostic message (build/windows/diagnostics/).
windows_module=build/windows/Zarvo_Flarn.vst3/Contents/x86_64-win/Zarvo_Flarn.vst3
check_windows_module() {
  local status=0
  tools/checks/check-win-exports.sh "${windows_module}" || status=1
  tools/checks/check-win-test-code.sh "${windows_module}" build/windows/Zarvo_Flarn.vst3.debug || status=1
  return ${status}
}

if wanted windows; then
  stage windows-build configure_and_build windows build/windows
  stage_after windows-build windows-exports check_windows_module
  # Each suite on the module it needs (the editor suite on the test module),
  # the editor's opening size also on 144 and 192 dpi screens.
  stage_after windows-build windows-wine tools/wine/run-host-test.sh build/windows
  # The Windows editor's OpenGL frame against the headless rendering of the same editor.
  stage_after "release-build windows-build" windows-picture compare_windows_picture
fi

if wanted fuzz; then
  stage fuzz-build configure_and_build fuzz build/fuzz
  stage_after fuzz-build fuzz-run tools/ci/run-fuzzers.sh build/fuzz "${fuzz_seconds}"
fi

echo
echo "stages: ${passed} passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ] || { echo "failed stages: ${failed[*]}"; exit 1; }
