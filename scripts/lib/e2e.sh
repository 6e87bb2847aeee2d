# shellcheck shell=bash
# Helpers for driving the Windows programs under Wine on a virtual display:
# prefixes copied from a template, windows found and keys pressed with
# xdotool, message boxes read and answered, registry and shortcut checks, and
# the small assertion layer of the end-to-end tests.
# Sourced by scripts/demo.sh and tests/e2e/run.sh; nothing here runs on load.
#
# Every wait polls with a timeout; none relies on a fixed sleep.

E2E_ROOT=${E2E_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
# shellcheck source=scripts/lib/wine.sh
source "$E2E_ROOT/scripts/lib/wine.sh"
E2E_TIMEOUT=${E2E_TIMEOUT:-30}

# e2e_select FLAVOUR: the kind of prefix (wine.sh's wine_select) and the
# checker programs of tests/e2e/tools that run in it: 64-bit ones beside
# 64-bit Windows (they start at native speed there), 32-bit ones in a
# 32-bit prefix, from the win64 and win32 builds.
e2e_select() {
  wine_select "$1" || return 1
  E2E_WINE=$WINE_LOADER
  case $1 in
    win32) E2E_TOOLS=$E2E_ROOT/build/win32/tests/e2e/tools ;;
    *) E2E_TOOLS=$E2E_ROOT/build/win64/tests/e2e/tools ;;
  esac
}
e2e_select win64

# The e2e layer's names for wine.sh's server, display and prefix calls; the
# checks in scripts/checks/ use them too.
E2E_WINESERVER=$WINE_SERVER
e2e_start_display() { wine_start_display; }
e2e_stop_display() { wine_stop_display; }
e2e_use_prefix() { wine_use_prefix "$1"; }
e2e_template() { wine_template_prefix; }
e2e_stop_prefix() { wine_stop_prefix; }

# --- Prefixes --------------------------------------------------------------------

# A fresh prefix for one case or demo run: a full copy of the template (made
# once by wine_template_prefix), with a wineserver kept alive for two
# minutes so that later program starts skip the prefix's start-up, and its
# desktop held open until the prefix is stopped.
e2e_fresh_prefix() {
  wine_stop_prefix
  wine_copy_prefix "$1" "$2" || return 1
  "$E2E_WINESERVER" -p 120
  wine_hold_desktop "$E2E_TOOLS/deskhold.exe"
}

# The user's profile folder name inside the prefix.
e2e_user() {
  local dir
  for dir in "$WINEPREFIX"/drive_c/users/*; do
    case ${dir##*/} in Public) ;; *) echo "${dir##*/}"; return ;; esac
  done
}

