/*
 * Bills one month of a rental or service contract: it works out the charges, derives taxes and
 * withholdings, and has the invoice stored and printed. Choosing a contract, month or year runs
 * MOSTRAR_DATOS_CONTRATO, which fills cargos_ and the subtotal box, and then ADICIONAR_TABCTB,
 * which reads that box and the chosen product to build vista_ and the totals. The contract and
 * product lists hold fixed-width records whose positions those two methods cut out again.
 * GENERAR_INFORME checks the choices, then saves, prints and resets in that order. cargando_ keeps
 * the change handlers quiet while code fills or clears the lists.
 */
#include "sales/contratos/frmmaelumbfac1.h"

#include <exception>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/menu_archivo.h"
#include "common/report/report_launcher.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/valart.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"
#include "sales/contratos/contratos_periodo.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_grabar.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTituloValida = "Teskal - Valida facturación de contratos";
// The lists and the month's charges end without a word on a table that does
// not exist; every other failure is told.
constexpr common::DbErrorReport kListas{.silentMissingTable = true};

// The order is the one mostrarCargos writes by index, 0 for the description to 9 for the total;
// moving a column here means changing the indexes there.
constexpr GridColumn kCargos[] = {
    {"Descripción", 4995, ""},
    {"Serie", 1695, ""},
    {"Período", 1200, ""},
    {"Copias Incluídas", 1305, "#,##0", false, Align::Right},
    {"Contador Anterior", 1305, "#,##0", false, Align::Right},
    {"Contador Actual", 1305, "#,##0", false, Align::Right},
    {"Copias NO Inc", 1200, "#,##0", false, Align::Right},
    {"Copias Tomadas", 1305, "#,##0", false, Align::Right},
    {"Vr Copia", 1065, "Currency", false, Align::Right},
    {"Vr. Total", 1530, "Currency", false, Align::Right},
};
const char* const kContab[] = {"cuenta", "tipo", "base", "tope", "porc", "valor"};

// One line of the totals block: the label's control name, the box's control name and the caption
// shown.
struct Total {
  const char* etiqueta;
  const char* caja;
  const char* texto;
};
// Listed from top to bottom as drawn; the constructor's loop counts seven rows, so a row added
// here needs that count raised too.
const Total kTotales[] = {
    {"LblSubTot", "TxtSubTot", "Subtotal"},    {"LblIVA", "TxtTotIva", "IVA"},
    {"LblRFRta", "Txtrfr", "R/Fte Renta"},     {"LblRFIVA", "Txtrfv", "R/Fte IVA"},
    {"LblRFIca", "Txtrfc", "R/Fte ICA"},       {"LblRFCREE", "TxtrfCREE", "Auto R/Fte CREE"},
    {"LblTotal", "TxtTotal", "TOTAL FACTURA"},
};

// Exactly n characters: short numbers get zeros in front, long ones keep their last digits. With n
// = 6, 1234 gives "001234" and 12345678 gives "345678". The fixed positions of the list items
// depend on this width.
std::string digitos(unsigned long long v, int n) {
  std::string s = std::to_string(v);
  return s.size() >= static_cast<std::size_t>(n) ? s.substr(s.size() - n)
                                                 : std::string(n - s.size(), '0') + s;
}

// The significant length of an account code from its structure text.
std::size_t largoCuentaEstructura(const std::string& estructura) {
  // The structure text gives the length of each level as one digit, and their sum is the length of
  // the whole code: "11222" gives 1+1+2+2+2 = 8. The first character outside 1 to 9 ends the sum,
  // so a blank text gives 0, and the result is capped at the 20 characters of the code field.
  std::size_t l = 0;
  for (std::size_t i = 0; i < estructura.size() && i < 20; ++i) {
    const char c = estructura[i];
    if (c < '1' || c > '9') break;
    l += static_cast<std::size_t>(c - '0');
  }
  return l > 20 ? 20 : l;
}

}  // namespace

