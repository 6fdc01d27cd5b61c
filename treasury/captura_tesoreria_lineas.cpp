// The lines both treasury captures share: each one stored as its work row
// first and only then shown in the grid, changed and removed by the work
// row's id, and the documents accepted in the balance finder taken as lines.
// What a form does around them (its totals, its own copies) stays its own.
#include <algorithm>

#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"
#include "treasury/captura_tesoreria.h"
#include "treasury/frmcng_entradas.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

// Type and number are laid out at fixed places: the type from position 0, a blank at 5, the number
// from 6. leerLinea cuts the document box at the same places, so the widths 5 and 20 must change
// in both.
std::string documentoControl(const std::string& tipo, const std::string& numero) {
  return common::relleno(tipo, 5) + " " + common::relleno(numero, 20);
}

// Reads the panel once into plain values already cut to the widths the work row and the grid take,
// so insertarFila, reescribirFila and mostrarEnGrid work from the same data. It checks nothing; an
// empty box simply gives an empty code.
CapturaTesoreria::LineaPanel CapturaTesoreria::leerLinea() const {
  LineaPanel p;
  p.cuenta = sinBlancosFinales(text("TxtCta").text().substr(0, 20));
  // Sign and decimals are dropped and only the last 14 digits stay: 123456789012345 becomes
  // 23456789012345.
  p.tercero = text("TxtTer").value().abs().truncate(0).toInt64() % 100000000000000LL;
  p.sucursal = sinBlancosFinales(text("TxtSuc").text().substr(0, 5));
  p.centro = sinBlancosFinales(text("TxtCen").text().substr(0, 5));
  p.proyecto = sinBlancosFinales(text("TxtProy").text().substr(0, anchoProyecto_));
  p.concepto = common::primeros(text("TxtConc").text(), 100);
  // The amount is cut, not rounded, so 10.999 gives 10.99. Its sign stays, because asiento picks
  // debit or credit by it.
  p.valor = text("TxtValor").value().truncate(2);
  // The text is filled out to 26 before it is cut: substr(6, 20) throws on a string shorter than 6
  // characters, which a short or empty box would otherwise give.
  const std::string doc = common::relleno(text("TxtDocCtr").text(), 26);
  p.docTexto = common::primeros(doc, 26);
  p.tipoDoc = sinBlancosFinales(doc.substr(0, 5));
  p.numDoc = sinBlancosFinales(doc.substr(6, 20));
  p.siDoc = check("chksidc").value() != 0 ? 1 : 0;
  p.siBas = check("ChkSiBP").value() != 0 ? 1 : 0;
  p.base = text("TxtBPBase").value().truncate(2);
  if (baseSinSigno_) p.base = p.base.abs();
  p.porcentaje = text("TxtBPPor").value().abs().truncate(3);
  return p;
}

// Returns the name of the first box still to be filled, or null when none is. The order of the
// tests matters beyond the message: tomarAnterior takes the fields that come before the returned
// name as good. Apart from the account, a disabled box is not asked for.
const char* CapturaTesoreria::faltaDato(bool conNumero, bool conSucursal) const {
  if (conNumero && text("TxtNum").enabled() && sinBlancosFinales(text("TxtNum").text()).empty())
    return "TxtNum";
  // The account is required even when its box is disabled. Where the box is hidden the combo's
  // name is returned instead, so the result names a control the user can see.
  if (sinBlancosFinales(text("TxtCta").text()).empty())
    return text("TxtCta").visible() ? "TxtCta" : "CboCtaDet";
  if (text("TxtTer").enabled() && text("TxtTer").value().truncate(0).isZero()) return "TxtTer";
  // Without conSucursal only the branch is passed over; centre and project are still required
  // while their boxes are enabled.
  for (const char* c : {"TxtSuc", "TxtCen", "TxtProy"})
    if ((conSucursal || std::string(c) != "TxtSuc") && text(c).enabled() &&
        sinBlancosFinales(text(c).text()).empty())
      return c;
  return nullptr;
}

void CapturaTesoreria::avisarNumero(const char* titulo) {
  if (!text("TxtNum").enabled() || !sinBlancosFinales(text("TxtNum").text()).empty()) return;
  msgBox("Faltan datos para completar la operación", titulo, mb::kCritical);
  setFocus(&text("TxtNum"));
}

