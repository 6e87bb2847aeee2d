#!/usr/bin/env bash
# Extraction throughput of the ZIP engine (tools/sarnel-unzip, optimised
# build) against Info-ZIP unzip, zlib's raw inflate (bench_zlib_inflate),
# cp and dd, and against the reference engine (the engine as it stood before
# the speed work, built from BENCH_REFERENCE); the package extraction
# (pkgtool extract) against dd; the sizes of the shipped 32-bit programs;
# and "Installer bytes": the sample installer beside a peer installer made
# by NSIS from the same package files (bench/peer-installer.nsi), the
# payload under each Deflate encoder, and the peer's unattended install and
# removal times under 32-bit Wine. Every figure is printed beside its target
# with "ok" or "MISSED"; the ratios are measured side by side in this one
# run, each time the best of BENCH_RUNS runs (default 3), in CPU seconds
# (user + system) so that other work on a shared machine blurs the
# comparison less.
#
#   scripts/bench.sh            (BENCH_MB=64 megabytes per corpus file)
#   BENCH_ONLY=installer scripts/bench.sh    the "Installer bytes" section
#                                            alone (a few minutes less)
#
# Not part of scripts/test.sh: it takes minutes, and times are no test.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
mb=${BENCH_MB:-64}
runs=${BENCH_RUNS:-3}
reference=${BENCH_REFERENCE:-2005daf4b77b2b303376a35696f5cdcb351f5b6f}
build=$root/build/bench-release
work=$root/build/bench
corpus=$work/corpus
out=$work/out
only=${BENCH_ONLY:-}
case $only in
  "" | installer) ;;
  *) echo "bench: BENCH_ONLY is installer or unset, not '$only'" >&2; exit 2 ;;
esac
mkdir -p "$work"
# shellcheck source=scripts/lib/packages.sh
source "$root/scripts/lib/packages.sh"
install_missing_packages cmake g++ zlib1g-dev libzopfli-dev libdeflate-dev \
  g++-mingw-w64-i686 python3 zip unzip nsis wine wine64 xvfb >/dev/null ||
  { echo "bench: the packages it needs could not be installed" >&2; exit 1; }
use_compiler_cache "$root"

cmake --preset host-release -B "$build" >"$work.configure.log" 2>&1 ||
  { cat "$work.configure.log"; exit 1; }
cmake --build "$build" -j2 --target bench_cpu_time >/dev/null
cpu_time=$build/bench/bench_cpu_time

