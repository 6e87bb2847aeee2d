#!/usr/bin/env bash
# Extraction throughput of the ZIP engine (tools/sarnel-unzip, optimised
# build) against Info-ZIP unzip, zlib's raw inflate (bench_zlib_inflate),
# cp and dd, and against the reference engine (the engine as it stood before
# the speed work, built from BENCH_REFERENCE); the package extraction
# (pkgtool extract) against dd; and the sizes of the shipped 32-bit
# programs. Every figure is printed beside its target with "ok" or "MISSED";
# the ratios are measured side by side in this one run, each time the best
# of BENCH_RUNS runs (default 3), in CPU seconds (user + system) so that
# other work on a shared machine blurs the comparison less.
#
#   scripts/bench.sh            (BENCH_MB=64 megabytes per corpus file)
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
mkdir -p "$work"
# shellcheck source=scripts/lib/packages.sh
source "$root/scripts/lib/packages.sh"
use_compiler_cache "$root"

cmake --preset host-release -B "$build" >"$work.configure.log" 2>&1 ||
  { cat "$work.configure.log"; exit 1; }
cmake --build "$build" -j2 --target sarnel-unzip pkgtool bench_make_corpus \
  bench_zlib_inflate bench_cpu_time >/dev/null
cpu_time=$build/bench/bench_cpu_time
engine=$build/tools/sarnel-unzip/sarnel-unzip
pkgtool=$build/tools/pkgtool/pkgtool
zlib=$build/bench/bench_zlib_inflate
for tool in zip unzip; do
  command -v $tool >/dev/null || { echo "bench: $tool is not installed" >&2; exit 1; }
done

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
unzipped_mb() {  # archive: uncompressed megabytes of its members
  unzip -Zt "$1" | awk '{ for (i = 1; i < NF; i++) if ($(i + 1) == "bytes" && $(i + 2) == "uncompressed,") print $i / 1048576 }'
}
# The members' method as zipinfo names it (stor, defN, defX, shrk, re:4,
# i8:3, ...), or "mixed".
method_of() {
  unzip -Z "$1" | awk '/^[-d]/ { m[$6] = 1 } END { n = 0; for (k in m) { n++; last = k } print (n == 1 ? last : "mixed") }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
rate() { awk -v m="$1" -v s="$2" 'BEGIN { printf "%.0f", m / s }'; }
# verdict VALUE OP TARGET: "ok" when VALUE OP TARGET holds (OP <= or >=).
verdict() {
  awk -v v="$1" -v op="$2" -v t="$3" 'BEGIN { ok = (op == "<=") ? v <= t : v >= t; print ok ? "ok" : "MISSED" }'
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
