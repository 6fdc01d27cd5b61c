// FRMREFINANCIA: the frame, the opening (accounts, the credit's documents)
// and the schedule. The arithmetic of the schedule is the database's
// (sp_calcula_cuotascredito); the form sends it the amount left after the
// payment and shows its instalments in whole pesos. The control figure says
// what the payment and the new capital leave of the capital owed (the cents
// of an amount the schedule cannot carry); a voucher that does not balance
// is the kernel's to refuse.
#include "loans/frmrefinancia.h"

#include <cstdio>
#include <optional>
#include <string>

#include "common/comprobante/tablas_anio.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/session_records.h"
#include "loans/columnas_refinanciadas.h"
#include "loans/credit_records.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"
#include "platform/records/mask.h"

namespace teskal::loans {

using namespace forms;

namespace {

constexpr const char* kTituloAbono = "TeskalERP - Valida valor del Abono";
constexpr const char* kMascaraPesos = "$$$,$$$,$$$,$$9.99";
constexpr long long kTreceCifras = 10000000000000LL;

constexpr forms::GridColumn kColumnasDocumentos[] = {
    {"Tipo Doc", 855, "#"},
    {"Número Documento", 1575, "#,###"},
    {"Fecha Docum", 1200, "Short Date"},
    {"Fecha Vence", 1200, "Short Date"},
    {"Suc", 600, "#,###", true},
    {"Cen C", 600, "#,###", true},
    {"Proy", 600, "#,###", true},
    {"Saldo Documento", 1500, "#,###.##"},
    {"Dias Venc", 870, "#,###"},
    {"Sel", 315, "", true},
    {"Nat", 465, "", true},
    {"Capital", 1200, "#,###"},
    {"Int Corrientes", 1200, "#,###"},
    {"A Pagar Cuota", 1200, "#,###", true},
    {"Int Mora", 960, "#,###", true},
};

constexpr const char* kColumnasRutina[] = {"tmp_num",     "tmp_cuota",  "tmp_fec", "tmp_si",
                                           "tmp_cap",     "tmp_int",    "tmp_sf",  "tmp_acumcap",
                                           "tmp_acumint", "tmp_acumval"};

std::string aDerecha(const std::string& s, std::size_t ancho) {
  return s.size() >= ancho ? s : std::string(ancho - s.size(), ' ') + s;
}

std::string cortar(const std::string& s, std::size_t n) { return s.substr(0, n); }

std::string recortado(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

// An amount cell from what the routine returned: the last 14 digits of its
// whole part, the cents dropped; a column without sign shows the size.
Decimal monto(const data::Field& f, bool conSigno) {
  if (f.isNull()) return Decimal();
  const Decimal v = Decimal(f.decimal().truncate(0).toInt64() % 100000000000000LL);
  return conSigno ? v : v.abs();
}

}  // namespace

std::string FRMREFINANCIA::llamadaCuotas(const Decimal& valor, long long cuotas,
                                         const Decimal& tasa, const std::string& fecha) {
  const Decimal v = valor.truncate(2);
  const Decimal a = v.abs();
  const long long entero = a.truncate(0).toInt64() % kTreceCifras;
  const std::string monto =
      (v.isNegative() ? "-" : "") + (Decimal(entero) + (a - a.truncate(0))).toString(2);
  const Decimal t = tasa.abs().truncate(3);
  const Decimal tasa3 = Decimal(t.truncate(0).toInt64() % 1000) + (t - t.truncate(0));
  return "CALL sp_calcula_cuotascredito(" + aDerecha(monto, 17) + "," +
         aDerecha(std::to_string(cuotas % 10000), 5) + "," + aDerecha(tasa3.toString(3), 7) + ",'" +
         cortar(fecha, 10) + "')";
}

// The box's date as its eight digits year, month and day: "2024/3/5" and
// "20240305" are both 2024/03/05, as the call and the voucher read it.
std::string FRMREFINANCIA::fechaBase(const std::string& t) {
  long long y = 0, m = 0, d = 0;
  std::vector<std::string> partes(1);
  for (char c : t) {
    if (c == '/')
      partes.emplace_back();
    else
      partes.back() += c;
  }
  const auto numero = [](const std::string& p) {
    const std::string u = p.size() > 9 ? p.substr(p.size() - 9) : p;
    return u.empty() ? 0LL : std::stoll(u);
  };
  if (partes.size() == 3) {
    y = numero(partes[0]) % 10000;
    m = numero(partes[1]) % 100;
    d = numero(partes[2]) % 100;
  } else {
    std::string digitos;
    for (const auto& p : partes) digitos += p;
    const long long n = numero(digitos) % 100000000;
    y = n / 10000;
    m = n / 100 % 100;
    d = n % 100;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04lld/%02lld/%02lld", y, m, d);
  return buf;
}

int FRMREFINANCIA::fechaEntera(const std::string& t) {
  if (t.size() < 10) return 0;
  const std::string d = t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2);
  return d.find_first_not_of("0123456789") == std::string::npos ? std::stoi(d) : 0;
}

FRMREFINANCIA::FRMREFINANCIA() : Form("FRMREFINANCIA") {
  setCaption("Saldo cuotas créditos otorgados");
  setSize(1178, 590);
  setResizable(false);

  add<Shape>("CmShape1", {5, 10, 665, 41}).setBorderColor(0x7F9DB9);
  auto& tercero = add<Label>("LblTercero", {15, 20, 640, 22});
  tercero.setCaption("Tercero");
  tercero.setFontBold(true);
  add<Label>("lblversion", {161, -1, 69, 15}).setCaption("SW-2017.2.4");

  auto& docs = add<Grid>("TABDOC", {6, 56, 663, 458});
  common::cabecera::columnas(docs, kColumnasDocumentos);
  docs.setSelectionMode(Grid::SelectionMode::ByRow);
  docs.setColType(9, Grid::ColType::CheckBox);
  docs.setColAlignment(1, Align::Left);
  for (int c : {0, 2, 3}) docs.setColAlignment(c, Align::Center);
  for (int c : {7, 8, 11, 12}) docs.setColAlignment(c, Align::Right);

  add<Shape>("CmShape2", {7, 520, 1017, 65}).setBorderColor(0x7F9DB9);
  const auto caja = [this](const char* rotulo, const char* texto, int izq, const char* nombre,
                           Rect r, const char* picture, const char* tip, bool soloLectura) {
    if (rotulo) add<Label>(rotulo, {izq, r.top, r.left - izq - 4, 18}).setCaption(texto);
    auto& t = add<TextBox>(nombre, r);
    if (picture) t.setNumeric(picture);
    t.setAlignment(Align::Right);
    if (tip) t.setToolTip(tip);
    t.setReadOnly(soloLectura);
    return std::ref(t);
  };
  caja("CmStatic1", "Saldo Capital", 10, "TxtTotal", {147, 528, 160, 22}, kMascaraPesos, nullptr,
       true)
      .get()
      .setValue(Decimal());
  caja("CmStatic7", "Saldo Intereses", 10, "TxtTotint", {147, 556, 160, 22}, kMascaraPesos, nullptr,
       true)
      .get()
      .setValue(Decimal());
  caja("CmStatic2", "Abono", 319, "TxtAbono", {392, 528, 150, 22}, kMascaraPesos,
       "Digite el valor que se abonará a capital", false)
      .get()
      .setValue(Decimal());
  caja("CmStatic8", "Cuotas a Refinanciar", 319, "TxtCuotas", {520, 556, 28, 22}, "ZZZZ9",
       "Número de cuotas a refinanciar el crédito", false)
      .get()
      .setValue(Decimal());
  caja(nullptr, "", 0, "TxtBalance", {550, 556, 118, 22}, "zzz,zzz,zzz,zz9.99", nullptr, true)
      .get()
      .setValue(Decimal());
  caja("CmStatic3", "Tasa Interés", 552, "TxtTasa", {677, 528, 60, 22}, "ZZ9.999",
       "Digite el valor de la tasa de interés anual a aplicar", false)
      .get()
      .setValue(Decimal());
  caja("CmStatic4", "Valor a Refinanciar", 672, "TxtTotal1", {858, 556, 160, 22}, kMascaraPesos,
       nullptr, true)
      .get()
      .setValue(Decimal());
  auto& fecha = caja("CmStatic5", "Fecha Base", 779, "TxtFecha", {899, 528, 100, 22}, nullptr,
                     "Fecha base vencimiento de cuotas", false)
                    .get();
  fecha.setDateMode(true);
  fecha.setText("2021/10/22");

  auto& calc = add<PictureButton>("CMD-CALC", {1033, 527, 48, 48});
  calc.setPictures(common::picture("contador.png"));
  calc.setToolTip("Calcular cuotas");
  auto& salvar = add<PictureButton>("CMD-SALVAR1", {1095, 527, 48, 48});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");

  add<Shape>("CmShape3", {679, 10, 484, 41}).setBorderColor(0x7F9DB9);
  auto& titulo = add<Label>("CmStatic6", {693, 17, 380, 24});
  titulo.setCaption("CUOTAS CREDITO REFINANCIADO");
  titulo.setFontBold(true);
  auto& numid = add<TextBox>("txtNumid", {1085, 16, 71, 28});
  numid.setNumeric("ZZZZZZZZZZ9");
  numid.setReadOnly(true);

  auto& cuotas = add<Grid>("TABCUOTAS", {679, 56, 484, 458});
  common::cabecera::columnas(cuotas, kColumnasRefinanciadas);
  cuotas.setSelectionMode(Grid::SelectionMode::ByRow);
  // "Cuota" and "Valor Cuota" centred, "Fecha Recaudo" right, the rest as
  // their values fall.
  for (int c = 0; c < cuotas.cols(); ++c)
    cuotas.setColAlignment(c, c <= 1 ? Align::Center : c == 2 ? Align::Right : Align::General);

  on(Event::Opened, &FRMREFINANCIA::abrir);
  on(Event::Closed, &FRMREFINANCIA::cerrar);
  on("TABDOC", Event::BeforeEdit, &FRMREFINANCIA::TABDOC_BeforeEdit);
  on("TxtAbono", Event::Return, &FRMREFINANCIA::TxtAbono_Confirmar);
  on("TxtAbono", Event::LostFocus, &FRMREFINANCIA::TxtAbono_Salir);
  on("CMD-CALC", Event::Click, &FRMREFINANCIA::CMD_CALC_Click);
  on("CMD-SALVAR1", Event::Click, &FRMREFINANCIA::CMD_SALVAR1_Click);
}

// A server warning (code 1) shows nothing and the procedure goes on; a table
// that is not there ends it without a message.
constexpr common::DbErrorReport kInformeRefinancia{.passOverCode1 = true,
                                                   .silentMissingTable = true};

common::DbErrorCourse FRMREFINANCIA::reportar(const std::string& metodo, const data::DbError& e) {
  setMousePointer(pointer::kDefault);
  return common::reportDbError(kInformeRefinancia, metodo, e);
}

void FRMREFINANCIA::abrir() {
  const auto& emp = linkageEmpresa();
  setCaption(records::Text<11>(label("lblversion").caption()).str() +
             "- Refinanciación de Créditos - " + emp.nombre.str() + emp.texto.str());
  empresa_ = static_cast<std::uint32_t>(emp.codigo.value());
  const auto& entrada = frmrefinanciaLinkageEntrada();
  credito_ = static_cast<std::uint64_t>(entrada.credito.value());
  deudor_ = static_cast<std::uint64_t>(entrada.nit.value());
  // The opening and the listing name the step another procedure left in the
  // method text (the accounts' lookup, once it ran).
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    conexion_.setDateOrder(data::DateOrder::AMD);
    data::Recordset rs(conexion_, "SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d') AS f");
    fechaHoy_ = rs["f"].str();
    // Before the documents: a refinancing posted between the two reads then
    // refuses the save instead of going unseen (a second refinancing of the
    // same documents would count them twice).
    refinanciacionVista_ = ultimaRefinanciacion();
  } catch (const data::DbError& e) {
    // The form stays open with nothing listed.
    reportar(metodo_, e);
    return;
  }
  ano_ = fechaEntera(fechaHoy_) / 10000;
  EXTRAE_CUENTAS();
  text("txtNumid").setValue(Decimal(static_cast<long long>(credito_)));
  MOSTRAR_DOCUMENTOS();
  label("LblTercero")
      .setCaption("Deudor : " +
                  records::formatMask(Decimal(static_cast<long long>(deudor_ % 100000000000000ULL)),
                                      "ZZ,ZZZ,ZZZ,ZZZ,ZZ9") +
                  " " + entrada.nombre.trimmed());
  setFocus(&grid("TABDOC"));
}

void FRMREFINANCIA::cerrar() { conexion_.close(); }

// The receivable account (a receivable and payment-form account, code 1) and
// the deferred-interest account (code 2) of the year. One not found stays
// blank, and the save names it.
void FRMREFINANCIA::EXTRAE_CUENTAS() {
  struct Busqueda {
    const char* columna;
    const char* filtro;
    std::string* cuenta;
  };
  const Busqueda busquedas[] = {
      {"cuenta_cxc",
       "mp.puc_tipo_cxc = 1 AND mp.puc_tipo_fpago = 1 AND MID(mp.puc_cod, 1, 1) = '1'",
       &cuentaCxc_},
      {"cuenta_inter", "mp.puc_tipo_interesd = 1 AND SUBSTRING(mp.puc_cod, 1, 1) = '2'",
       &cuentaInt_},
  };
  // A failure the server did not answer ends the lookup; any other, a table
  // that is not there too, is told and the lookup goes on with the next
  // account. An account whose lookup failed keeps what it held. The method
  // text is "OpenRS" while a query opens, then the column it reads.
  constexpr common::DbErrorReport kInformeCuentas{.passOverCode1 = true};
  for (const auto& b : busquedas) {
    try {
      metodo_ = "OpenRS";
      data::Recordset rs(conexion_,
                         std::string("SELECT teskalmskcod2(puc_cod, PUC_DESC) AS ") + b.columna +
                             " FROM mae_puc mp WHERE mp.empresa = ? AND mp.puc_ano = ? "
                             "AND mp.puc_ma = 'Aux' AND " +
                             b.filtro,
                         {empresa_, ano_});
      if (!rs.eof()) {
        metodo_ = b.columna;
        *b.cuenta = recortado(cortar(rs[b.columna].str(), 20));
      }
    } catch (const data::DbError& e) {
      setMousePointer(pointer::kDefault);
      common::reportDbError(kInformeCuentas, metodo_, e);
      if (e.isClientKind()) return;
    }
  }
}

// The debtor's receivable documents of the credit (number up to its first "-"
// the credit's id) in the year's tables, dated up to today on active
// vouchers, with their balance by the account's nature; none that nets to 0.
std::string FRMREFINANCIA::consultaDocumentos(bool conUnidades) const {
  return std::string(
             "SELECT lmov_cta, puc_nat, MAX(ldoc_fecemi) AS ldoc_fecemi, lmov_ter, "
             "MAX(cod_suc) AS cod_suc, MAX(cod_cen) AS cod_cen, MAX(cod_proy) AS cod_proy, "
             "MAX(phdet_cod) AS phdet_cod, ldoc_tipdoc, ldoc_num, "
             "DATE_FORMAT(MIN(ldoc_vence), '%Y/%m/%d') AS ldoc_vence, SUM(saldo) AS saldo, "
             "IFNULL(DATEDIFF(?, MIN(ldoc_vence)), 0) AS diasv "
             "FROM (SELECT d.lmov_cta, p.puc_nat, "
             "DATE_FORMAT(MIN(o.ldoc_fecemi), '%Y/%m/%d') AS ldoc_fecemi, d.lmov_ter, "
             "IF(p.puc_suc = 1, d.lmov_suc, '') AS cod_suc, "
             "IF(p.puc_cen = 1, d.lmov_cen, '') AS cod_cen, "
             "IF(p.puc_proy = 1, d.lmov_proy, '') AS cod_proy, ") +
         (conUnidades ? "IFNULL(MAX(h.phdet_cod), '')" : "''") +
         " AS phdet_cod, o.ldoc_tipdoc, o.ldoc_num, MIN(o.ldoc_vence) AS ldoc_vence, "
         "SUM(IF(p.puc_nat = 'Deb', d.lmov_debito - d.lmov_credito, "
         "d.lmov_credito - d.lmov_debito)) AS saldo "
         "FROM movctb_cab_YYYY c JOIN movctb_det_YYYY d ON d.mov_id = c.id "
         "JOIN movctb_doc_YYYY o ON o.lmov_id = d.lmov_id " +
         (conUnidades ? "LEFT JOIN proph_det_YYYY h ON h.lmov_id = d.lmov_id " : "") +
         "JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = ? "
         "AND p.puc_cod = RPAD(d.lmov_cta, 20, '0') "
         "WHERE c.empresa = ? AND c.mov_fec <= ? AND p.puc_tipo_cxc = 1 "
         "AND p.puc_tipo_fpago = 1 AND d.lmov_ter = ? AND c.mov_estado = 'Activo' "
         "AND teskalfsplit(o.ldoc_num, '-', 1) = ? "
         "GROUP BY d.lmov_cta, p.puc_nat, d.lmov_ter, cod_suc, cod_cen, cod_proy, "
         "o.ldoc_tipdoc, o.ldoc_num HAVING saldo <> 0) t "
         "GROUP BY lmov_cta, puc_nat, lmov_ter, ldoc_tipdoc, ldoc_num HAVING saldo <> 0 "
         "ORDER BY lmov_cta, ldoc_tipdoc, ldoc_num";
}

std::uint64_t FRMREFINANCIA::ultimaRefinanciacion() {
  data::Recordset rs(conexion_,
                     "SELECT IFNULL(MAX(id1), 0) AS id FROM cred_creditos_cabr "
                     "WHERE empresa = ? AND id_cred = ?",
                     {empresa_, credito_});
  return static_cast<std::uint64_t>(rs["id"].int64());
}

FRMREFINANCIA::Documento FRMREFINANCIA::documentoDe(const data::Recordset& rs) const {
  const bool propiedad = linkageEmpresa().tipo.str() == records::Text<20>("PropiedadH").str();
  Documento d;
  d.cuenta = recortado(cortar(rs["lmov_cta"].str(), 20));
  d.tipo = cortar(rs["ldoc_tipdoc"].str(), 5);
  d.numero = cortar(rs["ldoc_num"].str(), 18);
  d.vence = fechaEntera(rs["ldoc_vence"].str());
  d.saldo = rs["saldo"].decimal().truncate(2);
  d.emision = cortar(rs["ldoc_fecemi"].str(), 10);
  d.venceTexto = cortar(rs["ldoc_vence"].str(), 10);
  d.sucursal = cortar(rs["cod_suc"].str(), 5);
  d.centro = cortar(rs["cod_cen"].str(), 5);
  d.proyecto = cortar(rs[propiedad ? "phdet_cod" : "cod_proy"].str(), 10);
  d.naturaleza = cortar(rs["puc_nat"].str(), 3);
  d.dias = rs["diasv"].int64();
  return d;
}

data::Recordset FRMREFINANCIA::abrirDocumentos() {
  const bool unidades = common::hayTablas(conexion_, ano_, {"proph_det_"});
  const std::string hoy =
      fechaHoy_.substr(0, 4) + "-" + fechaHoy_.substr(5, 2) + "-" + fechaHoy_.substr(8, 2);
  return data::Recordset(conexion_, data::substituteYear(consultaDocumentos(unidades), ano_),
                         {hoy, ano_, empresa_, hoy, deudor_, credito_});
}

std::vector<FRMREFINANCIA::Documento> FRMREFINANCIA::leerDocumentos() {
  std::vector<Documento> docs;
  for (data::Recordset rs = abrirDocumentos(); !rs.eof(); rs.moveNext())
    docs.push_back(documentoDe(rs));
  return docs;
}

// The balance as the routine takes it: its 13 low-order integer digits and
// two decimals, with its sign.
static Decimal saldoParaCuota(const Decimal& saldo) {
  const Decimal a = saldo.abs();
  const Decimal entero = a.truncate(0);
  const Decimal trece = Decimal(entero.toInt64() % 10000000000000LL) + (a - entero);
  return saldo.isNegative() ? -trece : trece;
}

// Each document, as it is read, split by sp_consulta_cuotascredito into
// capital and current interest and listed. A failure stops the listing: the
// rows listed so far stay and the boxes keep what they showed, while the
// working fields hold what the rows listed gave ("Calcular cuotas" takes
// that count).
void FRMREFINANCIA::MOSTRAR_DOCUMENTOS() {
  auto& g = grid("TABDOC");
  g.setRows(1);
  documentos_.clear();
  difSaldos_ = Decimal();
  numCuotas_ = 0;
  Decimal capitalTotal, interesTotal, tasa;
  try {
    for (data::Recordset rs = abrirDocumentos(); !rs.eof(); rs.moveNext()) {
      const Documento d = documentoDe(rs);
      Decimal capital, interes;
      data::Recordset cuota(conexion_, "CALL sp_consulta_cuotascredito(?, ?, ?, ?)",
                            {empresa_, d.numero, deudor_, saldoParaCuota(d.saldo)});
      if (!cuota.eof()) {
        capital = cuota["reg_capital"].decimal().truncate(2);
        interes = cuota["reg_intereses"].decimal().truncate(2);
        tasaMora_ = cuota["reg_tasamora"].decimal().truncate(3);
        tasa = cuota["reg_tasa"].isNull() ? Decimal() : cuota["reg_tasa"].decimal().truncate(3);
        regId_ = static_cast<std::uint64_t>(cuota["reg_id"].int64()) % 100000000000ULL;
      }
      cuota.close();
      const int r = g.rows();
      g.setRows(r + 1);
      g.setTextMatrix(r, 0, d.tipo);
      g.setTextMatrix(r, 1, d.numero);
      g.setTextMatrix(r, 2, d.emision);
      g.setTextMatrix(r, 3, d.venceTexto);
      g.setTextMatrix(r, 4, d.sucursal);
      g.setTextMatrix(r, 5, d.centro);
      g.setTextMatrix(r, 6, d.proyecto);
      g.setValue(r, 7, d.saldo);
      g.setValue(r, 8, Decimal(d.dias));
      g.setTextMatrix(r, 10, d.naturaleza);
      g.setValue(r, 11, capital);
      g.setValue(r, 12, interes);
      for (int c : {9, 13, 14}) g.setValue(r, c, Decimal());
      documentos_.push_back(d);
      difSaldos_ += interes - d.saldo;
      capitalTotal += capital;
      interesTotal += interes;
      if (interes > Decimal()) ++numCuotas_;
    }
  } catch (const data::DbError& e) {
    reportar(metodo_, e);
    return;
  }
  text("TxtTotal").setValue(capitalTotal);
  text("TxtTotint").setValue(interesTotal);
  text("TxtBalance").setValue(difSaldos_);
  text("TxtTasa").setValue(tasa);
  text("TxtCuotas").setValue(Decimal(numCuotas_));
}

void FRMREFINANCIA::TABDOC_BeforeEdit(EventArgs& a) { a.cancel = true; }

std::string FRMREFINANCIA::rechazoAbono() {
  const Decimal total = text("TxtTotal").value().truncate(2);
  const Decimal abono = text("TxtAbono").value().truncate(2);
  if (abono <= Decimal() || abono > total)
    return "El valor del abono debe ser mayor a 0 y no debe ser mayor al saldo de Capital";
  return {};
}

// The payment's validation: each time the box is left, and on Enter, which
// confirms it in place; leaving it unchanged right after Enter is that same
// validation, not a second one.
void FRMREFINANCIA::TxtAbono_Validar() {
  if (const std::string r = rechazoAbono(); !r.empty()) {
    msgBox(r, kTituloAbono, mb::kCritical);
    return;
  }
  text("TxtTotal1")
      .setValue(text("TxtTotal").value().truncate(2) - text("TxtAbono").value().truncate(2));
  PROCESO_REFINANCIAR();
}

void FRMREFINANCIA::TxtAbono_Confirmar() {
  abonoConfirmado_ = text("TxtAbono").text();
  TxtAbono_Validar();
}

void FRMREFINANCIA::TxtAbono_Salir() {
  const bool yaValidado = abonoConfirmado_ && *abonoConfirmado_ == text("TxtAbono").text();
  abonoConfirmado_.reset();
  if (!yaValidado) TxtAbono_Validar();
}

// An accepted payment takes the count of its box; "Calcular cuotas" the
// count held since (the box is not read there).
void FRMREFINANCIA::PROCESO_REFINANCIAR() {
  numCuotas_ = text("TxtCuotas").value().abs().truncate(0).toInt64() % 100000000000LL;
  calcular(datosCalculo(), true);
}

void FRMREFINANCIA::CMD_CALC_Click() { calcular(datosCalculo(), false); }

FRMREFINANCIA::Calculo FRMREFINANCIA::datosCalculo() {
  Calculo c;
  c.valor = text("TxtTotal1").value().truncate(2);
  c.abono = text("TxtAbono").value().truncate(2);
  c.cuotas = numCuotas_;
  c.tasa = text("TxtTasa").value().abs().truncate(3);
  c.fecha = fechaBase(text("TxtFecha").text());
  return c;
}

void FRMREFINANCIA::calcular(const Calculo& c, bool cierre) {
  auto& g = grid("TABCUOTAS");
  g.setRows(1);
  // The request values are the last calculation's even when it fails.
  calculado_ = c;
  Decimal capitalNuevo;
  std::string metodo = "OpenRS";
  // Each step of the reading takes the report's courses: a server warning
  // leaves what the step would have set and the reading goes on.
  const auto paso = [](auto&& leer) { common::runStep(kInformeRefinancia, leer); };
  try {
    BusyPointer ocupado;
    std::optional<data::Recordset> rs;
    paso([&] { rs.emplace(conexion_, llamadaCuotas(c.valor, c.cuotas, c.tasa, c.fecha)); });
    // A call passed over opened nothing: there is no row to read.
    bool fin = !rs;
    if (rs) paso([&] { fin = rs->eof(); });
    // The form's row fields: a column passed over keeps what the row before
    // left in it.
    Cuota& q = fila_;
    while (!fin) {
      // The ten columns in grid order; only the balances before and after
      // the instalment keep their sign.
      Decimal* montos[] = {&q.saldoAnterior, &q.capital,     &q.interes,  &q.saldoFinal,
                           &q.acumCapital,   &q.acumInteres, &q.acumPagos};
      for (int k = 0; k < 10; ++k) {
        metodo = kColumnasRutina[k];
        paso([&] {
          const data::Field f = (*rs)[kColumnasRutina[k]];
          if (k == 0)
            q.numero = f.int64() % 1000000;
          else if (k == 1)
            q.valor = monto(f, false);
          else if (k == 2)
            q.fecha = cortar(f.str(), 10);
          else
            *montos[k - 3] = monto(f, k == 3 || k == 6);
        });
      }
      const int r = g.rows();
      g.setRows(r + 1);
      capitalNuevo += q.valor - q.interes;
      if (cierre && r == c.cuotas) {
        const Decimal diferencia = text("TxtAbono").value().truncate(2) + difSaldos_ + capitalNuevo;
        text("TxtBalance").setValue(diferencia);
        // The instalment value has no sign: a difference above it leaves
        // what is left without its sign.
        if (diferencia > Decimal()) q.valor = (q.valor - diferencia).truncate(0).abs();
      }
      g.setValue(r, 0, Decimal(q.numero));
      g.setValue(r, 1, q.valor);
      g.setTextMatrix(r, 2, q.fecha);
      for (int k = 0; k < 7; ++k) g.setValue(r, 3 + k, *montos[k]);
      paso([&] { rs->moveNext(); });
      paso([&] { fin = rs->eof(); });
    }
  } catch (const common::QuietEnd&) {
    setMousePointer(pointer::kDefault);
    return;
  } catch (const data::DbError& e) {
    reportar(metodo, e);
    return;
  }
  // The control figure: 0 when the payment and the schedule's capital make
  // the capital owed.
  if (!cierre) text("TxtBalance").setValue(c.abono + difSaldos_ + capitalNuevo);
}

}  // namespace teskal::loans
