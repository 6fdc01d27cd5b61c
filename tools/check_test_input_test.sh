#!/bin/bash
# The check of tests' input on a small planted tree: a test that writes a
# control's state directly is caught with its file and line, in a test source
# or in a header only tests include; the driver, the set-up helper, comments,
# program sources and the platform's own tests pass.
#
#   tools/check_test_input_test.sh
set -u
check=$(cd "$(dirname "$0")" && pwd)/check_test_input.sh
arbol=$(mktemp -d)
trap 'rm -rf "$arbol"' EXIT
cd "$arbol" || exit 2
git init -q .
mkdir -p payroll platform/forms tests/day
cat >payroll/frmnove.cpp <<'FIN'
#include "payroll/frmnove.h"
void FRMNOVE::nuevo() { grid("TABMOV").setTextMatrix(1, 4, "0"); }
FIN
printf '#pragma once\ninline void limpiar(Form& f) { f.text("TxtAno").setText(""); }\n' >payroll/frmnove.h
cat >payroll/novedades_fixture.h <<'FIN'
#pragma once
inline void llenar(Form& f) { f.text("TxtAno").setText("2026"); }
#include "payroll/periodo_fixture.h"
FIN
# A fixture only another fixture includes is a test's too.
cat >payroll/periodo_fixture.h <<'FIN'
#pragma once
inline void periodo(Form& f) { f.combo("CboPer").setListIndex(2); }
FIN
cat >payroll/frmnove_test.cpp <<'FIN'
#include "payroll/frmnove.h"
#include "payroll/novedades_fixture.h"
TEST(FrmNove, Typed) {
  headless::editCell(*f, "TABMOV", 1, 4, "4");
  setup::cell(f->grid("TABMOV"), 1, 0, "101");
  // f->grid("TABMOV").setTextMatrix(1, 4, "4") would reach past the window
  auto& g = f->grid("TABMOV");
  g.setTextMatrix(1, 4, "4");
  f->check("ChkTodos")
      .setValue(1);
}
FIN
cat >platform/forms/grid_test.cpp <<'FIN'
TEST(Grid, Cells) { g.setTextMatrix(1, 1, "x"); }
FIN
cat >tests/day/dia_test.cpp <<'FIN'
TEST(Dia, Nomina) { f.combo("CboPeriodo")->setListIndex(2); }
FIN
git add -A
salida=$("$check" "$arbol" 2>&1)
rc=$?
falla=0
esperado=(
  'payroll/frmnove_test.cpp:8:  g.setTextMatrix(1, 4, "4");'
  'payroll/novedades_fixture.h:2:inline void llenar(Form& f) { f.text("TxtAno").setText("2026"); }'
  'tests/day/dia_test.cpp:1:TEST(Dia, Nomina) { f.combo("CboPeriodo")->setListIndex(2); }'
  'payroll/periodo_fixture.h:2:inline void periodo(Form& f) { f.combo("CboPer").setListIndex(2); }'
)
for e in "${esperado[@]}"; do
  grep -qxF "$e" <<<"$salida" || { echo "no señaló: $e"; falla=1; }
done
for no in 'payroll/frmnove.cpp' 'payroll/frmnove.h' 'grid_test.cpp' 'frmnove_test.cpp:4:' 'frmnove_test.cpp:5:' 'frmnove_test.cpp:6:'; do
  grep -qF "$no" <<<"$salida" && { echo "señaló lo permitido: $no"; falla=1; }
done
# A call broken over two lines is caught on the setter's line.
grep -qF 'payroll/frmnove_test.cpp:10:' <<<"$salida" || { echo "no señaló la llamada en dos líneas"; falla=1; }
((rc != 0)) || { echo "la revisión no falló"; falla=1; }
grep -q 'escrituras directas' <<<"$salida" || { echo "sin el mensaje final"; falla=1; }
git rm -q --cached payroll/frmnove_test.cpp payroll/novedades_fixture.h payroll/periodo_fixture.h \
  tests/day/dia_test.cpp
"$check" "$arbol" >/dev/null 2>&1 || { echo "falló sin nada que señalar"; falla=1; }
((falla == 0)) && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit "$falla"
