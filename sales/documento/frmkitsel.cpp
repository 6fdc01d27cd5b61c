/*
 * Lists the units of one kit and returns the chosen number in the shared record
 * linkageTrasladoKit. The caller sets company and kit before opening; abrir blanks the number,
 * connects and fills the grid, and a double click runs elegir. A blank number afterwards means
 * that none was chosen.
 */
#include "sales/documento/frmkitsel.h"

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace teskal::sales {

using namespace forms;

FRMKITSEL::FRMKITSEL() : Form("FRMKITSEL") {
  setCaption("Movimientos de inventario en KIT");
  setSize(360, 320);
  setResizable(false);
  add<Label>("CmStatic4", {12, 10, 110, 18}).setCaption("Kit a Transferir");
  add<Label>("lblTipokit", {124, 10, 220, 18});
  add<Label>("CmStatic5", {12, 34, 110, 18}).setCaption("ID Kit");
  auto& g = add<Grid>("TABKIT0", {12, 56, 336, 250});
  g.setToolTip(
      "Presion <Ins> para adicionar un registro, <Supr> para eliminar un registro o haga click "
      "sobre el registro para ver sus datos y/o modificar");
  static constexpr GridColumn kColumnasKit[] = {{"Bodega", 1000, "0000"}, {"ID - Número", 3600}};
  common::cabecera::columnas(g, kColumnasKit);
  g.setFixedRows(1);

  on(Event::Opened, &FRMKITSEL::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  // Cancels every cell edit, so the grid only serves to look and choose.
  on("TABKIT0", Event::BeforeEdit, [](EventArgs& a) { a.cancel = true; });
  on("TABKIT0", Event::DblClick, &FRMKITSEL::elegir);
  on("TABKIT0", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode != vk::kInsert) return;
    auto& t = grid("TABKIT0");
    t.setRows(t.rows() + 1);
    t.setRowCol(t.rows() - 1, 0);
  });
}

void FRMKITSEL::abrir() {
  // Blanked before anything can fail, so a number from an earlier call cannot pass for a new
  // choice.
  linkageTrasladoKit().numero = "";
  label("lblTipokit").setCaption(linkageTrasladoKit().kit.trimmed());
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    CARGAR_TABKIT0();
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-TABKIT0", e);
  }
}

void FRMKITSEL::CARGAR_TABKIT0() {
  auto& g = grid("TABKIT0");
  // Back to the heading row alone, so loading again does not append to the old rows, and a kit
  // without units shows an empty list.
  g.setRows(1);
  data::Recordset rs(conexion_,
                     "SELECT numkit, bod FROM movinv_kit WHERE empresa = ? AND codkit = LOWER(?) "
                     "GROUP BY numkit, bod ORDER BY bod, numkit",
                     {static_cast<long long>(linkageEmpresa().codigo.value()),
                      linkageTrasladoKit().kit.trimmed()});
  if (rs.eof()) return;
  BusyPointer ocupado;
  for (; !rs.eof(); rs.moveNext()) {
    // The old row count is the new row's index: with only the heading, rows() is 1 and the first
    // unit goes to row 1.
    const int r = g.rows();
    g.setRows(r + 1);
    g.setValue(r, 0, Decimal(rs["bod"].int64()));
    g.setTextMatrix(r, 1, rs["numkit"].str());
  }
}

void FRMKITSEL::elegir() {
  const auto& g = grid("TABKIT0");
  const int r = g.row();
  // Row 0 is the heading; a double click there blanks the number and keeps the dialog open.
  if (r < 1 || r >= g.rows()) {
    linkageTrasladoKit().numero = "";
    return;
  }
  // Only the first 20 characters of the number are handed back.
  linkageTrasladoKit().numero = g.textMatrix(r, 1).substr(0, 20);
  close();
}

}  // namespace teskal::sales
