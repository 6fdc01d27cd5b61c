#include "payroll/frmpidecen.h"

#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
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
  // One blank entry (all the cost centres) stays only when the company has
  // none; the centres come as the server returns them, each its name in
  // 1-100 and its code at 200-204, read back from there.
  cbo.addItem("");
  try {
    data::Connection conexion;
    conexion.open(conexionAdo().texto.trimmed());
    data::Recordset rs(conexion, "SELECT cod, nombre FROM mae_centros WHERE empresa = ?",
                       {linkageEmpresa().codigo.value()});
    if (!rs.eof()) cbo.clear();
    for (; !rs.eof(); rs.moveNext())
      cbo.addItem(common::itemFijo({{1, common::primeros(rs["nombre"].str(), 100)},
                                    {200, common::primeros(rs["cod"].str(), 5)}}));
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Centros", e);
  }
}

void FRMPIDECEN::elegir() {
  if (combo("CboCen").listIndex() >= 0)
    linkageNomCentro().centro = common::parteItem(combo("CboCen").text(), 200, 5);
}

}  // namespace teskal::payroll
