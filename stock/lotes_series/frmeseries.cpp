// The serial capture of receipts.
#include "stock/lotes_series/frmeseries.h"

#include "common/forms/db_error_message.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/lotes_series/maquinas_zelquor.h"
#include "stock/lotes_trabajo.h"

namespace teskal::stock {

using namespace forms;
using common::recortar;

namespace {

// Keeps a grid with one row per unit of the line, fills it with the serials already stored and
// writes the accepted ones to tmp_captura_ser in one transaction. Opening must come first: it sets
// clave_ and opens conexion_, which saving and closing then use. The line and its quantity come in
// through lkSerie(), and aceptado goes back through it as the last step of a save. For a "zelquor"
// company the connection to the work-order system is made before all this, and if it fails the
// rest of the opening is skipped.
constexpr const char* kTituloSalvar = "Teskal - Valida Captura de Series";

}  // namespace

FRMESERIES::FRMESERIES() : Form("FrmESeries") {
  setCaption("Entrada Series de Productos");
  setSize(760, 420);
  setResizable(false);
  // Frames around the product data, the series and the accept button.
  add<Shape>("CmShape2", {8, 6, 744, 84});
  add<Shape>("CmShape3", {4, 92, 752, 278});
  add<Shape>("CmShape4", {704, 368, 52, 48});
  datosDelProducto(*this, 480);
  auto& origen = add<Label>("LblOrigen", {420, 64, 80, 16});
  origen.setCaption("Doc.Origen");
  // The origin label and box are created for all companies and stay hidden until abrirZelquor
  // shows them.
  origen.setVisible(false);
  auto& txtOrigen = add<TextBox>("TxtOrigen", {504, 60, 200, 22});
  txtOrigen.setToolTip("Digite el número de documento de origen para importación de series");
  txtOrigen.setVisible(false);
  add<Label>("LblSeries", {16, 96, 200, 16}).setCaption("Series");
  auto& g = add<Grid>("VsFlexSerie", {8, 116, 744, 250});
  g.setToolTip("Digite Información de la serie");
  // Just the title row for now; abrir sets the rows once the quantity is known.
  g.setRows(1);
  g.setFixedCols(0);
  g.setEditable(true);
  // The order matters: abrir, salvar and the import address these columns by number, and the
  // SELECT list follows the same order.
  static constexpr GridColumn columnas[] = {{"Serie No.", 2430, "", false, Align::Left},
                                            {"Marca", 1500, "", false, Align::Left},
                                            {"No. Motor", 1500, "", false, Align::Left},
                                            {"No. Chasis", 1500, "", false, Align::Left},
                                            {"Color", 1500, "", false, Align::Left},
                                            {"Año Fab.", 795, "0000"},
                                            {"Año Mod.", 795, "0000"}};
  setColumns(g, columnas);
  // Alignment is set on the title cells themselves, because most columns below them are aligned
  // left.
  for (int c = 0; c < g.cols(); ++c) g.setCellAlignment(0, c, Align::Center);
  g.setColAlignment(5, Align::Center);
  g.setColAlignment(6, Align::Center);
  botonAceptar(*this, {708, 372, 44, 40});

  on(Event::Opened, &FRMESERIES::abrir);
  on(Event::Closed, &FRMESERIES::cerrar);
  on("CMD-SALVAR", Event::Click, &FRMESERIES::salvar);
  on("TxtOrigen", Event::Return, &FRMESERIES::CARGAR_SERIES_ZELQUOR);
}

// Defined here because the header only declares OrigenMaquinas, and the unique_ptr needs the full
// type to delete it.
FRMESERIES::~FRMESERIES() = default;

// The work-order system's connection, before anything else of the start-up;
// false when the start-up stops there.
bool FRMESERIES::abrirZelquor() {
  label("LblOrigen").setVisible(true);
  text("TxtOrigen").setVisible(true);
  std::optional<common::ConexionOdbc> c;
  try {
    // Two outcomes end the capture: the read fails, or it gives no record. Both report and close
    // the form.
    c = leerConexionZelquor(true);
  } catch (const data::DbError& e) {
    common::reportDbError("Conexión Zelquor", e);
    close();
    return false;
  }
  if (!c) {
    msgBox("No existe registro de Conexión Zelquor!", "", mb::kOkOnly);
    close();
    return false;
  }
  try {
    maquinas_ = std::make_unique<OrigenMaquinas>();
    maquinas_->conectar(*c);
  } catch (const data::DbError& e) {
    // Emptied so that Enter in the origin box does nothing from now on. The form is left open
    // here, with no rows and its own connection still closed.
    maquinas_.reset();
    // Named by the head of its connection text, which stops long before
    // the password.
    common::reportDbError(("DRIVER=" + c->driver + ";SERVER=" + c->servidor).substr(0, 20), e);
    return false;
  }
  return true;
}

void FRMESERIES::CARGAR_SERIES_ZELQUOR() {
  // Null when the company has no work-order system or its connection failed.
  if (!maquinas_) return;
  // Cut to 30 characters, then stripped of trailing blanks. For a text of blanks alone
  // find_last_not_of gives npos, which plus 1 is 0, so the whole text is erased.
  std::string origen = common::primeros(text("TxtOrigen").text(), 30);
  origen.erase(origen.find_last_not_of(' ') + 1);
  std::string producto = lkSerie().producto.trimmed();
  std::vector<std::string> series;
  try {
    series = maquinas_->series(origen, producto);
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-SERIES-ZELQUOR", e);
    return;
  }
  Grid& g = grid("VsFlexSerie");
  // Stops at the shorter of the two: with 3 units and 5 machines the last two serials are left
  // out, and with 2 machines row 3 keeps what it had. The other columns are not touched.
  for (int r = 1; r < g.rows() && r <= static_cast<int>(series.size()); ++r)
    g.setTextMatrix(r, 0, series[r - 1]);
}

void FRMESERIES::abrir() {
  // The literal goes through the same 20-character field type, so that both sides are compared in
  // the same form.
  if (linkageEmpresa().tipo.str() == records::Text<20>("zelquor").str() && !abrirZelquor()) return;
  auto& lk = lkSerie();
  clave_ = lk.seleccion.trimmed();
  mostrarProducto(*this, lk.producto.trimmed(), lk.nombre.trimmed(),
                  Decimal(static_cast<long long>(lk.cantidad.value())));
  Grid& g = grid("VsFlexSerie");
  // The remainder keeps the count at 99,999,999 or less, which fits an int together with the title
  // row.
  const int filas = static_cast<int>(lk.cantidad.value() % 100'000'000);
  // Sized from the quantity before the read, so units without a stored serial still get their
  // blank row.
  g.setRows(filas + 1);
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    data::Recordset rs(
        conexion_,
        "SELECT tmp_serie, tmp_marca, tmp_motor, tmp_chasis, tmp_color, tmp_anof, "
        "tmp_anom FROM tmp_detalle_ser WHERE tmp_id = ? AND tmp_id_det = ?",
        {static_cast<long long>(lk.tmpId.value()), static_cast<long long>(lk.idDet.value())});
    // Ends at the unit count too: if the quantity was lowered from 5 to 3, the last two stored
    // serials are not shown.
    for (int r = 1; r <= filas && !rs.eof(); rs.moveNext(), ++r) {
      int c = 0;
      // The names run in grid order while c counts up from 0, so tmp_anom lands in column 6.
      for (const char* col : {"tmp_serie", "tmp_marca", "tmp_motor", "tmp_chasis", "tmp_color",
                              "tmp_anof", "tmp_anom"})
        g.setTextMatrix(r, c++, rs[col].str());
    }
    // Clears what an earlier capture left under this key. It sits in the same try, so a failure
    // here also suppresses the reminder below.
    borrarClave(conexion_, "tmp_captura_ser", "tmp_tabla", clave_);
  } catch (const data::DbError& e) {
    common::reportDbError("Entrada Series de Productos", e);
    return;
  }
  // Reached when the whole start-up worked, so the reminder never follows an error message.
  msgBox("Debe ingresar " + lk.cantidad.str() + " series en la cuadrícula",
         "Teskal - Inicia Captura Otros Datos", mb::kInformation);
}