FRMMAELUMBFAC1::FRMMAELUMBFAC1() : Form("FRMMAELUMBFAC1") {
  setCaption("Liquidación Facturas sobre contratos de renta y/o servicio");
  setIcon("ICOMAE");
  setSize(1000, 700);
  common::menuArchivo(*this, {{"MNU-GENERAR", "Generar la Factura"}}, common::TeclaSalir::Ninguna);

  contratos::informacionGeneral(*this, {.marco = {10, 10, 980, 190},
                                        .etiquetaContrato = {24, 42, 70, 17},
                                        .contrato = {100, 38, 520, 21},
                                        .etiquetaAno = {640, 42, 40, 17},
                                        .ano = {680, 38, 60, 21},
                                        .etiquetaMes = {760, 42, 40, 17},
                                        .mes = {800, 38, 170, 21},
                                        .fecha = {0, 0, 100, 21}});

  const char* datos[][2] = {{"LblContrato", "Contrato"}, {"LblCliente", "Cliente"},
                            {"LblTipoCto", "Tipo"},      {"LblCliente1", "Dirección"},
                            {"LblCliente2", "Teléfono"}, {"LblCliente3", "Ciudad"},
                            {"LblCliente4", "Dias Cdto"}};
  const char* valores[] = {"LblDatCto",  "LblDatCli",  "LblTipoCto2", "LblDatCli1",
                           "LblDatCli2", "LblDatCli3", "LblNumDias"};
  // The first four pairs go down the left at y 70, 92, 114 and 136; the other three go down the
  // right from y 92, one row lower. The customer's value (i = 1) is wider because it holds the
  // name and the NIT together.
  for (int i = 0; i < 7; ++i) {
    const int x = i < 4 ? 24 : 520, y = 70 + (i % 4) * 22 + (i < 4 ? 0 : 22);
    add<Label>(datos[i][0], {x, y, 80, 17}).setCaption(datos[i][1]);
    add<Label>(valores[i], {x + 84, y, i == 1 ? 400 : 300, 17});
  }
  // The contract's settings, kept for the figures and never shown.
  add<CheckBox>("ChkGlobal", {520, 70, 110, 18}).setCaption("Cto Global");
  add<CheckBox>("ChkCopiado", {640, 70, 110, 18}).setCaption("Basa Copiado");
  auto& inc = add<TextBox>("TxtCopInc", {760, 70, 100, 21});
  inc.setNumeric("zzzzzzzzzzz9");
  inc.setReadOnly(true);
  auto& glob = add<TextBox>("TxtValGlob", {870, 70, 110, 21});
  glob.setNumeric("$$$,$$$,$$$,$$9");
  glob.setReadOnly(true);
  // One row per copy range with its start, its end and its unit value; there is no heading row, so
  // row n is range n of the contract.
  auto& rangos = add<Grid>("VSFLEXRANGOS", {760, 100, 220, 80});
  rangos.setCols(3);
  rangos.setRows(3);
  rangos.setFixedRows(0);
  rangos.setEditable(false);
  for (int c = 0; c < 3; ++c) rangos.setColWidth(c, 1005);
  for (const char* n : {"ChkGlobal", "ChkCopiado", "TxtCopInc", "TxtValGlob", "VSFLEXRANGOS"})
    control(n).setVisible(false);

  add<Shape>("CmShape2", {10, 206, 980, 260}).setBorderColor(0x7F7F7F);
  auto& detalle = add<Label>("CmStatic2", {24, 212, 240, 18});
  detalle.setCaption("Detalle de la factura");
  detalle.setFont({"Arial", 9, true});
  auto& eq = add<Grid>("VSFLEXEQ", {20, 234, 960, 222});
  // The single row is the heading, so setRows(1) is how the other methods empty this grid.
  eq.setCols(10);
  eq.setRows(1);
  eq.setFixedRows(1);
  eq.setFixedCols(0);
  eq.setEditable(false);
  setColumns(eq, kCargos);

  for (int i = 0; i < 7; ++i) {
    const int y = 476 + i * 26;
    add<Label>(kTotales[i].etiqueta, {760, y + 4, 100, 17}).setCaption(kTotales[i].texto);
    auto& t = add<TextBox>(kTotales[i].caja, {860, y, 120, 21});
    t.setNumeric("$$$,$$$,$$$,$$9");
    t.setReadOnly(true);
    t.setValue(Decimal());
  }
  auto& titulo = add<Label>("LblTotal1", {24, 476, 400, 18});
  titulo.setCaption("DATOS PARA GENERAR LA FACTURA");
  titulo.setFont({"Arial", 9, true});
  add<Label>("LBL-COM", {24, 504, 150, 17}).setCaption("Comprobante Factura");
  add<ComboBox>("CboCom", {180, 500, 400, 21})
      .setToolTip("Seleccione el código de comprobante a usa en factura");
  add<Label>("LBL-PROD", {24, 532, 150, 17}).setCaption("Codigo Renta/Servicio");
  add<ComboBox>("CboProd", {180, 528, 400, 21})
      .setToolTip("Seleccione el código de producto para facturar cada item");
  add<Label>("LBL-CXC", {24, 560, 150, 17}).setCaption("Cuenta PUC CxC");
  add<ComboBox>("CboCxC", {180, 556, 400, 21})
      .setToolTip("Seleccione el código de cuenta PUC Cuentas por Cobrar");
  add<Label>("LblFec", {24, 588, 150, 17}).setCaption("Fecha");
  add<DatePicker>("DTPFecha", {180, 584, 120, 21}).setToolTip("Seleccione la fecha de la factura");
  // Holds the accounting rows behind the totals and is never shown. It has no heading row, so it
  // is emptied with setRows(0), unlike the charges grid.
  auto& contab = add<Grid>("VsFlexContab", {0, 0, 400, 100});
  static constexpr GridColumn kContab[] = {
      {"cuenta", 960, ""},        {"tipo", 390, ""},           {"base", 1395, "Currency"},
      {"tope", 1200, "Currency"}, {"porc", 960, "#,##0.0000"}, {"valor", 1395, "Currency"}};
  contab.setCols(6);
  setColumns(contab, kContab);
  contab.setRows(0);
  contab.setFixedRows(0);
  contab.setVisible(false);
  // Hidden boxes that carry the customer, branch, seller and whole list item of the chosen
  // contract; MOSTRAR_DATOS_CONTRATO fills them.
  for (const char* n : {"TxtNit", "TxtSuc", "TxtVen", "txtselec"})
    add<TextBox>(n, {0, 0, 100, 21}).setVisible(false);
  add<PictureButton>("CMD-GENERAR", {600, 620, 140, 40}).setCaption("Generar la factura");
  auto& dde = add<DataExchange>("CmDDE1");  // starts the report program
  dde.setFormat("CF_TEXT");
  dde.setVisible(false);

  on(Event::Opened, &FRMMAELUMBFAC1::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  for (const char* n : {"CMD-GENERAR", "MNU-GENERAR"})
    on(n, Event::Click, &FRMMAELUMBFAC1::GENERAR_INFORME);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  // The charges come first because ADICIONAR_TABCTB takes its base from the subtotal box that
  // MOSTRAR_DATOS_CONTRATO fills. In the other order the taxes would be worked out on the previous
  // subtotal.
  const auto recalcular = [this] {
    if (cargando_) return;
    MOSTRAR_DATOS_CONTRATO();
    ADICIONAR_TABCTB();
  };
  on("Cbocontrato", Event::SelChange, recalcular);
  on("CboMes", Event::SelChange, recalcular);
  // The year takes effect on Return, not at each digit, so a half-typed year does not query the
  // database.
  on("TXTANO", Event::Return, recalcular);
  // A product changes only the accounts and rates, so the charges are not read again.
  on("CboProd", Event::SelChange, [this] {
    if (!cargando_) ADICIONAR_TABCTB();
  });
}

// The order matters: periodoDeHoy gives the date that sets fecha_, and both COMBO_CXC and
// SACAR_DATOS_CREE take the accounting year from fecha_. Without a connection nothing is loaded.
void FRMMAELUMBFAC1::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  // Filling the lists and choosing today's month would otherwise set off a recalculation before a
  // contract is chosen.
  cargando_ = true;
  COMBO_CONTRATOS();
  const Date hoy = contratos::periodoDeHoy(*this);
  // Kept as yyyymmdd, so that fecha_ / 10000 is the year: 15 March 2024 is 20240315.
  fecha_ = hoy.year * 10000 + hoy.month * 100 + hoy.day;
  get<DatePicker>("DTPFecha").setDate(hoy);
  COMBO_COMPROBANTE();
  COMBO_PRODUCTO();
  COMBO_CXC();
  SACAR_DATOS_CREE();
  cargando_ = false;
}

