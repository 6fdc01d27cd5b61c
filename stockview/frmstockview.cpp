// The frame of the inventory query: controls and grids, the event map, the
// opening with the rights, the search, the clearing, the cut-off date, the
// balance row and the stock card.
#include "stockview/frmstockview.h"

#include <span>

#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/grants/clspermiso.h"
#include "platform/objects/object.h"
#include "stockview/kardex_records.h"

namespace teskal::stockview {

using namespace forms;

namespace {

// Builds the inventory query window and runs its events. A code typed or picked in the search goes
// to MOSTRAR_PRODUCTO, and the row chosen in the balance grid decides which warehouse the stock
// card opens on. The cut-off date is kept as yyyymmdd in the txtfecha label, from which corte()
// gives the year to the search and the card. The rights are asked once at opening and kept in
// flags, and kardex() tests its own before it opens the card.
constexpr const char* kTituloPermiso = "TeskalERP - Valida permiso a usuario";
constexpr const char* kNoAutorizada = "Opción NO autorizada";

// Columns count by position: disenar numbers the rows in column 0 and makes column 3 a check box,
// and limpiarProducto blanks columns 1 to 4.
constexpr GridColumn kPrecios[] = {
    {"#", 510, "", false, Align::Right},
    {"Precio Vta A.I.", 1350, "#,##0.00", false, Align::Right},
    {"% IVA", 630, "##0.000", false, Align::Right},
    {"IVA Inc.", 660},
    {"Precio Venta Con IVA", 1605, "#,##0.00", false, Align::Right},
};
// The warehouse number has to stay in column 0, where bodegaElegida reads it.
constexpr GridColumn kSaldos[] = {
    {"Bdga", 945, "0000", false, Align::Right},
    {"Saldo", 1575, "#,##0.00", false, Align::Right},
    {"Nombre de la Bodega", 4500, "", false, Align::General},
    {"Código CP", 1605, "", false, Align::Right},
};
constexpr GridColumn kRelacionados[] = {
    {"Código", 2280, "", false, Align::Left},
    {"Nombre", 4005, "", false, Align::Left},
};

// Only the heading row, row 0, gets `cabecera`; the cells below follow the alignment of their own
// column.
void disponer(Grid& g, std::span<const GridColumn> columnas, Align cabecera = Align::Center) {
  setColumns(g, columnas);
  for (int c = 0; c < g.cols(); ++c) g.setCellAlignment(0, c, cabecera);
}

// TxtId is left out on purpose of clearing: limpiarProducto empties these boxes and keeps the key
// typed, which limpiar blanks itself.
constexpr const char* kTextos[] = {"TxtCod",  "TxtNom", "TxtFam", "TxtGru", "TxtSub",
                                   "TxtPres", "TxtTal", "TxtCol", "TxtUbi", "TxtCosto"};
constexpr const char* kChecks[] = {"ChkInv", "ChkSer", "ChkLot", "ChkMed"};

}  // namespace

// Asks the permission object whether the session's user holds an option in the current company.
// The answer is yes only for a non-zero result; an object that cannot be created or a fault on the
// way counts as no.
bool permiso(const char* tipo, const char* opcion, const char* calificador) {
  try {
    auto p = objects::create(grants::kProgId);
    if (!p) return false;
    // The arguments are copied into records of fixed width, so an option longer than two
    // characters or a qualifier longer than one would not fit.
    records::Text<200> conexion(conexionAdo().texto.str());
    records::Digits<9> empresa = linkageEmpresa().codigo;
    records::Text<20> usuario(linkageUsuario().usuario.str());
    records::Text<3> t(tipo);
    records::Text<2> o(opcion);
    records::Text<1> c(calificador);
    return p->invoke("SIPERMISO", {conexion, empresa, usuario, t, o, c}) != 0;
  } catch (const std::exception&) {
    return false;
  }
}

Decimal precioConIva(const Decimal& precio, const Decimal& por, bool incluido) {
  // A price that already includes the tax, or has a rate of zero or less, is returned as it came,
  // without the cut to two decimals.
  if (incluido || !(por > Decimal())) return precio;
  const Decimal factor = Decimal(100) + por.truncate(0);
  // The result is cut, not rounded: 9.99 at 19 gives 1188.81, then 11.8881, and ends as 11.88.
  return precio.mul(factor, 6).div(Decimal(100), 6).truncate(2);
}

FRMSTOCKVIEW::FRMSTOCKVIEW() : Form("FRMSTOCKVIEW") {
  // The controls are created before the handlers below are tied to them by name.
  disenar();
  on(Event::Opened, &FRMSTOCKVIEW::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("TxtId", Event::Return, &FRMSTOCKVIEW::MOSTRAR_PRODUCTO);
  on("CmdIr", Event::Click, &FRMSTOCKVIEW::buscar);
  on("cmdlimpiar", Event::Click, &FRMSTOCKVIEW::limpiar);
  on("DTFecha1", Event::Change, &FRMSTOCKVIEW::fechaCambiada);
  // Moving between columns of the same row changes nothing; only a new row empties the detail
  // grid.
  on("VsfSaldo", Event::RowColChange, [this](EventArgs& e) {
    if (e.oldRow != grid("VsfSaldo").row()) filaSaldo();
  });
  on("CmdKardex", Event::Click, &FRMSTOCKVIEW::kardex);
  on("CmdLote", Event::Click, &FRMSTOCKVIEW::MOSTRAR_LOTES);
  on("CMDSERIES", Event::Click, &FRMSTOCKVIEW::MOSTRAR_SERIES);
  // Cancelling every edit before it starts makes these five grids read-only.
  for (const char* g : {"VsfPV", "VsfSaldo", "VsfUnif", "Vsfmodelo", "VsfOtros"})
    on(g, Event::BeforeEdit, [](EventArgs& e) { e.cancel = true; });
}

void FRMSTOCKVIEW::disenar() {
  setCaption("Teskal - Consulta Productos");
  setIcon("ICO-INV");
  setSize(1010, 690);

  add<Frame>("CmShape1", {10, 8, 990, 40});
  add<Label>("LblID", {10, 11, 80, 17}, "CmShape1").setCaption("ID Producto");
  auto& id = add<TextBox>("TxtId", {95, 8, 200, 21}, "CmShape1");
  id.setMaxLength(20);
  id.setToolTip(
      "Digite el código o código de barras del producto a consulta. Presione búsqueda <F7> "
      "para seleccionar. <F4> para limpiar formulario");
  auto& ir = add<CommandButton>("CmdIr", {300, 6, 60, 25}, "CmShape1");
  ir.setPicture("BTN-BUSCAR");
  ir.setShortcutKey(vk::kF7);
  ir.setToolTip("Ejecuta la búsqueda");
  add<Label>("LblCod", {380, 11, 50, 17}, "CmShape1").setCaption("Código");
  add<TextBox>("TxtCod", {435, 8, 200, 21}, "CmShape1").setReadOnly(true);
  add<Label>("LblFec", {660, 11, 100, 17}, "CmShape1").setCaption("Fecha de Corte");
  auto& fecha = add<DatePicker>("DTFecha1", {765, 8, 110, 21}, "CmShape1");
  fecha.setToolTip("Seleccione la fecha de corte de los saldos");
  // The cut-off date as yyyymmdd, which the readings take.
  add<Label>("txtfecha", {885, 11, 90, 17}, "CmShape1");

  add<Frame>("CmShape2", {10, 52, 480, 250});
  auto& datos = add<Label>("LblDatos", {8, 6, 300, 17}, "CmShape2");
  datos.setCaption("DATOS DEL PRODUCTO");
  datos.setFontBold(true);
  // `ancho` is the box's width on the form, `max` the most characters it takes.
  struct Caja {
    const char *lbl, *caption, *txt;
    int ancho, max;
  };
  // Nine boxes 23 apart put the last at 212, so it ends at 233 inside a frame 250 high.
  int top = 28;
  for (const Caja& k :
       {Caja{"LblNom", "Nombre", "TxtNom", 370, 100},
        Caja{"LblPres", "Presentación", "TxtPres", 150, 20},
        Caja{"LblTal", "Talla", "TxtTal", 150, 20}, Caja{"LblCol", "Color", "TxtCol", 150, 20},
        Caja{"LblUbi", "Ubicación", "TxtUbi", 150, 20},
        Caja{"LblFam", "Familia", "TxtFam", 150, 20}, Caja{"LblGru", "Grupo", "TxtGru", 150, 20},
        Caja{"LblSub", "SubGrupo", "TxtSub", 150, 20},
        Caja{"LblCostoUlt", "Código último CP", "TxtCosto", 150, 20}}) {
    add<Label>(k.lbl, {8, top + 3, 95, 17}, "CmShape2").setCaption(k.caption);
    auto& t = add<TextBox>(k.txt, {105, top, k.ancho, 21}, "CmShape2");
    t.setMaxLength(k.max);
    t.setReadOnly(true);
    top += 23;
  }
  text("TxtCosto").setText("0");
  // The check boxes start level with the third text box, 28 + 2 * 23 = 74, because the name box
  // above reaches across their column.
  top = 74;
  for (const auto& [chk, caption] : {std::pair{"ChkInv", "Ctrl Inventario"},
                                     {"ChkSer", "Ctrl. Serie"},
                                     {"ChkLot", "Ctrl. Lote"},
                                     {"ChkMed", "Ctrl. Medidas"}}) {
    auto& c = add<CheckBox>(chk, {300, top, 150, 20}, "CmShape2");
    c.setCaption(caption);
    // They only show how the product is controlled; the user cannot change them here.
    c.setEnabled(false);
    top += 23;
  }

  add<Frame>("CmShape3", {495, 52, 505, 250});
  auto& precios = add<Label>("LblPrecios", {8, 6, 300, 17}, "CmShape3");
  precios.setCaption("PRECIOS DE VENTA");
  precios.setFontBold(true);
  auto& pv = add<Grid>("VsfPV", {8, 26, 489, 170}, "CmShape3");
  // One heading row and six prices; the numbering below and limpiarProducto both count on rows 1
  // to 6.
  pv.setRows(7);
  disponer(pv, kPrecios);
  pv.setColType(3, Grid::ColType::CheckBox);
  for (int r = 1; r <= 6; ++r) pv.setValue(r, 0, Decimal(r));
  add<Image>("CmImage1", {8, 200, 40, 40}, "CmShape3");

  add<Frame>("CmShape4", {10, 306, 580, 180});
  auto& saldos = add<Label>("LblSaldos", {8, 6, 300, 17}, "CmShape4");
  saldos.setCaption("SALDOS EN INVENTARIO");
  saldos.setFontBold(true);
  auto& vs = add<Grid>("VsfSaldo", {8, 26, 564, 146}, "CmShape4");
  vs.setToolTip(
      "(F2) Muestra Lotes - (F3) Muestra Series - (F4) Muestra Laminas - (F5) Muestra Tarjeta "
      "Kárdex del Producto");
  vs.setRows(1);
  disponer(vs, kSaldos);
  // `tecla` is the shortcut key, which does the same as a click on the button.
  struct Boton {
    const char *nombre, *caption, *tip;
    int tecla, top;
  };
  // Each button's key and one letter; the card's has no tool tip.
  for (const Boton& b : {Boton{"CmdLote", "F2 L", "Muestra Lotes en Existencia", vk::kF2, 306},
                         Boton{"CMDSERIES", "F3 S", "Muestra Series en existencia", vk::kF3, 340},
                         Boton{"cmdlimpiar", "F4 B", "Limpiar formulario", vk::kF4, 374},
                         Boton{"CmdKardex", "F5 K", "", vk::kF5, 408}}) {
    auto& c = add<CommandButton>(b.nombre, {593, b.top, 64, 30});
    c.setCaption(b.caption);
    if (*b.tip) c.setToolTip(b.tip);
    c.setShortcutKey(b.tecla);
  }

  add<Frame>("CmShape5", {660, 306, 340, 180});
  auto& unif = add<Label>("Lblunif", {8, 6, 300, 17}, "CmShape5");
  unif.setCaption("UNIFICACIONES");
  unif.setFontBold(true);
  add<Grid>("VsfUnif", {8, 26, 324, 146}, "CmShape5");

  add<Frame>("CmShape6", {10, 490, 580, 190});
  auto& otros = add<Label>("LblOtros", {8, 6, 560, 17}, "CmShape6");
  otros.setCaption("COMPLEMENTO SALDOS - (Series / Lotes / Otros)");
  otros.setFontBold(true);
  auto& vo = add<Grid>("VsfOtros", {8, 26, 564, 156}, "CmShape6");
  vo.setToolTip("(F2) Muestra Lotes - (F3) Muestra Series - (F4) Muestra Laminas");

  add<Frame>("CmShape7", {660, 490, 340, 190});
  auto& apli = add<Label>("LblApli", {8, 6, 300, 17}, "CmShape7");
  apli.setCaption("APLICACION");
  apli.setFontBold(true);
  add<Grid>("Vsfmodelo", {8, 26, 324, 156}, "CmShape7");
  for (const char* g : {"VsfUnif", "Vsfmodelo"}) {
    auto& r = grid(g);
    r.setRows(1);
    r.setFixedCols(0);
    // Headings centred but the name's, which is to the left.
    disponer(r, kRelacionados);
    r.setCellAlignment(0, 1, Align::Left);
  }
}

void FRMSTOCKVIEW::abrir() {
  // Without a connection the opening stops here, before the date is set and the rights are asked.
  if (!common::abrirConexion(*this, conexion_)) return;
  filaSaldo_ = 0;
  auto& otros = grid("VsfOtros");
  otros.setRows(1);
  otros.setCols(0);
  // The cut-off date starts at today.
  const Date hoy = Date::today();
  datePicker("DTFecha1").setDate(hoy);
  // 5 March 2024 becomes 20240000 + 300 + 5 = 20240305, the form corte() reads back.
  label("txtfecha").setCaption(std::to_string(hoy.year * 10000 + hoy.month * 100 + hoy.day));
  text("TxtId").setFocus();
  pedirDerechos();
}

void FRMSTOCKVIEW::pedirDerechos() {
  // Users of a type other than "U" keep all three rights without being asked; for "U" each flag is
  // replaced by the answer of permiso, where a fault means refusal.
  lotes_ = series_ = kardex_ = true;
  if (linkageUsuario().tipo.str() != "U") return;
  lotes_ = permiso("op", "C", "2");
  series_ = permiso("op", "C", "3");
  kardex_ = permiso("op", "C", "5");
}

// The label's date as a number of at most eight digits, or 0 when the caption is not a number.
// Callers divide by 10000 for the year: 20240305 gives 2024.
int FRMSTOCKVIEW::corte() const {
  const auto d = Decimal::parse(label("txtfecha").caption());
  return d ? static_cast<int>(d->abs().truncate(0).toInt64() % 100000000) : 0;
}

void FRMSTOCKVIEW::falla(const data::DbError& e) const {
  // Faults that faltaTabla recognises pass without a message; the others are reported with the
  // step held in paso_.
  if (common::faltaTabla(e)) return;
  common::reportDbError(paso_, e);
}

// The code the search record holds goes into the key and is shown, chosen
// or not: a search closed without a choice leaves the record's earlier code.
void FRMSTOCKVIEW::buscar() {
  lkTextoCadena().texto = text("TxtId").text();
  // Emptied before it is filled, so that no condition of an earlier search stays in the shared
  // record.
  seekformEntrada().clear();
  seekformEntrada().tipo = "ART";
  seekformEntrada().ano = static_cast<unsigned long long>(corte() / 10000);
  lookups::buscarEnMaestro(*this);
  text("TxtId").setText(seekformSalida().codigo.trimmed());
  text("TxtId").setFocus();
  MOSTRAR_PRODUCTO();
}

void FRMSTOCKVIEW::limpiarProducto() {
  for (const char* t : kTextos) text(t).setText("");
  for (const char* c : kChecks) check(c).setValue(0);
  // One row is left in each grid, the heading.
  for (const char* g : {"VsfSaldo", "VsfOtros", "VsfUnif", "Vsfmodelo"}) grid(g).setRows(1);
  auto& pv = grid("VsfPV");
  // Starts at column 1 to keep the row numbers, which are written only once, when the form is
  // built.
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 4; ++c) pv.setTextMatrix(r, c, "");
}

// Besides the product's data this drops the typed key and the code held in codigo_; the cut-off
// date stays as chosen.
void FRMSTOCKVIEW::limpiar() {
  text("TxtId").setText("");
  limpiarProducto();
  codigo_.clear();
  text("TxtId").setFocus();
}

// Only the label and the focus change here: nothing is read again, so what is on screen still
// belongs to the earlier date until the product is asked for again.
void FRMSTOCKVIEW::fechaCambiada() {
  const auto& d = datePicker("DTFecha1");
  label("txtfecha").setCaption(std::to_string(d.year() * 10000 + d.month() * 100 + d.day()));
  text("TxtId").setFocus();
}

void FRMSTOCKVIEW::filaSaldo() {
  filaSaldo_ = grid("VsfSaldo").row();
  label("LblOtros").setCaption(std::to_string(filaSaldo_));
  // The details shown belonged to the row just left, so both rows and columns go.
  auto& otros = grid("VsfOtros");
  otros.setRows(1);
  otros.setCols(0);
}

bool FRMSTOCKVIEW::bodegaElegida(int& bodega) const {
  const auto& g = grid("VsfSaldo");
  // Row 0 is the heading, and the remembered row can lie past the end once the grid has been
  // cleared or refilled with fewer rows. `bodega` is left untouched in both cases.
  if (filaSaldo_ < 1 || filaSaldo_ >= g.rows()) return false;
  // Kept to four digits, as the column shows it: 0012 gives 12.
  bodega = static_cast<int>(g.value(filaSaldo_, 0).abs().truncate(0).toInt64() % 10000);
  return true;
}

void FRMSTOCKVIEW::kardex() {
  if (!kardex_) {
    msgBox(kNoAutorizada, kTituloPermiso, mb::kCritical);
    return;
  }
  int bodega = 0;
  // With no balance row chosen the key does nothing and shows no message.
  if (!bodegaElegida(bodega)) return;
  auto& k = lkKardex();
  k.bodega = bodega;
  // Taken from the product shown, not from TxtId, whose text may have been changed since.
  k.producto = text("TxtCod").text();
  k.nombre = text("TxtNom").text();
  // The card gets only the year of the cut-off date. The whole record must be filled before the
  // form is called, since nothing else is passed to it.
  k.ano = corte() / 10000;
  common::callForm(*this, "FrmKardex");
}

}  // namespace teskal::stockview
