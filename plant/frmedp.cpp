/*
 * Captures the quantities produced against an open production order and shows, for the current
 * product, the materials its formula takes, the stock at hand and the resulting cost. abrir sets
 * the working date and then loads the lists; choosing an order fills the product grid through
 * MOSTRAR_ORDENPRODUCCION. Typing or moving in that grid stores the row in filaActual_ and runs
 * MUESTRA_MATERIAS_PRIMAS, which rebuilds the material grid and sets the row's mark and cost. The
 * button, or the menu item, starts GENERAR_MOVIMIENTO_INVENTARIOS. One class serves two forms,
 * told apart by chk_.
 */
#include "plant/frmedp.h"

#include <vector>

#include "common/comprobante/tablas_anio.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/menu_archivo.h"
#include "common/forms/pictures.h"
#include "common/records/capture_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "plant/comprobantes_produccion.h"
#include "plant/grabar_edp.h"
#include "plant/listas_produccion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"

namespace teskal::plant {

using namespace forms;

namespace {

// The code below addresses these columns by number: 1 product code, 3 ordered, 4 produced, 5 the
// mark, 7 the cost. Moving a column means changing those numbers, the editing limits and the
// alignments too.
constexpr forms::GridColumn kProductos[] = {{"Fila", 495},
                                            {"Código Producto", 1800},
                                            {"Nombre Producto", 3165},
                                            {"Cantidad Ordenada", 1830, "#,##0.0000"},
                                            {"Cantidad Producida", 1575, "#,##0.0000"},
                                            {"Fab", 480},
                                            {"Concepto o Comentarios", 7995},
                                            {"Costo Producciòn", 1500, "#,###.##"}};
// Also addressed by number in MUESTRA_MATERIAS_PRIMAS: 5 to 7 are the formula, needed and
// available quantities, 8 tells whether the stock is enough, 9 to 11 are the costs.
constexpr forms::GridColumn kMaterias[] = {{"Fila", 495},
                                           {"Código Materia Prima", 1950},
                                           {"Nombre Materia Prima", 4500},
                                           {"Presentación", 1425},
                                           {"I", 195},
                                           {"Cantidad Fórmula", 1830, "#,##0.0000"},
                                           {"Cantidad a Utilizar", 1560, "#,##0.0000"},
                                           {"Cantidad Disponible", 1575, "#,##0.0000"},
                                           {"Fab", 360},
                                           {"Costo Saldo", 1395, "#,###.##"},
                                           {"Csto Uni Cons", 1395, "#,###.##"},
                                           {"Costo Tot Cons", 1395, "#,###.##"}};

// The boxes that MOSTRAR_ORDENPRODUCCION puts back on their first entry when another order is
// chosen.
constexpr const char* kListas[] = {"cbocome", "cbocoms", "cbobode", "cbobods"};

std::uint32_t empresaSesion() {
  return static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
}

void llenar(ComboBox& cbo, const std::vector<std::string>& entradas) {
  cbo.clear();
  for (const std::string& e : entradas) cbo.addItem(e);
}

// The stock routine tells its own failure; the material is shown with the
// zeros it gave and the next ones are still read.
Saldo saldoMostrado(data::Connection& conexion, int fecha, const std::string& materia, int bodega) {
  try {
    return saldoDe(conexion, empresaSesion(), fecha, materia, bodega);
  } catch (const data::DbError& e) {
    common::reportDbError("TRAESALDO", e);
    return {};
  }
}

}  // namespace

// `chk` picks the form's name, its icon and its menu here, and later the warehouses asked for in
// cargarListas. The rest of the layout and the grid handlers are common to both forms.
FRMEDP::FRMEDP(bool chk) : Form(chk ? "FRMCHKEDP" : "FRMEDP"), chk_(chk) {
  setCaption("Captura Entradas de Producción / Fabricación");
  if (chk_) setIcon("ICOVEN");
  setSize(1000, 660);

  // The two items without keys of their own; the legalisation's menu has
  // none, its button alone starts the posting.
  if (chk_)
    add<MenuBar>("CfMenu1");
  else
    common::menuArchivo(*this, {{"MNU-SALVAR", "&Actualizar Tablas"}}, common::TeclaSalir::Ninguna,
                        "MNU-SEP1");

  add<Frame>("CmShape2", {8, 30, 984, 140}).setCaption("Datos Generales");
  const auto etiqueta = [&](const char* nombre, const char* texto, Rect r) {
    add<Label>(nombre, r).setCaption(texto);
  };
  etiqueta("LBL-IDCLIENTE2", "Orden de Producción", {16, 52, 130, 17});
  add<ComboBox>("cboodp", {150, 50, 330, 21})
      .setToolTip("Seleccione la órden de producción que desea legalizar");
  etiqueta("LBL-IDCLIENTE7", "Fecha", {496, 52, 50, 17});
  add<DatePicker>("fecha", {550, 50, 140, 21});
  etiqueta("LBL-IDCLIENTE", "Responsable", {16, 80, 130, 17});
  auto& responsable = add<TextBox>("TxtIDCliente", {150, 78, 140, 21});
  responsable.setNumeric("ZZZZZ,ZZZ,ZZZ,ZZ9");
  // Typed into at will: nothing reads it back.
  responsable.setToolTip("Identificación del responsable de la producción. <F7> para buscar.");
  add<Label>("LblNomProvee", {296, 80, 390, 17});
  etiqueta("LBL-CTA4", "Comentarios", {16, 108, 130, 17});
  add<TextBox>("TxtConcepto", {150, 106, 540, 21})
      .setToolTip("De el concepto o comentarios sobre el proceso de producción");
  listasProduccion(
      *this, {{"LBL-IDCLIENTE3", "Comprobante Entrada", {16, 136, 130, 17}, {150, 134, 330, 21}},
              {"LBL-IDCLIENTE4", "Comprobante Salida", {496, 136, 130, 17}, {630, 134, 350, 21}},
              {"LBL-IDCLIENTE6", "Bod Producto Terminado", {700, 52, 150, 17}, {700, 72, 280, 21}},
              {"LBL-IDCLIENTE5", "Bod Materias Primas", {700, 98, 150, 17}, {700, 116, 280, 21}}});

  add<Frame>("CmShape3", {8, 176, 984, 250}).setCaption("Detalle de Productos Fabricados");
  auto& tab = add<Grid>("TABMOV", {16, 196, 968, 222});
  tab.setToolTip(
      "Seleccione un registro para ingresar la cantidad producida. La materia prima necesaria se "
      "muestra en la tabla inferior.");
  common::cabecera::columnas(tab, kProductos);
  // Editing is opened for the whole grid and then narrowed by the BeforeEdit handler below, which
  // cancels it in the title row and in columns 0 to 3.
  tab.setEditable(true);
  tab.setColType(5, Grid::ColType::CheckBox);
  for (int c : {3, 4, 7}) tab.setColAlignment(c, Align::Right);
  tab.setColAlignment(0, Align::Right);

  // Created here, the button comes after the products in the tab order.
  auto& salvar = add<PictureButton>("CMD-SALVAR", {950, 606, 42, 42});
  salvar.setPictures(common::picture("actualizar.png"));
  salvar.setToolTip("Actualizar Tablas");

  add<Label>("CmStatic4", {8, 432, 300, 17}).setCaption("Materias Primas");
  auto& mp = add<Grid>("TABMP", {8, 452, 984, 150});
  common::cabecera::columnas(mp, kMaterias);
  mp.setEditable(false);
  mp.setColType(8, Grid::ColType::CheckBox);
  for (int c : {5, 6, 7, 9, 10, 11}) mp.setColAlignment(c, Align::Right);

  on(Event::Opened, &FRMEDP::abrir);
  on(Event::Closed, &FRMEDP::cerrar);
  on("CMD-SALVAR", Event::Click, &FRMEDP::GENERAR_MOVIMIENTO_INVENTARIOS);
  // These items exist only where the menu was built with entries, that is, when chk_ is false.
  if (!chk_) {
    on("MNU-SALVAR", Event::Click, &FRMEDP::GENERAR_MOVIMIENTO_INVENTARIOS);
    on("MNU-SALIR", Event::Click, [this] { close(); });
  }
  on("cboodp", Event::SelChange, &FRMEDP::MOSTRAR_ORDENPRODUCCION);
  on("cboodp", Event::LostFocus, &FRMEDP::validarOrden);
  // The title row and the order's own columns are not typed into.
  on("TABMOV", Event::BeforeEdit, [](EventArgs& a) {
    if (a.row == 0 || a.col < 4) a.cancel = true;
  });
  // A tick in "Fab" reads "-1", as the posting takes it; a tick on a marked
  // row clears it.
  on("TABMOV", Event::ValidateEdit, [this](EventArgs& a) {
    if (a.col != 5) return;
    auto& tab = grid("TABMOV");
    if (tab.editText() != "1") return;
    tab.setEditText(tab.textMatrix(a.row, 5) == "-1" ? "0" : "-1");
  });
  // Runs once the cell holds the new value, so the materials are worked out from the quantity just
  // typed.
  on("TABMOV", Event::AfterEdit, [this](EventArgs& a) {
    filaActual_ = a.row;
    MUESTRA_MATERIAS_PRIMAS();
  });
  // Moving to another product shows its materials without any typing. Moving between columns of
  // the same row recalculates as well, with one balance lookup per material.
  on("TABMOV", Event::RowColChange, [this](EventArgs& a) {
    filaActual_ = a.row;
    MUESTRA_MATERIAS_PRIMAS();
  });
}

// Without a connection nothing is loaded. The order of the steps matters: the date is settled
// first because the order list takes its year from fechaTrabajo_.
void FRMEDP::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  auto& entrada = linkageFrmmovcap();
  // The date arrives as a number, yyyymmdd. 20240500 splits into 2024, 5 and 0, and the day 0 then
  // becomes 1, giving 20240501.
  fechaTrabajo_ = static_cast<int>(entrada.fecha.value());
  // A date the desk passes for a whole month (day 00) opens on its first day.
  Date d{fechaTrabajo_ / 10000, fechaTrabajo_ / 100 % 100, fechaTrabajo_ % 100};
  if (d.day == 0) d.day = 1;
  // An impossible date is not put into the picker, which keeps the date it had, while
  // fechaTrabajo_ keeps the number received.
  if (d.valid()) {
    datePicker("fecha").setDate(d);
    fechaTrabajo_ = fechaDelSelector();
  }
  cargarListas();
  // One row is the title row alone, so both grids start empty.
  grid("TABMOV").setRows(1);
  grid("TABMP").setRows(1);
  if (entrada.modo == "N") {
    entrada.id = 0;
    combo("cboodp").setFocus();
  }
}

