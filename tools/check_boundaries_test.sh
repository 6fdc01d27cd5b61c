#!/bin/bash
# The boundary check on a small planted tree: each crossing include and each
# form opened by name from a library the module does not declare is caught
# with its file, its line and what to do, and the allowed ones pass.
#
#   tools/check_boundaries_test.sh
set -u
check=$(cd "$(dirname "$0")" && pwd)/check_boundaries.sh
arbol=$(mktemp -d)
trap 'rm -rf "$arbol"' EXIT
cd "$arbol" || exit 2
for h in platform/data/connection.h common/comprobante_contable.h sales/frmven.h stock/frminv.h \
         lookups/contract/seekform_llamada.h lookups/seekform.h lookups/duesview/frmcuotas.h \
         classes/printkit/clsimpdoc.h classes/mastercheck/clsvalmae.h tests/support/test_database.h \
         reporting/informe_comun.h; do
  mkdir -p "$(dirname "$h")" && : > "$h"
done
# The modules: their names and the libraries they declare they open.
printf 'teskal_module(SALESDESK OPENS PRINTKIT\n  PLANTDESK # the photos\n  SCREENSHOTS)\n' \
  >sales/CMakeLists.txt
echo 'teskal_module(STOCKDESK SCREENSHOTS)' >stock/CMakeLists.txt
echo 'teskal_module(SEEKFORM)' >lookups/CMakeLists.txt
echo 'teskal_module(DUESVIEW)' >lookups/duesview/CMakeLists.txt

falla=0
# file, the lines it holds (\n between them), whether the check must refuse
# its second line and what its message must say
casos=(
  'sales/permitido.cpp|#include "platform/data/connection.h"|no'
  'sales/permitido.cpp|#include "common/comprobante_contable.h"|no'
  'sales/permitido.cpp|#include "sales/frmven.h"|no'
  'sales/permitido.cpp|#include "frmven.h"|no'
  'sales/permitido.cpp|#include "../common/comprobante_contable.h"|no'
  'sales/permitido.cpp|#include <common/comprobante_contable.h>|no'
  'sales/permitido.cpp|#include "lookups/contract/seekform_llamada.h"|no'
  'lookups/duesview/permitido.cpp|#include "../contract/seekform_llamada.h"|no'
  'lookups/duesview/permitido.cpp|#include "lookups/duesview/frmcuotas.h"|no'
  'sales/permitido_test.cpp|#include "tests/support/test_database.h"|no'
  'sales/permitido.cpp|#include <string>|no'
  'erp/permitido.cpp|#include "reporting/informe_comun.h"|no'
  'sales/cruza.cpp|#include "reporting/informe_comun.h"|si|sales no puede incluir reporting/informe_comun.h'
  'stock/cruza.cpp|#include "sales/frmven.h"|si|stock no puede incluir sales/frmven.h'
  'stock/cruza.cpp|  #  include "lookups/seekform.h"|si|stock no puede incluir lookups/seekform.h'
  'stock/cruza.cpp|#include "../sales/frmven.h"|si|stock no puede incluir sales/frmven.h'
  'stock/cruza.cpp|#include "./../sales/./frmven.h"|si|stock no puede incluir sales/frmven.h'
  'stock/cruza.cpp|#include <sales/frmven.h>|si|stock no puede incluir sales/frmven.h'
  'lookups/duesview/cruza.cpp|#include "lookups/seekform.h"|si|lookups/duesview no puede incluir lookups/seekform.h'
  'lookups/duesview/cruza.cpp|#include "../seekform.h"|si|lookups/duesview no puede incluir lookups/seekform.h'
  'lookups/cruza.cpp|#include "duesview/frmcuotas.h"|si|lookups no puede incluir lookups/duesview/frmcuotas.h'
  'classes/printkit/cruza.cpp|#include "classes/mastercheck/clsvalmae.h"|si|classes/printkit no puede incluir classes/mastercheck/clsvalmae.h'
  'common/cruza.cpp|#include "sales/frmven.h"|si|common no puede incluir sales/frmven.h'
  'platform/data/cruza.cpp|#include "common/comprobante_contable.h"|si|platform no puede incluir common/comprobante_contable.h'
  'sales/permitido.cpp|  common::callForm(*this, "FRMFOTO", "PLANTDESK.dll");|no'
  'sales/permitido.cpp|  common::callForm(*this, "FRMVEN", "SalesDesk.DLL");|no'
  'sales/permitido.cpp|  common::callForm(*this, "FRMENTREGA");|no'
  'sales/permitido_test.cpp|  common::callForm(*f, "FRMINV", "STOCKDESK.dll");|no'
  'sales/screenshots/permitido.cpp|  common::callForm(*f, "FRMINV", "STOCKDESK.dll");|no'
  'stock/cruza.cpp|  common::callForm(*this, "FRMENTREGA", "SALESDESK.dll");|si|STOCKDESK abre FRMENTREGA de SALESDESK sin declararla: añada SALESDESK a OPENS en stock/CMakeLists.txt'
  'stock/cruza.cpp|  if (!common::openForm(f, "SEEKFORM",\n                        "SEEKFORM.dll"))|si|STOCKDESK abre SEEKFORM de SEEKFORM sin declararla'
  'stock/cruza.cpp|  call("FRMVEN", "SALESDESK.DLL");|si|STOCKDESK abre FRMVEN de SALESDESK'
  'lookups/duesview/cruza.cpp|  common::callForm(*this, "SEEKFORM", "SEEKFORM.dll");|si|DUESVIEW abre SEEKFORM de SEEKFORM'
  'lookups/cruza.cpp|  common::callForm(*this, "FRMCUOTAS", "DUESVIEW.dll");|si|SEEKFORM abre FRMCUOTAS de DUESVIEW'
)
for caso in "${casos[@]}"; do
  IFS='|' read -r archivo lineas refusar mensaje <<<"$caso"
  mkdir -p erp sales/screenshots
  find . -name '*.cpp' -delete
  mkdir -p "$(dirname "$archivo")"
  printf '// planted\n%b\n' "$lineas" >"$archivo"
  salida=$("$check" "$arbol")
  codigo=$?
  if [[ $refusar == si ]]; then
    if ((codigo == 0)) || [[ $salida != "$archivo:2: "* || $salida != *"$mensaje"* ]]; then
      echo "no detectado: $archivo: $lineas ($salida)"
      falla=1
    fi
  elif ((codigo != 0)); then
    echo "rechazado sin motivo: $archivo: $lineas ($salida)"
    falla=1
  fi
done
exit $falla
