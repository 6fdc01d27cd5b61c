// The serial picker of issues.
#include "stock/lotes_series/frmsseries.h"

#include <cstdio>

#include "common/forms/db_error_message.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/lotes_trabajo.h"

namespace teskal::stock {

using namespace forms;

namespace {

// Shows the serials in stock for the product and warehouse held in lkSerie() and stores the ticked
// ones. abrir fills the grid from the year's movement tables, salvar checks the ticks and writes
// the rows, and cerrar ends the dialog. The three share conexion_ and clave_, which abrir must set
// first. The outcome goes back to the caller through lkSerie().aceptado, set to "S" once the rows
// are stored.
constexpr int kSale = 7;

}  // namespace

FRMSSERIES::FRMSSERIES(int anchoSerie) : Form("FRMSSERIES") {
  setCaption("Salida Series de Productos");
  setIcon("ICO-INV");
  setSize(760, 400);
  setResizable(false);
  add<Shape>("CmShape2", {8, 8, 744, 80});
  datosDelProducto(*this, 480);
  add<Label>("TxtFecha", {642, 12, 100, 16}).setCaption(Date::today().text());
  add<Label>("LblSeries", {16, 96, 200, 16}).setCaption("Series Disponibles");
  auto& g = add<Grid>("VsFlexSerie", {8, 116, 744, 230});
  g.setToolTip("Digite Información de la serie");
  g.setRows(1);
  g.setEditable(true);
  // The order here fixes the column numbers used everywhere else: 5 and 6 are the two years, and
  // "Sale" must stay at index kSale. Moving a column means changing abrir and salvar too.
  const GridColumn columnas[] = {{"Serie No.", anchoSerie}, {"Marca", 1500}, {"No. Motor", 1500},
                                 {"No. Chasis", 1500},      {"Color", 1500}, {"Año Fab.", 795},
                                 {"Año Mod.", 795},         {"Sale", 540}};
  setColumns(g, columnas);
  // Only the tick can be edited, so salvar stores the serial data as abrir loaded it.
  for (int c = 0; c < g.cols(); ++c) g.setColEditable(c, c == kSale);
  g.setColAlignment(5, Align::Center);
  g.setColAlignment(6, Align::Center);
  g.setColAlignment(kSale, Align::Center);
  for (int c = 0; c < g.cols(); ++c) g.setCellAlignment(0, c, Align::Center);
  g.setColFormat(5, "0000");
  g.setColFormat(6, "0000");
  g.setColType(kSale, Grid::ColType::CheckBox);
  add<Shape>("CmShape3", {4, 92, 752, 258});
  add<Shape>("CmShape4", {628, 352, 128, 38});
  add<CommandButton>("CMD-SALVAR", {632, 356, 120, 30}).setCaption("Actualizar Tablas");

  on(Event::Opened, &FRMSSERIES::abrir);
  on(Event::Closed, &FRMSSERIES::cerrar);
  on("CMD-SALVAR", Event::Click, &FRMSSERIES::salvar);
}

void FRMSSERIES::abrir() {
  auto& lk = lkSerie();
  // Kept as a copy so that salvar and cerrar work on the same key abrir started with.
  clave_ = lk.seleccion.trimmed();
  mostrarProducto(*this, lk.producto.trimmed(), lk.nombre.trimmed(),
                  Decimal(static_cast<long long>(lk.cantidad.value())));
  Grid& g = grid("VsFlexSerie");
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    // The year is part of the table names, so it is built into the text rather than bound; being
    // an unsigned number, it can add nothing but digits. Zero means no voucher year was given, and
    // today's is taken.
    const unsigned ano = static_cast<unsigned>(lkAnoCom().ano.value());
    const std::string y =
        std::to_string(ano != 0 ? ano : static_cast<unsigned>(Date::today().year));
    // A serial is in stock when its lines bringing goods in outnumber the
    // others; this company's lines count as every stock reading counts them:
    // documents in force of a type that moves stock, a delivery note taken
    // into an invoice among them, but not the invoice's lines of what the
    // note took out. Its vehicle data are those of its first serial row, so
    // no row shows values of two.
    data::Recordset rs(
        conexion_,
        "SELECT v.ser_serie, v.ser_marca AS marca, v.ser_motor AS motor, v.ser_chasis AS chasis, "
        "v.ser_color AS color, v.ser_anof AS anof, v.ser_anom AS anom FROM (SELECT "
        "MIN(s.ser_id) AS fila, SUM(CASE WHEN d.det_cantidad > 0 THEN 1 ELSE -1 END) AS signo "
        "FROM movinv_det_" +
            y + " d JOIN movinv_cab_" + y +
            " c ON c.cab_id = d.cab_id JOIN mae_comprobantes m ON m.empresa = c.empresa AND "
            "m.com_cod = c.cab_tip JOIN movinv_ser_" +
            y +
            " s ON s.cab_id = d.cab_id AND s.det_id = d.det_id WHERE c.empresa = ? AND "
            "c.cab_estado IN ('Activo', 'Retorno', 'Factura') AND d.det_de_remision = 0 AND "
            "(m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1 OR m.com_not = 1) AND "
            "d.det_cod = ? AND d.det_bod = ? GROUP BY s.ser_serie HAVING signo > 0) g JOIN "
            "movinv_ser_" +
            y + " v ON v.ser_id = g.fila ORDER BY v.ser_serie",
        {static_cast<long long>(linkageEmpresa().codigo.value()), lk.producto.trimmed(),
         static_cast<long long>(lk.bodega.value())});
    // Row 0 holds the headings, so the first serial goes to row 1 and the grid needs r + 1 rows.
    for (int r = 1; !rs.eof(); rs.moveNext(), ++r) {
      g.setRows(r + 1);
      g.setTextMatrix(r, 0, rs["ser_serie"].str().substr(0, 30));
      g.setTextMatrix(r, 1, rs["marca"].str());
      g.setTextMatrix(r, 2, rs["motor"].str());
      g.setTextMatrix(r, 3, rs["chasis"].str());
      g.setTextMatrix(r, 4, rs["color"].str());
      g.setTextMatrix(r, 5, rs["anof"].str());
      g.setTextMatrix(r, 6, rs["anom"].str());
      // Rows start unticked; salvar counts and stores only those whose cell reads exactly "1".
      g.setTextMatrix(r, kSale, "0");
    }
    borrarClave(conexion_, "tmp_sel_ser", "tmp_sel", clave_);
  } catch (const data::DbError& e) {
    common::reportDbError("Salida Series de Productos", e);
    // Leaves before the prompt below, so a failed load never asks for serials.
    return close();
  }
  msgBox("Debe ingresar " + lk.cantidad.str() + " series en la cuadrícula",
         "Teskal - Inicia Captura Otros Datos", mb::kInformation);
  // With no serials in stock there is only the heading row, and no row 1 to select.
  if (g.rows() > 1) g.setRowCol(1, kSale);
}

