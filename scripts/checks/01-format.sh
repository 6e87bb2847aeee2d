#!/usr/bin/env bash
# Every C++ source as the tree's .clang-format writes it.
exec "$(dirname "${BASH_SOURCE[0]}")/../format.sh" --check
