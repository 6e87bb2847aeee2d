#!/usr/bin/env bash
# The demo: builds what it runs, makes the shipped installer
# out/win32/VeltaneSetup.exe and runs it under 32-bit Wine, as a 32-bit
# program on 64-bit Windows 7, in a fresh prefix on a virtual display the
# way a person would: start VeltaneSetup.exe, watch it extract, press
# Install, answer the questions, see the application start, then remove it
# through the installed uninstall shortcut. Prints what it finds at each
# stage and saves screenshots to out/screenshots/. 32-bit Wine runs
# natively or, where this kernel runs no 32-bit code, emulated
# (scripts/lib/wine32.sh).
#
# Usage: scripts/demo.sh [--no-build] [--installer FILE]
#   --no-build        reuse build/host-release, build/win32, build/win64
#   --installer FILE  run this installer (one that sfxbuild made) instead of
#                     the demo's own, which is then not made
# No errexit: the Wine helpers return non-zero on harmless paths (stopping a
# server that already ended), so each step that matters checks itself.
set -uo pipefail

say() { printf '\n== %s\n' "$*"; }
die() { echo "demo: $*" >&2; exit 1; }
line() { printf '  %s\n' "$*"; }

build=yes
installer=
while [ $# -gt 0 ]; do
  case $1 in
    --no-build) build=no; shift ;;
    --installer) installer=$(realpath "${2:?--installer needs a file}") || exit 2; shift 2 ;;
    *) echo "usage: scripts/demo.sh [--no-build] [--installer FILE]" >&2; exit 2 ;;
  esac
done
[ -z "$installer" ] || [ -f "$installer" ] || die "no installer $installer"
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

# --- 1. Tools -------------------------------------------------------------------
# shellcheck source=scripts/lib/packages.sh
source "$root/scripts/lib/packages.sh"
ensure_tools() {
  install_missing_packages cmake g++ zip unzip zlib1g-dev libzopfli-dev \
    libdeflate-dev g++-mingw-w64-x86-64 g++-mingw-w64-i686 xvfb xauth xdotool \
    x11-apps imagemagick wine wine64 ccache libgtest-dev googletest libssl-dev
}
ensure_tools || die "the missing packages could not be installed"
use_compiler_cache "$root"

# --- 2. Build and package -----------------------------------------------------------
if [ $build = yes ]; then
  say "Building host tools, win32 and win64 (this takes a few minutes the first time)"
  # Only the programs the demo runs; scripts/test.sh builds everything. The
  # 64-bit build gives the checker programs, which start at native speed.
  declare -A targets=(
    [host-release]="sfxbuild"
    [win32]="setup sarnel WVeltane Uninstall Splash"
    [win64]="boxpeek deskhold lnkread parentof"
  )
  for preset in host-release win32 win64; do
    cmake --preset "$preset" >/dev/null || die "cmake --preset $preset failed"
    # shellcheck disable=SC2086
    cmake --build --preset "$preset" -j2 --target ${targets[$preset]} >/dev/null ||
      die "the $preset build failed"
    line "$preset: done"
  done
fi
if [ -z "$installer" ]; then
  say "Making the installer"
  installer=$(examples/make-installer.sh win32) || die "making the installer failed"
  line "${installer#"$root"/}  $(stat -c %s "$installer") bytes"
fi

