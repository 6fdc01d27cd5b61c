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

// A version the reference records (a resolution) takes its own lines; any
// other, blank or the company's own ("1"), the lines of the year.
void FRMTRIREF::MOSTRAR_RENGLONES() {
  auto& g = grid("TABRENGLON");
  g.setRows(1);
  const auto& e = lkTrirefEntrada();
  const std::string version = e.version.trimmed();
  const std::string formulario = e.formulario.trimmed();
  try {
    data::Recordset rs(
        conexion_,
        "SELECT dian_reng, dian_desc FROM ref_dian_formularios WHERE dian_form = ? "
        "AND (CASE WHEN EXISTS (SELECT 1 FROM ref_dian_formularios x WHERE "
        "x.dian_form = ? AND x.dian_version = ?) THEN dian_version = ? ELSE "
        "dian_ano = ? END) ORDER BY dian_reng",
        {formulario, formulario, version, version, static_cast<std::int64_t>(e.ano.value())});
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
  if (g.rows() <= 1 || g.row() < 1) return;
  auto& salida = lkTrirefSalida();
  salida.renglon = g.textMatrix(g.row(), 0);
  salida.descripcion = g.textMatrix(g.row(), 1);
  close();
}

}  // namespace teskal::masters