void FRMSSERIES::salvar() {
  const Grid& g = grid("VsFlexSerie");
  const unsigned long long cantidad = lkSerie().cantidad.value();
  unsigned long long marcadas = 0;
  // Each comparison adds 1 or 0, so this counts the ticked rows.
  for (int r = 1; r < g.rows(); ++r) marcadas += g.textMatrix(r, kSale) == "1";
  if (marcadas != cantidad) {
    char s[8];
    // The remainder keeps the number to four digits, which with the terminator fit the buffer; 3
    // is padded to three spaces and a 3.
    std::snprintf(s, sizeof s, "%4llu", cantidad % 10000);
    msgBox(std::string("La cantidad de series seleccionadas debe ser = ") + s,
           "Teskal - Valida Captura de Series", mb::kCritical);
    return;
  }
  try {
    // Clearing and inserting form one unit: if an insert fails, the key's earlier rows are not
    // lost, and saving again does not duplicate them.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      borrarClave(conexion_, "tmp_sel_ser", "tmp_sel", clave_);
      for (int r = 1; r < g.rows(); ++r) {
        if (g.textMatrix(r, kSale) != "1") continue;
        conexion_.execute(
            "INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie, tmp_marca, tmp_motor, tmp_chasis, "
            "tmp_color, tmp_anof, tmp_anom) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {clave_, g.textMatrix(r, 0).substr(0, 30), g.textMatrix(r, 1).substr(0, 20),
             g.textMatrix(r, 2).substr(0, 20), g.textMatrix(r, 3).substr(0, 20),
             g.textMatrix(r, 4).substr(0, 20), anoCelda(g.textMatrix(r, 5)),
             anoCelda(g.textMatrix(r, 6))});
      }
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Salida Series de Productos", e);
    // The form stays open with its ticks and aceptado unchanged, so the user can try again.
    return;
  }
  // Must come after the rows are stored and before close(), because cerrar reads it when the form
  // closes.
  lkSerie().aceptado = "S";
  close();
}

void FRMSSERIES::cerrar() {
  cerrarDialogo(conexion_, lkSerie().aceptado.str(), "tmp_sel_ser", "tmp_sel", clave_);
}

}  // namespace teskal::stock
