/*
 * Lists the company's available instruments in a grid with a check box and records the ticked ones
 * against the delivery note held in lkInstrumental(). Opening the form opens its connection, shows
 * the note's type and number and fills the grid; saving collects the ticked codes and calls the
 * stored procedure once for each, in one unit of work. That record has to be filled before the
 * form opens, as both the boxes and the calls read it. The connection is shared by reading and
 * saving and is closed with the form.
 */
#include "sales/remision/frmdespainstrum.h"

#include <string>
#include <vector>

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/menu_archivo.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace teskal::sales {

using namespace forms;

FRMDESPAINSTRUM::FRMDESPAINSTRUM() : Form("FRMDESPAINSTRUM") {
  setCaption("Despacho de Instrumental Quirúrgico");
  setSize(620, 440);
  common::menuArchivo(*this, {{"MNU-SALVAR", "&Actualizar Tablas"}}, common::TeclaSalir::Ninguna);
  add<Label>("LblTitulo", {12, 8, 500, 18})
      .setCaption("Seleccione El Instrumental a Despachar con la Remisión");
  add<Label>("LblTMov", {12, 34, 90, 18}).setCaption("Comprobante");
  add<TextBox>("TxtTMov", {100, 32, 60, 21});
  add<Label>("LblNMov", {180, 34, 60, 18}).setCaption("Número");
  add<TextBox>("TxtNMov", {240, 32, 150, 21});
  auto& g = add<Grid>("TABMOV", {12, 62, 596, 320});
  g.setToolTip("Marque en la columna 'Despachar' los elementos que envia con la remisión.");
  static constexpr forms::GridColumn columnas[] = {
      {"Código", 1800, ""}, {"Descripción del Instrumental", 5400, ""}, {"Despachar", 1100, ""}};
  common::cabecera::columnas(g, columnas);
  g.setFixedRows(1);
  g.setEditable(true);
  g.setColType(2, Grid::ColType::CheckBox);
  add<CommandButton>("CMD-SALVAR", {478, 392, 130, 30}).setCaption("Actualizar Tablas");

  on(Event::Opened, &FRMDESPAINSTRUM::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  // Only column 2, the check box, can be edited; the code in column 0 is what gets recorded and
  // must stay as it was read.
  on("TABMOV", Event::BeforeEdit, [](EventArgs& a) { a.cancel = a.col < 2; });
  // The button closes the form once the recording succeeds and keeps it open after an error; the
  // menu command leaves it open either way.
  on("CMD-SALVAR", Event::Click, [this] {
    if (ACTUALIZAR_TABLAS()) close();
  });
  on("MNU-SALVAR", Event::Click, [this] { ACTUALIZAR_TABLAS(); });
  on("MNU-SALIR", Event::Click, [this] { close(); });
}

// The connection first: a failed one ends the opening with the boxes blank.
void FRMDESPAINSTRUM::abrir() {
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    text("TxtTMov").setText(lkInstrumental().tipo.trimmed());
    text("TxtNMov").setText(lkInstrumental().numero.trimmed());
    MOSTRAR_INSTRUMENTAL_DISPONIBLE();
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-INSTRUMENTAL-DISPONIBLE", e);
  }
}

// Cutting the grid to one row leaves just the titles, so calling this again replaces the list, and
// its ticks, instead of adding to it.
void FRMDESPAINSTRUM::MOSTRAR_INSTRUMENTAL_DISPONIBLE() {
  auto& g = grid("TABMOV");
  g.setRows(1);
  data::Recordset rs(conexion_,
                     "SELECT cod, nombre FROM mae_instrumental WHERE empresa = ? AND estado = "
                     "'Disponible' ORDER BY id",
                     {static_cast<long long>(linkageEmpresa().codigo.value())});
  for (; !rs.eof(); rs.moveNext()) {
    const int r = g.rows();
    g.setRows(r + 1);
    g.setTextMatrix(r, 0, rs["cod"].str());
    g.setTextMatrix(r, 1, rs["nombre"].str());
    g.setTextMatrix(r, 2, "0");
  }
}

bool FRMDESPAINSTRUM::ACTUALIZAR_TABLAS() {
  const auto& g = grid("TABMOV");
  std::vector<std::string> marcados;
  // Row 0 holds the titles. A tick counts whether the cell reads as 1 or as -1.
  for (int r = 1; r < g.rows(); ++r) {
    const long long v = g.value(r, 2).toInt64();
    if (v == 1 || v == -1) marcados.push_back(g.textMatrix(r, 0));
  }
  const auto& l = lkInstrumental();
  try {
    // With nothing ticked no call is made and the result is still true, so the button closes the
    // form.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      for (const std::string& cod : marcados)
        // The texts go blank-padded to their widths; the routine trims them.
        conexion_.execute(
            "CALL sp_movinstrumental(?, ?, ?, ?, ?, ?, 'Remisionado    ', '0', "
            "'REMISIONADO A CIRUGIA')",
            {static_cast<long long>(linkageEmpresa().codigo.value()), records::Text<20>(cod).str(),
             l.tipo.str(), l.numero.str(), static_cast<long long>(l.anio.value()),
             static_cast<long long>(l.id.value())});
    });
    // The grid stays as it is: a second recording calls the routine again
    // for every row still ticked, and the routine refuses an instrument
    // already out.
  } catch (const data::DbError& e) {
    common::reportDbError("ACTUALIZAR-TABLAS", e);
    return false;
  }
  return true;
}

}  // namespace teskal::sales
