# shellcheck shell=bash
# Shell functions for running the Windows builds under Wine in a private
# prefix, on a private virtual display. Sourced by the checks in
# scripts/checks/ and by any script that runs a Windows program; nothing
# runs on load.
#
# Three kinds of prefix ("flavours"), chosen with wine_select:
#   wow64  64-bit Windows 7 running the shipped 32-bit programs as Windows
#          does (registry redirection to Wow6432Node, IsWow64Process true),
#          with 64-bit helper programs beside them;
#   win32  32-bit Windows (WINEARCH=win32), as Windows XP is: every
#          program 32-bit;
#   win64  64-bit Windows 7 running 64-bit programs only (wine64 alone).
# The first two need 32-bit Wine (scripts/lib/wine32.sh): call
# wine32_prepare first, and skip where it fails. Every flavour is served by
# the system's 64-bit wineserver.

# shellcheck source=scripts/lib/wine32.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine32.sh"

WINE_TEMPLATES=${WINE_TEMPLATES:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/wine-templates}
WINE_SERVER=/usr/lib/wine/wineserver64

# wine_select FLAVOUR: the loader and architecture of the next prefixes.
wine_select() {
  WINE_FLAVOUR=$1
  WINE_DLL_PATH=
  case $1 in
    win64) WINE_LOADER=/usr/lib/wine/wine64 WINE_ARCH=win64 ;;
    wow64)
      WINE_LOADER=$WINE32_ROOT/w64/usr/lib/wine/wine64 WINE_ARCH=win64
      # Without it the prefix's syswow64 stays empty.
      WINE_DLL_PATH=$WINE32_ROOT/root/usr/lib/i386-linux-gnu/wine
      ;;
    win32) WINE_LOADER=$WINE32_ROOT/bin/wine32 WINE_ARCH=win32 ;;
    *) echo "wine.sh: unknown flavour '$1'" >&2; return 1 ;;
  esac
}
wine_select win64

# wine_use_prefix DIR: points Wine at DIR, quietly, with HOME and the XDG
# folders inside DIR.home so that nothing reaches the real home folder, no
# Mono/Gecko prompt appears and no .desktop file is written.
wine_use_prefix() {
  export WINEPREFIX=$1 WINEARCH=$WINE_ARCH WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  if [ -n "$WINE_DLL_PATH" ]; then export WINEDLLPATH=$WINE_DLL_PATH; else unset WINEDLLPATH; fi
  export HOME=$1.home XDG_CONFIG_HOME=$1.home/.config XDG_DATA_HOME=$1.home/.local/share
  mkdir -p "$HOME"
}

# wine_stop_prefix: ends every program of the current prefix and waits
# until the server has saved the registry files. The wait is bounded: a
# 32-bit helper under emulation may keep the server from ending. What the
# server could not end (seen after a wineboot that hung under emulation:
# its services and explorer stayed, idle) is killed.
wine_stop_prefix() {
  [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || return 0
  "$WINE_SERVER" -k 2>/dev/null
  timeout 30 "$WINE_SERVER" -w 2>/dev/null
  wine_kill_prefix_processes "$WINEPREFIX"
  return 0
}

# wine_kill_prefix_processes DIR: kills the Wine processes (loaders, the
# server, emulated programs) started for the prefix DIR. Wine puts its
# services in sessions of their own, out of reach of a process group kill;
# every one keeps WINEPREFIX in its environment. Only programs named wine*
# or qemu-i386* are touched: the scripts that exported WINEPREFIX are not.
wine_kill_prefix_processes() {
  local dir=$1 proc exe
  for proc in /proc/[0-9]*; do
    exe=$(readlink "$proc/exe" 2>/dev/null) || continue
    case ${exe##*/} in wine* | qemu-i386*) ;; *) continue ;; esac
    tr '\0' '\n' 2>/dev/null <"$proc/environ" | grep -qxF "WINEPREFIX=$dir" &&
      kill -KILL "${proc#/proc/}" 2>/dev/null
  done
  return 0
}

# wine_hold_desktop HOLDER: starts HOLDER (tests/e2e/tools' deskhold.exe, of
# a bitness the prefix runs) in the current prefix and waits until it holds
# the desktop. Wine closes a desktop about a second after its last program
# ends; a program that starts slowly under emulation can arrive in that
# second and lose its windows and message boxes. The holder ends with the
# prefix's server (wine_stop_prefix).
wine_hold_desktop() {
  local said=$WINEPREFIX.desktop-holder deadline=$((SECONDS + 60)) holder
  rm -f "$said"
  "$WINE_LOADER" "$1" >"$said" 2>/dev/null &
  holder=$!
  until grep -q ready "$said" 2>/dev/null; do
    if ! kill -0 "$holder" 2>/dev/null || [ $SECONDS -gt $deadline ]; then
      echo "wine.sh: the desktop holder did not start" >&2
      return 1
    fi
    sleep 0.2
  done
}

# wine_make_prefix DIR: creates a fresh prefix in DIR without questions:
# wineboot, X11 "Managed" off (there is no window manager; otherwise every
# closed dialog waits about two seconds), Wine's own fonts (without Marlett
# the title buttons draw as letters), the profile folders made real folders
# instead of links into $HOME, and the stray wineserver file that Debian's
# Wine leaves behind removed. The prefix is stopped afterwards. A wineboot
# that hangs (seen now and then under emulation) is stopped and tried once
# more.
wine_make_prefix() {
  local dir=$1 link try
  for try in 1 2; do
    rm -rf "$dir" "$dir.home"
    wine_use_prefix "$dir"
    if timeout 300 "$WINE_LOADER" wineboot -i >/dev/null 2>&1; then break; fi
    wine_stop_prefix
    [ $try -eq 2 ] && return 1
  done
  "$WINE_LOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wine_stop_prefix
  local fonts=$WINE32_ROOT/root/usr/share/wine/fonts
  [ -d "$fonts" ] && cp "$fonts"/* "$dir/drive_c/windows/Fonts/"
  for link in "$dir"/drive_c/users/*/*; do
    if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
  done
  rm -f "$dir/wineserver"
  [ -f "$dir/system.reg" ]
}

# wine_template_prefix: prints the template prefix of the selected flavour
# (build/wine-templates/FLAVOUR), making it first if needed; one template
# serves every check and the demo.
wine_template_prefix() {
  local dir=$WINE_TEMPLATES/$WINE_FLAVOUR
  if [ ! -f "$dir/.template-ready" ]; then
    mkdir -p "$WINE_TEMPLATES"
    {
      flock 9
      [ -f "$dir/.template-ready" ] || { wine_make_prefix "$dir" && touch "$dir/.template-ready"; }
    } 9>"$dir.lock" >&2 || return 1
  fi
  echo "$dir"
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
