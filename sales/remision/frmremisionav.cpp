// The travel delivery note's controls, the map of their events, its opening
// and closing and the voucher types it offers.
#include "sales/remision/frmremisionav.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

#include "common/comprobante/comprobante_capturado.h"
#include "common/documento/cabecera_captura.h"
#include "common/documento/linea_previa.h"
#include "common/documento/menu_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/report/traetemp.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/os/record_file.h"
#include "sales/documento/captura_menu.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/documento/legaliza_seleccion.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr int kKeepAliveMs = 2000;

std::string ceros(long long n, int ancho) {
  char t[32];
  std::snprintf(t, sizeof t, "%0*lld", ancho, n);
  return t;
}

// After the travel grid's columns, the id of the line's ticket work row.
constexpr forms::GridColumn kTiquete[] = {{"id tkt", 960, ""}};

namespace cab = common::cabecera;
constexpr cab::Caja kCliente[] = {
    cab::en(captura::kIdCliente, {24, 156, 130, 21}),
    cab::en(cab::kConcepto, {24, 196, 420, 21}),
    {"LblOdc",
     "Orden de compra",
     "txtOdc",
     "",
     "Orden de compra emitida por el cliente",
     {456, 196, 130, 21}},
    {"LblDiasPol",
     "Dias",
     "TxtDiasPol",
     "zz9",
     "Digite el número de dias a financiar la venta",
     {830, 156, 40, 21}},
};

constexpr cab::Caja kGenerales[] = {
    cab::en(captura::kSucursalZon, {1000, 156, 70, 21}),
    cab::en(cab::kProyecto, {1000, 182, 70, 21}),
    // The note's seller box is plain text, as its branch and project boxes.
    {"LblVen", "Vendedor", "txtVen", "", captura::kVendedor.pista, {1000, 208, 110, 21}},
    {"Lblzona",
     "Zona",
     "Txtzon",
     "",
     "Identificación de la Zona de Venta. Presione <F7> para buscar.",
     {1000, 234, 70, 21}},
};

// The entry row's boxes go unlabelled, their tool tips saying what they
// take. The travel line's quantity and value are whole pesos; its unit value
// is typed in one of two boxes at one place, with or without four decimals.
constexpr cab::Campo kCodigoViaje{"", "", "TxtCod", "", "Código del Producto o servicio"};
constexpr cab::Campo kCantidadViaje{"", "", "TxtCantidad", "ZZZ,ZZZ,ZZZ,ZZ9", ""};
constexpr cab::Campo kValUniViaje{"", "", "TxtValUni", "---,---,---,--9",
                                  "Costo unitario de compra"};
constexpr cab::Celda kLineaCodigo[] = {
    {&kCodigoViaje, 120}, {&kCantidadViaje, 90}, {&kValUniViaje, 110}};
constexpr cab::Caja kValUni4[] = {{"",
                                   "",
                                   "TxtValUni4",
                                   "z,zzz,zzz,zz9.9999",
                                   "Valor Unitario - 4 decimales",
                                   {246, 310, 110, 21}}};
constexpr cab::Campo kCodIvaViaje{"", "", "TxtCodIva", "", ""};
constexpr cab::Campo kPorIvaViaje{"", "", "TxtPorIva", "z9.99", ""};
constexpr cab::Campo kPorDescViaje{
    "", "", "TxtPorDesc", "",
    "Porcentaje de descuento a aplicar. Deje en blanco si va a ingresar valor a descontar."};
constexpr cab::Campo kValDescViaje{"", "", "TxtValDesc", "ZZZ,ZZZ,ZZ9",
                                   "Valor de Descuento a Aplicar"};
constexpr cab::Campo kValorViaje{"", "", "TxtValor", "--,---,---,---,--9.99", ""};
constexpr cab::Campo kConcViaje{"", "", "TxtConc", "", ""};
constexpr cab::Celda kLineaValores[] = {{&kCodIvaViaje, 30},   {&kPorIvaViaje, 50},
                                        {&kPorDescViaje, 100}, {&kValDescViaje, 90},
                                        {&kValorViaje, 120},   {&kConcViaje, 200}};
