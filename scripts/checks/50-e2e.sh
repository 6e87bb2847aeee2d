#!/usr/bin/env bash
# End-to-end check: builds the win64 programs and the host packaging tools,
# makes out/win64/VeltaneSetup.exe and runs tests/e2e under Wine on a virtual
# display. Skips (status 0, with a note) where Wine or Xvfb is missing.
# Called by scripts/test.sh with the other checks; runs alone as well.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"

for needed in /usr/lib/wine/wine64 Xvfb xdotool x86_64-w64-mingw32-g++ zip python3; do
  if ! command -v "$needed" >/dev/null 2>&1; then
    echo "50-e2e: skipped, $needed is not installed"
    exit 0
  fi
done

cmake --preset host-release >/dev/null
cmake --build --preset host-release --target pkgtool sfxpack -j2 >/dev/null
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j2 --target setup sarnel WVeltane Uninstall Splash \
  boxpeek lnkread parentof >/dev/null
examples/make-installer.sh win64 >/dev/null

exec tests/e2e/run.sh "$@"
