#!/usr/bin/env bash
# Reproducibility: the same sources give the same programs, and the same
# installer folder and stub give the same installer.
#   - the shipped 32-bit programs (and the sample programs the demo
#     installer carries) are built a second time in another build folder
#     and compared byte for byte with build/win32: no link time, no build
#     path may differ;
#   - the sample installer is made twice by examples/make-installer.sh, in
#     two different output folders, seconds apart and under two time zones,
#     and the two VeltaneSetup.exe are compared byte for byte.
# Skips (status 0, with a note) where the 32-bit MinGW compiler is missing.
# Called by scripts/test.sh with the other checks; runs alone as well.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"

if ! command -v i686-w64-mingw32-g++ >/dev/null 2>&1; then
  echo "15-reproducible: skipped, i686-w64-mingw32-g++ is not installed"
  exit 0
fi

programs="setup sarnel WVeltane Uninstall Splash"
cmake --preset host-release >/dev/null
cmake --build --preset host-release --target sfxbuild -j2 >/dev/null
cmake --preset win32 >/dev/null
# shellcheck disable=SC2086
cmake --build --preset win32 --target $programs -j2 >/dev/null

# The second build folder lies below build/ like the first, so that the
# compiler cache (scripts/lib/packages.sh) serves both alike; the link, where
# time stamps come in, runs anew.
again=build/reproducible-win32
work=$(mktemp -d "${TMPDIR:-/tmp}/reproducible.XXXXXX")
trap 'rm -rf "$work" "$root/$again"' EXIT
rm -rf "$again"
cmake --preset win32 -B "$again" >/dev/null
# shellcheck disable=SC2086
cmake --build "$again" --target $programs -j2 >/dev/null
status=0
for program in src/setup/setup.exe src/stub/sarnel.exe \
  examples/sample-app/WVeltane.exe examples/sample-app/Uninstall.exe \
  examples/sample-app/Splash.exe; do
  if cmp "build/win32/$program" "$again/$program"; then
    echo "same bytes: $program"
  else
    status=1
  fi
done

TZ=UTC examples/make-installer.sh win32 --out "$work/first" >/dev/null 2>&1
sleep 3
TZ=America/Los_Angeles examples/make-installer.sh win32 --out "$work/second/elsewhere" >/dev/null 2>&1
if cmp "$work/first/VeltaneSetup.exe" "$work/second/elsewhere/VeltaneSetup.exe"; then
  echo "same bytes: VeltaneSetup.exe made twice ($(stat -c %s "$work/first/VeltaneSetup.exe") bytes)"
else
  status=1
fi
exit $status
