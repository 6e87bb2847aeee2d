#!/usr/bin/env bash
# Builds the demo installer "VeltaneSetup.exe" of the sample application for
# one Windows build: puts the sample application's installer folder together
# (the payload files of sample-app/payload, the built setup.exe, and as the
# package the data files of sample-app/package, the three sample programs
# under their ".ex_" names and copies of the payload files) and hands it to
# sfxbuild, which checks it and writes the installer.
# Called by scripts/demo.sh and the end-to-end tests, after the Windows
# presets and host-release are built.
#
# Usage: examples/make-installer.sh ARCH [--build DIR] [--tools DIR] [--out DIR]
#   ARCH     win32 or win64
#   --build  the Windows build folder   (default build/ARCH)
#   --tools  the host-release build      (default build/host-release)
#   --out    where to put the results    (default out/ARCH)
# Results in OUT: VeltaneSetup.exe, its installer folder folder/, and for the
# tests that run the payload alone its archive payload.zip and the archive's
# files in payload/.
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

apps=$build/examples/sample-app
folder=$out/folder
rm -rf "$folder" "$out/payload" "$out/payload.zip" "$out/VeltaneSetup.exe"
mkdir -p "$folder/package" "$out/payload"

cp "$here/sample-app/payload/"* "$build/src/setup/setup.exe" "$folder/"
cp "$here/sample-app/package/"* "$here/sample-app/payload/"* "$folder/package/"
cp "$apps/WVeltane.exe" "$folder/package/wveltane.ex_"
cp "$apps/Uninstall.exe" "$folder/package/uninstall.ex_"
cp "$apps/Splash.exe" "$folder/package/splash.ex_"

stub=$build/src/stub/sarnel.exe
"$tools/tools/sfxbuild/sfxbuild" "$folder" --stub "$stub" -o "$out/VeltaneSetup.exe" >/dev/null

tail -c +"$(($(stat -c %s "$stub") + 1))" "$out/VeltaneSetup.exe" >"$out/payload.zip"
unzip -q "$out/payload.zip" -d "$out/payload"
echo "$out/VeltaneSetup.exe"
