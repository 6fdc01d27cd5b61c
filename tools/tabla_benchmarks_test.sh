#!/usr/bin/env bash
# The benchmarks' table: a bench run again replaces its own rows and leaves
# the rows of the benches not run as they were.
set -euo pipefail
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cat >"$dir/doc.md" <<'DOC'
Intro.
<!-- tabla de los benchmarks -->
| bench | what | figure (ratio of the medians) | baseline | target | | load (1, 5, 15 min) |
|---|---|---|---|---|---|---|
| `bench_a` | A | 1.10x (11 ms / 10 ms) | raw | <= 2x | met | 1 1 1 |
| `bench_b` | B | 3.00x (30 ms / 10 ms) | raw | <= 2x | missed | 1 1 1 |
<!-- fin de la tabla -->
After.
DOC
printf 'objetivo | bench_b | B | 1.50x (15 ms / 10 ms) | raw | 2x | cumplido | carga 2 2 2\n' >"$dir/bench_b.txt"
printf 'nothing\n' >"$dir/bench_c.txt"
printf '%s\n' 'objetivo | bench_d | D (a 100.000 líneas) | 2.50x (25 ms / 10 ms) | raw | 2x | no cumplido a 100.000 líneas (objetivo a 1M líneas) | carga 3 3 3' \
  'objetivo | bench_d | E | - | - | - | sin objetivo: a time, not a ratio | carga 3 3 3' >"$dir/bench_d.txt"
"$(dirname "$0")/tabla_benchmarks.sh" "$dir/doc.md" "$dir/bench_b.txt" "$dir/bench_c.txt" \
  "$dir/bench_d.txt"
expected='Intro.
<!-- tabla de los benchmarks -->
| bench | what | figure (ratio of the medians) | baseline | target | | load (1, 5, 15 min) |
|---|---|---|---|---|---|---|
| `bench_a` | A | 1.10x (11 ms / 10 ms) | raw | <= 2x | met | 1 1 1 |
| `bench_b` | B | 1.50x (15 ms / 10 ms) | raw | <= 2x | met | 2 2 2 |
| `bench_c` | | no target line in its output | | | | |
| `bench_d` | D (a 100.000 líneas) | 2.50x (25 ms / 10 ms) | raw | <= 2x | missed at 100.000 líneas (target at 1M líneas) | 3 3 3 |
| `bench_d` | E | - | - | - | no target: a time, not a ratio | 3 3 3 |
<!-- fin de la tabla -->
After.'
got="$(cat "$dir/doc.md")"
[[ "$got" == "$expected" ]] || { echo "tabla distinta:"; diff <(echo "$expected") <(echo "$got"); exit 1; }
echo "tabla_benchmarks: bien"
