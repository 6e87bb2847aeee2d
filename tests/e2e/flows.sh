# shellcheck shell=bash
# What the end-to-end cases share: the programs' fixed texts and places, and
# the steps a user takes (start the installer, press Install, answer the
# questions, remove through the uninstall launcher).
# Sourced by tests/e2e/run.sh after scripts/lib/e2e.sh.

ASK_INSTALL="This program will install Veltane for Windows"
ASK_DESKTOP="Would you like to create a shortcut to Veltane for Windows on your desktop?"
ASK_RUN="Veltane for Windows has been installed.  Would you like to run the program now?"
ASK_REMOVE="This program will remove Veltane for Windows"
SAID_REMOVED="Veltane for Windows has been removed."
SAID_REFUSED="Please exit Veltane for Windows, and try again."

SETUP_WINDOW='^Veltane for Windows Installer$'
APP_WINDOW='^Veltane for Windows$'

DEFAULT_DIR='C:\Program Files\HalvornSoftware\Veltane\'
COMMON_PROGRAMS='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\'
DEFAULT_MENU="${COMMON_PROGRAMS}Halvorn Software\\Veltane for Windows\\"
APP_KEY='HKLM\SOFTWARE\Halvorn\Veltane'
UNINSTALL_KEY='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Veltane'
STUB_KEY='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\sarnel_stub'
RUNONCE_KEY='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\RunOnce'

# Every file that the demo package places, relative to the install folder.
PLACED_FILES='DCT\AMERICAN.DCT
DCT\BRITISH.DCT
Res\a1.rtf
Res\a2.rtf
Res\notes.rtf
Samples\A Sample.veltane
Samples\List.veltane
Skins\Classic.asz
Skins\Night.asz
Veltane_User_Guide.pdf
splash.exe
uninstall.exe
vrtl.bpl
wveltane.exe'

user_temp() { printf 'C:\\users\\%s\\Temp\\' "$(e2e_user)"; }
user_desktop() { printf 'C:\\users\\%s\\Desktop\\' "$(e2e_user)"; }

# Sorted paths of the files below a Windows folder, relative, with "\".
files_below() {
  local dir
  dir=$(e2e_unix_path "$1")
  [ -d "$dir" ] || return 0
  (cd "$dir" && find . -type f -printf '%P\n') | LC_ALL=C sort | tr / '\\'
}

# Copies an installer into the user's Downloads folder under a name (default
# VeltaneSetup.exe) and prints its Windows path.
place_installer() {
  local source=$1 name=${2:-VeltaneSetup.exe}
  local folder
  folder="C:\\users\\$(e2e_user)\\Downloads\\"
  mkdir -p "$(e2e_unix_path "$folder")"
  cp "$source" "$(e2e_unix_path "$folder$name")"
  printf '%s\n' "$folder$name"
}

# Starts an installer and prints the id of the setup window once it shows.
open_setup_window() {
  e2e_start "$1"
  e2e_wait_window "$SETUP_WINDOW" 60
}

# Presses Install in an open setup window and answers the three questions.
# With RUN yes, APP_PARENT is then the name of the application's parent.
install_with_window() {
  local window=$1 desktop=$2 run=$3
  e2e_keys "$window" Return
  e2e_expect_box Setup "$ASK_INSTALL" yes 60 || return 1
  e2e_expect_box Setup "$ASK_DESKTOP" "$desktop" 60 || return 1
  # The shell's explorer.exe that starts the application may end soon after,
  # so the parent is looked up while the application is being started.
  local watcher
  if [ "$run" = yes ]; then
    e2e_parent_of WVeltane.exe 60 >"$E2E_WORK/parent.txt" &
    watcher=$!
  fi
  e2e_expect_box Setup "$ASK_RUN" "$run" || return 1
  if [ "$run" = yes ]; then
    wait "$watcher"
    APP_PARENT=$(cat "$E2E_WORK/parent.txt")
  fi
  e2e_wait_no_window "$SETUP_WINDOW" || e2e_fail "the setup window stayed open"
}

# The whole default installation; RUN (default no) answers "run it now?".
install_default() {
  local window
  window=$(open_setup_window "$(place_installer "$E2E_OUT/VeltaneSetup.exe")") ||
    { e2e_fail "no setup window"; return 1; }
  install_with_window "$window" yes "${1:-no}"
}

# Removal the way the uninstall shortcut does it: the installed launcher with
# "/REMOVE", the question answered Yes, the closing message confirmed.
remove_through_launcher() {
  e2e_start "${1}Uninstall.exe" /REMOVE
  e2e_expect_box Setup "$ASK_REMOVE" yes || return 1
  e2e_expect_box Dialog "$SAID_REMOVED" ok
}

# Closes the running application as its user would.
close_application() {
  local window
  window=$(e2e_wait_window "$APP_WINDOW" 5) || return 0
  e2e_keys "$window" alt+F4
  e2e_wait_no_window "$APP_WINDOW" || e2e_fail "the application did not close"
}

# Runs a program to its end within a time limit; a program that instead
# waits on a message box counts as a failure. Prints nothing.
run_to_end() {
  local limit=$1; shift
  wine_run "$limit" "$@" >/dev/null 2>&1
  local status=$?
  [ $status -eq 124 ] && e2e_fail "$* did not end within ${limit}s (a message box?)"
  return $status
}

# e2e_expect on one shortcut: SHORTCUT (Windows path) TARGET [ARGUMENTS].
# The working folder is the target's folder and the icon the target's first.
expect_shortcut() {
  local shortcut=$1 target=$2 arguments=${3:-}
  local file
  file=$(e2e_unix_path "$shortcut")
  [ -f "$file" ] || { e2e_fail "no shortcut $shortcut"; return; }
  e2e_expect_eq "shortcut $shortcut" \
    "path=$target"$'\n'"arguments=$arguments"$'\n'"workdir=${target%\\*}\\"$'\n'"icon=$target,0" \
    "$(e2e_lnk "$shortcut")"
}

# Starts a program in the background under a time limit (default 30 s);
# expect_ended then checks that it ended by itself within that limit.
start_tracked() {
  local limit=30
  if [ "$1" = "--limit" ]; then limit=$2; shift 2; fi
  timeout "$limit" "$E2E_WINE" "$@" >/dev/null 2>&1 &
  TRACKED_PID=$!
  TRACKED_WHAT="$*"
}

expect_ended() {
  wait "$TRACKED_PID"
  local status=$?
  [ $status -eq 124 ] && e2e_fail "$TRACKED_WHAT was still running at its time limit"
  return 0
}

# The arguments' lines (each may hold several), sorted as files_below sorts.
sorted_lines() { printf '%s\n' "$@" | LC_ALL=C sort; }