# --- 3. A fresh Windows 7 prefix on a virtual display ------------------------------------
# shellcheck source=scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"
say "Preparing 32-bit Wine"
wine32_prepare || die "32-bit Wine cannot run here: $WINE32_WHY"
line "$(wine32_way_text)"
e2e_select wow64
work=$root/build/demo
shots=$root/out/screenshots
mkdir -p "$work" "$shots"
rm -f "$shots"/*.png
cleanup() { e2e_stop_prefix; e2e_stop_display; }
trap cleanup EXIT

say "Preparing a fresh Wine prefix"
e2e_start_display || die "Xvfb did not start"
template=$(e2e_template) || die "the template prefix could not be made"
e2e_fresh_prefix "$template" "$work/prefix" || die "the prefix could not be copied"
user=$(e2e_user)
line "prefix $work/prefix, display $DISPLAY, user $user"

install_dir='C:\Program Files\HalvornSoftware\Veltane'
menu_dir='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Halvorn Software\Veltane for Windows'
desktop_dir="C:\\users\\$user\\Desktop"
# A 32-bit program's values on 64-bit Windows: the 32-bit view.
app_key='HKLM\SOFTWARE\Wow6432Node\Halvorn\Veltane'
uninstall_key='HKLM\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Veltane'
stub_key='HKLM\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\sarnel_stub'
runonce_key='HKLM\SOFTWARE\Wow6432Node\Microsoft\Windows\CurrentVersion\RunOnce'

downloads=$(e2e_unix_path "C:\\users\\$user\\Downloads")
cp "$installer" "$downloads/VeltaneSetup.exe"

# --- 4. The extracting window ------------------------------------------------------------
# The demo payload extracts in a blink, too fast to photograph. The stub's
# "123 RD" mode shows the same window while it extracts a "uztemp.zip" lying
# in a given folder, so it gets one with 80 MB of random bytes to chew on.
say "Photographing the stub's extracting window on a large archive"
big=$(e2e_unix_path 'C:\BigArchive')
mkdir -p "$big"
head -c 80000000 /dev/urandom >"$big/random.bin"
(cd "$big" && zip -q -0 uztemp.zip random.bin && rm random.bin)
"$E2E_WINE" "C:\\users\\$user\\Downloads\\VeltaneSetup.exe" 123 RD 'C:\BigArchive\' >/dev/null 2>&1 &
extractor=$!
if e2e_snap_when_visible '^Installer$' "$shots/1-extracting.png" 60; then
  line "caught: out/screenshots/1-extracting.png"
else
  line "the window was gone before it could be photographed"
fi
wait "$extractor"
rm -rf "$big"

# --- 5. Install ---------------------------------------------------------------------------
say "Starting C:\\users\\$user\\Downloads\\VeltaneSetup.exe"
e2e_start "C:\\users\\$user\\Downloads\\VeltaneSetup.exe"

setup_window=$(e2e_wait_window '^Veltane for Windows Installer$' 60) || die "no setup window"
line "the setup window is open"
e2e_screenshot_painted '^Veltane for Windows Installer$' "$shots/2-setup-window.png"
e2e_keys "$setup_window" Return
line "pressed Enter (Install)"

answer() {  # CAPTION ANSWER: shows the box's text and answers it
  local box
  box=$(e2e_box "$1" "$2") || { echo "  no \"$1\" box appeared" >&2; exit 1; }
  line "box \"${box%%$'\t'*}\": ${box#*$'\t'}  -> $2"
}
answer Setup yes
e2e_box Setup none >/dev/null || die "the desktop question did not appear"
e2e_screenshot_painted '^Setup$' "$shots/3-finished-install.png" 10
answer Setup yes
# The shell's explorer.exe that starts the application may end soon after,
# so its parent is looked up while it starts.
e2e_parent_of WVeltane.exe 60 >"$work/parent.txt" &
watcher=$!
answer Setup yes
wait "$watcher"
app_window=$(e2e_wait_window '^Veltane for Windows$') || die "the application did not start"
e2e_wait_no_window '^Veltane for Windows Installer$' >/dev/null || true
e2e_screenshot_painted '^Veltane for Windows$' "$shots/4-application-running.png"
line "WVeltane.exe is running; it was started by $(cat "$work/parent.txt")"

say "Installed files in $install_dir\\"
e2e_tree "$install_dir"
say "Registry after the install"
for key in "$app_key" "$uninstall_key" "$stub_key"; do
  line "$key"
  e2e_reg_values "$key" | sed 's/^/      /'
done
line "$runonce_key"
e2e_reg_values "$runonce_key" | sed 's/^/      /'
say "Shortcuts"
shopt -s nullglob
for lnk in "$(e2e_unix_path "$menu_dir")"/*.lnk "$(e2e_unix_path "$desktop_dir")"/*.lnk; do
  line "${lnk#"$WINEPREFIX"/drive_c/}"
  e2e_lnk "$(e2e_windows_path "$lnk")" | sed 's/^/      /'
done

# --- 6. Remove -------------------------------------------------------------------------------
say "Closing the application and removing it through its uninstall shortcut"
e2e_keys "$app_window" alt+F4
e2e_wait_no_window '^Veltane for Windows$' >/dev/null || die "the application did not close"
uninstall_lnk="$menu_dir\\Uninstall.lnk"
target=$(e2e_lnk "$uninstall_lnk" | sed -n 's/^path=//p')
arguments=$(e2e_lnk "$uninstall_lnk" | sed -n 's/^arguments=//p')
line "running $target $arguments"
e2e_start "$target" ${arguments:+"$arguments"}
answer Setup yes
answer Dialog ok

say "What remains in $install_dir\\"
e2e_tree "$install_dir"
say "What remains in the start menu folder"
e2e_tree "$menu_dir"
say "Registry after the removal"
for key in "$app_key" "$uninstall_key"; do
  if e2e_reg_key "$key"; then line "$key still exists"; else line "$key: gone"; fi
done
line "Veltane_Uninstall.exe in the Windows folder: $( [ -f "$(e2e_unix_path 'C:\windows\Veltane_Uninstall.exe')" ] && echo stays || echo missing)"
line "desktop shortcut: $( [ -f "$(e2e_unix_path "$desktop_dir\\Veltane for Windows.lnk")" ] && echo stays || echo gone)"

say "Screenshots"
for shot in "$shots"/*.png; do line "${shot#"$root"/}"; done
