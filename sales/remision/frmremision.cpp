// The delivery note capture's controls, the map of their events, its opening
// and closing and the header checks.
#include "sales/remision/frmremision.h"

#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/comprobante/comprobante_capturado.h"
#include "common/comprobante/tipos_permitidos.h"
#include "common/documento/cabecera_captura.h"
#include "common/documento/menu_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/validacion.h"
#include "common/validacion/valter.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/documento/captura_menu.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_records.h"

namespace teskal::sales {

using namespace forms;

namespace {

// After the product's columns.
constexpr forms::GridColumn kTabmov[] = {
    {"Valor Unitario", 1395, "Currency", false, Align::Right},
    {"IVA", 405, "", false, Align::Left},
    {"% IVA", 600, "#,###.##", false, Align::Right},
    {"Total Artículo", 2055, "Currency", false, Align::Right},
    {"Concepto o Comentarios", 4005, "", false, Align::Left},
    {"iddettmp", 960, ""},
    // The line's work values, which the form reads and a person does not.
    {"cta iva", 960, "", true},
    {"Costo", 960, "", true},
    {"costoventa", 960, "", true},
    {"inciva", 960, "", true},
    {"idpasarem", 960, "", true},
};

// A box that takes nothing shows the panel's colour (transparent).
constexpr int kFondoPanel = 0xE6E6E6;

namespace cab = common::cabecera;
// The seller's box carries its tool tip only, no edit mask.
constexpr cab::Campo kVendedorRemision{captura::kVendedor.etiqueta, captura::kVendedor.caption,
                                       captura::kVendedor.nombre, "", captura::kVendedor.pista};
constexpr cab::Caja kCabecera[] = {
    cab::en(captura::kIdCliente, {24, 158, 130, 21}),
    {"LBL-CTA4", "Concepto", "TxtConcepto", "", "", {24, 214, 420, 21}},
    // The box holds a zone code under the caption "Sucursal"; the note's
    // branch is the zone's.
    {"lblsuc",
     "Sucursal",
     "txtSuc",
     "",
     "Identificación de la Sucursal. Presione <F7> para buscar.",
     {456, 158, 60, 21}},
    cab::en(kVendedorRemision, {530, 158, 110, 21}),
    cab::en(cab::kProyecto, {654, 158, 60, 21})};
constexpr cab::Campo kValUniRemision{"LBL-VALUNI", "Valor Unit.", "TxtValUni", "zzz,zzz,zzz,zz9.99",
                                     "Costo unitario de compra"};
// The line's boxes, unlabelled, in the grid's column order and each as wide
// as its column (the grid's twips in pixels).
constexpr cab::Campo kCodLinea = cab::conEtiqueta(cab::kCodigo, "");
constexpr cab::Campo kTipoLinea{"", "", "TxtTipo", "", ""};
constexpr cab::Campo kSerieLinea{"", "", "TxtSerie", "", ""};
constexpr cab::Campo kLoteLinea{"", "", "TxtLote", "", ""};
constexpr cab::Campo kCantLinea = cab::conEtiqueta(cab::kCantidad, "");
constexpr cab::Campo kBodLinea{"", "Bodega", "TxtBod", "9999",
                               "Bodega donde se ubica la mercancía"};
constexpr cab::Campo kValUniLinea = cab::conEtiqueta(kValUniRemision, "");
constexpr cab::Campo kCodIvaLinea = cab::conEtiqueta(cab::kCodIva, "");
constexpr cab::Campo kPorIvaLinea = cab::conEtiqueta(cab::kPorIva, "");
constexpr cab::Campo kValorLinea = cab::conEtiqueta(cab::kValor, "");
constexpr cab::Campo kConcLinea = cab::conEtiqueta(cab::kComentario, "");
constexpr cab::Celda kLinea[] = {{&kCodLinea, 120},   {&kTipoLinea, 14},   {&kSerieLinea, 14},
                                 {&kLoteLinea, 14},   {&kCantLinea, 80},   {&kBodLinea, 33},
                                 {&kValUniLinea, 93}, {&kCodIvaLinea, 27}, {&kPorIvaLinea, 40},
                                 {&kValorLinea, 137}, {&kConcLinea, 110}};
constexpr cab::Caja kTotales[] = {
    cab::en(cab::kSubtotal, {760, 534, 130, 21}),
    {"LBL-TOTIVA", "IVA", "TXTTOTIVA", "-----,---,---,--9.99", "", {760, 560, 130, 21}},
    {"LBL-TOTAL", "TOTAL A PAGAR", "TxtTOTAL", "-----,---,---,--9.99", "", {760, 586, 130, 21}}};

}  // namespace

FRMREMISION::FRMREMISION() : Form("FRMREMISION") {
  setCaption("Captura Remisiones a Clientes");
  setIcon("ICO-INV");
  setSize(920, 639);
  setResizable(false);
  controles();
  controlesLinea();
  eventos();
}

std::int64_t FRMREMISION::tmpId() const { return captura::tmpId(*this); }

// The code at 1, a bar at 7, the name at 9, the numbering at 70 and the
// branch, cost-centre and project settings at 72 to 74: the list shows the
// item so and the choice is read back from these places.
std::string FRMREMISION::itemTipo(const std::string& cod, const std::string& nom, int controla,
                                  int suc, int cen, int proy) {
  const auto d = [](int n) { return std::to_string(n % 10); };
  return common::itemFijo({{1, common::relleno(cod, 5)},
                           {7, "|"},
                           {9, common::nombreItem(nom, 60)},
                           {70, d(controla)},
                           {72, d(suc)},
                           {73, d(cen)},
                           {74, d(proy)}});
}

FRMREMISION::DatosTipo FRMREMISION::leerItem(const std::string& item) {
  DatosTipo d;
  d.codigo = records::Text<5>(common::parteItem(item, 1, 5)).trimmed();
  const char controla = common::parteItem(item, 70, 1)[0];
  d.numeraAuto = controla != '0' && controla != ' ';
  d.proyecto = common::parteItem(item, 74, 1) == "1";
  return d;
}

void FRMREMISION::controles() {
  // On the form's menu bar, where a person finds the commands and their keys.
  // The due date has no work in this form: it is there and does nothing.
  // Ctrl+V and Ctrl+Z stay the boxes' paste and undo while a box is being
  // typed in.
  captura::menuCaptura(*this, captura::kEdicionCaptura);

  add<Shape>("CmShape13", {0, 0, 920, 53});
  // The panels' and the signatures' frames, drawn beneath their controls.
  for (auto [n, r] : {std::pair{"CmShape1", Rect{8, 56, 904, 60}},
                      {"CmShape2", Rect{8, 118, 904, 114}},
                      {"CmShape3", Rect{8, 234, 904, 274}},
                      {"CmShape4", Rect{592, 512, 320, 112}},
                      {"CmShape6", Rect{20, 522, 148, 46}},
                      {"CmShape7", Rect{166, 522, 148, 46}},
                      {"CmShape8", Rect{312, 522, 148, 46}}})
    add<Shape>(n, r);
  static constexpr captura::Boton kHerramientas[] = {
      {"CMD-SALVAR", "Actualizar Tablas", "guardar.png", 3},
      {"CMDSUMAREM", "Facturar un paquete de remisiones del mismo cliente", "buscar.png", 49},
      {"CMDQUORVANTIS", "Ingrese datos del paciente", "tercero.png", 95},
      {"CMDENTA", "Información adicional para la entrega de la mercancía", "imprimir.png", 141}};
  captura::herramientas(*this, kHerramientas, 3);
  pictureButton("CMDSUMAREM").setEnabled(false);

  common::cabecera::cajasComprobante(*this, Rect{720, 66, 120, 14});
  text("TxtNum").setMaxLength(0);  // the number check takes its first 18 characters
  check("ChkNumAuto").setVisible(false);
  check("ChkNumAuto").setEnabled(false);
  text("TXTANO").setEnabled(false);
  text("TXTMES").setEnabled(false);

  add<Label>("CmStatic2", {24, 124, 200, 16}).setCaption("Datos Generales");
  common::cabecera::cajas(*this, kCabecera);
  add<Label>("LblNomProvee", {160, 161, 290, 16});
  // Each name under its own box, as wide as its column and wrapped on two
  // lines: a zone's name ran over the seller's.
  for (auto [n, x, ancho] :
       {std::tuple{"LblNomZon", 456, 70}, {"LblNomVen", 530, 120}, {"LblNomProy", 654, 110}})
    add<Label>(n, {x, 182, ancho, 28}).setWordWrap(true);
  // The checked names are shown, never entered.
  for (const char* n : {"LblNomProvee", "LblNomZon", "LblNomVen", "LblNomProy"})
    label(n).setEnabled(false);
  add<Label>("LblLp", {456, 218, 30, 14}).setCaption("L.P.");
  add<Label>("LblLpNum", {486, 218, 40, 14});
  add<Label>("LblDias", {500, 218, 60, 14}).setCaption("000");
  for (const char* n : {"LblLp", "LblLpNum", "LblDias"}) label(n).setVisible(false);
  for (const char* n : {"LblLpNum", "LblDias"}) label(n).setEnabled(false);
  add<TextBox>("TxtAgRet", {570, 214, 20, 21}).setVisible(false);

  for (const char* n : {"TxtTmpId", "TxtDate", "TxtKit", "TxtCosUni", "txtIncIva"})
    add<TextBox>(n).setVisible(false);
  for (const char* n : {"TxtTmpId", "TxtCosUni", "txtIncIva"}) text(n).setEnabled(false);
  text("TxtTmpId").setNumeric("99999999999999");
  text("TxtTmpId").setText("00000000000000");
  text("TxtCosUni").setNumeric("zzz,zzz,zzz,zz9.99");
  text("TxtDate").setText("2024/04/08");
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"}) {
    add<Label>(n).setVisible(false);
    label(n).setEnabled(false);
  }
  add<ListBox>("LstBorrar").setVisible(false);
  auto& dde = add<DataExchange>("CmDDE1");  // starts the report program
  dde.setFormat("CF_TEXT");
  dde.setVisible(false);
}

