#!/usr/bin/env bash
# wine_kill_prefix_processes: kills the processes named like Wine's that
# run for the given prefix, in whatever session, and nothing else: not the
# same program for another prefix (even one whose path starts alike), not
# a program of another name, not the calling shell, which exports the
# prefix too. Stand-ins are copies of sleep under Wine-like names.
# Usage: WineKillPrefixTest.sh PATH-OF-scripts/lib/wine.sh
set -uo pipefail
# shellcheck source=scripts/lib/wine.sh
source "$1"
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

sleeper=$(command -v sleep)
cp "$sleeper" "$work/wine-stand-in"
cp "$sleeper" "$work/qemu-i386-stand-in"
cp "$sleeper" "$work/other-program"

# start NAME PREFIX [setsid]: the stand-in NAME with WINEPREFIX=PREFIX;
# its pid in started.
start() {
  if [ "${3:-}" = setsid ]; then
    WINEPREFIX=$2 setsid "$work/$1" 300 >/dev/null 2>&1 &
  else
    WINEPREFIX=$2 "$work/$1" 300 >/dev/null 2>&1 &
  fi
  started=$!
  disown "$started"  # no "Killed" notices on the log
  pids+=("$started")
}
start wine-stand-in "$work/pfx" && server=$started
start qemu-i386-stand-in "$work/pfx" setsid && service=$started
start wine-stand-in "$work/pfx2" && other_prefix=$started
start other-program "$work/pfx" && other_name=$started
sleep 0.5  # each has exec'd its program

export WINEPREFIX=$work/pfx
wine_kill_prefix_processes "$work/pfx"
sleep 0.5

gone() { ! kill -0 "$1" 2>/dev/null || [ "$(ps -o stat= -p "$1")" = Z ]; }
gone "$server" || fail "a wine* process of the prefix is still alive"
gone "$service" || fail "a qemu-i386* process of the prefix in its own session is still alive"
gone "$other_prefix" && fail "a process of another prefix was killed"
gone "$other_name" && fail "a process of another name was killed"

[ "$failures" -eq 0 ] && echo "wine_kill_prefix_processes: all checks passed"
exit $((failures > 0))