// Remembers the panel's data for copiarDatoAnterior, stopping at the box faltaDato named. With
// "TxtCen" missing, account, third party and branch are renewed, while centre, project, concept
// and amount keep what an earlier line left. A null name takes everything.
void CapturaTesoreria::tomarAnterior(const char* falta) {
  const std::string f = falta ? falta : "";
  if (f == "TxtNum") return;
  const LineaPanel p = leerLinea();
  // This comes before the test on the account, so a missing account also replaces the remembered
  // one.
  anterior_.cuenta = p.cuenta;
  if (f == "TxtCta" || f == "CboCtaDet" || f == "TxtTer") return;
  // A disabled box does not overwrite the remembered value, so a line whose account does not use
  // the field leaves it ready for a later one.
  if (text("TxtTer").enabled()) anterior_.tercero = p.tercero;
  // The entries hold references into p, which is declared before the table and outlives it. Their
  // order must follow the one faltaDato tests in.
  const struct {
    const char* caja;
    std::string Anterior::*previo;
    const std::string& valor;
  } codigos[] = {{"TxtSuc", &Anterior::sucursal, p.sucursal},
                 {"TxtCen", &Anterior::centro, p.centro},
                 {"TxtProy", &Anterior::proyecto, p.proyecto}};
  for (const auto& c : codigos) {
    if (f == c.caja) return;
    if (text(c.caja).enabled()) anterior_.*c.previo = c.valor;
  }
  anterior_.concepto = p.concepto;
  anterior_.valor = p.valor;
}

// Turns the signed amount into a debit and credit pair, one of them always zero. A negative amount
// changes side: on a debit form 50 is debit 50, and -50 goes to credit, as 50 with
// creditoSinSigno_ and as -50 without it. On a credit form -50 goes to debit with its sign kept.
CapturaTesoreria::Asiento CapturaTesoreria::asiento(const Decimal& valor) const {
  const bool alDebito = (lado_ == Lado::Debito) != valor.isNegative();
  const Decimal credito = creditoSinSigno_ ? valor.abs() : valor;
  // A type fixed in tipoBanco_ wins over the combo. Without one, the combo's code is used only
  // when the account carries the bank flag; otherwise the type stays empty.
  std::string tipo;
  if (tipoBanco_)
    tipo = *tipoBanco_;
  else if (bancoCuenta_)
    tipo = sinBlancosFinales(combo("CboCom").selectedCode().substr(0, 5));
  return {alDebito ? valor : Decimal(), alDebito ? Decimal() : credito, rdc::fechaTexto(fecha_),
          tipo};
}

// Writes the line as a new work row through guardarFila, which hands the capture's id to the
// callback. The result is the row's id, the value agregarAlGrid expects for column 11.
long long CapturaTesoreria::insertarFila(bool conTerceroYConcepto, const LineaPanel& p,
                                         bool conBanco) {
  const Asiento a = asiento(p.valor);
  const int banco = bancoCuenta_;
  // Kept for reescribirFila, which prefers this date to the day's when it replaces a row's bank
  // data.
  fechaBanco_ = a.dia;
  // Without conBanco only the bank type and number are blanked; the bank flag and the date are
  // still written.
  const std::string tipoBanco = conBanco ? a.bancoTipo : std::string();
  const std::string numeroBanco = conBanco ? numeroBanco_ : std::string();
  return guardarFila(conTerceroYConcepto, nullptr, [&](long long captura) {
    conexion_.execute(
        "INSERT INTO tmp_detalle (tmp_id, tmp_id_ldet, tmp_tip_reg, tmp_cta, tmp_nit, tmp_suc, "
        "tmp_cen, tmp_proy, tmp_comenta, tmp_debito, tmp_credito, tmp_si_ldoc, tmp_doc_tipdoc, "
        "tmp_doc_num, tmp_doc_fec, tmp_si_lbas, tmp_bas_base, tmp_bas_por, tmp_si_lbco, "
        "tmp_bco_tipo, tmp_bco_num, tmp_bco_fec) "
        "VALUES (?, 0, 'det', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {captura,  p.cuenta,     p.tercero, p.sucursal, p.centro,    p.proyecto, p.concepto,
         a.debito, a.credito,    p.siDoc,   p.tipoDoc,  p.numDoc,    a.dia,      p.siBas,
         p.base,   p.porcentaje, banco,     tipoBanco,  numeroBanco, a.dia});
    // The identity is read on the same connection straight after the insert; another insert in
    // between could change what it returns.
    return static_cast<long long>(conexion_.lastIdentity());
  });
}