void FRMREMISION::controlesLinea() {
  add<Label>("CmStatic3", {24, 238, 200, 16}).setCaption("Detalle de Productos");
  cab::fila(*this, 24, 270, kLinea);
  text("TxtValor").setEnabled(false);
  add<Label>("LBL-CTA", {24, 296, 80, 14}).setCaption("Nom.Producto");
  add<Label>("LblNomArt", {104, 296, 250, 14});
  add<Label>("LBL-TER1", {360, 296, 70, 14}).setCaption("Nom.Bodega");
  add<Label>("LblNomBod", {430, 296, 150, 14});
  for (const char* n : {"LblNomArt", "LblNomBod"}) label(n).setEnabled(false);
  captura::botonesDeLinea(*this, 822, 252);
  static constexpr captura::Boton kMueve[] = {
      {"CmdMueveRem", "Pesione si desea importar productos de otras remisiones activas", "buscar",
       776}};
  captura::botonesLinea(*this, kMueve, 252);
  pictureButton("CMDMOD").setEnabled(false);
  pictureButton("CMDRET").setEnabled(false);

  auto& g = add<Grid>("TABMOV", {14, 322, 892, 180});
  g.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  g.setEditable(false);
  captura::rejillaProducto(g, kTabmov);
  // The product's columns aligned as the note lays them out; every title
  // centred up to "Total Artículo", the comment's to the left.
  const Align producto[] = {Align::Right,  Align::Left,  Align::Center, Align::Center,
                            Align::Center, Align::Right, Align::General};
  for (int c = 0; c < 7; ++c) g.setColAlignment(c, producto[c]);
  for (int c = 0; c < g.cols(); ++c)
    g.setCellAlignment(0, c, c < 11 ? Align::Center : c == 11 ? Align::Left : Align::General);

  add<Label>("CmStatic4", {600, 514, 200, 16}).setCaption("Totales de la Remisión");
  captura::cajasTotales(*this, kTotales);
  cab::firmasEnFila(*this, 24, 542, 140);
  for (const char* n : {"TxtElaboro", "TxtReviso", "TxtAprobo"}) text(n).setMaxLength(20);
}

