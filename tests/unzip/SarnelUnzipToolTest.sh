#!/bin/sh
# The host extractor on real files: every member of a fixture extracts to
# its manifest SHA-256 with exit code 0 and no message, as does an archive
# that bsdtar makes with "./" names; a file that isn't an archive gives exit
# code 1 and one "sarnel-unzip: ARCHIVE: Installer: ..." line per box.
# Usage: SarnelUnzipToolTest.sh SARNEL_UNZIP FIXTURE_DIR
set -eu
tool=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for archive in mixed_methods.zip deflate_dirs.zip; do
  # A relative destination, resolved against the current directory.
  (cd "$work" && "$tool" "$fixtures/$archive" "out-$archive") 2>"$work/err" ||
    fail "$archive: exit code $?"
  [ ! -s "$work/err" ] || fail "$archive: messages: $(cat "$work/err")"
  awk -F'\t' -v a="$archive" '$1 == a && $2 !~ /\/$/ { print $8 "  " $2 }' \
    "$fixtures/MANIFEST.tsv" >"$work/expected"
  [ -s "$work/expected" ] || fail "$archive: no manifest rows"
  (cd "$work/out-$archive" && sha256sum -c --quiet "$work/expected") ||
    fail "$archive: content differs"
done

# An archive as tar-like archivers write one (bsdtar, the default tar of
# macOS and the BSDs): every member is named "./...", and the "." names the
# destination itself.
mkdir -p "$work/tree/docs"
printf 'read me\r\n' >"$work/tree/readme.txt"
printf 'guide\r\n' >"$work/tree/docs/guide.txt"
(cd "$work/tree" && bsdtar --format zip -cf "$work/dots.zip" .)
unzip -Z1 "$work/dots.zip" | grep -qx './readme.txt' ||
  fail "bsdtar wrote no ./ names: $(unzip -Z1 "$work/dots.zip")"
"$tool" "$work/dots.zip" "$work/out-dots" 2>"$work/err" ||
  fail "./ names: exit code $? ($(cat "$work/err"))"
diff -r "$work/tree" "$work/out-dots" || fail "./ names: the tree differs"

set +e
"$tool" "$fixtures/MANIFEST.tsv" "$work/none" 2>"$work/err"
code=$?
set -e
[ "$code" -eq 1 ] || fail "not an archive: exit code $code"
[ "$(cat "$work/err")" = "sarnel-unzip: $fixtures/MANIFEST.tsv: Installer: Error reading Zipfile!" ] ||
  fail "not an archive: $(cat "$work/err")"

echo "sarnel-unzip: ok"
