// FRMTRICTA: the account list and the range of the selection.
#include "masters/impuestos/frmtricta.h"

#include "common/forms/db_error_message.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/records/records.h"

namespace teskal::masters {

using namespace forms;

// Fills a two-column grid with the accounts of one company and year, and turns the rows selected
// at closing into a code range. Opening connects and then lists; a failed connection is reported
// and leaves just the header row. The range is worked out by the Closed handler, so there is no
// separate accept step, and it goes out through a shared session record.
FRMTRICTA::FRMTRICTA() : Form("FRMTRICTA") {
  setCaption("Selección cuentas que suman en renglones");
  setSize(640, 480);
  auto& g = add<Grid>("TABCUENTAS", {0, 0, 640, 480});
  g.setCols(2);
  g.setRows(1);
  g.setHeader(0, "Código");
  g.setHeader(1, "Nombre de la cuenta");
  g.setColWidth(0, 1455);
  g.setColWidth(1, 7995);
  g.setColAlignment(0, Align::Left);
  g.setColAlignment(1, Align::Left);
  g.setSelectionMode(Grid::SelectionMode::ByRow);
  on(Event::Opened, [this] {
    try {
      conexion_.open(conexionAdo().texto.trimmed());
    } catch (const data::DbError& e) {
      common::reportDbError("", e);
      return;
    }
    MOSTRAR_CUENTAS();
  });
  on(Event::Closed, &FRMTRICTA::cerrar);
}

void FRMTRICTA::MOSTRAR_CUENTAS() {
  auto& g = grid("TABCUENTAS");
  g.setRows(1);
  try {
    // ORDER BY 1 sorts by the computed code that the grid shows, not by the stored column, so a
    // block of adjacent rows is also a range in the displayed order.
    data::Recordset rs(conexion_,
                       "SELECT teskalmskcod2(puc_cod, puc_desc) AS puc_cod, puc_nom FROM mae_puc "
                       "WHERE empresa = ? AND puc_ano = ? ORDER BY 1",
                       {linkageEmpresa().codigo.value(), lkTrictaEntrada().ano.value()});
    for (; !rs.eof(); rs.moveNext()) {
      const int n = g.rows();
      g.setRows(n + 1);
      g.setTextMatrix(n, 0, rs["puc_cod"].str(20));
      g.setTextMatrix(n, 1, rs["puc_nom"].str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("", e);
  }
}

void FRMTRICTA::cerrar() {
  auto& salida = lkTrictaSalida();
  salida.clear();
  auto& g = grid("TABCUENTAS");
  // Row 0 is the header. With rows 2, 3 and 6 selected, desde takes row 2, hasta moves on to row
  // 3, and row 4 ends the loop, so row 6 is left out.
  for (int r = 1; r < g.rows(); ++r) {
    if (g.rowSelected(r)) {
      const records::Text<20> codigo(g.textMatrix(r, 0));
      if (salida.desde.isBlank()) salida.desde = codigo;
      salida.hasta = codigo;
    } else if (!salida.desde.isBlank()) {
      break;
    }
  }
  std::string hasta = salida.hasta.str();
  // A code 2408 followed by blanks becomes 2408 followed by nines, which sorts no lower than
  // longer numeric codes that begin with 2408.
  for (char& c : hasta)
    if (c == ' ') c = '9';
  salida.hasta = hasta;
  conexion_.close();
}

}  // namespace teskal::masters