void FRMREMISION::eventos() {
  on(Event::Opened, &FRMREMISION::abrir);
  on(Event::Closed, &FRMREMISION::cerrar);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  for (const char* n : {"MNU-SALVAR", "CMD-SALVAR"})
    on(n, Event::Click, &FRMREMISION::ACTUALIZAR_TABLAS);
  captura::eventosComprobante(*this, [this](const char* c) { enfocado(c); });
  on("CboCom", Event::SelChange, &FRMREMISION::tipoElegido);
  on("TXTDIA", Event::LostFocus, &FRMREMISION::validarDia);
  on("TxtIDCliente", Event::GotFocus, [this] { enfocado("TER"); });
  for (Event e : {Event::LostFocus, Event::Return})
    on("TxtIDCliente", e, &FRMREMISION::VALIDA_TERCERO);
  // Zone and seller take the user's defaults when entered blank.
  on("txtSuc", Event::GotFocus, [this] {
    if (records::Text<5>(text("txtSuc").text()).isBlank())
      text("txtSuc").setText(linkageDefaultInv().otro.trimmed());
    enfocado("ZON");
  });
  on("txtVen", Event::GotFocus, [this] {
    if (common::enBlanco(text("txtVen").text()))
      text("txtVen").setValue(static_cast<long long>(linkageDefaultInv().nit.value()));
    enfocado("VEN");
  });
  on("TxtProy", Event::GotFocus, [this] { enfocado("PROY"); });
  for (Event e : {Event::LostFocus, Event::Return}) {
    on("txtSuc", e, &FRMREMISION::VALIDA_ZONA);
    on("txtVen", e, &FRMREMISION::VALIDA_VENDEDOR);
  }
  on("TxtProy", Event::LostFocus, &FRMREMISION::VALIDA_PROYECTO);
  on("MnuBuscar", Event::Click, &FRMREMISION::buscarMaestro);
  on("MnuCV", Event::Click, &FRMREMISION::copiarDatoAnterior);
  on("MnuCZ", Event::Click, &FRMREMISION::copiarDatoCabecera);
  on("CMDENTA", Event::Click, &FRMREMISION::datosEntrega);
  on("CMDQUORVANTIS", Event::Click, &FRMREMISION::datosPaciente);
  // The dialogs that bring lines of saved notes and of a note group.
  on("CmdMueveRem", Event::Click, &FRMREMISION::MUEVE_REMISIONES);
  on("CMDSUMAREM", Event::Click, &FRMREMISION::SUMA_REMISIONES);

  on("TxtCod", Event::GotFocus, [this] { enfocado("ART"); });
  on("TxtCod", Event::LostFocus, [this] {
    if (!records::Text<20>(text("TxtCod").text()).isBlank()) VALIDA_ARTICULO();
  });
  on("TxtCod", Event::Return, &FRMREMISION::VALIDA_ARTICULO);
  on("TxtBod", Event::GotFocus, [this] {
    if (text("TxtBod").value().isZero())
      text("TxtBod").setText(records::Text<4>(linkageDefaultInv().bodega.str()).trimmed());
    enfocado("BOD");
  });
  on("TxtBod", Event::LostFocus, [this] {
    if (!records::Text<4>(text("TxtBod").text()).isBlank()) VALIDA_BODEGA();
  });
  on("TxtBod", Event::Return, &FRMREMISION::VALIDA_BODEGA);
  for (const char* n : {"TxtCantidad", "TxtValUni"})
    on(n, Event::Return, &FRMREMISION::TOTALIZAR_PRODUCTO);
  for (const char* n :
       {"TxtConc", "TxtValUni", "TxtCosUni", "TxtBod", "TxtCantidad", "CMDADD", "CMDMOD"})
    on(n, Event::KeyUp, &FRMREMISION::teclaFinal);
  on("CMDADD", Event::Click, &FRMREMISION::ADICIONAR_REGISTRO);
  on("CMDMOD", Event::Click, &FRMREMISION::MODIFICAR_REGISTRO);
  on("CMDRET", Event::Click, &FRMREMISION::ELIMINAR_REGISTRO_TABMOV);
  on("TABMOV", Event::RowColChange, &FRMREMISION::seleccionarFila);
}

