#!/usr/bin/env bash
# Checks the setup window of the shipped 32-bit setup.exe (win32 preset)
# under 32-bit Wine, as a 32-bit program on 64-bit Windows 7, on a virtual
# display: its client size, frame, font, controls and their texts, the
# focused and default buttons, a non-empty screenshot, Esc closing it, Enter
# asking the install question, and "/REMOVE" asking the remove question.
# The probe program (tests/setup/win32/WindowProbe.cpp, of the win64
# preset: it starts at native speed) reads the real windows. Builds what it
# needs first; skips where this machine cannot run 32-bit Wine.
#
# Usage: scripts/checks/30-setup-window.sh   (exit 0 when every check holds)
set -u
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WORK=${SETUP_CHECK_WORK:-$ROOT/build/setup-window-check}
# shellcheck source=../lib/e2e.sh
source "$ROOT/scripts/lib/e2e.sh"
# shellcheck source=../lib/stage.sh
source "$ROOT/scripts/lib/stage.sh"

failures=0
pass() { echo "ok   $1"; }
fail() { echo "FAIL $1" >&2; failures=$((failures + 1)); }
# expect WHAT PATTERN TEXT: TEXT holds a line matching the fixed PATTERN.
expect_line() {
  if grep -qxF -- "$2" <<<"$3"; then pass "$1"; else fail "$1: no line '$2'"; fi
}

wine32_prepare || stage_skip "$WINE32_WHY"
stage_note "$(wine32_way_text)"
e2e_select wow64
cd "$ROOT" || exit 1
cmake --preset win32 >/dev/null && cmake --build --preset win32 --target setup -j2 >/dev/null || exit 1
cmake --preset win64 >/dev/null && cmake --build --preset win64 --target setup_window_probe deskhold -j2 >/dev/null || exit 1
SETUP_EXE=$ROOT/build/win32/src/setup/setup.exe
PROBE=$ROOT/build/win64/tests/setup/win32/setup_window_probe.exe

mkdir -p "$WORK"
# A prefix is kept for reading only when a check failed: it is close to a
# gigabyte.
cleanup() {
  e2e_stop_prefix
  e2e_stop_display
  [ "$failures" -eq 0 ] && rm -rf "$WORK/prefix" "$WORK/prefix.home"
}
trap cleanup EXIT
e2e_start_display || exit 1
# A copy of the shared template; every question below is answered No.
template=$(e2e_template) || { fail "no template prefix"; exit 1; }
wine_copy_prefix "$template" "$WORK/prefix" || exit 1
"$E2E_WINESERVER" -p 120
wine_hold_desktop "$E2E_TOOLS/deskhold.exe" || exit 1

# The setup program runs from its own folder inside the prefix, as the stub
# leaves it (no package there: only the window is checked).
APP_DIR=$(e2e_unix_path 'C:\setupcheck')
mkdir -p "$APP_DIR"
cp "$SETUP_EXE" "$APP_DIR/setup.exe"
probe() { e2e_run "$PROBE" "$@" | tr -d '\r'; }
CAPTION="Veltane for Windows Installer"

# --- The window as it opens ------------------------------------------------
# Wine's font trace shows the fonts the program creates (a font handle
# means nothing to the probe, which runs in another process).
WINEDEBUG=-all,+font "$E2E_WINE" 'C:\setupcheck\setup.exe' >/dev/null 2>"$WORK/font-trace.txt" &
report=$(probe window "$CAPTION" 60000) || { fail "setup window did not open"; exit 1; }
echo "$report" | sed 's/^/     /'
expect_line "client area 399x275" "client 399x275" "$report"
expect_line "fixed border, no maximize box, control parent" \
  "sizable 0 maximizebox 0 controlparent 1" "$report"
expect_line "centred on the screen" "centred 1" "$report"
if grep -q 'NtGdiHfontCreate (-11 .*) L"Tahoma"' "$WORK/font-trace.txt"; then
  pass "Tahoma 8 point (height -11)"
else
  fail "no Tahoma font of height -11 created"