// Rewrites an existing work row and tells three outcomes apart: done, failed, or lost because the
// row is no longer there. The callback returns idDet as its sign of success, so idDet must not be
// zero.
CapturaTesoreria::Reescrita CapturaTesoreria::reescribirFila(long long idDet, const LineaPanel& p,
                                                             bool bancoDeLaFila) {
  const Asiento a = asiento(p.valor);
  const int banco = bancoCuenta_;
  bool perdida = false;
  const long long hecho = guardarFila(false, nullptr, [&](long long captura) -> long long {
    // The row is looked up and locked before the update, which by itself would not report that it
    // matched nothing. Both ids are needed so that only a row of this capture is touched.
    data::Recordset rs(conexion_,
                       "SELECT tmp_id_det FROM tmp_detalle WHERE tmp_id = ? AND tmp_id_det = ? "
                       "FOR UPDATE",
                       {captura, idDet});
    if (rs.eof()) {
      perdida = true;
      return 0;
    }
    // When bancoDeLaFila is true each IF gives the column its own value back, so the row keeps its
    // bank type, number and date; otherwise the form's values replace them. The beneficiary is
    // emptied in both cases.
    conexion_.execute(
        "UPDATE tmp_detalle SET tmp_cta = ?, tmp_nit = ?, tmp_suc = ?, tmp_cen = ?, "
        "tmp_proy = ?, tmp_comenta = ?, tmp_debito = ?, tmp_credito = ?, tmp_si_ldoc = ?, "
        "tmp_doc_tipdoc = ?, tmp_doc_num = ?, tmp_doc_fec = ?, tmp_si_lbas = ?, "
        "tmp_bas_base = ?, tmp_bas_por = ?, tmp_si_lbco = ?, "
        "tmp_bco_tipo = IF(?, tmp_bco_tipo, ?), tmp_bco_num = IF(?, tmp_bco_num, ?), "
        "tmp_bco_fec = IF(?, tmp_bco_fec, ?), tmp_bco_beneficiario = '' "
        "WHERE tmp_id = ? AND tmp_id_det = ?",
        {p.cuenta,      p.tercero,
         p.sucursal,    p.centro,
         p.proyecto,    p.concepto,
         a.debito,      a.credito,
         p.siDoc,       p.tipoDoc,
         p.numDoc,      a.dia,
         p.siBas,       p.base,
         p.porcentaje,  banco,
         bancoDeLaFila, a.bancoTipo,
         bancoDeLaFila, numeroBanco_,
         bancoDeLaFila, fechaBanco_.empty() ? a.dia : fechaBanco_,
         captura,       idDet});
    return idDet;
  });
  // Tested before the result, since a lost row also returns 0 and would pass for a failure.
  if (perdida) {
    msgBox("El ID del registro se ha perdido", "Teskal - Valida Captura de Registros",
           mb::kCritical);
    return Reescrita::Perdida;
  }
  return hecho == 0 ? Reescrita::Fallida : Reescrita::Hecha;
}

// Fixes the column layout that abrirFila, mostrarNombres and quitarFila read back by number.
// Columns 11 and 15 are not written here, so rewriting an existing row keeps its work row id and
// the value quitarFila may pass to LstBorrar.
void CapturaTesoreria::mostrarEnGrid(int r, const LineaPanel& p, bool conTercero, int banco) {
  auto& g = grid("TABMOV");
  g.setValue(r, 0, Decimal(r));
  g.setTextMatrix(r, 1, p.cuenta);
  g.setTextMatrix(r, 2, conTercero ? rdc::terceroEditado(p.tercero) : std::string());
  g.setTextMatrix(r, 3, p.sucursal);
  g.setTextMatrix(r, 4, p.centro);
  g.setTextMatrix(r, 5, p.proyecto);
  // An empty docTexto means the text is to be built from type and number, which agregarAlGrid
  // relies on.
  g.setTextMatrix(r, 6, p.docTexto.empty() ? documentoControl(p.tipoDoc, p.numDoc) : p.docTexto);
  g.setTextMatrix(r, 7, rdc::montoEditado(p.base, baseConSignoEnGrid_, true));
  g.setTextMatrix(r, 8, rdc::porcentajeEditado(p.porcentaje));
  g.setTextMatrix(r, 9, rdc::montoEditado(p.valor, true));
  g.setTextMatrix(r, 10, p.concepto);
  g.setValue(r, 12, Decimal(p.siDoc));
  g.setValue(r, 13, Decimal(p.siBas));
  g.setValue(r, 14, Decimal(banco));
}

