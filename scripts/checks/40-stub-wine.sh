#!/usr/bin/env bash
# Stub check under Wine: the shipped 32-bit sarnel.exe (win32 preset) as a
# 32-bit program on 64-bit Windows 7 (32-bit Wine beside wine64), on a
# private prefix and a private virtual display.
#   - "SIZE" on the bare stub shows a box with the number that sfxpack writes
#     into the archive position field; the box is answered;
#   - "VREMOVE" ends at once with exit code 0 and shows nothing;
#   - a packed stub, started plainly, copies and extracts its archive into the
#     user's temporary folder bit for bit, leaves sarnel_r.exe (a copy of
#     itself), writes the RunOnce value and its Uninstall entry, and starts
#     the program its field names (a tiny marker program built here); being
#     a 32-bit program, its values land in the 32-bit view (Wow6432Node).
#   - the same stub with a position field that is no number shows an error
#     box naming the field and ends with exit code 1, having done nothing.
# Skips (with a note) where Wine, Xvfb or MinGW is missing, or this machine
# cannot run 32-bit Wine.
#
# Builds (unless given): STUB_WIN_BUILD (default build/win32) for sarnel.exe
# and the desktop holder (tests/e2e/tools), STUB_HOST_BUILD (default
# build/host-release) for sfxpack. The Wine prefix is copied from the shared
# template (scripts/lib/wine.sh); its server is kept alive between the
# starts and its desktop held open.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
# shellcheck source=../lib/wine.sh
source "$root/scripts/lib/wine.sh"
# shellcheck source=../lib/stage.sh
source "$root/scripts/lib/stage.sh"

for needed in /usr/lib/wine/wine64 Xvfb xdotool i686-w64-mingw32-gcc; do
  command -v "$needed" >/dev/null 2>&1 || stage_skip "$needed is not installed"
done
wine32_prepare || stage_skip "$WINE32_WHY"
stage_note "$(wine32_way_text)"
wine_select wow64

win_build=${STUB_WIN_BUILD:-}
host_build=${STUB_HOST_BUILD:-}
if [ -z "$win_build" ]; then
  cmake --preset win32 >/dev/null
  cmake --build --preset win32 --target sarnel deskhold -j2 >/dev/null
  win_build=build/win32
fi
if [ -z "$host_build" ]; then
  cmake --preset host-release >/dev/null
  cmake --build --preset host-release --target sfxpack -j2 >/dev/null
  host_build=build/host-release
fi
win_build=$(realpath "$win_build")
host_build=$(realpath "$host_build")
stub=$win_build/src/stub/sarnel.exe
sfxpack=$host_build/tools/sfxpack/sfxpack

work=$(mktemp -d "${TMPDIR:-/tmp}/stub-wine.XXXXXX")
prefix=$work/prefix
failures=0
fail() { echo "40-stub-wine: FAIL: $*"; failures=$((failures + 1)); }
cleanup() {
  wine_stop_prefix
  wine_stop_display
  rm -rf "$work"
}
trap cleanup EXIT

# poll SECONDS COMMAND...: retries the command every 0.2 s until it succeeds.
poll() {
  local tries=$(($1 * 5))
  shift
  while ! "$@" 2>/dev/null; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.2
  done
}

# A Windows path on drive C: as the prefix's Unix path.
unix_path() {
  local rest=${1#[Cc]:\\}
  printf '%s/drive_c/%s' "$prefix" "${rest//\\//}"
}

# reg_value KEY NAME: the data of a string value, or nothing.
reg_value() {
  "$WINE_LOADER" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]*SZ *//p"
}

# --- the payload: a marker program and some data -----------------------------
mkdir -p "$work/payload/data"
cat >"$work/marker.c" <<'EOF'
/* Started by the stub after extraction: leaves proof of the start. */
#include <stdio.h>
int main(int argc, char **argv) {
  FILE *marker = fopen("C:\\stub-started.txt", "w");
  if (!marker) return 1;
  fprintf(marker, "started %d\n", argc);
  return fclose(marker) != 0;
}
EOF
i686-w64-mingw32-gcc -O2 -s -mwindows -o "$work/payload/RUNME.EXE" "$work/marker.c"
head -c 150000 /dev/urandom >"$work/payload/data/random.bin"
printf 'Hello from the payload\r\n' >"$work/payload/ReadMe.txt"

size_line=$("$sfxpack" --stub "$stub" --from "$work/payload" --program RUNME.EXE \
  -o "$work/Package.exe")
position=$(sed -n 's/.*archive position \([0-9]*\).*/\1/p' <<<"$size_line")
echo "40-stub-wine: $size_line"

