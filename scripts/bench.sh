#!/usr/bin/env bash
# Extraction throughput of the ZIP engine (tools/sarnel-unzip, optimised
# build) against Info-ZIP unzip, zlib's raw inflate (bench_zlib_inflate)
# and cp, on a generated corpus kept in build/bench. Prints MB/s (of
# uncompressed output) and the ratios of each comparison, all measured in
# this run; each time is the best of BENCH_RUNS runs (default 3).
#
#   scripts/bench.sh            (BENCH_MB=64 megabytes per corpus file)
#
# Not part of scripts/test.sh: it takes minutes.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
mb=${BENCH_MB:-64}
runs=${BENCH_RUNS:-3}
build=$root/build/bench-release
work=$root/build/bench
corpus=$work/corpus
out=$work/out
mkdir -p "$work"

cmake --preset host-release -B "$build" >"$work.configure.log" 2>&1 ||
  { cat "$work.configure.log"; exit 1; }
cmake --build "$build" -j2 --target sarnel-unzip bench_make_corpus bench_zlib_inflate \
  bench_cpu_time >/dev/null
cpu_time=$build/bench/bench_cpu_time
engine=$build/tools/sarnel-unzip/sarnel-unzip
zlib=$build/bench/bench_zlib_inflate
for tool in zip unzip; do
  command -v $tool >/dev/null || { echo "bench: $tool is not installed" >&2; exit 1; }
done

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
if [ ! -f "$corpus/small.zip" ]; then
  rm -rf "$corpus/small"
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
  (cd "$corpus/small" && zip -q -r -X -6 ../small.zip .)
fi

# --- timing ---------------------------------------------------------------------------
# best_time COMMAND...: the least CPU time (user + system, of the command
# and its children) of $runs runs, in seconds; the output folder is emptied
# before each run and not timed. CPU time rather than wall time, so that
# other work on a shared machine doesn't blur the comparison.
best_time() {
  local best="" t
  for _ in $(seq "$runs"); do
    rm -rf "$out" && mkdir -p "$out" && sync
    "$cpu_time" "$@" >/dev/null 2>"$work/last.err" ||
      { echo "failed: $*" >&2; cat "$work/last.err" >&2; exit 1; }
    t=$(tail -1 "$work/last.err")
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
  done
  awk -v s="$best" 'BEGIN { printf "%.3f", s }'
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

echo "ZIP engine benchmark: ${mb} MB per corpus file, CPU seconds (user + system), best of $runs runs, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
echo
printf '%-14s %-5s %6s | %8s %8s | %8s %8s %8s | %8s %9s | %8s %7s %8s %7s\n' \
  archive meth MB engine_s "eng MB/s" zlib_s "zlib MB/s" eng/zlib unzip_s unzip/eng \
  cp_s eng/cp dd_s eng/dd
for kind in text binary random; do
  for level in 0 6 9; do
    archive=$corpus/$kind-$level.zip
    size=$(unzipped_mb "$archive")
    t_engine=$(best_time "$engine" "$archive" "$out")
    t_zlib=$(best_time "$zlib" "$archive" "$out")
    t_unzip=$(best_time unzip -qq -o "$archive" -d "$out")
    method=$(method_of "$archive")
    t_cp="-" engine_cp="-" t_dd="-" engine_dd="-"
    if [ "$method" = stor ]; then
      # cp copies inside the kernel (copy_file_range); dd goes through user
      # space in 32 KiB blocks, as an extractor must to check the CRC.
      t_cp=$(best_time cp "$corpus/$kind.bin" "$out/")
      engine_cp=$(ratio "$t_engine" "$t_cp")
      t_dd=$(best_time dd if="$corpus/$kind.bin" of="$out/$kind.bin" bs=32k status=none)
      engine_dd=$(ratio "$t_engine" "$t_dd")
    fi
    printf '%-14s %-5s %6.1f | %8s %8s | %8s %8s %8s | %8s %9s | %8s %7s %8s %7s\n' \
      "$kind-$level.zip" "$method" "$size" "$t_engine" "$(rate "$size" "$t_engine")" \
      "$t_zlib" "$(rate "$size" "$t_zlib")" "$(ratio "$t_engine" "$t_zlib")" "$t_unzip" \
      "$(ratio "$t_unzip" "$t_engine")" "$t_cp" "$engine_cp" "$t_dd" "$engine_dd"
  done
done

echo
echo "Older methods (fixture members replicated; Info-ZIP cannot unreduce, so"
echo "Reduced is set against the engine's own Stored speed on binary-0.zip):"
stored_size=$(unzipped_mb "$corpus/binary-0.zip")
t_stored=$(best_time "$engine" "$corpus/binary-0.zip" "$out")
stored_rate=$(rate "$stored_size" "$t_stored")
printf '%-14s %-5s %6s | %8s %8s | %8s %9s | %s\n' archive meth MB engine_s "eng MB/s" \
  unzip_s unzip/eng "eng MB/s / stored MB/s"
for name in shrunk reduced imploded; do
  archive=$corpus/$name-$mb.zip
  size=$(unzipped_mb "$archive")
  t_engine=$(best_time "$engine" "$archive" "$out")
  engine_rate=$(rate "$size" "$t_engine")
  if [ "$name" = reduced ]; then
    t_unzip="-"
    vs_unzip="-"
  else
    t_unzip=$(best_time unzip -qq -o "$archive" -d "$out")
    vs_unzip=$(ratio "$t_unzip" "$t_engine")
  fi
  printf '%-14s %-5s %6.1f | %8s %8s | %8s %9s | %s\n' "$name.zip" "$(method_of "$archive")" \
    "$size" "$t_engine" \
    "$engine_rate" "$t_unzip" "$vs_unzip" "$(ratio "$engine_rate" "$stored_rate")"
done

echo
echo "5,000 small members (50 folders of 100 files, 1-4 KiB):"
t_engine=$(best_time "$engine" "$corpus/small.zip" "$out")
t_unzip=$(best_time unzip -qq -o "$corpus/small.zip" -d "$out")
t_cp=$(best_time cp -r "$corpus/small" "$out/")
# The cost of making the tree's 5,050 files and folders, without content.
t_create=$(best_time cp -r --attributes-only "$corpus/small" "$out/")
printf 'engine %ss, unzip %ss (unzip/engine %s), cp -r %ss, creating the files alone %ss\n' \
  "$t_engine" "$t_unzip" "$(ratio "$t_unzip" "$t_engine")" "$t_cp" "$t_create"
printf 'engine above cp -r: %ss (%s of the file-creation cost)\n' \
  "$(awk -v a="$t_engine" -v b="$t_cp" 'BEGIN { printf "%.3f", a - b }')" \
  "$(awk -v a="$t_engine" -v b="$t_cp" -v c="$t_create" 'BEGIN { printf "%.2f", (a - b) / c }')"