// Beside the grid, one under the other.
constexpr cab::Caja kLineaCostos[] = {
    {"", "", "TxtBod", "9999", "Bodega donde se ubica la mercancía", {1244, 310, 44, 21}},
    {"", "", "TxtCosUni", "zzz,zzz,zzz,zz9.99", "Costo unitario de compra", {1244, 336, 44, 21}},
    {"", "", "TxtCodIco", "", "", {1244, 362, 30, 21}},
    {"", "", "TxtPorIco", "z9.99", "", {1244, 388, 44, 21}},
};

constexpr cab::Caja kTotales[] = {
    {"LBL-SUBTOT", "Sub Total", "TXTSUBTOT", "zzzzz,zzz,zzz,zz9.99", "", {1150, 570, 150, 19}},
    {"LBL-TOTDESC", "Descuento", "TXTTOTDESC", "-----,---,---,--9.99", "", {1150, 588, 150, 19}},
    {"LBL-TOTICO", "IVA", "TXTTOTIVA", "-----,---,---,--9.99", "", {1150, 606, 150, 19}},
    {"LBL-TOTIVA1", "INC", "TXTTOTICO", "-----,---,---,--9.99", "", {1150, 624, 150, 19}},
    {"LBL-TOTDESC1",
     "Descto Cond",
     "TXTTOTDESC1",
     "-----,---,---,--9.99",
     "",
     {1150, 642, 150, 19}},
    {"LBL-TOTAL", "TOTAL REMISION", "TxtTOTAL", "$$,$$$,$$$,$$$,$$9.99", "", {1150, 660, 150, 19}},
};

}  // namespace

FRMREMISIONAV::FRMREMISIONAV() : Form("FRMREMISIONAV") {
  setCaption("Remisión a Cliente");
  setIcon("ICO-VEN");
  setSize(1327, 697);
  setResizable(false);
  controles();
  controlesLinea();
  eventos();
}

std::int64_t FRMREMISIONAV::tmpId() const { return captura::tmpId(*this); }

std::string FRMREMISIONAV::itemMandante(const std::string& nombre, std::uint64_t nit) {
  return captura::itemMandante(nombre, nit);
}

std::string FRMREMISIONAV::itemSucursal(const std::string& nombre, std::uint64_t codigo) {
  // By characters, as the save reads the code back: a name with accents
  // takes more bytes than characters.
  return common::Item<111>()
      .poner(1, 100, nombre)
      .poner(101, 11, ceros(static_cast<long long>(codigo), 11))
      .texto();
}

