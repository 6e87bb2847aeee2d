#!/usr/bin/env bash
# sfxbuild on a small installer folder with stand-in programs: a build that
# must succeed, read independently of the tool (Info-ZIP's listing, Python's
# ZIP reader, pkgtool); the same files through --quick's encoder; the same
# bytes from a copy made elsewhere at another time; one refusal per kind of
# broken folder, each naming its file (and line) and writing nothing; and,
# where osslsigncode and openssl exist, signing that osslsigncode verifies
# and that leaves the archive in place.
# Usage: SfxBuildTest.sh SFXBUILD PKGTOOL
set -uo pipefail
sfxbuild=$(realpath "$1")
pkgtool=$(realpath "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

python3 "$here/make_fake_pe.py" stub 3000 >stub.exe
stub_size=$(stat -c %s stub.exe)

# The folder: the payload files, and a package with files for three
# placement rules, one file no rule places and one in a subfolder.
mkdir -p app/package/docs
python3 "$here/make_fake_pe.py" program >app/setup.exe
printf '[Setup]\r\nREG=HKLM,\\SOFTWARE\\Halvorn\\Veltane,version,1.1\r\n' >app/setup.ini
printf '{\\rtf1 read me}' >app/ReadMe.rtf
printf '{\\rtf1 licence}' >app/eula.rtf
printf '1.1\r\n' >app/Version.txt
printf 'the application' >app/package/WVeltane.ex_
printf 'the launcher' >app/package/Uninstall.ex_
printf '{\\rtf1 a}' >app/package/a1.rt_
printf 'sample' >"app/package/A Sample.veltan_"
printf 'notes' >app/package/notes.txt
printf '{\\rtf1 extra}' >app/package/docs/extra.rt_

# --- the build --------------------------------------------------------------
if ! "$sfxbuild" app --stub stub.exe -o Setup.exe >summary 2>warnings; then
  fail "build: $(cat warnings)"
else
  for line in "A Sample.veltan_ .* Samples\\\\A Sample.veltane" \
              "WVeltane.ex_ .* WVeltane.exe" "notes.txt .* not placed" \
              "archive position $(printf %06d $((stub_size + 1)))" "6 files, 6 members" \
              "bytes (zopfli, 15 iterations)"; do
    grep -q -- "$line" summary || fail "summary lacks '$line'"
  done
  grep -q '^app/package/notes.txt: warning: no placement rule' warnings ||
    fail "no warning for the unplaced file: $(cat warnings)"
  grep -q '^app/package/docs/extra.rt_: warning: lies in a subfolder' warnings ||
    fail "no warning for the file in a subfolder: $(cat warnings)"

  tail -c +"$((stub_size + 1))" Setup.exe >payload.zip
  [ "$(unzip -Z1 payload.zip | tr '\n' ' ')" = "eula.rtf ReadMe.rtf setup.exe setup.ini setup.pkg Version.txt " ] ||
    fail "archive members: $(unzip -Z1 payload.zip | tr '\n' ' ')"
  python3 - payload.zip <<'PY' || fail "archive member times"
import sys, zipfile
for info in zipfile.ZipFile(sys.argv[1]).infolist():
    assert info.date_time == (1980, 1, 1, 0, 0, 0), (info.filename, info.date_time)
PY
  unzip -q payload.zip -d payload && cmp -s payload/setup.ini app/setup.ini ||
    fail "setup.ini did not come out of the archive as it went in"
  [ "$("$pkgtool" list payload/setup.pkg | cut -f4 | tr '\n' '|')" = 'A Sample.veltan_|Uninstall.ex_|WVeltane.ex_|a1.rt_|docs\extra.rt_|notes.txt|' ] ||
    fail "package members: $("$pkgtool" list payload/setup.pkg | cut -f4 | tr '\n' '|')"
fi

# --- --quick: the other encoder, the same files out of the archive
if "$sfxbuild" app --stub stub.exe -o Quick.exe --quick >summary 2>/dev/null; then
  grep -q "bytes (libdeflate, level 12)" summary || fail "--quick summary: $(grep archive: summary)"
  tail -c +"$((stub_size + 1))" Quick.exe >quick.zip
  unzip -q quick.zip -d quick && diff -r payload quick >/dev/null ||
    fail "--quick: the archive's files differ from the default build's"
else
  fail "--quick build"
fi

# --- the same bytes from a copy elsewhere, with other file times, later,
#     in another time zone
mkdir -p elsewhere
cp -r app elsewhere/app
find elsewhere/app -exec touch -d '2001-02-03 04:05:06' {} +
sleep 2
if TZ=Asia/Tokyo "$sfxbuild" elsewhere/app --stub stub.exe -o elsewhere/Setup.exe >/dev/null 2>&1; then
  cmp -s Setup.exe elsewhere/Setup.exe || fail "a second build gave other bytes"
else
  fail "second build"
fi

# --- refusals ---------------------------------------------------------------
# refused NAME CHANGE EXPECTED-LINE...: a copy of the folder with CHANGE made
# in it (run inside the copy) must be refused with every expected line on
# standard error, and the old output must stay as it was.
refused() {
  local name=$1 change=$2 line
  shift 2
  rm -rf case && cp -r app case
  (cd case && eval "$change") || { fail "$name: setting up"; return; }
  printf 'old' >out.exe
  "$sfxbuild" case --stub "${STUB:-stub.exe}" -o out.exe >/dev/null 2>err
  local status=$?
  [ "$status" -eq 1 ] || fail "$name: status $status"
  for line in "$@"; do
    grep -qF -- "$line" err || fail "$name: no '$line' in: $(cat err)"
  done
  grep -q "^sfxbuild: case: refused; nothing was written" err || fail "$name: no refusal line"
  [ "$(cat out.exe)" = old ] || fail "$name: the old output was replaced"
  [ -z "$(ls out.exe.* 2>/dev/null)" ] || fail "$name: left $(ls out.exe.*)"
}

refused "missing payload file" "rm setup.ini" \
  "case/setup.ini: error: is missing"
refused "no package folder" "rm -r package" \
  "case/package: error: is missing"
refused "no application" "rm package/WVeltane.ex_" \
  'case/package: error: has no "WVeltane.ex_", which is placed as "WVeltane.exe"'
refused "member files that cannot be read" \
  "ln -s gone.rt_ package/link.rt_; mkfifo package/pipe.rt_" \
  "case/package/link.rt_: error: is missing" \
  "case/package/pipe.rt_: error: is not a plain file"
refused "not a program" "printf 'MZ' >setup.exe" \
  "case/setup.exe: error: is not a Windows program"
refused "names Windows cannot create" \
  ": >package/con.rt_; : >'package/why?.rt_'; : >package/dot.; mkdir package/aux; : >package/aux/x.rt_" \
  "case/package/con.rt_: error: the name is a device name" \
  "case/package/why?.rt_: error: the name holds '?'" \
  "case/package/dot.: error: the name ends in a dot" \
  'case/package/aux/x.rt_: error: the name has a folder "aux" that is a device name'
refused "names that differ in case only" ": >package/A1.RT_" \
  'case/package/a1.rt_: error: differs from "A1.RT_" only in case'
refused "a name holding a backslash" ": >'package/a\\b.rt_'" \
  "case/package: error: " "separates folders"
long=$(printf 'd%.0s' {1..210})
refused "a path too long for Windows" "mkdir package/$long && : >package/$long/x.rt_" \
  "case/package/$long/x.rt_: error: with the default install folder its path has 265 characters"
refused "UTF-16 script" "printf 'R\\0E\\0G\\0=\\0' >setup.ini" \
  "case/setup.ini:1: error: holds a NUL byte"
STUB=app/setup.exe refused "not a stub" ":" \
  "app/setup.exe: error: the archive position field's default content is found 0 times"

# Every line that the setup program skips or misreads, by its line number.
script=$'\xEF\xBB\xBFREG=HKLM,\\X,bom,1\r
reg=HKLM,\\X,lower,1
 REG=HKLM,\\X,blank,1
REG=hkcu,\\X,root,1
REG=HKLM,\\X
REG=HKLM,\\X,nodata
REG=HKLM,,nokey,1
REG=HKLM, \\X,keyblank,1
REG=HKLM,\\X,fine,1
REG =HKLM,\\X,spaced,1
; REG=HKLM,\\X,comment,1
REG=HKCU,\\X,list,1,2,3
REG=HKLM,\\X,name ,1'
refused "skipped and misread instructions" "printf '%s' '${script//\'/}' >setup.ini" \
  'case/setup.ini:4: error: the root "hkcu," is neither "HKCU," nor "HKLM,"'
reported=$(grep -o '^case/setup.ini:[0-9]*: error' err | cut -d: -f2 | tr '\n' ' ')
[ "$reported" = "1 2 3 4 5 6 7 8 10 13 " ] || fail "script lines reported: $reported"

# --- signing ------------------------------------------------------------------
if command -v osslsigncode >/dev/null && command -v openssl >/dev/null; then
  for who in packager stranger; do
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Test $who" \
      -keyout "$who.key" -out "$who.pem" 2>/dev/null || fail "openssl: $who"
  done
  if "$sfxbuild" app --stub stub.exe -o Signed.exe --cert packager.pem --key packager.key >summary 2>err; then
    osslsigncode verify -CAfile packager.pem -in Signed.exe >verify.log 2>&1 ||
      fail "osslsigncode verify: $(tail -3 verify.log)"
    # The archive lies where it lay unsigned, the table behind it.
    archive_size=$(stat -c %s payload.zip)
    cmp -s payload.zip <(tail -c +"$((stub_size + 1))" Signed.exe | head -c "$archive_size") ||
      fail "the signed installer's archive moved or changed"
    grep -q "+ signature " summary || fail "summary: no signature"
  else
    fail "signed build: $(cat err)"
  fi
  printf 'old' >out.exe
  "$sfxbuild" app --stub stub.exe -o out.exe --cert packager.pem --key stranger.key >/dev/null 2>err
  [ $? -eq 1 ] || fail "a key of another certificate: not refused"
  grep -q "^sfxbuild: out.exe: osslsigncode could not sign" err || fail "wrong key: $(cat err)"
  [ "$(cat out.exe)" = old ] && [ -z "$(ls out.exe.* 2>/dev/null)" ] ||
    fail "wrong key: output written or left behind"
else
  echo "signing not tried: osslsigncode or openssl missing"
fi

[ "$failures" -eq 0 ] && echo "sfxbuild: all cases passed"
exit $((failures > 0))
