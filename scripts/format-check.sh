#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from the project's .clang-format.
# With --fix, rewrites the files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# A Latin-1 literal holding a Turkish letter never equals the UTF-8 text it is compared with.
if grep -nP 'QLatin1String(View)?\("[^"]*[^\x00-\x7F]|"[^"]*[^\x00-\x7F][^"]*"_L1' "${files[@]}"; then
  echo "Latin-1 literal with a non-ASCII letter: use QStringLiteral or u\"...\"_s"
  exit 1
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/norelsa-format.$$; then
  grep -E '^[^ ]+:[0-9]+:[0-9]+: (error|warning)' /tmp/norelsa-format.$$ | cut -d: -f1 | sort -u |
    sed 's/^/not formatted: /'
  rm -f /tmp/norelsa-format.$$
  echo "Run scripts/format-check.sh --fix"
  exit 1
fi
rm -f /tmp/norelsa-format.$$
