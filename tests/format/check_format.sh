#!/usr/bin/env bash
# Every C and C++ file of the project is formatted as .clang-format says.
# Exit 77 (the test is skipped) where clang-format is missing.
set -euo pipefail
cd "$1"
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 77; }
mapfile -t files < <(find src tools tests bench \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -type f | sort)
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "Format these files with: clang-format -i FILE" >&2
  exit 1
fi
echo "${#files[@]} files formatted as .clang-format says"
