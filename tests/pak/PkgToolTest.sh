#!/usr/bin/env bash
# Runs the package tool on a temporary folder: create from a tree and from a
# file list, the stored layout byte by byte, list, extract (byte-exact round
# trip, package unchanged), and the refusals that must leave no package
# under the output name.
# Usage: PkgToolTest.sh PKGTOOL
set -euo pipefail

pkgtool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

# --- a tree with subfolders, an empty file, a name with blanks, binary data
mkdir -p src/docs src/a/b src/empty-folder
printf 'hello\n' > src/one.txt
printf '' > src/a/b/empty.dat
printf 'read me' > "src/docs/Read Me.txt"
head -c 150000 /dev/urandom > src/docs/big.bin

"$pkgtool" create tree.pkg --from src > /dev/null || fail "create --from"

# --- the layout: header of a new package, members back to back from 86 in
#     directory order, the directory at the end
python3 - tree.pkg src <<'PY' || fail "layout"
import struct, sys, os
data = open(sys.argv[1], "rb").read()
root = sys.argv[2]
r1, r2, diroff, count = struct.unpack_from("<HHII", data, 0)
assert (r1, r2) == (0, 1), (r1, r2)
assert data[12:62] == bytes(50) and data[62:86] == b"X" * 24
names = ["a\\b\\empty.dat", "docs\\Read Me.txt", "docs\\big.bin", "one.txt"]
assert count == len(names), count
offset = 86
for i, name in enumerate(names):
    entry = data[diroff + 266 * i: diroff + 266 * (i + 1)]
    raw = name.encode()
    assert entry[:256] == raw + bytes(256 - len(raw)), entry[:40]
    reserved, off, size = struct.unpack_from("<HII", entry, 256)
    body = open(os.path.join(root, *name.split("\\")), "rb").read()
    assert (reserved, off, size) == (0, offset, len(body)), (name, off, size)
    assert data[off:off + size] == body, name
    offset += size
assert diroff == offset and len(data) == diroff + 266 * count
PY

# --- list: index, offset, size, name
"$pkgtool" list tree.pkg > list.txt || fail "list"
printf '0\t86\t0\ta\\b\\empty.dat\n1\t86\t7\tdocs\\Read Me.txt\n2\t93\t150000\tdocs\\big.bin\n3\t150093\t6\tone.txt\n' > expected.txt
cmp list.txt expected.txt || fail "list output"

# --- list refuses what no package header and directory describe
head -c 86 tree.pkg > header-only.pkg
printf 'plain text, no package at all, long enough to hold a header......................\n' > text.pkg
head -c 200 /dev/zero > zeros.pkg
head -c 5000 tree.pkg > cut.pkg
for bad in text.pkg zeros.pkg cut.pkg header-only.pkg; do
  if "$pkgtool" list "$bad" > list.txt 2> err.txt; then
    fail "list $bad: accepted"
  fi
  grep -qF "\"$bad\" is not a package" err.txt || fail "list $bad: $(cat err.txt)"
  [ ! -s list.txt ] || fail "list $bad: listed something"
done

# --- extract: byte-exact tree (empty folders are not stored), package
#     unchanged, earlier contents of the target removed
cp tree.pkg before.pkg
mkdir -p out/stale && printf 'x' > out/stale/old.txt
"$pkgtool" extract tree.pkg out > /dev/null || fail "extract"
rmdir src/empty-folder
diff -r src out || fail "extracted tree differs"
cmp tree.pkg before.pkg || fail "package changed by extraction"

# --- create from a file list: members named by their file names
"$pkgtool" create files.pkg src/docs/big.bin src/one.txt > /dev/null || fail "create files"
"$pkgtool" list files.pkg | cut -f4 > names.txt
printf 'big.bin\none.txt\n' | cmp - names.txt || fail "file-list names"

# --- refusals: exit 1, a message, the old output untouched, no temporary
refuse() {
  local what=$1; shift
  printf 'old' > refused.pkg
  if "$pkgtool" create refused.pkg "$@" > /dev/null 2> err.txt; then
    fail "$what: accepted"
  elif [ $? -ne 1 ]; then
    fail "$what: exit status"
  fi
  [ -s err.txt ] || fail "$what: no message"
  [ "$(cat refused.pkg)" = old ] || fail "$what: output overwritten"
  [ ! -e refused.pkg.tmp ] || fail "$what: temporary file left"
}

