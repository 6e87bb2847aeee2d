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
# The shell folders as Windows records them: Windows 7's, or in the XP
# setup those of Windows XP's profile layout, written into the prefix by
# use_xp_shell_folders, so that the shortcuts show that the programs take
# them from where Windows records them.
if [ "$E2E_SETUP" = xp-32 ]; then
  PROFILES='C:\Documents and Settings\'
  COMMON_PROGRAMS="${PROFILES}All Users\\Start Menu\\Programs\\"
else
  COMMON_PROGRAMS='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\'
fi
DEFAULT_MENU="${COMMON_PROGRAMS}Halvorn Software\\Veltane for Windows\\"
# Where the programs' registry values land. On 64-bit Windows a 32-bit
# program's HKLM\SOFTWARE is the 32-bit view, Wow6432Node: Windows runs the
# RunOnce values found there at logon and lists the uninstall entries found
# there among the programs to remove. The 64-bit view (SOFTWARE64) must not
# get them.
if [ "$E2E_SETUP" = win7-64 ]; then
  SOFTWARE='HKLM\SOFTWARE\Wow6432Node'
  SOFTWARE64='HKLM\SOFTWARE'
else
  SOFTWARE='HKLM\SOFTWARE'
  SOFTWARE64=
fi
APP_KEY="$SOFTWARE\Halvorn\Veltane"
UNINSTALL_KEY="$SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Veltane"
STUB_KEY="$SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\sarnel_stub"
RUNONCE_KEY="$SOFTWARE\Microsoft\Windows\CurrentVersion\RunOnce"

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
user_desktop() {
  if [ "$E2E_SETUP" = xp-32 ]; then
    printf '%s%s\\Desktop\\' "$PROFILES" "$(e2e_user)"
  else
    printf 'C:\\users\\%s\\Desktop\\' "$(e2e_user)"
  fi
}

# Windows XP's two shell folders that the setup program writes into, in the
# current prefix; the user's desktop exists there, as it does on XP. Both
# keys: the shell rewrites "Shell Folders" from "User Shell Folders" when a
# program asks it for a folder.
use_xp_shell_folders() {
  local explorer='Software\Microsoft\Windows\CurrentVersion\Explorer' key
  local desktop
  desktop=$(user_desktop)
  mkdir -p "$(e2e_unix_path "$desktop")"
  for key in 'Shell Folders' 'User Shell Folders'; do
    e2e_run reg add "HKLM\\$explorer\\$key" /v 'Common Programs' /t REG_SZ /d "${COMMON_PROGRAMS%\\}" /f >/dev/null &&
      e2e_run reg add "HKCU\\$explorer\\$key" /v Desktop /t REG_SZ /d "${desktop%\\}" /f >/dev/null ||
      return 1
  done
}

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

# What a default installation must leave behind, checked after each install.
expect_default_install() {
  e2e_expect_eq "files in the install folder" "$PLACED_FILES" "$(files_below "$DEFAULT_DIR")"
  cmp -s "$(e2e_unix_path "${DEFAULT_DIR}wveltane.exe")" "$E2E_BUILD/examples/sample-app/WVeltane.exe" ||
    e2e_fail "wveltane.exe differs from the built WVeltane.exe"
  cmp -s "$(e2e_unix_path 'C:\windows\Veltane_Uninstall.exe')" "$E2E_OUT/payload/setup.exe" ||
    e2e_fail "C:\\windows\\Veltane_Uninstall.exe is not a copy of setup.exe"

  e2e_expect_value "$APP_KEY" runpath "$DEFAULT_DIR"
  e2e_expect_value "$APP_KEY" build 00008
  e2e_expect_value "$APP_KEY" version 1.1
  e2e_expect_value "$APP_KEY" update_url http://www.example.com/veltane/update.txt
  e2e_expect_value "$APP_KEY" download_url http://www.example.com/veltane/download.html
  e2e_expect_value "$UNINSTALL_KEY" DisplayName "Veltane for Windows"
  e2e_expect_value "$UNINSTALL_KEY" UninstallString "\"${DEFAULT_DIR}Uninstall.exe\" /REMOVE"

  expect_shortcut "${DEFAULT_MENU}Veltane for Windows.lnk" "${DEFAULT_DIR}WVeltane.exe"
  expect_shortcut "${DEFAULT_MENU}Uninstall.lnk" "${DEFAULT_DIR}Uninstall.exe" /REMOVE
  expect_shortcut "${DEFAULT_MENU}Veltane Users Guide.lnk" "${DEFAULT_DIR}Veltane_User_Guide.pdf"
  expect_shortcut "$(user_desktop)Veltane for Windows.lnk" "${DEFAULT_DIR}WVeltane.exe"
  e2e_expect_eq "start-menu folder" $'Uninstall.lnk\nVeltane Users Guide.lnk\nVeltane for Windows.lnk' \
    "$(files_below "$DEFAULT_MENU")"

  # The stub's side: the package folder keeps the payload, the remover copy
  # and its registrations point at the user's temporary folder.
  local temp
  temp=$(user_temp)
  e2e_expect_eq "package folder" $'ReadMe.rtf\nVersion.txt\neula.rtf\nsetup.exe\nsetup.ini\nsetup.pkg' \
    "$(files_below "${temp}VeltaneSetup\\")"
  cmp -s "$(e2e_unix_path "${temp}sarnel_r.exe")" "$E2E_OUT/VeltaneSetup.exe" ||
    e2e_fail "sarnel_r.exe is not a copy of the installer"
  e2e_expect_value "$RUNONCE_KEY" VeltaneSetup "\"${temp}sarnel_r.exe\" REMOVE \"${temp}VeltaneSetup\\\""
  e2e_expect_value "$STUB_KEY" DisplayName "Sarnel Stub"
  e2e_expect_value "$STUB_KEY" UninstallString "\"${temp}sarnel_r.exe\" VREMOVE"
  expect_nothing_in_64_bit_view
}

