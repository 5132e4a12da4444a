#!/usr/bin/env bash
# Scans a Linux VST3 bundle with Ardour's own scanner (Debian package ardour)
# and checks that a real host sees exactly one class "Zarvo - Flarn" by
# "Zarvo DSP" in category "Fx", with no error.
# Usage: ardour-scan.sh <bundle-dir>
# Exit code 0 = pass, 77 = skipped (no Ardour scanner on this machine).
#   ARDOUR_VST3_SCANNER      path of the scanner, when it is not found by itself;
#                            one that names no executable file fails the scan
#   FLARN_REQUIRE_REAL_HOSTS 1: a missing scanner fails instead of skipping
#                            (tools/ci/test.sh sets it: its setup installs Ardour)
#   FLARN_SCAN_TIMEOUT       seconds allowed for the scan (default 120)
set -u

expected_name="Zarvo - Flarn"
expected_vendor="Zarvo DSP"
expected_category="Fx"

if [ $# -ne 1 ]; then
  echo "usage: $0 <bundle-dir>" >&2
  exit 2
fi
if [ ! -d "$1" ]; then
  echo "FAIL: not a bundle folder: $1" >&2
  exit 1
fi
bundle=$(cd "$1" && pwd)

find_scanner() {
  if [ -n "${ARDOUR_VST3_SCANNER:-}" ]; then
    echo "$ARDOUR_VST3_SCANNER"
    return
  fi
  # Debian installs it beside Ardour's private libraries, in a versioned folder.
  local found
  found=$(ls -d /usr/lib/ardour*/ardour-vst3-scanner /usr/lib/*/ardour*/ardour-vst3-scanner \
            /usr/local/lib/ardour*/ardour-vst3-scanner /opt/*/lib/ardour-vst3-scanner 2>/dev/null \
          | sort -V | tail -n 1)
  if [ -z "$found" ]; then
    found=$(command -v ardour-vst3-scanner 2>/dev/null || true)
  fi
  echo "$found"
}
scanner=$(find_scanner)
looked="/usr/lib/ardour*/, /usr/lib/*/ardour*/, /usr/local/lib/ardour*/, /opt/*/lib/ and PATH"
if [ -n "${ARDOUR_VST3_SCANNER:-}" ] && { [ ! -f "$scanner" ] || [ ! -x "$scanner" ]; }; then
  # A scanner asked for by name is meant to run: a wrong path is a mistake to
  # report, never a reason to skip.
  echo "FAIL: ARDOUR_VST3_SCANNER=$ARDOUR_VST3_SCANNER names no executable file" >&2
  exit 1
elif [ -z "$scanner" ] && [ "${FLARN_REQUIRE_REAL_HOSTS:-0}" = 1 ]; then
  echo "FAIL: ardour-vst3-scanner not found in $looked; tools/ci/setup.sh installs the ardour" \
    "package, or set ARDOUR_VST3_SCANNER to the scanner's path" >&2
  exit 1
elif [ -z "$scanner" ]; then
  echo "SKIP: ardour-vst3-scanner not found in $looked (apt-get install ardour, or set ARDOUR_VST3_SCANNER)" >&2
  exit 77
elif [ ! -x "$scanner" ]; then
  echo "FAIL: $scanner is not executable" >&2
  exit 1
fi
libdir=$(dirname "$(readlink -f "$scanner")")

# A private home: the scanner writes its cache there and reads no user setup.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/ardour-scan.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home"

out=$scratch/scan.out
err=$scratch/scan.err
HOME=$scratch/home XDG_CACHE_HOME=$scratch/home/.cache XDG_CONFIG_HOME=$scratch/home/.config \
  LD_LIBRARY_PATH="$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
  timeout "${FLARN_SCAN_TIMEOUT:-120}" "$scanner" -f -v "$bundle" </dev/null >"$out" 2>"$err"
rc=$?

echo "== $scanner -f -v $bundle (exit $rc)"
cat "$out"
if [ -s "$err" ]; then
  echo "== stderr"
  cat "$err"
fi
echo "=="

status=0
fail() { echo "FAIL: $*"; status=1; }

case $rc in
  0) ;;
  124) fail "the scan timed out" ;;
  *) fail "the scanner exited with $rc" ;;
esac
# The scanner reports problems on its output but still exits 0.
if grep -qE '^\[ERROR\]|Cannot load|Invalid VST3|[Ee]xception' "$out" "$err"; then
  fail "the scanner reported an error: $(grep -hE '^\[ERROR\]|Cannot load|Invalid VST3|[Ee]xception' "$out" "$err" | head -n 3 | tr '\n' ' ')"
fi
grep -hE '^\[WARNING\]' "$out" "$err" | sed 's/^/note: /'

mapfile -t caches < <(find "$scratch/home" -name '*.v3i' -type f 2>/dev/null)
if [ "${#caches[@]}" -ne 1 ]; then
  fail "expected one cache file from the scan, found ${#caches[@]}"
  exit 1
fi
cache=${caches[0]}

# One <VST3Info .../> element per class; attribute values cannot hold a raw
# double quote, so each attribute is matched as name="...".
xml_unescape() { sed -e 's/&quot;/"/g' -e "s/&apos;/'/g" -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g'; }
infos=$(tr '\n' ' ' <"$cache" | grep -o '<VST3Info[^>]*>')
count=$(grep -c '<VST3Info' <<<"$infos")
if [ "$count" -ne 1 ]; then
  fail "expected exactly one class in the cache, found $count"
fi
attribute() {
  grep -o "[[:space:]]$1=\"[^\"]*\"" <<<"$infos" | head -n 1 | sed -e "s/^[[:space:]]$1=\"//" -e 's/"$//' | xml_unescape
}
name=$(attribute name)
vendor=$(attribute vendor)
category=$(attribute category)
[ "$name" = "$expected_name" ] || fail "name is \"$name\", expected \"$expected_name\""
[ "$vendor" = "$expected_vendor" ] || fail "vendor is \"$vendor\", expected \"$expected_vendor\""
[ "$category" = "$expected_category" ] || fail "category is \"$category\", expected \"$expected_category\""

echo "class: name=\"$name\" vendor=\"$vendor\" category=\"$category\" uid=$(attribute uid)"
if [ $status -eq 0 ]; then
  echo "PASS: Ardour sees one class \"$name\" by \"$vendor\" ($category)"
fi
exit $status
