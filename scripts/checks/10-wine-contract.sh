#!/usr/bin/env bash
# Runs the platform contract suite and the Win32 backend's own tests, built
# for i686 by the win32-tests preset, under 32-bit Wine in both kinds of
# prefix the shipped programs meet: 64-bit Windows 7 (wow64) and 32-bit
# Windows (win32). One prefix per kind, copied from the shared template, on
# a private virtual display; in each, the tests of a Japanese Windows run
# once more under a Japanese locale. Fails on any failing test and on a missing
# test program; skips where this machine cannot run 32-bit Wine. Called by
# scripts/test.sh; runs alone as well.
set -u

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=scripts/lib/wine.sh
. "$ROOT/scripts/lib/wine.sh"
# shellcheck source=scripts/lib/stage.sh
. "$ROOT/scripts/lib/stage.sh"

BUILD=${INSTALLER_WIN32_TESTS_BUILD:-$ROOT/build/win32-tests}
WORK=$ROOT/build/checks/wine-contract
PROGRAMS="platform_contract_tests win32_backend_tests"

for program in $PROGRAMS; do
  if [ ! -f "$BUILD/tests/wine/$program.exe" ]; then
    echo "10-wine-contract: $BUILD/tests/wine/$program.exe is missing (build the win32-tests preset)" >&2
    exit 1
  fi
done
wine32_prepare || stage_skip "$WINE32_WHY"
stage_note "$(wine32_way_text)"

finish() {
  wine_stop_prefix
  wine_stop_display
}
trap finish EXIT
mkdir -p "$WORK"
wine_start_display || exit 1

# The start from inside the desktop shell is the programs' way from Windows
# Vista on: it runs in the 64-bit Windows 7 prefix. In the 32-bit one, the
# shell's out-of-process COM server that it talks to crashes under
# emulation, and the programs never take that way on 32-bit Windows XP.
# CodePage932 needs a Japanese Windows: it runs on its own, below.
declare -A FILTER=([wow64]="-CodePage932.*"
  [win32]="-Win32ShellTest.DesktopShellStartsTheProgram:CodePage932.*")

# Wine takes the ANSI code page from the locale: ja_JP.UTF-8 makes a
# Japanese Windows (code page 932). The locale is generated into build/
# (package locales), so that the system's locales stay as they are.
LOCALES=$ROOT/build/locale
if [ ! -d "$LOCALES/ja_JP.UTF-8" ]; then
  mkdir -p "$LOCALES"
  localedef -i ja_JP -f UTF-8 "$LOCALES/ja_JP.UTF-8" ||
    { echo "10-wine-contract: the locale ja_JP.UTF-8 could not be generated" >&2; exit 1; }
fi

failed=0
for flavour in wow64 win32; do
  failed_before=$failed
  wine_select "$flavour"
  template=$(wine_template_prefix) || { echo "10-wine-contract: no $flavour prefix" >&2; failed=1; continue; }
  wine_copy_prefix "$template" "$WORK/$flavour" || exit 1
  # One server for the prefix's programs: under emulation the first start
  # in a prefix costs many seconds.
  "$WINE_SERVER" -p 120
  for program in $PROGRAMS; do
    echo "== $program.exe, $flavour prefix"
    if ! wine_run 900 "$BUILD/tests/wine/$program.exe" --gtest_brief=1 \
      --gtest_filter="${FILTER[$flavour]}"; then
      echo "10-wine-contract: $program.exe failed in the $flavour prefix" >&2
      failed=1
    fi
  done
  echo "== win32_backend_tests.exe CodePage932.*, $flavour prefix, Japanese locale"
  # LANG rather than LC_ALL, which bash itself would try and warn about.
  if ! (unset LC_ALL LC_CTYPE && export LOCPATH=$LOCALES LANG=ja_JP.UTF-8 &&
    wine_run 300 "$BUILD/tests/wine/win32_backend_tests.exe" --gtest_brief=1 \
      --gtest_filter='CodePage932.*'); then
    echo "10-wine-contract: CodePage932 failed in the $flavour prefix" >&2
    failed=1
  fi
  wine_stop_prefix
  # A passed prefix holds nothing worth reading and close to a gigabyte.
  [ "$failed" = "$failed_before" ] && rm -rf "$WORK/$flavour" "$WORK/$flavour.home"
done
exit $failed