void FRMEDP::cerrar() { conexion_.close(); }

// Packs the picker's date into the yyyymmdd number the rest of the form works with: 17 May 2024
// gives 20240517.
int FRMEDP::fechaDelSelector() const {
  const Date d = datePicker("fecha").date();
  return d.year * 10000 + d.month * 100 + d.day;
}

// When chk_ is set the form asks for Todas where the other asks for MateriasPrimas, the role under
// which bodegasProduccion applies the user's grants.
void FRMEDP::cargarListas() {
  CARGAR_CBOODP();
  cargarListasProduccion(*this, conexion_, RolBodega::Todas,
                         chk_ ? RolBodega::Todas : RolBodega::MateriasPrimas, false);
}

void FRMEDP::CARGAR_CBOODP() {
  auto& cbo = combo("cboodp");
  try {
    llenar(cbo, ordenesEnProceso(conexion_, empresaSesion(), fechaTrabajo_ / 10000));
  } catch (const data::DbError& e) {
    // The query runs before llenar empties the box, so after a failure the former entries would
    // still be there to choose from.
    cbo.clear();
    common::reportDbError("CARGAR-CBOODP", e);
  }
}

// Runs when the order box loses the focus. A blank text is the one thing tested; any other is
// accepted as it stands.
void FRMEDP::validarOrden() {
  if (!common::enBlanco(combo("cboodp").text())) return;
  msgBox("Debe seleccionar una órden de producción para legalizar", "Teskal - Valida Campo",
         mb::kCritical);
  combo("cboodp").setFocus();
}

