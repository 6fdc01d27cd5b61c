/*
 * Lists the result of the procedure sp_fe_control_consecutivo in a two-column grid: summary
 * figures under their labels, and each missing number on a row of its own. Opening the form
 * connects and then runs the procedure for the company, type and range found in the session's
 * linkage records, so these must be filled before the form opens. Closing the form closes the
 * connection.
 */
#include "einvoice/frmctrlnum.h"

#include <string>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "einvoice/einvoice_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::einvoice {

using namespace forms;

namespace {

// The figures' keys, matched exactly (case and blanks count), and their labels.
constexpr struct {
  // A clave must not pass 20 characters, since the comparison pads it by 20 minus its length.
  const char *clave, *etiqueta;
} kCifras[] = {{"01num_ini", "Número Inicial"},
               {"02num_fin", "Número Final"},
               {"03num_regs", "Registros"},
               {"04num_cons", "Consultados"},
               {"05Faltantes", "Faltantes"}};

// The first 20 characters, without trailing blanks.
std::string campo(const data::Field& f) {
  std::string s = f.str(20);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

FRMCTRLNUM::FRMCTRLNUM() : Form("FRMCTRLNUM") {
  setCaption("Control de numeración");
  setSize(360, 420);
  setResizable(false);
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  add<Shape>("CmShape1", {10, 8, 340, 30});
  auto& t = add<Label>("LblGen", {18, 14, 320, 18});
  t.setCaption("CONTROL DE NUMERACION CONSECUTIVA");
  t.setFontBold(true);
  auto& g = add<Grid>("TABMOV", {10, 46, 340, 364});
  g.setCols(2);
  g.setRows(1);
  g.setHeader(0, "Detalle");
  g.setHeader(1, "Número");
  g.setColWidth(0, 3210);
  g.setColWidth(1, 1800);
  g.setColAlignment(1, Align::Right);

  on(Event::Opened, &FRMCTRLNUM::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("MNU-SALIR", Event::Click, [this] { close(); });
}

void FRMCTRLNUM::abrir() {
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError("Conexion-ado", e);
    // Without a connection there is nothing to call; the grid keeps only its header row.
    return;
  }
  MOSTRAR_REGISTRO();
}

void FRMCTRLNUM::MOSTRAR_REGISTRO() {
  auto& g = grid("TABMOV");
  g.setRows(1);
  const auto& k = linkageControlConsecutivo();
  try {
    data::Recordset rs(conexion_, "CALL sp_fe_control_consecutivo(?, ?, ?, ?)",
                       {static_cast<long long>(linkageEmpresa().codigo.value()), k.tipo.trimmed(),
                        k.desde.str(), k.hasta.str()});
    const data::Field uno = rs["tmp_num1"], dos = rs["tmp_num2"];
    for (; !rs.eof(); rs.moveNext()) {
      const std::string clave = uno.str(20);
      // A row whose key is not in kCifras is itself a missing number, shown from tmp_num1. A known
      // key, such as "03num_regs" padded with 10 blanks, becomes "Registros" with the value of
      // tmp_num2.
      std::string etiqueta = "Num Faltante", valor = campo(uno);
      for (const auto& c : kCifras)
        if (clave == std::string(c.clave) + std::string(20 - std::string(c.clave).size(), ' ')) {
          etiqueta = c.etiqueta;
          valor = campo(dos);
        }
      // Row 0 is the header, so the first result finds rows() at 1, grows the grid to 2 and fills
      // row 1.
      const int r = g.rows();
      g.setRows(r + 1);
      g.setTextMatrix(r, 0, etiqueta);
      g.setTextMatrix(r, 1, valor);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("sp_fe_control_consecutivo", e);
  }
}

}  // namespace teskal::einvoice