# The shared template prefix; each run works on a copy.
template=$(wine_template_prefix)
wine_copy_prefix "$template" "$prefix"
wine_start_display
"$WINE_SERVER" -p 120
wine_hold_desktop "$win_build/tests/e2e/tools/deskhold.exe"
mkdir -p "$prefix/drive_c/pk"
cp "$stub" "$prefix/drive_c/pk/sarnel.exe"
cp "$work/Package.exe" "$prefix/drive_c/pk/Package.exe"
# The first start in a prefix is slow; this query absorbs it.
temp_windows=$(reg_value 'HKCU\Environment' TEMP)
temp_windows=${temp_windows%\\}\\
temp=$(unix_path "$temp_windows")

# --- SIZE: the box with the position, answered with Return --------------------
WINEDEBUG=-all,+msgbox timeout 90 "$WINE_LOADER" 'C:\pk\sarnel.exe' SIZE \
  2>"$work/size.log" &
size_pid=$!
if box=$(poll 60 xdotool search --onlyvisible --name '^Dialog$'); then
  xdotool windowfocus --sync "${box%%$'\n'*}" key Return
else
  fail "SIZE showed no box"
fi
wait "$size_pid" || fail "SIZE ended with $? (124: it did not end)"
# The box shows the number, the field its six digits (091649 for 91649).
grep -q "MSGBOX_OnInit L\"$((10#$position))\"" "$work/size.log" ||
  fail "SIZE box does not read $((10#$position)): $(grep -o 'MSGBOX_OnInit.*' "$work/size.log" || true)"

# --- VREMOVE: nothing at all ------------------------------------------------
started=$(date +%s%N)
wine_run 20 'C:\pk\sarnel.exe' VREMOVE || fail "VREMOVE ended with $?"
echo "40-stub-wine: VREMOVE took $((($(date +%s%N) - started) / 1000000)) ms"

# --- the packed stub, started plainly ----------------------------------------
WINEDEBUG=-all,+msgbox wine_run 60 'C:\pk\Package.exe' 2>"$work/packed.log" ||
  fail "the packed stub ended with $?"
if grep -q MSGBOX_OnInit "$work/packed.log"; then
  fail "the packed stub showed a box: $(grep -o 'MSGBOX_OnInit.*' "$work/packed.log")"
fi
package=$temp/Package

if diff -r "$work/payload" "$package" >"$work/diff.log"; then
  echo "40-stub-wine: payload extracted bit for bit into ${temp_windows}Package\\"
else
  fail "extracted files differ: $(cat "$work/diff.log")"
fi
for gone in uztemp.zip Package.exe; do
  [ ! -e "$package/$gone" ] || fail "$gone was left in the package folder"
done
cmp -s "$temp/sarnel_r.exe" "$work/Package.exe" ||
  fail "sarnel_r.exe is not a copy of the packed stub"

run_once=$(reg_value 'HKLM\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\RunOnce' Package)
[ "$run_once" = "\"${temp_windows}sarnel_r.exe\" REMOVE \"${temp_windows}Package\\\"" ] ||
  fail "RunOnce value Package is '$run_once'"
uninstall='HKLM\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\sarnel_stub'
[ "$(reg_value "$uninstall" DisplayName)" = "Sarnel Stub" ] ||
  fail "DisplayName is '$(reg_value "$uninstall" DisplayName)'"
[ "$(reg_value "$uninstall" UninstallString)" = "\"${temp_windows}sarnel_r.exe\" VREMOVE" ] ||
  fail "UninstallString is '$(reg_value "$uninstall" UninstallString)'"

poll 20 test -s "$prefix/drive_c/stub-started.txt" ||
  fail "the program of the field was not started"

# --- a position field that is no number: error box, exit code 1, nothing done --
broken=$prefix/drive_c/pk/Broken.exe
cp "$work/Package.exe" "$broken"
field_at=$(grep -obUaP "$position\\x00" "$broken" | head -1 | cut -d: -f1)
printf '4x9985' | dd of="$broken" bs=1 seek="$field_at" conv=notrunc status=none
WINEDEBUG=-all,+msgbox timeout 90 "$WINE_LOADER" 'C:\pk\Broken.exe' \
  2>"$work/broken.log" &
broken_pid=$!
if box=$(poll 60 xdotool search --onlyvisible --name '^Error$'); then
  xdotool windowfocus --sync "${box%%$'\n'*}" key Return
else
  fail "the broken stub showed no error box"
fi
status=0
wait "$broken_pid" || status=$?
[ "$status" -eq 1 ] || fail "the broken stub ended with $status, not 1"
grep -q 'MSGBOX_OnInit L".*4x9985' "$work/broken.log" ||
  fail "the error box does not name the field: $(grep -o 'MSGBOX_OnInit.*' "$work/broken.log" || true)"
[ -z "$(reg_value 'HKLM\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\RunOnce' Broken)" ] ||
  fail "the broken stub registered its remover"
[ ! -e "$temp/Broken/RUNME.EXE" ] || fail "the broken stub extracted its archive"

if [ "$failures" -eq 0 ]; then
  echo "40-stub-wine: all checks passed"
fi
exit $((failures > 0))
