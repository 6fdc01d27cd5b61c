/*
 * Lists the products of the session's company in a grid and stores a barcode as soon as its cell
 * has been edited. Opening the form takes the company number, connects and fills the grid; closing
 * it closes the connection. An edit runs one transaction that rewrites the product's barcode and,
 * unless the text is blank, adds a row to mae_prod_bar. The company number read at opening goes
 * into each statement, and the product code comes from the edited grid row.
 */
#include "masters/productos/frmmaebarras.h"

#include <string>

#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/validacion/valbarra.h"
#include "masters/productos/productos_items.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::masters {

using namespace forms;

namespace {

constexpr int kColorBarras = 0xC0FFFF;  // Shape1: the cells that take a barcode
// Grid column numbers; column 0 is the fixed, untitled one. They must keep the order of the title
// list in the constructor, which numbers its columns by counting.
enum Columna { kCodigo = 1, kNombre = 2, kBarras = 3, kLote = 4 };

}  // namespace

FRMMAEBARRAS::FRMMAEBARRAS() : Form("FRMMAEBARRAS") {
  setCaption("Actualiza Códigos de Barras a Lista de Productos");
  setIcon("ICOMAE");
  setSize(820, 560);
  add<MenuBar>("CfMenu1");
  add<Shape>("CmShape1", {4, 4, 812, 552}).setBorderColor(0x808080);
  auto& marca = add<Shape>("Shape1", {700, 8, 20, 12});
  marca.setFilled(true);
  marca.setBackColor(kColorBarras);
  auto& t = add<Grid>("TabBarras", {10, 10, 800, 540});
  t.setCols(5);
  t.setRows(1);
  t.setFixedCols(1);
  t.setEditable(true);
  int c = 0;
  for (const auto& [titulo, ancho] : {std::pair{"", 300},
                                      {"Código", 2000},
                                      {"Nombre del Producto", 5200},
                                      {"Código de Barras", 2600},
                                      {"Lote", 1600}}) {
    t.setHeader(c, titulo);
    t.setColWidth(c, ancho);
    // Only the barcode is typed; the rest is shown.
    t.setColEditable(c, c == kBarras);
    t.setColAlignment(c, Align::Left);
    ++c;
  }
  on(Event::Opened, &FRMMAEBARRAS::abierto);
  on(Event::Closed, &FRMMAEBARRAS::cerrado);
  on("TabBarras", Event::AfterEdit, &FRMMAEBARRAS::cambioCelda);
}

void FRMMAEBARRAS::abierto() {
  empresa_ = linkageEmpresa().codigo.value();
  // Without a connection the list is not read and the grid keeps only its heading row.
  if (!common::abrirConexion(*this, conexion_)) return;
  MOSTRAR_REGISTRO();
}

void FRMMAEBARRAS::cerrado() { conexion_.close(); }

void FRMMAEBARRAS::MOSTRAR_REGISTRO() {
  auto& t = grid("TabBarras");
  try {
    data::Recordset rs(conexion_,
                       "SELECT art_codigo, art_nombre, art_barras FROM mae_productos "
                       "WHERE empresa = ? ORDER BY art_codigo",
                       {empresa_});
    // The rows are dropped only after the query has succeeded, so a failing query leaves the
    // earlier list on view.
    t.setRows(1);
    for (; !rs.eof(); rs.moveNext()) {
      // The old row count is the index of the new row: with only the heading there are 1 row, so
      // the first product lands in row 1.
      const int r = t.rows();
      t.setRows(r + 1);
      t.setTextMatrix(r, kCodigo, rs["art_codigo"].str());
      t.setTextMatrix(r, kNombre, rs["art_nombre"].str());
      t.setTextMatrix(r, kBarras, rs["art_barras"].str());
      t.setCellBackColor(r, kBarras, shape("Shape1").backColor());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Productos", e);
  }
}

void FRMMAEBARRAS::cambioCelda(EventArgs& e) {
  auto& t = grid("TabBarras");
  const int r = e.row;
  const std::string codigo = items::sinBlancosFinales(t.textMatrix(r, kCodigo));
  records::Text<100> escaneado(t.textMatrix(r, kBarras));
  // Positions count from 1. The scan may hold 100 characters, but a plain barcode keeps its first
  // 30; the full text is still needed below to be taken apart.
  records::Text<30> barras(escaneado.sub(1, 30));
  records::Text<30> lote;
  if (escaneado.sub(1, 1) == "°" &&
      linkageEmpresa().tipo.str() == data::fitText("Quorvantis", 20)) {
    // The expiry is split off only because the call returns it; the lot is shown in the grid and
    // neither is stored.
    records::Digits<8> vence;
    VALBARRAQUOV(escaneado, barras, lote, vence);
  }
  const std::string nueva = barras.trimmed();
  const char* paso = "ACTUALIZA PRODUCTO";
  bool existe = true;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      paso = "ACTUALIZA PRODUCTO";
      // FOR UPDATE locks the product row until the transaction ends, so it cannot be deleted
      // between this check and the update.
      data::Recordset rs(conexion_,
                         "SELECT art_codigo FROM mae_productos WHERE empresa = ? AND "
                         "art_codigo = ? FOR UPDATE",
                         {empresa_, codigo});
      existe = !rs.eof();
      if (!existe) return;
      rs.close();
      conexion_.execute(
          "UPDATE mae_productos SET art_barras = ? WHERE empresa = ? AND art_codigo = ?",
          {nueva, empresa_, codigo});
      // Every barcode stored is also kept as an extra one of the product, the
      // earlier ones staying.
      paso = "INSERTA BARRAS";
      if (!nueva.empty())
        conexion_.execute("INSERT INTO mae_prod_bar (empresa, bar_cod, bar_bar) VALUES (?, ?, ?)",
                          {empresa_, codigo, nueva});
    });
  } catch (const data::DbError& err) {
    // Nothing was stored; the cells keep what was typed, taken apart.
    t.setTextMatrix(r, kBarras, nueva);
    t.setTextMatrix(r, kLote, lote.trimmed());
    common::reportDbError(paso, err);
    return;
  }
  // The cell keeps the typed text here and the lot cell is left as it was.
  if (!existe) return;  // a row that is no product of the company
  t.setTextMatrix(r, kBarras, nueva);
  t.setTextMatrix(r, kLote, lote.trimmed());
}

}  // namespace teskal::masters