# --- timing ---------------------------------------------------------------------------
# Commands compared with each other are timed in turns (each once per
# round, BENCH_RUNS rounds), so that a burst of other work on the machine
# hits them alike; each keeps its least CPU time (user + system, of the
# command and its children), in seconds. The output folder is emptied
# before each run and not timed.
#
#   timed NAME COMMAND...   registers a command for the next round trip
#   time_all                runs the round trip; afterwards ${t[NAME]}
declare -A t commands
names=()
timed() {
  local name=$1
  shift
  names+=("$name")
  commands[$name]=$(printf '%q ' "$@")
}
time_all() {
  local name value
  for name in "${names[@]}"; do t[$name]=""; done
  for _ in $(seq "$runs"); do
    for name in "${names[@]}"; do
      rm -rf "$out" && mkdir -p "$out" && sync
      eval "\"\$cpu_time\" ${commands[$name]}" >/dev/null 2>"$work/last.err" ||
        { echo "failed: ${commands[$name]}" >&2; cat "$work/last.err" >&2; exit 1; }
      value=$(tail -1 "$work/last.err")
      if [ -z "${t[$name]}" ] || awk -v a="$value" -v b="${t[$name]}" 'BEGIN { exit !(a < b) }'; then
        t[$name]=$value
      fi
    done
  done
  for name in "${names[@]}"; do t[$name]=$(awk -v s="${t[$name]}" 'BEGIN { printf "%.3f", s }'); done
  names=()
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
rate() { awk -v m="$1" -v s="$2" 'BEGIN { printf "%.0f", m / s }'; }
# verdict VALUE OP TARGET: "ok" when VALUE OP TARGET holds (OP <= or >=).
verdict() {
  awk -v v="$1" -v op="$2" -v t="$3" 'BEGIN { ok = (op == "<=") ? v <= t : v >= t; print ok ? "ok" : "MISSED" }'
}

# --- Installer bytes ----------------------------------------------------------------
# The sample installer (examples/make-installer.sh win32, made in this run
# by this run's sfxbuild) beside the peer: NSIS's installers of the same
# package files, those that the placement rules place (bench/peer-files.sh
# reads them from sfxbuild's summary), in three compressions, and the same
# script with no file, which is NSIS's own machinery. Then the payload under
# each Deflate encoder (bench_deflate_sizes), and the peer's unattended
# install and removal under 32-bit Wine (scripts/lib/unattended.sh).
sarnel_target=98304 setup_target=163840 installer_target=245760
unattended_runs=5
peer_folder='C:\Peer\Veltane'
peer_kinds=("zlib:zlib" "solid-zlib:/SOLID zlib" "solid-lzma:/SOLID lzma")

# size_line NAME BYTES TARGET: the bytes against the target.
size_line() {
  printf '  %-17s %7d bytes, target at most %6d (%d KB): %s\n' "$1" "$2" "$3" \
    $(($3 / 1024)) "$(verdict "$2" "<=" "$3")"
}

# peer_unattended_round NAME INSTALLER PLACED ROUND: one round of the peer's
# silent install into peer_folder and its removal, each checked: the PLACED
# files and the uninstaller in place, then the uninstaller alone left.
# The uninstaller runs with _?=: otherwise it copies itself to the temporary
# folder, starts the copy and returns at once, before anything is removed.
peer_unattended_round() {
  local name=$1 installer=$2 placed=$3 round=$4 unix
  unix=$WINEPREFIX/drive_c/Peer/Veltane
  if ! time_unattended "$name-install" "$WINE_LOADER" "$installer" /S "/D=$peer_folder" ||
    [ "$(find "$unix" -type f | wc -l)" -ne $((placed + 1)) ]; then
    echo "bench: $name: install $round left $(find "$unix" -type f 2>/dev/null | wc -l) files" >&2
    return 1
  fi
  if ! time_unattended "$name-remove" "$WINE_LOADER" "$unix/uninst.exe" /S "_?=$peer_folder" ||
    [ "$(find "$unix" -mindepth 1)" != "$unix/uninst.exe" ]; then
    echo "bench: $name: removal $round left $(find "$unix" -mindepth 1 | wc -l) entries" >&2
    return 1
  fi
  rm -rf "$unix"
}

# our_unattended_round INSTALLER PLACED ROUND: one round of our installer's
# quiet install (the stub waits for the setup program and ends with its exit
# code) and the quiet removal that its uninstall entry names, each checked:
# PLACED files in the install folder, then none.
our_unattended_round() {
  local installer=$1 placed=$2 round=$3 unix
  unix="$WINEPREFIX/drive_c/Program Files/HalvornSoftware/Veltane"
  if ! time_unattended ours-install "$WINE_LOADER" "$installer" /quiet ||
    [ "$(find "$unix" -type f | wc -l)" -ne "$placed" ]; then
    echo "bench: ours: install $round left $(find "$unix" -type f 2>/dev/null | wc -l) files" >&2
    return 1
  fi
  if ! time_unattended ours-remove "$WINE_LOADER" 'C:\windows\Veltane_Uninstall.exe' \
    /REMOVE /quiet || [ -n "$(find "$unix" -type f)" ]; then
    echo "bench: ours: removal $round left $(find "$unix" -type f | wc -l) files" >&2
    return 1
  fi
}

# unattended_rounds DIR OURS PLACED: the rounds of every peer kind and ours,
# interleaved so that a slower or faster stretch of the machine falls on all
# of them alike, after an untimed round 0 that takes the first start's cost
# (Wine's libraries read from disk) off whichever runs first. A kind that
# fails leaves the later rounds. Prints each kind's spread and our ratios to
# the peer's zlib installer.
unattended_rounds() {
  local dir=$1 ours=$2 placed=$3 round kind name
  local -A failed=()
  for round in $(seq 0 "$unattended_runs"); do
    [ "$round" = 1 ] && UNATTENDED_RUNS=()
    for kind in "${peer_kinds[@]}"; do
      name=${kind%%:*}
      [ -n "${failed[$name]:-}" ] && continue
      peer_unattended_round "peer-$name" "$dir/peer-$name.exe" "$placed" "$round" || failed[$name]=1
    done
    [ -n "${failed[ours]:-}" ] || our_unattended_round "$ours" "$placed" "$round" || failed[ours]=1
  done
  for kind in "${peer_kinds[@]}" "ours:"; do
    name=${kind%%:*}
    local label="peer NSIS $name" runs="peer-$name"
    [ "$name" = ours ] && label="ours /quiet" runs=ours
    if [ -n "${failed[$name]:-}" ]; then
      printf '  %-22s failed (above)\n' "$label"
      continue
    fi
    printf '  %-22s install %s\n' "$label" "$(unattended_spread "$runs-install")"
    printf '  %-22s remove  %s\n' "" "$(unattended_spread "$runs-remove")"
  done
  if [ -z "${failed[ours]:-}" ] && [ -z "${failed[zlib]:-}" ]; then
    printf '  median ours / peer NSIS zlib: install %s (target at most 2), remove %s (target at most 2)\n' \
      "$(ratio "$(unattended_median ours-install)" "$(unattended_median peer-zlib-install)")" \
      "$(ratio "$(unattended_median ours-remove)" "$(unattended_median peer-zlib-remove)")"
  fi
}

installer_bytes() {
  local dir=$work/installer sfxbuild=$build/tools/sfxbuild/sfxbuild
  local stub=$root/build/win32/src/stub/sarnel.exe folder=$root/out/win32/folder
  local ours=$root/out/win32/VeltaneSetup.exe kind name compressor
  local -a members
  rm -rf "$dir" && mkdir -p "$dir"
  cmake --build "$build" -j2 --target sfxbuild bench_deflate_sizes >/dev/null
  cmake --preset win32 >"$work.win32.log" 2>&1 && cmake --build --preset win32 -j2 \
    --target sarnel setup WVeltane Uninstall Splash >>"$work.win32.log" 2>&1 ||
    { cat "$work.win32.log"; exit 1; }
  "$root/examples/make-installer.sh" win32 --tools "$build" >/dev/null 2>"$dir/make.log" ||
    { cat "$dir/make.log"; exit 1; }
  "$sfxbuild" "$folder" --stub "$stub" -o "$dir/ours-quick.exe" --quick >"$dir/summary" 2>/dev/null

  # The peer, in each compression, with and without the files.
  "$root/bench/peer-files.sh" "$dir/summary" "$folder/package" >"$dir/files.nsh"
  printf '!macro PeerInstallFiles\n!macroend\n!macro PeerRemoveFiles\n!macroend\n' >"$dir/none.nsh"
  local placed placed_bytes
  read -r placed placed_bytes < <(sed -n '2s/^; \([0-9]*\) files, \([0-9]*\) bytes$/\1 \2/p' "$dir/files.nsh")
  for kind in "${peer_kinds[@]}"; do
    name=${kind%%:*} compressor=${kind#*:}
    timed "peer-$name" makensis -V1 "-DFILE_LIST=$dir/files.nsh" "-DOUTFILE=$dir/peer-$name.exe" \
      "-DCOMPRESSOR=$compressor" "$root/bench/peer-installer.nsi"
    makensis -V1 "-DFILE_LIST=$dir/none.nsh" "-DOUTFILE=$dir/peer-$name-none.exe" \
      "-DCOMPRESSOR=$compressor" "$root/bench/peer-installer.nsi" >/dev/null
  done
  timed ours-zopfli "$sfxbuild" "$folder" --stub "$stub" -o "$dir/ours-zopfli.exe"
  timed ours-quick "$sfxbuild" "$folder" --stub "$stub" -o "$dir/ours-quick.exe" --quick
  time_all
  cmp -s "$dir/ours-zopfli.exe" "$ours" ||
    { echo "bench: sfxbuild made other bytes than examples/make-installer.sh" >&2; exit 1; }

  # The payload under each encoder, members in the archive's order.
  mapfile -t members < <(unzip -Z1 "$root/out/win32/payload.zip")
  (cd "$root/out/win32/payload" && "$build/bench/bench_deflate_sizes" "${members[@]}") >"$dir/deflate.tsv"

  local stub_size setup_size ours_size pkg_packed archive_zopfli
  stub_size=$(stat -c %s "$stub")
  setup_size=$(stat -c %s "$root/build/win32/src/setup/setup.exe")
  ours_size=$(stat -c %s "$ours")
  pkg_packed=$(awk -F'\t' '$1 == "member" && $2 == "setup.pkg" { print $6 }' "$dir/deflate.tsv")
  archive_zopfli=$(awk -F'\t' '$1 == "archive" { print $6 }' "$dir/deflate.tsv")
  [ "$archive_zopfli" -eq $((ours_size - stub_size)) ] ||
    { echo "bench: bench_deflate_sizes' zopfli archive is not the installer's" >&2; exit 1; }

  echo
  echo "Installer bytes: the sample installer out/win32/VeltaneSetup.exe (made in this"
  echo "run) beside a peer installer made by NSIS $(makensis -VERSION) from the same"
  echo "package files, the $placed that the placement rules place ($placed_bytes bytes)."
  echo "Programs against their targets:"
  size_line sarnel.exe "$stub_size" "$sarnel_target"
  size_line setup.exe "$setup_size" "$setup_target"
  size_line VeltaneSetup.exe "$ours_size" "$installer_target"
  echo
  echo "Installers side by side, bytes: whole, without the package files (ours: stub,"
  echo "setup program and the archive's rest; the peer: its installer of no file),"
  echo "the package files (ours: setup.pkg deflated), and CPU seconds to build."
  printf '  %-22s %8s %9s %9s %7s %8s\n' installer bytes machinery package /ours build_s
  printf '  %-22s %8d %9d %9d %7s %8s\n' "ours (zopfli)" "$ours_size" \
    $((ours_size - pkg_packed)) "$pkg_packed" 1.00 "${t[ours-zopfli]}"
  local size none
  for kind in "${peer_kinds[@]}"; do
    name=${kind%%:*}
    size=$(stat -c %s "$dir/peer-$name.exe")
    none=$(stat -c %s "$dir/peer-$name-none.exe")
    printf '  %-22s %8d %9d %9d %7s %8s\n' "peer NSIS $name" "$size" "$none" \
      $((size - none)) "$(ratio "$size" "$ours_size")" "${t[peer-$name]}"
  done
  echo
  echo "The payload deflated (archive members in the archive's order), bytes, and the"
  echo "encoders' CPU seconds on it; the installer is the stub and the archive."
  awk -F'\t' -v stub="$stub_size" -v quick="${t[ours-quick]}" -v zopfli="${t[ours-zopfli]}" '
    function row(name, size, a, b, c) { printf "  %-22s %8s %9s %13s %9s\n", name, size, a, b, c }
    BEGIN { row("member", "size", "zlib_9", "libdeflate_12", "zopfli_15") }
    $1 == "member" { row($2, $3, $4, $5, $6) }
    $1 == "total" { row("members", $3, $4, $5, $6); cpu = sprintf("%.3f %.3f %.3f", $7, $8, $9) }
    $1 == "archive" {
      row("archive", "", $4, $5, $6)
      row("installer", "", $4 + stub, $5 + stub, $6 + stub)
      row("archive/zlib_9", "", "1.000", sprintf("%.3f", $5 / $4), sprintf("%.3f", $6 / $4))
      split(cpu, s, " ")
      row("encoder CPU s", "", s[1], s[2], s[3])
      row("sfxbuild CPU s", "", "-", quick, zopfli)
    }' "$dir/deflate.tsv"

  echo
  echo "Unattended install and removal under 32-bit Wine, wall seconds, $unattended_runs rounds after an"
  echo "untimed one, each running every installer in turn, in one fresh wow64 prefix (64-bit"
  echo "Windows 7) with a warm wineserver; the peer's installer as 'INSTALLER /S /D=$peer_folder',"
  echo "its uninstaller as 'uninst.exe /S _?=$peer_folder' (the form that waits for the removal):"
  # shellcheck source=scripts/lib/unattended.sh
  source "$root/scripts/lib/unattended.sh"
  if unattended_start "$work/unattended-prefix"; then
    trap unattended_stop EXIT
    unattended_rounds "$dir" "$ours" "$placed"
    echo "  (32-bit Wine $WINE32_WAY)"
    unattended_stop
    trap - EXIT
  else
    echo "  skipped: $UNATTENDED_WHY"
  fi
}
if [ "$only" = installer ]; then
  installer_bytes
  exit 0
fi

cmake --build "$build" -j2 --target sarnel-unzip pkgtool bench_make_corpus \
  bench_zlib_inflate >/dev/null
engine=$build/tools/sarnel-unzip/sarnel-unzip
pkgtool=$build/tools/pkgtool/pkgtool
zlib=$build/bench/bench_zlib_inflate

# The reference engine: the same tool built from the reference commit, once.
reference_engine=$root/build/bench-reference/tools/sarnel-unzip/sarnel-unzip
if [ ! -x "$reference_engine" ] || [ "$(cat "$work/reference.commit" 2>/dev/null)" != "$reference" ]; then
  rm -rf "$work/reference-src" "$root/build/bench-reference"
  mkdir -p "$work/reference-src"
  if git -C "$root" archive "$reference" | tar -x -C "$work/reference-src" &&
    cmake -S "$work/reference-src" -B "$root/build/bench-reference" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc >"$work.reference.log" 2>&1 &&
    cmake --build "$root/build/bench-reference" -j2 --target sarnel-unzip >>"$work.reference.log" 2>&1; then
    echo "$reference" >"$work/reference.commit"
  else
    echo "bench: the reference engine ($reference) could not be built; see $work.reference.log" >&2
    reference_engine=""
  fi
fi

# The shipped programs, as scripts/test.sh builds them.
cmake --preset win32 >"$work.win32.log" 2>&1 && cmake --build --preset win32 -j2 --target sarnel setup \
  >>"$work.win32.log" 2>&1 || { cat "$work.win32.log"; exit 1; }

# --- corpus ---------------------------------------------------------------------
mkdir -p "$corpus"
for kind in text binary random; do
  file=$corpus/$kind.bin
  if [ ! -f "$file" ] || [ "$(stat -c %s "$file")" -ne $((mb << 20)) ]; then
    "$build/bench/bench_make_corpus" "$kind" "$mb" "$file"
    rm -f "$corpus/$kind"-*.zip
  fi
  for level in 0 6 9; do
    [ -f "$corpus/$kind-$level.zip" ] ||
      (cd "$corpus" && zip -q -X -$level "$kind-$level.zip" "$kind.bin")
  done
done
fixtures=$root/tests/data/zip
replicate() {  # name, fixtures...
  local name=$1
  shift
  [ -f "$corpus/$name-$mb.zip" ] ||
    python3 "$root/bench/replicate_members.py" "$corpus/$name-$mb.zip" "$mb" "$@" >/dev/null
}
replicate shrunk "$fixtures/shrunk.zip" "$fixtures/example-s.zip"
replicate reduced "$fixtures"/reduced[1-4].zip "$fixtures/example-r.zip"
replicate imploded "$fixtures"/imploded_*.zip "$fixtures/example-i.zip"
# 5,000 small files (1 to 4 KiB of text) in 50 folders.
if [ ! -f "$corpus/small.zip" ] || [ ! -f "$corpus/small-0.zip" ]; then
  rm -rf "$corpus/small" "$corpus"/small*.zip
  python3 - "$corpus/small" <<'PY'
import os, random, sys
root = sys.argv[1]
rng = random.Random(5)
words = "the of archive member folder window install program code data".split()
for folder in range(50):
    os.makedirs(os.path.join(root, "d%02d" % folder))
    for index in range(100):
        text = " ".join(rng.choice(words) for _ in range(rng.randint(150, 600)))
        with open(os.path.join(root, "d%02d" % folder, "f%03d.txt" % index), "w") as f:
            f.write(text)
PY
  (cd "$corpus/small" && zip -q -r -X -6 ../small.zip . && zip -q -r -X -0 ../small-0.zip .)
fi
# A 256 MiB package: four members of 60 MiB (text, binary, random, text)
# and 256 of 64 KiB in 16 folders.
package=$corpus/package.pkg
if [ ! -f "$package" ]; then
  rm -rf "$corpus/package"
  mkdir -p "$corpus/package/big"
  for kind in text binary random; do
    "$build/bench/bench_make_corpus" "$kind" 60 "$corpus/package/big/$kind.bin"
  done
  "$build/bench/bench_make_corpus" text 60 "$corpus/package/big/text2.bin" 2
  for folder in $(seq -w 0 15); do
    mkdir -p "$corpus/package/small$folder"
    for index in $(seq -w 0 15); do
      head -c 65536 "$corpus/package/big/binary.bin" >"$corpus/package/small$folder/f$index.dat"
    done
  done
  "$pkgtool" create "$package" --from "$corpus/package" >/dev/null
  rm -rf "$corpus/package"
fi

unzipped_mb() {  # archive: uncompressed megabytes of its members
  unzip -Zt "$1" | awk '{ for (i = 1; i < NF; i++) if ($(i + 1) == "bytes" && $(i + 2) == "uncompressed,") print $i / 1048576 }'
}
# The members' method as zipinfo names it (stor, defN, defX, shrk, re:4,
# i8:3, ...), or "mixed".
method_of() {
  unzip -Z "$1" | awk '/^[-d]/ { m[$6] = 1 } END { n = 0; for (k in m) { n++; last = k } print (n == 1 ? last : "mixed") }'
}
# timed_reference ARCHIVE: the reference engine on the archive, when built.
timed_reference() {
  if [ -n "$reference_engine" ]; then timed reference "$reference_engine" "$1" "$out"; fi
}
reference_of() {  # "-" without a reference engine
  if [ -n "$reference_engine" ]; then echo "${t[reference]}"; else echo "-"; fi
}
speedup() {  # slower, faster: their ratio, or "-"
  if [ "$1" = "-" ]; then echo "-"; else ratio "$1" "$2"; fi
}

echo "ZIP engine benchmark: ${mb} MB per corpus file, CPU seconds (user + system), best of $runs rounds, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
if [ -n "$reference_engine" ]; then
  echo "Reference engine (ref): commit $reference"
else
  echo "Reference engine (ref): none"
fi
echo
echo "Deflate: engine/zlib at most 0.80; Stored: engine/cp at most 1.50"
printf '%-13s %-4s %5s | %6s %5s | %6s %5s | %6s %6s | %6s %6s | %6s %6s | %6s | %-14s\n' \
  archive meth MB eng_s MB/s zlib_s MB/s unzp_s unz/en cp_s dd_s ref_s ref/en eng/zl "target"
for kind in text binary random; do
  for level in 0 6 9; do
    archive=$corpus/$kind-$level.zip
    size=$(unzipped_mb "$archive")
    method=$(method_of "$archive")
    timed engine "$engine" "$archive" "$out"
    timed zlib "$zlib" "$archive" "$out"
    timed unzip unzip -qq -o "$archive" -d "$out"
    timed_reference "$archive"
    if [ "$method" = stor ]; then
      # cp copies inside the kernel (copy_file_range); dd goes through user
      # space in 32 KiB blocks, as an extractor must to check the CRC.
      timed cp cp "$corpus/$kind.bin" "$out/"
      timed dd dd if="$corpus/$kind.bin" of="$out/$kind.bin" bs=32k status=none
    fi
    time_all
    t_cp="-" t_dd="-"
    if [ "$method" = stor ]; then
      t_cp=${t[cp]} t_dd=${t[dd]}
      target="eng/cp $(ratio "${t[engine]}" "$t_cp") $(verdict "$(ratio "${t[engine]}" "$t_cp")" "<=" 1.5)"
    else
      target="eng/zlib $(verdict "$(ratio "${t[engine]}" "${t[zlib]}")" "<=" 0.8)"
    fi
    printf '%-13s %-4s %5.1f | %6s %5s | %6s %5s | %6s %6s | %6s %6s | %6s %6s | %6s | %-14s\n' \
      "$kind-$level.zip" "$method" "$size" "${t[engine]}" "$(rate "$size" "${t[engine]}")" \
      "${t[zlib]}" "$(rate "$size" "${t[zlib]}")" "${t[unzip]}" "$(ratio "${t[unzip]}" "${t[engine]}")" \
      "$t_cp" "$t_dd" "$(reference_of)" "$(speedup "$(reference_of)" "${t[engine]}")" \
      "$(ratio "${t[engine]}" "${t[zlib]}")" "$target"
  done
done

echo
echo "Older methods (fixture members replicated): Shrink and Implode at least 2.00"
echo "times as fast as Info-ZIP unzip; Reduce (which unzip cannot decode) at least"
echo "2.00 times as fast as the reference engine."
printf '%-13s %-5s %5s | %6s %5s | %6s %6s | %6s %6s | %-14s\n' archive meth MB eng_s MB/s \
  unzp_s unz/en ref_s ref/en target
for name in shrunk reduced imploded; do
  archive=$corpus/$name-$mb.zip
  size=$(unzipped_mb "$archive")
  timed engine "$engine" "$archive" "$out"
  timed_reference "$archive"
  [ "$name" = reduced ] || timed unzip unzip -qq -o "$archive" -d "$out"
  time_all
  if [ "$name" = reduced ]; then
    t_unzip="-"
    vs_unzip="-"
    target="ref/eng $(verdict "$(speedup "$(reference_of)" "${t[engine]}")" ">=" 2)"
  else
    t_unzip=${t[unzip]}
    vs_unzip=$(ratio "$t_unzip" "${t[engine]}")
    target="unzip/eng $(verdict "$vs_unzip" ">=" 2)"
  fi
  printf '%-13s %-5s %5.1f | %6s %5s | %6s %6s | %6s %6s | %-14s\n' "$name.zip" \
    "$(method_of "$archive")" "$size" "${t[engine]}" "$(rate "$size" "${t[engine]}")" "$t_unzip" \
    "$vs_unzip" "$(reference_of)" "$(speedup "$(reference_of)" "${t[engine]}")" "$target"
done

echo
echo "5,000 small members (50 folders of 100 files, 1-4 KiB; deflated and stored):"
echo "engine/cp -r at most 1.50"
printf '%-13s %-4s | %6s | %6s %6s | %6s %6s | %6s %6s | %6s | %-14s\n' archive meth eng_s \
  unzp_s unz/en cp-r_s create ref_s ref/en eng/cp target
for name in small small-0; do
  archive=$corpus/$name.zip
  timed engine "$engine" "$archive" "$out"
  timed unzip unzip -qq -o "$archive" -d "$out"
  timed_reference "$archive"
  timed cp cp -r "$corpus/small" "$out/"
  # The cost of making the tree's 5,050 files and folders, without content.
  timed create cp -r --attributes-only "$corpus/small" "$out/"
  time_all
  engine_cp=$(ratio "${t[engine]}" "${t[cp]}")
  printf '%-13s %-4s | %6s | %6s %6s | %6s %6s | %6s %6s | %6s | %-14s\n' "$name.zip" \
    "$(unzip -Z "$archive" | awk '$NF ~ /[.]txt$/ { print $6; exit }')" "${t[engine]}" \
    "${t[unzip]}" "$(ratio "${t[unzip]}" "${t[engine]}")" "${t[cp]}" "${t[create]}" \
    "$(reference_of)" "$(speedup "$(reference_of)" "${t[engine]}")" "$engine_cp" \
    "eng/cp $(verdict "$engine_cp" "<=" 1.5)"
done

echo
echo "Package extraction (pkgtool extract, 256 MiB in 260 members): at most 1.10 of dd bs=60K"
timed extract "$pkgtool" extract "$package" "$out/pkg"
timed dd dd if="$package" of="$out/pkg.bin" bs=60K status=none
time_all
printf 'extract %ss, dd %ss, extract/dd %s %s\n' "${t[extract]}" "${t[dd]}" \
  "$(ratio "${t[extract]}" "${t[dd]}")" "$(verdict "$(ratio "${t[extract]}" "${t[dd]}")" "<=" 1.1)"

echo
echo "Sizes of the shipped 32-bit programs (build/win32):"
for program in src/stub/sarnel.exe:131072 src/setup/setup.exe:262144; do
  file=$root/build/win32/${program%%:*}
  limit=${program##*:}
  size=$(stat -c %s "$file")
  printf '%-11s %8d bytes, target at most %d (%d KB): %s\n' "$(basename "$file")" "$size" \
    "$limit" $((limit / 1024)) "$(verdict "$size" "<=" "$limit")"
done

installer_bytes
