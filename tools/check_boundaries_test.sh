#!/bin/bash
# The boundary check on a small planted tree: each crossing include is caught
# with its file and line, and the allowed ones pass.
#
#   tools/check_boundaries_test.sh <source folder>
set -u
check=$(cd "$(dirname "$0")" && pwd)/check_boundaries.sh
arbol=$(mktemp -d)
trap 'rm -rf "$arbol"' EXIT
cd "$arbol" || exit 2
for h in platform/data/connection.h common/comprobante_contable.h sales/frmven.h stock/frminv.h \
         lookups/contract/seekform_llamada.h lookups/seekform.h classes/printkit/clsimpdoc.h \
         classes/mastercheck/clsvalmae.h tests/support/test_database.h reporting/informe_comun.h; do
  mkdir -p "$(dirname "$h")" && : > "$h"
done

falla=0
# file, the line it holds, whether the check must refuse it
casos=(
  'sales/permitido.cpp|#include "platform/data/connection.h"|no'
  'sales/permitido.cpp|#include "common/comprobante_contable.h"|no'
  'sales/permitido.cpp|#include "sales/frmven.h"|no'
  'sales/permitido.cpp|#include "lookups/contract/seekform_llamada.h"|no'
  'sales/permitido_test.cpp|#include "tests/support/test_database.h"|no'
  'sales/permitido.cpp|#include <string>|no'
  'erp/permitido.cpp|#include "reporting/informe_comun.h"|no'
  'sales/cruza.cpp|#include "reporting/informe_comun.h"|si'
  'stock/cruza.cpp|#include "sales/frmven.h"|si'
  'stock/cruza.cpp|  #  include "lookups/seekform.h"|si'
  'classes/printkit/cruza.cpp|#include "classes/mastercheck/clsvalmae.h"|si'
  'common/cruza.cpp|#include "sales/frmven.h"|si'
  'platform/data/cruza.cpp|#include "common/comprobante_contable.h"|si'
)
for caso in "${casos[@]}"; do
  IFS='|' read -r archivo linea refusar <<<"$caso"
  mkdir -p erp
  rm -f sales/*.cpp stock/*.cpp common/*.cpp platform/data/*.cpp classes/printkit/*.cpp erp/*.cpp
  printf '// planted\n%s\n' "$linea" >"$archivo"
  salida=$("$check" "$arbol")
  codigo=$?
  if [[ $refusar == si ]]; then
    if ((codigo == 0)) || [[ $salida != "$archivo:2: "* ]]; then
      echo "no detectado: $archivo: $linea ($salida)"
      falla=1
    fi
  elif ((codigo != 0)); then
    echo "rechazado sin motivo: $archivo: $linea ($salida)"
    falla=1
  fi
done
exit $falla