// Starts the capture afresh for the chosen order: lists back on their first entry, both grids
// emptied, no current row, and then the order's lines read in. Quantities typed for the order
// shown before are dropped.
void FRMEDP::MOSTRAR_ORDENPRODUCCION() {
  for (const char* l : kListas) {
    auto& cbo = combo(l);
    // An empty list has no entry 0 to select.
    if (cbo.listCount() > 0) cbo.setListIndex(0);
  }
  auto& tab = grid("TABMOV");
  tab.setRows(1);
  grid("TABMP").setRows(1);
  // An order without lines keeps the responsible and id of the one shown
  // before; with no line marked nothing of it is posted.
  filaActual_ = 0;
  const OrdenElegida o = ordenDeEntrada(combo("cboodp").text());
  tipoOrden_ = o.tipo;
  numeroOrden_ = o.numero;
  anoOrden_ = o.ano;
  // A blank entry gives an empty type and year 0, which would name no table, so it stops here with
  // the grids already cleared.
  if (o.tipo.empty() || o.ano == 0) return;
  try {
    // The tables are those of the order's own year, taken from its entry, and not those of the
    // working date. The LEFT JOIN keeps a line whose product is no longer in mae_productos; its
    // name is shown blank.
    data::Recordset rs(
        conexion_,
        data::substituteYear(
            "SELECT c.cab_id, c.cab_nit, t.TER_NOMBRE, d.det_cod, "
            "IFNULL(p.art_nombre, '') AS art_nombre, d.det_cantidad FROM movinv_det_YYYY d "
            "JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id "
            "LEFT JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod "
            "JOIN vterceros t ON t.TER_NIT = c.cab_nit "
            "WHERE c.empresa = ? AND c.cab_tip = ? AND c.cab_num = ? ORDER BY d.det_id",
            o.ano),
        {empresaSesion(), o.tipo, o.numero});
    for (bool primera = true; !rs.eof(); rs.moveNext()) {
      // The header's columns are repeated in each row of the join, so they are taken from the
      // first one.
      if (primera) {
        ordenId_ = static_cast<unsigned>(rs["cab_id"].int64());
        // The last 14 digits, as the box holds them.
        text("TxtIDCliente").setText(std::to_string(rs["cab_nit"].int64() % 100000000000000LL));
        label("LblNomProvee").setCaption(rs["TER_NOMBRE"].str());
        primera = false;
      }
      // The count includes the title row, so it is also the index of the row about to be added:
      // with the title alone it is 1, the first product.
      const int fila = tab.rows();
      tab.setRows(fila + 1);
      // "Fila" shows the row's number, which our grid does not draw itself.
      tab.setTextMatrix(fila, 0, std::to_string(fila));
      tab.setTextMatrix(fila, 1, rs["det_cod"].str());
      tab.setTextMatrix(fila, 2, common::primeros(rs["art_nombre"].str(), 50));
      // Shown without sign and cut, not rounded, to 2 decimals: -12.345 appears as 12.34.
      tab.setValue(fila, 3, rs["det_cantidad"].decimal().abs().truncate(2));
      // The produced quantity starts at zero and the row unmarked; typing a quantity is what marks
      // it, in MUESTRA_MATERIAS_PRIMAS.
      tab.setValue(fila, 4, Decimal());
      tab.setTextMatrix(fila, 5, "0");
    }
  } catch (const data::DbError& e) {
    // A missing year table gets its own short message; other database failures go to the standard
    // report.
    if (common::faltaTablaDelAno(e, o.ano, {"movinv_cab_", "movinv_det_"}))
      msgBox("Año Sin Tablas de Movimiento", "Teskal - Valida Campo", mb::kCritical);
    else
      common::reportDbError("MOSTRAR-ORDENPRODUCCION", e);
  }
}

