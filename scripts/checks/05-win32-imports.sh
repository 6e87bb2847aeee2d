#!/usr/bin/env bash
# Holds the import tables of the shipped 32-bit programs (build/win32:
# sarnel.exe and setup.exe) against scripts/checks/win32-imports.list: every
# imported function must be listed, and none may need a Windows newer than
# the floor, Windows XP (5.1); and every line of the list must be imported by
# one of them, so that the list always says exactly what ships. Fails naming
# each offending import or line; prints the newest Windows release each
# program needs. The 64-bit programs are not held to it. Called by
# scripts/test.sh; runs alone as well.
set -u

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=${INSTALLER_WIN32_BUILD:-$ROOT/build/win32}
LIST=$ROOT/scripts/checks/win32-imports.list
FLOOR=5.1
OBJDUMP=i686-w64-mingw32-objdump

# imports PROGRAM: "DLL FUNCTION" per imported function, the DLL upper-cased
# as the list writes it; "DLL #ORDINAL" for an import by number, which no
# list line matches.
imports() {
  "$OBJDUMP" -p "$1" | awk '
    /^\tDLL Name: / { dll = toupper($3); next }
    /^$/ { next }
    dll && /^\t[0-9a-f]+\t +[0-9]+ +[^ ]+$/ { print dll, $3; next }
    dll && /^\t[0-9a-f]+\t +[0-9]+$/ { print dll, "#" $2 }
    /^The Export Tables/ || /^PE File Base Relocations/ { dll = "" }'
}

# check PROGRAM: compares its imports with the list; status 1 on any fault.
check() {
  local program=$1
  imports "$program" | awk -v program="${program##*/}" -v floor="$FLOOR" '
    function newer(a, b,   x, y) {
      split(a, x, "."); split(b, y, ".")
      return x[1] + 0 > y[1] + 0 || (x[1] + 0 == y[1] + 0 && x[2] + 0 > y[2] + 0)
    }
    FNR == NR {
      if ($0 !~ /^[ \t]*(#|$)/) version[$1 " " $2] = $3
      next
    }
    {
      count++
      if (!(($1 " " $2) in version)) {
        print program ": " $1 " " $2 " is not in win32-imports.list"; bad++; next
      }
      needs = version[$1 " " $2]
      if (newer(needs, floor)) {
        print program ": " $1 " " $2 " needs Windows " needs ", above the floor " floor; bad++
      }
      if (newest == "" || newer(needs, newest)) newest = needs
    }
    END {
      if (count == 0) { print program ": no imports found"; exit 1 }
      printf "%s: %d imported functions, %s; the newest needs Windows %s\n",
        program, count, bad ? bad " at fault" : "all listed", newest
      exit bad > 0
    }' "$LIST" -
}

if ! command -v "$OBJDUMP" >/dev/null 2>&1; then
  echo "05-win32-imports: $OBJDUMP is missing (package binutils-mingw-w64-i686)" >&2
  exit 1
fi
failed=0
programs=("$BUILD/src/stub/sarnel.exe" "$BUILD/src/setup/setup.exe")
for program in "${programs[@]}"; do
  if [ ! -f "$program" ]; then
    echo "05-win32-imports: $program is missing (build the win32 preset)" >&2
    exit 1
  fi
  check "$program" || failed=1
done

# Lines that neither program imports any more.
unused=$(for program in "${programs[@]}"; do imports "$program"; done | sort -u |
  awk 'FNR == NR { imported[$1 " " $2] = 1; next }
       $0 !~ /^[ \t]*(#|$)/ && !(($1 " " $2) in imported) { print $1 " " $2 }' - "$LIST")
if [ -n "$unused" ]; then
  while read -r dll function; do
    echo "win32-imports.list: $dll $function is imported by neither program" >&2
  done <<<"$unused"
  failed=1
fi
exit $failed