void FRMREMISION::enfocado(const char* campo) {
  label("LblRow").setCaption("");
  campo_ = campo;
}

// MnuCV: the kept value of the current field's kind into its box. The form
// keeps none, so the box gets a kept value's first contents: blank, or 0.
void FRMREMISION::copiarDatoAnterior() {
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

// MnuCZ: a header value into the line by the current field's kind: the
// customer into TxtTipo, the document's concept into the line's.
void FRMREMISION::copiarDatoCabecera() {
  if (campo_ == "TER") text("TxtTipo").setText(text("TxtIDCliente").text());
  if (campo_ == "CONC") text("TxtConc").setText(text("TxtConcepto").text());
}

// The End key does what the enabled line button does: add, or else change.
void FRMREMISION::teclaFinal(EventArgs& e) {
  if (e.keyCode != 35) return;
  if (pictureButton("CMDADD").enabled())
    ADICIONAR_REGISTRO();
  else if (pictureButton("CMDMOD").enabled())
    MODIFICAR_REGISTRO();
}

void FRMREMISION::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  LINKAGE_FRMMOVVEN_T& l = linkageFrmmovven();
  fecha_ = l.fecha.str();
  auto& entrega = lkEntregarA();
  entrega.clear();
  entrega.cliente = 0;
  entrega.fecha = fecha_;  // eight digits and two blanks until the dialog writes its date
  // The four ids zero, name and clinical history blank; the surgery date is
  // the work date where the company records surgeries.
  {
    // By the record's character positions, whatever accents it holds.
    auto& q = lkQuorvantis().datos;
    q.setSub(1, 64, std::string(64, '0'));
    q.setSub(65, 130, "");
    if (captura::quorvantis()) q.setSub(195, 8, fecha_);
  }
  text("TXTANO").setValue(std::stoi(fecha_.substr(0, 4)));
  text("TXTMES").setValue(std::stoi(fecha_.substr(4, 2)));
  // A date without its day lets the user type it, from 1; a day the browser
  // gives stands, locked and out of the tab order.
  const int dia = std::stoi(fecha_.substr(6, 2));
  TextBox& txtDia = text("TXTDIA");
  txtDia.setValue(dia == 0 ? 1 : dia);
  txtDia.setReadOnly(dia != 0);
  txtDia.setTabStop(dia == 0);
  txtDia.setBackColor(dia == 0 ? kDefaultColor : kFondoPanel);
  txtDia.setTransparent(dia != 0);
  txtDia.setForeColor(text("TXTANO").foreColor());
  lkAnoCom().ano = std::stoi(fecha_.substr(0, 4));
  pictureButton("CMDQUORVANTIS").setVisible(captura::quorvantis());
  // The transfer file of the moving dialog, empty; the group record is left as it is.
  vaciarArchivo(true);
  lkLegaliza().datos.setSub(85, 256, archivo_);
  lineaMovida_ = 0;
  grid("TABMOV").setRows(1);
  try {
    CARGAR_CBOCOM();
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Comprobantes", e);
    close();
    return;
  }
  if (l.modo.str() != "N") return;
  l.id = 0;
  combo("CboCom").setFocus();
}