// Lists the company's active contracts by customer name, each item carrying what the invoice later
// needs from the customer. The outer join keeps a contract whose customer is not found; its name
// is then blank and its flags, branch and seller take the defaults of the query.
void FRMMAELUMBFAC1::COMBO_CONTRATOS() {
  auto& lista = combo("Cbocontrato");
  lista.clear();
  try {
    data::Recordset rs(
        conexion_,
        "SELECT c.cto_num, c.cto_nit, t.TER_NOMBRE, IFNULL(t.TER_AGENTE_RETENEDOR, 0) AS ag, "
        "IFNULL(t.TER_RESPONSABLE_ICA, 0) AS ica, IFNULL(t.TER_GRANCONTRIBUYENTE, 0) AS gran, "
        "IFNULL(t.TER_EXENTO_IVA, 0) AS exento, IFNULL(t.TER_SUC, '') AS suc, "
        "IFNULL(t.TER_VENDEDOR, 0) AS ven FROM mae_lumb_contratos c LEFT OUTER JOIN vterceros t "
        "ON c.cto_nit = t.TER_NIT WHERE c.empresa = ? AND c.cto_estado = 'Activo' "
        "ORDER BY t.TER_NOMBRE, c.cto_num",
        {static_cast<long long>(linkageEmpresa().codigo.value())});
    for (; !rs.eof(); rs.moveNext()) {
      // Positions, counted from 1: name 1-60, contract 62-81 in brackets, tax flags 84-87, branch
      // 90-94, seller 100-117, NIT 120-137. MOSTRAR_DATOS_CONTRATO cuts the item at these same
      // places, so both must change together.
      records::Text<137> item;
      item.setSub(1, 60, rs["TER_NOMBRE"].str());
      item.setSub(61, 1, "(");
      item.setSub(62, 20, rs["cto_num"].str());
      item.setSub(83, 1, ")");
      // One digit for each flag, in the order withholding agent, ICA, large taxpayer, VAT exempt;
      // banderas_ is filled from them in this order.
      std::string banderas;
      for (const char* b : {"ag", "ica", "gran", "exento"})
        banderas += static_cast<char>('0' + rs[b].int64() % 10);
      item.setSub(84, 4, banderas);
      item.setSub(90, 5, rs["suc"].str());
      item.setSub(100, 18, digitos(static_cast<unsigned long long>(rs["ven"].int64()), 18));
      item.setSub(120, 18, digitos(static_cast<unsigned long long>(rs["cto_nit"].int64()), 18));
      lista.addItem(item.str());
    }
  } catch (const data::DbError& e) {
    // The list runs first at the opening and names no step of its own: the
    // message names none.
    common::reportDbError(kListas, "", e);
  }
  // The refilled list has no contract chosen, so the flags of an earlier one must not reach the
  // tax calculation.
  banderas_ = {};
}

