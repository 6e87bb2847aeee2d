#!/usr/bin/env bash
# Runs the end-to-end cases: the real installer programs under Wine on a
# virtual display, each case in a fresh copy of a template prefix.
# Called by scripts/checks/50-e2e.sh once the win64 build, the host tools and
# out/win64 (examples/make-installer.sh) exist.
#
# Usage: tests/e2e/run.sh [CASE_NAME...]   (default: every case, in file order)
# Environment: E2E_WORK (scratch folder, default build/e2e), E2E_BUILD
# (the win64 build folder, default build/win64).
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
E2E_BUILD=${E2E_BUILD:-$root/build/win64}
E2E_TOOLS=$E2E_BUILD/tests/e2e/tools
# shellcheck source=scripts/lib/e2e.sh
source "$root/scripts/lib/e2e.sh"
# shellcheck source=tests/e2e/flows.sh
source "$here/flows.sh"

E2E_WORK=${E2E_WORK:-$root/build/e2e}
E2E_OUT=${E2E_OUT:-$root/out/win64}
template=$E2E_WORK/template
mkdir -p "$E2E_WORK"

for needed in "$E2E_OUT/VeltaneSetup.exe" "$E2E_OUT/payload.zip" "$E2E_TOOLS/boxpeek.exe"; do
  [ -f "$needed" ] || { echo "e2e: $needed is missing; build win64 and run examples/make-installer.sh win64" >&2; exit 2; }
done

# Cases are the case_* functions of cases/*.sh, in file and definition order.
all_cases=()
for file in "$here"/cases/*.sh; do
  # shellcheck source=/dev/null
  source "$file"
  mapfile -t -O ${#all_cases[@]} all_cases < <(sed -n 's/^case_\([a-z0-9_]*\)() {$/\1/p' "$file")
done
cases=("$@")
[ ${#cases[@]} -eq 0 ] && cases=("${all_cases[@]}")

cleanup() { e2e_stop_prefix; e2e_stop_display; }
trap cleanup EXIT
e2e_start_display || exit 2
e2e_make_template "$template"

failed=()
started=$SECONDS
for name in "${cases[@]}"; do
  name=${name#case_}
  if ! declare -F "case_$name" >/dev/null; then
    echo "FAIL $name (no such case)"
    failed+=("$name")
    continue
  fi
  e2e_fresh_prefix "$template" "$E2E_WORK/prefix"
  before=$E2E_FAILS
  case_start=$SECONDS
  echo "--- $name"
  "case_$name"
  e2e_stop_prefix
  if [ "$E2E_FAILS" -eq "$before" ]; then
    echo "ok   $name ($((SECONDS - case_start)) s)"
  else
    echo "FAIL $name ($((SECONDS - case_start)) s)"
    failed+=("$name")
  fi
done
rm -rf "$E2E_WORK/prefix" "$E2E_WORK/prefix.home"

echo "e2e: ${#cases[@]} cases in $((SECONDS - started)) s, ${#failed[@]} failed${failed:+: ${failed[*]}}"
[ ${#failed[@]} -eq 0 ]