void FRMREMISIONAV::controles() {
  // On the form's menu bar, where a person finds the commands and their keys.
  static constexpr captura::ItemEdicion kEdicion[] = {{"MnuCV", "&Copiar Dato Anterior", 'V'},
                                                      {"MnuCZ", "Copiar Dato de Cabecera", 'Z'},
                                                      {"MnuDesc", "Habilita Descuento", 'D'},
                                                      {"MnuLista", "Lista de Precios", 'L'}};
  captura::menuCaptura(*this, kEdicion);

  add<Shape>("CmShape13", {0, 0, 1327, 50});
  static constexpr captura::Boton kHerramientas[] = {
      {"CMD-SALVAR", "Actualizar Tablas", "guardar.png", 3},
      {"CMDENTA", "Información adicional para la entrega de la mercancía", "imprimir.png", 49},
      {"CMDZELQUOR", "Facturar Orden de Trabajo Zelquor", "buscar.png", 95}};
  captura::herramientas(*this, kHerramientas, 4);
  // Delivery data and work orders are offered with the note: their clicks
  // are what a travel agency asks of it.
  pictureButton("CMDZELQUOR").setEnabled(true);
  add<Label>("lblEstadoProc", {150, 4, 839, 43}).setVisible(false);
  label("lblEstadoProc").setCaption("mensaje");

  add<Shape>("CmShape1", {15, 54, 892, 70});
  common::cabecera::cajasComprobante(*this, Rect{720, 62, 60, 16});
  check("ChkNumAuto").setVisible(false);
  text("TXTANO").setEnabled(false);
  text("TXTMES").setEnabled(false);

  add<Shape>("CmShape2", {15, 132, 892, 83});
  add<Label>("CmStatic2", {24, 124, 200, 16}).setCaption("Datos del Adquiriente");
  common::cabecera::cajas(*this, kCliente);
  add<Label>("LblNomProvee", {160, 159, 300, 16});
  for (auto [l, c, t, x] : {std::tuple{"LBL-DIRCLI", "Dirección", "LblDIRTEXT", 160},
                            {"LBL-TELCLI", "Tel.", "LblTELTEXT", 470},
                            {"LBL-CIUCLI", "Ciudad", "LblCIUTEXT", 640}}) {
    add<Label>(l, {x, 178, 60, 14}).setCaption(c);
    add<Label>(t, {x + 62, 178, 160, 14});
  }
  // The concept and the purchase order in one row under the customer's data,
  // their labels at their left.
  for (auto [l, c, lr, cr] :
       {std::tuple{"LBL-CTA4", "TxtConcepto", Rect{24, 193, 60, 16}, Rect{86, 190, 360, 21}},
        {"LblOdc", "txtOdc", Rect{456, 193, 100, 16}, Rect{556, 190, 120, 21}}}) {
    label(l).setRect(lr);
    text(c).setRect(cr);
  }
  add<Label>("lblSucCli", {600, 140, 130, 16}).setCaption("Sucursal del Cliente");
  add<ComboBox>("CboSucCli", {600, 156, 300, 21}).setStyle(ComboBox::Style::DropDownList);
  combo("CboSucCli").setToolTip("Seleccione la sucursal del cliente");
  for (const char* n : {"lblSucCli", "CboSucCli"}) control(n).setVisible(false);
  // The customer's price policy and its days in a row under the customer's
  // frame, clear of its delivery branches.
  add<Label>("LblPol", {24, 224, 120, 16}).setCaption("Política de Precios");
  add<ComboBox>("CboPol", {146, 220, 250, 21}).setStyle(ComboBox::Style::DropDownList);
  label("LblDiasPol").setRect({410, 224, 36, 16});
  text("TxtDiasPol").setRect({448, 220, 44, 21});
  combo("CboPol").setToolTip("Seleccione la forma de pago del cliente para aplicar política");
  for (const char* n : {"LblPol", "CboPol", "LblDiasPol", "TxtDiasPol"})
    control(n).setVisible(false);
  text("TxtDiasPol").setText("0");
  add<Label>("LblOdcFec", {690, 193, 70, 16}).setCaption("Fecha odc");
  add<DatePicker>("dtpOdcFec", {760, 190, 110, 21})
      .setToolTip("Seleccione la fecha de la orden de compra enviada por el cliente");
  add<Label>("LblLp", {470, 159, 30, 14}).setCaption("L.P.");
  add<Label>("LblLpNum", {500, 159, 20, 14}).setCaption("0");
  add<Label>("LblDias", {530, 159, 40, 14}).setCaption("000");
  for (const char* n : {"LblLp", "LblLpNum", "LblDias"}) label(n).setVisible(false);

  add<Shape>("CmShape11", {912, 132, 398, 132});
  add<Label>("CmStatic7", {920, 136, 200, 16}).setCaption("Datos Generales");
  common::cabecera::cajas(*this, kGenerales);
  for (auto [n, y] :
       {std::pair{"LblNomSuc", 159}, {"LblNomProy", 185}, {"LblNomVen", 211}, {"LblNomZon", 237}})
    add<Label>(n, {1115, y, 190, 16});
  // The four code boxes stand in rows: their labels at their left.
  for (auto [l, y] :
       {std::pair{"lbl-zon", 159}, {"LblProy", 185}, {"LblVen", 211}, {"Lblzona", 237}})
    label(l).setRect({920, y, 78, 16});

  for (const char* n :
       {"TxtTmpId", "TxtDate", "TxtTipo", "TxtSerie", "TxtLote", "txtkwx1", "txtkwx2"})
    add<TextBox>(n).setVisible(false);
  text("TxtTmpId").setNumeric("99999999999999");
  text("TxtTmpId").setText("00000000000000");
  for (const char* n : {"TxtTipo", "TxtSerie", "TxtLote"}) text(n).setText("0");
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"}) add<Label>(n).setVisible(false);
  timer("KeepAlive").setInterval(30000);
}

