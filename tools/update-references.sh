#!/usr/bin/env bash
# Regenerates every reference picture after a meant change of the artwork or of
# the rendering, in the order they depend on each other, in the release build
# (build/linux):
#   1. the artwork: what make_art draws replaces the bitmaps in Zarvo_Flarn/resources/
#   2. a rebuild, so that the plug-in embeds the new bitmaps
#   3. the editor pictures in tests/editor/reference/, drawn with the new bitmaps
# and then runs the artwork and editor tests once more, as the suite runs them.
# A reference that still shows the same picture keeps its bytes. Review the
# changed files with git before committing them.
#
# Usage: update-references.sh [--jobs N]   (default: FLARN_JOBS, else every core)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${FLARN_JOBS:-$(nproc)}
case ${1:-} in
  "") ;;
  --jobs|-j) [ $# -eq 2 ] || { echo "usage: $0 [--jobs N]" >&2; exit 2; }; jobs=$2 ;;
  *) echo "usage: $0 [--jobs N]" >&2; exit 2 ;;
esac

build=build/linux
# The test programs that hold the picture tests: the artwork test and the editor suites.
art_tests=$build/tools/art/art_tests
editor_tests=("$build/tests/editor/editor_open_test" "$build/tests/editor/editor_controls_test")

rebuild() {
  echo "== build ($build)"
  cmake --preset release >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
  cmake --build --preset release -j "$jobs"
}

mkdir -p build
rebuild
echo "== artwork"
FLARN_UPDATE_REFERENCES=1 "$art_tests" --gtest_brief=1 --gtest_filter=Artwork.GeneratorReproducesTheCommittedPictures
rebuild
echo "== editor pictures"
for t in "${editor_tests[@]}"; do
  FLARN_UPDATE_REFERENCES=1 "$t" --gtest_brief=1
done
echo "== check"
for t in "$art_tests" "${editor_tests[@]}"; do
  "$t" --gtest_brief=1
done
git status --short -- Zarvo_Flarn/resources tests/editor/reference
