// The purchase capture form's controls and the map of their events.
#include "stock/compras/frmcompra.h"

#include <utility>

#include "common/comprobante/comprobante_capturado.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/open_form.h"
#include "common/session/session_records.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"

namespace teskal::stock {

using namespace forms;

namespace {

// rejillas hands this list to TABMOV. A column is its caption, its width and the format of its
// cells, blank where none is set.
constexpr GridColumn kTabmov[] = {
    {"Fila", 495, ""},
    {"Código Producto", 1800, ""},
    {"I", 210, ""},
    {"S", 210, ""},
    {"L", 210, ""},
    {"Cantidad", 1200, "#,##0.000"},
    {"Costo Unitario", 1395, "Currency"},
    {"IVA", 405, ""},
    {"% IVA", 600, "#,###.##"},
    {"Total Artículo", 1605, "Currency"},
    {"% Ds", 600, "#,###.##"},
    {"Valor Ds", 1185, "#,###.##"},
    {"Bdga", 495, "0000"},
    {"Concepto o Comentarios", 4005, ""},
    {"iddettmp", 960, ""},
    {"cta iva", 960, ""},
    {"Costo Extr", 1260, ""},
};
// The exchange rate and the supplier's own invoice, after the header's boxes.
constexpr Caja kCabecera[] = {
    {"LblTasa",
     "Tasa Cm",
     "txtTasa",
     "$$$,$$$,$$9.99",
     "Digite la tasa de cambio si es importación. 1 si es moneda nacional",
     {678, 158, 90, 21}},
    {"LBL-CTRL-TIPO",
     "Tipo",
     "TXTFACPR",
     "",
     "ID Factura del proveedor. Deje en blanco si es igual al comprobante",
     {456, 214, 60, 21}},
    {"LBL-CTRL-NUM",
     "Número",
     "TXTNUMFACPR",
     "",
     "Número factura del proveedor. Deje en blanco si es igual al comprobante",
     {530, 214, 100, 21}},
    {"LBL-CTRL-DIAS",
     "Dias",
     "TXTFACPRDIASVEN",
     "",
     "Dias a vencer la factura",
     {644, 214, 40, 21}},
};
namespace cab = common::cabecera;
// A field is its label's name and caption, then the box's name, format and tooltip; a blank label
// name goes with a box that has no label.
constexpr cab::Campo kCodigoCompra{"LBL-CTA", "Nom.Producto", "TxtCod", "",
                                   "Código del Producto o servicio"};
// Only the product, warehouse and foreign-cost boxes are labelled.
constexpr cab::Campo kCantidadCompra{"", "", "TxtCantidad", "ZZZZZZZZ9.9999", ""};
constexpr cab::Campo kCosUniCompra{"", "", "TxtCosUni", "", "Costo unitario de compra"};
constexpr cab::Campo kCostoExCompra{
    "LblCostoEx", "Costo Mon Extr", "TxtCostoEx", "ZZZ,ZZZ,ZZ9.99",
    "Digite el costo del producto en moneda extranjera para calcular el costo en moneda "
    "nacional"};
constexpr cab::Campo kCodIvaCompra{"", "", "TxtCodIva", "", ""};
constexpr cab::Campo kPorIvaCompra{"", "", "TxtPorIva", "z9.99", ""};
constexpr cab::Campo kValorCompra{"", "", "TxtValor", "zz,zzz,zzz,zzz,zz9.99", ""};
constexpr cab::Campo kPorDescCompra{"", "", "TxtPorDesc", "zZ9.99",
                                    "Digite porcentaje de descuento aplicado por el proveedor"};
constexpr cab::Campo kValDescCompra{"", "", "TxtValDesc", "zz,zzz,zzz,zzz,zz9.99",
                                    "Digite el valor del descuento aplicado por el proveedor"};
constexpr cab::Campo kComentarioCompra{"", "", "TxtConc", "", ""};
constexpr cab::Campo kBodegaCompra{"LBL-TER1", "Nom.Bodega", "TxtBod", "9999", ""};
// The cells point at the fields above, so those must stay at namespace scope: a constexpr array
// can only hold addresses of static storage. TxtCostoEx has its cell here although controlesLinea
// hides it.
constexpr cab::Celda kLinea[] = {
    {&kCodigoCompra, 130}, {&kCantidadCompra, 90}, {&kCosUniCompra, 100}, {&kCostoExCompra, 90},
    {&kCodIvaCompra, 30},  {&kPorIvaCompra, 44},   {&kValorCompra, 110},  {&kPorDescCompra, 50},
    {&kValDescCompra, 90}, {&kBodegaCompra, 44}};
// The comment under the line's other boxes.
constexpr cab::Celda kComentarioLinea[] = {{&kComentarioCompra, 420}};
// The boxes step down by 22 with a height of 21, so one inserted in the middle moves every later
// one. The last, at 714, lies below the frame that rejillas draws around the totals, which ends at
// 538 + 172 = 710.
constexpr Caja kTotales[] = {
    cab::en(cab::kSubtotal, {700, 560, 120, 21}),
    {"LBL-SUBTOT1", "Descuento", "TXTTOTDESC", "-----,---,---,--9.99", "", {700, 582, 120, 21}},
    {"LBL-TOTIVA", "IVA", "TXTTOTIVA", "-----,---,---,--9.99", "", {700, 604, 120, 21}},
    {"LBL-rf", "R/Fte Renta", "TxtRf", "-----,---,---,--9.99", "", {700, 626, 120, 21}},
    {"LBL-RCREE", "R/Fte CREE", "TxtRCREE", "-----,---,---,--9.99", "", {700, 648, 120, 21}},
    {"LBL-RFV", "R/Fte IVA", "TxtRfv", "-----,---,---,--9.99", "", {700, 670, 120, 21}},
    {"LBL-RFC", "R/Fte ICA", "TxtRfC", "-----,---,---,--9.99", "", {700, 692, 120, 21}},
    {"LBL-TOTAL", "TOTAL A PAGAR", "TxtTOTAL", "-----,---,---,--9.99", "", {700, 714, 120, 21}},
};

}  // namespace

// Controls are created under a name and later looked up by it, so the three building steps come
// before eventos. The constructor does not call abrir; that waits for the Opened event.
FRMCOMPRA::FRMCOMPRA() : Form("FRMCOMPRA") {
  setCaption("Captura Compras de Mercancía");
  setIcon("ICO-INV");
  setSize(923, 760);
  setResizable(false);
  controles();
  controlesLinea();
  rejillas();
  eventos();
}

// Read from its box on each call, with no copy kept here: a change to TxtTmpId at once changes the
// capture that callers work on.
std::int64_t FRMCOMPRA::capturaId() const { return text("TxtTmpId").value().toInt64(); }

void FRMCOMPRA::controles() {
  // The letter and kCtrl make the shortcut. eventos binds MnuCV and MnuLp by these names, so
  // renaming one here means renaming it there.
  constexpr common::ItemMenu kEdicion[] = {{"MnuCV", "&Copiar Dato Anterior", 'V', shift::kCtrl},
                                           {"MnuCZ", "Copiar Dato de Cabecera", 'Z', shift::kCtrl},
                                           {"MnuVence", "Calcular Vencimiento", 'D', shift::kCtrl},
                                           {"MnuLp", "Lista de Precios", 'L', shift::kCtrl}};
  barraCaptura(*this, kEdicion);
  // The purchase's year and month are typed like its day.
  common::cabecera::cajasComprobante(*this, Rect{720, 66, 120, 14});

  add<Label>("CmStatic2", {24, 124, 200, 16}).setCaption("Datos Generales");
  add<Label>("CmStatic5", {456, 124, 200, 16}).setCaption("Datos Para el Pago");
  add<Label>("LBL-FACPR", {680, 182, 108, 14}).setCaption("Documento para Control");
  cajasTerceroYOrganizacion(*this);
  cajas(*this, kCabecera);
  // The due date is a date box read as yyyymmdd.
  add<Label>("LBL-CTRL-NUM1", {698, 198, 120, 14}).setCaption("Fec.Venc.");
  auto& vence = add<DatePicker>("TXTVENFACPR", {698, 214, 80, 21});
  vence.setFormat("yyyyMMdd");
  vence.setToolTip("Vencimiento Factura Proveedor");
  add<Label>("LblNomProvee", {160, 158, 290, 16});
  add<Label>("LBL-TIPOCLI", {160, 176, 40, 16});
  // The checked names of the branch, cost centre and project, under their boxes.
  add<Label>("LblNomSuc", {456, 180, 70, 14});
  add<Label>("LblNomCen", {530, 180, 70, 14});
  add<Label>("LblNomProy", {604, 180, 70, 14});
  // This label is built by cajas from kCabecera, so the call cannot move above it.
  label("LBL-CTRL-DIAS").setToolTip("Días para cálcular Fecha de Vencimiento o deje en blanco.");
  // One is the rate of a purchase in national currency, so the box needs typing only for an
  // import.
  text("txtTasa").setValue(1);
  add<CheckBox>("ChkFlete", {780, 158, 110, 18}).setCaption("Compr Fletes");
  add<Label>("LBL-PUC", {790, 198, 130, 14}).setCaption("Cuenta por Pagar PUC");
  // A drop-down list takes no typed text: the payable account has to be one of its entries.
  add<ComboBox>("CboPuc", {790, 214, 120, 21}).setStyle(ComboBox::Style::DropDownList);
  combo("CboPuc").setToolTip("Seleccione la cuenta PUC en la que se causa la cuenta por pagar");
  auto& dde = add<DataExchange>("CmDDE1");  // starts the report program
  dde.setFormat("CF_TEXT");
  dde.setVisible(false);

  cajasDeTrabajo(*this);
  text("TxtDate").setDateMode(true);
  text("TxtDate").setText("2024/04/01");
  timer("KeepAlive");
}

void FRMCOMPRA::controlesLinea() {
  add<Label>("CmStatic3", {24, 238, 200, 16}).setCaption("Detalle de Productos");
  cab::fila(*this, 24, 270, kLinea);
  cab::fila(*this, 24, 310, kComentarioLinea);
  add<Label>("LblNomArt", {110, 294, 330, 14});
  add<Label>("LblUniArt", {446, 294, 60, 14});
  add<Label>("LblNomBod", {812, 294, 100, 14});
  text("TxtCosUni").setValue(0);
  // The row is built whole and the foreign cost then hidden. The Return handler of TxtCantidad
  // asks whether the box is visible before moving there.
  for (const char* n : {"LblCostoEx", "TxtCostoEx"}) control(n).setVisible(false);
  botonesLinea(*this, 460, 300, 50);
  auto& importa = add<PictureButton>("CMD-IMPORTA", {610, 300, 70, 40});
  importa.setCaption("Importar");
  importa.setToolTip("Importar registros");

  add<Label>("CmStatic4", {588, 540, 200, 16}).setCaption("Liquidación Compra");
  cajasTotales(*this, kTotales);
  cab::firmasEnFila(*this, 24, 714, 140);
  add<CheckBox>("ChkCalRfte", {14, 678, 260, 18}).setCaption("Calcular Retención en la Fuente ");
  check("ChkCalRfte")
      .setToolTip("Marque si debe calcular retención en la fuente sin tener en cuenta los topes");
}

void FRMCOMPRA::rejillas() {
  // The frames of the areas their captions name, the lines grid and the
  // totals.
  constexpr std::pair<const char*, Rect> kMarcos[] = {
      {"CmShape2", {14, 56, 896, 64}},    {"CmShape3", {14, 122, 438, 112}},
      {"CmShape4", {454, 122, 456, 112}}, {"CmShape6", {14, 236, 896, 108}},
      {"CmShape7", {12, 344, 896, 194}},  {"CmShape8", {584, 538, 326, 172}},
      {"CmShape9", {12, 674, 570, 62}}};
  for (const auto& [nombre, marco] : kMarcos) add<Shape>(nombre, marco);
  // The grid sits two units inside CmShape7 on every side: it ends at 346 + 190 = 536 where the
  // frame ends at 344 + 194 = 538, and across at 906 against 908. Moving one means moving the
  // other.
  auto& g = rejilla(*this, "TABMOV", {14, 346, 892, 190}, kTabmov);
  g.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  rejillaContable(*this);
}

// Ties control names to methods. Several boxes follow one pattern: entering prepares the box, and
// leaving it or pressing Return runs its check. With both events bound, one entry can be checked
// twice, so those methods must bear being repeated on the same value.
void FRMCOMPRA::eventos() {
  on(Event::Opened, &FRMCOMPRA::abrir);
  on(Event::Closed, [this] {
    // The keep-alive stops before the connection closes, so it is not left running against a
    // closed one.
    keepAlive_.stop();
    conexion_.close();
  });
  // Leaving asks nothing: an unsaved capture stays in its work rows and the
  // next opening offers it back.
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("CboCom", Event::GotFocus, [this] { enfocado("COM"); });
  on("CboCom", Event::SelChange, &FRMCOMPRA::tipoElegido);
  // Index 0 is the first entry and counts as a choice; a negative index means that none is
  // selected.
  on("CboCom", Event::LostFocus,
     [this] { common::exigirComprobante(*this, combo("CboCom").listIndex() >= 0); });
  on("TxtNum", Event::GotFocus, [this] { enfocado("NUM"); });
  // The header is saved from here only once the number has been accepted.
  on("TxtNum", Event::LostFocus, [this] {
    if (common::exigirNumero(*this)) guardarCabecera();
  });
  // Year and month leave the box last entered as it was.
  for (const char* n : {"TXTANO", "TXTMES"})
    on(n, Event::GotFocus, [this] { label("LblRow").setCaption(""); });
  on("TXTDIA", Event::GotFocus, [this] { enfocado("FEC"); });
  on("TXTDIA", Event::LostFocus, &FRMCOMPRA::validarDia);
  on("TxtIDProvee", Event::GotFocus, [this] {
    LIMPIAR_CAPTION_ROW();
    enfocado("TER");
  });
  on("TxtIDProvee", Event::LostFocus, &FRMCOMPRA::VALIDA_TERCERO);
  on("TxtIDProvee", Event::Return, &FRMCOMPRA::VALIDA_TERCERO);
  for (const char* n :
       {"TxtConcepto", "txtTasa", "TXTFACPR", "TXTNUMFACPR", "TxtCantidad", "TxtCosUni"})
    on(n, Event::GotFocus, &FRMCOMPRA::LIMPIAR_CAPTION_ROW);
  // What the save reads from the work header goes there as it is left; the
  // rest of the header the save reads from the form.
  for (const char* n : {"TxtConcepto", "txtTasa"})
    on(n, Event::LostFocus, &FRMCOMPRA::guardarCabecera);
  // Branch and cost centre take the user's defaults when blank.
  on("txtSuc", Event::GotFocus, [this] {
    if (records::Text<5>(text("txtSuc").text()).isBlank())
      text("txtSuc").setText(linkageDefaultInv().sucursal.trimmed());
    LIMPIAR_CAPTION_ROW();
    campo_ = "SUC";
  });
  on("txtCen", Event::GotFocus, [this] {
    if (records::Text<5>(text("txtCen").text()).isBlank())
      text("txtCen").setText(linkageDefaultInv().codigo.trimmed());
    LIMPIAR_CAPTION_ROW();
    campo_ = "CEN";
  });
  on("TxtProy", Event::GotFocus, [this] {
    LIMPIAR_CAPTION_ROW();
    campo_ = "PROY";
  });
  for (Event e : {Event::LostFocus, Event::Return}) {
    on("txtSuc", e, &FRMCOMPRA::VALIDA_SUCURSAL);
    on("txtCen", e, &FRMCOMPRA::VALIDA_CENTRO);
  }
  // The project is bound on leaving alone, while the branch and cost centre above are also checked
  // on Return.
  on("TxtProy", Event::LostFocus, &FRMCOMPRA::VALIDA_PROYECTO);
  on("MnuBuscar", Event::Click, &FRMCOMPRA::buscarMaestro);
  on("MnuCV", Event::Click, &FRMCOMPRA::copiarDatoAnterior);
  on("MnuLp", Event::Click, &FRMCOMPRA::listaPrecios);
  on("TXTFACPRDIASVEN", Event::Return, &FRMCOMPRA::calcularVencimiento);
  on("TXTFACPRDIASVEN", Event::LostFocus, &FRMCOMPRA::calcularVencimiento);
  // The box decides whether thresholds count, so each click can change which withholdings apply
  // and the totals have to be worked out again.
  on("ChkCalRfte", Event::Click, &FRMCOMPRA::TOTALIZAR_COMPROBANTE);
  on("TxtCod", Event::GotFocus, [this] {
    LIMPIAR_CAPTION_ROW();
    enfocado("ART");
  });
  // Leaving with no product typed checks nothing, so focus can pass through the empty box; Return,
  // bound below, runs the check even on a blank one.
  on("TxtCod", Event::LostFocus, [this] {
    if (!records::Text<20>(text("TxtCod").text()).trimmed().empty()) VALIDA_ARTICULO();
  });
  on("TxtCod", Event::Return, &FRMCOMPRA::VALIDA_ARTICULO);
  // The total is worked out first, with the quantity just typed. Focus then goes to the foreign
  // cost only when that box is showing; otherwise this handler moves it nowhere itself.
  on("TxtCantidad", Event::Return, [this] {
    TOTALIZAR_PRODUCTO();
    if (text("TxtCostoEx").visible()) text("TxtCostoEx").setFocus();
  });
  on("TxtCosUni", Event::Return, &FRMCOMPRA::TOTALIZAR_PRODUCTO);
  on("TxtCostoEx", Event::Return, &FRMCOMPRA::TOTALIZAR_PRODUCTO);
  // Percentage and amount have a handler each because either may be the figure typed, and the
  // method has to know which one it starts from.
  on("TxtPorDesc", Event::Return, &FRMCOMPRA::descuentoPorcentaje);
  on("TxtValDesc", Event::Return, &FRMCOMPRA::descuentoValor);
  for (const char* n :
       {"TxtCantidad", "TxtCosUni", "TxtCostoEx", "TxtPorDesc", "TxtValDesc", "TxtBod", "TxtConc"})
    on(n, Event::KeyUp, &FRMCOMPRA::teclaFinal);
  on("TxtBod", Event::GotFocus, [this] {
    // The test is on the number, not the text: a typed 0 or 0000 gives way to the default
    // warehouse, whereas a 0 typed as a branch or cost centre counts as filled and stays.
    if (text("TxtBod").value().isZero())
      text("TxtBod").setText(linkageDefaultInv().bodega.trimmed());
    label("LblRow").setCaption("");
    enfocado("BOD");
  });
  on("TxtBod", Event::LostFocus, [this] {
    if (!records::Text<4>(text("TxtBod").text()).trimmed().empty()) VALIDA_BODEGA();
  });
  on("TxtBod", Event::Return, &FRMCOMPRA::VALIDA_BODEGA);
  // The five actions are told apart by position alone: add, change, remove, show the row's fields,
  // show the detail. Swapped entries would still compile and run one action in place of another.
  eventosLinea(*this, {[this] { ADICIONAR_REGISTRO(); }, [this] { MODIFICAR_REGISTRO(); },
                       [this] { ELIMINAR_REGISTRO_TABMOV(); }, [this] { MOSTRAR_CAMPOS_ROW(); },
                       [this] { MOSTRAR_DATOS_DETALLE(); }});
  // A click names the grid's current row in both row captions, for the
  // change and the removal that follow.
  on("TABMOV", Event::Click, [this] {
    const std::string fila = std::to_string(grid("TABMOV").row());
    label("LblRow").setCaption(fila);
    label("LblRowEdit").setCaption(fila);
  });
  // Imported lines are loaded only when the import form returns true; otherwise this handler
  // leaves the capture as it was.
  on("CMD-IMPORTA", Event::Click, [this] {
    if (common::callForm(*this, "FRMIMPOR")) CARGAR_IMPORTADO();
  });

  // The save; both commands are off while it runs.
  on("CMD-SALVAR", Event::Click, &FRMCOMPRA::ACTUALIZAR_TABLAS);
  // The menu entry and the button share one method, so a change to the save reaches both.
  on("MNU-SALVAR", Event::Click, &FRMCOMPRA::ACTUALIZAR_TABLAS);
}

}  // namespace teskal::stock