fi
expect_line "Install has the focus" 'focus id=1 "Install"' "$report"
expect_line "Install is the default button" "defid 1" "$report"
expect_line "Image1" 'child Static id=103 0,0 400x60 tab=0 ""' "$report"
expect_line "Label1" 'child Static id=104 8,66 381x29 tab=0 "This program will install Veltane for Windows on your system.  Please verify the entries below and press the Install button."' "$report"
# The one-line labels size themselves to their text (their designed widths
# are those of Windows' own Tahoma): position, height and text are checked.
expect_label() {
  if grep -qE "^child Static id=$2 $3 [0-9]+x13 tab=0 \"$4\"\$" <<<"$report"; then
    pass "$1"
  else
    fail "$1: no label id=$2 at $3 reading '$4'"
  fi
}
expect_label "Label2" 105 16,108 "Install Directory:"
expect_line "edtDirectory" 'child Edit id=101 8,127 379x21 tab=1 "C:\Program Files\HalvornSoftware\Veltane\"' "$report"
expect_label "Label3" 106 16,160 "Start Menu Folder:"
expect_line "edtStartMenu" 'child Edit id=102 8,179 379x21 tab=1 "Halvorn Software\Veltane for Windows\"' "$report"
expect_label "Label5" 107 16,206 "Click here to view the Veltane Read Me File"
expect_line "Label4" 'child Static id=108 16,232 3x13 tab=0 ""' "$report"
expect_line "BitBtn2" 'child Button id=2 224,242 75x25 tab=1 "Cancel"' "$report"
expect_line "BitBtn1" 'child Button id=1 312,242 75x25 tab=1 "Install"' "$report"
expect_line "pb1" 'child VeltaneGradientBar id=109 8,251 183x16 tab=0 ""' "$report"
children=$(grep -c '^child ' <<<"$report")
if [ "$children" -eq 11 ]; then pass "eleven controls"; else fail "eleven controls: $children"; fi
# Tab order is creation order among the tab stops.
order=$(grep '^child .* tab=1 ' <<<"$report" | awk '{print $3}' | tr '\n' ' ')
expect_line "tab order edtDirectory, BitBtn1, BitBtn2, edtStartMenu" \
  "id=101 id=1 id=2 id=102 " "$order"

# --- Screenshot ------------------------------------------------------------------
shot=$WORK/setup-window.png
xwd -root -silent | /usr/bin/convert xwd:- "png:$shot"
colours=$(identify -format %k "$shot" 2>/dev/null || echo 0)
if [ "${colours:-0}" -gt 1 ]; then pass "screenshot $shot ($colours colours)"; else fail "screenshot is empty"; fi
# Image1 shows the banner: its 400 x 60 pixels hold the picture's many
# shades, where an empty control would be one flat colour.
read -r _ x y <<<"$(grep '^origin ' <<<"$report")"
banner=$(/usr/bin/convert "$shot" -crop "400x60+$x+$y" +repage -format %k info: 2>/dev/null || echo 0)
if [ "${banner:-0}" -gt 16 ]; then pass "banner drawn ($banner colours)"; else fail "banner area has ${banner:-0} colours"; fi

# --- The read-me line without "ReadMe.rtf" beside the program: nothing shows -
visible_windows() { xdotool search --onlyvisible --name '.' 2>/dev/null | sort; }
before=$(visible_windows)
probe click "$CAPTION" 107 >/dev/null
# Whatever the click would open (a box, a viewer) has had time to show when
# the window has answered a round trip of the probe's own.
probe window "$CAPTION" 2000 >/dev/null
sleep 1
if [ "$(visible_windows)" = "$before" ]; then pass "read-me line with no file shows nothing"; else fail "a window appeared after the read-me click"; fi

# --- Enter asks the install question; No leaves the window open -------------------
# Real key presses through the X server, as a person would type them.
xid=$(e2e_wait_window "^$CAPTION\$" 10) || fail "window not found on the display"
e2e_keys "$xid" Return
box=$(probe box Setup no 10000) || fail "no question after Enter"
expect_line "Enter asks to install" 'text "This program will install Veltane for Windows"' "$box"
if probe window "$CAPTION" 2000 >/dev/null; then pass "window stays open after No"; else fail "window closed after No"; fi

# --- Esc closes the window ---------------------------------------------------------
e2e_keys "$xid" Escape
if probe gone "$CAPTION" 10000; then pass "Esc closes the window"; else fail "Esc did not close the window"; fi

# --- Remove mode asks its question; No ends the program ------------------------------
e2e_start 'C:\setupcheck\setup.exe' /REMOVE
box=$(probe box Setup no 60000) || fail "no question in remove mode"
expect_line "/REMOVE asks to remove" 'text "This program will remove Veltane for Windows"' "$box"
if probe gone Setup 10000; then pass "No ends remove mode without a further box"; else fail "a box stayed after No"; fi

# --- With "ReadMe.rtf" beside the program the line opens it -----------------------
# Last, because the program that opens it (Wine's WordPad, whose title names
# the file) takes the activation away from the setup window.
printf '{\\rtf1 Read me}' >"$APP_DIR/ReadMe.rtf"
e2e_start 'C:\setupcheck\setup.exe'
probe click "$CAPTION" 107 >/dev/null
if e2e_wait_window 'ReadMe' 20 >/dev/null; then pass "read-me line opens ReadMe.rtf"; else fail "read-me line opened nothing"; fi
rm -f "$APP_DIR/ReadMe.rtf"

if [ "$failures" -eq 0 ]; then echo "setup window: all checks passed"; else echo "setup window: $failures check(s) failed" >&2; fi
[ "$failures" -eq 0 ]
