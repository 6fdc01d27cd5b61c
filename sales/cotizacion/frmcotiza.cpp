// The quotation capture's controls, the map of their events, its opening
// and closing and the header checks.
#include "sales/cotizacion/frmcotiza.h"

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_capturado.h"
#include "common/comprobante/tipos_permitidos.h"
#include "common/documento/cabecera_captura.h"
#include "common/documento/menu_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/capture_records.h"
#include "common/records/lookup_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/calendario.h"
#include "common/text/text_routines.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/documento/captura_menu.h"
#include "sales/documento/captura_ventas.h"

namespace teskal::sales {

using namespace forms;

namespace {

// Column order is the column number the grid uses, counted from 0: "Cantidad" is 3 and "Total
// Artículo" is 7. An entry put in the middle shifts the ones after it. The last six columns give
// no alignment.
constexpr GridColumn kTabmov[] = {
    {"Fila", 495, "", false, Align::Right},
    {"Código Producto", 1800, "", false, Align::Left},
    {"Mon", 780, "", false, Align::Center},
    {"Cantidad", 1050, "#,##0.000", false, Align::Right},
    {"Valor Unitario", 1395, "Currency", false, Align::Right},
    {"IVA", 405, "", false, Align::Left},
    {"% IVA", 600, "#,###.##", false, Align::Right},
    {"Total Artículo", 2055, "Currency", false, Align::Right},
    {"Concepto o Comentarios", 7005, "", false, Align::Left},
    {"iddettmp", 960, ""},
    {"cta iva", 960, ""},
    {"mon id", 960, ""},
    {"inciva", 960, ""},
    {"detid", 960, ""},
    {"venid", 960, ""},
};
constexpr GridColumn kTotales[] = {
    {"", 2040, "", false, Align::Left},
    {"Moneda", 780, "", false, Align::Left},
    {"Cod Imp", 720, "", false, Align::Left},
    {"Base Impuesto", 1485, "", false, Align::Right},
    {"%", 735, "", false, Align::Right},
    {"Valor Total Moneda", 2475, "Currency", false, Align::Right},
};
// The terms' titles and what a new quotation shows.
constexpr const char* kCondiciones[cotizacion::kCondiciones][2] = {{"Atención", ""},
                                                                   {"Tasa de Cambio", "TRM"},
                                                                   {"IVA", ""},
                                                                   {"Forma de Pago", "CONTADO"},
                                                                   {"Cuota Inicial", "0"},
                                                                   {"Numero de Cuotas", "0"},
                                                                   {"Valor Cuota", "0"},
                                                                   {"Garantía", ""},
                                                                   {"Tiempo de Entrega", ""},
                                                                   {"Validez de la Oferta", ""}};

namespace cab = common::cabecera;
// Each rectangle is left, top, width, height. The project box is spelled out in full, while the
// others take their definition from the shared ones and add only a place.
constexpr cab::Caja kCabecera[] = {cab::en(captura::kIdClienteProvee, {24, 142, 130, 21}),
                                   cab::en(cab::kSucursal, {520, 142, 60, 21}),
                                   cab::en(captura::kVendedorCen, {650, 142, 120, 21}),
                                   {"lbl-proy",
                                    "Proyecto",
                                    "txtProy",
                                    "",
                                    "Identificación de proyecto. Presione <F7> para buscar.",
                                    {840, 142, 60, 21}},
                                   cab::en(captura::kComentarios, {24, 198, 1096, 21})};
// The line's boxes carry no labels of their own.
constexpr cab::Campo kCodigo = cab::conEtiqueta(cab::kCodigo, "");
// kLinea keeps the addresses of these constants, so they have to be named objects that outlive it,
// not temporaries written inside the table.
constexpr cab::Campo kCantidad = cab::conEtiqueta(cab::kCantidad, "");
constexpr cab::Campo kCosUni{"", "", "TxtCosUni", "zzz,zzz,zzz,zz9.99", "Costo unitario de compra"};
constexpr cab::Campo kCodIva = cab::conEtiqueta(cab::kCodIva, "");
constexpr cab::Campo kPorIva = cab::conEtiqueta(cab::kPorIva, "");
constexpr cab::Campo kValor = cab::conEtiqueta(cab::kValor, "");
constexpr cab::Campo kComentario = cab::conEtiqueta(cab::kComentario, "");
// The currency's list stands in the gap after the code.
constexpr cab::Celda kLinea[] = {{&kCodigo, 130}, {nullptr, 74},      {&kCantidad, 110},
                                 {&kCosUni, 110}, {&kCodIva, 30},     {&kPorIva, 50},
                                 {&kValor, 130},  {&kComentario, 320}};
// Each box sits inside one of the frames controlesPie draws: the first starts at 548 and ends at
// 569, within the frame from 530 to 576. The other two repeat this 50 and 100 lower, so boxes and
// frames must move together.
constexpr cab::Caja kFirmas[] = {cab::en(cab::kElaboro, {952, 548, 180, 21}),
                                 cab::en(cab::kReviso, {952, 598, 180, 21}),
                                 cab::en(cab::kAprobo, {952, 648, 180, 21})};

using common::enBlanco;

// The column count comes from the list's length, so a new entry in the table widens the grid by
// itself. One row is left for the headings; data starts at row 1.
void columnasCotizacion(Grid& g, std::span<const GridColumn> lista) {
  g.setCols(static_cast<int>(lista.size()));
  g.setRows(1);
  setColumns(g, lista);
}

}  // namespace

// Builds the controls and touches no data; that waits for the Opened event. eventos() goes last
// because it ties handlers to controls by name, and those controls are added by the three calls
// before it.
FRMCOTIZA::FRMCOTIZA() : Form("FRMCOTIZA") {
  setCaption("Captura Cotizaciones a Clientes");
  setIcon("ICO-VEN");
  setSize(1145, 700);
  setResizable(false);
  controles();
  controlesLinea();
  controlesPie();
  eventos();
}

// The key of this capture's work rows; cerrar hands it to borrarCaptura to say which ones go.
std::int64_t FRMCOTIZA::tmpId() const { return captura::tmpId(*this); }

// The item is a fixed layout of 74 positions that leerItem reads back: code at 0 to 4, name at 8
// to 67, the com_controla digit at 69, and the branch, centre and project digits at 71, 72 and 73.
// Each flag is reduced to one digit, 12 becoming 2, so that none pushes the next out of place.
std::string FRMCOTIZA::itemTipo(const std::string& cod, const std::string& nom, int controla,
                                int suc, int cen, int proy) {
  return common::relleno(cod, 5) + " | " + common::relleno(nom, 60) + " " +
         std::to_string(controla % 10) + " " + std::to_string(suc % 10) + std::to_string(cen % 10) +
         std::to_string(proy % 10);
}

FRMCOTIZA::DatosTipo FRMCOTIZA::leerItem(const std::string& item) {
  // Padding to 74 first lets position 69 be read even when no type is chosen: an empty item gives
  // a blank code and no automatic numbering.
  const std::string t = common::relleno(item, 74);
  DatosTipo d;
  d.codigo = records::Text<5>(t.substr(0, 5)).trimmed();
  // Whatever is neither '0' nor blank turns automatic numbering on, not just '1'.
  d.numeraAuto = t[69] != '0' && t[69] != ' ';
  return d;
}

// The abbreviation, cut to 5, is padded to 29 and followed by the id in nine digits: id 3 ends the
// item as "000000003". The remainder keeps a larger id at nine digits, which also keeps it within
// the 16-character buffer.
std::string FRMCOTIZA::itemMoneda(const std::string& abrevia, long long id) {
  char numero[16];
  std::snprintf(numero, sizeof numero, "%09lld", id % 1'000'000'000LL);
  return common::relleno(records::Text<5>(abrevia).str(), 29) + numero;
}

void FRMCOTIZA::controles() {
  captura::menuCaptura(*this, captura::kEdicionCaptura);

  add<Shape>("CmShape13", {0, 0, 1145, 53});
  static constexpr captura::Boton kHerramientas[] = {
      {"CMD-SALVAR", "Actualizar Tablas", "guardar.png", 3},
      {"CMDQUORVANTIS", "Ingrese datos del paciente", "tercero.png", 49}};
  captura::herramientas(*this, kHerramientas, 3);

  add<Shape>("CmShape1", {8, 56, 1129, 52});
  add<Label>("CmStatic1", {16, 58, 220, 16}).setCaption("Identificación del Comprobante");
  add<Label>("LBL-COM", {24, 74, 80, 14}).setCaption("Comprobante");
  add<ComboBox>("CboCom", {24, 86, 420, 21}).setStyle(ComboBox::Style::DropDownList);
  add<Label>("LBL-NUM", {456, 74, 80, 14}).setCaption("Número");
  add<TextBox>("TxtNum", {456, 86, 140, 21}).setMaxLength(18);
  add<CheckBox>("ChkNumAuto", {604, 88, 110, 18}).setCaption("Numera Autom.");
  check("ChkNumAuto").setVisible(false);
  add<Label>("LBL-FEC", {720, 88, 40, 14}).setCaption("Fecha");
  const struct {
    const char *etiqueta, *caption, *campo, *mascara;
    int left, width;
  } fecha[] = {{"LBL-ANO", "Año", "TXTANO", "9999", 770, 50},
               {"LBL-MES", "Mes", "TXTMES", "99", 826, 34},
               {"LBL-DIA", "Día", "TXTDIA", "99", 866, 34}};
  // The labels start at 72 and are 14 high, so they end exactly where the boxes begin, at 86.
  for (const auto& p : fecha) {
    add<Label>(p.etiqueta, {p.left, 72, p.width, 14}).setCaption(p.caption);
    auto& t = add<TextBox>(p.campo, {p.left, 86, p.width, 21});
    t.setNumeric(p.mascara);
    t.setAlignment(Align::Center);
  }

  add<Shape>("CmShape2", {8, 112, 1129, 114});
  add<Label>("CmStatic2", {16, 114, 200, 16}).setCaption("Datos Generales");
  common::cabecera::cajas(*this, kCabecera);
  add<Label>("LblNomProvee", {160, 145, 280, 16});
  add<Label>("LblLp", {446, 145, 24, 16}).setCaption("L.P.");
  add<Label>("LblLpNum", {472, 145, 30, 16}).setCaption("0");
  add<Label>("LblNomSuc", {520, 166, 120, 14});
  add<Label>("LblNomVen", {650, 166, 180, 14});
  add<Label>("LblNomProy", {840, 166, 120, 14});
  add<CheckBox>("ChkIvaInc", {940, 144, 190, 18}).setCaption("Incluir IVA en el precio");
  check("ChkIvaInc")
      .setToolTip(
          "Marque si desea incluir el iva en el precio unitario por cada detalle. Sujeto a "
          "configuración de cada producto.");

  for (const char* n : {"TxtTmpId"}) add<TextBox>(n).setVisible(false);
  text("TxtTmpId").setNumeric("99999999999999");
  text("TxtTmpId").setText("00000000000000");
  // Invisible labels used as the form's memory. LblRow is blanked by enfocado whenever a box that
  // calls it gets the focus, and its row is copied to LblRowEdit when a line is to be removed.
  for (const char* n : {"LblId", "LblIdccm", "LblRow", "LblRowEdit", "LblIdDet"})
    add<Label>(n).setVisible(false);
  for (const char* n : {"LblId", "LblIdccm"}) label(n).setNumeric("99999999999");
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"}) label(n).setNumeric("ZZZ,ZZ9");
  add<ListBox>("LstBorrar").setVisible(false);
  // Starts the report program on the printed quotation.
  auto& dde = add<DataExchange>("CmDDE1");
  // CF_TEXT is the standard Windows clipboard format for plain text.
  dde.setFormat("CF_TEXT");
  dde.setVisible(false);
}

void FRMCOTIZA::controlesLinea() {
  add<Shape>("CmShape3", {8, 230, 1129, 276});
  add<Label>("CmStatic3", {16, 232, 200, 16}).setCaption("Detalle de Productos");
  // Lays the boxes out left to right from 24, 260; the entry with no field only leaves its width
  // free.
  cab::fila(*this, 24, 260, kLinea);
  // Placed by hand in that gap, so a change to the code box's width in kLinea, now 130 from 24,
  // means moving this list too.
  add<ComboBox>("CboMoneda", {160, 260, 64, 21}).setStyle(ComboBox::Style::DropDownList);
  combo("CboMoneda").setToolTip("Seleccione el tipo de moneda a cotizar producto");
  add<Label>("LBL-CTA", {24, 286, 80, 14}).setCaption("Nom.Producto");
  add<Label>("LblNomArt", {104, 286, 400, 14});
  captura::botonesDeLinea(*this, 1030, 244);
  pictureButton("CMDMOD").setEnabled(false);

  auto& g = add<Grid>("TABMOV", {14, 304, 1117, 196});
  g.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  // Cells are not typed in: a line is shown through MOSTRAR_DATOS_DETALLE when its row is clicked
  // or reached.
  g.setEditable(false);
  columnasCotizacion(g, kTabmov);
}

void FRMCOTIZA::controlesPie() {
  add<Shape>("CmShape9", {8, 510, 374, 180});
  add<Label>("CmStatic5", {16, 512, 200, 16}).setCaption("Condiciones Comerciales");
  auto& ccm = add<Grid>("VSFlexCcm", {14, 530, 364, 154});
  ccm.setCols(2);
  // The count is qualified because the titles' table in this file has the same name. One more row
  // is needed for the headings, so term i stands in row i + 1: "Forma de Pago", index 3, is in row
  // 4.
  ccm.setRows(cotizacion::kCondiciones + 1);
  ccm.setHeader(0, "Descripción");
  ccm.setHeader(1, "Valor");
  ccm.setColWidth(0, 1665);
  ccm.setColWidth(1, 3495);
  ccm.setEditable(true);
  // The values can be typed over but the titles cannot; the grid is opened for editing first and
  // this column then closed.
  ccm.setColEditable(0, false);
  for (int i = 0; i < cotizacion::kCondiciones; ++i) {
    ccm.setTextMatrix(i + 1, 0, kCondiciones[i][0]);
    // The starting values are written only here. abrir empties the line and totals grids but
    // leaves this one, so a new quotation opens with them.
    ccm.setTextMatrix(i + 1, 1, kCondiciones[i][1]);
  }
  add<Shape>("CmShape4", {386, 510, 560, 180});
  add<Label>("CmStatic4", {394, 512, 200, 16}).setCaption("TOTALES COTIZACION");
  columnasCotizacion(add<Grid>("VSFlexTotal", {390, 530, 552, 154}), kTotales);
  grid("VSFlexTotal").setEditable(false);
  for (auto [n, y] : {std::pair{"CmShape6", 530}, {"CmShape7", 580}, {"CmShape8", 630}})
    add<Shape>(n, {948, y, 190, 46});
  common::cabecera::cajas(*this, kFirmas);
  // Has to follow cajas, which creates the boxes looked up here by name.
  for (const common::cabecera::Caja& c : kFirmas) text(c.nombre).setMaxLength(20);
}

// Many handlers work in pairs: getting the focus notes the box in campo_, and leaving it or
// pressing Enter runs a validator that first checks campo_. A new validated box needs both halves,
// with the same key.
void FRMCOTIZA::eventos() {
  on(Event::Opened, &FRMCOTIZA::abrir);
  on(Event::Closed, &FRMCOTIZA::cerrar);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("MNU-SALVAR", Event::Click, &FRMCOTIZA::ACTUALIZAR_TABLAS);
  on("CMD-SALVAR", Event::Click, &FRMCOTIZA::ACTUALIZAR_TABLAS);
  on("MnuBuscar", Event::Click, &FRMCOTIZA::buscarMaestro);
  // "&Copiar Dato Anterior" and "Calcular Vencimiento" have no work here;
  // "Copiar Dato de Cabecera" copies the header comment into the line's,
  // from whatever box.
  on("MnuCZ", Event::Click, [this] { text("TxtConc").setText(text("TxtConcepto").text()); });
  on("CboCom", Event::GotFocus, [this] { enfocado("COM"); });
  on("CboCom", Event::SelChange, &FRMCOTIZA::tipoElegido);
  // The first five characters of the chosen item are the type's code; only whether they are blank
  // is passed on.
  on("CboCom", Event::LostFocus, [this] {
    common::exigirComprobante(*this, !records::Text<5>(combo("CboCom").text()).isBlank());
  });
  on("TxtNum", Event::GotFocus, [this] { enfocado("NUM"); });
  // A blank number brings the focus back here after the message, so the box cannot be left empty.
  on("TxtNum", Event::LostFocus, [this] {
    if (!records::Text<18>(text("TxtNum").text()).isBlank()) return;
    msgBox("** Debe dar un número de comprobante **", "Teskal - Valida Comprobante", mb::kCritical);
    text("TxtNum").setFocus();
  });
  // Year and month blank the row but leave campo_ alone, so F7 still searches the master of the
  // box entered before them.
  for (const char* n : {"TXTANO", "TXTMES"})
    on(n, Event::GotFocus, [this] { label("LblRow").setCaption(""); });
  on("TXTDIA", Event::GotFocus, [this] { enfocado("FEC"); });
  on("TXTDIA", Event::LostFocus, &FRMCOTIZA::validarDia);
  on("TxtIDProvee", Event::GotFocus, [this] { enfocado("TER"); });
  // A user's default branch is put in at every entry to the box, replacing what it held; the
  // validator then reads it on leaving.
  on("txtSuc", Event::GotFocus, [this] {
    if (!linkageDefaultInv().sucursal.isBlank())
      text("txtSuc").setText(linkageDefaultInv().sucursal.trimmed());
    enfocado("SUC");
  });
  // As with the branch: a default seller, one whose number is not 0, replaces the box's content at
  // each entry.
  on("txtVen", Event::GotFocus, [this] {
    if (linkageDefaultInv().nit.value() != 0)
      text("txtVen").setValue(static_cast<long long>(linkageDefaultInv().nit.value()));
    enfocado("VEN");
  });
  on("txtProy", Event::GotFocus, [this] { enfocado("PROY"); });
  // Enter does not clear campo_, so pressing it and then leaving the box runs the validator twice.
  // Each one must therefore give the same result when repeated.
  for (Event e : {Event::LostFocus, Event::Return}) {
    on("TxtIDProvee", e, &FRMCOTIZA::VALIDA_TERCERO);
    on("txtSuc", e, &FRMCOTIZA::VALIDA_SUCURSAL);
    on("txtVen", e, &FRMCOTIZA::VALIDA_VENDEDOR);
    on("txtProy", e, &FRMCOTIZA::VALIDA_PROYECTO);
  }
  on("TxtConcepto", Event::LostFocus, [this] {
    REESCRIBIR_CABEZA({{"tmp_conc", text("TxtConcepto").text()}});
  });
  on("CMDQUORVANTIS", Event::Click, [this] { common::callForm(*this, "FRMQUORVANTIS"); });

  on("TxtCod", Event::GotFocus, [this] { enfocado("ART"); });
  // Passing through an empty code box is allowed, so leaving it validates only when something was
  // typed. Enter validates even a blank one.
  on("TxtCod", Event::LostFocus, [this] {
    if (!enBlanco(text("TxtCod").text())) VALIDA_ARTICULO();
  });
  on("TxtCod", Event::Return, &FRMCOTIZA::VALIDA_ARTICULO);
  for (const char* n : {"TxtCantidad", "TxtCosUni"})
    on(n, Event::Return, [this] { TOTALIZAR_PRODUCTO(); });
  on("CMDADD", Event::Click, &FRMCOTIZA::ADICIONAR_REGISTRO);
  // The row in view becomes the row to remove, and must be copied before the call. Entering the
  // code box or a header box blanks LblRow, and then no row is carried over.
  on("CMDRET", Event::Click, [this] {
    label("LblRowEdit").setCaption(label("LblRow").caption());
    ELIMINAR_REGISTRO_TABMOV();
  });
  on("TABMOV", Event::Click, &FRMCOTIZA::MOSTRAR_DATOS_DETALLE);
  // Row 0 holds the headings and has no line to show.
  on("TABMOV", Event::RowColChange, [this](EventArgs& e) {
    if (e.row > 0) MOSTRAR_DATOS_DETALLE();
  });
}

// The key decides which validator acts and which master F7 opens. "COM", "NUM" and "FEC" have no
// entry in buscarMaestro, so F7 does nothing after those boxes.
void FRMCOTIZA::enfocado(const char* campo) {
  label("LblRow").setCaption("");
  campo_ = campo;
}

// Order matters: connection, shared records, date, lists, and only then the choice between a new
// quotation and a stored one. Without a connection nothing else is prepared.
void FRMCOTIZA::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  keepAlive_.start(2000);
  {
    // Resets the shared record so nothing from an earlier capture stays in it: 64 zeros, 130
    // blanks and 8 zeros, 202 characters in all. The length and the two stretches of zeros must be
    // kept in step.
    std::string q(202, ' ');
    q.replace(0, 64, std::string(64, '0'));
    q.replace(194, 8, std::string(8, '0'));
    lkQuorvantis().datos = q;
  }
  pictureButton("CMDQUORVANTIS").setVisible(captura::quorvantis());
  LINKAGE_FRMMOVVEN_T& l = linkageFrmmovven();
  // The date is one number, year, month and day: 20260318 splits into 2026, 3 and 18.
  fecha_ = static_cast<int>(l.fecha.value());
  text("TXTANO").setValue(fecha_ / 10000);
  text("TXTMES").setValue(fecha_ / 100 % 100);
  // A whole month's list leaves the day to be typed.
  const bool diaLibre = fecha_ % 100 == 0;
  // With 20260300 the day is 0, so the box shows 1 and is open to typing; with 20260318 it shows
  // 18 and is locked.
  text("TXTDIA").setValue(diaLibre ? 1 : fecha_ % 100);
  TextBox& dia = text("TXTDIA");
  dia.setReadOnly(!diaLibre);
  dia.setTabStop(diaLibre);
  dia.setTransparent(!diaLibre);
  if (!diaLibre) dia.setForeColor(text("TXTANO").foreColor());
  // Keeps the held date equal to the boxes: 20260300 becomes 20260301, matching the day 1 just
  // shown.
  if (diaLibre) fecha_ += 1;
  // The loaders catch no database error themselves. A failure in either list is told here and
  // closes the form, since a capture needs both a type and a currency.
  try {
    CARGAR_CBOCOM();
    CARGAR_MONEDAS();
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Comprobantes", e);
    close();
    return;
  }
  grid("TABMOV").setRows(1);
  grid("VSFlexTotal").setRows(1);
  // Only "N" means a new quotation; any other mode, even a blank one, loads a stored one.
  cambio_ = l.modo.str() != "N";
  if (!cambio_) {
    // The shared record may still carry the id of a quotation opened before; zero keeps a new one
    // apart from it.
    l.id = 0;
    label("LblIdccm").setCaption("0");
    combo("CboCom").setFocus();
    return;
  }
  // Comes last, with the type and currency lists already filled and the date boxes set.
  MODIFICAR_COMPROBANTE();
}

// The capture's header row goes, and its lines with it.
void FRMCOTIZA::cerrar() {
  keepAlive_.stop();
  // The work rows are only this capture's scratch copy, found by tmpId().
  common::cabecera::borrarCaptura(conexion_, tmpId(), "ELIMINAR-TEMPORAL");
}

// The company's quotation types; an ordinary user only those granted. The
// first one's numbering takes effect as if it had been chosen.
void FRMCOTIZA::CARGAR_CBOCOM() {
  ComboBox& cbo = combo("CboCom");
  cbo.clear();
  data::Recordset rs;
  for (common::cabecera::leerTipos(rs, conexion_,
                                   "com_cod, com_nom, com_controla, com_suc, com_cen, com_proy",
                                   "com_cot = 1");
       !rs.eof(); rs.moveNext()) {
    const std::string item = itemTipo(
        rs["com_cod"].str(), rs["com_nom"].str(), static_cast<int>(rs["com_controla"].int64()),
        static_cast<int>(rs["com_suc"].int64()), static_cast<int>(rs["com_cen"].int64()),
        static_cast<int>(rs["com_proy"].int64()));
    // The whole item is also given as the entry's code, because tipoElegido passes selectedCode()
    // to leerItem, which needs all the positions and not just the type's code.
    cbo.addNamed(item, item);
  }
  if (cbo.listCount() > 0) {
    cbo.setListIndex(0);
    // Called outright so that tipo_ is set even if choosing by program raises no change event.
    // With no types listed, tipo_ stays as it was.
    tipoElegido();
  }
}

void FRMCOTIZA::CARGAR_MONEDAS() {
  ComboBox& cbo = combo("CboMoneda");
  cbo.clear();
  data::Recordset rs;
  // Ordered by id, so the currency with the lowest id is the one preselected.
  for (rs.open(conexion_, "SELECT id, mon_abrevia FROM ref_monedas ORDER BY id"); !rs.eof();
       rs.moveNext()) {
    const std::string item = itemMoneda(rs["mon_abrevia"].str(), rs["id"].int64());
    cbo.addNamed(item, item);
  }
  if (cbo.listCount() > 0) cbo.setListIndex(0);
}

void FRMCOTIZA::tipoElegido() {
  tipo_ = leerItem(combo("CboCom").selectedCode());
  common::cabecera::numeracion(*this, tipo_.numeraAuto);
}

// The boxes are the document date before the day is checked. The save
// reads the date from the work header: a day changed after the first line
// goes there too, or the stored quotation would keep the old one.
void FRMCOTIZA::validarDia() {
  // The held date follows the boxes even when the check on the next line fails; in that case only
  // the work header keeps its former date.
  fecha_ = common::cabecera::fechaDeLasCajas(*this);
  if (!common::cabecera::fechaTecleada(*this)) return;
  REESCRIBIR_CABEZA({{"tmp_fecha", captura::conBarras(std::to_string(fecha_))}});
}

// Acts only while the customer box is the last one entered, so an event arriving after the focus
// has moved on changes nothing.
void FRMCOTIZA::VALIDA_TERCERO() {
  if (campo_ != "TER") return;
  records::Digits<18> nit;
  // Sign and decimals are dropped: -900111222.5 is looked up as 900111222.
  nit = text("TxtIDProvee").value().abs().truncate(0);
  TERCERO_VAL_T t;
  t.pide_vendedor = "N";
  if (!common::cabecera::validarTercero(*this, "TxtIDProvee", nit, t)) return;
  // The customer's branch and seller are only suggestions: a user's default comes first, then what
  // the box already holds. They are put in the boxes alone; the work header receives them from the
  // validators of their own boxes.
  if (linkageDefaultInv().sucursal.isBlank() && enBlanco(text("txtSuc").text()))
    text("txtSuc").setText(t.TER_SUC.trimmed());
  if (linkageDefaultInv().nit.value() == 0 && enBlanco(text("txtVen").text()))
    text("txtVen").setValue(static_cast<long long>(t.TER_VENDEDOR.value()));
  // The price list is replaced at every valid customer, which also drops one taken earlier from a
  // branch.
  label("LblLpNum").setCaption(std::to_string(t.TER_LPRECIO.value()));
  REESCRIBIR_CABEZA({{"tmp_nit", text("TxtIDProvee").value().abs().truncate(0).toInt64()}});
}

// The branch gives the quotation its zone and cost centre, its seller when
// the user has no default one, and its price list when the customer has none.
void FRMCOTIZA::VALIDA_SUCURSAL() {
  if (campo_ != "SUC") return;
  SUCURSAL_VAL_T s;
  if (!captura::validarSucursal(*this, "txtSuc", s)) return;
  zona_ = s.zona.trimmed();
  centro_ = s.centro.trimmed();
  // Here the branch's seller replaces even one already in the box, whether typed or suggested by
  // the customer.
  if (linkageDefaultInv().nit.value() == 0)
    text("txtVen").setValue(static_cast<long long>(s.vendedor.value()));
  // A caption that is no number counts as 0 and so takes the branch's list; a customer's list 2
  // stays.
  if (Decimal::parse(label("LblLpNum").caption()).value_or(0).isZero())
    label("LblLpNum").setCaption(std::to_string(s.lp.value()));
  REESCRIBIR_CABEZA({{"tmp_suc", common::cortar(text("txtSuc").text(), 5)},
                     {"tmp_cen", centro_},
                     {"tmp_zon", zona_}});
  // The seller box was filled by program and its own validator has not run, so the work header is
  // brought up to date here.
  if (linkageDefaultInv().nit.value() == 0)
    REESCRIBIR_CABEZA({{"tmp_ven", static_cast<long long>(s.vendedor.value())}});
}

void FRMCOTIZA::VALIDA_VENDEDOR() {
  if (campo_ == "VEN" && captura::validarVendedor(*this))
    REESCRIBIR_CABEZA({{"tmp_ven", text("txtVen").value().abs().truncate(0).toInt64()}});
}

// A blank project leaves a loaded quotation's stored one in the work header.
void FRMCOTIZA::VALIDA_PROYECTO() {
  // The check runs first and may reject the code; only a valid, non-blank project, cut to 5
  // characters, is written.
  if (campo_ == "PROY" && captura::validarProyecto(*this, "txtProy") &&
      !enBlanco(text("txtProy").text()))
    REESCRIBIR_CABEZA({{"tmp_proy", common::cortar(text("txtProy").text(), 5)}});
}

// F7: the master of the box last entered, with its text as the search's
// start. A search closed without a pick empties the box and its name.
void FRMCOTIZA::buscarMaestro() {
  static constexpr captura::Busqueda kBusquedas[] = {{"TER", "TxtIDProvee", "LblNomProvee"},
                                                     {"ART", "TxtCod", "LblNomArt"},
                                                     {"SUC", "txtSuc", "LblNomSuc"},
                                                     {"VEN", "txtVen", "LblNomVen"},
                                                     {"PROY", "txtProy", "LblNomProy"}};
  // Points into the static table, so it stays valid for the calls below.
  const captura::Busqueda* b = nullptr;
  for (const captura::Busqueda& k : kBusquedas)
    if (campo_ == k.campo) b = &k;
  if (!b) return;
  seekformEntrada().tipo = campo_;
  // Four digits at most: 12026 is searched as 2026.
  const long long ano = text("TXTANO").value().abs().truncate(0).toInt64() % 10000;
  seekformEntrada().ano = std::to_string(ano);
  // The year searched is held as the document date's too.
  fecha_ = static_cast<int>(common::fechaConAno(fecha_, ano));
  // The search takes its type, year and starting text from shared records, so all of them must be
  // set before the call below.
  lkTextoCadena().texto = text(b->caja).text();
  captura::buscarMaestro(*this, campo_, *b, captura::Respuesta::Vaciada);
}

}  // namespace teskal::sales
