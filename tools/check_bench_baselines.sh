#!/bin/bash
# The benches' baselines do the work by hand, never through the program: a
# baseline that CALLs a routine of db/routines measures the program against
# itself. A baseline is a benchmark of bench/ whose name says so (BM_...Raw,
# ...Crudo/Cruda/Crudas, ...Plano/Planas, ...Sentencias..., ...Mano,
# ...PorLotes, ...FilasMultiples, ...MultiRow); its text is its body and the
# file's k-constants it names. Prints each baseline that CALLs a routine, with
# its file and the routine, and fails; with --listar prints every baseline's
# text first. bench/lineas_base_pendientes.txt names the calls still to be
# replaced ("file baseline routine" a line, # for comments): those pass, and
# one that no longer happens fails, so the list only shrinks.
#
#   tools/check_bench_baselines.sh [--listar] [source folder]
set -u
listar=0
if [[ "${1:-}" == --listar ]]; then
  listar=1
  shift
fi
cd "${1:-$(dirname "$0")/..}" || exit 2
rutinas=$(sed -nE 's/^[[:space:]]*CREATE[[:space:]]+(OR[[:space:]]+REPLACE[[:space:]]+)?(DEFINER[[:space:]]*=[^[:space:]]+[[:space:]]+)?(PROCEDURE|FUNCTION)[[:space:]]+(IF[[:space:]]+NOT[[:space:]]+EXISTS[[:space:]]+)?`?([A-Za-z0-9_]+).*/\5/Ip' \
  db/routines/*.sql | tr 'A-Z' 'a-z' | sort -u)
[[ -n "$rutinas" ]] || { echo "check_bench_baselines: no hay rutinas en db/routines" >&2; exit 2; }
pendientes=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' bench/lineas_base_pendientes.txt 2>/dev/null |
  tr -s ' \t' '  ' | sed 's/^ //; s/ $//')
vistos=""
falla=0
for archivo in bench/*.cpp bench/*.h; do
  [[ -f "$archivo" ]] || continue
  # One record per baseline: its name, a tab, its text with \n between lines.
  while IFS=$'\t' read -r nombre texto; do
    [[ -n "$nombre" ]] || continue
    texto=${texto//\\n/$'\n'}
    if ((listar)); then
      printf '== %s %s\n%s\n' "$archivo" "$nombre" "$texto"
    fi
    while read -r llamada; do
      r=$(tr 'A-Z' 'a-z' <<<"${llamada##* }")
      if grep -qx -- "$r" <<<"$rutinas"; then
        if grep -qx -- "$archivo $nombre $r" <<<"$pendientes"; then
          vistos+="$archivo $nombre $r"$'\n'
          continue
        fi
        echo "$archivo: $nombre llama a la rutina $r del programa; su línea base debe leer las mismas filas con una sentencia propia"
        falla=1
      fi
    done < <(grep -oiE '\bCALL[[:space:]]+`?[A-Za-z0-9_]+' <<<"$texto" | tr -d '`')
  done < <(awk '
    function baseline(n) {
      return n ~ /Raw|Crud[oa]s?|Plano|Planas|Sentencias|Mano|PorLotes|FilasMultiples|MultiRow/
    }
    # The file-level constants, by name, for the bodies that name them.
    /^(static )?(constexpr|const) .* k[A-Z][A-Za-z0-9_]* *=/ {
      match($0, /k[A-Z][A-Za-z0-9_]* *=/)
      c = substr($0, RSTART, RLENGTH); sub(/ *=$/, "", c)
      constante = c; valor[c] = $0
      if ($0 ~ /;[[:space:]]*$/) constante = ""
      next
    }
    constante != "" {
      valor[constante] = valor[constante] "\\n" $0
      if ($0 ~ /;[[:space:]]*$/) constante = ""
      next
    }
    /^void BM_[A-Za-z0-9_]+\(/ {
      n = $0; sub(/^void /, "", n); sub(/\(.*/, "", n)
      if (baseline(n)) {
        nombre = n; cuerpo = $0
        if ($0 ~ /}[[:space:]]*$/) { fin() }
        next
      }
    }
    nombre != "" {
      cuerpo = cuerpo "\\n" $0
      if ($0 ~ /^}/) fin()
    }
    function fin(   t, k) {
      t = cuerpo
      while (match(t, /k[A-Z][A-Za-z0-9_]*/)) {
        k = substr(t, RSTART, RLENGTH); t = substr(t, RSTART + RLENGTH)
        if (k in valor && !(k in dado)) { cuerpo = cuerpo "\\n" valor[k]; dado[k] = 1 }
      }
      gsub(/\t/, " ", cuerpo)
      print nombre "\t" cuerpo
      nombre = ""; delete dado
    }' "$archivo")
done
while read -r pendiente; do
  [[ -n "$pendiente" ]] || continue
  if ! grep -qx -- "$pendiente" <<<"$vistos"; then
    echo "bench/lineas_base_pendientes.txt: \"$pendiente\" ya no llama a la rutina; quítela de la lista"
    falla=1
  fi
done <<<"$pendientes"
exit "$falla"
