#!/usr/bin/env bash
# Writes the file list of the peer installer (bench/peer-installer.nsi) from
# sfxbuild's summary of the sample installer: each package file that the
# placement rules place is installed under its placed name and folder, below
# the install folder; files without a rule are left out, as the setup
# program leaves them. Reading the placements from sfxbuild keeps the rules
# in one place (src/setup/PlacementRules.cpp).
#
#   bench/peer-files.sh SUMMARY PACKAGE_DIR >FILES.nsh
#
# SUMMARY is sfxbuild's standard output, whose package lines read
# "  MEMBER  SIZE  TARGET" ("not placed" for no target); PACKAGE_DIR the
# installer folder's package/. The list's second line counts the files and
# their bytes: "; N files, B bytes". Called by scripts/bench.sh.
set -euo pipefail
summary=$1
package=$(cd "$2" && pwd)

# NSIS reads $ as the start of a variable in a string.
nsis_text() { printf '%s' "${1//\$/\$\$}"; }

members=() targets=()
placed_bytes=0
in_package=no
while IFS= read -r line; do
  case $line in
    "package "*) in_package=yes; continue ;;
    "archive:"*) break ;;
  esac
  [ $in_package = yes ] || continue
  # The member name may hold blanks: the longest name that leaves a size
  # and a target behind it.
  [[ $line =~ ^\ \ (.*[^\ ])\ +([0-9]+)\ \ (.+)$ ]] ||
    { echo "peer-files.sh: cannot read '$line'" >&2; exit 1; }
  [ "${BASH_REMATCH[3]}" = "not placed" ] && continue
  members+=("${BASH_REMATCH[1]}")
  placed_bytes=$((placed_bytes + BASH_REMATCH[2]))
  targets+=("${BASH_REMATCH[3]}")
done <"$summary"
[ ${#members[@]} -gt 0 ] || { echo "peer-files.sh: no placed file in $summary" >&2; exit 1; }

folder_of() {  # TARGET: its folder below the install folder, or nothing
  case $1 in *\\*) printf '%s' "${1%\\*}" ;; esac
}

echo "; The placed package files of $package (written by bench/peer-files.sh):"
echo "; ${#members[@]} files, $placed_bytes bytes"
echo "!macro PeerInstallFiles"
last=none
for i in "${!members[@]}"; do
  folder=$(folder_of "${targets[$i]}")
  [ "$folder" = "$last" ] ||
    echo "  SetOutPath \"\$INSTDIR${folder:+\\$(nsis_text "$folder")}\""
  last=$folder
  echo "  File \"/oname=$(nsis_text "${targets[$i]##*\\}")\" \"$(nsis_text "$package/${members[$i]}")\""
done
echo "!macroend"
echo "!macro PeerRemoveFiles"
for target in "${targets[@]}"; do
  echo "  Delete \"\$INSTDIR\\$(nsis_text "$target")\""
done
for target in "${targets[@]}"; do folder_of "$target"; echo; done | sort -u |
  while IFS= read -r folder; do
    [ -z "$folder" ] || echo "  RMDir \"\$INSTDIR\\$(nsis_text "$folder")\""
  done
echo "!macroend"
