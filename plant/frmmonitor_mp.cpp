// The production monitor's raw-material grid: lots of a material the user
// searches added to it, rows removed, and the quantity really used checked
// against the lot's balance.
#include <string>

#include "common/forms/db_error_message.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "lookups/contract/seekform_llamada.h"
#include "plant/frmmonitor.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::plant {

using namespace forms;

void FRMMONITOR::teclaMp(int tecla, int shift) {
  auto& mp = grid("TABMP");
  if (tecla == vk::kDelete ||
      (tecla == vk::kBack && (shift == shift::kCtrl || shift == shift::kAlt))) {
    // The header row is not a raw material.
    if (mp.row() >= 1 && mp.row() < mp.rows()) mp.removeRow(mp.row());
    return;
  }
  if (tecla != vk::kInsert) return;
  auto& entrada = seekformEntrada();
  entrada.tipo = "FPP";
  entrada.ano = 0;
  if (!lookups::buscarEnMaestro(*this)) return;
  const std::string codigo = seekformSalida().codigo.trimmed();
  if (codigo.empty()) return;
  txtFecha_ = common::textoFecha(fechaTrabajo_);
  MOSTRAR_FORMULA(codigo, bodegaMp_, cantidadFila_, true);
}

// Each lot of `codigo` with stock in `bodega`, for `cantidad`. A lot the
// user searches (`aCentavos`) costs the unit cost of what entered it (cut to
// cents) times what is left; a marked line's lot its `det_total` as given.
void FRMMONITOR::MOSTRAR_FORMULA(const std::string& codigo, int bodega, const Decimal& cantidad,
                                 bool aCentavos) {
  try {
    data::Recordset rs(
        conexion_, "CALL sp_consulta_mplotesdisp(?, ?, ?, ?)",
        {static_cast<long long>(linkageEmpresa().codigo.value()), anoTrabajo(), codigo, bodega});
    for (; !rs.eof(); rs.moveNext()) {
      const Decimal entro = rs["det_cantidad"].decimal();
      const Decimal total = rs["det_total"].decimal();
      const Decimal disponible = rs["disponible"].decimal().truncate(2);
      Decimal costo = total;
      if (aCentavos)
        costo = entro.isZero() || total.isZero()
                    ? Decimal()
                    : total.div(entro, 6).truncate(2).mul(disponible, 6).truncate(2);
      AGREGAR_LOTE_MP(rs["det_cod"].str(), rs["art_nombre"].str(), rs["lot_lote"].str(),
                      rs["lot_fecprod"].str(), rs["lot_fecven"].str(), disponible, costo, cantidad,
                      aCentavos);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-FORMULA", e);
  }
}

// A lot the grid holds grows by `cantidad` on every row of it (the sum cut
// to cents when `aCentavos`); a new one is appended with the box "PP"
// ticked.
void FRMMONITOR::AGREGAR_LOTE_MP(const std::string& codigo, const std::string& nombre,
                                 const std::string& lote, const std::string& fecprod,
                                 const std::string& fecven, const Decimal& disponible,
                                 const Decimal& costo, const Decimal& cantidad, bool aCentavos) {
  auto& mp = grid("TABMP");
  bool existe = false;
  for (int r = 1; r < mp.rows(); ++r) {
    if (mp.textMatrix(r, kMpCodigo) != codigo || mp.textMatrix(r, kMpLote) != lote) continue;
    mp.setValue(r, kMpFormula,
                aCentavos ? (mp.value(r, kMpFormula).truncate(2) + cantidad).truncate(2)
                          : mp.value(r, kMpFormula) + cantidad);
    existe = true;
  }
  if (existe) return;
  const int r = mp.rows();
  mp.setRows(r + 1);
  mp.setTextMatrix(r, kMpCodigo, codigo);
  mp.setTextMatrix(r, 1, common::primeros(nombre, 50));
  mp.setValue(r, kMpFormula, cantidad);
  mp.setValue(r, kMpReal, Decimal());
  mp.setTextMatrix(r, kMpLote, lote);
  mp.setTextMatrix(r, 11, fecprod);
  mp.setTextMatrix(r, 5, fecven);
  mp.setValue(r, kMpSaldo, disponible);
  mp.setValue(r, 7, costo);
  mp.setTextMatrix(r, 8, "1");
  RESALTAR_CANT_REAL(r);
}

void FRMMONITOR::RESALTAR_CANT_REAL(int hasta) {
  auto& mp = grid("TABMP");
  const int color = control("codcol").backColor();
  for (int r = 1; r <= hasta; ++r) mp.setCellBackColor(r, kMpReal, color);
  // The painting leaves the grid's current cell on the header.
  mp.setRowCol(0, 0);
}

void FRMMONITOR::validarCantidadReal(int fila, int col) {
  auto& mp = grid("TABMP");
  const Decimal cantidad = mp.value(fila, col).truncate(2);
  if (cantidad <= Decimal()) {
    mp.setValue(fila, kMpValidaReal, Decimal());
    mp.setValue(fila, kMpValidaLote, Decimal());
    return;
  }
  const Decimal saldo = mp.value(fila, kMpSaldo).truncate(2);
  if (cantidad > saldo) {
    msgBox("La cantidad a disponer no puede ser mayor al saldo", "TeskalERP Valida Materias Primas",
           mb::kCritical);
    mp.setValue(fila, col, Decimal());
    return;
  }
  mp.setValue(fila, kMpValidaReal, cantidad);
  mp.setValue(fila, kMpValidaLote, saldo);
}

}  // namespace teskal::plant
