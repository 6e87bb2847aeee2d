#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer into build/fuzz and runs
# each for SECONDS from the seed corpus (the fixtures in tests/data/zip and
# their members' raw streams; the sample application's package and script;
# stub fields and command lines), the inputs kept in fuzz/regressions/ and
# the working corpus in fuzz/corpus-work/.
# Fails when any target finds a crash; the input lands in
# build/fuzz/runs/RUN/artifacts/TARGET/. Each run keeps its seeds, logs and
# findings in a folder of its own, so that runs may overlap.
#
#   scripts/fuzz.sh SECONDS [TARGET...]     (default: every target)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(ZipRead ExtractArchive Stored Deflate Shrink Reduce Implode)
  # Round trips of the older methods through the test encoders.
  targets+=(ShrinkRoundTrip ReduceRoundTrip ImplodeRoundTrip)
  # The installer's own inputs.
  targets+=(Package RegistryScript StubFields CommandLine Placement)
fi
build=$root/build/fuzz
mkdir -p "$build"

cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >"$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j2 --target "${targets[@]/#/fuzz_}" >/dev/null

run=$build/runs/$(date +%Y%m%d-%H%M%S)-$$
mkdir -p "$run"
python3 "$root/fuzz/make_seeds.py" "$root/tests/data/zip" "$run/seeds"
python3 "$root/fuzz/make_installer_seeds.py" "$root" "$run/seeds"

# The directory reader needs room for a windowed central directory (64000
# bytes and more); whole extractions stay small so that each run is quick;
# decoder inputs are member streams behind their 8-byte header; round-trip
# inputs are encoder choices and data.
max_len_of() {
  case $1 in
    ZipRead) echo 131072 ;;
    ExtractArchive) echo 32768 ;;
    # 32 KiB of data fills the Shrink table several times over.
    *RoundTrip) echo 32790 ;;
    # A package with a few dozen members; a script, fields and stub, a
    # command line or a list of member names of a few KiB.
    Package) echo 16384 ;;
    RegistryScript | StubFields | Placement) echo 4096 ;;
    CommandLine) echo 1024 ;;
    *) echo 65544 ;;
  esac
}

failed=()
summary=()
for target in "${targets[@]}"; do
  work=$root/fuzz/corpus-work/$target
  artifacts=$run/artifacts/$target
  mkdir -p "$work" "$artifacts"
  corpora=("$work" "$run/seeds/$target")
  [ -d "$root/fuzz/regressions/$target" ] && corpora+=("$root/fuzz/regressions/$target")
  log=$run/$target.log
  echo "== $target: ${seconds}s"
  status=0
  "$build/fuzz_$target" "${corpora[@]}" -max_total_time="$seconds" \
    -max_len="$(max_len_of "$target")" -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 >"$log" 2>&1 || status=$?
  # A target that fails on a seed has printed neither yet.
  execs=$(grep -a '^stat::number_of_executed_units:' "$log" | tail -1 | tr -dc 0-9 || true)
  cov=$(grep -a -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    grep -a -E 'ERROR|SUMMARY|fuzz finding|Test unit written' "$log" | head -8
    summary+=("$(printf '%-15s FAILED  execs %-9s cov %s' "$target" "${execs:-?}" "${cov:-?}")")
  else
    summary+=("$(printf '%-15s ok      execs %-9s cov %s' "$target" "${execs:-?}" "${cov:-?}")")
  fi
done

echo "== summary (${seconds}s per target; logs in $run)"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
  echo "crashes in: ${failed[*]} (inputs in $run/artifacts/)"
  exit 1
fi
