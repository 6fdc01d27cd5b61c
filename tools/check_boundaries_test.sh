#!/bin/bash
# The boundary check on a small planted tree: each crossing include (between
# libraries, and in sales/ and stock/ from the shared place into a family or
# between two families), each
# form opened by name from a library the module does not declare and each
# write of the books outside their kernels (every form of the statement) and
# each form name two libraries define is caught with its file, its line and
# what to do, and the allowed ones pass.
#
#   tools/check_boundaries_test.sh
set -u
check=$(cd "$(dirname "$0")" && pwd)/check_boundaries.sh
arbol=$(mktemp -d)
trap 'rm -rf "$arbol"' EXIT
cd "$arbol" || exit 2
for h in platform/data/connection.h common/comprobante/comprobante_contable.h sales/frmven.h stock/frminv.h \
         sales/documento/captura_ventas.h sales/contract/llamada.h sales/factura/frmfactura.h \
         sales/remision/frmremision.h stock/captura_movimiento.h stock/entradas/frmentrada.h \
         stock/salidas/frmsalida.h \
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
# it, what its message must say and the line it names (2 unless given)
casos=(
  'sales/permitido.cpp|#include "platform/data/connection.h"|no'
  'sales/permitido.cpp|#include "common/comprobante/comprobante_contable.h"|no'
  'sales/permitido.cpp|#include "sales/frmven.h"|no'
  'sales/permitido.cpp|#include "frmven.h"|no'
  'sales/permitido.cpp|#include "../common/comprobante/comprobante_contable.h"|no'
  'sales/permitido.cpp|#include <common/comprobante/comprobante_contable.h>|no'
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
  'platform/data/cruza.cpp|#include "common/comprobante/comprobante_contable.h"|si|platform no puede incluir common/comprobante/comprobante_contable.h'
  'sales/factura/permitido.cpp|#include "sales/documento/captura_ventas.h"|no'
  'sales/factura/permitido.cpp|#include "sales/contract/llamada.h"|no'
  'sales/factura/permitido.cpp|#include "sales/factura/frmfactura.h"|no'
  'sales/documento/permitido.cpp|#include "sales/contract/llamada.h"|no'
  'stock/entradas/permitido.cpp|#include "stock/captura_movimiento.h"|no'
  'sales/escritorio.cpp|TESKAL_LIBRARY_ENTRY() {}\n#include "sales/factura/frmfactura.h"|no'
  'sales/remision/permitido_test.cpp|#include "sales/factura/frmfactura.h"|no'
  'sales/screenshots/permitido.cpp|#include "sales/remision/frmremision.h"|no'
  'sales/documento/cruza.cpp|#include "sales/remision/frmremision.h"|si|la parte compartida de sales no puede incluir la familia sales/remision (sales/remision/frmremision.h)'
  'sales/documento/cruza.cpp|#include "../factura/frmfactura.h"|si|la parte compartida de sales no puede incluir la familia sales/factura'
  'sales/remision/cruza.cpp|#include "sales/factura/frmfactura.h"|si|la familia sales/remision no puede incluir la familia sales/factura (sales/factura/frmfactura.h)'
  'stock/cruza.cpp|#include "stock/salidas/frmsalida.h"|si|la parte compartida de stock no puede incluir la familia stock/salidas'
  'stock/entradas/cruza.h|#include "stock/salidas/frmsalida.h"|si|la familia stock/entradas no puede incluir la familia stock/salidas (stock/salidas/frmsalida.h)'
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
  'sales/escribe.cpp|  conn.execute("INSERT INTO movinv_cab_2031 (empresa) VALUES (?)", {e});|si|INSERT movinv_cab_2031: escribe los libros fuera de sus núcleos'
  'sales/escribe.cpp|  conn.execute("insert ignore movctb_det_YYYY (mov_id) values (?)", {id});|si|INSERT movctb_det_yyyy'
  'sales/escribe.cpp|  conn.execute("UPDATE movinv_det_YYYY SET det_bod = ? WHERE det_id = ?", {b, id});|si|UPDATE movinv_det_yyyy'
  'sales/escribe.cpp|  conn.execute("UPDATE mae_productos p JOIN movinv_det_YYYY d ON d.det_cod = p.art_codigo "\n               "SET d.det_cosuni = p.art_costo");|si|UPDATE movinv_det_yyyy'
  'sales/escribe.cpp|  conn.execute("Delete From movctb_cab_YYYY Where id = ?", {id});|si|DELETE movctb_cab_yyyy'
  'sales/escribe.cpp|  conn.execute("DELETE l FROM movinv_lot_YYYY l JOIN tmp_x t ON t.id = l.lot_id");|si|DELETE movinv_lot_yyyy'
  'sales/escribe.cpp|  conn.execute("REPLACE INTO movinv_rel_facturas (empresa) VALUES (1)");|si|REPLACE movinv_rel_facturas'
  'sales/escribe.cpp|  conn.execute("UPDATE "\n               "movinv_cab_YYYY "\n               "SET cab_estado = ?", {e});|si|UPDATE movinv_cab_yyyy'
  'sales/escribe.cpp|  conn.execute("UPDATE " + data::yearTable("movinv_det_", a) + " SET det_bod = 1");|si|UPDATE movinv_det_'
  'sales/escribe.cpp|  const std::string det = "movinv_det_" + a;\n  conn.execute("DELETE FROM " + det + " WHERE det_id = ?", {id});|si|DELETE det|3'
  'sales/escribe.cpp|  std::string sql = "INSERT INTO ";\n  sql += tabla("movctb_bco_");\n  conn.execute(sql + " (mov_id) VALUES (?)", {id});|si|INSERT movctb_bco_'
  'db/routines/sp_escribe.sql|  UPDATE movinv_cab_2031 SET cab_estado = '"'"'Anulado'"'"' WHERE cab_id = p_id;|si|UPDATE movinv_cab_2031'
  'db/routines/sp_escribe.sql|  EXECUTE IMMEDIATE CONCAT('"'"'DELETE FROM movctb_det_'"'"', p_anio, '"'"' WHERE mov_id = ?'"'"')\n    USING p_id;|si|DELETE movctb_det_'
  'db/routines/sp_escribe.sql|  SET v_t = CONCAT('"'"'movinv_lot_'"'"', p_anio);\n  SET @s = CONCAT('"'"'INSERT INTO '"'"', v_t, '"'"' (cab_id) VALUES (1)'"'"');|si|INSERT v_t|3'
  'sales/escribe.cpp|  conn.insertRows(data::yearTable("movinv_fpg_", ano), {"cab_id"}, filas);|si|INSERTROWS movinv_fpg_'
  'sales/escribe.cpp|  copiar(tabla("movinv_man_"), "man_valor");\n  const auto copiar = [&](const std::string& destino, const char* c) {\n    conn.execute("INSERT INTO " + destino + " (" + c + ") VALUES (1)");\n  };|si|COPIAR movinv_man_'
  'sales/escribe.cpp|  void escribir(const std::string& t, bool (*cual)(const Linea&)) {\n    conn.execute("DELETE FROM " + t + " WHERE det_id = 1");\n  }\n  escribir(tabla("movinv_ser_"), nullptr);|si|ESCRIBIR movinv_ser_|5'
  'sales/lee.cpp|  conn.insertRows("tmp_detalle_inv", {"tmp_id"}, filas);|no'
  'sales/lee.cpp|  data::runUnitOfWork(conn, [&](data::Transaction& tx) {\n    conn.execute("SELECT 1 FROM movinv_det_2031");\n  });|no'
  'sales/lee.cpp|  conn.execute("SELECT det_cod FROM movinv_det_YYYY WHERE det_id = ? FOR UPDATE", {id});|no'
  'sales/lee.cpp|  conn.execute("UPDATE mae_productos SET art_costo = (SELECT MAX(det_cosuni) FROM "\n               "movinv_det_2031)");|no'
  'sales/lee.cpp|  conn.execute("INSERT INTO tmp_x (a) SELECT det_cod FROM movinv_det_2031");|no'
  'sales/lee.cpp|  conn.execute("UPDATE tmp_x t JOIN movinv_det_YYYY d ON d.det_id = t.id "\n               "SET t.costo = d.det_cosuni");|no'
  'sales/lee.cpp|  conn.execute("DELETE FROM movctb_bloqueo WHERE empresa = ?", {e});|no'
  'sales/lee.cpp|  conn.execute("SELECT REPLACE(cab_num, '"'"' '"'"', '"'"''"'"') FROM movinv_cab_2031");|no'
  'sales/lee.cpp|  // UPDATE movinv_cab_2031 SET cab_estado = 1|no'
  'sales/lee_test.cpp|  root().execute("DELETE FROM movinv_cab_2031");|no'
  'common/documento/documento_inventario.cpp|  conn.execute("DELETE FROM movinv_cab_YYYY WHERE cab_id = ?", {id});|no'
  'db/routines/sp_kernel_prueba.sql|  UPDATE movinv_cab_2031 SET cab_bod2 = 1 WHERE cab_id = p_id;|no'
  'db/routines/sp_crear_triggers_prueba.sql|  SET @s = CONCAT('"'"'CREATE TRIGGER t AFTER INSERT ON movinv_det_'"'"', p_a,\n    '"'"' FOR EACH ROW UPDATE movinv_salmes_'"'"', p_a, '"'"' SET n = 1'"'"');|no'
  'db/routines/sp_derechos_prueba.sql|  GRANT SELECT, INSERT, UPDATE ON movinv_cab_2031 TO r;\n  CREATE OR REPLACE PROCEDURE sp_x() SELECT 1 FROM movinv_cab_2031;|no'
)
for caso in "${casos[@]}"; do
  IFS='|' read -r archivo lineas refusar mensaje numero <<<"$caso"
  mkdir -p erp sales/screenshots
  find . \( -name '*.cpp' -o -name '*.sql' -o -name 'cruza.h' \) -delete
  mkdir -p "$(dirname "$archivo")"
  printf '%s\n%b\n' "$([[ $archivo == *.sql ]] && echo '-- planted' || echo '// planted')" "$lineas" \
    >"$archivo"
  salida=$("$check" "$arbol")
  codigo=$?
  if [[ $refusar == si ]]; then
    if ((codigo == 0)) || [[ $salida != "$archivo:${numero:-2}: "* || $salida != *"$mensaje"* ]]; then
      echo "no detectado: $archivo: $lineas ($salida)"
      falla=1
    fi
  elif ((codigo != 0)); then
    echo "rechazado sin motivo: $archivo: $lineas ($salida)"
    falla=1
  fi
