/*
 * Runs the capture form for a physical count sheet: opening it fills the lists and either loads
 * the sheet named in the session record or starts an empty one. Grid edits set the stock and
 * difference of the row, and the keys save, add, delete or search lines. The sheet's id lives in
 * TxtNum, where 0 means that no header is stored yet; the first line saved creates it and locks
 * the header fields. bodega_ and fechaConteo_ hold the warehouse and date used when lines are
 * written, and cargando_ silences the warehouse list while code fills it.
 */
#include "stock/conteos/frmfisico.h"

#include <cstdio>
#include <string>

#include "common/documento/traesaldo.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "common/validacion/valart.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"
#include "stock/conteos/fisico_conteo.h"

namespace teskal::stock {

using namespace forms;

namespace {

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";
constexpr const char* kTituloInfo = "Teskal - Valida Información";

// Pads with zeros on the left: 12 at width 9 gives "000000012". The fixed width lets warehouse
// codes be compared as text with the positions cut out of the list items.
std::string digitos(long long n, int ancho) {
  char t[32];
  std::snprintf(t, sizeof t, "%0*lld", ancho, n);
  return t;
}

using common::sinBlancosFinales;

}  // namespace

FRMFISICO::FRMFISICO() : FRMFISICO("FRMFISICO") {}

// Does all the building for whatever name it is given; the constructor without arguments only
// supplies the usual one.
FRMFISICO::FRMFISICO(std::string name) : Form(std::move(name)) {
  setCaption("Captura Conteo Físico de Inventarios");
  setSize(1190, 560);
  // Creates menu entries that are bound by name further down, so the names there must match those
  // given in menuConteo.
  menuConteo(*this, true);

  add<Frame>("FraTitulo", {8, 4, 1174, 30}).setCaption("CONTEO FISICO DE INVENTARIOS");
  add<Frame>("FraParametros", {8, 38, 1174, 96}).setCaption("Parámetros de Conteo");
  add<Label>("LBL-NUM", {20, 60, 60, 17}).setCaption("ID");
  // Read-only because hoja() reads the sheet's id back from this box; a typed number would send
  // lines to another sheet.
  add<TextBox>("TxtNum", {90, 56, 100, 21}).setReadOnly(true);
  add<Label>("LBL-BOD", {210, 60, 70, 17}).setCaption("Bodega");
  add<ComboBox>("CboBod", {290, 56, 300, 21});
  add<Label>("LBL-NUM1", {610, 60, 60, 17}).setCaption("Fecha");
  add<DatePicker>("DTFecha", {680, 56, 120, 21})
      .setToolTip("Seleccione fecha a aplicar los ajustes");
  add<Label>("LBL-COMPENT", {20, 86, 70, 17}).setCaption("Compr. Aj +");
  add<ComboBox>("CboCOMPENT", {90, 82, 300, 21})
      .setToolTip("Seleccione comprobante para Entradas por Ajuste");
  add<Label>("LBL-COMPSAL", {410, 86, 70, 17}).setCaption("Compr. Aj -");
  add<ComboBox>("CboCOMPSAL", {490, 82, 300, 21})
      .setToolTip("Seleccione comprobante para Salidas por Ajuste");
  add<Label>("LBL-BOD1", {20, 110, 70, 17}).setCaption("Comentarios");
  add<TextBox>("TxtComenta", {90, 106, 700, 21});

  // The order of these columns is a contract: this form and the shared count functions address
  // them by index, with 3 as the stock, 4 to 7 handled as counts, 8 as the difference, 9 as the
  // count number and 10 as the mark. Moving one means changing both places.
  static constexpr GridColumn columnas[] = {
      {"ID", 765, "", false, Align::Right},
      {"Código Producto", 1800, "", false, Align::Left},
      {"Nombre del Producto", 4005, "", false, Align::Left},
      {"Saldo", 1530, "#,##0.00000", false, Align::Right},
      {"Conteo 1", 1425, "#,##0.00000", false, Align::Right},
      {"Conteo 2", 1425, "#,##0.00000", false, Align::Right},
      {"Conteo 3", 1425, "#,##0.00000", false, Align::Right},
      {"Costo Unit", 1425, "#,##0.00000", false, Align::Right},
      {"Diferencia", 1425, "#,##0.00000", false, Align::Right},
      {"Col", 300, "", false, Align::Center},
      {"Ajustar", 645, "", false, Align::Center},
      {"DIf Conteos", 960},
      {"Comentarios", 4005, "", false, Align::Left}};
  Grid& tabmov = rejillaMarcada(*this, {8, 140, 1174, 410}, columnas);
  for (int c = 0; c < tabmov.cols(); ++c) tabmov.setCellAlignment(0, c, Align::Center);

  on(Event::Opened, &FRMFISICO::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CboBod", Event::SelChange, &FRMFISICO::cambiarBodega);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("mnu-caldif", Event::Click, &FRMFISICO::recalcular);
  on("MnuGenAj", Event::Click, &FRMFISICO::generarAjustes);
  on("TABMOV", Event::KeyUp, &FRMFISICO::teclaSoltada);
  on("TABMOV", Event::BeforeEdit, &FRMFISICO::antesDeEditar);
  on("TABMOV", Event::ValidateEdit, &FRMFISICO::validarCodigo);
  on("TABMOV", Event::AfterEdit, &FRMFISICO::despuesDeEditar);
}

void FRMFISICO::abrir() {
  // Without a connection nothing below can run, so the form is left as built.
  if (!common::abrirConexion(*this, conexion_)) return;
  datePicker("DTFecha").setDate(Date::today());
  text("TxtNum").setText(std::to_string(linkageFisico().id.value()));
  // One row is the headings alone, so the sheet starts without lines.
  grid("TABMOV").setRows(1);
  // Selecting the first warehouse below raises the list's change event, which would query the
  // sheet's lines in the middle of opening. The flag makes cambiarBodega ignore it, and it is
  // lowered on the failure path too.
  cargando_ = true;
  try {
    MOSTRAR_CBOBOD();
    MOSTRAR_COMP("CboCOMPENT", "Entrada");
    MOSTRAR_COMP("CboCOMPSAL", "Salida");
  } catch (const data::DbError& e) {
    cargando_ = false;
    common::reportDbError("MOSTRAR-LISTAS", e);
    close();
    return;
  }
  cargando_ = false;
  // No sheet was chosen: the form stays empty and ready for a new one, whose header is written
  // with its first line.
  if (linkageFisico().id.value() == 0) return;
  if (!MOSTRAR_COMPROBANTE()) close();
}

void FRMFISICO::MOSTRAR_CBOBOD() {
  ComboBox& cbo = combo("CboBod");
  cbo.clear();
  data::Recordset rs(conexion_,
                     "SELECT cod, nombre FROM mae_bodegas WHERE empresa = ? ORDER BY cod",
                     {linkageEmpresa().codigo.value()});
  for (; !rs.eof(); rs.moveNext()) {
    bodega_ = digitos(rs["cod"].int64(), 9);
    records::Text<100> nombre(rs["nombre"].str());
    // The name in 1-100, ten blanks and the code at 111-119, kept with the
    // item too.
    const std::string item = nombre.str() + std::string(10, ' ') + bodega_;
    cbo.addNamed(item, item);
  }
  if (cbo.listCount() > 0) cbo.setListIndex(0);
}

// Lists the inventory voucher types of one direction, `direccion` being compared with
// com_inv_tip_doc as it stands.
void FRMFISICO::MOSTRAR_COMP(const char* nombreCombo, const char* direccion) {
  ComboBox& cbo = combo(nombreCombo);
  cbo.clear();
  data::Recordset rs(conexion_,
                     "SELECT com_cod, com_nom FROM mae_comprobantes WHERE empresa = ? AND com_inv "
                     "= TRUE AND com_inv_tip_doc = ? AND com_inv_tip_inf = 'na' ORDER BY com_cod",
                     {linkageEmpresa().codigo.value(), std::string(direccion)});
  for (; !rs.eof(); rs.moveNext()) {
    // The five-character code must open the item, because tiposDeAjuste cuts the first five
    // characters back out of it.
    records::Text<5> cod(rs["com_cod"].str());
    records::Text<50> nom(rs["com_nom"].str());
    cbo.addItem(cod.str() + "-" + nom.str());
  }
  // The first type comes preselected, so the refusal for a type not picked is met mainly when the
  // list is empty.
  if (cbo.listCount() > 0) cbo.setListIndex(0);
}

// With nothing selected the result is nine zeros, not an empty text, so callers can turn it into a
// number directly.
std::string FRMFISICO::bodegaElegida() const {
  const std::string t = combo("CboBod").selectedCode();
  // Characters 111-119: a name with accents takes more bytes than characters.
  return t.empty() ? std::string(9, '0') : common::posiciones(t, 111, 9);
}

// A text that is not a number counts as 0, the same as a sheet not stored yet.
long long FRMFISICO::hoja() const {
  const auto d = Decimal::parse(text("TxtNum").text());
  return d ? d->abs().truncate(0).toInt64() : 0;
}

// The sheet named by LINKAGE-FISICO, its header and then every line of all
// its warehouses in line order. False when the sheet is gone.
bool FRMFISICO::MOSTRAR_COMPROBANTE() {
  const long long id = linkageFisico().id.value();
  Grid& g = grid("TABMOV");
  try {
    // This query is the one that checks the company; the query for the lines goes by the sheet's
    // id alone and relies on this check having passed.
    data::Recordset cab(conexion_,
                        "SELECT DATE_FORMAT(fis_fecha, '%Y/%m/%d') AS fecha, fis_comenta FROM "
                        "movinv_cab_fis WHERE empresa = ? AND cab_id = ?",
                        {linkageEmpresa().codigo.value(), id});
    if (cab.eof()) {
      msgBox("No existe el documento de conteo físico", kTituloInfo, mb::kCritical);
      return false;
    }
    // Kept as yyyy/mm/dd: the year is at position 0, the month at 5 and the day at 8, which the
    // cuts below and the header insert depend on.
    fechaConteo_ = cab["fecha"].str();
    text("TxtNum").setText(std::to_string(id));
    datePicker("DTFecha").setDate(Date{std::stoi(fechaConteo_.substr(0, 4)),
                                       std::stoi(fechaConteo_.substr(5, 2)),
                                       std::stoi(fechaConteo_.substr(8, 2))});
    text("TxtComenta").setText(cab["fis_comenta"].str());
    // The date and comment belong to a header already stored, and saving a line does not rewrite
    // them, so they are closed to editing.
    datePicker("DTFecha").setEnabled(false);
    text("TxtComenta").setEnabled(false);

    g.setRows(1);
    // The inner join on products means that a line whose product is no longer in mae_productos
    // does not appear.
    data::Recordset rs(conexion_,
                       "SELECT d.det_id, d.fis_codigo, d.fis_bod, p.art_nombre, d.fis_saldo, "
                       "d.fis_c1, d.fis_c2, d.fis_c3, d.fis_c4, d.fis_diferencia, d.fis_coldif, "
                       "d.fis_concepto FROM movinv_det_fis d INNER JOIN movinv_cab_fis c ON "
                       "d.cab_id = c.cab_id INNER JOIN mae_productos p ON c.empresa = p.empresa "
                       "AND d.fis_codigo = p.art_codigo WHERE c.cab_id = ? ORDER BY d.det_id",
                       {id});
    for (; !rs.eof(); rs.moveNext()) {
      llenarFila(g, rs);
      // A sheet may hold several warehouses: each line is adjusted in its own.
      g.setRowData(g.rows() - 1, rs["fis_bod"].int64());
      // Ends up as the warehouse of the last line read; it selects the list entry below and is the
      // warehouse given to lines added later.
      bodega_ = digitos(rs["fis_bod"].int64(), 9);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-COMPROBANTE", e);
    return false;
  }
  ComboBox& cbo = combo("CboBod");
  // Without the flag, selecting the entry would call MUESTRA_PLANILLA and replace the lines of all
  // warehouses with those of one.
  cargando_ = true;
  for (int i = 0; i < cbo.listCount(); ++i)
    if (common::posiciones(cbo.code(i), 111, 9) == bodega_) {
      cbo.setListIndex(i);
      break;
    }
  cargando_ = false;
  // Locked so that a stored sheet's lines are not reloaded for another warehouse.
  cbo.setEnabled(false);
  return true;
}

void FRMFISICO::cambiarBodega() {
  if (!cargando_) MUESTRA_PLANILLA();
}

// The sheet's lines of the chosen warehouse, by product name.
void FRMFISICO::MUESTRA_PLANILLA() {
  Grid& g = grid("TABMOV");
  // The rows are dropped before the query, so after a fault or with no matches the grid shows no
  // lines of the former warehouse.
  g.setRows(1);
  bodega_ = bodegaElegida();
  try {
    data::Recordset rs(conexion_,
                       "SELECT DATE_FORMAT(c.fis_fecha, '%Y/%m/%d') AS fecha, d.det_id, "
                       "d.fis_codigo, p.art_nombre, d.fis_saldo, d.fis_c1, d.fis_c2, d.fis_c3, "
                       "d.fis_c4, d.fis_diferencia, d.fis_coldif, d.fis_concepto FROM "
                       "movinv_det_fis d INNER JOIN movinv_cab_fis c ON d.cab_id = c.cab_id INNER "
                       "JOIN mae_productos p ON c.empresa = p.empresa AND d.fis_codigo = "
                       "p.art_codigo WHERE c.cab_id = ? AND d.fis_bod = ? ORDER BY p.art_nombre",
                       {hoja(), std::stoll(bodega_)});
    for (; !rs.eof(); rs.moveNext()) {
      // Every row repeats the date of the one header; with no rows, the date held before stays.
      fechaConteo_ = rs["fecha"].str();
      llenarFila(g, rs);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("MUESTRA-PLANILLA", e);
  }
}

// Stops typing in cells that code fills: the id, name, stock, difference and count number. The
// mark in column 10 can be typed over, but despuesDeEditar then sets it again from the difference.
void FRMFISICO::antesDeEditar(EventArgs& e) {
  switch (e.col) {
    case 0:
    case 2:
    case 3:
    case 8:
    case 9:
      e.cancel = true;
      break;
    default:
      break;
  }
}

// A typed product code is checked; the name goes to the row being edited.
void FRMFISICO::validarCodigo(EventArgs& e) {
  Grid& g = grid("TABMOV");
  // A blank code passes unchecked, so a line opened by mistake can be left; ALMACENAR_REGISTRO
  // ignores lines without a code.
  if (e.col != 1 || g.editText().find_first_not_of(' ') == std::string::npos) return;
  records::Text<20> codigo(g.editText().substr(0, 20));
  common::Mensaje mensaje;
  ARTICULO_VAL_T a;
  if (!common::articuloDeInventario(conexion_, codigo, a, mensaje)) {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    e.cancel = true;
    return;
  }
  g.setTextMatrix(e.row, 2, a.art_nombre.trimmed());
  g.setEditText(g.editText().substr(0, 20));
  // The code is passed along because the typed text is still in the editor at this point, not yet
  // in the cell.
  saldoDeLinea(e.row, codigo.trimmed());
  // Goes straight on to the first count, as name and stock are already filled in.
  g.setCol(4);
  g.startEdit();
}

// A line typed on the sheet takes the book stock of its product in the
// sheet's warehouse at the count date, so its difference is what the count
// found over or under the books, not the whole count. A stored line keeps
// the stock it was stored with.
void FRMFISICO::saldoDeLinea(int fila, const std::string& codigo) {
  Grid& g = grid("TABMOV");
  // Only a data row with id 0 and a code goes on; the id is what separates a line being typed from
  // a stored one.
  if (fila < 1 || fila >= g.rows() || !g.value(fila, 0).isZero() || codigo.empty()) return;
  const Date d = datePicker("DTFecha").date();
  records::Digits<8> fecha;
  fecha = static_cast<unsigned long long>(d.year * 10000 + d.month * 100 + d.day);
  records::Digits<4> bodega;
  // The stock lookup takes four digits of the warehouse: "000012345" is looked up as 2345.
  bodega = static_cast<unsigned long long>(std::stoll(bodegaElegida()) % 10000);
  records::Num<16, 2> saldo, costo;
  records::Digits<16> cosuni;
  records::Text<1> hay("N");
  if (auto e = TRAESALDO(conexion_, linkageEmpresa().codigo, fecha, records::Text<20>(codigo),
                         bodega, saldo, costo, cosuni, records::Digits<11>(), hay)) {
    common::reportDbError("TRAESALDO", *e);
    return;
  }
  // The stock has to be in its cell before the next step, because aplicarConteo subtracts what
  // column 3 holds.
  g.setValue(fila, 3, saldo.value());
  // A product changed after counting gets its difference worked out again from the same count:
  // number 2 means column 5. At 0 no count has been typed yet and the difference is left alone.
  const int col = static_cast<int>(g.value(fila, 9).abs().truncate(0).toInt64() % 10);
  if (col >= 1 && col <= 4) aplicarConteo(g, fila, col + 3);
}

// The count typed last decides the difference: after 12 in column 4 and 11 in column 5 against a
// stock of 10, the row holds 1 and count number 2. Any other column only refreshes the mark.
void FRMFISICO::despuesDeEditar(EventArgs& e) {
  Grid& g = grid("TABMOV");
  if (e.row < 1) return;
  if (e.col >= 4 && e.col <= 7)
    aplicarConteo(g, e.row, e.col);
  else
    marcarAjuste(g, e.row);
}

void FRMFISICO::teclaSoltada(EventArgs& e) {
  switch (e.keyCode) {
    case vk::kInsert:
      nuevaLinea();
      break;
    // The save comes first because nuevaLinea moves the cursor, and the save works on the row
    // under the cursor.
    case vk::kEnd:
      ALMACENAR_REGISTRO();
      nuevaLinea();
      break;
    case vk::kDelete:
      ELIMINAR_REGISTRO();
      break;
    case vk::kF7:
      buscarProducto();
      break;
    default:
      break;
  }
}

// Goes to the empty last line, or adds one; never past a line not saved.
void FRMFISICO::nuevaLinea() {
  Grid& g = grid("TABMOV");
  const int fila = g.row();
  if (fila > 0 && fila < g.rows() && g.textMatrix(fila, 0).empty()) {
    msgBox("El registro actual no se ha guardado. Presione <Fin> para guardar el registro",
           kTituloInfo, mb::kCritical);
    return;
  }
  const int ultima = g.rows() - 1;
  // A last line still without a code is reused, so pressing Insert again does not pile up empty
  // rows.
  if (ultima > 0 && sinBlancosFinales(g.textMatrix(ultima, 1)).empty()) {
    g.setRowCol(ultima, 1);
    g.startEdit();
    return;
  }
  g.setRows(g.rows() + 1);
  const int n = g.rows() - 1;
  // Id 0 is what makes ALMACENAR_REGISTRO insert the line, not update it, and lets saldoDeLinea
  // fill in its stock.
  g.setValue(n, 0, Decimal(0));
  g.setTextMatrix(n, 1, "");
  g.setTextMatrix(n, 2, "");
  for (int c = 3; c <= 9; ++c) g.setValue(n, c, Decimal(0));
  g.setTextMatrix(n, 10, "0");
  g.setTextMatrix(n, 11, "");
  g.setRowCol(n, 1);
  g.startEdit();
}

void FRMFISICO::buscarProducto() {
  Grid& g = grid("TABMOV");
  const int fila = g.row();
  // The search works only from the product code cell of a data row; elsewhere the key does
  // nothing.
  if (fila <= 0 || g.col() != 1) return;
  seekformEntrada().tipo = "ART";
  seekformEntrada().ano = std::to_string(datePicker("DTFecha").year());
  // Held by reference, so the reads after the call see what the search wrote into the shared
  // record.
  const auto& salida = seekformSalida();
  // What the search's record holds goes into the line, chosen or not: closed
  // without a choice it still holds what it held before the call.
  common::callForm(*this, "SEEKFORM", "SEEKFORM.dll");
  g.setTextMatrix(fila, 1, salida.codigo.trimmed());
  g.setTextMatrix(fila, 2, salida.nombre.trimmed());
  saldoDeLinea(fila, salida.codigo.trimmed());
  g.setCol(4);
  g.startEdit();
}

// Saves the line under the cursor: an insert, or an update of a stored line.
// The first line of a new sheet writes the header with it, in one transaction.
void FRMFISICO::ALMACENAR_REGISTRO() {
  Grid& g = grid("TABMOV");
  const int fila = g.row();
  if (fila <= 0 || fila >= g.rows()) return;
  // An empty id cell becomes 0, so that the line is read as a new one.
  if (g.textMatrix(fila, 0).empty()) g.setValue(fila, 0, Decimal(0));
  const std::string codigo = sinBlancosFinales(g.textMatrix(fila, 1).substr(0, 20));
  if (codigo.empty()) return;
  const LineaConteo l = leerLinea(g, fila);
  try {
    if (l.id == 0) {
      long long cab = hoja();
      const bool nueva = cab == 0;
      std::string comenta = common::primeros(text("TxtComenta").text(), 255);
      // A new sheet takes its date and warehouse from the controls at this moment; for a stored
      // one, the values already held are used.
      if (nueva) {
        const Date d = datePicker("DTFecha").date();
        char t[16];
        std::snprintf(t, sizeof t, "%04d/%02d/%02d", d.year, d.month, d.day);
        fechaConteo_ = t;
        bodega_ = bodegaElegida();
      }
      long long det = 0;
      // Header and line go in together, so a line that fails to insert does not leave a header
      // without lines.
      data::runUnitOfWork(conexion_, [&](data::Transaction&) {
        if (nueva) {
          conexion_.execute(
              "INSERT INTO movinv_cab_fis (empresa, fis_fecha, fis_comenta) VALUES (?, ?, ?)",
              {linkageEmpresa().codigo.value(),
               fechaConteo_.substr(0, 4) + "-" + fechaConteo_.substr(5, 2) + "-" +
                   fechaConteo_.substr(8, 2),
               comenta});
          // Read right after the header insert, since the line's insert below yields an identity
          // of its own.
          cab = static_cast<long long>(conexion_.lastIdentity());
        }
        conexion_.execute(
            "INSERT INTO movinv_det_fis (cab_id, fis_codigo, fis_bod, fis_saldo, fis_c1, fis_c2, "
            "fis_c3, fis_c4, fis_diferencia, fis_concepto, fis_coldif) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {cab, codigo, std::stoll(bodega_), l.saldo, l.c[0], l.c[1], l.c[2], l.c[3],
             l.diferencia, sinBlancosFinales(l.concepto), l.coldif});
        det = static_cast<long long>(conexion_.lastIdentity());
      });
      // The screen changes only once the transaction has gone through. After a fault TxtNum still
      // says 0, so the next attempt writes the header again.
      if (nueva) {
        text("TxtNum").setText(std::to_string(cab));
        datePicker("DTFecha").setEnabled(false);
        combo("CboBod").setEnabled(false);
        text("TxtComenta").setEnabled(false);
      }
      // With its id in the grid, the line is updated on the next save and not inserted twice.
      g.setValue(fila, 0, Decimal(det));
    } else {
      // A single statement on a stored line, so it needs no unit of work around it.
      conexion_.execute(
          "UPDATE movinv_det_fis SET fis_saldo = ?, fis_c1 = ?, fis_c2 = ?, fis_c3 = ?, fis_c4 = "
          "?, fis_diferencia = ?, fis_concepto = ?, fis_coldif = ? WHERE det_id = ?",
          {l.saldo, l.c[0], l.c[1], l.c[2], l.c[3], l.diferencia, l.concepto, l.coldif, l.id});
    }
  } catch (const data::DbError& e) {
    common::reportDbError("ALMACENAR-REGISTRO", e);
  }
}

void FRMFISICO::ELIMINAR_REGISTRO() {
  Grid& g = grid("TABMOV");
  const int fila = g.row();
  if (fila <= 0 || fila >= g.rows()) return;
  if (g.textMatrix(fila, 0).empty()) g.setValue(fila, 0, Decimal(0));
  if (sinBlancosFinales(g.textMatrix(fila, 1)).empty()) return;
  const long long id = g.value(fila, 0).abs().truncate(0).toInt64();
  // A line never stored has nothing to delete in the database, and its row stays in the grid.
  if (id == 0) return;
  try {
    // The sheet's id is part of the condition, so a line of another sheet cannot be hit.
    conexion_.execute("DELETE FROM movinv_det_fis WHERE cab_id = ? AND det_id = ?", {hoja(), id});
  } catch (const data::DbError& e) {
    common::reportDbError("ELIMINAR-REGISTRO", e);
    return;
  }
  // Reached only after the delete succeeded; on a fault the row stays visible, as its record does.
  g.removeRow(fila);
}

}  // namespace teskal::stock