# Unix path of a Windows path on drive C: of the current prefix.
e2e_unix_path() {
  local path=${1#[Cc]:}
  path=${path//\\//}
  printf '%s\n' "$WINEPREFIX/drive_c$path"
}

# Windows path (drive C:) of a Unix path inside the current prefix.
e2e_windows_path() {
  local path=${1#"$WINEPREFIX"/drive_c}
  printf 'C:%s\n' "${path//\//\\}"
}

# --- Running programs ----------------------------------------------------------

# Runs a Windows program and waits for it; its exit status is returned.
e2e_run() { "$E2E_WINE" "$@" 2>/dev/null; }

# Starts a Windows program without waiting.
e2e_start() { "$E2E_WINE" "$@" >/dev/null 2>&1 & }

# Reports a Windows release to the next programs: winxp, win7, win10.
e2e_windows_version() {
  e2e_run reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d "$1" /f >/dev/null
}

# --- Windows and keys ----------------------------------------------------------

# Waits for a visible window whose title matches the regular expression and
# prints its id.
e2e_wait_window() {
  local pattern=$1 timeout=${2:-$E2E_TIMEOUT} id deadline=$((SECONDS + ${2:-$E2E_TIMEOUT}))
  while [ $SECONDS -le $deadline ]; do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1) || true
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  echo "no window matching '$pattern' within ${timeout}s" >&2
  return 1
}

# Waits until no visible window's title matches.
e2e_wait_no_window() {
  local pattern=$1 deadline=$((SECONDS + ${2:-$E2E_TIMEOUT}))
  while [ $SECONDS -le $deadline ]; do
    xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "window '$pattern' still open" >&2
  return 1
}

# Real key presses into a window: e2e_keys ID Return / e2e_keys ID Escape.
e2e_keys() {
  local id=$1; shift
  xdotool windowfocus --sync "$id" 2>/dev/null
  xdotool key --delay 50 "$@"
}

# Types text into the focused control of a window.
e2e_type() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool type --delay 20 "$2"
}

# Waits for a message box of the caption ("*" for any), prints
# "CAPTION<TAB>TEXT" and answers it: yes, no, ok, cancel or none.
e2e_box() {
  e2e_run "$E2E_TOOLS/boxpeek.exe" "$1" "${2:-none}" "$(( ${3:-$E2E_TIMEOUT} * 1000 ))" | tr -d '\r'
  return "${PIPESTATUS[0]}"
}

# Prints the file name of the program that started a running process, or "-".
e2e_parent_of() {
  e2e_run "$E2E_TOOLS/parentof.exe" "$1" "$(( ${2:-$E2E_TIMEOUT} * 1000 ))" | tr -d '\r'
}

# Prints a shortcut's path=, arguments=, workdir= and icon= lines.
e2e_lnk() { e2e_run "$E2E_TOOLS/lnkread.exe" "$1" | tr -d '\r'; }

# ImageMagick's import, not xwd -root: xwd drops the upper of two overlapping
# windows of one Wine process (they share a colormap of their own), so a
# message box over the setup window came out black.
e2e_screenshot() {
  mkdir -p "$(dirname "$1")"
  import -window root "png:$1"
}

# --- Registry --------------------------------------------------------------------

# Prints a value's data; status 1 when the value is missing.
e2e_reg_value() {
  local out
  out=$(e2e_run reg query "$1" /v "$2") || return 1
  printf '%s\n' "$out" | tr -d '\r' | sed -n "s/^    $2    REG_[A-Z_]*    \{0,1\}//p"
}

# Status 0 when the key exists.
e2e_reg_key() { e2e_run reg query "$1" >/dev/null; }

# Prints "NAME = DATA" for every value directly under a key.
e2e_reg_values() {
  e2e_run reg query "$1" 2>/dev/null | tr -d '\r' |
    sed -n 's/^    \([^ ].*\)    REG_[A-Z_]*    \{0,1\}\(.*\)$/\1 = \2/p'
}

# --- Assertions --------------------------------------------------------------------

E2E_FAILS=0

e2e_fail() {
  echo "    FAIL: $*"
  E2E_FAILS=$((E2E_FAILS + 1))
}

# e2e_expect_eq WHAT EXPECTED ACTUAL
e2e_expect_eq() {
  [ "$2" == "$3" ] || e2e_fail "$1: expected [$2], got [$3]"
}

# e2e_expect_file UNIX_PATH / e2e_expect_no_file UNIX_PATH
e2e_expect_file() { [ -f "$1" ] || e2e_fail "missing file ${1#"$WINEPREFIX"/}"; }
e2e_expect_no_file() { [ ! -e "$1" ] || e2e_fail "unexpected ${1#"$WINEPREFIX"/}"; }

# e2e_expect_value KEY NAME DATA, or KEY NAME with no data for "absent".
e2e_expect_value() {
  local data
  if [ $# -eq 2 ]; then
    data=$(e2e_reg_value "$1" "$2") && e2e_fail "value $1\\$2 still present: [$data]"
    return 0
  fi
  data=$(e2e_reg_value "$1" "$2") || { e2e_fail "value $1\\$2 missing"; return 0; }
  e2e_expect_eq "$1\\$2" "$3" "$data"
}

# What the Windows programs of the prefix are doing: which are alive, their
# state and CPU time, and their visible windows; shown when an awaited box
# never came.
e2e_show_programs() {
  echo "    programs running:"
  # ps, not pgrep: the state, wait channel and CPU time are what tell.
  # shellcheck disable=SC2009
  ps -eo pid,stat,wchan:24,time,etime,args --sort=pid |
    grep -E '[.]exe|wineserver' | grep -Ev 'boxpeek|deskhold' | sed 's/^/      /'
  echo "    visible windows:"
  local id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    echo "      $id $(xdotool getwindowname "$id" 2>/dev/null)"
  done
}

# e2e_expect_box CAPTION TEXT ANSWER [TIMEOUT]
e2e_expect_box() {
  local box
  box=$(e2e_box "$1" "$3" "${4:-$E2E_TIMEOUT}") || {
    e2e_fail "no box \"$1\" saying \"$2\""
    e2e_show_programs
    return 1
  }
  e2e_expect_eq "message box" "$1"$'\t'"$2" "$box"
}

# --- Reports -------------------------------------------------------------------

# Lists the files below a Windows folder of the prefix, one "  NAME  SIZE"
# line each, with backslashes, sorted; "(empty)" or "(missing)" otherwise.
e2e_tree() {
  local dir
  dir=$(e2e_unix_path "$1")
  [ -d "$dir" ] || { echo "  (missing)"; return; }
  local listing
  listing=$( (cd "$dir" && find . -mindepth 1 \( -type f -printf '%P  %s bytes\n' \) -o \( -type d -empty -printf '%P\\  (empty folder)\n' \)) |
    LC_ALL=C sort | sed 's|/|\\|g; s/^/  /')
  if [ -n "$listing" ]; then printf '%s\n' "$listing"; else echo "  (empty)"; fi
}

# Photographs the screen as soon as a window matching the pattern is visible,
# for windows that stay up only a moment; status 1 when none was caught.
e2e_snap_when_visible() {
  local pattern=$1 file=$2 deadline=$((SECONDS + ${3:-$E2E_TIMEOUT}))
  mkdir -p "$(dirname "$file")"
  while [ $SECONDS -le $deadline ]; do
    if xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 &&
      e2e_screenshot "$file" 2>/dev/null; then
      return 0
    fi
  done
  return 1
}

# Photographs the screen once the window matching the pattern has been
# painted, polling for up to TIMEOUT seconds; takes the last picture anyway.
# Wine draws a window's frame before the program paints its client area,
# which shows black on the virtual display until then: the window counts as
# painted when the area below its title bar is bright on average.
e2e_screenshot_painted() {
  local pattern=$1 file=$2 deadline=$((SECONDS + ${3:-10})) id inside
  id=$(e2e_wait_window "$pattern" "${3:-10}") || return 1
  while :; do
    e2e_screenshot "$file"
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || return 1
    inside=$((WIDTH - 8))x$((HEIGHT - 32))+$((X + 4))+$((Y + 28))
    [ "$(/usr/bin/convert "$file" -crop "$inside" -format '%[fx:mean > 0.3]' info: 2>/dev/null)" = 1 ] && return 0
    [ $SECONDS -le "$deadline" ] || return 0
    sleep 0.2
  done
}