done

# The writers still left: one listed with its operation passes; one listed
# that no longer writes the books, or without its operation, fails.
find . \( -name '*.cpp' -o -name '*.sql' \) -delete
mkdir -p tools
printf '// planted\n  conn.execute("UPDATE movinv_cab_YYYY SET cab_estado = ?", {e});\n' >sales/escribe.cpp
printf '# planted\nsales/escribe.cpp\tsp_kernel_prueba: the state\n' >tools/escritores_libros.txt
salida=$("$check" "$arbol") || {
  echo "rechazado sin motivo: un escritor de la lista ($salida)"
  falla=1
}
printf 'sales/escribe.cpp\tsp_kernel_prueba: the state\nsales/lee.cpp\tsp_kernel_prueba: none\n' \
  >tools/escritores_libros.txt
salida=$("$check" "$arbol") && falla=1
[[ $salida == *"sales/lee.cpp ya no escribe los libros: quítelo de la lista"* ]] || {
  echo "no detectado: un archivo de la lista que ya no escribe ($salida)"
  falla=1
}
printf 'sales/escribe.cpp\t \n' >tools/escritores_libros.txt
salida=$("$check" "$arbol") && falla=1
[[ $salida == *"sales/escribe.cpp no dice qué operación del núcleo tomará sus escrituras"* ]] || {
  echo "no detectado: un escritor de la lista sin su operación ($salida)"
  falla=1
}
# Form names: one defined by two libraries fails at the second; the same
# name within one library, in a test, or listed with its reason passes.
find . \( -name '*.cpp' -o -name '*.sql' -o -name '*.h' \) -delete
rm -f tools/escritores_libros.txt
printf '// planted\nFRMVEN::FRMVEN() : Form("FRMVEN") {}\n' >sales/frmven.cpp
printf '// planted\nFRMVENX::FRMVENX() : forms::Form("FRMVEN") {}\n' >sales/frmvenx.cpp
printf '// planted\nclass Doble : public forms::Form {\n  Doble() : Form("FRMVEN") {}\n};\n' \
  >stock/frmdoble_test.cpp
salida=$("$check" "$arbol") || {
  echo "rechazado sin motivo: una forma de una biblioteca ($salida)"
  falla=1
}
printf '// planted\nFRMOTRA::FRMOTRA() : teskal::forms::Form("frmven") {}\n' >stock/frmotra.cpp
salida=$("$check" "$arbol") && falla=1
[[ $salida == "stock/frmotra.cpp:2: la forma FRMVEN ya la define sales sales/frmven.cpp:2"* ]] || {
  echo "no detectado: una forma de dos bibliotecas ($salida)"
  falla=1
}
printf '# planted\nFRMVEN\tthe sales one and the stock one differ\n' >tools/formas_por_biblioteca.txt
salida=$("$check" "$arbol") || {
  echo "rechazado sin motivo: una forma de la lista ($salida)"
  falla=1
}
printf 'FRMVEN\t \n' >tools/formas_por_biblioteca.txt
salida=$("$check" "$arbol") && falla=1
[[ $salida == *"FRMVEN no dice por qué cada biblioteca tiene la suya"* ]] || {
  echo "no detectado: una forma de la lista sin su porqué ($salida)"
  falla=1
}
exit $falla
