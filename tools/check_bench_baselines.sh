#!/bin/bash
# The benches' baselines do the work by hand, never through the program: a
# baseline that CALLs a routine of db/routines measures the program against
# itself. A baseline is a benchmark of bench/ whose name says so (BM_...Raw,
# ...Crudo/Cruda/Crudas, ...Plano/Planas, ...Sentencias..., ...Mano,
# ...PorLotes, ...FilasMultiples, ...MultiRow, ...Select, ...LecturaYEscritura);
# its text is its body and what it names of the file's own: its helpers, their
# types and the constants, and what those name in turn. Prints each baseline that CALLs a routine, with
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
      return n ~ /Raw|Crud[oa]s?|Plano|Planas|Sentencias|Mano|PorLotes|FilasMultiples|MultiRow|Select$|LecturaYEscritura/
    }
    # What a line at the left margin defines: a type, a function (the name
    # before its first parenthesis) or a variable (the name before "=").
    function definido(l,   n) {
      if (match(l, /^(struct|class|union|enum( class)?) [A-Za-z_][A-Za-z0-9_]*/)) {
        n = substr(l, RSTART, RLENGTH); sub(/.* /, "", n); return n
      }
      if (l ~ /^(namespace|using|template|int main|BENCHMARK|#|\/\/|})/) return ""
      n = l
      if (match(n, /^[^(]*=/)) sub(/ *=.*/, "", n); else if (index(n, "(")) sub(/\(.*/, "", n); else return ""
      sub(/.*[^A-Za-z0-9_]/, "", n)
      return n
    }
    # Every definition at the left margin of the file, by name, with its
    # whole text, and the member functions of its types: a baseline names its
    # helpers, constants and types.
    abierto == "" && /^[A-Za-z]/ {
      n = definido($0)
      if (n != "") {
        texto[n] = (n in texto ? texto[n] "\\n" : "") $0
        orden[++definiciones] = n
        if ($0 ~ /[;}][[:space:]]*$/ && ($0 !~ /\{[[:space:]]*$/)) next
        abierto = n; variable = ($0 ~ /^[^(]*=/)
        next
      }
    }
    abierto != "" {
      texto[abierto] = texto[abierto] "\\n" $0
      if (miembro != "") {
        texto[miembro] = texto[miembro] "\\n" $0
        if ($0 ~ /^  }/) miembro = ""
      } else if (!variable && match($0, /^  [A-Za-z][^=;]*[A-Za-z0-9_]+\([^;]*\{[[:space:]]*$/)) {
        m = $0; sub(/\(.*/, "", m); sub(/.*[^A-Za-z0-9_]/, "", m)
        miembro = m; texto[m] = (m in texto ? texto[m] "\\n" : "") $0
      }
      if (variable ? $0 ~ /;[[:space:]]*$/ : $0 ~ /^}/) abierto = miembro = ""
    }
    # What a benchmark times: its loops over the state ("for (auto _ : s)"),
    # or its whole body when it hands the state to a helper.
    function medido(c,   t, r, i, p, ch, hondo) {
      r = ""
      while (match(c, /for \(auto _ : [A-Za-z_]+\)/)) {
        t = substr(c, RSTART + RLENGTH); c = t
        sub(/^[[:space:]]*/, "", t)
        if (substr(t, 1, 1) != "{") { p = index(t, ";"); r = r "\\n" substr(t, 1, p); continue }
        hondo = 0
        for (i = 1; i <= length(t); i++) {
          ch = substr(t, i, 1)
          if (ch == "{") hondo++
          else if (ch == "}" && --hondo == 0) break
        }
        r = r "\\n" substr(t, 1, i)
      }
      return r == "" ? c : r
    }
    # A baseline is its body and, named from it or from what it names, the
    # file'"'"'s own helpers, types and constants.
    END {
      for (i = 1; i <= definiciones; i++) {
        n = orden[i]
        if (n !~ /^BM_/ || !baseline(n) || (n in hecho)) continue
        hecho[n] = 1
        cuerpo = medido(texto[n]); pendiente = cuerpo; delete dado; dado[n] = 1
        while (pendiente != "") {
          t = pendiente; pendiente = ""
          while (match(t, /[A-Za-z_][A-Za-z0-9_]*/)) {
            k = substr(t, RSTART, RLENGTH); t = substr(t, RSTART + RLENGTH)
            if ((k in texto) && !(k in dado) && k !~ /^BM_/) {
              dado[k] = 1; cuerpo = cuerpo "\\n" texto[k]; pendiente = pendiente "\\n" texto[k]
            }
          }
        }
        gsub(/\t/, " ", cuerpo)
        print n "\t" cuerpo
      }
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