void FRMREMISIONAV::controlesLinea() {
  add<Shape>("CmShape14", {15, 275, 1294, 278});
  add<Label>("CmStatic3", {24, 278, 200, 16}).setCaption("Detalle de Productos");
  cab::fila(*this, 24, 310, kLineaCodigo);
  cab::cajas(*this, kValUni4);
  cab::fila(*this, 362, 310, kLineaValores);
  cab::cajas(*this, kLineaCostos);
  text("TxtCantidad").setText("1");
  text("TxtPorDesc").setText("0");
  text("TxtPorDesc").setMaxLength(14);
  text("TxtValor").setEnabled(false);
  text("TxtCosUni").setEnabled(false);
  // The note takes no discount of its own: the discount boxes stay hidden,
  // their procedures running only while a box is shown.
  for (const char* t :
       {"TxtValUni4", "TxtCosUni", "TxtCodIco", "TxtPorIco", "TxtPorDesc", "TxtValDesc"})
    text(t).setVisible(false);
  text("TxtBod").setText("0000");
  add<ComboBox>("cbomandante", {988, 310, 250, 21}).setStyle(ComboBox::Style::DropDownList);
  combo("cbomandante").setToolTip("Seleccione el tercero mandante");
  for (auto [n, c, x] : {std::tuple{"optiva", "Si IVA", 24}, {"optinc", "Si INC", 100}}) {
    add<Shape>(std::string("cua") + (std::string(n) == "optiva" ? "iva" : "inc"), {x, 334, 70, 18});
    add<OptionButton>(n, {x + 2, 335, 66, 16}).setCaption(c);
  }
  for (const char* n : {"optiva", "optinc", "cuaiva", "cuainc"}) control(n).setVisible(false);

  captura::botonesDeLinea(*this, 1160, 336);
  // Square, as the form's picture buttons are.
  for (const char* n : {"CMDADD", "CMDMOD", "CMDRET"}) {
    const Rect r = control(n).rect();
    control(n).setRect({r.left, r.top, 44, 44});
  }
  // A line changes only by editing its cells: the change button stays off.
  for (const char* n : {"CMDRET", "CMDMOD"}) pictureButton(n).setEnabled(false);

  auto& g = add<Grid>("TABMOV", {24, 380, 1130, 140});
  g.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  captura::rejillaViajes(g, kTiquete);
  g.setColType(0, Grid::ColType::Number);
  // Figures to the right, codes and texts to the left, the three flags
  // centred; the titles aligned as their columns.
  for (int c : {0, 5, 7, 9, 11, 12}) g.setColAlignment(c, Align::Right);
  for (int c : {1, 8, 10, 13, 15}) g.setColAlignment(c, Align::Left);
  for (int c : {2, 3, 4}) g.setColAlignment(c, Align::Center);
  for (auto [l, c, n, x] : {std::tuple{"LBL-CTA", "Nom.Producto", "LblNomArt", 24},
                            {"LBL-TER1", "Nom.Bodega", "LblNomBod", 560}}) {
    add<Label>(l, {x, 528, 80, 14}).setCaption(c);
    add<Label>(n, {x + 82, 528, 400, 14});
  }

  add<Shape>("CmShape12", {502, 560, 393, 103});
  add<Shape>("CmShape4", {896, 560, 414, 129});
  add<Label>("CmStatic4", {904, 562, 200, 16}).setCaption("LIQUIDACION REMISION");
  auto& dde = add<DataExchange>("CmDDE1");  // starts the report program
  dde.setFormat("CF_TEXT");
  dde.setVisible(false);
  captura::cajasTotales(*this, kTotales);
  cab::firmasEnFila(*this, 510, 665, 120, 19);
  text("TXTSUBTOT").setText("0.00");
  text("TxtTOTAL").setText("$0.00");
}

template <class F>
void FRMREMISIONAV::unaVez(const char* procedimiento, F&& f) {
  captura::unaVez(enCurso_, procedimiento, std::forward<F>(f));
}

