#!/usr/bin/env bash
# Installs what is missing on a fresh Debian 12 machine and builds both modules:
#   build/linux/Zarvo_Flarn.vst3     (Linux x86_64 bundle)
#   build/windows/Zarvo_Flarn.vst3   (Windows x64 bundle, the product)
set -euo pipefail
cd "$(dirname "$0")/../.."

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

mapfile -t packages < <(grep -v '^#' tools/ci/packages.txt | sed '/^$/d')
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -o DPkg::Lock::Timeout=300
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends \
    -o DPkg::Lock::Timeout=300 "${missing[@]}"
fi

# A locale with a decimal comma, so the tests can check that value texts do
# not follow a host's locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: no de_DE.UTF-8 locale; the locale test will be skipped"
fi

# The presets of CMakePresets.json, the same the test run uses.
jobs=${FLARN_JOBS:-$(nproc)}
for preset in release windows; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
done

echo
echo "Linux bundle:   build/linux/Zarvo_Flarn.vst3"
echo "Windows bundle: build/windows/Zarvo_Flarn.vst3"
