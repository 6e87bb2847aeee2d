#!/usr/bin/env bash
# The fuzz targets, built with clang and libFuzzer into build/fuzz.
#
#   scripts/fuzz.sh SECONDS [TARGET...]       (default: every target)
#     A short pass: each target for SECONDS from its seeds (the fixtures in
#     tests/data/zip and their members' raw streams; the sample
#     application's package and script; stub fields and command lines), its
#     minimised corpus in fuzz/corpus/, the inputs kept in fuzz/regressions/
#     and the working corpus in fuzz/corpus-work/. Fails when any target
#     finds a crash; the input lands in build/fuzz/runs/RUN/artifacts/TARGET/.
#     Each run keeps its seeds, logs and findings in a folder of its own, so
#     that runs may overlap.
#
#   scripts/fuzz.sh campaign start [TARGET...]
#   scripts/fuzz.sh campaign status
#   scripts/fuzz.sh campaign stop
#   scripts/fuzz.sh campaign keep
#     A long campaign in the background under nice -n 15: the targets take
#     turns, one slice of FUZZ_SLICE_SECONDS (600) each, so that a campaign
#     stopped early has run every target; FUZZ_CAMPAIGN_JOBS (1) slices of
#     different targets run at once; a target is done when it has run
#     FUZZ_CAMPAIGN_EXECS inputs (10 million) or used
#     FUZZ_CAMPAIGN_CPU_SECONDS of CPU time (3600). Resumable: the state
#     lives in build/fuzz/campaign/, and "start" after a stop (or a reboot)
#     goes on where it was. When a target is done, its corpus is minimised
#     into fuzz/corpus/TARGET (commit it); "keep" does that for every
#     target of a stopped campaign. A finding ends that target's turns;
#     its input is kept in fuzz/regressions/TARGET/, where CTest replays
#     it, and "status" names it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
all_targets=(ZipRead ExtractArchive Stored Deflate Shrink Reduce Implode)
# Round trips of the older methods through the test encoders.
all_targets+=(ShrinkRoundTrip ReduceRoundTrip ImplodeRoundTrip)
# The installer's own inputs.
all_targets+=(Package RegistryScript StubFields CommandLine Placement)

# A smaller quarantine and shorter allocation stacks than ASan's defaults:
# the targets allocate much per input, and the defaults cost a third of the
# time (page faults on fresh quarantine memory, a stack trace per malloc)
# without finding more. A quarantine of 1 MiB rather than 16 runs the
# allocating targets 1.2 to 2 times as fast (the freed memory stays in the
# cache); a use after free within the last megabyte freed, which covers an
# input's own run, is still caught.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=1:malloc_context_size=5}

build_targets() {
  mkdir -p "$build"
  cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >"$build.configure.log" 2>&1 ||
    { cat "$build.configure.log"; return 1; }
  cmake --build "$build" -j2 --target "${@/#/fuzz_}" >/dev/null
}

# make_seeds DIR: every target's seeds into DIR/TARGET.
make_seeds() {
  python3 "$root/fuzz/make_seeds.py" "$root/tests/data/zip" "$1"
  python3 "$root/fuzz/make_installer_seeds.py" "$root" "$1"
}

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
    # A package of a dozen members, fields and stub, a list of member names
    # of a few KiB; a script of a few dozen lines, a command line.
    Package | StubFields | Placement) echo 4096 ;;
    RegistryScript | CommandLine) echo 1024 ;;
    *) echo 65544 ;;
  esac
}

# read_corpora TARGET SEEDS: the input folders a run reads besides its
# working corpus.
read_corpora() {
  local kind
  corpora=("$2/$1")
  for kind in corpus regressions; do
    [ -d "$root/fuzz/$kind/$1" ] && corpora+=("$root/fuzz/$kind/$1")
  done
  return 0
}

# fuzz_once TARGET WORK LOG ARTIFACTS SEEDS OPTION...: one libFuzzer run
# over WORK (where new inputs go) and the read-only corpora.
fuzz_once() {
  local target=$1 work=$2 log=$3 artifacts=$4 seeds=$5
  shift 5
  read_corpora "$target" "$seeds"
  mkdir -p "$work" "$artifacts"
  # The text targets' words, which mutation alone finds slowly.
  [ -f "$root/fuzz/$target.dict" ] && set -- "$@" -dict="$root/fuzz/$target.dict"
  "$build/fuzz_$target" "$work" "${corpora[@]}" "$@" \
    -max_len="$(max_len_of "$target")" -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 >"$log" 2>&1
}

