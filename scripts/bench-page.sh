#!/usr/bin/env bash
# Measures every operation on one generated database and puts the table into
# docs/benchmarks.md, in place of that size's earlier table, with the date,
# the commit, the machine and the command that made it.
# Usage: scripts/bench-page.sh <database made by bench_generate> [bench_run options]
# (default options: --runs 3 --cold-runs 3). Build bench_run first.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] && [ -f "$1" ] || { echo "usage: scripts/bench-page.sh <bench_SIZE.gdb> [bench_run options]" >&2; exit 2; }
db=$1
shift
options=("$@")
[ ${#options[@]} -gt 0 ] || options=(--runs 3 --cold-runs 3)
size=$(basename "$db" .gdb)
size=${size#bench_}
case "$size" in small | medium | large) ;; *) echo "bench-page.sh: $db is not bench_small, _medium or _large" >&2; exit 2 ;; esac
page=docs/benchmarks.md
grep -q "^<!-- results $size -->$" "$page" || { echo "bench-page.sh: $page has no table for $size" >&2; exit 2; }

table=$(mktemp)
trap 'rm -f "$table" "$table.page"' EXIT
started=$(date -u '+%Y-%m-%d %H:%M')
load_before=$(cut -d' ' -f1 /proc/loadavg)
status=0
./build/bench/bench_run "$db" "${options[@]}" --markdown "$table" || status=$?
[ -s "$table" ] || { echo "bench-page.sh: bench_run wrote no table" >&2; exit 1; }
load_after=$(cut -d' ' -f1 /proc/loadavg)
commit=$(git rev-parse --short HEAD)
[ -z "$(git status --porcelain --untracked-files=no -- src bench)" ] || commit="$commit with changes"
memory=$(awk '/MemTotal/ { printf "%.0f", $2 / 1048576 }' /proc/meminfo)
cpu=$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)

{
  echo "<!-- results $size -->"
  echo "Made $started UTC by \`scripts/bench-page.sh $db ${options[*]}\` at commit $commit"
  held=""
  [ "$(nproc)" -eq "$(nproc --all)" ] || held=", the run held to $(nproc) of them"
  echo "on $(nproc --all) cores ($cpu$held), $memory GiB, load average $load_before at the start and $load_after at the end."
  [ "$status" -eq 0 ] || echo "The run reported a failure (exit $status): see the rows marked not measured."
  echo
  cat "$table"
  echo "<!-- /results $size -->"
} >"$table.page.part"
awk -v size="$size" -v part="$table.page.part" '
  $0 == "<!-- results " size " -->" { while ((getline line < part) > 0) print line; skip = 1; next }
  $0 == "<!-- /results " size " -->" { skip = 0; next }
  !skip { print }
' "$page" >"$table.page"
rm -f "$table.page.part"
mv "$table.page" "$page"
echo "bench-page.sh: the $size table of $page is replaced"
exit "$status"