# 200 + '\' + 55 = 256 characters; a Linux file name alone can't be as long.
dir200=$(printf 'd%.0s' {1..200})
mkdir -p "long/$dir200" && : > "long/$dir200/$(printf 'n%.0s' {1..55})"
refuse "256-character name" --from long

mkdir -p odd/sub && : > "odd/sub/x:y"
refuse "name with a colon" --from odd

mkdir -p backslash && : > 'backslash/a\b.txt'
refuse "name with a backslash" --from backslash
grep -q "separates folders" err.txt || fail "backslash: $(cat err.txt)"

# 4 GiB - 86 bytes of data plus header and one entry: over the limit. The
# file is sparse and the limit is checked before anything is copied.
truncate -s 4294967210 huge.bin
refuse "4 GiB package" huge.bin

mkdir many
python3 -c "
import os
for i in range(65536): open(os.path.join('many', '%05d' % i), 'w').close()
"
refuse "65,536 members" --from many
rm many/00000
"$pkgtool" create many.pkg --from many > /dev/null || fail "65,535 members"
[ "$("$pkgtool" list many.pkg | wc -l)" -eq 65535 ] || fail "65,535 listed"

refuse "missing input" no-such-file

# --- names: stored in the ANSI code page (Windows-1252 by default), and
#     only names Windows can create; a refusal names the file
mkdir -p ansi/sub
printf 'x' > "ansi/sub/Caf$(printf '\303\251').txt"   # UTF-8 e-acute
"$pkgtool" create ansi.pkg --from ansi > /dev/null || fail "UTF-8 name"
[ "$("$pkgtool" list ansi.pkg | cut -f4)" = "sub\\Caf$(printf '\351').txt" ] ||
  fail "e-acute not stored as Windows-1252"

japanese=$(printf '\345\220\215\345\211\215')              # two kanji, UTF-8
mkdir -p kanji && printf 'x' > "kanji/$japanese.txt"
refuse "kanji in Windows-1252" --from kanji
# Paths below the folder are shown with the package's '\' separators.
grep -qF "kanji\\$japanese.txt" err.txt || fail "kanji: message names no file"
"$pkgtool" create --codepage 932 kanji.pkg --from kanji > /dev/null || fail "kanji in 932"
[ "$("$pkgtool" list kanji.pkg | cut -f4)" = "$(printf '\226\274\221\117').txt" ] ||
  fail "kanji not stored as code page 932"
printf 'old' > refused.pkg
if "$pkgtool" create --codepage 99999 refused.pkg --from kanji > /dev/null 2> err.txt; then
  fail "unknown code page: accepted"
fi
grep -q 'Unknown code page "99999"' err.txt || fail "unknown code page: $(cat err.txt)"
[ "$(cat refused.pkg)" = old ] || fail "unknown code page: output overwritten"

# refuse_name WHAT NAME: a tree holding NAME (a file, or a folder when it
# ends in '/') is refused, naming it.
refuse_name() {
  local what=$1 name=$2
  rm -rf bad && mkdir bad
  case $name in
    */) mkdir "bad/$name" && printf 'x' > "bad/$name/f" ;;
    *) printf 'x' > "bad/$name" ;;
  esac
  refuse "$what" --from bad
  grep -qF "bad\\${name%/}" err.txt || fail "$what: message names no file"
}
refuse_name "asterisk" 'a*b'
refuse_name "question mark" 'a?b'
refuse_name "angle bracket" 'a<b'
refuse_name "pipe" 'a|b'
refuse_name "double quote" 'a"b'
refuse_name "backslash" 'a\b'
refuse_name "trailing dot" 'name.'
refuse_name "trailing blank" 'name '
refuse_name "folder with a trailing dot" 'dir./'
refuse_name "device name" 'CON.txt'
refuse_name "control character" "$(printf 'a\tb')"
refuse_name "invalid UTF-8" "$(printf '\351t\351')"
printf 'x' > 'list*.txt'
refuse "file-list name" 'list*.txt'
echo "pkgtool tests passed"
