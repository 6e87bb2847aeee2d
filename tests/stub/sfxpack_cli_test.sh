#!/bin/bash
# Runs the sfxpack command line on fake stubs (the three default fields in
# filler bytes): one packing that must succeed and come out right, and one
# run per refusal, each of which must fail with its message and leave no
# output file behind.
# Usage: sfxpack_cli_test.sh PATH/TO/sfxpack
set -u
sfxpack=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

blanks() { printf "%$1s" ''; }
zeros() { printf "%0$1d" 0; }
fields() {
  printf '489985\0'
  printf 'SETUP.EXE%s\0' "$(blanks 119)"
  printf 'INSTALL%s\0' "$(zeros 121)"
}
# fake_stub FILE SIZE: a stub of SIZE bytes holding the fields once.
fake_stub() {
  { printf 'MZ'; fields; head -c "$(($2 - 2 - 7 - 129 - 129))" /dev/zero; } >"$1"
}

mkdir -p payload/sub
printf 'program' >payload/SETUP.EXE
head -c 30000 /dev/urandom >payload/sub/data.bin
fake_stub stub.exe 4000

# --- the packing that must work -------------------------------------------
if ! "$sfxpack" --stub stub.exe --from payload --program 'CD1|*RUN.EXE' \
    --folder '<WINDIR>Temp\Pkg\' -o good.exe >log 2>&1; then
  echo "FAIL: packing: $(cat log)"; failures=$((failures + 1))
else
  expect_bytes() {  # OFFSET TEXT
    local got
    got=$(tail -c +"$(($1 + 1))" good.exe | head -c "${#2}")
    [ "$got" = "$2" ] || { echo "FAIL: at $1: '$got' is not '$2'"; failures=$((failures + 1)); }
  }
  expect_bytes 2 "004001"
  expect_bytes 9 "CD1|*RUN.EXE$(blanks 116)"
  expect_bytes 138 "<WINDIR>Temp\\Pkg\\$(blanks 111)"
  [ "$(tail -c +4001 good.exe | head -c 4)" = $'PK\003\004' ] ||
    { echo "FAIL: archive not at 4001"; failures=$((failures + 1)); }
  for nul in 8 137 266; do
    [ "$(tail -c +$((nul + 1)) good.exe | head -c 1 | od -An -tu1 | tr -d ' ')" = 0 ] ||
      { echo "FAIL: no NUL behind the field at $nul"; failures=$((failures + 1)); }
  done
  tail -c +4001 good.exe >carved.zip
  unzip -qq -o carved.zip -d out && cmp -s out/sub/data.bin payload/sub/data.bin ||
    { echo "FAIL: archive content"; failures=$((failures + 1)); }
fi

# --- --quick: the other encoder, the same files out of the archive ---------
if "$sfxpack" --stub stub.exe --from payload --quick -o quick.exe >log 2>&1; then
  tail -c +4001 quick.exe >quick.zip
  unzip -qq -o quick.zip -d quick && diff -r quick payload >/dev/null ||
    { echo "FAIL: --quick archive content"; failures=$((failures + 1)); }
else
  echo "FAIL: packing with --quick: $(cat log)"; failures=$((failures + 1))
fi

# --- refusals -------------------------------------------------------------
printf 'not a zip' >bad.zip
(cd payload && zip -q -r ../payload.zip .)
fake_stub big.exe 999999
fake_stub biggest.exe 999998
{ printf 'MZ'; head -c 3000 /dev/zero; } >nofields.exe
{ printf 'MZ'; fields; fields; } >twice.exe

refused() {  # NAME EXPECTED-MESSAGE-PART sfxpack-arguments...
  local name=$1 part=$2
  shift 2
  rm -f out.exe
  if "$sfxpack" "$@" >log 2>&1; then
    echo "FAIL: $name: accepted"; failures=$((failures + 1))
  elif ! grep -q -- "$part" log; then
    echo "FAIL: $name: message '$(cat log)' lacks '$part'"; failures=$((failures + 1))
  fi
  if ls out.exe* >/dev/null 2>&1; then
    echo "FAIL: $name: left $(ls out.exe*)"; failures=$((failures + 1))
  fi
}

refused "stub of 999,999 bytes" "below 999,999" --stub big.exe --archive payload.zip -o out.exe
refused "program too wide" "wider than its 128" --stub stub.exe --archive payload.zip --program "$(blanks 120)TOO-LONG.EXE" -o out.exe
refused "folder too wide" "wider than its 128" --stub stub.exe --archive payload.zip --folder "C:\\$(zeros 127)" -o out.exe
refused "no fields" "found 0 times" --stub nofields.exe --archive payload.zip -o out.exe
refused "fields twice" "found 2 times" --stub twice.exe --archive payload.zip -o out.exe
refused "packed stub again" "found 0 times" --stub good.exe --archive payload.zip -o out.exe
refused "not a zip" "cannot list" --stub stub.exe --archive bad.zip -o out.exe
refused "missing stub" "cannot open" --stub none.exe --archive payload.zip -o out.exe
refused "no output" "are needed" --stub stub.exe --archive payload.zip
refused "--quick on a finished archive" "goes with --from" --stub stub.exe --archive payload.zip --quick -o out.exe

# The largest stub that still fits gets position 999999.
if "$sfxpack" --stub biggest.exe --archive payload.zip -o edge.exe >log 2>&1; then
  [ "$(tail -c +3 edge.exe | head -c 6)" = "999999" ] ||
    { echo "FAIL: position of a 999,998-byte stub"; failures=$((failures + 1)); }
else
  echo "FAIL: 999,998-byte stub refused: $(cat log)"; failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "sfxpack command line: all cases passed"
exit $((failures > 0))