// The capture's header row goes, and its lines, serials and lots with it.
void FRMREMISION::cerrar() {
  common::cabecera::borrarCaptura(conexion_, tmpId(), "ELIMINAR-TEMPORAL");
}

// The company's delivery-note types; an ordinary user only those granted.
void FRMREMISION::CARGAR_CBOCOM() {
  ComboBox& cbo = combo("CboCom");
  cbo.clear();
  data::Recordset rs;
  for (common::cabecera::leerTipos(rs, conexion_,
                                   "com_cod, com_nom, com_controla, com_suc, com_cen, com_proy",
                                   "com_rem = 1");
       !rs.eof(); rs.moveNext()) {
    const std::string controla = rs["com_controla"].str();
    const auto n = [&](const char* c) { return static_cast<int>(rs[c].int64()); };
    cbo.addItem(itemTipo(rs["com_cod"].str(), rs["com_nom"].str(),
                         controla.empty() ? 0 : controla[0] - '0', n("com_suc"), n("com_cen"),
                         n("com_proy")));
  }
}

void FRMREMISION::tipoElegido() {
  const ComboBox& cbo = combo("CboCom");
  tipo_ = leerItem(cbo.list(cbo.listIndex()));
  common::cabecera::numeracion(*this, tipo_.numeraAuto);
  text("TxtProy").setEnabled(tipo_.proyecto);
  text("TxtProy").setTransparent(!tipo_.proyecto);
}

// The boxes give the document date first; the day is checked after.
void FRMREMISION::validarDia() {
  char fecha[16];
  std::snprintf(fecha, sizeof fecha, "%08d", common::cabecera::fechaDeLasCajas(*this));
  fecha_ = fecha;
  common::cabecera::fechaTecleada(*this);
}

void FRMREMISION::VALIDA_TERCERO() {
  if (campo_ != "TER") return;
  records::Digits<18> nit;
  nit = text("TxtIDCliente").value().abs().truncate(0);
  TERCERO_VAL_T t;
  if (!common::cabecera::validarTercero(*this, "TxtIDCliente", nit, t)) return;
  dirCliente_ = t.TER_DIR.str();
  telCliente_ = t.TER_TEL.str();
  ciuCliente_ = t.mun_nombre.str();
  // Blank boxes take the customer's zone and seller (0 when it has none);
  // the zone is checked when its box is left. Not the customer's branch: a
  // branch code is no zone, and the note would go without the branch and
  // cost centre its zone gives.
  if (records::Text<5>(text("txtSuc").text()).isBlank())
    text("txtSuc").setText(t.TER_ZON.trimmed());
  if (records::Text<18>(text("txtVen").text()).isBlank())
    text("txtVen").setValue(static_cast<long long>(t.TER_VENDEDOR.value()));
  label("LblLpNum").setCaption(std::to_string(t.TER_LPRECIO.value()));
  text("TxtAgRet").setText(std::to_string(t.TER_AGENTE_RETENEDOR.value()));
  label("LblDias").setCaption(std::to_string(t.TER_DIAS_CREDITO.value()));
}