void FRMREMISIONAV::eventos() {
  // Each procedure by its name, never twice at once.
  auto p = [this](const char* nombre, void (FRMREMISIONAV::*fn)()) {
    return [this, nombre, fn] { unaVez(nombre, [this, fn] { (this->*fn)(); }); };
  };
  on(Event::Opened, p("abrir", &FRMREMISIONAV::abrir));
  on(Event::Closed, p("cerrar", &FRMREMISIONAV::cerrar));
  on("MNU-SALIR", Event::Click, [this] { close(); });
  for (const char* n : {"MNU-SALVAR", "CMD-SALVAR"})
    on(n, Event::Click, p("ACTUALIZAR-TABLAS", &FRMREMISIONAV::ACTUALIZAR_TABLAS));
  captura::eventosComprobante(*this, [this](const char* c) { enfocado(c); });
  on("CboCom", Event::SelChange, p("tipoElegido", &FRMREMISIONAV::tipoElegido));
  on("TXTDIA", Event::LostFocus, p("validarDia", &FRMREMISIONAV::validarDia));
  on("MnuBuscar", Event::Click, p("buscarMaestro", &FRMREMISIONAV::buscarMaestro));
  on("MnuCV", Event::Click, [this] { copiarDatoAnterior(); });
  on("MnuCZ", Event::Click, [this] { copiarDatoCabecera(); });

  on("TxtIDCliente", Event::GotFocus, [this] { enfocado("TER"); });
  for (Event e : {Event::LostFocus, Event::Return})
    on("TxtIDCliente", e, p("VALIDA-TERCERO", &FRMREMISIONAV::VALIDA_TERCERO));
  on("Txtzon", Event::GotFocus, [this] { enfocarZona(); });
  on("txtVen", Event::GotFocus, [this] { enfocarVendedor(); });
  on("txtSuc", Event::GotFocus, [this] { enfocarSucursal(); });
  on("TxtProy", Event::GotFocus, [this] { enfocado("PROY"); });
  for (Event e : {Event::LostFocus, Event::Return}) {
    on("Txtzon", e, p("VALIDA-ZONA", &FRMREMISIONAV::VALIDA_ZONA));
    on("txtVen", e, p("VALIDA-VENDEDOR", &FRMREMISIONAV::VALIDA_VENDEDOR));
    on("txtSuc", e, p("VALIDA-SUCURSAL", &FRMREMISIONAV::VALIDA_SUCURSAL));
  }
  on("TxtProy", Event::LostFocus, p("VALIDA-PROYECTO", &FRMREMISIONAV::VALIDA_PROYECTO));

  on("TxtCod", Event::GotFocus, [this] { enfocado("ART"); });
  on("TxtCod", Event::Return, p("VALIDA-ARTICULO", &FRMREMISIONAV::VALIDA_ARTICULO));
  // Leaving the box gives the shared text its code again, as the search
  // starts from it; a blank box checks nothing.
  on("TxtCod", Event::LostFocus, [this] {
    lkTextoCadena().texto = text("TxtCod").text();
    if (!common::enBlanco(text("TxtCod").text()))
      unaVez("VALIDA-ARTICULO", [this] { VALIDA_ARTICULO(); });
  });
  on("TxtCod", Event::Change, [this] { lkTextoCadena().texto = text("TxtCod").text(); });
  on("TxtBod", Event::GotFocus, [this] {
    if (text("TxtBod").value().isZero()) text("TxtBod").setValue(bodega_);
    enfocado("BOD");
  });
  on("TxtBod", Event::Return, p("VALIDA-BODEGA", &FRMREMISIONAV::VALIDA_BODEGA));
  on("TxtBod", Event::LostFocus, [this] {
    if (!common::enBlanco(text("TxtBod").text()))
      unaVez("VALIDA-BODEGA", [this] { VALIDA_BODEGA(); });
  });
  on("CMDADD", Event::Click, p("ADICIONAR-REGISTRO", &FRMREMISIONAV::ADICIONAR_REGISTRO));
  on("CMDMOD", Event::Click, p("MODIFICAR-REGISTRO", &FRMREMISIONAV::MODIFICAR_REGISTRO));
  on("TxtCantidad", Event::Return, p("cantidadConfirmada", &FRMREMISIONAV::cantidadConfirmada));
  on("TxtValUni", Event::GotFocus, [this] { campo_ = "LP"; });
  on("TxtCosUni", Event::GotFocus, [this] { campo_ = "LP"; });
  on("TxtValUni", Event::Return, p("precioEntero", &FRMREMISIONAV::precioEntero));
  on("TxtValUni4", Event::Return,
     p("precioCuatroDecimales", &FRMREMISIONAV::precioCuatroDecimales));
  on("TxtPorDesc", Event::GotFocus, [this] { porcentajeEnfocado(); });
  on("TxtPorDesc", Event::Return, p("porcentajeDescuento", &FRMREMISIONAV::porcentajeDescuento));
  on("TxtValDesc", Event::Return, p("valorDescuento", &FRMREMISIONAV::valorDescuento));
  // Leaving either discount box converts nothing: only Enter does.
  for (const char* n : {"TxtPorDesc", "TxtValDesc"}) on(n, Event::LostFocus, [] {});
  on("MnuDesc", Event::Click, p("habilitarDescuento", &FRMREMISIONAV::habilitarDescuento));
  on("MnuLista", Event::Click, p("listaPrecios", &FRMREMISIONAV::listaPrecios));

  on("TABMOV", Event::RowColChange, &FRMREMISIONAV::filaElegida);
  on("CMDRET", Event::Click,
     p("ELIMINAR-REGISTRO-TABMOV", &FRMREMISIONAV::ELIMINAR_REGISTRO_TABMOV));
  on("TABMOV", Event::BeforeEdit, &FRMREMISIONAV::antesDeEditar);
  on("TABMOV", Event::AfterEdit,
     [this](EventArgs& a) { unaVez("despuesDeEditar", [this, &a] { despuesDeEditar(a); }); });

  on("CMDENTA", Event::Click, p("datosEntrega", &FRMREMISIONAV::datosEntrega));
  on("CMDZELQUOR", Event::Click, p("ordenesTrabajo", &FRMREMISIONAV::ordenesTrabajo));
}

