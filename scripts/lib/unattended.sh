# shellcheck shell=bash
# Timing unattended installs and removals under 32-bit Wine, for
# scripts/bench.sh's "Installer bytes" section: one fresh prefix of the
# wow64 kind (64-bit Windows 7 running the 32-bit programs), started once,
# its wineserver kept alive across every run so that each run pays for its
# own program start and not for the prefix's (under emulation a cold start
# costs seconds).
#
#   unattended_start DIR    fresh prefix in DIR, display, warm server;
#                           returns 1 with the reason in UNATTENDED_WHY
#   time_unattended NAME COMMAND...
#                           runs COMMAND once (a Windows program through
#                           $WINE_LOADER, or any command) and adds its wall
#                           time to NAME's runs; COMMAND's status is returned
#   unattended_spread NAME  "min A s, median B s, max C s (N runs)"
#   unattended_median NAME  the median in seconds
#   unattended_stop         ends the prefix's programs, server and display,
#                           and removes the prefix
# Sourced; nothing runs on load.

# shellcheck source=scripts/lib/wine.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh"

declare -A UNATTENDED_RUNS=()
UNATTENDED_WHY=

unattended_start() {
  local template
  UNATTENDED_WHY=
  wine32_prepare >&2 || { UNATTENDED_WHY=$WINE32_WHY; return 1; }
  wine_select wow64
  template=$(wine_template_prefix) || { UNATTENDED_WHY="the wow64 template prefix could not be made"; return 1; }
  wine_copy_prefix "$template" "$1" || { UNATTENDED_WHY="the prefix could not be copied"; return 1; }
  wine_start_display || { UNATTENDED_WHY="Xvfb did not start"; return 1; }
  # -p without a time: the server stays until unattended_stop ends it.
  "$WINE_SERVER" -p
  # A first program start brings up the prefix's services, untimed.
  wine_run 120 cmd /c exit >/dev/null 2>&1 || { UNATTENDED_WHY="the prefix did not start"; return 1; }
}

time_unattended() {
  local name=$1 start end status=0
  shift
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || status=$?
  end=$(date +%s.%N)
  UNATTENDED_RUNS[$name]+="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }') "
  return "$status"
}

unattended_spread() {
  # shellcheck disable=SC2086
  printf '%s\n' ${UNATTENDED_RUNS[$1]} | sort -g | awk '{ v[NR] = $1 }
    END { printf "min %.2f s, median %.2f s, max %.2f s (%d runs)", v[1],
          (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2, v[NR], NR }'
}

# The median alone, in seconds.
unattended_median() {
  # shellcheck disable=SC2086
  printf '%s\n' ${UNATTENDED_RUNS[$1]} | sort -g | awk '{ v[NR] = $1 }
    END { printf "%.3f", (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2 }'
}

unattended_stop() {
  wine_stop_prefix
  wine_stop_display
  # The prefix is close to a gigabyte and the next start makes a fresh one.
  [ -n "${WINEPREFIX:-}" ] && rm -rf "$WINEPREFIX" "$WINEPREFIX.home"
  return 0
}
