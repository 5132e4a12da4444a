#!/usr/bin/env bash
# Checks that the Windows product module carries nothing only tests use: it
# must not import glReadPixels (the read-back of the editor's diagnostic door),
# and the symbols of its debug file (the module's own symbol table, moved there
# by the post-build strip) must name none of the test-only functions below.
# Usage: check-win-test-code.sh <module.vst3> <module.vst3.debug>   Exit code 0 = pass.
set -u

if [ $# -ne 2 ]; then
  echo "usage: $0 <module.vst3> <module.vst3.debug>" >&2
  exit 2
fi
module=$1
debug_file=$2
for f in "$module" "$debug_file"; do
  if [ ! -f "$f" ]; then
    echo "FAIL: no such file: $f" >&2
    exit 1
  fi
done

# Demangled names, matched as whole qualified names (a test-only function of
# one class must not hide behind a like-named one of another).
test_only_names=(
  'iplug::NumListedTimers('
  'iplug::SetDebugAssertHandler('
  'iplug::HostNameText('
  'iplug::igraphics::IGraphics::NBitmapDecodes('
  'iplug::igraphics::IGraphics::NCachedBitmaps('
  'iplug::igraphics::draw::Font::CachedGlyphCount('
  'iplug::igraphics::win::VBlankThread::UsesDisplayWait('
  'iplug::igraphics::win::VBlankThread::SetStopTimeout('
  'iplug::igraphics::win::HoldableVBlankWait('
  'iplug::igraphics::IGraphicsWin::AnswerDiagnostics('
)
test_only_imports=(glReadPixels)

tool() {
  local name
  for name in "x86_64-w64-mingw32-$1" "$1"; do
    if command -v "$name" >/dev/null 2>&1; then
      echo "$name"
      return 0
    fi
  done
  echo "FAIL: $1 not found (install binutils-mingw-w64-x86-64)" >&2
  exit 2
}
objdump_bin=$(tool objdump)
nm_bin=$(tool nm)

status=0
fail() { echo "FAIL: $*"; status=1; }

dump=$("$objdump_bin" -p "$module" 2>&1) || { fail "$objdump_bin cannot read $module"; exit 1; }
# Import lines: "<vma> <hint> <name>" under each "DLL Name:".
imported=$(awk '/^[[:space:]]*DLL Name:/{in_dll=1; next}
                in_dll && /^[[:space:]]*$/{in_dll=0}
                in_dll && /^[[:space:]]*[0-9a-f]+[[:space:]]+[0-9]+[[:space:]]+[^[:space:]]/{print $NF}' <<<"$dump")
[ -n "$imported" ] || fail "no imported function found in $module"
for name in "${test_only_imports[@]}"; do
  grep -qx "$name" <<<"$imported" && fail "imports $name"
done

symbols=$("$nm_bin" -C "$debug_file" 2>&1) || { fail "$nm_bin cannot read $debug_file"; exit 1; }
[ -n "$symbols" ] || fail "no symbols in $debug_file"
for name in "${test_only_names[@]}"; do
  grep -qF " $name" <<<"$symbols" && fail "carries ${name%(}"
done

if [ $status -eq 0 ]; then
  echo "PASS: $module imports none of [${test_only_imports[*]}] and its symbols name no test-only function"
fi
exit $status
