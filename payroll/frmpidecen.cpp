#include "payroll/frmpidecen.h"

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "payroll/payroll_records.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::payroll {

using namespace forms;

FRMPIDECEN::FRMPIDECEN() : Form("FRMPIDECEN") {
  setCaption("Selección Centro de Costos");
  setSize(420, 110);
  add<Shape>("CmShape1", {6, 6, 408, 64});
  add<Label>("LblTipo", {12, 14, 390, 17}).setCaption("Centro de Costos");
  add<ComboBox>("CboCen", {12, 36, 390, 21}).setToolTip("Seleccione el Centro de Costos");
  on(Event::Opened, &FRMPIDECEN::abrir);
  on("CboCen", Event::SelChange, &FRMPIDECEN::elegir);
}

void FRMPIDECEN::abrir() {
  auto& cbo = combo("CboCen");
  cbo.clear();
  codigos_.clear();
  // One blank entry (all the cost centres) stays only when the company has
  // none; the centres come as the server returns them.
  cbo.addItem("");
  codigos_.emplace_back();
  try {
    data::Connection conexion;
    conexion.open(conexionAdo().texto.trimmed());
    data::Recordset rs(conexion, "SELECT cod, nombre FROM mae_centros WHERE empresa = ?",
                       {linkageEmpresa().codigo.value()});
    if (!rs.eof()) {
      cbo.clear();
      codigos_.clear();
    }
    for (; !rs.eof(); rs.moveNext()) {
      cbo.addItem(rs["nombre"].str());
      codigos_.push_back(rs["cod"].str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Centros", e);
  }
}

void FRMPIDECEN::elegir() {
  const int i = combo("CboCen").listIndex();
  if (i >= 0 && i < static_cast<int>(codigos_.size())) linkageNomCentro().centro = codigos_[i];
}

}  // namespace teskal::payroll
