#!/usr/bin/env bash
# Runs the end-to-end cases: the shipped 32-bit installer programs under
# 32-bit Wine on a virtual display, in one of two setups:
#   win7-64  64-bit Windows 7 running them as 32-bit programs (WoW64): the
#            cases of cases/*.sh, each in a fresh copy of a template prefix;
#   xp-32    32-bit Windows reporting Windows XP: the cases of cases/xp/*.sh,
#            all in one prefix, whose 32-bit start-up runs once.
# Called by scripts/checks/50-e2e.sh once the win32 build, the win64
# checker programs, the host tools and out/win32 (examples/make-installer.sh)
# exist, and 32-bit Wine is ready (scripts/lib/wine32.sh).
#
# Usage: tests/e2e/run.sh [--setup win7-64|xp-32] [CASE_NAME...]
#        (default: win7-64, every case of the setup in file order)
# Environment: E2E_WORK (scratch folder, default build/e2e), E2E_BUILD
# (the win32 build folder, default build/win32).
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
E2E_SETUP=win7-64
if [ "${1:-}" = --setup ]; then E2E_SETUP=$2; shift 2; fi
E2E_BUILD=${E2E_BUILD:-$root/build/win32}
# shellcheck source=scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"
case $E2E_SETUP in
  win7-64) e2e_select wow64; case_files=("$here"/cases/*.sh) ;;
  xp-32) e2e_select win32; case_files=("$here"/cases/xp/*.sh) ;;
  *) echo "e2e: unknown setup '$E2E_SETUP'" >&2; exit 2 ;;
esac
# shellcheck source=tests/e2e/flows.sh
source "$here/flows.sh"

E2E_WORK=${E2E_WORK:-$root/build/e2e}/$E2E_SETUP
E2E_OUT=${E2E_OUT:-$root/out/win32}
mkdir -p "$E2E_WORK"

for needed in "$E2E_OUT/VeltaneSetup.exe" "$E2E_OUT/payload.zip" "$E2E_TOOLS/boxpeek.exe" "$E2E_TOOLS/deskhold.exe"; do
  [ -f "$needed" ] || { echo "e2e: $needed is missing; build win32 and win64 and run examples/make-installer.sh win32" >&2; exit 2; }
done

# Cases are the case_* functions of the setup's files, in file and
# definition order.
all_cases=()
for file in "${case_files[@]}"; do
  # shellcheck source=/dev/null
  source "$file"
  mapfile -t -O ${#all_cases[@]} all_cases < <(sed -n 's/^case_\([a-z0-9_]*\)() {$/\1/p' "$file")
done
cases=("$@")
[ ${#cases[@]} -eq 0 ] && cases=("${all_cases[@]}")

cleanup() { e2e_stop_prefix; e2e_stop_display; }
trap cleanup EXIT
e2e_start_display || exit 2
template=$(e2e_template) || { echo "e2e: no template prefix" >&2; exit 2; }
if [ "$E2E_SETUP" = xp-32 ]; then
  e2e_fresh_prefix "$template" "$E2E_WORK/prefix" || exit 2
  e2e_windows_version winxp
fi

failed=()
started=$SECONDS
for name in "${cases[@]}"; do
  name=${name#case_}
  if ! declare -F "case_$name" >/dev/null; then
    echo "FAIL $name (no such case)"
    failed+=("$name")
    continue
  fi
  [ "$E2E_SETUP" = xp-32 ] || e2e_fresh_prefix "$template" "$E2E_WORK/prefix"
  before=$E2E_FAILS
  case_start=$SECONDS
  echo "--- $name"
  "case_$name"
  [ "$E2E_SETUP" = xp-32 ] || e2e_stop_prefix
  if [ "$E2E_FAILS" -eq "$before" ]; then
    echo "ok   $name ($((SECONDS - case_start)) s)"
  else
    echo "FAIL $name ($((SECONDS - case_start)) s)"
    failed+=("$name")
  fi
done
e2e_stop_prefix
rm -rf "$E2E_WORK/prefix" "$E2E_WORK/prefix.home"

echo "e2e ($E2E_SETUP): ${#cases[@]} cases in $((SECONDS - started)) s, ${#failed[@]} failed${failed:+: ${failed[*]}}"
[ ${#failed[@]} -eq 0 ]