// Brings a grid row back into the panel for editing and leaves only the modify button enabled, so
// no line can be added or removed meanwhile. terminarEdicion sets the buttons back.
void CapturaTesoreria::abrirFila(int r) {
  auto& g = grid("TABMOV");
  label("LblRowEdit").setCaption(std::to_string(r));
  text("TxtCta").setText(sinBlancosFinales(g.textMatrix(r, 1)));
  // The account check acts only while the account box was the field last entered.
  VALIDA_CUENTA();
  text("TxtTer").setValue(rdc::montoDe(sinBlancosFinales(g.textMatrix(r, 2))));
  text("TxtSuc").setText(sinBlancosFinales(g.textMatrix(r, 3)));
  text("TxtCen").setText(sinBlancosFinales(g.textMatrix(r, 4)));
  text("TxtProy").setText(sinBlancosFinales(g.textMatrix(r, 5)));
  // The document, base and percentage only where the line carries them.
  if (g.value(r, 12).toInt64() == 1) text("TxtDocCtr").setText(g.textMatrix(r, 6));
  // Flags other than 1 leave these boxes as they are; nothing is cleared here.
  if (g.value(r, 13).toInt64() == 1) {
    text("TxtBPBase").setValue(rdc::montoDe(g.textMatrix(r, 7)));
    text("TxtBPPor").setValue(rdc::montoDe(g.textMatrix(r, 8)));
  }
  text("TxtValor").setValue(rdc::montoDe(g.textMatrix(r, 9)));
  text("TxtConc").setText(g.textMatrix(r, 10));
  button("CMDADD").setEnabled(false);
  button("CMDRET").setEnabled(false);
  button("CMDMOD").setEnabled(true);
  // The work row's id travels with the panel in this label, and limpiarPanel empties it.
  label("LblIdDet").setCaption(g.textMatrix(r, 11));
  setFocus(&text("TxtCta"));
}

// The names of grid row r's account, third party, branch, cost centre and
// project, read from the masters; a code none holds says so in its label.
// The account is looked up in the chart of the year TXTANO holds, which the
// voucher's date takes. A failed lookup is told and stops there: the later
// labels keep what they showed.
void CapturaTesoreria::mostrarNombresFila(int r) {
  const int ano = anio();
  // Only the year is replaced: 20230415 with year 2024 becomes 20240415.
  fecha_ = ano * 10000 + fecha_ % 10000;
  try {
    mostrarNombres(r, ano);
  } catch (const data::DbError& e) {
    reportarFalla("MOSTRAR-DATOS-DETALLE", e);
  }
}

// Database errors are not caught here but pass to mostrarNombresFila, which is why a failure
// leaves the remaining labels untouched.
void CapturaTesoreria::mostrarNombres(int r, int ano) {
  auto& g = grid("TABMOV");
  const long long empresa = linkageEmpresa().codigo.value();
  // Runs a lookup and gives the first column of its first row, or the "not found" text when there
  // is no row.
  const auto nombre = [&](const std::string& sql, std::initializer_list<data::Value> valores,
                          const char* falta) -> std::string {
    data::Recordset rs(conexion_, sql, valores);
    return rs.eof() ? falta : sinBlancosFinales(rs[0].str());
  };
  // The cell's first 20 characters, every blank among them a zero.
  records::Text<20> celda(g.textMatrix(r, 1));
  std::string cuenta = celda.str();
  std::replace(cuenta.begin(), cuenta.end(), ' ', '0');
  label("LblNomCta")
      .setCaption(nombre("SELECT puc_nom FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND "
                         "puc_cod = ?",
                         {empresa, static_cast<long long>(ano), cuenta}, "** No Existe Cuenta **"));
  // The cell holds edited text, so it is turned back into a number first. Zero stands for no third
  // party: the label is emptied without a query.
  const long long ter = rdc::montoDe(g.textMatrix(r, 2)).toInt64();
  label("LblNomTer")
      .setCaption(ter == 0 ? std::string()
                           : nombre("SELECT TER_NOMBRE FROM vterceros WHERE TER_NIT = ?", {ter},
                                    "** No Existe Tercero **"));
  // Each entry ties a grid column to its label, query and message. The queries must all take
  // company and code, in that order, because the loop below passes the same two values to each.
  const struct {
    int col;
    const char *etiqueta, *sql, *falta;
  } maestros[] = {
      {3, "LblNomSuc", "SELECT nombre FROM mae_sucursales WHERE empresa = ? AND cod = ?",
       "** No Existe Sucursal **"},
      {4, "LblNomCen", "SELECT nombre FROM mae_centros WHERE empresa = ? AND cod = ?",
       "** No Existe Centro de Costos **"},
      {5, "LblNomProy", "SELECT nombre FROM mae_proyectos WHERE empresa = ? AND cod = ?",
       "** No Existe Proyecto **"}};
  for (const auto& m : maestros) {
    const std::string cod = sinBlancosFinales(g.textMatrix(r, m.col));
    label(m.etiqueta)
        .setCaption(cod.empty() ? std::string() : nombre(m.sql, {empresa, cod}, m.falta));
  }
}