// Rebuilds the material grid for row filaActual_ and settles that row's mark and cost. For each
// material it takes the balance at the picker's date in the chosen warehouse and sets it against
// produced quantity times formula quantity.
void FRMEDP::MUESTRA_MATERIAS_PRIMAS() {
  auto& tab = grid("TABMOV");
  const int fila = filaActual_;
  // Row 0 is the title, and also the value set when an order is chosen; a row past the end may be
  // left from a longer order.
  if (fila <= 0 || fila >= tab.rows()) return;
  auto& mp = grid("TABMP");
  mp.setRows(1);
  const std::string producto = common::sinBlancosFinales(tab.textMatrix(fila, 1));
  const Decimal producida = tab.value(fila, 4);
  // The mark is set before the formula is read, so that the checks below can take it away again.
  // Setting it afterwards would hide a shortage.
  if (producida > Decimal()) tab.setTextMatrix(fila, 5, "-1");
  // Read again at each pass, so a date changed since the form opened counts for the balances.
  fechaTrabajo_ = fechaDelSelector();
  const int bodega = bodegaDeEntrada(combo("cbobods").text());
  Decimal costoProduccion;
  try {
    const std::vector<MateriaFormula> formula = formulaDe(conexion_, empresaSesion(), producto);
    // A product without formula has nothing to consume and loses its mark, whatever quantity was
    // typed.
    if (formula.empty()) tab.setTextMatrix(fila, 5, "0");
    for (const MateriaFormula& m : formula) {
      const int r = mp.rows();
      mp.setRows(r + 1);
      mp.setTextMatrix(r, 0, std::to_string(r));
      mp.setTextMatrix(r, 1, m.codigo);
      mp.setTextMatrix(r, 2, m.nombre);
      mp.setTextMatrix(r, 3, m.presentacion);
      mp.setTextMatrix(r, 4, std::to_string(m.controla));
      mp.setValue(r, 5, m.cantidad);
      const Saldo s = saldoMostrado(conexion_, fechaTrabajo_, m.codigo, bodega);
      // Cut to 4 decimals, not rounded. With 5 produced and 0.5 in the formula, 2.5 is needed.
      const Decimal utilizar = producida.mul(m.cantidad, Decimal::kScale).truncate(4);
      mp.setValue(r, 6, utilizar);
      mp.setValue(r, 7, s.cantidad);
      mp.setValue(r, 9, s.costo);
      // The balance's cost over its quantity, cut to 2 decimals and without sign: 100 over 3 gives
      // 33.33. A quantity of zero or less gives a unit cost of 0, which also avoids dividing by
      // zero.
      const Decimal unitario = s.cantidad > Decimal()
                                   ? s.costo.div(s.cantidad, Decimal::kScale).truncate(2).abs()
                                   : Decimal();
      mp.setValue(r, 10, unitario);
      // Uses the unit cost already cut, so the row agrees with what it shows: 2.5 times 33.33 is
      // 83.325, kept as 83.32.
      const Decimal consumido = utilizar.mul(unitario, Decimal::kScale).truncate(2);
      mp.setValue(r, 11, consumido);
      // Adds the amounts after cutting, so the product's cost equals the sum of the column shown.
      costoProduccion += consumido;
      // Only a stock-controlled material short of stock stops the product.
      const bool falta = utilizar > s.cantidad && m.controla == 1;
      // Needing exactly what is available is not a shortage. After a failed balance lookup the
      // available quantity is 0, so a controlled material with any need counts as short.
      mp.setTextMatrix(r, 8, falta ? "0" : "-1");
      // Nothing later in the loop sets the mark again, so one short material is enough to leave
      // the product out.
      if (falta) tab.setTextMatrix(fila, 5, "0");
    }
  } catch (const data::DbError& e) {
    common::reportDbError("MUESTRA-MATERIAS-PRIMA", e);
  }
  // The cost is that of the whole quantity produced, not per unit, and is 0 for a product without
  // formula.
  tab.setValue(fila, 7, costoProduccion);
}

}  // namespace teskal::plant
