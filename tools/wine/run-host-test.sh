#!/usr/bin/env bash
# Runs the Windows test host (host_test.exe) against the Windows modules under
# Wine, on a private Xvfb display; exits 0 when every run passed.
#
# Each test runs on the module it needs: the editor suite (EditorWinTest.*)
# reads the window back through its diagnostic door, so it runs on the test
# module in <build-dir-win>/diagnostics/; every other test runs on the module
# users install, the bundle in the build dir. Without gtest arguments, the
# editor's opening-size test then runs again on a 144 and a 192 dpi screen.
#
# A run is judged by its tests: it passes when its gtest XML report (written
# anew beside its output in <build-dir-win>/wine-logs/) lists every selected
# test and no failure, and its output shows no unhandled Windows exception
# ("wine: Unhandled ..."). A run killed (exit 137) after its report was
# complete passes with a notice: Wine's server SIGKILLs a process that has
# not exited half a second after its last Windows thread ended, and a loaded
# machine can delay the exit that long. A timeout, a crash, or any other
# exit code but 0 fails.
#
# Usage: run-host-test.sh <build-dir-win> [gtest arguments...]
#   FLARN_WIN_MODULE  runs every selected test on this module instead
#   FLARN_WIN_TIMEOUT seconds allowed for each test run (default 120)
#   FLARN_WIN_DPIS    screens of other dots per inch to run the opening-size
#                     test on afterwards, in the same prefix (default "144 192"
#                     when no gtest arguments are given, none otherwise)
#
# Wine's services inherit every stream of the process that starts them and
# keep it open, so nothing here pipes Wine's output: every Wine call writes
# to a file, and every call runs under `timeout`.
set -u