// The selection stays on the row number: the row that moves up into it is
// the one a second click takes; a number past the last row is none.
std::optional<Decimal> CapturaTesoreria::quitarFila(int r) {
  auto& g = grid("TABMOV");
  // Row 0 is the heading, so two rows mean a single line, and that one may not be removed.
  if (g.rows() == 2 && r == 1) {
    msgBox(
        "Imposible Eliminar el registro. Debe permanencer almenos un registro en la "
        "cuadrícula",
        "Teskal - Valida eliminación de registros", mb::kCritical);
    setFocus(&g);
    return std::nullopt;
  }
  if (r <= 0 || r >= g.rows()) {
    msgBox("Debe seleccionar un registro de la cuadrícula", "Teskal - Valida Retiro de Registros",
           mb::kCritical);
    setFocus(&g);
    return std::nullopt;
  }
  // The amount shown serves as the result if the work row turns out to be gone.
  Decimal valor = rdc::montoDe(g.textMatrix(r, 9));
  try {
    const long long idDet = g.value(r, 11).abs().toInt64();
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      data::Recordset rs(conexion_,
                         "SELECT tmp_debito, tmp_credito FROM tmp_detalle WHERE tmp_id_det = ? "
                         "AND tmp_id = ? FOR UPDATE",
                         {idDet, temporal()});
      // A work row already gone is no error: nothing is deleted, and the grid row is still removed
      // below.
      if (rs.eof()) return;
      const Decimal debito = rs["tmp_debito"].decimal().abs();
      const Decimal credito = rs["tmp_credito"].decimal().abs();
      // Rebuilds the signed amount from the two columns, undoing asiento. On a debit form a line
      // of -50 was stored as credit 50 or -50; the absolute value makes both 50, and 0 - 50 gives
      // -50 again.
      valor = lado_ == Lado::Debito ? debito - credito : credito - debito;
      conexion_.execute("DELETE FROM tmp_detalle WHERE tmp_id_det = ? AND tmp_id = ?",
                        {idDet, temporal()});
    });
  } catch (const data::DbError& e) {
    // The grid is changed only after the deletion went through, so a failure leaves the line
    // visible and returns no amount.
    reportarFalla("ELIMINAR-DETTEMPO", e);
    return std::nullopt;
  }
  // Must be read before removeRow, which takes the cell away with the row.
  if (g.value(r, 15).toInt64() != 0) list("LstBorrar").addValue(g.value(r, 15));
  // The rows that move up keep the number their "Fila" shows.
  g.removeRow(r);
  return valor;
}

// Leaves the panel ready for the next line. lineasDelBuscador and terminarEdicion count on it to
// leave nothing of the previous line behind.
void CapturaTesoreria::limpiarPanel() {
  for (const char* c : {"TxtCta", "TxtTer", "TxtSuc", "TxtCen", "TxtProy", "TxtConc", "TxtDocCtr",
                        "TxtBPBase", "TxtBPPor", "TxtValor"})
    text(c).setText({});
  for (const char* l :
       {"LblNomCta", "LblNomTer", "LblNomSuc", "LblNomCen", "LblNomProy", "LblIdDet"})
    label(l).setCaption({});
  // The boxes that depend on the account are closed; the account, concept and amount boxes are
  // left as they are.
  for (const char* c :
       {"TxtTer", "TxtSuc", "TxtCen", "TxtProy", "TxtDocCtr", "TxtBPBase", "TxtBPPor"})
    abrirCaja(c, false);
  // The check boxes keep their state: the next account's check sets them.
  cuentaAbierta_.clear();
  // A flag the account gave goes with its line; one the form keeps as a
  // working field (the receipt) outlives it.
  if (bancoDeLaCuenta_) bancoCuenta_ = 0;
  if (text("TxtCta").visible())
    setFocus(&text("TxtCta"));
  else
    setFocus(&combo("CboCtaDet"));
}

