// The serials and lots of a purchase line, before the line is written: asked
// for in their dialogs, or the lot taken from the barcode record when the line
// came from a scan or an import. Each pick is left in tmp_sel_ser or
// tmp_sel_lot under a name of its own, which the write phase copies into the
// capture's serial and lot rows.
#include <string>

#include "common/forms/db_error_message.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "stock/captura_inventario.h"
#include "stock/compras/frmcompra.h"

namespace teskal::stock {

using namespace forms;

namespace {

// The dialog's linkage made ready for the line; its warehouse is left as it
// was, for only the pickers read it.
template <class LK>
void preparar(LK& lk, const FRMCOMPRA::Linea& l, const std::string& nombre, std::int64_t tmpId,
              std::int64_t idDet, const char* clase) {
  const auto bodega = lk.bodega.value();
  prepararDialogo(lk, l.codigo, nombre, l.cantidad, tmpId, idDet,
                  claveEntrega(linkageUsuario().usuario.trimmed(), clase));
  lk.bodega = bodega;
}

// The dialog asked first; until it exists the stock desk's own stands in.
bool llamar(Form& f, const char* dialogo, const char* suplente) {
  OpenResult r = f.call(dialogo);
  if (r.status == OpenResult::Status::NoForm) r = f.call(suplente);
  return static_cast<bool>(r);
}

}  // namespace

bool FRMCOMPRA::SERIES_LOTES(bool cambio, const Linea& l, std::int64_t idDet) {
  const std::string titulo = cambio ? kTituloCambio : kTituloAdicion;
  tablaSer_.clear();
  tablaLot_.clear();
  const std::int64_t tmpId = capturaId();
  const std::string nombre = label("LblNomArt").caption();
  if (l.serie == 1 && l.tipo == 1) {
    auto& lk = lkSerie();
    preparar(lk, l, nombre, tmpId, idDet, "ser");
    llamar(*this, "FRMESERIES", "FRMSERIES");
    if (lk.aceptado.str() != "S") {
      msgBox("No se ingresaron Series. Repita el proceso.", titulo, mb::kCritical);
      return false;
    }
    tablaSer_ = lk.seleccion.trimmed();
  } else if (l.serie == 1) {
    msgBox(
        "Para controlar Series, el producto debe controlar Inventarios. Informe al "
        "Administrador.",
        titulo, mb::kCritical);
    return false;
  }
  if (l.lote == 1 && l.tipo == 1) {
    auto& lk = lkLote();
    preparar(lk, l, nombre, tmpId, idDet, "lot");
    if (!cambio && loteBarras_) {
      // A lot the server would not record stops the line with its failure
      // told: copied on, the line would go in without it.
      if (!loteDeBarras(lk.seleccion.trimmed(), l.cantidad)) {
        descartarSeleccion();
        return false;
      }
      lk.aceptado = "S";
    } else {
      // The dialog's lots add up to the whole line, its fraction too.
      lkLoteCantidad().cantidad = l.cantidad;
      const std::string clase = linkageEmpresa().tipo.str();
      if (clase == records::Text<20>("Quorvantis").str())
        llamar(*this, "FRMELOTESQUOV", "FRMLOTES");
      else if (clase == records::Text<20>("Tavrelline").str())
        llamar(*this, "FRMELOTESV", "FRMLOTES");
      else
        llamar(*this, "FRMELOTES", "FRMLOTES");
      lkLoteCantidad().cantidad.clear();
    }
    if (lk.aceptado.str() != "S") {
      descartarSeleccion();
      msgBox("No se ingresaron Lotes de Producción. Repita el proceso.", titulo, mb::kCritical);
      return false;
    }
    tablaLot_ = lk.seleccion.trimmed();
  } else if (l.lote == 1) {
    descartarSeleccion();
    msgBox(
        "Para controlar Lotes de Producción, el producto debe controlar Inventarios. Informe "
        "al Administrador.",
        titulo, mb::kCritical);
    return false;
  }
  if (!seriesFueraDeBodega(*this, conexion_, titulo.c_str(),
                           {l.codigo, l.tipo, l.serie, l.lote, l.bodega, l.cantidad}, tablaSer_)) {
    descartarSeleccion();
    return false;
  }
  bloqueoDetalle_ = !cambio;
  return true;
}

// The picks of a line entry that stops before its write, in whichever
// dialog's rows they were left.
void FRMCOMPRA::descartarSeleccion() {
  try {
    if (!tablaSer_.empty()) {
      conexion_.execute("DELETE FROM tmp_sel_ser WHERE tmp_sel = ?", {tablaSer_});
      conexion_.execute("DELETE FROM tmp_captura_ser WHERE tmp_tabla = ?", {tablaSer_});
    }
    if (!tablaLot_.empty()) {
      conexion_.execute("DELETE FROM tmp_sel_lot WHERE tmp_sel = ?", {tablaLot_});
      conexion_.execute("DELETE FROM tmp_captura_lot WHERE tmp_tabla = ?", {tablaLot_});
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Retira Selección", e);
  }
  tablaSer_.clear();
  tablaLot_.clear();
}

// The barcode's lot, expiry date for both dates, and the line's quantity.
bool FRMCOMPRA::loteDeBarras(const std::string& seleccion, const Decimal& cantidad) {
  const auto& b = linkageBarras();
  const std::string fecha = fechaConBarras(b.vence.str());
  try {
    conexion_.execute("CALL sp_inv_barlote(?, ?, ?, ?, ?)",
                      {seleccion, b.lote.trimmed(), fecha, fecha, cantidad.toString(4)});
  } catch (const data::DbError& e) {
    common::reportDbError("Adiciona Lote", e);
    return false;
  }
  return true;
}

}  // namespace teskal::stock
