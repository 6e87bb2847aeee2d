# shellcheck shell=bash
# Shell functions for running the 64-bit Windows builds under Wine in a
# private prefix, on a private virtual display. Sourced by the checks in
# scripts/checks/ and by any script that runs a Windows program; nothing
# runs on load.
#
# Only the 64-bit loader works on these machines (32-bit Linux binaries do
# not execute), so everything goes through wine64 and wineserver64.

WINE_LOADER=${WINE_LOADER:-/usr/lib/wine/wine64}
WINE_SERVER=${WINE_SERVER:-/usr/lib/wine/wineserver64}

# wine_use_prefix DIR: points Wine at DIR, quietly, with HOME and the XDG
# folders inside DIR.home so that nothing reaches the real home folder, no
# Mono/Gecko prompt appears and no .desktop file is written.
wine_use_prefix() {
  export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export HOME=$1.home XDG_CONFIG_HOME=$1.home/.config XDG_DATA_HOME=$1.home/.local/share
  mkdir -p "$HOME"
}

# wine_stop_prefix: ends every program of the current prefix and waits
# until the server has saved the registry files.
wine_stop_prefix() {
  [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || return 0
  "$WINE_SERVER" -k 2>/dev/null
  "$WINE_SERVER" -w 2>/dev/null
  return 0
}

# wine_make_prefix DIR: creates a fresh prefix in DIR without questions:
# wineboot, X11 "Managed" off (there is no window manager; otherwise every
# closed dialog waits about two seconds), the profile folders made real
# folders instead of links into $HOME, and the stray wineserver file that
# Debian's Wine leaves behind removed. The prefix is stopped afterwards.
wine_make_prefix() {
  local dir=$1 link
  rm -rf "$dir" "$dir.home"
  wine_use_prefix "$dir"
  "$WINE_LOADER" wineboot -i >/dev/null 2>&1 || return 1
  "$WINE_LOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wine_stop_prefix
  for link in "$dir"/drive_c/users/*/*; do
    if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
  done
  rm -f "$dir/wineserver"
  [ -f "$dir/system.reg" ]
}

# wine_template_prefix DIR: makes the template prefix DIR once; later calls
# find it ready (marker file) and return at once.
wine_template_prefix() {
  local dir=$1
  [ -f "$dir/.template-ready" ] && return 0
  wine_make_prefix "$dir" || return 1
  touch "$dir/.template-ready"
}

# wine_copy_prefix TEMPLATE DIR: a private full copy of the template for one
# test, made current. A full copy because programs write into C:\windows.
wine_copy_prefix() {
  local template=$1 dir=$2
  rm -rf "$dir" "$dir.home"
  cp -a "$template" "$dir" || return 1
  rm -f "$dir/.template-ready"
  wine_use_prefix "$dir"
}

# wine_start_display: starts a private Xvfb (first free display number) and
# exports DISPLAY; wine_stop_display ends it.
wine_start_display() {
  local fifo number
  fifo=$(mktemp -u) && mkfifo "$fifo" || return 1
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  WINE_XVFB_PID=$!
  if ! read -r -t 20 number <"$fifo"; then
    rm -f "$fifo"
    echo "wine.sh: Xvfb did not start" >&2
    return 1
  fi
  rm -f "$fifo"
  export DISPLAY=:$number
}

wine_stop_display() {
  if [ -n "${WINE_XVFB_PID:-}" ]; then
    kill "$WINE_XVFB_PID" 2>/dev/null
    wait "$WINE_XVFB_PID" 2>/dev/null
  fi
  WINE_XVFB_PID=
  return 0
}

# wine_run SECONDS PROGRAM [ARGS...]: runs a Windows program in the current
# prefix and returns its exit status, or 124 when it ran longer than SECONDS
# (it is killed then, and so is the prefix's server).
wine_run() {
  local seconds=$1 status
  shift
  timeout --kill-after=5 "$seconds" "$WINE_LOADER" "$@"
  status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "wine.sh: $1 did not finish within ${seconds}s" >&2
    wine_stop_prefix
    return 124
  fi
  return "$status"
}
