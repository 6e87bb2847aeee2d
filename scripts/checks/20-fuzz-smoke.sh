#!/usr/bin/env bash
# A short fuzzing pass over every fuzz target (20 seconds each, about six
# minutes in all with the build, so that scripts/test.sh stays within CI's
# half hour): fails on any crash, leak or broken invariant. Called by
# scripts/test.sh; runs alone as well. Longer runs: scripts/fuzz.sh SECONDS,
# and campaigns: scripts/fuzz.sh campaign start.
set -u

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
SECONDS_PER_TARGET=${FUZZ_SMOKE_SECONDS:-20}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "20-fuzz-smoke: clang++ is missing (libFuzzer needs it)" >&2
  exit 1
fi
exec "$ROOT/scripts/fuzz.sh" "$SECONDS_PER_TARGET"
