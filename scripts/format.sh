#!/usr/bin/env bash
# Formats the C and C++ sources with the tree's .clang-format.
#   scripts/format.sh          rewrites every file that differs
#   scripts/format.sh --check  changes nothing; lists the files that differ
#                              and exits 1 if there is one (CI's check)
set -u
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT" || exit 1

mapfile -t sources < <(git ls-files -co --exclude-standard -- \
  'src/*.h' 'src/*.cpp' 'tools/*.h' 'tools/*.cpp' 'tests/*.h' 'tests/*.cpp' \
  'fuzz/*.h' 'fuzz/*.cpp' 'bench/*.h' 'bench/*.cpp' \
  'examples/*.h' 'examples/*.cpp')

if [ "${1:-}" != "--check" ]; then
  clang-format -i "${sources[@]}"
  exit
fi

differing=0
for source in "${sources[@]}"; do
  if ! clang-format --dry-run -Werror "$source" 2>/dev/null; then
    echo "not formatted: $source (scripts/format.sh formats it)"
    differing=$((differing + 1))
  fi
done
if [ "$differing" -gt 0 ]; then
  echo "format: $differing file(s) differ from .clang-format"
  exit 1
fi
echo "format: all ${#sources[@]} C++ files as .clang-format has them"