void FRMESERIES::salvar() {
  const Grid& g = grid("VsFlexSerie");
  // Cut by characters, as the columns count them, never inside a character.
  auto serie = [&](int r) { return common::primeros(g.textMatrix(r, 0), 30); };
  // The repeat test compares the serials as 30-character fields, blank-filled:
  // trailing blanks do not tell two serials apart.
  auto campo = [&](int r) { return common::sinBlancosFinales(serie(r)); };
  // Blank serials are looked for first. Otherwise two empty rows would compare equal and be
  // reported as repeated instead of missing.
  for (int r = 1; r < g.rows(); ++r)
    if (recortar(serie(r)).empty()) {
      msgBox("Faltan series en la cuadrícula", kTituloSalvar, mb::kCritical);
      return;
    }
  // Starting j at i + 1 compares each pair once and no row with itself; 3 rows make 3 comparisons.
  for (int i = 1; i < g.rows(); ++i)
    for (int j = i + 1; j < g.rows(); ++j)
      if (campo(i) == campo(j)) {
        msgBox("Serie repetida en la cuadrícula", kTituloSalvar, mb::kCritical);
        return;
      }
  // Closed if the start-up failed. Nothing is written then, aceptado keeps its value and the form
  // stays open.
  if (!conexion_.isOpen()) return;
  try {
    // The delete and the inserts succeed or fail together, so a bad row leaves no partial set and
    // a repeated save does not double the rows. The serial is stored as typed up to 30 characters,
    // with the trailing blanks that the repeat test ignored.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      borrarClave(conexion_, "tmp_captura_ser", "tmp_tabla", clave_);
      for (int r = 1; r < g.rows(); ++r)
        conexion_.execute(
            "INSERT INTO tmp_captura_ser (tmp_tabla, tmp_serie, tmp_marca, tmp_motor, "
            "tmp_chasis, tmp_color, tmp_anof, tmp_anom) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {clave_, serie(r), common::primeros(g.textMatrix(r, 1), 20),
             common::primeros(g.textMatrix(r, 2), 20), common::primeros(g.textMatrix(r, 3), 20),
             common::primeros(g.textMatrix(r, 4), 20), anoCelda(g.textMatrix(r, 5)),
             anoCelda(g.textMatrix(r, 6))});
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Entrada Series de Productos", e);
    return;
  }
  // Set after the transaction has ended and before close(), because the closing handler reads it.
  lkSerie().aceptado = "S";
  close();
}

// Runs for any closing, after a save or without one; the answer passed on tells the two apart.
void FRMESERIES::cerrar() {
  cerrarDialogo(conexion_, lkSerie().aceptado.str(), "tmp_captura_ser", "tmp_tabla", clave_);
  maquinas_.reset();
}

}  // namespace teskal::stock