// Copies one remembered value into the field whose code campo_ holds. The codes all differ, so at
// most one box changes, and an unknown code changes none.
void CapturaTesoreria::copiarDatoAnterior() {
  const struct {
    const char *codigo, *campo;
    std::string Anterior::*valor;
  } textos[] = {{"CTA", "TxtCta", &Anterior::cuenta},
                {"SUC", "TxtSuc", &Anterior::sucursal},
                {"CEN", "TxtCen", &Anterior::centro},
                {"PROY", "TxtProy", &Anterior::proyecto},
                {"CONC", "TxtConc", &Anterior::concepto}};
  for (const auto& t : textos)
    if (campo_ == t.codigo) text(t.campo).setText(anterior_.*t.valor);
  if (campo_ == "TER") text("TxtTer").setValue(Decimal(anterior_.tercero));
  if (campo_ == "VAL") text("TxtValor").setValue(anterior_.valor);
}

// Takes the third party or the concept from the form's heading instead of the previous line. An
// empty name in concepto_ means the form offers no heading concept; the pointer itself must not be
// null.
void CapturaTesoreria::copiarDatoCabecera() {
  if (campo_ == "TER") text("TxtTer").setText(text("TxtRecDe").text());
  if (campo_ == "CONC" && *concepto_) text("TxtConc").setText(text(concepto_).text());
}

// This user's rows of tmp_rdc_creditos for the account, third party and
// module, in the order they were written; false after a failure, told.
bool CapturaTesoreria::leerCreditos(const std::string& cuenta, long long tercero,
                                    std::vector<Cuota>& cuotas) {
  try {
    data::Recordset rs(conexion_,
                       "SELECT * FROM tmp_rdc_creditos WHERE tmp_cta = ? AND tmp_nit = ? AND "
                       "tmp_usuario = ? AND tmp_modulo = ? ORDER BY tmp_rdc_id",
                       {cuenta, tercero, linkageUsuario().usuario.trimmed(), std::string(modulo_)});
    // Rows are added to whatever the vector already holds, and only the last amount loses its
    // sign. A failure partway can leave some rows in it, so the contents count only when the
    // result is true.
    for (; !rs.eof(); rs.moveNext())
      cuotas.push_back({rs["tmp_tdoc"].str(), rs["tmp_ndoc"].str(), rs["tmp_suc"].str(),
                        rs["tmp_cen"].str(), rs["tmp_proy"].str(), rs["tmp_comenta"].str(),
                        rs["tmp_cuota_val"].decimal(), rs["tmp_cuota_intc"].decimal(),
                        rs["tmp_cuota_intm"].decimal().abs()});
  } catch (const data::DbError& e) {
    reportarFalla("tmp_rdc_creditos", e);
    return false;
  }
  return true;
}

// The result says whether the finder could be opened, and elegido whether something was chosen in
// it. Both inputs are filled before the call because the finder reads them as shared records.
bool CapturaTesoreria::llamarBuscador(bool& elegido) {
  elegido = false;
  const std::string cuenta = sinBlancosFinales(text("TxtCta").text().substr(0, 20));
  const Decimal tercero = text("TxtTer").value().abs().truncate(0);
  auto& e = balancepickEntrada();
  e.cuenta = cuenta;
  e.tercero = tercero;
  // The balance is asked up to the end of the year: 20240415 becomes 20241231. The dues input
  // below keeps the exact date.
  e.fecha = static_cast<long long>(fecha_ / 10000) * 10000 + 1231;
  auto& d = duesviewEntrada();
  d.cuenta = cuenta;
  d.tercero = tercero;
  d.fecha = fecha_;
  d.modulo = modulo_;
  // Reset before opening; an "S" left from an earlier call would make lineasDelBuscador take
  // documents nobody accepted this time.
  duesviewSalida().aceptado = "N";
  auto& s = balancepickSalida();
  s.clear();
  s.dias = 0;
  const OpenResult r = call("BALANCEPICK", "BALANCEPICKX.DLL");
  if (!r) {
    common::reportOpenFailure(r);
    return false;
  }
  // A form that is not an Eleccion gives a null pointer and counts as nothing chosen.
  const auto* eleccion = dynamic_cast<const lookups::Eleccion*>(r.form.get());
  elegido = eleccion && eleccion->elegido();
  return true;
}