// Only the voucher types marked for invoicing (com_fac = 1) are offered, with the code in
// positions 1-5 and the name from 9.
void FRMMAELUMBFAC1::COMBO_COMPROBANTE() {
  auto& lista = combo("CboCom");
  lista.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT com_cod, com_nom FROM mae_comprobantes WHERE empresa = ? AND "
                       "com_fac = 1 ORDER BY com_nom",
                       {static_cast<long long>(linkageEmpresa().codigo.value())});
    for (; !rs.eof(); rs.moveNext()) {
      records::Text<68> item;
      item.setSub(1, 5, rs["com_cod"].str());
      item.setSub(7, 1, "|");
      item.setSub(9, 60, rs["com_nom"].str());
      lista.addItem(item.str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError(kListas, "Carga Comprobantes", e);
  }
}

// Offers the products with art_controlex = 0. The outer join keeps a product whose VAT code has no
// row in mae_iva: it gets rate zero and a blank VAT account.
void FRMMAELUMBFAC1::COMBO_PRODUCTO() {
  auto& lista = combo("CboProd");
  lista.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT p.art_codigo, p.art_nombre, p.art_iva, IFNULL(i.por, 0) AS por, "
                       "IFNULL(i.puc_gen, '') AS puc_gen FROM mae_productos p LEFT OUTER JOIN "
                       "mae_iva i ON p.empresa = i.empresa AND p.art_iva = i.cod "
                       "WHERE p.empresa = ? AND p.art_controlex = 0 ORDER BY p.art_nombre",
                       {static_cast<long long>(linkageEmpresa().codigo.value())});
    for (; !rs.eof(); rs.moveNext()) {
      // Positions: code 1-20, name 24-83, VAT account 100-119, rate 120-125, VAT code 128-129.
      // ADICIONAR_TABCTB reads the code, account and rate back from here.
      records::Text<129> item;
      item.setSub(1, 20, rs["art_codigo"].str());
      item.setSub(22, 1, "|");
      item.setSub(24, 60, rs["art_nombre"].str());
      item.setSub(100, 20, rs["puc_gen"].str());
      // The rate is cut to two decimals, not rounded, and written with three, then aligned right
      // in its six positions: 19 gives "19.000" and 5 gives " 5.000".
      std::string por = rs["por"].decimal().truncate(2).toString(3);
      if (por.size() < 6) por.insert(0, 6 - por.size(), ' ');
      item.setSub(120, 6, por);
      item.setSub(128, 2, rs["art_iva"].str());
      lista.addItem(item.str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError(kListas, "Carga Productos", e);
  }
}

// Offers the receivable accounts of the year in fecha_, which therefore has to be set before this
// runs.
void FRMMAELUMBFAC1::COMBO_CXC() {
  auto& lista = combo("CboCxC");
  lista.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT puc_cod, puc_desc, puc_nom FROM mae_puc WHERE empresa = ? AND "
                       "puc_ano = ? AND puc_tipo_cxc = 1 ORDER BY puc_nom",
                       {static_cast<long long>(linkageEmpresa().codigo.value()), fecha_ / 10000});
    for (; !rs.eof(); rs.moveNext()) {
      records::Text<83> item;
      // The code is cut to the length its structure text gives. A structure without leading digits
      // gives length 0, and the code's positions then stay blank while the name is still shown.
      const std::size_t l = largoCuentaEstructura(rs["puc_desc"].str());
      if (l > 0) item.setSub(1, l, rs["puc_cod"].str().substr(0, l));
      item.setSub(22, 1, "|");
      item.setSub(24, 60, rs["puc_nom"].str());
      lista.addItem(item.str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError(kListas, "Carga Cuentas", e);
  }
}

