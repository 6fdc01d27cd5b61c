#!/usr/bin/env bash
# tools/tabla_benchmarks.sh DOC OUTPUT...: makes again the table of DOC
# (docs/benchmarks.md) between its lines "<!-- tabla de los benchmarks -->"
# and "<!-- fin de la tabla -->" from the benches' outputs (./teskal bench
# keeps them in build/<preset>/bench/NAME.txt): a row for each target line a
# bench printed (bench/bench_main.h, informarObjetivo), and a row saying so for
# an output without one. The rows of benches not run this time stay as they
# were, so running one bench does not drop the others' figures.
set -euo pipefail
doc="$1"
shift
grep -qx '<!-- tabla de los benchmarks -->' "$doc" && grep -qx '<!-- fin de la tabla -->' "$doc" ||
  { echo "tabla_benchmarks: $doc no tiene las marcas de la tabla" >&2; exit 1; }
table="$(mktemp)"
trap 'rm -f "$table" "$table.doc" "$table.run" "$table.body" "$table.clean"' EXIT
for out in "$@"; do [[ -f "$out" ]] && basename "$out" .txt; done >"$table.run"
{
  for out in "$@"; do
    [[ -f "$out" ]] || continue
    name="$(basename "$out" .txt)"
    # The benchmark library's colours may lead a target line: taken out first.
    sed 's/\x1b\[[0-9;]*m//g' "$out" >"$table.clean"
    if grep -q '^objetivo | ' "$table.clean"; then
      # The verdict in the table's words, the size it was read at kept
      # ("met at 100.000 líneas (target at 1M líneas)"); a work without a
      # target says so, with why.
      awk -F' [|] ' -v OFS=' | ' '/^objetivo [|] / {
            r = $7
            if (!sub(/^cumplido/, "met", r) && !sub(/^no cumplido/, "missed", r))
              sub(/^sin objetivo/, "no target", r)
            if (r ~ /^(met|missed) a /) { sub(/ a /, " at ", r); sub(/[(]objetivo a /, "(target at ", r) }
            sub(/^carga /, "", $8)
            print "| `" $2 "`", $3, $4, $5, $6 == "-" ? "-" : "<= " $6, r, $8 " |" }' "$table.clean"
    else
      echo "| \`$name\` | | no target line in its output | | | | |"
    fi
  done
  # The earlier rows of the benches not run now.
  awk -v run="$table.run" '
    BEGIN { while ((getline n < run) > 0) ran["`" n "`"] = 1 }
    $0 == "<!-- tabla de los benchmarks -->" { inside = 1; next }
    $0 == "<!-- fin de la tabla -->" { inside = 0 }
    inside && /^[|] `/ { split($0, c, " [|] "); b = substr(c[1], 3); if (!(b in ran)) print }' "$doc"
} | sort >"$table.body"
{
  echo '| bench | what | figure (ratio of the medians) | baseline | target | | load (1, 5, 15 min) |'
  echo '|---|---|---|---|---|---|---|'
  cat "$table.body"
} >"$table"
awk -v table="$table" '
  $0 == "<!-- tabla de los benchmarks -->" { print; while ((getline l < table) > 0) print l; skip = 1; next }
  $0 == "<!-- fin de la tabla -->" { skip = 0 }
  !skip' "$doc" >"$table.doc"
cat "$table.doc" >"$doc"
