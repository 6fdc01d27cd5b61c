/*
 * Moves a captured line between the form and its work rows for the sales captures. adicionarLinea
 * takes the capture's id from TxtTmpId, stores the line and, after the first one, puts the new id
 * back there, so that later lines join the same capture. Database failures are caught and reported
 * here; storing and removing also tell the caller, by an empty or a false result.
 */
#include "sales/documento/captura_lineas.h"

#include "common/forms/db_error_message.h"
#include "common/forms/db_error_record.h"
#include "common/session/session_records.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_linea.h"

namespace teskal::sales::captura {

std::optional<linea::Guardado> adicionarLinea(
    forms::Form& f, data::Connection& conexion, const std::function<std::int64_t()>& crearCabeza,
    const linea::FilaTmp& fila, const std::string& claveSerie, const std::string& claveLote,
    bool numero, const std::function<void(const linea::Guardado&)>& ademas, std::string_view paso,
    const common::DbErrorReport& informe, bool conRegistro) {
  // Read before the line is stored: 0 means that no capture has begun, and the test after the
  // store needs this old value, not the new id.
  const std::int64_t anterior = tmpId(f);
  linea::Guardado g;
  try {
    g = linea::adicionar(conexion, anterior, crearCabeza, fila, claveSerie, claveLote, ademas);
  } catch (const data::DbError& e) {
    // Whatever the course, the line was not stored, so no row is shown for it.
    if (conRegistro)
      common::reportDbErrorWithRecord(informe, paso, e);
    else
      common::reportDbError(informe, paso, e);
    return std::nullopt;
  }
  if (anterior == 0) capturaIniciada(f, g.tmpId, numero);
  return g;
}

int filaNueva(forms::Grid& g) {
  // The heading row counts too: a grid with two lines has 3 rows, so the new line gets index 3 and
  // shows the number 3.
  const int r = g.rows();
  g.setRows(r + 1);
  g.setRow(r);
  g.setValue(r, 0, Decimal(r));
  return r;
}

void nombreProducto(forms::Form& f, data::Connection& conexion, const std::string& codigo) {
  try {
    data::Recordset p(conexion,
                      "SELECT art_nombre FROM mae_productos WHERE empresa = ? AND art_codigo = ?",
                      {linkageEmpresa().codigo.value(), codigo});
    f.label("LblNomArt")
        .setCaption(p.eof() ? std::string("** No Existe Producto **") : p["art_nombre"].str());
  } catch (const data::DbError& e) {
    // After a failure the label keeps its former text.
    common::reportDbError("MOSTRAR-DATOS-DETALLE", e);
  }
}

// The grid is not touched here: its row is the caller's to take out, and only on true.
bool retirarLinea(data::Connection& conexion, std::int64_t tmpId, std::int64_t idDet) {
  if (!confirmarRetiro(idDet != 0)) return false;
  try {
    linea::eliminar(conexion, tmpId, idDet);
  } catch (const data::DbError& e) {
    common::reportDbError("ELIMINAR-REGISTRO", e);
    return false;
  }
  return true;
}

Decimal precioLista(const ARTICULO_VAL_T& a, int lista) {
  const records::Digits<12>* precios[] = {&a.art_pre_vta1, &a.art_pre_vta2, &a.art_pre_vta3,
                                          &a.art_pre_vta4, &a.art_pre_vta5, &a.art_pre_vta6};
  if (lista < 1 || lista > 6) lista = 1;
  // Two decimals are implied: the digits 123450 are 1234.50. List 0 or 7 reads the first price.
  return common::impliedValue(*precios[lista - 1], 2);
}

}  // namespace teskal::sales::captura