// The quantity confirmed: blank or zero is one; a product sold by weight asks
// its final weight each time (a dialog closed unaccepted keeps the weight).
void FRMREMISIONAV::cantidadConfirmada() {
  if (common::enBlanco(text("TxtCantidad").text()) || text("TxtCantidad").value().isZero())
    text("TxtCantidad").setText("1");
  if (producto_.art_fab_peso.value() == 1) common::callForm(*this, "FrmPidePeso");
  TOTALIZAR_PRODUCTO();
}

// MnuCV: the previous line's value of the current field. The form keeps no
// previous line, so the box the field's kind names gets that record's blank
// (zero in a number box).
void FRMREMISIONAV::copiarDatoAnterior() {
  static constexpr std::pair<const char*, const char*> kDestino[] = {
      {"CTA", "TxtCod"},   {"TER", "TxtTipo"},  {"SUC", "TxtSerie"}, {"CEN", "TxtLote"},
      {"PROY", "TxtProy"}, {"CONC", "TxtConc"}, {"VAL", "TxtValor"}};
  for (auto [campo, caja] : kDestino) {
    if (campo_ != campo) continue;
    if (campo_ == "TER" || campo_ == "VAL")
      text(caja).setValue(Decimal());
    else
      text(caja).setText({});
  }
}

// MnuCZ: the header's customer into TxtTipo, while the customer is the current field.
void FRMREMISIONAV::copiarDatoCabecera() {
  if (campo_ == "TER") text("TxtTipo").setText(text("TxtIDCliente").text());
}

void FRMREMISIONAV::enfocado(const char* campo) {
  label("LblRow").setCaption("");
  campo_ = campo;
}

void FRMREMISIONAV::abrir() {
  // A connection or a list that fails ends the opening after its message;
  // the form stays open with the steps already done.
  if (!common::abrirConexion(*this, conexion_)) return;
  keepAlive_.start(kKeepAliveMs);
  const LINKAGE_FRMMOVVEN_T& l = linkageFrmmovven();
  fecha_ = l.fecha.str();
  // A whole month's list offers the first in the day box and lets the clerk
  // type the day; a day's list fixes it. The capture date, and with it the
  // delivery and the financing records, keeps the date as received, day 00
  // of a whole month's list included, until the day box is checked.
  const std::string recibida = fecha_;
  const bool mesEntero = fecha_.substr(6, 2) == "00";
  lkEntregarA().clear();
  lkEntregarA().cliente = 0u;
  lkEntregarA().fecha = captura::conBarras(recibida);
  lkEntregarA().hora = "08:00";
  lkQuorvantis().datos =
      records::Text<202>(std::string(64, '0') + std::string(130, ' ') + recibida);
  lkPesoProducto().peso = Decimal(1);
  text("TXTANO").setValue(std::stoi(fecha_.substr(0, 4)));
  text("TXTMES").setValue(std::stoi(fecha_.substr(4, 2)));
  text("TXTDIA").setValue(mesEntero ? 1 : std::stoi(fecha_.substr(6, 2)));
  text("TXTDIA").setReadOnly(!mesEntero);
  text("TXTDIA").setTabStop(mesEntero);
  // A day given by the browser is drawn like a label: the form's background.
  if (!mesEntero) {
    text("TXTDIA").setBackColor(backColor());
    text("TXTDIA").setForeColor(text("TXTANO").foreColor());
  }
  lkAnoCom().ano = fecha_.substr(0, 4);
  crearArchivoTrabajo();
  ordenTrabajo_ = false;

  SACAR_SUCURSAL_USUARIO();
  const std::string defecto = linkageDefaultInv().sucursal.trimmed();
  text("txtSuc").setText(defecto.empty() ? sucursalUsuario_ : defecto);
  // Read quietly: the branch gives the voucher list its invoicing branch.
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALSUC(records::Text<3>("MOV"), conexionAdo().texto, linkageEmpresa().codigo,
         records::Text<5>(text("txtSuc").text()), sucursal_, valido, mensaje);
  const char* paso = "CARGAR-CBOCOM";
  try {
    CARGAR_CBOCOM();
    grid("TABMOV").setRows(1);
    if (linkageFrmmovven().modo.str() == "N") {
      linkageFrmmovven().id = 0u;
      combo("CboCom").setFocus();
    }
    paso = "CARGAR-MANDANTES";
    if (linkageEmpresa().tipo.str() == records::Text<20>("zaraveva").str()) CARGAR_MANDANTES();
    // Last: an opening that failed before leaves the financing record as
    // it found it.
    datosFinanciado().clear();
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
  }
}