# A 32-bit program on 64-bit Windows writes nothing into the 64-bit view.
expect_nothing_in_64_bit_view() {
  [ -n "$SOFTWARE64" ] || return 0
  local key
  for key in "$APP_KEY" "$UNINSTALL_KEY" "$STUB_KEY"; do
    key=$SOFTWARE64${key#"$SOFTWARE"}
    e2e_reg_key "$key" && e2e_fail "$key was written in the 64-bit view"
  done
  e2e_expect_value "$SOFTWARE64${RUNONCE_KEY#"$SOFTWARE"}" VeltaneSetup
}

# --- Scripted runs -------------------------------------------------------------

# Runs a program as a deployment tool does, waiting for it, and prints its
# whole exit code (a Unix status would keep only its low 8 bits).
run_for_exit_code() {
  e2e_run "$E2E_TOOLS/exitcode.exe" "$@" | tr -d '\r' | sed -n 's/^exit code //p'
}

# Writes the titles of the visible windows to a file every tenth of a second
# until killed: what a quiet run must never show.
watch_windows() {
  local id
  while :; do
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      xdotool getwindowname "$id" 2>/dev/null
    done >>"$1"
    sleep 0.1
  done
}

# The visible windows before anything ran (Wine's own, if any), so that a
# watch reports only what the run added.
windows_now() {
  local id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    xdotool getwindowname "$id" 2>/dev/null
  done | sort -u
}

# The installed-programs values of a default installation that deployment
# tools read.
expect_deployment_values() {
  e2e_expect_value "$UNINSTALL_KEY" DisplayVersion 1.1.8
  e2e_expect_value "$UNINSTALL_KEY" Publisher "Halvorn Software"
  e2e_expect_value "$UNINSTALL_KEY" InstallLocation "$DEFAULT_DIR"
  e2e_expect_value "$UNINSTALL_KEY" DisplayIcon "${DEFAULT_DIR}WVeltane.exe"
  e2e_expect_value "$UNINSTALL_KEY" QuietUninstallString \
    '"C:\windows\Veltane_Uninstall.exe" /REMOVE /quiet'
  e2e_expect_value "$UNINSTALL_KEY" NoModify 0x1
  e2e_expect_value "$UNINSTALL_KEY" NoRepair 0x1
  [[ $(e2e_reg_value "$UNINSTALL_KEY" InstallDate) =~ ^20[0-9]{6}$ ]] ||
    e2e_fail "InstallDate is no date: [$(e2e_reg_value "$UNINSTALL_KEY" InstallDate)]"
  [[ $(e2e_reg_value "$UNINSTALL_KEY" EstimatedSize) =~ ^0x[0-9a-f]+$ ]] ||
    e2e_fail "EstimatedSize is no number: [$(e2e_reg_value "$UNINSTALL_KEY" EstimatedSize)]"
}

# The unattended install a deployment tool runs, and the removal the
# uninstall entry names for it: each ends with exit code 0 once all is
# done, and no window shows on screen meanwhile.
quiet_install_and_remove() {
  local installer log='C:\deploy.log' before watcher code
  installer=$(place_installer "$E2E_OUT/VeltaneSetup.exe")
  # A removal leaves the desktop shortcut; an earlier case's may be there.
  rm -f "$(e2e_unix_path "$(user_desktop)Veltane for Windows.lnk")"
  before=$(windows_now)
  : >"$E2E_WORK/windows.txt"
  watch_windows "$E2E_WORK/windows.txt" &
  watcher=$!
  code=$(run_for_exit_code "$installer" /quiet "/log=$log")
  kill "$watcher" 2>/dev/null
  wait "$watcher" 2>/dev/null
  e2e_expect_eq "exit code of /quiet" 0 "$code"
  e2e_expect_eq "windows shown by the quiet run" "" \
    "$(sort -u "$E2E_WORK/windows.txt" | comm -23 - <(printf '%s\n' "$before"))"
  e2e_expect_eq "files in the install folder" "$PLACED_FILES" "$(files_below "$DEFAULT_DIR")"
  e2e_expect_value "$UNINSTALL_KEY" DisplayName "Veltane for Windows"
  expect_deployment_values
  [ -e "$(e2e_unix_path "$(user_desktop)Veltane for Windows.lnk")" ] &&
    e2e_fail "the quiet run made a desktop shortcut"

  # As deployment tools do: the command as the registry holds it.
  local quiet program
  quiet=$(e2e_reg_value "$UNINSTALL_KEY" QuietUninstallString)
  [[ $quiet =~ ^\"([^\"]*)\"\ (.*)$ ]] || { e2e_fail "QuietUninstallString [$quiet]"; return; }
  program=${BASH_REMATCH[1]}
  # shellcheck disable=SC2086
  code=$(run_for_exit_code "$program" ${BASH_REMATCH[2]} "/log=$log")
  e2e_expect_eq "exit code of the quiet removal" 0 "$code"
  e2e_reg_key "$UNINSTALL_KEY" && e2e_fail "$UNINSTALL_KEY survived the quiet removal"
  e2e_expect_eq "files left in the install folder" "" "$(files_below "$DEFAULT_DIR")"

  local text
  text=$(tr -d '\r' <"$(e2e_unix_path "$log")")
  local line
  for line in "stub: started" "setup: started" "setup: installation finished" \
    "stub: exit code 0" "setup: removing from $DEFAULT_DIR" "setup: exit code 0"; do
    [[ $text == *"$line"* ]] || e2e_fail "the log has no line [$line]"
  done
}
