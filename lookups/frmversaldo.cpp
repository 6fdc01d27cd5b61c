/*
 * Shows one product's balance in each warehouse in a read-only grid. The constructor lays out the
 * controls and binds the events; the work happens on opening, which takes product, date and
 * company from shared session records, opens the form's own connection, calls a stored procedure
 * and copies its rows. A database error empties the grid and is told in a message box. Closing the
 * form closes the connection.
 */
#include "lookups/frmversaldo.h"

#include <string>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "lookups/seekform_celdas.h"
#include "lookups/seekform_pictures.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::lookups {

FRMVERSALDO::FRMVERSALDO() : Form("FRMVERSALDO") {
  using namespace forms;
  setCaption("Saldos del Producto");
  setIcon(imagen(kIconoBuscar));
  setSize(470, 330);
  setResizable(false);

  auto& banda = add<Shape>("Shape1", {0, 0, 470, 62});
  banda.setFilled(true);
  banda.setBackColor(0xD6E3F0);
  banda.setBorderColor(0xD6E3F0);
  auto& rotulo = add<Label>("LBLPROD", {10, 8, 80, 18});
  rotulo.setCaption("Producto :");
  rotulo.setTransparent(true);
  rotulo.setForeColor(0x1F3864);
  rotulo.setFontBold(true);
  add<TextBox>("txtCodArt", {90, 6, 160, 22});
  add<TextBox>("txtNomArt", {90, 32, 370, 22});

  auto& tabla = add<Grid>("TABMOV", {10, 72, 450, 248});
  tabla.setEditable(false);
  tabla.setSelectionMode(Grid::SelectionMode::ByRow);
  tabla.setCols(3);
  tabla.setHeader(0, "Código");
  tabla.setColWidth(0, 1275);
  tabla.setColAlignment(0, Align::Right);
  tabla.setHeader(1, "Nombre de la Bodega");
  tabla.setColWidth(1, 4005);
  tabla.setColAlignment(1, Align::Left);
  tabla.setHeader(2, "Saldo");
  tabla.setColWidth(2, 1350);
  tabla.setColAlignment(2, Align::Right);

  on(Event::Opened, &FRMVERSALDO::opened);
  on(Event::Closed, [this] { conexion_.close(); });
}

void FRMVERSALDO::opened() {
  forms::Grid& tabla = grid("TABMOV");
  const LK_SEEKFORM_SALDO_T& saldo = lkSeekformSaldo();
  try {
    // The connection first: the grid and the product are set once it is open.
    conexion_.open(conexionAdo().texto.trimmed());
    tabla.setRows(1);
    tabla.setFixedCols(0);
    text("txtCodArt").setText(saldo.codigo.trimmed());
    text("txtNomArt").setText(saldo.nombre.trimmed());
    // The four values bind by position: company, date, a zero and the product code.
    data::Recordset rs(
        conexion_, "CALL sp_consulta_invsaldo(?, ?, ?, ?)",
        {linkageEmpresa().codigo.value(), saldo.fecha.str(), 0, saldo.codigo.trimmed()});
    // Row 0 is the header, so three warehouses make four rows, filled from 1 to 3.
    tabla.setRows(1 + static_cast<int>(rs.recordCount()));
    for (int fila = 1; !rs.eof(); ++fila, rs.moveNext()) {
      records::Digits<11> bodega;
      bodega = numero(rs["det_bod"].str());
      tabla.setValue(fila, 0, Decimal(static_cast<long long>(bodega.value())));
      tabla.setTextMatrix(fila, 1, celda(rs["nombre"].str(), 255));
      tabla.setValue(fila, 2, numero(rs["saldo"].str()));
    }
  } catch (const data::DbError& e) {
    // The error may come after the rows were sized or partly filled; going back to the header
    // alone keeps a partial list from being read as the whole stock.
    tabla.setRows(1);
    forms::msgBox(data::errorMessage("Saldos del Producto", e), std::string(data::kErrorTitle),
                  forms::mb::kCritical);
  }
}

}  // namespace teskal::lookups