if [ $# -lt 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 <build-dir-win> [gtest arguments...]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
shift

wine=/usr/lib/wine/wine64
wineserver_persistent=/usr/lib/wine/wineserver64
wineserver=/usr/lib/wine/wineserver
for tool in "$wine" "$wineserver_persistent" "$wineserver" Xvfb timeout python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "missing $tool; install: apt-get install -y --no-install-recommends g++-mingw-w64-x86-64 wine64 xvfb xauth libgl1-mesa-dri python3" >&2
    exit 2
  fi
done

exe=$(find "$build" -name host_test.exe -type f -not -path "*/wineprefix/*" 2>/dev/null | head -n 1)
if [ -z "$exe" ]; then
  echo "host_test.exe not found under $build (build the target host_test first)" >&2
  exit 2
fi
bundle_module=Zarvo_Flarn.vst3/Contents/x86_64-win/Zarvo_Flarn.vst3
product_module=${FLARN_WIN_MODULE:-$build/$bundle_module}
editor_module=${FLARN_WIN_MODULE:-$build/diagnostics/$bundle_module}
editor_suite=EditorWinTest
# An absolute path, or empty when the module is missing (reported once a test needs it).
absolute_module() {
  [ -f "$1" ] && echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
}
product_module_path=$(absolute_module "$product_module")
editor_module_path=$(absolute_module "$editor_module")

# Wine maps the Unix root to drive Z:.
to_windows_path() { printf 'Z:%s' "${1//\//\\}"; }

logs=$build/wine-logs
mkdir -p "$logs"
export WINEPREFIX=$build/wineprefix
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono/Gecko installers, no menu entries, and a crash ends the process
# instead of opening winedbg's dialog (which would hang on a display).
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe="
# No shader cache for Mesa: at exit the process joins the cache's writer
# thread, which runs at the lowest priority; on a loaded machine that join
# alone outlasted the half second Wine's server gives a process to exit.
export MESA_SHADER_CACHE_DISABLE=true

xvfb_pid=""
cleanup() {
  timeout 30 "$wineserver" -k </dev/null >/dev/null 2>&1
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A display number of our own: the first one with neither a lock nor a socket.
start_xvfb() {
  local n
  for n in $(seq 97 160); do
    [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ] && continue
    Xvfb ":${n}" -screen 0 1280x1024x24 -nolisten tcp </dev/null >"$logs/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # Up to 60 s for its socket: a hang guard, a loaded machine can be slow to start it.
    local tries
    for tries in $(seq 1 600); do
      if [ -S "/tmp/.X11-unix/X${n}" ]; then
        export DISPLAY=":${n}"
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  return 1
}
if ! start_xvfb; then
  echo "could not start Xvfb (see $logs/xvfb.log)" >&2
  exit 2
fi

# A font configuration without fonts, for every Wine process including the
# server and the prefix set-up: Wine must not know a system Roboto that it
# would prefer over the font the module registers from memory.
fonts_conf=$build/wine-empty-fonts.conf
printf '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig></fontconfig>\n' >"$fonts_conf"
export FONTCONFIG_FILE=$fonts_conf

mkdir -p "$WINEPREFIX"
# Keep one server up for the whole run; the wrapper would stop it with its last client.
"$wineserver_persistent" -p </dev/null >/dev/null 2>&1

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  if ! timeout 180 "$wine" wineboot -i </dev/null >"$logs/wineboot.log" 2>&1; then
    echo "wineboot -i failed (see $logs/wineboot.log)" >&2
    exit 2
  fi
  # Without a window manager, hiding or destroying a managed window waits 2 s.
  timeout 60 "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
    </dev/null >"$logs/reg.log" 2>&1
else
  timeout 60 "$wine" wineboot </dev/null >"$logs/wineboot.log" 2>&1
fi
# Report Windows 10 like the hosts the module is made for (a new 64-bit prefix
# says Windows 7): the editor then paces its repaints with its vertical-blank
# thread instead of the window timer of older systems.
if ! grep -q '^"Version"="win10"' "$WINEPREFIX/user.reg" 2>/dev/null; then
  timeout 60 "$wine" reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f \
    </dev/null >"$logs/reg-version.log" 2>&1
fi


# The screen's dots per inch, read by every Wine process at its start.
set_screen_dpi() {
  timeout 60 "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    </dev/null >"$logs/reg-dpi.log" 2>&1
}
# Every test but the high-DPI runs below sees a 100 % screen; the last run
# left the prefix at its last high-DPI screen. (A new prefix has no LogPixels:
# 96.)
if grep '^"LogPixels"=dword:' "$WINEPREFIX/user.reg" 2>/dev/null | grep -qv 'dword:00000060'; then
  set_screen_dpi 96
fi

# Pictures the editor tests write (the OpenGL read-back of the presented frame).
# Written anew by each run: a picture of an earlier run must not be compared
# in place of one this run failed to write.
mkdir -p "$build/editor-pictures"
rm -f "$build/editor-pictures"/*.ppm
FLARN_PICTURES_DIR=$(to_windows_path "$build/editor-pictures")
export FLARN_PICTURES_DIR

run_timeout=${FLARN_WIN_TIMEOUT:-120}
check_report=$(dirname "$0")/check-gtest-report.py
# run_host <name> <module> <tests> [gtest arguments...]: runs the tests (':'
# joined) on the module, output and report in $logs/<name>.out and .xml, and
# judges the run; 0 when it passed.
run_host() {
  local out=$logs/$1.out report=$logs/$1.xml module=$2 tests=$3
  shift 3
  # A report left from an earlier run must not speak for this one.
  rm -f "$report"
  timeout "$run_timeout" "$wine" "$exe" "$(to_windows_path "$module")" "$@" --gtest_filter="$tests" \
    --gtest_output="xml:$(to_windows_path "$report")" </dev/null >"$out" 2>&1
  local code=$?
  cat "$out"
  if [ $code -eq 124 ]; then
    echo "host_test.exe timed out after ${run_timeout} s" >&2
    return $code
  fi
  local verdict verdict_code exception
  verdict=$(python3 "$check_report" "$report" "$tests")
  verdict_code=$?
  exception=$(tr -d '\r' <"$out" | grep -m 1 'wine: Unhandled ')
  if [ -n "$exception" ] || [ $verdict_code -ne 0 ]; then
    [ -n "$exception" ] && echo "host_test.exe raised a Windows exception: ${exception}" >&2
    [ -n "$verdict" ] && echo "$verdict" >&2
    echo "host_test.exe exited with ${code}" >&2
    [ $code -ne 0 ] && return $code
    return 1
  fi
  case $code in
    0) return 0 ;;
    137)
      echo "notice: host_test.exe was killed (exit 137) after its report was complete ($report): its tests passed"
      return 0 ;;
    *)
      echo "host_test.exe exited with ${code} although its report shows every test passed" >&2
      return $code ;;
  esac
}
missing_module() {
  echo "module not found: $1 (the editor suite needs the test module: configure with" \
    "-DFLARN_EDITOR_DIAGNOSTICS=ON, as the windows preset does)" >&2
  return 2
}

# The selected tests, split by the module they run on; each part runs with the
# given arguments and an explicit filter (gtest takes the last one).
listing=$logs/host_test-list.out
if ! timeout "$run_timeout" "$wine" "$exe" --gtest_list_tests "$@" </dev/null >"$listing" 2>&1; then
  cat "$listing"
  echo "host_test.exe could not list its tests" >&2
  exit 2
fi
# Suites start in the first column ("Suite."), their tests are indented;
# comments (value and type parameters) follow a '#'.
selected=$(tr -d '\r' <"$listing" | awk '/^[^ #][^ ]*\.$/ || /^[^ #][^ ]*\.  #/{suite=$1; next}
                                            /^  [^ ]/ && suite != "" {print suite $1}')
product_tests=$(grep -v "^${editor_suite}\." <<<"$selected" | paste -sd: -)
editor_tests=$(grep "^${editor_suite}\." <<<"$selected" | paste -sd: -)
if [ -z "$product_tests$editor_tests" ]; then
  cat "$listing"
  echo "no test matches the given arguments" >&2
  exit 1
fi

rc=0
if [ -n "$product_tests" ]; then
  if [ -z "$product_module_path" ]; then
    echo "module not found: $product_module" >&2
    rc=2
  else
    run_host host_test "$product_module_path" "$product_tests" "$@" || rc=$?
  fi
fi
if [ -n "$editor_tests" ]; then
  editor_rc=0
  if [ -z "$editor_module_path" ]; then
    missing_module "$editor_module" || editor_rc=$?
  else
    run_host host_test-editor "$editor_module_path" "$editor_tests" "$@" || editor_rc=$?
  fi
  [ $rc -eq 0 ] && rc=$editor_rc
fi

# How the editor sizes its openings on a 150 % and a 200 % screen: the same
# prefix with another LogPixels, cheaper than a prefix of its own.
if [ $# -eq 0 ]; then default_dpis="144 192"; else default_dpis=""; fi
dpi_test=${editor_suite}.EachOpeningAsksTheHostAtMostOnceForItsFinalSize
for dpi in ${FLARN_WIN_DPIS-$default_dpis}; do
  set_screen_dpi "$dpi"
  echo "=== ${dpi_test} on a ${dpi} dpi screen"
  dpi_rc=0
  if [ -z "$editor_module_path" ]; then
    missing_module "$editor_module" || dpi_rc=$?
  else
    run_host "host_test-dpi$dpi" "$editor_module_path" "$dpi_test" || dpi_rc=$?
  fi
  [ $rc -eq 0 ] && rc=$dpi_rc
done
# The next run sets 96 back before its first test.
exit $rc
