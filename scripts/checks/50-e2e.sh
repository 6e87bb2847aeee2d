#!/usr/bin/env bash
# End-to-end check of the shipped installer: builds the win32 programs, the
# win64 checker programs and the host packaging tools, makes
# out/win32/VeltaneSetup.exe and runs tests/e2e under 32-bit Wine on a
# virtual display in both setups: 64-bit Windows 7 (the 32-bit programs
# beside 64-bit Windows) and 32-bit Windows XP. Skips (with a note) where
# Wine or Xvfb is missing or this machine cannot run 32-bit Wine. Called by
# scripts/test.sh with the other checks; runs alone as well.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
# shellcheck source=scripts/lib/stage.sh
source "$root/scripts/lib/stage.sh"
# shellcheck source=scripts/lib/wine32.sh
source "$root/scripts/lib/wine32.sh"

for needed in /usr/lib/wine/wine64 Xvfb xdotool i686-w64-mingw32-g++ x86_64-w64-mingw32-g++ zip unzip python3; do
  command -v "$needed" >/dev/null 2>&1 || stage_skip "$needed is not installed"
done
wine32_prepare || stage_skip "$WINE32_WHY"
stage_note "$(wine32_way_text)"

set -e
cmake --preset host-release >/dev/null
cmake --build --preset host-release --target sfxpack sfxbuild -j2 >/dev/null
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j2 --target setup sarnel WVeltane Uninstall Splash \
  boxpeek deskhold lnkread parentof >/dev/null
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j2 --target boxpeek deskhold lnkread parentof >/dev/null
examples/make-installer.sh win32 >/dev/null
set +e

failed=0
for setup in win7-64 xp-32; do
  tests/e2e/run.sh --setup "$setup" || failed=1
done
exit $failed