# timed_fuzz TARGET WORK LOG ARTIFACTS SEEDS OPTION...: fuzz_once, with the
# run's CPU time (user and system) in run_cpu_ms and its inputs in
# run_execs, so that rates are per CPU second on a shared machine.
timed_fuzz() {
  local log=$3 status=0 user sys
  { TIMEFORMAT='%3U %3S'; time fuzz_once "$@"; } 2>"$log.time" || status=$?
  read -r user sys <"$log.time"
  run_cpu_ms=$((10#${user/./} + 10#${sys/./}))
  run_execs=$(grep -a '^stat::number_of_executed_units:' "$log" | tail -1 | tr -dc 0-9 || true)
  run_execs=${run_execs:-0}
  return "$status"
}

# per_cpu_second EXECS CPU_MS: inputs per CPU second.
per_cpu_second() {
  echo $(($1 * 1000 / ($2 > 0 ? $2 : 1)))
}

# last_stat NAME LOG: the last "NAME: N" of libFuzzer's lines; nothing for
# a target that failed before printing any.
last_stat() {
  grep -a -o "$1: [0-9]*" "$2" | tail -1 | cut -d' ' -f2 || true
}

short_pass() {
  local seconds=$1 target status
  shift
  local targets=("$@")
  [ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
  build_targets "${targets[@]}"
  local run
  run=$build/runs/$(date +%Y%m%d-%H%M%S)-$$
  mkdir -p "$run"
  make_seeds "$run/seeds"
  local failed=() summary=()
  for target in "${targets[@]}"; do
    echo "== $target: ${seconds}s"
    status=0
    timed_fuzz "$target" "$root/fuzz/corpus-work/$target" "$run/$target.log" \
      "$run/artifacts/$target" "$run/seeds" -max_total_time="$seconds" || status=$?
    if [ "$status" -ne 0 ]; then
      failed+=("$target")
      grep -a -E 'ERROR|SUMMARY|fuzz finding|Test unit written' "$run/$target.log" | head -8
    fi
    summary+=("$(printf '%-15s %-7s execs %-9s per CPU s %-7s cov %-6s ft %s' "$target" \
      "$([ "$status" -eq 0 ] && echo ok || echo FAILED)" "$run_execs" \
      "$(per_cpu_second "$run_execs" "$run_cpu_ms")" "$(last_stat cov "$run/$target.log")" "$(last_stat ft "$run/$target.log")")")
  done
  echo "== summary (${seconds}s per target; logs in $run)"
  printf '%s\n' "${summary[@]}"
  if [ ${#failed[@]} -ne 0 ]; then
    echo "crashes in: ${failed[*]} (inputs in $run/artifacts/)"
    return 1
  fi
}

# --- campaign ------------------------------------------------------------------
campaign=$build/campaign
goal_execs=${FUZZ_CAMPAIGN_EXECS:-10000000}
goal_cpu_ms=$((${FUZZ_CAMPAIGN_CPU_SECONDS:-3600} * 1000))
slice_seconds=${FUZZ_SLICE_SECONDS:-600}
campaign_jobs=${FUZZ_CAMPAIGN_JOBS:-1}

# State per target: "EXECS CPU_MS STATUS COV FT", STATUS running, done or
# finding.
read_state() {
  execs=0 cpu_ms=0 state=running cov=- ft=-
  [ -f "$campaign/state/$1" ] && read -r execs cpu_ms state cov ft <"$campaign/state/$1"
  return 0
}
write_state() {
  mkdir -p "$campaign/state"
  echo "$execs $cpu_ms $state $cov $ft" >"$campaign/state/$1.tmp"
  mv "$campaign/state/$1.tmp" "$campaign/state/$1"
}

# The target's working corpus, minimised into fuzz/corpus/TARGET, and the
# coverage that corpus reaches.
keep_corpus() {
  local target=$1
  local kept=$root/fuzz/corpus/$target
  read_corpora "$target" "$campaign/seeds"
  rm -rf "$kept.new" && mkdir -p "$kept.new"
  "$build/fuzz_$target" -merge=1 "$kept.new" "$campaign/work/$target" "${corpora[@]}" \
    -max_len="$(max_len_of "$target")" -timeout=20 -rss_limit_mb=2048 \
    >"$campaign/logs/$target.merge.log" 2>&1
  rm -rf "$kept" && mv "$kept.new" "$kept"
  "$build/fuzz_$target" "$kept" -runs=0 -max_len="$(max_len_of "$target")" \
    >"$campaign/logs/$target.coverage.log" 2>&1 || true
  cov=$(grep -a 'INITED' "$campaign/logs/$target.coverage.log" | grep -a -o 'cov: [0-9]*' | cut -d' ' -f2)
  ft=$(grep -a 'INITED' "$campaign/logs/$target.coverage.log" | grep -a -o 'ft: [0-9]*' | cut -d' ' -f2)
}

# A finding's input goes where CTest replays it.
keep_findings() {
  local target=$1 artifact
  mkdir -p "$root/fuzz/regressions/$target"
  for artifact in "$campaign/artifacts/$target"/*; do
    [ -f "$artifact" ] || continue
    cp "$artifact" "$root/fuzz/regressions/$target/campaign-$(basename "$artifact")"
    rm "$artifact"
  done
}

# campaign_slice TARGET: one slice of the target's turns; the target is
# done, with its corpus kept, once it reached its goal.
campaign_slice() {
  local target=$1 log status
  read_state "$target"
  [ "$state" = running ] || return 0
  mkdir -p "$campaign/logs" "$campaign/work/$target"
  if [ "$execs" -lt "$goal_execs" ] && [ "$cpu_ms" -lt "$goal_cpu_ms" ]; then
    log=$campaign/logs/$target.$(date +%Y%m%d-%H%M%S).log
    status=0
    timed_fuzz "$target" "$campaign/work/$target" "$log" \
      "$campaign/artifacts/$target" "$campaign/seeds" \
      -max_total_time="$slice_seconds" -runs=$((goal_execs - execs)) || status=$?
    execs=$((execs + run_execs))
    cpu_ms=$((cpu_ms + run_cpu_ms))
    cov=$(last_stat cov "$log") ft=$(last_stat ft "$log")
    if [ "$status" -ne 0 ]; then
      state=finding
      keep_findings "$target"
      write_state "$target"
      echo "$(date +%T) $target: finding after $execs inputs (see $log)"
      return 0
    fi
    write_state "$target"
    echo "$(date +%T) $target: $execs inputs, $((cpu_ms / 1000)) CPU s, cov $cov ft $ft"
    [ "$execs" -lt "$goal_execs" ] && [ "$cpu_ms" -lt "$goal_cpu_ms" ] && return 0
  fi
  keep_corpus "$target"
  state="done"
  write_state "$target"
  echo "$(date +%T) $target: done; corpus kept in fuzz/corpus/$target (cov $cov ft $ft)"
}

# Up to campaign_jobs slices run at once, each in a subshell of its own
# (a target's state lives in its own file, so slices of different targets
# never share one).
campaign_run() {
  local target running=1
  make_seeds "$campaign/seeds"
  while [ "$running" -eq 1 ]; do
    for target in "$@"; do
      while [ "$(jobs -rp | wc -l)" -ge "$campaign_jobs" ]; do wait -n || true; done
      campaign_slice "$target" &
    done
    wait
    running=0
    for target in "$@"; do
      read_state "$target"
      [ "$state" = running ] && running=1
    done
  done
  echo "$(date +%T) campaign finished"
}

# Every target's working corpus minimised into fuzz/corpus/TARGET, for a
# campaign stopped before its goals.
campaign_keep() {
  local target
  if campaign_pid >/dev/null; then
    echo "the campaign runs (pid $(campaign_pid)): stop it first" >&2
    return 1
  fi
  for target in "${all_targets[@]}"; do
    [ -d "$campaign/work/$target" ] || continue
    read_state "$target"
    keep_corpus "$target"
    write_state "$target"
    echo "$target: corpus kept in fuzz/corpus/$target (cov $cov ft $ft)"
  done
}

campaign_pid() {
  local pid
  [ -f "$campaign/pid" ] || return 1
  pid=$(cat "$campaign/pid")
  kill -0 "$pid" 2>/dev/null && echo "$pid"
}

campaign_start() {
  local targets=("$@")
  [ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
  if campaign_pid >/dev/null; then
    echo "a campaign runs already (pid $(campaign_pid)); see: scripts/fuzz.sh campaign status" >&2
    return 1
  fi
  build_targets "${targets[@]}"
  mkdir -p "$campaign"
  setsid nice -n 15 "$0" campaign run "${targets[@]}" >>"$campaign/campaign.log" 2>&1 </dev/null &
  echo $! >"$campaign/pid"
  echo "campaign started (pid $!), log in $campaign/campaign.log"
}

campaign_status() {
  local target
  if campaign_pid >/dev/null; then echo "running (pid $(campaign_pid))"; else echo "not running"; fi
  printf '%-15s %-8s %12s %9s %9s %7s %7s\n' target state inputs "CPU s" "inputs/s" cov ft
  for target in "${all_targets[@]}"; do
    [ -f "$campaign/state/$target" ] || continue
    read_state "$target"
    printf '%-15s %-8s %12s %9s %9s %7s %7s\n' "$target" "$state" "$execs" "$((cpu_ms / 1000))" \
      "$(per_cpu_second "$execs" "$cpu_ms")" "$cov" "$ft"
  done
}

campaign_stop() {
  local pid
  pid=$(campaign_pid) || { echo "no campaign runs"; return 0; }
  # The campaign leads its own process group (setsid): the fuzzer it runs
  # goes with it; the slice in progress is lost, the state before it kept.
  kill -- "-$pid"
  rm -f "$campaign/pid"
  echo "campaign stopped"
}

case ${1:?usage: scripts/fuzz.sh SECONDS [TARGET...] | campaign start|status|stop|keep [TARGET...]} in
  campaign)
    action=${2:?usage: scripts/fuzz.sh campaign start|status|stop|keep [TARGET...]}
    shift 2
    case $action in
      start) campaign_start "$@" ;;
      run) campaign_run "$@" ;;
      status) campaign_status ;;
      stop) campaign_stop ;;
      keep) build_targets "${all_targets[@]}" && mkdir -p "$campaign/logs" && campaign_keep ;;
      *) echo "unknown campaign action: $action" >&2; exit 2 ;;
    esac
    ;;
  *)
    seconds=$1
    shift
    short_pass "$seconds" "$@"
    ;;
esac
