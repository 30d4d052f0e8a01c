#!/usr/bin/env bash
# Checks that the C++ files changed since a base commit are laid out as .clang-format says.
# The base is the first argument, else the commit named in .ci/format-base; with neither
# (before the one reformat of the whole tree) there is nothing to hold files to, and it passes.
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-$(cat .ci/format-base 2>/dev/null || true)}
if [ -z "$base" ]; then
  echo "format-check: no base commit set (.ci/format-base is empty): skipped"
  exit 0
fi
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "format-check: clang-format is missing (apt-get install clang-format)"
  exit 1
fi
mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.h' '*.cpp' ':!tests/fuzz/regressions')
if [ ${#files[@]} -eq 0 ]; then
  echo "format-check: no C++ file changed since $base"
  exit 0
fi
"$format" --dry-run --Werror "${files[@]}"
echo "format-check: ${#files[@]} files laid out as .clang-format says"
