// FRMMAECOMF: layout, the document kind and its rules, the tax switch.
#include "masters/comprobantes/frmmaecomf.h"

#include <tuple>

#include "common/records/lookup_records.h"
#include "platform/records/records.h"

namespace teskal::masters {

using namespace forms;

namespace {

using C = ColumnaComprobante;
// ChkIVAINC comes before the two boxes its click sets, so a shown row keeps
// their stored values.
constexpr ColumnaComprobante kColumnasVentas[] = {
    {"com_plantillaf", C::Plantilla, "CBO-PLANT", 100},
    {"com_fac_liqret", C::Marca, "ChkLiqRet", 0},
    {"com_fac_desc", C::Marca, "ChkDesc", 0},
    {"com_fac_costo", C::Marca, "ChkCosto", 0},
    {"com_fac_decimales", C::Marca, "ChkDecimales", 0},
    {"com_fac_directa", C::Marca, "ChkBloqDir", 0},
    {"com_use_kwx", C::Marca, "Chkkwx", 0},
    {"com_fac_ivainc", C::Marca, "ChkIVAINC", 0},
    {"com_fac_siiva", C::Marca, "ChkSIIVA", 0},
    {"com_fac_siinc", C::Marca, "ChkSIINC", 0},
    {"com_fac_selimp", C::Marca, "ChkSelImpuesto", 0},
    {"com_calcula_cambio", C::Marca, "ChkCambio", 0},
    {"com_fe_lote", C::Marca, "Chkfelote", 0},
    {"com_fac_res", C::Texto, "TXT-NUMRES", 20},
    {"com_fac_pref", C::Texto, "TXT-PREFRES", 5},
    {"com_fac_fec", C::Fecha, "TXT-FECRES", 0},
    {"com_fac_ven", C::Fecha, "TXT-FECVEN", 0},
    {"com_fac_ini", C::Numero, "TXT-INIRES", 14},
    {"com_fac_fin", C::Numero, "TXT-FINRES", 14},
};

// This text is compared letter for letter by mostrarPropio, valoresPropios and reglasTipo, so a
// change of wording here reaches all three at once. The other kinds are spelled out again in those
// methods, and an edit to one of them in kTipos has to be repeated there.
constexpr const char* kFactura = "Factura de Venta";
// Order here does not set the order on screen, because lista makes the combo sorted. Code that
// needs an item looks it up by its text.
constexpr const char* kTipos[] = {"Cotización",       "Pedido de Cliente", "Remisión",
                                  "Factura de Venta", "Nota Débito",       "Nota Crédito"};

// The nineteen controls the kind enables, and the nine boxes it makes opaque.
constexpr const char* kSegunTipo[] = {"ChkLiqRet",  "ChkDesc",     "ChkCosto",      "ChkDecimales",
                                      "TXT-NUMRES", "TXT-PREFRES", "TXT-FECRES",    "TXT-INIRES",
                                      "TXT-FINRES", "TXT-FECVEN",  "TXT-cltec",     "TXT-ENVIO",
                                      "Chkkwx",     "LBL-ANCHO",   "TXT-ANCHO",     "ChkBloqDir",
                                      "ChkCambio",  "ChkIVAINC",   "ChkSelImpuesto"};
// All nine names also stand in kSegunTipo, so a box painted as an input is one that the kind
// enables.
constexpr const char* kOpacas[] = {"TXT-ANCHO",  "TXT-NUMRES", "TXT-PREFRES",
                                   "TXT-FECRES", "TXT-INIRES", "TXT-FINRES",
                                   "TXT-FECVEN", "TXT-cltec",  "TXT-ENVIO"};

}  // namespace

// Builds the controls with the names that kColumnasVentas and the shared base code look up, and
// binds the events last. Data comes later: the kinds and templates are filled when the form opens,
// and a stored row is shown after that.
FRMMAECOMF::FRMMAECOMF() : TipoComprobante("FRMMAECOMF", kColumnasVentas) {
  setCaption("Comprobantes Para Ventas");
  setSize(720, 600);
  menuArchivo(true);
  marco("CmShape6", {8, 56, 400, 500});
  marco("CmShape7", {416, 56, 296, 330});
  botonGrabar(true);

  rotulo("CmStatic1", {16, 60, 200, 17}, "Información General").setFont({"Arial", 9, true});
  // The code and the document kind share the first row.
  rotulo("LBL-COD", {16, 84, 112, 17}, "Código Comprobante");
  caja("TXT-COD", {130, 82, 56, 21}, 5);
  rotulo("LBL-TIPOCOM", {192, 84, 96, 17}, "Tipo de Comprobante");
  lista("CBO-TIPOCOM", {290, 82, 110, 22},
        "Seleccione el tipo de comprobante según su proceso en Ventas");
  rotulo("LBL-NOM", {16, 112, 150, 17}, "Nombre del Comprobante");
  caja("TXT-NOM", {170, 110, 230, 21}, 50);
  marca("ChkCtrl", {16, 138, 150, 20}, "Controla Numeración");
  // Hidden with its box until numeracion finds ChkCtrl ticked.
  rotulo("LBL-PROX", {170, 140, 100, 17}, "Próximo Número").setVisible(false);
  caja("TXT-PROX", {280, 138, 120, 21}, 12).setNumeric("ZZZZZZZZZZZ9");
  // A new type whose number is left alone is stored with 1 as its next number, even when the box
  // was never made visible.
  text("TXT-PROX").setText("1");
  text("TXT-PROX").setVisible(false);
  rotulo("LBL-PLANT", {16, 168, 150, 17}, "Plantilla de Impresión");
  lista("CBO-PLANT", {170, 166, 230, 22});
  // Pairs a hidden file list with the combo; llenarPlantillas copies the matching names across at
  // each opening.
  archivos("FIL-PLANT", "COMFAC*.KWX", "CBO-PLANT");

  // The nine rows start at 196 and step by 26, so the loop leaves top at 430, where the pair
  // ChkSIIVA and ChkSIINC is placed. Adding or moving a row shifts that pair.
  int top = 196;
  for (const auto& [n, caption, tip] : {
           std::tuple{"ChkLiqRet", "Causar Retención de Impuestos a Cargo",
                      "Marque si al usar el comprobante, el sistema debe calcular las retenciones "
                      "de impuestos a cargo"},
           std::tuple{"ChkDesc", "Habilitar opción de descuentos",
                      "Marque si al usar el comprobante, el sistema debe calcular las retenciones "
                      "de impuestos a cargo"},
           std::tuple{"ChkCosto", "Controlar costo de compra",
                      "Marque si al usar el comprobante, el sistema debe controlar  que el precio "
                      "de venta sea siempre superior al costo de compra"},
           std::tuple{"ChkDecimales", "Precio unitario 4 decimales",
                      "Marque si al usar el comprobante, el sistema aceptará 4 decimales en el "
                      "campo de valor unitario. Por defecto usa dos decimales."},
           std::tuple{"ChkBloqDir", "Bloquear Facturación Directa",
                      "Marque para bloquear la facturación directa. Solo permitirá legalización de "
                      "documentos"},
           std::tuple{"Chkkwx", "Usa wordwrap en plantilla",
                      "Marque si utiliza multiples líneas en el concepto por cada detalle de "
                      "facturación"},
           std::tuple{"ChkIVAINC", "Para Excluídos de IVA (Ley 1943/2018 Art.426)",
                      "Marque si al usar el comprobante en ventas, el sistema calcula  IVA y/o INC "
                      "según producto"},
           std::tuple{"ChkSelImpuesto",
                      "Seleccionar impuesto a aplicar a cada producto (IVA o INC)",
                      "Marque para seleccionar impuesto a aplicar por línea IVA o INC"},
           std::tuple{"ChkCambio", "Habilitar calculadora cambio efectivo",
                      "Marque si habilita calculadora para cambio de efectivo"},
       }) {
    // Each option starts disabled, and reglasTipo enables it once a kind that uses it is chosen.
    marca(n, {16, top, 380, 20}, caption, tip).setEnabled(false);
    top += 26;
  }
  // Narrowed from 380 so that it ends at 216, before the width label at 222. Chkkwx is the sixth
  // row, at 196 + 5 * 26 = 326, and the fixed tops of LBL-ANCHO and TXT-ANCHO match that row; they
  // must be moved by hand if the order above changes.
  check("Chkkwx").setWidth(200);
  rotulo("LBL-ANCHO", {222, 328, 110, 17}, "Ancho del concepto").setEnabled(false);
  caja("TXT-ANCHO", {334, 326, 60, 21}, 0).setNumeric("Z9.99");
  text("TXT-ANCHO").setToolTip("Digite el ancho del concepto en pulgadas");
  // VAT ticked and INC not is the same pair that cambioImpuesto sets for an unticked ChkIVAINC, so
  // a new type starts in agreement with it.
  marca("ChkSIIVA", {16, top, 180, 20}, "Habilita Cobro IVA",
        "Marque si al usar el comprobante en ventas, el sistema debe calcular  IVA")
      .setValue(1);
  marca("ChkSIINC", {200, top, 180, 20}, "Habilita Cobro INC",
        "Marque si al usar el comprobante en ventas, el sistema debe calcular  INC");
  // Hidden and disabled boxes still count: columnasTecleadas reads their values into com_fac_siiva
  // and com_fac_siinc on every save.
  for (const char* n : {"ChkSIIVA", "ChkSIINC"}) {
    check(n).setEnabled(false);
    check(n).setVisible(false);
  }

  rotulo("CmStatic2", {424, 60, 280, 17}, "Datos Resolución DIAN de facturación")
      .setFont({"Arial", 9, true});
  // Number and prefix, the two dates and the range share their rows.
  cajasResolucion({.rotulo = 424,
                   .anchoRotulo = 90,
                   .numero = {516, 84, 90, 21},
                   .prefijo = {652, 84, 52, 21},
                   .fecha = {516, 112, 80, 21},
                   .vence = {636, 112, 68, 21},
                   .desde = {516, 140, 80, 21},
                   .rotuloHasta = {600, 142, 34, 17},
                   .hasta = {636, 140, 68, 21},
                   .clave = {516, 168, 188, 21},
                   .envio = {516, 196, 188, 21},
                   .mascaraEnvio = "ZZZZZZZZZZZZ",
                   .rotuloPrefijo = {610, 86, 40, 17},
                   .rotuloVence = {600, 114, 34, 17}});
  // Not listed in kSegunTipo, so this box stays usable whatever the kind.
  marca("Chkfelote", {424, 228, 280, 20}, "Activar Facturación Electrónica en Lote",
        "Marque si desea la facturación por Lote y NO en línea");
  // The vencimiento date is left enabled here and follows the kind only from the first run of
  // reglasTipo, which covers the whole list. The controls are of several classes, hence the access
  // through Control.
  for (const char* n : kSegunTipo)
    if (std::string_view(n) != "TXT-FECVEN") get<Control>(n).setEnabled(false);
  for (const char* n : kOpacas) get<Control>(n).setBackColor(kPanel);

  eventosComunes();
  // Applies the rules when the user picks another kind; for a stored type mostrado calls the same
  // method, so both paths end in the same state.
  on("CBO-TIPOCOM", Event::SelChange, &FRMMAECOMF::reglasTipo);
  on("TXT-COD", Event::Return, &FRMMAECOMF::entradaCodigo);
  on("ChkIVAINC", Event::Click, &FRMMAECOMF::cambioImpuesto);
}

// The base calls this after connecting and before it shows a stored type, so the kinds are already
// in the list when mostrarPropio searches it. Clearing first keeps a second opening from adding
// them twice.
void FRMMAECOMF::alAbrir() {
  auto& c = combo("CBO-TIPOCOM");
  c.clear();
  for (const char* t : kTipos) c.addItem(t);
}

// The kind by the first flag that holds, in this order; an invoice is what
// remains, whatever com_fac says.
void FRMMAECOMF::mostrarPropio(const data::Recordset& rs) {
  // Any nonzero value counts as set, not just 1.
  auto set = [&](const char* col) { return rs[col].int64() != 0; };
  const std::string nota = records::Text<1>(rs["com_fac_tiponot"].str()).str();
  // The order settles rows with more than one flag: com_pedc and com_cot both set give "Pedido de
  // Cliente". A row with com_not set but a note letter other than C or D falls through to the
  // invoice.
  const char* tipo = set("com_pedc")                 ? "Pedido de Cliente"
                     : set("com_cot")                ? "Cotización"
                     : set("com_rem")                ? "Remisión"
                     : set("com_not") && nota == "C" ? "Nota Crédito"
                     : set("com_not") && nota == "D" ? "Nota Débito"
                                                     : kFactura;
  auto& c = combo("CBO-TIPOCOM");
  // find counts from 0 and select from 1, hence the added one. A kind that is not in the list
  // leaves the selection as it was.
  if (const int i = c.find(tipo); i >= 0) c.select(i + 1);
  text("TXT-ANCHO").setValue(rs["com_kwx_ancho"].decimal());
  // The two tax boxes hold their stored marks only while the type reckons
  // VAT and INC by product.
  const bool porProducto = check("ChkIVAINC").value() == 1;
  for (const char* n : {"ChkSIIVA", "ChkSIINC"}) {
    check(n).setEnabled(porProducto);
    // This runs after the base has placed the table's columns, so the 0 replaces the stored mark
    // just shown. Saving without touching ChkIVAINC then writes 0 to both columns.
    if (!porProducto) check(n).setValue(0);
  }
}

// Turns the one chosen text into five flags and a note letter. "Nota Crédito" gives com_not 1,
// com_fac_tiponot C and 0 in the other four; an empty choice gives five zeros. All five flags are
// added every time, so updating a stored sales type always ends in the class routine called by
// escribirTipoGuardado.
void FRMMAECOMF::valoresPropios(std::vector<std::pair<std::string, data::Value>>& v) {
  const std::string tipo = records::Text<87>(combo("CBO-TIPOCOM").text()).trimmed();
  // The kind's text is the save's work field until the row is written, so a
  // save that fails leaves it there.
  variablesExternas().assign(combo("CBO-TIPOCOM").text());
  const bool nota = tipo == "Nota Débito" || tipo == "Nota Crédito";
  v.emplace_back("com_fac", tipo == kFactura ? 1 : 0);
  v.emplace_back("com_not", nota ? 1 : 0);
  // Emptied for kinds that are not notes, so a type changed from a note to an invoice does not
  // keep its old letter. This column is not one of the class flags and travels in the plain
  // UPDATE.
  v.emplace_back("com_fac_tiponot", tipo == "Nota Débito"    ? "D"
                                    : tipo == "Nota Crédito" ? "C"
                                                             : "");
  v.emplace_back("com_rem", tipo == "Remisión" ? 1 : 0);
  v.emplace_back("com_cot", tipo == "Cotización" ? 1 : 0);
  v.emplace_back("com_pedc", tipo == "Pedido de Cliente" ? 1 : 0);
  // 0.00 to 99.99: no sign, two decimals cut, the low two whole digits.
  const Decimal ancho = text("TXT-ANCHO").value().abs().truncate(2);
  // Typing 123.456 gives 123.45 after the cut, 12345 as hundredths, 2345 after the remainder and
  // 23.45 in the column; -5.678 gives 5.67.
  v.emplace_back("com_kwx_ancho",
                 Decimal::fromScaled(ancho.mul(Decimal(100), 0).toInt64() % 10000, 2));
}

// The kind's rules run once the stored type is shown, so a stored invoice
// type has its resolution usable.
void FRMMAECOMF::mostrado() { reglasTipo(); }

// Sets everything for invoice or not invoice first and then makes the exceptions, so the two tests
// at the end must stay after the loops or the loops would undo them. Disabling does not empty a
// control: whatever it holds is still read and stored on save.
void FRMMAECOMF::reglasTipo() {
  const std::string tipo = records::Text<87>(combo("CBO-TIPOCOM").text()).trimmed();
  const bool factura = tipo == kFactura;
  for (const char* n : kSegunTipo) get<Control>(n).setEnabled(factura);
  for (const char* n : kOpacas) get<Control>(n).setBackColor(factura ? kCaja : kPanel);
  // Notes get only the sending counter back. Its background stays in the panel colour, since just
  // the enabled state is changed.
  if (tipo == "Nota Débito" || tipo == "Nota Crédito") text("TXT-ENVIO").setEnabled(true);
  // A customer order keeps the two tax choices, while the resolution and the other invoice options
  // stay disabled.
  if (tipo == "Pedido de Cliente")
    for (const char* n : {"ChkIVAINC", "ChkSelImpuesto"}) check(n).setEnabled(true);
}

// A click always leaves one of the two marks on: ticked gives VAT 0 and INC 1, unticked gives VAT
// 1 and INC 0. Both values are set each time, so whatever pair was there before is replaced.
void FRMMAECOMF::cambioImpuesto() {
  const bool incluido = check("ChkIVAINC").value() == 1;
  check("ChkSIIVA").setValue(incluido ? 0 : 1);
  check("ChkSIINC").setValue(incluido ? 1 : 0);
}

}  // namespace teskal::masters
