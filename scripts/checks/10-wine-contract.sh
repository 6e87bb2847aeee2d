#!/usr/bin/env bash
# Runs the platform contract suite and the Win32 backend's own tests (both
# built by the win64 preset into tests/wine) under wine64, in a private
# prefix on a private virtual display. Fails on any failing test and on a
# missing test program. Called by scripts/test.sh; runs alone as well.
set -u

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=scripts/lib/wine.sh
. "$ROOT/scripts/lib/wine.sh"

BUILD=${INSTALLER_WIN64_BUILD:-$ROOT/build/win64}
WORK=$ROOT/build/checks/wine-contract
TEMPLATE=$ROOT/build/checks/wine-template
PROGRAMS="platform_contract_tests win32_backend_tests"

finish() {
  wine_stop_prefix
  wine_stop_display
}
trap finish EXIT

for program in $PROGRAMS; do
  if [ ! -f "$BUILD/tests/wine/$program.exe" ]; then
    echo "10-wine-contract: $BUILD/tests/wine/$program.exe is missing (build the win64 preset)" >&2
    exit 1
  fi
done

mkdir -p "$WORK"
wine_template_prefix "$TEMPLATE" || { echo "10-wine-contract: no Wine prefix" >&2; exit 1; }
wine_copy_prefix "$TEMPLATE" "$WORK/prefix" || exit 1
wine_start_display || exit 1

failed=0
for program in $PROGRAMS; do
  echo "== $program.exe under wine64"
  if ! wine_run 600 "$BUILD/tests/wine/$program.exe" --gtest_brief=1; then
    echo "10-wine-contract: $program.exe failed" >&2
    failed=1
  fi
done
exit $failed
