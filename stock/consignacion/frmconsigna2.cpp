// The consignment purchase's frame: its controls and events, the opening,
// the product and warehouse pickers, the movements and lot balances of the
// chosen pair, the quantities chosen, the buy into the purchase lines, the
// supplier check and the master search.
#include "stock/consignacion/frmconsigna2.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/valtercree.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/consignacion/frmconsigna.h"

namespace teskal::stock {

using namespace forms;

namespace {

using common::primeros;
using common::recortar;

// The cells of VSFlex are reached through the m indices, so the order of these entries and those
// indices have to change together. The last column carries the text "FAC" that decides whether a
// row may be marked, and its title repeats that of the first.
constexpr GridColumn kMov[] = {
    {"Tipo Comp.", 960, "", false, Align::Left},
    {"Número", 1230, "", false, Align::Right},
    {"Fecha", 1005, "Short Date", false, Align::Center},
    {"Cantidad", 1305, "#,##0.000", false, Align::Right},
    {"Lote", 1440, "", false, Align::Left},
    {"Saldo", 1140, "#,##0.00", false, Align::Right},
    {"Cprar", 510, "", false, Align::Center},
    {"Cant Compra", 1350},
    {"Id Det", 960},
    {"I", 255},
    {"L", 255},
    {"S", 255},
    {"Fecha Lote", 1095},
    {"Fecha Vence", 1095},
    {"Tipo Comp", 960, "", true},
};
// The s indices address these columns in the same way. There is one row per lot and pair of dates,
// and "Cant Compra" is the one cell the user may type in.
constexpr GridColumn kSaldo[] = {
    {"Lote", 1440, "", false, Align::Left},
    {"Saldo", 1140, "#,##0.00", false, Align::Right},
    {"Cant Compra", 1350},
    {"I", 255},
    {"L", 255},
    {"S", 255},
    {"Fecha Lote", 1095},
    {"Fecha Vence", 1095},
};
// The c indices address these columns. Lines come from two sources: a marked movement fills the
// last three columns with its type, number and date, while a line bought from the balance leaves
// them blank and has 0 in "Id Det".
constexpr GridColumn kCompra[] = {
    {"Cod Producto", 1305, "", false, Align::Left},
    {"Bod Cg", 720, "0000"},
    {"Lote", 960},
    {"Cantidad", 1230, "", false, Align::Right},
    {"Costo Unit", 1335, "#,###.##", false, Align::Right},
    {"Costo Total", 1305, "#,##0.000", false, Align::Right},
    {"Id Det", 960},
    {"I", 255},
    {"L", 255},
    {"S", 255},
    {"Fecha Lote", 1095},
    {"Fecha Vence", 1095},
    {"Cod Iva", 690},
    {"% IVA", 750, "#,###.##"},
    {"Inc Iva", 570},
    {"Tipo Comp", 960},
    {"Número", 960},
    {"Fecha", 960},
};
constexpr GridColumn kContab[] = {
    {"cuenta", 960, "", false, Align::Left},
    {"tipo", 390},
    {"base", 1395, "Currency"},
    {"tope", 1200, "Currency"},
    {"porc", 960, "#,##0.0000"},
    {"valor", 1395, "Currency"},
};
// Thirteen titles, matched by position with the thirteen columns that rejillas gives the hidden
// grid; a title added or dropped here needs the two counts there changed as well.
constexpr const char* kVsflexcompra[] = {
    "Cod Producto", "Lote",        "Cantidad", "Costo Unit", "Costo Total", "I", "L", "S",
    "Fecha Lote",   "Fecha Vence", "Cod Iva",  "% IVA",      "Inc Iva"};

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";

using common::relleno;

// Keeps a flag to its last digit, so 1 gives "1" and 12 gives "2". The product entry is read back
// by position, so each flag has to take exactly one character, which holds for values of zero or
// more.
std::string digito(long long v) { return std::to_string(v % 10); }

// A number cell or box of the user's: blank or not a number gives nothing.
std::optional<Decimal> leido(const std::string& texto) { return Decimal::parse(recortar(texto)); }

// Row 0 is left as the title row, which is why the loops over these grids start at row 1 and why
// setRows(1) is how a grid is emptied.
void columnas(Grid& g, std::span<const GridColumn> cols) {
  g.setRows(1);
  g.setFixedCols(0);
  setColumns(g, cols);
}

// The line's quantity, unit cost and total hold twelve integer digits: a
// number taken into them loses the digits above, as a short field does.
Decimal doceEnteros(const Decimal& d) {
  // The whole part is cut and the fraction put back afterwards. With 1234567890123.45 the whole
  // part has thirteen digits, its last twelve are 234567890123, and the result is 234567890123.45.
  // For a negative number the fraction is negative too, so the kept digits are subtracted to leave
  // both parts with the same sign.
  const Decimal entero = d.truncate(0);
  const std::string cifras = entero.abs().toString(0);
  if (cifras.size() <= 12) return d;
  const Decimal resto = Decimal::fromString(cifras.substr(cifras.size() - 12));
  return (d - entero) + (d.isNegative() ? -resto : resto);
}
}  // namespace

// The three calls build on each other: eventos binds its handlers by control name, so the controls
// and the grids have to exist first. Nothing here reads the database; that waits for the Opened
// event.
FRMCONSIGNA2::FRMCONSIGNA2() : Form("FRMCONSIGNA2") {
  setCaption("Legalización de Entradas a Bodegas provisionales o consignación");
  setIcon("ICO-INV");
  setSize(1010, 800);
  setResizable(false);
  controles();
  rejillas();
  eventos();
}

void FRMCONSIGNA2::controles() {
  add<Shape>("CmShape1", {4, 4, 1002, 792});
  add<Label>("LblProd", {12, 8, 200, 16}).setCaption("Producto a Legalizar");
  auto& prod = add<ComboBox>("CboProd", {12, 26, 420, 21});
  prod.setStyle(ComboBox::Style::DropDownList);
  prod.setToolTip("Seleccione el producto a legalizar en la bodega provisional");
  auto& cod = add<OptionButton>("OptProdCod", {440, 28, 50, 18});
  cod.setCaption("Cód");
  cod.setToolTip("Marque si desea organizar productos por código");
  // Products start in code order. The option is set before eventos binds its Click, so this cannot
  // run MOSTRAR_CBOPRODUCTOS while the connection is still closed.
  cod.setValue(true);
  auto& nom = add<OptionButton>("OptProdNom", {495, 28, 50, 18});
  nom.setCaption("Nom");
  nom.setToolTip("Marque si desea organizar productos por nombre");
  add<Label>("LblBodl", {560, 8, 200, 16}).setCaption("Bodega a Legalizar");
  auto& bod = add<ComboBox>("Cbobodl", {560, 26, 300, 21});
  bod.setStyle(ComboBox::Style::DropDownList);
  bod.setToolTip("Seleccione la bodega ");

  add<Label>("LblMov", {12, 54, 300, 16}).setCaption("Movimientos en Bodega");
  add<Label>("LblSaldo", {624, 54, 300, 16}).setCaption("Saldo disponible en Bodega");
  add<Label>("LblCanLeg", {12, 262, 120, 16}).setCaption("Cantidad a Comprar");
  auto& can = add<TextBox>("TxtCanLeg", {134, 258, 140, 21});
  can.setNumeric("zzz,zzz,zzz,zz9.9999");
  can.setAlignment(Align::Right);
  can.setToolTip("Cantidad a legalizar o comprar");
  // The running total of the quantities chosen. marcaEditada and saldoEditado add to it and take
  // from it, so it has to start from 0 and go back to 0 whenever the choice is cleared.
  can.setValue(0);
  add<Label>("LblCosUni", {290, 262, 100, 16}).setCaption("Costo Unitario");
  auto& cos = add<TextBox>("TxtCosUni", {392, 258, 140, 21});
  cos.setNumeric("$$,$$$,$$$,$$9.99");
  cos.setAlignment(Align::Right);
  cos.setToolTip("Digite el Costo unitario de Compra del producto antes de impuestos");
  cos.setValue(0);
  auto& comprar = add<PictureButton>("AMCButton1", {540, 252, 34, 32});
  comprar.setPictures(common::picture("linea_adicionar.png"));
  comprar.setToolTip("Comprar productos seleccionados al valor unitario dado");
  const struct {
    const char *nombre, *caption;
    int left;
  } marcas[] = {
      {"ChkSiInv", "Si Inv", 590}, {"ChkSiSer", "Si Ser", 660}, {"ChkSiLot", "Si Lot", 730}};
  // Shown for information and closed to the user: MOSTRAR_PENDIENTES sets them from the flags in
  // the chosen product's entry, and MOSTRAR_SALDO copies them into its rows.
  for (const auto& m : marcas) {
    auto& c = add<CheckBox>(m.nombre, {m.left, 260, 66, 18});
    c.setCaption(m.caption);
    c.setEnabled(false);
  }
  add<Label>("LblCompra", {12, 290, 300, 16}).setCaption("Detalle de Productos a Comprar");

  add<Label>("LblDev", {12, 466, 300, 16}).setCaption("Datos Comprobante Devolución");
  add<Label>("LblCom", {12, 484, 240, 16}).setCaption("Comprob. Salida Consignación");
  auto& com = add<ComboBox>("CboCom", {12, 500, 300, 21});
  com.setStyle(ComboBox::Style::DropDownList);
  com.setToolTip(
      "Seleccione el tipo de comprobante a utilizar como comprobante salida de mercancía en "
      "bodega provisional");
  add<Label>("LblNum", {322, 484, 110, 16}).setCaption("Número Compr.");
  add<TextBox>("TxtNum", {322, 500, 110, 21});
  add<Label>("LblFec", {442, 484, 120, 16}).setCaption("Fecha Compra");
  add<DatePicker>("DtFec", {442, 500, 130, 21})
      .setToolTip("Seleccione la fecha para el comprobante");

  add<Label>("LblCompraDatos", {12, 528, 300, 16}).setCaption("Datos Comprobante Compra");
  add<Label>("LblCom2", {12, 546, 200, 16}).setCaption("Comprob. Compras");
  auto& com2 = add<ComboBox>("CboCom2", {12, 562, 300, 21});
  com2.setStyle(ComboBox::Style::DropDownList);
  com2.setToolTip(
      "Seleccione el tipo de comprobante a utilizar como comprobante de compras de mercancía");
  add<Label>("LblNum2", {322, 546, 110, 16}).setCaption("Número Compr.");
  add<TextBox>("TxtNum2", {322, 562, 110, 21});
  add<Label>("LblNit", {442, 546, 130, 16}).setCaption("Nit Proveedor");
  auto& nit = add<TextBox>("TxtNit", {442, 562, 130, 21});
  nit.setNumeric("zzzzz,zzz,zzz,zz9");
  nit.setAlignment(Align::Right);
  nit.setToolTip("Digite el número de Nit del Proveedor");
  const struct {
    const char *etiqueta, *caption, *nombre, *tip;
    int left;
  } codigos[] = {
      {"LblSuc", "Suc", "TxtSuc", "Digite código de la sucursal", 580},
      {"LblCen", "Cen", "TxtCen", "Digite código del Centro de Costos", 636},
      {"LblProy", "Proy", "TxtProy", "Digite código del Proyecto", 692},
      {"LblBod", "Bod", "TxtBod", "Digite código de la Bodega regular para compra de mercancías.",
       748},
  };
  // The branch, centre and project boxes are opened or closed later by cambiarComprobante,
  // according to the purchase type chosen; the warehouse box is not touched there.
  for (const auto& c : codigos) {
    add<Label>(c.etiqueta, {c.left, 546, 50, 16}).setCaption(c.caption);
    auto& t = add<TextBox>(c.nombre, {c.left, 562, 50, 21});
    t.setToolTip(c.tip);
  }
  add<Label>("LblTasa", {806, 546, 90, 16}).setCaption("Tasa");
  auto& tasa = add<TextBox>("TxtTasa", {806, 562, 100, 21});
  tasa.setNumeric("$$$,$$$,$$9.99");
  tasa.setAlignment(Align::Right);
  tasa.setToolTip("Digite la tasa de cambio ");
  tasa.setValue(1);
  add<Label>("LblCxP", {12, 590, 200, 16}).setCaption("Cuenta Pasivo");
  auto& cxp = add<ComboBox>("CboCxP", {12, 606, 300, 21});
  cxp.setStyle(ComboBox::Style::DropDownList);
  cxp.setToolTip("Seleccione la cuenta PUC pasivo para contabilizar la Cuenta por pagar");
  add<Label>("LblTCtrl", {322, 590, 70, 16}).setCaption("Tipo Ctrl");
  auto& tctrl = add<TextBox>("TxtTCtrl", {322, 606, 70, 21});
  tctrl.setToolTip(
      "Digite el tipo de documento de control para CxP. Deje en blanco si es igual a "
      "comprobante compras");
  add<Label>("LblNCtrl", {400, 590, 150, 16}).setCaption("Número Doc Dctrl");
  auto& nctrl = add<TextBox>("TxtNCtrl", {400, 606, 150, 21});
  nctrl.setToolTip(
      "Digite el número de documento control. Deje en blanco si igual a número comprobante "
      "compras");
  add<Label>("LblFecv", {560, 590, 130, 16}).setCaption("Fecha Vence");
  add<DatePicker>("DtFecv", {560, 606, 130, 21})
      .setToolTip("Seleccione la fecha de vencimiento de la factura de compra");

  add<Label>("LblLiq", {700, 630, 200, 16}).setCaption("Liquidación Compra");
  const struct {
    const char *etiqueta, *caption, *nombre;
  } totales[] = {{"LblSubtot", "Sub Total", "TXTSUBTOT"},  {"LblTotIva", "IVA", "TXTTOTIVA"},
                 {"LblRf", "R/Fte Renta", "TxtRf"},        {"LblRfv", "R/Fte IVA", "TxtRfv"},
                 {"LblRfC", "R/Fte ICA", "TxtRfC"},        {"LblRCree", "R/Fte CREE", "TxtRCREE"},
                 {"LblTotal", "TOTAL A PAGAR", "TxtTOTAL"}};
  // Seven rows, 21 apart: the first box stands at 648 and the last at 648 + 6 * 21 = 774, ending
  // at 794 inside a form 800 high. One more row would not fit below them.
  int top = 648;
  for (const auto& t : totales) {
    add<Label>(t.etiqueta, {700, top + 3, 110, 16}).setCaption(t.caption);
    auto& caja = add<TextBox>(t.nombre, {812, top, 130, 20});
    caja.setNumeric("-----,---,---,--9.99");
    caja.setAlignment(Align::Right);
    caja.setValue(0);
    top += 21;
  }
  auto& salvar = add<PictureButton>("CMD-SALVAR", {950, 740, 48, 48});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Generar Comprobante de Legalización");
  salvar.setOverCaption("Generar Comprobante de Legalización");

  // Hidden boxes used as storage. MOSTRAR_PENDIENTES puts the chosen product's VAT code, rate and
  // account into txtcodiva, txtporiva and txtctaiva, and abrir takes the starting date from
  // txtDate.
  for (const char* n :
       {"txtctaiva", "txtporiva", "txtcodiva", "txtctaivars", "txtinciva", "txtDate"})
    add<TextBox>(n).setVisible(false);
  text("txtporiva").setNumeric("z9.99");
  text("txtDate").setText(Date::today().text());
}

// Being editable applies to a whole grid here; which cells really open is decided row by row in
// the BeforeEdit handlers of eventos. A column meant to stay closed depends on those handlers
// cancelling the edit.
void FRMCONSIGNA2::rejillas() {
  auto& mov = add<Grid>("VSFlex", {12, 72, 604, 180});
  columnas(mov, kMov);
  // The titles centred, the last one's as its column.
  for (int c = 0; c + 1 < mov.cols(); ++c) mov.setCellAlignment(0, c, Align::Center);
  // The mark is read back as a number whose last digit is 1 when the row is chosen, both in
  // marcaEditada and in COMPRAR.
  mov.setColType(mCprar, Grid::ColType::CheckBox);
  mov.setEditable(true);
  auto& saldo = add<Grid>("VSFSaldo", {624, 72, 378, 180});
  columnas(saldo, kSaldo);
  saldo.setEditable(true);
  auto& compra = add<Grid>("VSFCOMPRA", {12, 308, 990, 154});
  columnas(compra, kCompra);
  compra.setEditable(true);
  auto& ctb = add<Grid>("VsFlexContab", {12, 634, 680, 156});
  columnas(ctb, kContab);
  ctb.setEditable(false);
  // The form's second purchase grid, which nothing fills.
  auto& otra = add<Grid>("vsflexcompra", {0, 0, 0, 0});
  otra.setCols(13);
  otra.setRows(1);
  for (int c = 0; c < 13; ++c) otra.setHeader(c, kVsflexcompra[c]);
  otra.setVisible(false);
}

// Binds the events and holds the small handlers that decide what may be edited. Three members
// carry state between events: campo_ for the last header box entered, anterior_ for a balance cell
// before its edit, and the two loading flags that silence handlers while lists are being filled.
void FRMCONSIGNA2::eventos() {
  on(Event::Opened, &FRMCONSIGNA2::abrir);
  // abrir may have returned without a connection, so closing has to ask first.
  on(Event::Closed, [this] {
    if (conexion_.isOpen()) conexion_.close();
  });
  // campo_ tells Enter and F7 which master is meant. The five code boxes give their own key; the
  // other controls listed give "NO", which matches no search, so a key left from an earlier box
  // does not stay in force once the user moves on to one of them.
  const struct {
    const char *control, *campo;
  } focos[] = {{"TxtNit", "TER"},  {"TxtSuc", "SUC"},   {"TxtCen", "CEN"},    {"TxtProy", "PROY"},
               {"TxtBod", "BOD"},  {"VSFCOMPRA", "NO"}, {"AMCButton1", "NO"}, {"TxtCosUni", "NO"},
               {"VSFSaldo", "NO"}, {"VSFlex", "NO"},    {"Cbobodl", "NO"},    {"CboProd", "NO"},
               {"TxtNum", "NO"},   {"CboCom", "NO"},    {"DtFec", "NO"},      {"TxtNum2", "NO"},
               {"CboCom2", "NO"},  {"TxtTasa", "NO"}};
  for (const auto& f : focos) {
    // The table is local to this method, so the handler keeps its own copy of the key rather than
    // a reference into the table.
    const std::string campo = f.campo;
    on(f.control, Event::GotFocus, [this, campo] { campo_ = campo; });
  }
  for (const char* c : {"TxtNit", "TxtSuc", "TxtCen", "TxtProy", "TxtBod"})
    on(c, Event::KeyUp, [this](EventArgs& e) {
      if (e.keyCode == vk::kF7) BUSCAR_EN_MAESTRO();
    });
  on("TxtNit", Event::Return, &FRMCONSIGNA2::VALIDA_TERCERO);
  on("CboProd", Event::SelChange, &FRMCONSIGNA2::cambiarProducto);
  on("Cbobodl", Event::SelChange, [this] {
    // MOSTRAR_CBOBODL clears and selects in this list while cambiarProducto is running. Without
    // the flag such a change could read the movements for a warehouse the user has not picked.
    if (cargandoBodegas_) return;
    // The order matters: MOSTRAR_PENDIENTES sets the ChkSi boxes from the product's entry, and
    // MOSTRAR_SALDO reads them for its I, L and S columns. The other way round, the balance rows
    // would carry the flags of the product shown before.
    MOSTRAR_PENDIENTES();
    MOSTRAR_SALDO();
  });
  on("DtFec", Event::Change, [this] {
    // abrir sets the date before any product is listed, so the change is ignored while the form is
    // loading.
    if (!cargando_) MOSTRAR_PENDIENTES();
  });
  on("OptProdCod", Event::Click, &FRMCONSIGNA2::MOSTRAR_CBOPRODUCTOS);
  on("OptProdNom", Event::Click, &FRMCONSIGNA2::MOSTRAR_CBOPRODUCTOS);
  on("CboCom", Event::SelChange, [this] { cambiarComprobante("CboCom"); });
  on("CboCom2", Event::SelChange, [this] { cambiarComprobante("CboCom2"); });

  on("VSFlex", Event::BeforeEdit, [this](EventArgs& e) {
    auto& g = grid("VSFlex");
    // The mark column is the one cell that opens, and just on rows whose sale column starts with
    // "FAC", as the query of MOSTRAR_PENDIENTES fills it. Row 0 holds the titles.
    if (e.row <= 0 || e.col != mCprar || primeros(g.textMatrix(e.row, mVenta), 3) != "FAC") {
      e.cancel = true;
      return;
    }
    // The quantity is copied before the mark changes, because marcaEditada takes it from this cell
    // afterwards. It is copied when unmarking too, so the same amount that went into the total
    // comes out of it.
    g.setValue(e.row, mCantCompra, g.value(e.row, mCantidad).truncate(3));
  });
  on("VSFlex", Event::AfterEdit, [this](EventArgs& e) { marcaEditada(e.row); });
  on("VSFSaldo", Event::BeforeEdit, [this](EventArgs& e) {
    // Reset before the checks, so that a cancelled edit leaves 0 and not the previous cell's
    // quantity.
    anterior_ = Decimal();
    if (e.row <= 0 || e.col != sCantCompra) {
      e.cancel = true;
      return;
    }
    // What the cell held is kept for saldoEditado, which needs it to apply the difference to the
    // total or to restore the cell.
    anterior_ = grid("VSFSaldo").value(e.row, sCantCompra).abs().truncate(4);
  });
  on("VSFSaldo", Event::AfterEdit, [this](EventArgs& e) { saldoEditado(e.row); });
  // The unit cost is the one column that opens; costoEditado works the total out again from it, so
  // quantity and total cannot be typed over.
  on("VSFCOMPRA", Event::BeforeEdit,
     [](EventArgs& e) { e.cancel = e.row <= 0 || e.col != cCostoUnit; });
  on("VSFCOMPRA", Event::AfterEdit, [this](EventArgs& e) { costoEditado(e.row); });
  on("VSFCOMPRA", Event::KeyUp, [this](EventArgs& e) {
    if (e.keyCode == vk::kDelete) borrarLinea();
  });
  on("AMCButton1", Event::Click, &FRMCONSIGNA2::COMPRAR);
  on("CMD-SALVAR", Event::Click, &FRMCONSIGNA2::GENERAR);
}

void FRMCONSIGNA2::abrir() {
  // Without a connection the lists stay empty and nothing more is prepared.
  if (!common::abrirConexion(*this, conexion_)) return;
  DATEMP(conexionAdo().texto, linkageEmpresa().codigo, perfil_);
  // A text that is not a valid date falls back to today, so the year used below to choose the
  // tables is a real one.
  Date hoy = Date::parse(text("txtDate").text());
  if (!hoy.valid()) hoy = Date::today();
  // From here to the end of the method the handlers of DtFec and CboProd return at once, so
  // setting dates and filling lists reads no movements.
  cargando_ = true;
  datePicker("DtFec").setDate(hoy);
  datePicker("DtFecv").setDate(hoy);
  text("TxtCanLeg").setValue(0);
  for (const char* g : {"VSFlex", "VSFSaldo", "VSFCOMPRA"}) grid(g).setRows(1);
  try {
    // Has to come after the dates: the liability accounts are read for the year of DtFec. A
    // failure is reported and the opening goes on with the product list.
    llenarListas();
  } catch (const data::DbError& e) {
    common::reportDbError("FORMA-ABIERTA", e);
  }
  // The product list opens on its first product; the warehouses wait for
  // the user to pick one.
  MOSTRAR_CBOPRODUCTOS();
  cargando_ = false;
}

void FRMCONSIGNA2::llenarListas() {
  const long long empresa = linkageEmpresa().codigo.value();
  // The condition is joined into the statement as text and comes from the two literals below; the
  // company is the statement's one value. Anything typed by a user would have to be passed as a
  // value instead.
  const auto tipos = [&](const char* lista, const char* condicion, bool conCodigos) {
    llenarTipos(combo(lista), conexion_,
                std::string("SELECT com_cod, com_nom, com_controla, com_suc, com_cen, "
                            "com_proy FROM mae_comprobantes WHERE ") +
                    condicion + " AND empresa = ? ORDER BY com_cod",
                empresa, conCodigos);
  };
  // The issue types are listed without branch, centre and project flags and the purchase types
  // with them, which is why cambiarComprobante looks at those flags for CboCom2 alone.
  tipos("CboCom", "com_inv = 1 AND com_inv_tip_doc = 'Salida' AND com_inv_tip_inf = 'na'", false);
  tipos("CboCom2", "com_inv = 1 AND com_inv_compra = 1", true);
  auto& cxp = combo("CboCxP");
  cxp.clear();
  // The chart of accounts is kept per year, so the list belongs to the year DtFec has at opening.
  // The code is cut to the length the database function gives for the account.
  data::Recordset rs(conexion_,
                     "SELECT MID(puc_cod, 1, teskallenpuc(puc_desc)) AS puc_cod, puc_nom FROM "
                     "mae_puc WHERE empresa = ? AND puc_ano = ? AND puc_tipo_cxp = 1 ORDER BY "
                     "puc_cod",
                     {empresa, datePicker("DtFec").year()});
  for (; !rs.eof(); rs.moveNext())
    cxp.addItem(relleno(rs["puc_cod"].str(), 20) + " - " + relleno(rs["puc_nom"].str(), 100));
}

// The products with lines in a consignment warehouse on the year's active
// vouchers, led by the code or the name as the options say, in that order.
void FRMCONSIGNA2::MOSTRAR_CBOPRODUCTOS() {
  auto& cbo = combo("CboProd");
  cbo.clear();
  // The blank entry at index 0 stands for no choice; COMPRAR goes back to it after buying.
  cbo.addItem("");
  const int ano = datePicker("DtFec").year();
  const bool porCodigo = option("OptProdCod").value();
  try {
    // Inner joins leave out lines whose product or warehouse is not in the company's masters. VAT
    // is joined from the left, so a product without a known rate is still listed, with rate 0 and
    // a blank account. Grouping gives a product one entry however many lines it has.
    data::Recordset rs(
        conexion_,
        data::substituteYear(
            std::string(
                "SELECT p.art_nombre, p.art_controlex, p.art_serie, p.art_lote, d.det_cod, "
                "p.art_iva, IFNULL(i.por, 0) AS por_iva, IFNULL(i.puc_des, '') AS puc_des "
                "FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON d.cab_id = c.cab_id "
                "JOIN mae_bodegas b ON d.det_bod = b.cod AND c.empresa = b.empresa "
                "JOIN mae_productos p ON c.empresa = p.empresa AND d.det_cod = p.art_codigo "
                "LEFT JOIN mae_iva i ON p.empresa = i.empresa AND p.art_iva = i.cod "
                "WHERE c.empresa = ? AND c.cab_estado = 'Activo' AND b.consigna = 1 "
                "GROUP BY d.det_cod, p.art_nombre ORDER BY ") +
                (porCodigo ? "d.det_cod" : "p.art_nombre, d.det_cod"),
            ano),
        {linkageEmpresa().codigo.value()});
    for (; !rs.eof(); rs.moveNext()) {
      // Both orders use the same width, 20 + 3 + 100 = 123 characters, so what follows stands at
      // the same positions either way. In code order the code is at 0 to 19; in name order it is
      // at 103 to 122, which is where productoElegido looks.
      const std::string codigo = relleno(rs["det_cod"].str(), 20);
      const std::string nombre = relleno(rs["art_nombre"].str(), 100);
      std::string e = porCodigo ? codigo + " - " + nombre : nombre + " - " + codigo;
      // The rate takes exactly five characters: 5 becomes "5.00" and then "05.00", and 19 is
      // "19.00" as it stands. A shorter text would move the VAT account that follows it.
      const Decimal por = rs["por_iva"].decimal().abs().truncate(2);
      std::string tasa = por.toString(2);
      if (tasa.size() < 5) tasa.insert(0, 5 - tasa.size(), '0');
      e.push_back(' ');
      // After a blank at 123 come the three flags at 124, 125 and 126, then the VAT code at 127,
      // the rate at 129, a fixed '0' at 134 and the account at 135 to 154: 155 characters in all.
      // MOSTRAR_PENDIENTES and agregarLinea read these positions, so a change of width here has to
      // be made there too.
      for (const char* bandera : {"art_controlex", "art_serie", "art_lote"})
        e += digito(rs[bandera].int64());
      e += relleno(rs["art_iva"].str(), 2);
      e += primeros(tasa, 5);
      e.push_back('0');
      e += relleno(rs["puc_des"].str(), 20);
      // The entry is its fixed-position text, read back by position.
      cbo.addNamed(e, e);
    }
  } catch (const data::DbError& e) {
    // A year whose voucher tables do not exist yet counts as a year without movements: the list
    // keeps its blank entry and no message is shown. Other failures are reported.
    if (!common::faltaTablaDelAno(e, ano, {"movinv_cab_", "movinv_det_"}))
      common::reportDbError("MOSTRAR-CBOPRODUCTOS", e);
  }
  // Index 1 is the first product, after the blank entry; with no products the blank entry is
  // selected.
  cbo.setListIndex(cbo.listCount() > 1 ? 1 : 0);
}

// The consignment warehouses with lines of products of the master in the
// year's active vouchers.
void FRMCONSIGNA2::MOSTRAR_CBOBODL() {
  auto& cbo = combo("Cbobodl");
  cbo.clear();
  cbo.addItem("");
  const int ano = datePicker("DtFec").year();
  try {
    // The product chosen is not part of the condition, so the list holds each consignment
    // warehouse with movements, including those where this product has none; for those the two
    // grids come out empty.
    data::Recordset rs(
        conexion_,
        data::substituteYear(
            "SELECT b.nombre AS bod_nom, d.det_bod FROM movinv_det_YYYY d JOIN movinv_cab_YYYY "
            "c ON d.cab_id = c.cab_id JOIN mae_bodegas b ON d.det_bod = b.cod AND c.empresa = "
            "b.empresa JOIN mae_productos p ON c.empresa = p.empresa AND d.det_cod = "
            "p.art_codigo WHERE c.empresa = ? AND c.cab_estado = 'Activo' AND b.consigna = 1 "
            "GROUP BY d.det_bod, b.nombre",
            ano),
        {linkageEmpresa().codigo.value()});
    for (; !rs.eof(); rs.moveNext()) {
      // The remainder leaves at most four digits, so for codes of zero or more the padding length
      // below cannot go under zero. Code 7 becomes "0007", the four characters codigoBodega reads
      // back from the item.
      std::string cod = std::to_string(rs["det_bod"].int64() % 10000);
      cod.insert(0, 4 - cod.size(), '0');
      cbo.addItem(cod + " - " + relleno(rs["bod_nom"].str(), 100));
    }
  } catch (const data::DbError& e) {
    if (!common::faltaTablaDelAno(e, ano, {"movinv_cab_", "movinv_det_"}))
      common::reportDbError("MOSTRAR-CBOBODL", e);
  }
  cbo.setListIndex(cbo.listCount() > 1 ? 1 : 0);
}

// A new product: the grids emptied and the warehouses listed again; the
// movements and balances wait until the user picks a warehouse.
void FRMCONSIGNA2::cambiarProducto() {
  // During the opening the product list selects its first entry; that selection is ignored here.
  if (cargando_) return;
  // Held just while the warehouse list is rebuilt, so its own selection does not load the grids
  // emptied below.
  cargandoBodegas_ = true;
  grid("VSFlex").setRows(1);
  grid("VSFSaldo").setRows(1);
  MOSTRAR_CBOBODL();
  cargandoBodegas_ = false;
}

// Character 112 numbers the type by itself; 113 to 115 of a purchase type
// ask for a branch, a cost centre, a project.
void FRMCONSIGNA2::cambiarComprobante(const char* lista) {
  // Filled out to 115 characters so that positions 111 to 114 can be read even when nothing is
  // chosen. Blanks there count as "not 1": the number box then stays open and the branch, centre
  // and project boxes are closed.
  const std::string item = relleno(combo(lista).selectedCode(), 115);
  const bool compra = std::string(lista) == "CboCom2";
  // A box that closes is emptied as well, so a code typed for one voucher type does not remain
  // behind when another type is chosen.
  const auto conmutar = [&](const char* etiqueta, const char* campo, bool activo) {
    auto& t = text(campo);
    if (!activo) t.setText("");
    t.setEnabled(activo);
    label(etiqueta).setEnabled(activo);
  };
  // A '1' here means the type numbers itself, so the test is the reverse of the three below: the
  // box opens when the flag is anything else.
  conmutar(compra ? "LblNum2" : "LblNum", compra ? "TxtNum2" : "TxtNum", item[111] != '1');
  if (!compra) return;
  conmutar("LblSuc", "TxtSuc", item[112] == '1');
  conmutar("LblCen", "TxtCen", item[113] == '1');
  conmutar("LblProy", "TxtProy", item[114] == '1');
}

// The entry's layout depends on the order it was built in, and the option buttons tell which one
// that was. This holds because a click on either option fills the list again. The blank entry
// gives an empty code.
std::string FRMCONSIGNA2::productoElegido() const {
  // The fill to 155 characters keeps the cut at 103 valid for the blank entry, since substr throws
  // when it starts beyond the end of the text.
  const std::string item = relleno(combo("CboProd").selectedCode(), 155);
  return recortar(option("OptProdCod").value() ? item.substr(0, 20) : item.substr(103, 20));
}

// MOSTRAR-PENDIENTES: every line of the product in the warehouse that moves
// its stock (one row per lot), by date and line, with the running balance;
// sales and remissions can be marked to buy. The lines are those the stock
// counts (as MOSTRAR-SALDO reads them): a delivery note stands for its
// goods whatever became of it, and an invoice's line of a note's goods is
// left out, so a note invoiced in part is neither counted nor bought twice.
// A note that came back in part is not marked: what came back is an entry of
// its own, which buying the note whole would leave in the warehouse; its
// rest is bought from the balance.
void FRMCONSIGNA2::MOSTRAR_PENDIENTES() {
  const std::string item = relleno(combo("CboProd").selectedCode(), 155);
  const std::string producto = productoElegido();
  // Positions count from 0 in the entry that MOSTRAR_CBOPRODUCTOS builds; a blank entry gives 0
  // for the three flags.
  const auto bandera = [&](std::size_t i) { return item[i] == '1' ? 1 : 0; };
  check("ChkSiInv").setValue(bandera(124));
  check("ChkSiSer").setValue(bandera(125));
  check("ChkSiLot").setValue(bandera(126));
  text("txtcodiva").setText(recortar(item.substr(127, 2)));
  text("txtporiva").setText(item.substr(129, 5));
  text("txtctaiva").setText(recortar(item.substr(135, 20)));
  // With no warehouse chosen this is 0 and the query looks for warehouse 0.
  const int bodega = codigoBodega(combo("Cbobodl").text());
  const int ano = datePicker("DtFec").year();
  auto& g = grid("VSFlex");
  g.setRows(1);
  paso_ = "MOSTRAR-PENDIENTES";
  try {
    // Lot quantities take their sign from the line: a line of -10 with lots of 6 and 4 gives rows
    // of -6 and -4. A line without lots has a null lot quantity, so its own quantity is used.
    // Missing lot dates are replaced by the voucher's date. The order has to stay as it is,
    // because the running balance is built row by row from it.
    data::Recordset rs(
        conexion_,
        data::substituteYear(
            "SELECT c.cab_tip, c.cab_num, DATE_FORMAT(c.cab_fec, '%Y%m%d') AS fec, "
            "IFNULL(l.lot_lote, '') AS lot_lote, "
            "DATE_FORMAT(IFNULL(l.lot_fecprod, c.cab_fec), '%Y/%m/%d') AS lot_fecprod, "
            "DATE_FORMAT(IFNULL(l.lot_fecven, c.cab_fec), '%Y/%m/%d') AS lot_fecven, "
            "IFNULL(IF(d.det_cantidad < 0, -l.lot_cantidad, l.lot_cantidad), d.det_cantidad) AS "
            "lot_cantidad, d.det_id, d.det_ser, d.det_inv, d.det_lot, "
            "IF((m.com_fac = 1 OR m.com_rem = 1) AND c.cab_estado <> 'Retorno', 'FAC', '') AS "
            "com_venta FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON d.cab_id = c.cab_id "
            "LEFT JOIN movinv_lot_YYYY l ON l.cab_id = d.cab_id AND l.det_id = d.det_id "
            "JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip "
            "WHERE c.empresa = ? AND c.cab_estado IN ('Activo', 'Retorno', 'Factura') "
            "AND d.det_de_remision = 0 AND (m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1 "
            "OR m.com_not = 1) AND d.det_cod = ? AND d.det_bod = ? "
            "ORDER BY c.cab_fec, d.det_id, l.lot_id",
            ano),
        {linkageEmpresa().codigo.value(), producto, bodega});
    Decimal saldo;
    for (int r = 1; !rs.eof(); ++r, rs.moveNext()) {
      g.setRows(r + 1);
      // Cut to three decimals before it is added, so the balance is the sum of the quantities as
      // the rows hold them: an entry of 10 followed by an issue of 4 shows 10 and then 6.
      const Decimal q = rs["lot_cantidad"].decimal().truncate(3);
      saldo += q;
      g.setTextMatrix(r, mTipo, common::sinBlancosFinales(rs["cab_tip"].str()));
      g.setTextMatrix(r, mNumero, common::sinBlancosFinales(rs["cab_num"].str()));
      g.setValue(r, mFecha, Decimal(rs["fec"].int64()));
      g.setValue(r, mCantidad, q);
      g.setTextMatrix(r, mLote, common::sinBlancosFinales(rs["lot_lote"].str()));
      g.setValue(r, mSaldo, saldo);
      g.setValue(r, mCprar, Decimal(0));
      g.setTextMatrix(r, mCantCompra, "");
      g.setValue(r, mIdDet, Decimal(rs["det_id"].int64()));
      g.setValue(r, mI, Decimal(rs["det_inv"].int64() % 10));
      g.setValue(r, mL, Decimal(rs["det_lot"].int64() % 10));
      g.setValue(r, mS, Decimal(rs["det_ser"].int64() % 10));
      g.setTextMatrix(r, mFecLote, rs["lot_fecprod"].str());
      g.setTextMatrix(r, mFecVence, rs["lot_fecven"].str());
      // This column is what the BeforeEdit handler checks: with "FAC" the row can be marked, and
      // with an empty text it cannot.
      g.setTextMatrix(r, mVenta, rs["com_venta"].str());
    }
  } catch (const data::DbError& e) {
    if (!common::faltaTablaDelAno(e, ano, {"movinv_cab_", "movinv_det_", "movinv_lot_"}))
      common::reportDbError(paso_, e);
  }
}

// MOSTRAR-SALDO: the balance per lot and dates of the product's lines in the
// warehouse, the lines with lots by their lots' quantities, counted as every
// stock reading counts them: a delivery note's goods stay out whatever
// becomes of the note (returned, "Retorno", or invoiced, "Factura"), and the
// invoice's lines of those goods move nothing.
void FRMCONSIGNA2::MOSTRAR_SALDO() {
  const std::string producto = productoElegido();
  const int bodega = codigoBodega(combo("Cbobodl").text());
  const int ano = datePicker("DtFec").year();
  auto& g = grid("VSFSaldo");
  g.setRows(1);
  paso_ = "MOSTRAR-SALDO";
  try {
    // A line flagged for lots adds its lots' quantities with the line's sign, and any other line
    // adds its own quantity. The join repeats a lot line once per lot, so summing the line's
    // quantity there would count it several times. Lines without lots share one group with a blank
    // lot and blank dates.
    data::Recordset rs(
        conexion_,
        data::substituteYear(
            "SELECT SUM(IF(d.det_lot = 1, IF(d.det_cantidad < 0, -l.lot_cantidad, "
            "l.lot_cantidad), d.det_cantidad)) AS saldo, IFNULL(l.lot_lote, '') AS lot_lote, "
            "IFNULL(DATE_FORMAT(l.lot_fecprod, '%Y/%m/%d'), '') AS lot_fecprod, "
            "IFNULL(DATE_FORMAT(l.lot_fecven, '%Y/%m/%d'), '') AS lot_fecven "
            "FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON d.cab_id = c.cab_id "
            "LEFT JOIN movinv_lot_YYYY l ON l.cab_id = d.cab_id AND l.det_id = d.det_id "
            "JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip "
            "WHERE c.empresa = ? AND c.cab_estado IN ('Activo', 'Retorno', 'Factura') "
            "AND d.det_de_remision = 0 AND (m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1 "
            "OR m.com_not = 1) AND d.det_cod = ? AND d.det_bod = ? "
            "GROUP BY l.lot_lote, l.lot_fecprod, l.lot_fecven ORDER BY 2, 3, 4",
            ano),
        {linkageEmpresa().codigo.value(), producto, bodega});
    for (int r = 1; !rs.eof(); ++r, rs.moveNext()) {
      g.setRows(r + 1);
      g.setTextMatrix(r, sLote, common::sinBlancosFinales(rs["lot_lote"].str()));
      // The sum is null when no row of the group had a quantity, as for a line flagged for lots
      // that has no lot rows; the balance is then 0.
      g.setValue(r, sSaldo, rs["saldo"].isNull() ? Decimal() : rs["saldo"].decimal().truncate(3));
      g.setValue(r, sCantCompra, Decimal(0));
      // These come from the boxes MOSTRAR_PENDIENTES has just set from the product's entry, unlike
      // the movement rows, which take the flags of each voucher line.
      g.setValue(r, sI, Decimal(check("ChkSiInv").value()));
      g.setValue(r, sL, Decimal(check("ChkSiLot").value()));
      g.setValue(r, sS, Decimal(check("ChkSiSer").value()));
      g.setTextMatrix(r, sFecLote, rs["lot_fecprod"].str());
      g.setTextMatrix(r, sFecVence, rs["lot_fecven"].str());
    }
  } catch (const data::DbError& e) {
    if (!common::faltaTablaDelAno(e, ano, {"movinv_cab_", "movinv_det_", "movinv_lot_"}))
      common::reportDbError(paso_, e);
  }
}

// A sale marked or unmarked: its quantity (negative, an issue) in or out of
// the total to buy, which is kept without sign.
void FRMCONSIGNA2::marcaEditada(int fila) {
  auto& g = grid("VSFlex");
  if (fila < 1 || fila >= g.rows()) return;
  // Issues are stored negative, so the sign is turned: a sale of -5 marked on a total of 0 makes
  // it 5, and unmarking it brings it back to 0. The amount is the copy BeforeEdit left in this
  // cell.
  const Decimal q = -g.value(fila, mCantCompra).truncate(4);
  Decimal total = text("TxtCanLeg").value().abs();
  total = g.value(fila, mCprar).abs().toInt64() % 10 == 1 ? total + q : total - q;
  text("TxtCanLeg").setValue(total.abs());
}

// COMPRAR-SALDO: the change of the cell, with its sign, into the total, which
// is kept without sign. The lot's balance is not looked at. A cell that is no
// number goes back to what it held, the total untouched.
void FRMCONSIGNA2::saldoEditado(int fila) {
  auto& g = grid("VSFSaldo");
  if (fila < 1 || fila >= g.rows()) return;
  // The text is parsed here instead of taking the cell's number, so that a text that is no number
  // can be told from a 0 that was typed.
  const auto q = leido(g.textMatrix(fila, sCantCompra));
  if (!q) {
    g.setValue(fila, sCantCompra, anterior_);
    return;
  }
  const Decimal nueva = q->truncate(4);
  g.setValue(fila, sCantCompra, nueva);
  // The old amount goes out and the new one comes in: with a total of 10, a cell that held 3 and
  // now holds 5 gives 10 - 3 + 5 = 12.
  const Decimal total = text("TxtCanLeg").value().abs() - anterior_ + nueva;
  text("TxtCanLeg").setValue(total.abs());
}

// AMCButton1: the marked sales (their whole quantity), then the lots with a
// quantity, each a purchase line at the unit cost given with its accounting
// rows and the settlement; then the choice is cleared.
void FRMCONSIGNA2::COMPRAR() {
  // Read before the loops and passed on. The product, the warehouse and the unit cost have to keep
  // their values until the last line is in, since agregarLinea reads the boxes again for each one;
  // that is why they are cleared at the end.
  const std::string producto = productoElegido();
  const auto& mov = grid("VSFlex");
  for (int r = 1; r < mov.rows(); ++r) {
    if (mov.value(r, mCprar).abs().toInt64() % 10 != 1) continue;
    // The row count before appending is the index the new line will have, because agregarLinea
    // adds it at the end.
    const int n = grid("VSFCOMPRA").rows();
    // The quantity bought is the movement's own, negative for an issue; agregarLinea drops the
    // sign. The total shown in TxtCanLeg is not used for any line.
    agregarLinea(producto, mov.textMatrix(r, mLote), mov.value(r, mCantidad));
    auto& c = grid("VSFCOMPRA");
    c.setValue(n, cIdDet, mov.value(r, mIdDet));
    c.setTextMatrix(n, cI, mov.textMatrix(r, mI));
    c.setTextMatrix(n, cL, mov.textMatrix(r, mL));
    c.setTextMatrix(n, cS, mov.textMatrix(r, mS));
    c.setTextMatrix(n, cFecLote, mov.textMatrix(r, mFecLote));
    c.setTextMatrix(n, cFecVence, mov.textMatrix(r, mFecVence));
    c.setTextMatrix(n, cTipoComp, mov.textMatrix(r, mTipo));
    c.setTextMatrix(n, cNumero, mov.textMatrix(r, mNumero));
    c.setTextMatrix(n, cFechaMov, mov.textMatrix(r, mFecha));
    // Both calls run once per line, right after it is complete. They take no row number, and
    // agregarLinea has left the new line as the current one, so a second line must not be appended
    // before them.
    ADICIONAR_A_TABCTB();
    TOTALIZAR_COMPROBANTE();
  }
  const auto& sal = grid("VSFSaldo");
  for (int r = 1; r < sal.rows(); ++r) {
    // The quantity is taken without its sign, as the purchase line takes it.
    const Decimal q = sal.value(r, sCantCompra).abs().truncate(3);
    if (q.isZero()) continue;
    const int n = grid("VSFCOMPRA").rows();
    agregarLinea(producto, sal.textMatrix(r, sLote), q);
    auto& c = grid("VSFCOMPRA");
    // A line bought from the balance stands for no single movement, so it has no detail number,
    // and its voucher type, number and date stay blank.
    c.setValue(n, cIdDet, Decimal(0));
    c.setTextMatrix(n, cI, sal.textMatrix(r, sI));
    c.setTextMatrix(n, cL, sal.textMatrix(r, sL));
    c.setTextMatrix(n, cS, sal.textMatrix(r, sS));
    c.setTextMatrix(n, cFecLote, sal.textMatrix(r, sFecLote));
    c.setTextMatrix(n, cFecVence, sal.textMatrix(r, sFecVence));
    ADICIONAR_A_TABCTB();
    TOTALIZAR_COMPROBANTE();
  }
  // The product goes first: its change rebuilds the warehouse list, which selects a warehouse
  // again, so a warehouse cleared earlier would not stay cleared. The grids are emptied after
  // both, since a warehouse change can fill them.
  combo("CboProd").setListIndex(0);
  combo("Cbobodl").setListIndex(0);
  grid("VSFlex").setRows(1);
  grid("VSFSaldo").setRows(1);
  text("TxtCanLeg").setValue(0);
  text("TxtCosUni").setValue(0);
}

// The line appended and made current: product, warehouse, lot, quantity
// without sign, cost and total cut, the product's VAT from the pick.
void FRMCONSIGNA2::agregarLinea(const std::string& producto, const std::string& lote,
                                const Decimal& cantidad) {
  const std::string item = relleno(combo("CboProd").selectedCode(), 155);
  auto& c = grid("VSFCOMPRA");
  const int n = c.rows();
  c.setRows(n + 1);
  // borrarLinea works on the current row, so Delete straight after buying applies to this line
  // unless the user moves to another.
  c.setRow(n);
  const Decimal costo = text("TxtCosUni").value().truncate(2);
  const Decimal q = cantidad.abs().truncate(3);
  c.setTextMatrix(n, cProducto, producto);
  c.setValue(n, cBod, Decimal(codigoBodega(combo("Cbobodl").text())));
  c.setValue(n, cCostoUnit, costo);
  c.setTextMatrix(n, cLote, lote);
  c.setValue(n, cCantidad, q);
  // The two factors are cut first and then the product: 2.345 at 10.99 is 25.77155 and is kept as
  // 25.77. costoEditado cuts to the same decimals, so typing the same cost again gives the same
  // total.
  c.setValue(n, cCostoTotal, q.mul(costo, Decimal::kScale).truncate(2));
  c.setTextMatrix(n, cCodIva, recortar(item.substr(127, 2)));
  // A blank rate, as when the entry is empty, counts as 0 and does not stop the line.
  const auto por = leido(item.substr(129, 5));
  c.setValue(n, cPorIva, por ? por->abs().truncate(2) : Decimal());
  // The entries built by MOSTRAR_CBOPRODUCTOS carry '0' at this position, so their lines are
  // marked as having VAT not included in the cost.
  c.setValue(n, cIncIva, Decimal(item[134] == '1' ? 1 : 0));
}

// A typed text that is no number stays in its cell and costs 0.
void FRMCONSIGNA2::costoEditado(int fila) {
  auto& c = grid("VSFCOMPRA");
  if (fila < 1 || fila >= c.rows()) return;
  // Quantity, cost and total are each limited to twelve whole digits, the total once more after
  // multiplying because two values that fit can give a product that does not.
  const Decimal q = doceEnteros(c.value(fila, cCantidad).abs().truncate(3));
  const auto costo = leido(c.textMatrix(fila, cCostoUnit));
  const Decimal u = costo ? doceEnteros(costo->truncate(2)) : Decimal();
  c.setValue(fila, cCostoTotal, doceEnteros(q.mul(u, Decimal::kScale).truncate(2)));
}

// Delete on a line: its amounts out of the accounting rows, the line out,
// the purchase settled again.
void FRMCONSIGNA2::borrarLinea() {
  auto& c = grid("VSFCOMPRA");
  const int r = c.row();
  // Row 0 is the title row and must stay; with no line selected or an empty grid nothing happens.
  if (r <= 0 || r >= c.rows()) return;
  // Has to run while the line is still in the grid, because its amounts are what leaves the
  // accounting rows. Once the line is removed, TOTALIZAR_COMPROBANTE settles what remains.
  RETIRAR_DE_TABCTB();
  c.removeRow(r);
  TOTALIZAR_COMPROBANTE();
}

// VALIDA-TERCERO: Enter in the supplier's box. A supplier not found is told
// and the one validated before stays.
void FRMCONSIGNA2::VALIDA_TERCERO() {
  // campo_ is set when the box takes the focus, so this lets Enter through just while the
  // supplier's box is the last one entered.
  if (campo_ != "TER") return;
  records::Digits<18> nit;
  // The sign and decimals are dropped and the last fourteen digits kept, although the field passed
  // on has room for eighteen.
  nit = text("TxtNit").value().abs().truncate(0).toInt64() % 100000000000000LL;
  records::Digits<4> ano;
  ano = datePicker("DtFec").year();
  // The validation works on a copy, and the member is replaced after it has answered "S". That is
  // what keeps the earlier supplier when the new number is refused.
  TERCERO_VAL_T t = tercero_;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALTERCREE(records::Text<3>("MOV"), conexionAdo().texto, linkageEmpresa().codigo, nit, ano, t,
             valido, mensaje);
  if (valido.str() != "S") {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    text("TxtNit").setFocus();
    return;
  }
  tercero_ = t;
  // The supplier's own regime is used when the record says it is responsible for VAT; otherwise
  // the regime is set to "S". It changes together with tercero_, so the two belong to the same
  // supplier.
  regimen_ = t.TER_RESPONSABLE_IVA.value() == 1 ? t.TER_REGIMEN.trimmed() : "S";
}

// F7 in a header code box: the master's search; closed without a choice,
// the box stays as it was.
void FRMCONSIGNA2::BUSCAR_EN_MAESTRO() {
  static const struct {
    const char *tipo, *campo;
  } kBusquedas[] = {{"TER", "TxtNit"},
                    {"SUC", "TxtSuc"},
                    {"CEN", "TxtCen"},
                    {"PROY", "TxtProy"},
                    {"BOD", "TxtBod"}};
  const auto* b = std::find_if(std::begin(kBusquedas), std::end(kBusquedas),
                               [this](const auto& k) { return campo_ == k.tipo; });
  // With "NO" in campo_, or before any listed control has had the focus, there is no match and F7
  // does nothing.
  if (b == std::end(kBusquedas)) return;
  // Kept aside and put back after the call, because focus events raised while the search is open
  // or closing may change campo_, and the answer has to go to the box the search started from.
  const std::string campo = campo_;
  seekformEntrada().tipo = b->tipo;
  // The search gets the year of the purchase date, the same year the form uses to choose its
  // tables.
  seekformEntrada().ano = datePicker("DtFec").year();
  // Closed without a pick, the search leaves its record as it was: what it
  // holds is written all the same.
  common::callForm(*this, "SEEKFORM", "SEEKFORM.dll");
  campo_ = campo;
  const auto& salida = seekformSalida();
  // The record has a separate field for each kind of answer: the supplier and the warehouse come
  // as numbers, while branch, centre and project share one text code.
  if (campo == "TER")
    text(b->campo).setValue(static_cast<long long>(salida.nit.value()));
  else if (campo == "BOD")
    text(b->campo).setValue(static_cast<long long>(salida.bodega.value()));
  else
    text(b->campo).setText(salida.codigo.trimmed());
}

}  // namespace teskal::stock