// The zone gives the note its branch and cost centre, and its seller to a
// blank seller box (0 when the zone has none).
void FRMREMISION::VALIDA_ZONA() {
  if (campo_ != "ZON") return;
  ZONA_VAL_T z;
  if (!leerZona(z, true)) {
    text("txtSuc").setFocus();
    return;
  }
  mostrarZona(z);
  if (records::Text<18>(text("txtVen").text()).isBlank())
    text("txtVen").setValue(static_cast<long long>(z.vendedor.value()));
}

void FRMREMISION::mostrarZona(const ZONA_VAL_T& z) {
  label("LblNomZon").setCaption(z.nombre.trimmed());
}

// The zone of txtSuc as VALZON answers it; its branch and cost centre are
// the note's (blank when it has none or is refused).
bool FRMREMISION::leerZona(ZONA_VAL_T& z, bool avisar) {
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  const records::Text<5> codigo(text("txtSuc").text());
  sucursalZona_.clear();
  centroZona_.clear();
  zonaLeida_ = codigo.trimmed();
  VALZON(records::Text<3>("MOV"), conexionAdo().texto, linkageEmpresa().codigo, codigo, z, valido,
         mensaje);
  if (valido.str() == "N") {
    if (avisar) msgBox(mensaje.trimmed(), common::cabecera::kTituloCampo, mb::kCritical);
    return false;
  }
  sucursalZona_ = z.sucursal.trimmed();
  centroZona_ = z.centro.trimmed();
  return true;
}

void FRMREMISION::VALIDA_VENDEDOR() {
  if (campo_ == "VEN") captura::validarVendedor(*this);
}

void FRMREMISION::VALIDA_PROYECTO() {
  if (campo_ == "PROY") captura::validarProyecto(*this, "TxtProy");
}

// F7: the master of the box last entered. A search closed without a pick
// puts its blank answer back: the box blank (0 for an id) and no name.
void FRMREMISION::buscarMaestro() {
  static constexpr captura::Busqueda kBusquedas[] = {
      {"TER", "TxtIDCliente", "LblNomProvee"}, {"ART", "TxtCod", "LblNomArt"},
      {"BOD", "TxtBod", "LblNomBod"},          {"ZON", "txtSuc", "LblNomZon"},
      {"VEN", "txtVen", "LblNomVen"},          {"PROY", "TxtProy", "LblNomProy"}};
  const captura::Busqueda* b = nullptr;
  for (const captura::Busqueda& k : kBusquedas)
    if (campo_ == k.campo) b = &k;
  if (!b) return;
  // The seller is searched among the sellers, from the box's text, in the
  // year shown, which becomes the note's.
  char ano[8];
  std::snprintf(ano, sizeof ano, "%04d",
                static_cast<int>(text("TXTANO").value().abs().toInt64() % 10000));
  fecha_ = ano + fecha_.substr(4);
  seekformEntrada().tipo = campo_;
  seekformEntrada().ano = fecha_.substr(0, 4);
  lkTextoCadena().texto = text(b->caja).text();
  captura::buscarMaestro(*this, campo_, *b, captura::Respuesta::Vaciada);
}

// The delivery data dialog on the invoice's one layout of the record.
// The dialog's blank fields proposed from the customer and, with the
// company, the date the browser opened the note with.
void FRMREMISION::datosEntrega() {
  auto& e = lkEntregarA();
  e.cliente = text("TxtIDCliente").value().abs().truncate(0);
  if (e.empresa.isBlank()) {
    e.empresa = label("LblNomProvee").caption();
    e.fecha = captura::conBarras(linkageFrmmovven().fecha.str());
  }
  if (e.direccion.isBlank()) e.direccion = dirCliente_;
  if (e.telefono.isBlank()) e.telefono = telCliente_;
  if (e.ciudad.isBlank()) e.ciudad = ciuCliente_;
  common::callForm(*this, "FRMENTREGA");
}

void FRMREMISION::datosPaciente() { common::callForm(*this, "FRMQUORVANTIS"); }

}  // namespace teskal::sales
