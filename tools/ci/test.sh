#!/usr/bin/env bash
# Runs every test of the project. Stages:
#   release   Linux release build: unit tests, host-road tests on the bundle, the Ardour scan
#   asan      AddressSanitizer + UndefinedBehaviorSanitizer build of the whole suite
#   tsan      ThreadSanitizer build: the concurrency tests
#   windows   the Windows module: exports/imports/debug-sections check, the host test under
#             Wine, and its editor's OpenGL frame compared with the headless rendering
#   fuzz      libFuzzer targets, each for a bounded time
# Run tools/ci/setup.sh first on a fresh machine.
set -uo pipefail
cd "$(dirname "$0")/../.."

jobs=$(nproc)
fuzz_seconds=${FLARN_FUZZ_SECONDS:-45}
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

configure_and_build() {
  local dir=$1
  shift
  cmake -S . -B "${dir}" -G Ninja "$@" >"${dir}.configure.log" 2>&1 || { cat "${dir}.configure.log"; return 1; }
  cmake --build "${dir}" -j "${jobs}"
}

mkdir -p build

stage release-build configure_and_build build/linux -DCMAKE_BUILD_TYPE=Release -DFLARN_BENCH=ON
stage release-tests ctest --test-dir build/linux --output-on-failure -j "${jobs}"

stage asan-build configure_and_build build/asan -DCMAKE_BUILD_TYPE=Debug -DFLARN_SANITIZE=address,undefined
stage asan-tests env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j "${jobs}" -LE realhost

stage tsan-build configure_and_build build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLARN_SANITIZE=thread
stage tsan-tests env TSAN_OPTIONS=halt_on_error=1 \
  ctest --test-dir build/tsan --output-on-failure -L concurrency

# Beside the product module, the test module whose editor answers the
# diagnostic message (build/windows/diagnostics/).
stage windows-build configure_and_build build/windows -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DFLARN_EDITOR_DIAGNOSTICS=ON
stage windows-exports tools/checks/check-win-exports.sh \
  build/windows/Zarvo_Flarn.vst3/Contents/x86_64-win/Zarvo_Flarn.vst3
# Everything but the editor suite runs on the module users install; the editor
# suite reads the window back through its diagnostic door, on the test module,
# and its opening-size test runs again on 144 and 192 dpi screens.
stage windows-wine tools/wine/run-host-test.sh build/windows '--gtest_filter=-EditorWinTest.*'
stage windows-editor-wine env FLARN_WIN_DPIS="144 192" \
  FLARN_WIN_MODULE=build/windows/diagnostics/Zarvo_Flarn.vst3/Contents/x86_64-win/Zarvo_Flarn.vst3 \
  tools/wine/run-host-test.sh build/windows '--gtest_filter=EditorWinTest.*'
# The Windows editor's OpenGL frame against the headless rendering of the same editor.
stage windows-picture python3 tools/checks/compare-pictures.py \
  build/windows/editor-pictures/editor-wine-size80-x1.ppm \
  build/linux/tests/editor/editor-pictures/editor-size80-x1.png

if [ -d fuzz ]; then
  stage fuzz-build configure_and_build build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFLARN_FUZZ=ON -DFLARN_TESTS=OFF
  stage fuzz-run tools/ci/run-fuzzers.sh build/fuzz "${fuzz_seconds}"
fi

echo
echo "stages: ${passed} passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ] || { echo "failed stages: ${failed[*]}"; exit 1; }
