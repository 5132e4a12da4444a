#!/usr/bin/env bash
# Checks a Windows VST3 module: it must be an x86-64 PE DLL exporting exactly
# GetPluginFactory, InitDll and ExitDll (no other names, no ordinal-only
# entries), importing only DLLs that ship with Windows, so that it loads on a
# machine without a MinGW runtime, and carrying no debug sections (.debug*).
# Usage: check-win-exports.sh <module.vst3>     Exit code 0 = pass.
set -u

if [ $# -ne 1 ]; then
  echo "usage: $0 <module.vst3>" >&2
  exit 2
fi
module=$1
if [ ! -f "$module" ]; then
  echo "FAIL: no such file: $module" >&2
  exit 1
fi

objdump_bin=""
for candidate in x86_64-w64-mingw32-objdump objdump; do
  if command -v "$candidate" >/dev/null 2>&1 && "$candidate" -i 2>/dev/null | grep -q 'pei-x86-64'; then
    objdump_bin=$candidate
    break
  fi
done
if [ -z "$objdump_bin" ]; then
  echo "FAIL: no objdump that reads pei-x86-64 (install binutils-mingw-w64-x86-64)" >&2
  exit 2
fi

dump=$("$objdump_bin" -p "$module" 2>&1) || {
  echo "FAIL: $objdump_bin cannot read $module:" >&2
  echo "$dump" >&2
  exit 1
}

status=0
fail() { echo "FAIL: $*"; status=1; }

grep -q 'file format pei-x86-64' <<<"$dump" || fail "not an x86-64 PE image"
# The Characteristics block lists the flag words one per line.
awk '/^Characteristics /{c=1; next} c && /^$/{exit} c' <<<"$dump" | grep -qx '[[:space:]]*DLL' \
  || fail "image is not a DLL"

expected_names="ExitDll GetPluginFactory InitDll"
names=$(awk '/^\[Ordinal\/Name Pointer\] Table/{t=1; next}
             t && /^[[:space:]]*$/{t=0}
             t && /^[[:space:]]*\[ *[0-9]+\]/{print $NF}' <<<"$dump" | sort | tr '\n' ' ' | sed 's/ $//')
addresses=$(awk '/^Export Address Table/{t=1; next}
                 t && /^[[:space:]]*$/{t=0}
                 t && /^[[:space:]]*\[ *[0-9]+\]/{n++} END{print n+0}' <<<"$dump")

if [ "$names" != "$expected_names" ]; then
  fail "exported names are [${names}], expected exactly [${expected_names}]"
fi
if [ "$addresses" != "3" ]; then
  fail "export address table has $addresses entries, expected 3 (ordinal-only or extra exports)"
fi

# DLLs that are part of every Windows installation (plus the API-set names).
is_system_dll() {
  case "${1,,}" in
    kernel32.dll|user32.dll|gdi32.dll|opengl32.dll|shell32.dll|wininet.dll|msvcrt.dll|\
    advapi32.dll|ole32.dll|oleaut32.dll|comdlg32.dll|comctl32.dll|shlwapi.dll|uxtheme.dll|\
    dwmapi.dll|winmm.dll|version.dll|imm32.dll|ws2_32.dll|msimg32.dll|ntdll.dll|\
    bcrypt.dll|crypt32.dll|d3d9.dll|d3d11.dll|dxgi.dll|setupapi.dll|userenv.dll|\
    api-ms-win-*.dll|ext-ms-win-*.dll|ucrtbase.dll) return 0 ;;
    *) return 1 ;;
  esac
}

imports=$(sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p' <<<"$dump" | tr -d '\r')
if [ -z "$imports" ]; then
  fail "no import table found"
fi
while IFS= read -r dll; do
  [ -n "$dll" ] || continue
  is_system_dll "$dll" || fail "imports non-system DLL $dll"
done <<<"$imports"

# The build moves the DWARF into a file of its own; the module keeps only the link.
sections=$("$objdump_bin" -h "$module" 2>&1)
debug_sections=$(awk '$1 ~ /^[0-9]+$/ && $2 ~ /^\.debug/ {print $2}' <<<"$sections" | tr '\n' ' ' | sed 's/ $//')
if [ -n "$debug_sections" ]; then
  fail "debug sections shipped: ${debug_sections}"
fi

echo "exports: ${names}"
echo "imports: $(tr '\n' ' ' <<<"$imports")"
if [ $status -eq 0 ]; then
  echo "PASS: $module"
fi
exit $status
