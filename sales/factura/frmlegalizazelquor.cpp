/*
 * Opens a session on an outside database, lists its orders for choosing, and on save turns the
 * ticked grid rows into records of the prior-line file. The constructor lays out the controls and
 * binds the events, and the rest runs from those events. Opening takes the output path from
 * LK-LEGALIZA first, then reads the connection record, then connects and fills the list. The
 * session lives in sesion_ until the dialog closes, and the path in ruta_ is what the save writes
 * to.
 */
#include "sales/factura/frmlegalizazelquor.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/documento/cabecera_captura.h"
#include "common/documento/linea_previa.h"
#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/odbc/conexion_zelquor.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/documento/legaliza_seleccion.h"

namespace teskal::sales {

using namespace forms;

namespace {

using common::relleno;

}  // namespace

FRMLEGALIZAZELQUOR::FRMLEGALIZAZELQUOR() : Form("FRMLEGALIZAZELQUOR") {
  setCaption("Facturación de Ordenes de Trabajo Zelquor");
  setIcon("ICOVEN");
  setSize(800, 440);
  legaliza::menu(*this);
  add<Label>("CmStatic1", {12, 8, 400, 18}).setCaption("Seleccione Comprobante para Facturar");
  add<Label>("LBL-NUM", {12, 32, 90, 18}).setCaption("Número");
  add<ComboBox>("Cbonum", {100, 30, 460, 21})
      .setToolTip("Seleccione el número del comprobante a legalizar");
  auto& salvar = add<PictureButton>("CMD-SALVAR", {746, 24, 42, 42});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
  add<Label>("CmStatic3", {12, 64, 400, 18}).setCaption("Productos a Facturar");
  // The frames around the list and around the grid.
  add<Shape>("CmShape1", {6, 4, 560, 54});
  add<Shape>("CmShape3", {6, 60, 788, 370});
  auto& g = add<Grid>("TABMOV", {12, 84, 776, 340});
  static constexpr forms::GridColumn col[] = {
      {"Fila", 495, ""},
      {"Código Producto", 1800, "", false, forms::Align::Left},
      {"Nombre del Producto", 3000, "", false, forms::Align::Left},
      {"Lote Desp", 1095, ""},
      {"Cant. x Leg.", 1515, ""},
      {"Cant. a Legalizar", 1395, ""},
      {" Incluir Cons", 960, ""},
      {"IDDet", 960, ""},
      {"IDLot", 960, ""},
      {"Valor Unitario", 1485, ""}};
  common::cabecera::columnas(g, col);
  g.setFixedRows(1);
  g.setEditable(true);
  g.setColFormat(4, "#,##0.000");
  g.setColFormat(5, "#,##0.000");
  g.setColType(6, Grid::ColType::CheckBox);
  // Columns 7 and 8 stay out of sight but carry the line and lot ids that ACTUALIZAR_TABLAS copies
  // into each record.
  g.setColHidden(7, true);
  g.setColHidden(8, true);

  on(Event::Opened, &FRMLEGALIZAZELQUOR::abrir);
  on(Event::Closed, [this] { sesion_.reset(); });
  legaliza::botones(*this, [this] { return ACTUALIZAR_TABLAS(); });
  // Only the quantity, the tick and the unit value can be edited. The pending quantity in column 4
  // must stay as loaded, since validarCantidad measures column 5 against it.
  on("TABMOV", Event::BeforeEdit,
     [](EventArgs& a) { a.cancel = a.col != 5 && a.col != 6 && a.col != 9; });
  on("TABMOV", Event::ValidateEdit, &FRMLEGALIZAZELQUOR::validarCantidad);
}

// Defined here because the header only forward-declares SesionZelquor, and unique_ptr needs the
// complete type to delete it.
FRMLEGALIZAZELQUOR::~FRMLEGALIZAZELQUOR() = default;

void FRMLEGALIZAZELQUOR::abrir() {
  // Positions count from 1, so this is the blank-padded tail, 85 to 340, of the 340-character
  // record. If it is all blanks, find_last_not_of gives npos, npos + 1 wraps to 0 and the path
  // becomes empty.
  ruta_ = lkLegaliza().datos.sub(85, 256);
  ruta_.erase(ruta_.find_last_not_of(' ') + 1);
  std::optional<common::ConexionOdbc> c;
  try {
    c = common::leerConexionZelquor(true);
  } catch (const data::DbError& e) {
    common::reportDbError(common::kArchivoZelquor, e);
    close();
    return;
  }
  if (!c) {
    msgBox("No existe registro de Conexión Zelquor!");
    close();
    return;
  }
  try {
    sesion_ = std::make_unique<common::SesionZelquor>();
    // The work orders' text: driver, server, user, password, database.
    sesion_->conectar(*c, {}, common::OrdenOdbc::BaseAlFinal);
    // The password is overwritten once the connection is made. The handler below repeats it
    // because a failed conectar never gets here; there the error is reported and the dialog stays
    // open.
    std::fill(c->clave.begin(), c->clave.end(), '\0');
    cargarOrdenes();
  } catch (const data::DbError& e) {
    std::fill(c->clave.begin(), c->clave.end(), '\0');
    common::reportDbError("CONEXION ZELQUOR", e);
  }
  // One row is just the heading, so the save loop, which starts at row 1, finds nothing.
  grid("TABMOV").setRows(1);
  combo("Cbonum").setFocus();
}

void FRMLEGALIZAZELQUOR::cargarOrdenes() {
  auto& c = combo("Cbonum");
  c.clear();
  // Grouping by every selected column lists an order stored twice with the same client once, and
  // the outer join keeps orders without a matching client. Numbers are cut or padded to 20, so the
  // bars line up.
  for (const auto& fila : sesion_->consultar(
           "SELECT ORT_OT.ORT_NUMERO, CLI_CLIENTE.CLI_RAZONSOCIAL, CLI_CLIENTE.CLI_NIT FROM "
           "ORT_OT LEFT OUTER JOIN CLI_CLIENTE ON ORT_OT.ORT_IDCLIENTE = "
           "CLI_CLIENTE.CLI_IDLCLIENTE WHERE (ORT_OT.ORT_IDESTADO = 27) GROUP BY "
           "ORT_OT.ORT_NUMERO, CLI_CLIENTE.CLI_RAZONSOCIAL, CLI_CLIENTE.CLI_NIT ORDER BY "
           "ORT_OT.ORT_NUMERO",
           2))
    c.addItem(relleno(fila[0].substr(0, 20), 20) + " | " + common::primeros(fila[1], 60));
}

void FRMLEGALIZAZELQUOR::validarCantidad(EventArgs& a) {
  legaliza::cantidadValida(
      grid("TABMOV"), a, 4, 5,
      "La cantidad a validar no puede ser mayor a la cantidad original en el documento");
}

// A work order names no document of ours: the caller's record gets the
// document fields blank (so the invoice stores no earlier document's type
// and number), and the file holds the ticked rows with a quantity, without
// document, warehouse, lot or year.
bool FRMLEGALIZAZELQUOR::ACTUALIZAR_TABLAS() {
  // Done before the file is written, so the header is blank even if that write fails.
  legaliza::escribirElegido("", legaliza::Documento{}, false);
  const auto& g = grid("TABMOV");
  std::vector<std::optional<std::string>> registros;
  for (int r = 1; r < g.rows(); ++r) {
    if (g.textMatrix(r, 6).find_first_not_of(' ') == std::string::npos) continue;
    // The last digit decides the tick: 1 or 11 counts, 0 or 10 does not.
    if (g.value(r, 6).abs().toInt64() % 10 != 1) continue;
    // The sign is dropped and decimals past the third are cut: -1.5 is saved as 1.5, while 0.0004
    // becomes 0 and the row is left out.
    const Decimal cantidad = g.value(r, 5).abs().truncate(3);
    if (cantidad.isZero()) continue;
    REG_LINEA_PREVIA_T x;
    x.detId = static_cast<std::uint64_t>(g.value(r, 7).abs().toInt64());
    x.lotId = static_cast<std::uint64_t>(g.value(r, 8).abs().toInt64());
    x.cantidad = cantidad;
    x.precio = g.value(r, 9).abs().truncate(2);
    registros.push_back(os::encodeRecord(x));
  }
  // The work orders' caller reads nothing back from the file: a failed
  // write is not told and the save goes on as a written one.
  legaliza::escribirArchivo(ruta_, kArchivoLineaPrevia, registros, false);
  return true;
}

}  // namespace teskal::sales
