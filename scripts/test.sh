#!/usr/bin/env bash
# The whole test run, as CI and a developer start it: installs the Debian
# packages the build needs, builds the host presets (Debug with sanitizers,
# Release) and the two Windows presets, runs the host unit tests, then every
# check in scripts/checks/ in sorted order (Wine runs, fuzz smoke, ...).
#
# Needs no input; works from a clean clone, as root (or with password-less
# sudo for the package step). Every stage runs even after an earlier one
# failed, so that one run shows everything; the exit status is non-zero when
# any stage failed. A check that cannot run on this machine (no way to run
# 32-bit Wine) ends as skipped, with its reason. Ends with one line per
# stage, with the stage's note (such as the way 32-bit Wine ran), and
# "N passed, M failed, K skipped"; each stage line gives its duration.
set -u
exec </dev/null

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT" || exit 1
# shellcheck source=scripts/lib/packages.sh
source "$ROOT/scripts/lib/packages.sh"
# shellcheck source=scripts/lib/stage.sh
source "$ROOT/scripts/lib/stage.sh"
# shellcheck source=scripts/lib/wine32.sh
source "$ROOT/scripts/lib/wine32.sh"

PACKAGES="cmake g++ clang libgtest-dev googletest libbenchmark-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 xvfb xauth xdotool
  imagemagick x11-apps zip unzip p7zip-full libarchive-tools zlib1g-dev
  libzopfli-dev libdeflate-dev libclang-rt-14-dev file ccache libssl-dev
  python3 osslsigncode openssl clang-format locales"
PRESETS="host host-release win32 win32-tests win64"
JOBS=${JOBS:-2}

STAGE_NAMES=()
STAGE_RESULTS=()
STAGE_NOTES=()
STAGE_SECONDS=()

# run_stage NAME COMMAND...: runs one stage, records PASS, FAIL or SKIP
# (exit status STAGE_SKIPPED) and the note the stage left in $STAGE_NOTE.
run_stage() {
  local name=$1 status started=$SECONDS
  shift
  echo
  echo "=== $name"
  STAGE_NOTE=$(mktemp)
  export STAGE_NOTE
  "$@"
  status=$?
  case $status in
    0) STAGE_RESULTS+=("PASS") ;;
    "$STAGE_SKIPPED") STAGE_RESULTS+=("SKIP") ;;
    *) STAGE_RESULTS+=("FAIL") ;;
  esac
  STAGE_NAMES+=("$name")
  STAGE_SECONDS+=($((SECONDS - started)))
  STAGE_NOTES+=("$(paste -sd ';' "$STAGE_NOTE" | sed 's/;/; /g')")
  rm -f "$STAGE_NOTE"
}

install_packages() {
  install_missing_packages $PACKAGES
}

# host-release serves the command-line tools that the checks run; the tests
# are built and run in the host preset.
build_preset() {
  local targets=()
  [ "$1" = host-release ] && targets=(--target sarnel-unzip pkgtool sfxpack sfxbuild)
  # A folder left from an older configuration (another compiler) is
  # configured afresh rather than failing the run.
  { cmake --preset "$1" || cmake --fresh --preset "$1"; } &&
    cmake --build --preset "$1" -j"$JOBS" "${targets[@]}"
}

# 32-bit Wine for the checks that run the shipped programs: unpacked into
# build/wine32, and run natively or emulated, whichever this machine can.
# Skipped, with the reason, where neither works; the checks skip then too.
wine32_stage() {
  if wine32_prepare; then
    stage_note "$(wine32_way_text)"
  else
    stage_note "skipped: $WINE32_WHY"
    return "$STAGE_SKIPPED"
  fi
}

host_tests() {
  ctest --preset host -j"$JOBS"
}

# The shipped programs must be single GUI executables of the right machine.
windows_formats() {
  local preset expected program description ok=0
  for preset in win32 win64; do
    if [ "$preset" = win32 ]; then
      expected="PE32 executable (GUI) Intel 80386"
    else
      expected="PE32+ executable (GUI) x86-64"
    fi
    for program in setup sarnel; do
      description=$(find "build/$preset" -name "$program.exe" -print -quit | xargs -r file -b)
      case $description in
        "$expected"*) echo "$preset/$program.exe: $description" ;;
        *) echo "$preset/$program.exe: '${description:-missing}', expected '$expected'" >&2; ok=1 ;;
      esac
    done
  done
  return $ok
}

run_stage "packages" install_packages
run_stage "32-bit wine" wine32_stage
use_compiler_cache "$ROOT"
for preset in $PRESETS; do
  run_stage "build $preset" build_preset "$preset"
done
run_stage "host unit tests" host_tests
run_stage "windows program formats" windows_formats
# run_check CHECK: the check, and once more when it failed with its
# programs under emulated 32-bit Wine, where qemu-i386 itself now and then
# crashes a Wine process or the server; the second result counts.
run_check() {
  local status=0
  bash "$1" || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne "$STAGE_SKIPPED" ] &&
    grep -q "32-bit Wine emulated" "$STAGE_NOTE"; then
    echo "$(basename "$1" .sh): failed under emulated 32-bit Wine; once more"
    : >"$STAGE_NOTE"
    status=0
    bash "$1" || status=$?
  fi
  return "$status"
}

for check in scripts/checks/*.sh; do
  [ -e "$check" ] || continue
  run_stage "check $(basename "$check" .sh)" run_check "$check"
done

echo
echo "=== summary"
passed=0
failed=0
skipped=0
for i in "${!STAGE_NAMES[@]}"; do
  echo "${STAGE_RESULTS[$i]}  ${STAGE_NAMES[$i]}${STAGE_NOTES[$i]:+ (${STAGE_NOTES[$i]})}, ${STAGE_SECONDS[$i]} s"
  case ${STAGE_RESULTS[$i]} in
    PASS) passed=$((passed + 1)) ;;
    SKIP) skipped=$((skipped + 1)) ;;
    *) failed=$((failed + 1)) ;;
  esac
done
echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