// Reads the two CREE accounts for the year in fecha_, one call for each class. All three values
// are cleared first, so a class without a row leaves its account blank, and the rate, which comes
// from class 1 alone, stays zero.
void FRMMAELUMBFAC1::SACAR_DATOS_CREE() {
  cuentaCree1_.clear();
  cuentaCree2_.clear();
  tarifaCree_ = Decimal();
  const long long empresa = linkageEmpresa().codigo.value();
  try {
    for (int clase : {1, 2}) {
      data::Recordset rs(conexion_, "CALL sp_datos_cree(?, ?, 0, ?)",
                         {empresa, fecha_ / 10000, clase});
      if (rs.eof()) continue;
      (clase == 1 ? cuentaCree1_ : cuentaCree2_) = records::Text<20>(rs["puc_cod"].str()).trimmed();
      if (clase == 1) tarifaCree_ = rs["tarifa"].decimal().truncate(3);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("SACAR-DATOS-CREE", e);
  }
}

// Takes the chosen list item apart, reads the contract and its machines for the chosen month, and
// leaves the charges in cargos_. With nothing chosen the item is all blanks, which gives zero
// flags, zero numbers and an empty contract number.
void FRMMAELUMBFAC1::MOSTRAR_DATOS_CONTRATO() {
  const records::Text<137> item(combo("Cbocontrato").listIndex() >= 0 ? combo("Cbocontrato").text()
                                                                      : std::string());
  text("txtselec").setText(item.trimmed());
  // Keeps the low four bits of the character, which turns '1' into 1 and a blank (0x20) into 0, so
  // an empty item needs no special case.
  const auto bandera = [&](std::size_t pos) {
    return static_cast<int>(static_cast<unsigned char>(item.sub(pos, 1)[0]) & 0x0F);
  };
  banderas_ = {bandera(84), bandera(85), bandera(86), bandera(87)};
  zona_ = records::Text<5>(item.sub(90, 5)).trimmed();
  // Blanks in front are skipped; an all-blank text, or one with anything but digits and blanks,
  // gives 0. The 18 positions at most always fit in 64 bits, so stoull cannot overflow here.
  const auto numero = [](const std::string& s) {
    const auto p = s.find_first_not_of(' ');
    return p == std::string::npos || s.find_first_not_of("0123456789 ") != std::string::npos
               ? 0ULL
               : std::stoull(s.substr(p));
  };
  vendedor_ = numero(item.sub(100, 18));
  nit_ = numero(item.sub(120, 18));
  contrato_ = records::Text<20>(item.sub(62, 20)).trimmed();
  // The invoice's branch is the one the last invoice of the form took from
  // TxtSuc (none before the first).
  text("TxtSuc").setText(sucFactura_);
  // The box gets only the last 14 digits, while nit_ keeps the full number for the electronic
  // record.
  text("TxtNit").setText(std::to_string(nit_ % 100000000000000ULL));
  text("TxtVen").setText(std::to_string(vendedor_ % 100000000000000ULL));
  ano_ = static_cast<int>(text("TXTANO").value().toInt64());
  // No month chosen is index -1 and so mes_ 0, which leaves the period text empty. With March of
  // 2024 it is "Mar/2024", the first three letters of the month and the year.
  mes_ = combo("CboMes").listIndex() + 1;
  periodo_ = mes_ > 0 ? records::Text<3>(combo("CboMes").text()).str() + "/" + std::to_string(ano_)
                      : std::string();
  label("LblDatCto").setCaption(contrato_);

  const long long empresa = linkageEmpresa().codigo.value();
  std::vector<lumb::Equipo> equipos;
  // A failure names the statement being opened, or the column being read;
  // what was shown until then stays.
  std::string paso = "ABRE RECORDSET";
  try {
    data::Recordset rs(
        conexion_,
        "SELECT c.*, t.TER_NOMBRE, t.TER_DIR, t.TER_TEL, t.mun_nombre, t.TER_DIAS_CREDITO FROM "
        "mae_lumb_contratos c LEFT OUTER JOIN vterceros t ON c.cto_nit = t.TER_NIT "
        "WHERE c.empresa = ? AND c.cto_num = ?",
        {empresa, contrato_});
    // Notes the column's name before reading it, so that the catch below can tell which column
    // failed.
    const auto campo = [&](const std::string& columna) {
      paso = columna;
      return rs[columna];
    };
    // A contract not found leaves what the last one showed, and its kind
    // decides the rows below.
    if (!rs.eof()) {
      const std::string tipo = campo("cto_tipo").str();
      const std::string nit = campo("cto_nit").str();
      const std::string nombre = campo("TER_NOMBRE").str();
      const std::string dir = campo("TER_DIR").str(), tel = campo("TER_TEL").str();
      const std::string ciudad = campo("mun_nombre").str();
      const std::string dias = campo("TER_DIAS_CREDITO").str();
      const int diasCredito = static_cast<int>(rs["TER_DIAS_CREDITO"].int64());
      // Everything is read into locals first and copied to datos_ and the labels only once all
      // columns are in. A column that fails half way therefore never leaves the settings of two
      // contracts mixed.
      lumb::Contrato d;
      d.tipo = tipo;
      d.copiado = campo("cto_basa_copiado").int64() == 1;
      d.global = campo("cto_global").int64() == 1;
      d.incluidas = campo("cto_cop_incluidas").decimal().toInt64();
      d.valorGlobal = campo("cto_valor_global").decimal();
      // The columns are numbered from 1 and the array from 0: n = 0 reads cto_rango1_ini,
      // cto_rango1_fin and cto_rango1_valuni. The unit value is cut to two decimals, so 12.349
      // becomes 12.34.
      for (int n = 0; n < 3; ++n) {
        const std::string p = "cto_rango" + std::to_string(n + 1);
        auto& r = d.rangos[n];
        r.desde = campo(p + "_ini").decimal().toInt64();
        r.hasta = campo(p + "_fin").decimal().toInt64();
        r.valor = campo(p + "_valuni").decimal().truncate(2);
      }
      datos_ = d;
      diasCredito_ = diasCredito;
      label("LblTipoCto2").setCaption(tipo);
      label("LblDatCli")
          .setCaption(records::Text<60>(nombre).str() + " (NIT:" + common::primeros(nit, 18) + ")");
      label("LblDatCli1").setCaption(dir);
      label("LblDatCli2").setCaption(tel);
      label("LblDatCli3").setCaption(ciudad);
      label("LblNumDias").setCaption(dias);
      get<CheckBox>("ChkGlobal").setValue(d.global ? 1 : 0);
      get<CheckBox>("ChkCopiado").setValue(d.copiado ? 1 : 0);
      text("TxtCopInc").setValue(Decimal(d.incluidas));
      text("TxtValGlob").setValue(d.valorGlobal);
      auto& rangos = grid("VSFLEXRANGOS");
      for (int n = 0; n < 3; ++n) {
        rangos.setTextMatrix(n, 0, std::to_string(d.rangos[n].desde));
        rangos.setTextMatrix(n, 1, std::to_string(d.rangos[n].hasta));
        rangos.setTextMatrix(n, 2, d.rangos[n].valor.toString());
      }
    }
    // Emptied before the machines are read: if that query fails, cargos_ stays empty and
    // GENERAR_INFORME refuses to bill.
    grid("VSFLEXEQ").setRows(1);
    cargos_.clear();
    paso = "ABRE RECORDSET";
    // The step name goes in by pointer, so what leerEquipos puts there is still known here when it
    // throws.
    equipos = leerEquipos(&paso);
  } catch (const data::DbError& e) {
    common::reportDbError(kListas, paso, e);
    return;
  }
  cargos_ = lumb::cargos(datos_, equipos, periodo_);
  mostrarCargos();
}

// Reads the contract's machines with the readings of ano_ and mes_ that have nov_estado = 0. A
// machine without a reading still comes, with zero counters, and one with several readings comes
// once for each, in the order of nov_id. The caller handles database errors.
std::vector<lumb::Equipo> FRMMAELUMBFAC1::leerEquipos(std::string* paso) {
  const long long empresa = linkageEmpresa().codigo.value();
  std::vector<lumb::Equipo> equipos;
  data::Recordset ls(
      conexion_,
      "SELECT p.art_nombre, l.lcto_serie, l.lcto_copias, l.lcto_cargo_basico, "
      "l.lcto_val_copia, IFNULL(n.nov_contador_ant, 0) AS ant, "
      "IFNULL(n.nov_contador_act, 0) AS act, IFNULL(n.nov_creditos, 0) AS cred "
      "FROM mae_lumb_contratos_lineas l LEFT OUTER JOIN mae_productos p "
      "ON p.empresa = l.empresa AND p.art_codigo = l.lcto_equipo "
      "LEFT OUTER JOIN mae_lumb_contratos_novedades n ON n.empresa = l.empresa "
      "AND n.cto_num = l.cto_num AND n.nov_ano = ? AND n.nov_mes = ? AND n.nov_estado = 0 "
      "AND n.nov_equipo = LEFT(TRIM(TRAILING ' ' FROM l.lcto_equipo), 20) "
      "AND n.nov_serie = LEFT(TRIM(TRAILING ' ' FROM l.lcto_serie), 30) "
      "WHERE l.empresa = ? AND l.cto_num = ? ORDER BY l.lcto_id, n.nov_id",
      {ano_, mes_, empresa, contrato_});
  // The query is open by now, so a later failure is one of reading the rows and is named by the
  // first column.
  if (paso) *paso = "art_nombre";
  // The machine's figures are kept as the contract form's cells: a cell
  // that is not a number counts as zero.
  const auto cifra = [](const std::string& s) {
    return Decimal::parse(records::Text<20>(s).trimmed()).value_or(Decimal());
  };
  // The values follow the field order of lumb::Equipo, so a field added or moved there must be
  // matched here. The basic charge and the copy price are cut to four decimals.
  for (; !ls.eof(); ls.moveNext())
    equipos.push_back({ls["art_nombre"].str(), records::Text<30>(ls["lcto_serie"].str()).trimmed(),
                       cifra(ls["lcto_copias"].str()).toInt64(), ls["ant"].decimal(),
                       ls["act"].decimal(), ls["cred"].decimal(),
                       cifra(ls["lcto_cargo_basico"].str()).truncate(4),
                       cifra(ls["lcto_val_copia"].str()).truncate(4)});
  return equipos;
}

// Redraws the charges from cargos_, one row each below the heading, and puts their sum in the
// subtotal box, the base of all taxes.
void FRMMAELUMBFAC1::mostrarCargos() {
  auto& eq = grid("VSFLEXEQ");
  eq.setRows(1);
  for (const lumb::Cargo& c : cargos_) {
    // The row count before growing is the index of the new row: with only the heading it is 1.
    const int r = eq.rows();
    eq.setRows(r + 1);
    eq.setTextMatrix(r, 0, c.descripcion);
    eq.setTextMatrix(r, 1, c.serie);
    eq.setTextMatrix(r, 2, c.periodo);
    eq.setValue(r, 3, Decimal(c.incluidas));
    eq.setValue(r, 4, c.anterior);
    eq.setValue(r, 5, c.actual);
    eq.setValue(r, 6, c.creditos);
    eq.setValue(r, 7, Decimal(c.tomadas));
    eq.setValue(r, 8, c.valorCopia);
    // A global value's row shows the value as its box does, the one amount
    // written as text (without the blanks in front that the box's width
    // stands for); the totals carry its number.
    if (c.global) {
      const std::string valor = text("TxtValGlob").displayText();
      const auto desde = valor.find_first_not_of(' ');
      eq.setTextMatrix(r, 9, desde == std::string::npos ? std::string() : valor.substr(desde));
    } else
      eq.setValue(r, 9, c.total);
  }
  if (!cargos_.empty()) text("TxtSubTot").setValue(lumb::subtotal(cargos_));
}

// Rebuilds the accounting rows and the totals from the subtotal box, the CREE data, the customer's
// flags and the chosen product. It starts from empty parameters each time, so nothing of the
// previous product remains in them.
void FRMMAELUMBFAC1::ADICIONAR_TABCTB() {
  auto& contab = grid("VsFlexContab");
  contab.setRows(0);
  lumb::Parametros p;
  p.cuentaCree1 = cuentaCree1_;
  p.cuentaCree2 = cuentaCree2_;
  p.tarifaCree = tarifaCree_;
  const auto& prod = combo("CboProd");
  if (prod.listIndex() >= 0) {
    const records::Text<129> item(prod.text());
    p.cuentaIva = records::Text<20>(item.sub(100, 20)).trimmed();
    // A rate that cannot be read counts as zero; "19.000" from the list item gives 19.
    p.porIva = Decimal::parse(records::Text<6>(item.sub(120, 6)).trimmed())
                   .value_or(Decimal())
                   .truncate(2);
    // Cleared for each product: one without parameters has no accounts.
    records::Text<20> codigo(item.sub(1, 20));
    records::Text<500> resultado;
    records::Text<1> valido("S");
    common::Mensaje mensaje;
    records::Digits<9> empresa = linkageEmpresa().codigo;
    // Asks for the product's accounts (type "PUC"). valido starts as "S", and the accounts are
    // taken from resultado only if it is still "S" afterwards; otherwise they stay empty and the
    // message below is given when there is something to bill.
    VALART(records::Text<3>("PUC"), conexion_, empresa, codigo, resultado, valido, mensaje);
    if (valido == "S") {
      CUENTAS_ART_T c;
      c.assign(resultado.str());
      p.ingreso = c.puc_ingreso.trimmed();
      p.anticipoRenta = c.puc_ant_renta.trimmed();
      p.anticipoIva = c.puc_ant_iva.trimmed();
      p.anticipoIca = c.puc_ant_ica.trimmed();
      // The second argument is the number of decimals implied in the stored digits: two for the
      // threshold and for the income and VAT withholding rates, four for the ICA rate.
      p.topeRenta = common::impliedValue(c.puc_tope_arta, 2);
      p.porRenta = common::impliedValue(c.puc_por_arta, 2);
      p.porAnticipoIva = common::impliedValue(c.puc_por_aiva, 2);
      p.porIca = common::impliedValue(c.puc_por_aica, 4);
    }
  }
  const Decimal subtotal = text("TxtSubTot").value();
  // No product chosen yet (a contract chosen first) has no sales account
  // either, and is told so.
  if (p.ingreso.empty() && subtotal > Decimal())
    msgBox(
        "Este producto no tiene cuenta de Ventas. Esto afecta los cálculos finales del "
        "documento",
        "Teskal - Valida cuentas contables del producto", mb::kInformation);
  // Runs even without a product or a sales account, so the totals always follow the current
  // subtotal. The result is kept in vista_, and the hidden grid and the boxes are both filled from
  // it.
  vista_ = lumb::vistaContable(subtotal, p, banderas_);
  for (const lumb::FilaContable& f : vista_.filas) {
    const int r = contab.rows();
    contab.setRows(r + 1);
    contab.setTextMatrix(r, 0, f.cuenta);
    contab.setTextMatrix(r, 1, f.tipo);
    contab.setValue(r, 2, f.base);
    contab.setValue(r, 3, f.tope);
    contab.setValue(r, 4, f.porc);
    contab.setValue(r, 5, f.valor);
  }
  text("TxtTotIva").setValue(vista_.iva);
  text("Txtrfr").setValue(vista_.renta);
  text("Txtrfv").setValue(vista_.reteIva);
  text("Txtrfc").setValue(vista_.ica);
  text("TxtrfCREE").setValue(vista_.cree);
  text("TxtTotal").setValue(vista_.total);
}

// Checks the four choices in order and stops at the first one missing, with the focus on its list.
// Only then does it save, print and clear the form.
void FRMMAELUMBFAC1::GENERAR_INFORME() {
  struct Eleccion {
    const char* lista;
    const char* mensaje;
  };
  const Eleccion elecciones[] = {
      {"Cbocontrato", "Debe seleccionar un contrato a facturar"},
      {"CboCom", "Debe seleccionar un tipo de comprobante para generar la factura"},
      {"CboProd",
       "Debe seleccionar un código o referencia de producto para detalles de la "
       "factura"},
      {"CboCxC", "Debe seleccionar una cuenta contable para el registro de cartera"},
  };
  for (const Eleccion& e : elecciones) {
    auto& c = combo(e.lista);
    // Any character but a blank counts as a choice: a contract of a customer
    // no master names, or an account item of no significant length, starts
    // with blanks.
    if (c.listIndex() < 0 || common::sinBlancosFinales(c.text()).empty()) {
      msgBox(e.mensaje, kTituloValida, mb::kCritical);
      c.setFocus();
      return;
    }
  }
  // A chosen contract may still have nothing to bill, for instance when it has no machine lines or
  // their reading failed.
  if (contrato_.empty() || cargos_.empty()) {
    msgBox("Debe seleccionar un contrato a facturar", kTituloValida, mb::kCritical);
    combo("Cbocontrato").setFocus();
    return;
  }
  // When the save does not succeed, nothing is printed and the form keeps its entries, so the user
  // can try again.
  if (!ACTUALIZAR_TABLAS()) return;
  IMPRIMIR_COMPROBANTE();
  INICIALIZA_FORMULARIO();
}

// Writes the print file of the stored invoice and returns its path; a non-empty falla tells why it
// could not be written. It is used for the first print and again by the electronic delivery.
std::string FRMMAELUMBFAC1::escribirImpresion(std::string& falla) {
  return grabar::archivoImpresionFactura("lumb", tipoGrabado_, numeroGrabado_, fechaGrabada_,
                                         cabGrabado_, common::Logo::Registro, falla);
}

// Prints the invoice just stored and, for an electronic type, delivers it first. The invoice is
// already saved at this point, so a failure here is told but does not undo it.
void FRMMAELUMBFAC1::IMPRIMIR_COMPROBANTE() {
  const std::string documento = "La factura " + tipoGrabado_ + " " + numeroGrabado_;
  fe::Entrega e;
  if (electronica_) {
    e.documento = documento;
    e.clase = 'F';
    e.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
    e.ano = fechaGrabada_ / 10000;
    e.cabId = cabGrabado_;
    e.cliente = nit_;
    e.registro = registro_;
    // Lets the delivery write the print file again when it needs to. The reason for a failure is
    // not passed on from here; only the path is returned.
    e.reimprimir = [this] {
      std::string falla;
      return escribirImpresion(falla);
    };
    // The delivery is in two parts around the print file: prepared here, before the file is
    // written, and completed by entregar, which takes the file's path.
    fe::preparar(conexion_, e);
  }
  std::string falla;
  std::string archivo = escribirImpresion(falla);
  // A failed print does not stop the electronic delivery below; it only keeps the report program
  // from being started.
  if (!falla.empty())
    msgBox(documento + " quedó guardada; no se pudo imprimir: " + falla, kTituloValida,
           mb::kCritical);
  // Rejected by the authority: stored, told, and not printed.
  if (electronica_ && !fe::entregar(conexion_, e, archivo)) return;
  // "KWX.exe ", the path and the window switch through the form's control,
  // a blank path too; the form does not look at the start.
  if (falla.empty())
    common::iniciarProgramaReportes(
        archivo, common::porControl(get<DataExchange>("CmDDE1"), 0, common::kOrux));
}

// Readies the form for the next contract. With no contract chosen, a second press of the button is
// refused by the first check in GENERAR_INFORME, so the same charges are not billed twice.
void FRMMAELUMBFAC1::INICIALIZA_FORMULARIO() {
  // Without the guard, clearing the choice would run the change handler and recalculate for an
  // empty contract.
  cargando_ = true;
  combo("Cbocontrato").setListIndex(-1);
  cargando_ = false;
  grid("VsFlexContab").setRows(0);
  grid("VSFLEXEQ").setRows(1);
  cargos_.clear();
  // The contract's and customer's labels and settings stay until the next
  // contract is chosen.
  for (const char* t : {"TxtSubTot", "TxtTotIva", "Txtrfr", "Txtrfv", "Txtrfc", "TxtTotal"})
    text(t).setValue(Decimal());
  // The billed period's year and month with the invoice's day (the month's
  // last day when it has not that one).
  if (fechaGrabada_ != 0 && mes_ > 0) {
    // Steps back from the invoice's day to one the billed month has: day 31 in April becomes 30,
    // and in February 29 or 28. Every month has a day 28, so the loop need not go lower.
    Date d{ano_, mes_, fechaGrabada_ % 100};
    while (!d.valid() && d.day > 28) --d.day;
    fecha_ = d.year * 10000 + d.month * 100 + d.day;
  }
  // Splits yyyymmdd again: 20240430 gives 2024, then 202404 % 100 = 4, then 30. If no invoice was
  // stored or no month is chosen, fecha_ is shown unchanged.
  get<DatePicker>("DTPFecha").setDate({fecha_ / 10000, fecha_ / 100 % 100, fecha_ % 100});
}

}  // namespace teskal::sales
