// FRMTRIREF: the reference lines and the choice of one.
#include "masters/impuestos/frmtriref.h"

#include "common/forms/db_error_message.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"

namespace teskal::masters {

using namespace forms;

// Lists the lines of one tax form in a grid and returns the one that is double-clicked. The
// request comes from a shared input record and the answer goes to a shared output record, so the
// caller has to fill the first before opening. Opening presets the answer, connects and lists; the
// connection is closed on the Closed event, whichever way the form ends.
FRMTRIREF::FRMTRIREF() : Form("FRMTRIREF") {
  setCaption("Selección renglones y conceptos de formularios tributarios");
  setSize(640, 480);
  auto& g = add<Grid>("TABRENGLON", {0, 0, 640, 480});
  g.setCols(2);
  g.setRows(1);
  g.setHeader(0, "Renglón/Concepto");
  g.setHeader(1, "Nombre del Renglón o Concepto");
  g.setColWidth(0, 1455);
  g.setColWidth(1, 7995);
  g.setColAlignment(0, Align::Right);
  g.setSelectionMode(Grid::SelectionMode::ByRow);
  on(Event::Opened, [this] {
    // Set before connecting, so that a failed connection or a form closed without a choice still
    // answers "0".
    lkTrirefSalida().renglon = "0";
    try {
      conexion_.open(conexionAdo().texto.trimmed());
    } catch (const data::DbError& e) {
      common::reportDbError("", e);
      return;
    }
    MOSTRAR_RENGLONES();
  });
  on(Event::Closed, [this] { conexion_.close(); });
  on("TABRENGLON", Event::DblClick, &FRMTRIREF::elegir);
}

// A form without a version lists the lines of its year; one with a version,
// the lines of that version whatever their year. The code is matched as the
// text typed: a leading blank finds nothing.
void FRMTRIREF::MOSTRAR_RENGLONES() {
  auto& g = grid("TABRENGLON");
  g.setRows(1);
  const auto& e = lkTrirefEntrada();
  const std::string formulario = e.formulario.trimmed();
  const bool sinVersion = e.version.trimmed().empty();
  // The version ends at its first blank: "2 b" is searched as "2". Without a blank, find gives
  // npos and the whole text is used.
  const std::string version = e.version.str().substr(0, e.version.str().find(' '));
  try {
    // Both statements take two parameters in the same order, year or version first and then the
    // form code. The code is compared as text, so "0300" does not match a stored number 300.
    data::Recordset rs(
        conexion_,
        sinVersion ? "SELECT dian_reng, dian_desc FROM ref_dian_formularios WHERE dian_ano = ? "
                     "AND CAST(dian_form AS CHAR) = ? ORDER BY dian_reng"
                   : "SELECT dian_reng, dian_desc FROM ref_dian_formularios WHERE "
                     "dian_ver = ? AND CAST(dian_form AS CHAR) = ? ORDER BY dian_reng",
        {sinVersion ? data::Value(static_cast<std::int64_t>(e.ano.value())) : data::Value(version),
         formulario});
    for (; !rs.eof(); rs.moveNext()) {
      const int n = g.rows();
      g.setRows(n + 1);
      g.setTextMatrix(n, 0, rs["dian_reng"].str());
      g.setTextMatrix(n, 1, rs["dian_desc"].str());
    }
  } catch (const data::DbError& err) {
    common::reportDbError("", err);
  }
}

void FRMTRIREF::elegir() {
  auto& g = grid("TABRENGLON");
  // Row 0 holds the headings, so a double click on an empty list or with no data row current
  // leaves the preset answer and the form open.
  if (g.rows() <= 1 || g.row() < 1) return;
  auto& salida = lkTrirefSalida();
  salida.renglon = g.textMatrix(g.row(), 0);
  salida.descripcion = g.textMatrix(g.row(), 1);
  close();
}

}  // namespace teskal::masters