// The work file the work-order and group dialogs exchange lines in: a new
// name, made empty, in LK-LEGALIZA (85) and LK-LEGALIZA-GRUREM (36432); the
// group's lists start blank.
void FRMREMISIONAV::crearArchivoTrabajo() {
  records::Text<256> nombre;
  TRAETEMP(records::Text<1>("T"), nombre);
  const std::string ruta = nombre.trimmed();
  if (!ruta.empty()) {
    os::KeyedFile archivo(ruta, kArchivoLineaPrevia);
    if (archivo.open(os::OpenMode::Output).ok()) archivo.close();
  }
  legaliza::escribirEn(lkLegaliza().datos, 85, ruta, 256);
  auto& grupo = lkLegalizaGrurem().datos;
  legaliza::escribirEn(grupo, 48, {}, 18192);
  legaliza::escribirEn(grupo, 36432, ruta, 256);
}

// The capture's header row goes (its lines stay), then the connection and
// its keep-alive.
void FRMREMISIONAV::cerrar() {
  common::cabecera::borrarCaptura(conexion_, tmpId(), "ELIMINAR-TEMPORAL");
  conexion_.close();
  keepAlive_.stop();
}

// The user's own branch of usuarios; none leaves it blank.
// A read that fails is told and leaves the user's branch empty; the opening
// goes on without it.
void FRMREMISIONAV::SACAR_SUCURSAL_USUARIO() {
  try {
    data::Recordset rs(conexion_, "SELECT suc FROM usuarios WHERE id = ?",
                       {linkageUsuario().usuario.trimmed()});
    if (!rs.eof()) sucursalUsuario_ = records::Text<5>(rs["suc"].str()).trimmed();
  } catch (const data::DbError& e) {
    sucursalUsuario_.clear();
    common::reportDbError("SACAR-SUCURSAL-USUARIO", e);
  }
}