// The panel is left empty after each line, so no document is taken twice.
void CapturaTesoreria::lineasDelBuscador() {
  if (duesviewSalida().aceptado.str() != "S") return;
  // Account and third party are copied from the finder's input, not the panel, since the panel is
  // emptied after each added line and both are needed again for the next document.
  const std::string cuenta = duesviewEntrada().cuenta.trimmed();
  const Decimal tercero(static_cast<long long>(duesviewEntrada().tercero.value()));
  std::vector<Cuota> documentos;
  if (!leerCreditos(cuenta, static_cast<long long>(tercero.toInt64()), documentos)) return;
  // Each document becomes a line whatever its account's check says; the
  // check acts only under the field code the line before left ("CTA" once an
  // addition took the focus back to the account), not on the first one.
  for (const Cuota& c : documentos) {
    // The account goes first, because the following steps fill only the boxes that are enabled at
    // that moment.
    cuentaDeCuota(cuenta);
    if (text("TxtTer").enabled()) text("TxtTer").setValue(tercero);
    // The project comes at the width the form keeps projects in.
    const std::string proyecto = common::primeros(c.proyecto, anchoProyecto_);
    const std::pair<const char*, const std::string*> partes[] = {
        {"TxtSuc", &c.sucursal}, {"TxtCen", &c.centro}, {"TxtProy", &proyecto}};
    for (const auto& [caja, valor] : partes)
      if (text(caja).enabled()) text(caja).setText(*valor);
    text("TxtDocCtr").setText(documentoControl(c.tipo, c.numero));
    text("TxtValor").setValue(c.valor.truncate(2));
    text("TxtConc").setText(c.concepto);
    campo_ = "NO";
    // A document with a zero amount adds no line. Its data stay in the panel until the next
    // document writes over them.
    if (c.valor.isZero()) continue;
    ADICIONAR_REGISTRO();
  }
}

// An empty account is put in the box but not checked.
void CapturaTesoreria::cuentaDeCuota(const std::string& cuenta) {
  text("TxtCta").setText(cuenta);
  if (cuenta.empty()) return;
  VALIDA_CUENTA();
}

// What was chosen in the finder is not looked at here; lineasDelBuscador decides by the accepted
// mark alone.
void CapturaTesoreria::importarDocumentos() {
  bool elegido = false;
  if (llamarBuscador(elegido)) lineasDelBuscador();
}

// Adds the line at the end and returns its row. With the heading as row 0, the old row count is
// the new row's index: a grid of 3 rows gets row 3.
int CapturaTesoreria::agregarAlGrid(const LineaPanel& p, bool conTercero, int banco, long long id) {
  auto& g = grid("TABMOV");
  const int r = g.rows();
  g.setRows(r + 1);
  LineaPanel nueva = p;
  // Cleared on the copy, so mostrarEnGrid rebuilds the document from type and number while the
  // caller's line keeps its text.
  if (documentoUnido_) nueva.docTexto.clear();
  mostrarEnGrid(r, nueva, conTercero, banco);
  // This id is what abrirFila and quitarFila later use to reach the work row.
  g.setValue(r, 11, Decimal(id));
  return r;
}

// True means no row is under edit and the user has been told, so the caller has to stop there.
bool CapturaTesoreria::sinFilaElegida(int fila) {
  if (fila != 0) return false;
  msgBox("Debe seleccionar un registro de la lista", "Teskal - Valida Modificación de Registros",
         mb::kCritical);
  setFocus(&grid("TABMOV"));
  return true;
}

// Ends what abrirFila began: empties the panel, including the work row's id, and swaps the buttons
// back to adding and removing.
void CapturaTesoreria::terminarEdicion() {
  limpiarPanel();
  button("CMDADD").setEnabled(true);
  button("CMDRET").setEnabled(true);
  button("CMDMOD").setEnabled(false);
}

}  // namespace teskal::treasury
