#!/usr/bin/env bash
# Builds the demo installer "VeltaneSetup.exe" for one Windows build:
#   1. stages the package: the data files of sample-app/package, the three
#      sample programs under their disguised ".ex_" names, and copies of the
#      payload's ReadMe.rtf, eula.rtf, Version.txt and setup.ini;
#   2. packs them into setup.pkg with pkgtool;
#   3. zips the payload (eula.rtf, ReadMe.rtf, setup.exe, setup.ini,
#      setup.pkg, Version.txt) with Deflate;
#   4. appends it to the stub with sfxpack.
# Called by scripts/demo.sh and the end-to-end tests, after the Windows
# presets and host-release are built.
#
# Usage: examples/make-installer.sh ARCH [--build DIR] [--tools DIR] [--out DIR]
#   ARCH     win32 or win64
#   --build  the Windows build folder   (default build/ARCH)
#   --tools  the host-release build      (default build/host-release)
#   --out    where to put the results    (default out/ARCH)
# Results in OUT: VeltaneSetup.exe, payload.zip, payload/ and package/.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)

arch=${1:?usage: make-installer.sh win32|win64 [--build DIR] [--tools DIR] [--out DIR]}
shift
build=$root/build/$arch
tools=$root/build/host-release
out=$root/out/$arch
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$(realpath -m "$2"); shift 2 ;;
    --tools) tools=$(realpath -m "$2"); shift 2 ;;
    --out) out=$(realpath -m "$2"); shift 2 ;;
    *) echo "make-installer.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

# The first existing file among the candidates, or a clear stop.
pick() {
  local what=$1; shift
  local candidate
  for candidate in "$@"; do
    if [ -f "$candidate" ]; then printf '%s\n' "$candidate"; return; fi
  done
  echo "make-installer.sh: $what not found (looked for: $*)" >&2
  exit 1
}

pkgtool=$(pick pkgtool "$tools/tools/pkgtool/pkgtool")
sfxpack=$(pick sfxpack "$tools/tools/sfxpack/sfxpack")
stub=$(pick sarnel.exe "$build/src/stub/sarnel.exe")
setup=$(pick setup.exe "$build/src/setup/setup.exe")
apps=$build/examples/sample-app
wveltane=$(pick WVeltane.exe "$apps/WVeltane.exe")
uninstall=$(pick Uninstall.exe "$apps/Uninstall.exe")
splash=$(pick Splash.exe "$apps/Splash.exe")

rm -rf "$out/package" "$out/payload" "$out/payload.zip" "$out/VeltaneSetup.exe"
mkdir -p "$out/package" "$out/payload"

# 1. The package's files. The payload copies of ReadMe, eula, Version.txt and
#    setup.ini are among the files that no placement rule moves.
cp "$here/sample-app/package/"* "$out/package/"
cp "$wveltane" "$out/package/wveltane.ex_"
cp "$uninstall" "$out/package/uninstall.ex_"
cp "$splash" "$out/package/splash.ex_"
cp "$here/sample-app/payload/ReadMe.rtf" "$here/sample-app/payload/eula.rtf" \
   "$here/sample-app/payload/Version.txt" "$out/package/"
cp "$here/sample-app/payload/setup.ini" "$out/package/setup.ini"

# 2. setup.pkg, members in sorted order.
mapfile -t members < <(find "$out/package" -maxdepth 1 -type f | LC_ALL=C sort)
"$pkgtool" create "$out/payload/setup.pkg" "${members[@]}" >/dev/null

# 3. The payload, in the order the shipped archive lists its members.
cp "$here/sample-app/payload/"* "$out/payload/"
cp "$setup" "$out/payload/setup.exe"
(cd "$out/payload" && zip -q -X -9 ../payload.zip \
   eula.rtf ReadMe.rtf setup.exe setup.ini setup.pkg Version.txt)

# 4. The self-extracting installer.
"$sfxpack" --stub "$stub" --archive "$out/payload.zip" --program SETUP.EXE \
  -o "$out/VeltaneSetup.exe" >/dev/null
echo "$out/VeltaneSetup.exe"