// The company's delivery-note types, an ordinary user's only those granted.
// Each entry is the type's code and name and, at fixed positions after
// them, the settings the line and the save read back from it.
void FRMREMISIONAV::CARGAR_CBOCOM() {
  ComboBox& cbo = combo("CboCom");
  cbo.clear();
  const std::string sucursal = sucursal_.suc_fac.trimmed();
  int elegida = 0;
  data::Recordset rs;
  for (common::cabecera::leerTipos(
           rs, conexion_,
           "com_cod, com_nom, com_controla, com_suc, com_cen, com_proy, com_fac_liqret, "
           "com_fac_desc, com_fac_costo, com_fac_decimales, com_use_kwx, com_kwx_ancho, "
           "com_fac_directa, com_fac_ivainc, com_fac_siiva, com_fac_siinc, com_fac_selimp, "
           "com_fe_cltec",
           "com_rem = 1");
       !rs.eof(); rs.moveNext()) {
    const auto digitos = [&](std::initializer_list<const char*> columnas) {
      std::string d;
      for (const char* c : columnas) d += static_cast<char>('0' + rs[c].int64() % 10);
      return d;
    };
    char ancho[16];
    const long long centesimas =
        rs["com_kwx_ancho"].decimal().abs().truncate(2).mul(Decimal(100), 0).toInt64();
    std::snprintf(ancho, sizeof ancho, "%08lld.%02lld", centesimas / 100 % 100'000'000,
                  centesimas % 100);
    std::string item =
        common::relleno(rs["com_cod"].str(), 5) + " | " + common::relleno(rs["com_nom"].str(), 60) +
        " " + digitos({"com_controla"}) + " " +
        digitos({"com_suc", "com_cen", "com_proy", "com_fac_liqret", "com_fac_desc",
                 "com_fac_costo", "com_fac_decimales", "com_use_kwx"}) +
        ancho + digitos({"com_fac_directa"}) + std::string(8, ' ') +
        digitos({"com_fac_ivainc", "com_fac_siiva", "com_fac_siinc", "com_fac_selimp"});
    item = common::relleno(item, 149) + common::relleno(rs["com_fe_cltec"].str(), 100);
    cbo.addItem(item);
    // The whole code is compared: a longer one never matches the branch's.
    if (!sucursal.empty() && common::recortar(rs["com_cod"].str()) == sucursal)
      elegida = cbo.listCount();
  }
  // Without a voucher type there is nothing to add lines to nor to save.
  for (const char* n : {"CMDADD", "CMD-SALVAR"}) pictureButton(n).setEnabled(cbo.listCount() > 0);
  if (cbo.listCount() > 0) cbo.setListIndex((elegida > 0 ? elegida : 1) - 1);
}

// The chosen type's settings, read from its entry by position (index i of
// the text is position i + 1).
void FRMREMISIONAV::tipoElegido() {
  const std::string t = common::relleno(combo("CboCom").text(), 103);
  auto digito = [&](std::size_t i) { return t[i] >= '0' && t[i] <= '9' ? t[i] - '0' : 0; };
  tipo_.codigo = records::Text<5>(t.substr(0, 5)).trimmed();
  tipo_.controla = digito(69);
  common::cabecera::numeracion(*this, tipo_.controla != 0);
  tipo_.proyecto = digito(73);
  tipo_.descuento = digito(75);
  tipo_.costo = digito(76);
  tipo_.decimales = digito(77);
  const int kwx = digito(78);
  tipo_.directa = digito(90);
  tipo_.ivainc = digito(99);
  tipo_.siiva = digito(100);
  tipo_.siinc = digito(101);
  tipo_.selimp = digito(102);
  const bool impuestos = tipo_.selimp == 1;
  for (const char* n : {"optiva", "optinc", "cuaiva", "cuainc"}) control(n).setVisible(impuestos);
  text("txtkwx1").setText(std::to_string(kwx));
  text("txtkwx2").setValue(Decimal::parse(t.substr(79, 11)).value_or(Decimal()));
  const bool cuatro = tipo_.decimales == 1;
  text("TxtValUni4").setVisible(cuatro);
  text("TxtValUni4").setEnabled(cuatro);
  text("TxtValUni").setVisible(!cuatro);
  text("TxtValUni").setEnabled(!cuatro);
  grid("TABMOV").setColFormat(7, cuatro ? "#,###.0000" : "#,###.00");
  // The project and the discounts drawn opaque only where the type opens them.
  text("TxtProy").setEnabled(tipo_.proyecto == 1);
  text("TxtProy").setTransparent(tipo_.proyecto != 1);
  for (const char* n : {"TxtPorDesc", "TxtValDesc"}) {
    text(n).setEnabled(tipo_.descuento == 1);
    text(n).setTransparent(tipo_.descuento != 1);
  }
  // A type without lines by hand takes the line buttons away; a type chosen
  // after it does not give them back.
  if (tipo_.directa == 1)
    for (const char* n : {"CMDADD", "CMDMOD", "CMDRET"}) pictureButton(n).setEnabled(false);
}

std::string FRMREMISIONAV::fechaCajas() {
  char f[16];
  std::snprintf(f, sizeof f, "%04lld%02lld%02lld",
                static_cast<long long>(text("TXTANO").value().abs().toInt64() % 10000),
                static_cast<long long>(text("TXTMES").value().abs().toInt64() % 100),
                static_cast<long long>(text("TXTDIA").value().abs().toInt64() % 100));
  return f;
}

// The date keeps the three boxes' values, refused or not.
void FRMREMISIONAV::validarDia() {
  common::cabecera::fechaTecleada(*this);
  fecha_ = fechaCajas();
}

}  // namespace teskal::sales
