#!/bin/bash
# The baselines check on a small planted tree: a baseline that CALLs a routine
# of db/routines, in its body or through a constant it names, is refused with
# its file, its name and the routine, also through a helper or a type's member
# its timed loop calls; a benchmark of the program, a call of something that is
# no routine of the program, a plain statement and a call made before the
# timed loop (the rows it writes laid down once) pass; a
# listed pending call passes, and a listed one that no longer happens fails.
#
#   tools/check_bench_baselines_test.sh
set -u
check=$(cd "$(dirname "$0")" && pwd)/check_bench_baselines.sh
arbol=$(mktemp -d)
trap 'rm -rf "$arbol"' EXIT
mkdir -p "$arbol/db/routines" "$arbol/bench"
cat >"$arbol/db/routines/sp_listar.sql" <<'EOF'
CREATE OR REPLACE PROCEDURE sp_listar(IN p INT)
BEGIN
  SELECT p;
END;
create procedure `sp_otra`(IN p INT) SELECT p;
EOF

falla=0
# the bench's text, whether the check must refuse it, and what its answer
# must say
casos=(
  $'void BM_ListaRaw(benchmark::State& s) {\n  for (auto _ : s) leer("CALL sp_listar(1)");\n}|si|BM_ListaRaw llama a la rutina sp_listar'
  $'constexpr const char* kLlamada =\n    "call  `sp_otra`(2)";\nvoid BM_Raw(benchmark::State& s) { leer(s, kLlamada); }|si|BM_Raw llama a la rutina sp_otra'
  $'void BM_Lista(benchmark::State& s) {\n  for (auto _ : s) leer("CALL sp_listar(1)");\n}|no|'
  $'void BM_ListaCruda(benchmark::State& s) {\n  ejecutar("CALL sp_ajena(1)");\n  leer("SELECT 1 FROM t");\n}|no|'
  $'void BM_SentenciasPorLotes(benchmark::State& s) {\n  for (auto _ : s) leer("SELECT p FROM t");\n}|no|'
  $'void numerar(MYSQL* m) {\n  ejecutar(m, "CALL sp_listar(3)");\n}\n\nvoid BM_PlanoRaw(benchmark::State& s) {\n  for (auto _ : s) {\n    numerar(m);\n  }\n}|si|BM_PlanoRaw llama a la rutina sp_listar'
  $'struct AMano {\n  MYSQL* m;\n  void linea(int i) {\n    leer(m, "CALL sp_otra(1)");\n  }\n};\n\nvoid BM_AMano(benchmark::State& s) {\n  AMano a{nullptr};\n  for (auto _ : s) a.linea(1);\n}|si|BM_AMano llama a la rutina sp_otra'
  $'void BM_Select(benchmark::State& s) {\n  for (auto _ : s) leer("CALL sp_listar(1)");\n}|si|BM_Select llama a la rutina sp_listar'
  $'void BM_Raw(benchmark::State& s) {\n  static const auto filas = leer("CALL sp_listar(1)");\n  for (auto _ : s) {\n    escribir(filas);\n  }\n}|no|'
)
for caso in "${casos[@]}"; do
  IFS='|' read -r texto rechaza dice <<<"${caso//$'\n'/$'\x1f'}"
  texto=${texto//$'\x1f'/$'\n'}
  printf '%s\n' "$texto" >"$arbol/bench/planted_bench.cpp"
  salida=$("$check" "$arbol" 2>&1)
  rc=$?
  if [[ "$rechaza" == si && ($rc -eq 0 || "$salida" != *"bench/planted_bench.cpp: $dice"*) ]]; then
    echo "FALLO: no se rechazó como se esperaba (rc $rc): $texto"$'\n'"$salida"
    falla=1
  elif [[ "$rechaza" == no && $rc -ne 0 ]]; then
    echo "FALLO: se rechazó: $texto"$'\n'"$salida"
    falla=1
  fi
done

# --listar shows each baseline's text, with the constant it names.
printf '%s\n' "${casos[1]%%|*}" >"$arbol/bench/planted_bench.cpp"
lista=$("$check" --listar "$arbol" 2>&1)
if [[ "$lista" != *"== bench/planted_bench.cpp BM_Raw"*'call  `sp_otra`(2)'* ]]; then
  echo "FALLO: --listar no muestra la línea base con su constante:"$'\n'"$lista"
  falla=1
fi

# A pending call passes while it happens; listed and gone, it fails.
printf '# pendientes\nbench/planted_bench.cpp  BM_Raw  sp_otra\n' >"$arbol/bench/lineas_base_pendientes.txt"
"$check" "$arbol" >/dev/null 2>&1 || { echo "FALLO: una llamada pendiente de la lista se rechazó"; falla=1; }
printf 'void BM_Raw(benchmark::State& s) { leer(s, "SELECT 1"); }\n' >"$arbol/bench/planted_bench.cpp"
salida=$("$check" "$arbol" 2>&1)
if [[ $? -eq 0 || "$salida" != *"ya no llama a la rutina"* ]]; then
  echo "FALLO: una llamada pendiente que ya no ocurre pasó:"$'\n'"$salida"
  falla=1
fi
exit "$falla"
