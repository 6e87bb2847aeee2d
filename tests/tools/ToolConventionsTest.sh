#!/usr/bin/env bash
# The command-line conventions that every host tool keeps: --help on
# standard output with status 0, --version as "NAME VERSION", a wrong
# command line answered on standard error with status 2, and a failure
# with status 1 and a message naming the file.
# Usage: ToolConventionsTest.sh VERSION NAME=PATH...
set -uo pipefail
version=$1
shift
declare -A tools=()
for pair in "$@"; do tools[${pair%%=*}]=$(realpath "${pair#*=}"); done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run EXPECTED-STATUS WHAT COMMAND...: out and err hold the streams.
run() {
  local expected=$1 what=$2 status
  shift 2
  "$@" >out 2>err
  status=$?
  [ "$status" -eq "$expected" ] || fail "$what: status $status, expected $expected ($(head -c 200 err))"
}

# Per tool: a wrong command line, and a run that fails on the missing file
# "no-such-file".
declare -A wrong_usage=(
  [pkgtool]="frobnicate x"
  [sfxpack]="--stub"
  [sarnel-unzip]="only-one"
  [sfxbuild]="--no-such-option"
)
declare -A failing=(
  [pkgtool]="list no-such-file"
  [sfxpack]="--stub no-such-file --archive a.zip -o out.exe"
  [sarnel-unzip]="no-such-file out"
  [sfxbuild]="no-such-file --stub stub.exe -o out.exe"
)

for name in "${!tools[@]}"; do
  tool=${tools[$name]}
  [ -n "${failing[$name]:-}" ] || { fail "$name: no cases for this tool"; continue; }

  run 0 "$name --help" "$tool" --help
  [[ $(head -n 1 out) == "usage: $name "* ]] || fail "$name --help: first line '$(head -n 1 out)'"
  [ ! -s err ] || fail "$name --help wrote to standard error"

  run 0 "$name --version" "$tool" --version
  [ "$(cat out)" = "$name $version" ] || fail "$name --version: '$(cat out)'"

  for usage in "" "${wrong_usage[$name]}"; do
    # shellcheck disable=SC2086
    run 2 "$name $usage" "$tool" $usage
    [ ! -s out ] || fail "$name $usage: wrote to standard output"
    grep -q "^$name: " err && grep -q -- "--help" err ||
      fail "$name $usage: message '$(cat err)'"
  done

  # An option no tool knows is named, whatever else the line holds.
  run 2 "$name --bogus" "$tool" --bogus a b
  grep -q -- "--bogus" err || fail "$name --bogus: message '$(cat err)' names no option"

  # shellcheck disable=SC2086
  run 1 "$name ${failing[$name]}" "$tool" ${failing[$name]}
  grep -q "^$name: .*no-such-file" err || fail "$name: failure message '$(cat err)' names no file"
done

[ "$failures" -eq 0 ] && echo "tool conventions: $# tools passed"
exit $((failures > 0))
