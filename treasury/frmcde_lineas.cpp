// The disbursement's lines: each one stored as its work row first and only
// then shown in the grid, changed and removed by the work row's id, and the
// totals strip recomputed from the work rows after every change.
#include "common/lookup_records.h"
#include "common/open_form.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "treasury/frmcde.h"
#include "treasury/frmrdc_textos.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

// Keeps three views of a disbursement line in step: the entry boxes, the work row in tmp_detalle
// and the grid row. Adding or changing a line checks the account and the required boxes, reads
// them once into a LineaEgreso, writes the work row and only then touches the grid; grid column 11
// carries the work row's id for later changes. fila_ is the row selected and edicion_ the row
// being edited, 0 for none. anterior_ keeps the last line written, which copiarDatoAnterior()
// offers field by field according to campo_.
constexpr const char* kTituloLineaEgreso = "Teskal - Valida Captura de Registros Tesorería";

// One line as read from the boxes, already trimmed and truncated. The work row, the grid row and
// anterior_ are filled from the same copy, so they cannot differ.
struct LineaEgreso {
  std::string cuenta, sucursal, centro, proyecto, concepto, tipoDoc, numDoc;
  long long tercero = 0;
  Decimal valor, base, porcentaje;
  int siDoc = 0, siBas = 0;
};

LineaEgreso leerLinea(Form& f) {
  LineaEgreso p;
  p.cuenta = sinBlancosFinales(f.text("TxtCta").text().substr(0, 20));
  // The remainder keeps the last 14 digits of the number, without its sign.
  p.tercero = f.text("TxtTer").value().abs().truncate(0).toInt64() % 100000000000000LL;
  p.sucursal = sinBlancosFinales(f.text("TxtSuc").text().substr(0, 5));
  p.centro = sinBlancosFinales(f.text("TxtCen").text().substr(0, 5));
  p.proyecto = sinBlancosFinales(f.text("TxtProy").text().substr(0, 10));
  p.concepto = common::primeros(f.text("TxtConc").text(), 100);
  p.valor = f.text("TxtValor").value().truncate(2);
  // Padded to 26 first, because cutting at position 6 would throw on a shorter text. The type
  // takes places 0 to 4, place 5 is a separator and the number starts at 6: "FV", four blanks and
  // "123" give "FV" and "123".
  const std::string doc = common::relleno(f.text("TxtDocCtr").text(), 26);
  p.tipoDoc = sinBlancosFinales(doc.substr(0, 5));
  p.numDoc = sinBlancosFinales(doc.substr(6, 20));
  p.siDoc = f.check("chksidc").value() != 0 ? 1 : 0;
  p.siBas = f.check("ChkSiBP").value() != 0 ? 1 : 0;
  p.base = f.text("TxtBPBase").value().truncate(2);
  p.porcentaje = f.text("TxtBPPor").value().abs().truncate(3);
  return p;
}

// A disbursement's typed value is a debit; a negative one (a withholding) a
// credit, its sign kept.
Decimal debitoEgreso(const Decimal& v) { return v.isNegative() ? Decimal() : v; }
// A value of -25.00 is stored as debit 0 and credit -25.00; a zero value gives zero on both sides.
Decimal creditoEgreso(const Decimal& v) { return v.isNegative() ? v : Decimal(); }

// Returns the name of the first box still lacking, for the caller to focus, or null when the line
// is complete. Disabled boxes are not required, a third party of 0 counts as missing, and a zero
// value is accepted because TxtValor is not looked at.
const char* faltaEnEgreso(Form& f) {
  if (f.text("TxtNum").enabled() && sinBlancosFinales(f.text("TxtNum").text()).empty())
    return "TxtNum";
  if (sinBlancosFinales(f.text("TxtCta").text()).empty()) return "TxtCta";
  if (f.text("TxtTer").enabled() && f.text("TxtTer").value().truncate(0).isZero()) return "TxtTer";
  for (const char* c : {"TxtSuc", "TxtCen", "TxtProy"})
    if (f.text(c).enabled() && sinBlancosFinales(f.text(c).text()).empty()) return c;
  return nullptr;
}

// Leaves columns 11 and 15, the two ids, untouched: a new row gets them from ADICIONAR_REGISTRO()
// and a changed row keeps its own.
void filaEgreso(Grid& g, int r, const LineaEgreso& p, bool conTercero, int banco) {
  g.setValue(r, 0, Decimal(r));
  g.setTextMatrix(r, 1, p.cuenta);
  g.setTextMatrix(r, 2, conTercero ? rdc::terceroEditado(p.tercero) : std::string());
  g.setTextMatrix(r, 3, p.sucursal);
  g.setTextMatrix(r, 4, p.centro);
  g.setTextMatrix(r, 5, p.proyecto);
  // The same 5 + 1 + 20 layout leerLinea() cuts, so a document shown here can go back to its box
  // and be read again unchanged.
  g.setTextMatrix(r, 6, common::relleno(p.tipoDoc, 5) + " " + common::relleno(p.numDoc, 20));
  g.setTextMatrix(r, 7, rdc::montoEditado(p.base, false, true));
  g.setTextMatrix(r, 8, rdc::porcentajeEditado(p.porcentaje));
  g.setTextMatrix(r, 9, rdc::montoEditado(p.valor, true));
  g.setTextMatrix(r, 10, p.concepto);
  g.setValue(r, 12, Decimal(p.siDoc));
  g.setValue(r, 13, Decimal(p.siBas));
  g.setValue(r, 14, Decimal(banco));
}

}  // namespace

void FRMCDE::causacion() {
  Decimal partes[4];
  // Without a work capture there is nothing to ask the database, and the strip shows zeros. A
  // failed call returns early and leaves the former totals in place.
  if (temporal() != 0) {
    try {
      data::Recordset rs(conexion_, "CALL sp_causacion_tes(?)", {temporal()});
      if (!rs.eof())
        for (int i = 0; i < 4; ++i) partes[i] = rs[i].decimal();
    } catch (const data::DbError& e) {
      reportarFalla("CAUSACION-TES", e);
      return;
    }
  }
  auto& t = grid("TABTOTAL");
  Decimal total;
  for (int i = 0; i < 4; ++i) {
    // The procedure's four columns fill cells 0 to 3 in order and cell 4 takes their sum: 1000.00,
    // -25.00, -28.50 and -9.66 show 936.84.
    t.setTextMatrix(1, i, rdc::montoEditado(partes[i], true));
    total += partes[i];
  }
  t.setTextMatrix(1, 4, rdc::montoEditado(total, true));
}

bool FRMCDE::ADICIONAR_REGISTRO() {
  // The account may have been typed and not yet validated when the command arrives. It is
  // validated here, and the line is refused if cuentaAbierta_ still differs from the box. campo_
  // is put back afterwards so the copy commands keep pointing at the user's field.
  if (!sinBlancosFinales(text("TxtCta").text()).empty() &&
      text("TxtCta").text() != cuentaAbierta_) {
    const std::string antes = campo_;
    campo_ = "CTA";
    VALIDA_CUENTA();
    campo_ = antes;
    if (text("TxtCta").text() != cuentaAbierta_) return false;
  }
  if (const char* foco = faltaEnEgreso(*this)) {
    msgBox("Faltan datos para completar la operación", kTituloLineaEgreso, mb::kCritical);
    setFocus(&control(foco));
    return false;
  }
  const LineaEgreso p = leerLinea(*this);
  const bool conTercero = text("TxtTer").enabled();
  // A line's bank data are its own account's: the voucher's type and date.
  const std::string tipo = sinBlancosFinales(combo("CboCom").text().substr(0, 5));
  const std::string dia = rdc::fechaTexto(fecha_);
  const int banco = bancoCuenta_;
  const long long id = guardarFila(false, nullptr, [&](long long captura) {
    conexion_.execute(
        "INSERT INTO tmp_detalle (tmp_id, tmp_id_ldet, tmp_tip_reg, tmp_cta, tmp_nit, tmp_suc, "
        "tmp_cen, tmp_proy, tmp_comenta, tmp_debito, tmp_credito, tmp_si_ldoc, tmp_doc_tipdoc, "
        "tmp_doc_num, tmp_doc_fec, tmp_si_lbas, tmp_bas_base, tmp_bas_por, tmp_si_lbco, "
        "tmp_bco_tipo, tmp_bco_num, tmp_bco_fec) "
        "VALUES (?, 0, 'det', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)",
        {captura, p.cuenta, p.tercero, p.sucursal, p.centro, p.proyecto, p.concepto,
         debitoEgreso(p.valor), creditoEgreso(p.valor), p.siDoc, p.tipoDoc, p.numDoc, dia, p.siBas,
         p.base, p.porcentaje, banco, banco ? tipo : std::string(), dia});
    // Read right after the insert on the same connection, before another insert can replace it.
    return static_cast<long long>(conexion_.lastIdentity());
  });
  // An id of 0 means the row was not stored, so the grid, anterior_ and the boxes stay as they
  // are.
  if (id == 0) return false;
  anterior_ = {p.cuenta, p.sucursal, p.centro, p.proyecto, p.concepto, p.tercero, p.valor};

  auto& g = grid("TABMOV");
  // Row 0 is the heading, so the count before growing is the index of the new row: with 3 rows the
  // new one is row 3.
  const int r = g.rows();
  g.setRows(r + 1);
  filaEgreso(g, r, p, conTercero, banco);
  g.setValue(r, 11, Decimal(id));
  // Zero marks a line with no "ID Det"; removing it later adds nothing to LstBorrar.
  g.setValue(r, 15, Decimal());
  fila_ = r;
  causacion();
  limpiarDetalle();
  return true;
}

void FRMCDE::limpiarDetalle() {
  for (const char* c : {"TxtCta", "TxtTer", "TxtSuc", "TxtCen", "TxtProy", "TxtConc", "TxtDocCtr",
                        "TxtBPBase", "TxtBPPor", "TxtValor"})
    text(c).setText({});
  for (const char* l :
       {"LblNomCta", "LblNomTer", "LblNomSuc", "LblNomCen", "LblNomProy", "LblIdDet"})
    label(l).setCaption({});
  // Disabled until an account is validated again; meanwhile faltaEnEgreso() does not ask for them.
  for (const char* c :
       {"TxtTer", "TxtSuc", "TxtCen", "TxtProy", "TxtDocCtr", "TxtBPBase", "TxtBPPor"})
    text(c).setEnabled(false);
  check("chksidc").setValue(0);
  check("ChkSiBP").setValue(0);
  // Forgetting the account makes the next one count as new even when it is the same code.
  // Otherwise the comparison in ADICIONAR_REGISTRO() would match and skip VALIDA_CUENTA() with the
  // boxes just cleared.
  cuentaAbierta_.clear();
  bancoCuenta_ = 0;
  setFocus(&text("TxtCta"));
}

// A row beyond the grid, or the heading row, is no selection.
void FRMCDE::seleccionar() {
  if (montando_) return;
  auto& g = grid("TABMOV");
  const int r = g.row();
  fila_ = r > 0 && r < g.rows() ? r : 0;
  label("LblRow").setCaption(fila_ ? std::to_string(fila_) : std::string());
}

void FRMCDE::MOSTRAR_CAMPOS_ROW() {
  if (montando_ || edicion_ != 0) return;
  if (fila_ == 0) {
    msgBox("Debe seleccionar un registro de la lista", "Teskal - Valida Modificación de Registros",
           mb::kCritical);
    setFocus(&grid("TABMOV"));
    return;
  }
  auto& g = grid("TABMOV");
  const int r = fila_;
  // Kept apart from fila_, which can move to another row while this one is being edited; the
  // change is written to edicion_.
  edicion_ = r;
  label("LblRowEdit").setCaption(std::to_string(r));
  text("TxtCta").setText(sinBlancosFinales(g.textMatrix(r, 1)));
  campo_ = "CTA";
  // Runs before the other boxes are filled, so whatever it leaves in them is replaced by the row's
  // own values.
  VALIDA_CUENTA();
  text("TxtTer").setValue(rdc::montoDe(sinBlancosFinales(g.textMatrix(r, 2))));
  text("TxtSuc").setText(sinBlancosFinales(g.textMatrix(r, 3)));
  text("TxtCen").setText(sinBlancosFinales(g.textMatrix(r, 4)));
  text("TxtProy").setText(sinBlancosFinales(g.textMatrix(r, 5)));
  // The document, and below it the base and percentage, are brought back only when the row's own
  // flag columns, 12 and 13, say the line uses them.
  if (g.value(r, 12).toInt64() == 1) text("TxtDocCtr").setText(g.textMatrix(r, 6));
  if (g.value(r, 13).toInt64() == 1) {
    text("TxtBPBase").setValue(rdc::montoDe(g.textMatrix(r, 7)));
    text("TxtBPPor").setValue(rdc::montoDe(g.textMatrix(r, 8)));
  }
  text("TxtValor").setValue(rdc::montoDe(g.textMatrix(r, 9)));
  text("TxtConc").setText(g.textMatrix(r, 10));
  button("CMDADD").setEnabled(false);
  // Removing a row during an edit would shift those below it, and edicion_ could then point to
  // another line.
  button("CMDRET").setEnabled(false);
  button("CMDMOD").setEnabled(true);
  label("LblIdDet").setCaption(g.textMatrix(r, 11));
  setFocus(&text("TxtCta"));
}

// The work row is found before anything changes: a lost one changes nothing.
void FRMCDE::MODIFICAR_REGISTRO() {
  if (edicion_ == 0) return;
  if (!sinBlancosFinales(text("TxtCta").text()).empty() &&
      text("TxtCta").text() != cuentaAbierta_) {
    campo_ = "CTA";
    VALIDA_CUENTA();
    if (text("TxtCta").text() != cuentaAbierta_) return;
  }
  if (const char* foco = faltaEnEgreso(*this)) {
    msgBox("Faltan datos para completar la operación", "Teskal - Valida Captura de Registros",
           mb::kCritical);
    setFocus(&control(foco));
    return;
  }
  const LineaEgreso p = leerLinea(*this);
  auto& g = grid("TABMOV");
  const int r = edicion_;
  const long long idDet = g.value(r, 11).abs().toInt64();
  const std::string tipo = sinBlancosFinales(combo("CboCom").text().substr(0, 5));
  const std::string dia = rdc::fechaTexto(fecha_);
  const int banco = bancoCuenta_;
  // Tells a missing work row, which gets its own message, from other failures that also come back
  // as 0.
  bool perdido = false;
  const long long hecho = guardarFila(false, nullptr, [&](long long captura) -> long long {
    // Only the row's existence matters here, not the column read. FOR UPDATE locks the row so
    // that, within a transaction, it cannot vanish before the update below.
    data::Recordset rs(conexion_,
                       "SELECT tmp_bco_num FROM tmp_detalle WHERE tmp_id = ? AND tmp_id_det = ? "
                       "FOR UPDATE",
                       {captura, idDet});
    if (rs.eof()) {
      perdido = true;
      return 0;
    }
    // The row's type, its document date, its bank number and tmp_id_ldet are not in the list, so
    // they stay as stored.
    conexion_.execute(
        "UPDATE tmp_detalle SET tmp_cta = ?, tmp_nit = ?, tmp_suc = ?, tmp_cen = ?, "
        "tmp_proy = ?, tmp_comenta = ?, tmp_debito = ?, tmp_credito = ?, tmp_si_ldoc = ?, "
        "tmp_doc_tipdoc = ?, tmp_doc_num = ?, tmp_si_lbas = ?, tmp_bas_base = ?, "
        "tmp_bas_por = ?, tmp_si_lbco = ?, tmp_bco_tipo = ?, tmp_bco_fec = ? "
        "WHERE tmp_id = ? AND tmp_id_det = ?",
        {p.cuenta, p.tercero, p.sucursal, p.centro, p.proyecto, p.concepto, debitoEgreso(p.valor),
         creditoEgreso(p.valor), p.siDoc, p.tipoDoc, p.numDoc, p.siBas, p.base, p.porcentaje, banco,
         banco ? tipo : std::string(), dia, captura, idDet});
    return idDet;
  });
  if (perdido) {
    msgBox("El ID del registro se ha perdido", "Teskal - Valida Captura de Registros",
           mb::kCritical);
    return;
  }
  if (hecho == 0) return;
  // Must come before limpiarDetalle(), which disables TxtTer: its enabled state decides whether
  // the row shows the third party.
  filaEgreso(g, r, p, text("TxtTer").enabled(), banco);
  anterior_ = {p.cuenta, p.sucursal, p.centro, p.proyecto, p.concepto, p.tercero, p.valor};
  fila_ = r;
  edicion_ = 0;
  label("LblRowEdit").setCaption({});
  causacion();
  limpiarDetalle();
  button("CMDADD").setEnabled(true);
  button("CMDRET").setEnabled(true);
  button("CMDMOD").setEnabled(false);
}

void FRMCDE::ELIMINAR_REGISTRO_FLEXGRID() {
  auto& g = grid("TABMOV");
  const int r = fila_;
  if (r <= 0 || r >= g.rows()) {
    msgBox("Debe seleccionar un registro de la cuadrícula", "Teskal - Valida Retiro de Registros",
           mb::kCritical);
    setFocus(&g);
    return;
  }
  // The work row goes first; if the delete fails, the grid still shows the line.
  try {
    conexion_.execute("DELETE FROM tmp_detalle WHERE tmp_id_det = ? AND tmp_id = ?",
                      {g.value(r, 11).abs().toInt64(), temporal()});
  } catch (const data::DbError& e) {
    reportarFalla("ELIMINAR-DETTEMPO", e);
    return;
  }
  // Noted before the row leaves the grid, since its "ID Det" is read from there.
  if (g.value(r, 15).toInt64() != 0)
    list("LstBorrar").addItem(sinBlancosFinales(g.textMatrix(r, 15)));
  g.removeRow(r);
  // Rows below move up by one and "Fila" must follow: after removing row 2 of 4, the former 3 and
  // 4 are numbered 2 and 3.
  for (int i = r; i < g.rows(); ++i) g.setValue(i, 0, Decimal(i));
  causacion();
}

// F7 in the control document: the balance finder of the line's account and
// third party; the document chosen, with its balance as the value. A search
// closed without a choice changes nothing.
void FRMCDE::buscarDocumento() {
  const std::string cuenta = sinBlancosFinales(text("TxtCta").text().substr(0, 20));
  auto& e = balancepickEntrada();
  e.cuenta = cuenta;
  e.tercero = text("TxtTer").value().abs().truncate(0);
  // The search date is the last day of the voucher's year: 20240517 becomes 2024 * 10000 + 1231 =
  // 20241231.
  e.fecha = static_cast<long long>(fecha_ / 10000) * 10000 + 1231;
  auto& s = balancepickSalida();
  // The answer record is shared, so it is emptied first; an earlier choice could otherwise pass
  // for this search's.
  s.clear();
  const OpenResult r = call("BALANCEPICK", "BALANCEPICKX.DLL");
  if (!r) {
    common::reportOpenFailure(r);
    return;
  }
  const auto* eleccion = dynamic_cast<const lookups::Eleccion*>(r.form.get());
  if (!eleccion || !eleccion->elegido() || sinBlancosFinales(s.tipo.str()).empty()) return;
  text("TxtDocCtr").setText(common::relleno(s.tipo.trimmed(), 5) + " " + s.numero.trimmed());
  for (const auto& [caja, valor] :
       {std::pair<const char*, std::string>{"TxtSuc", s.sucursal.trimmed()},
        {"TxtCen", s.centro.trimmed()},
        {"TxtProy", s.proyecto.trimmed()}})
    if (text(caja).enabled() && !valor.empty()) text(caja).setText(valor);
}

void FRMCDE::copiarDatoAnterior() {
  const struct {
    const char *codigo, *campo;
    std::string Anterior::*valor;
  } textos[] = {{"CTA", "TxtCta", &Anterior::cuenta},
                {"SUC", "TxtSuc", &Anterior::sucursal},
                {"CEN", "TxtCen", &Anterior::centro},
                {"PROY", "TxtProy", &Anterior::proyecto},
                {"CONC", "TxtConc", &Anterior::concepto}};
  // At most one entry matches campo_; a code outside the table and the two tests below copies
  // nothing. The third party and the value are numbers, so they cannot go through the table of
  // text members.
  for (const auto& t : textos)
    if (campo_ == t.codigo) text(t.campo).setText(anterior_.*t.valor);
  if (campo_ == "TER") text("TxtTer").setValue(Decimal(anterior_.tercero));
  if (campo_ == "VAL") text("TxtValor").setValue(anterior_.valor);
}

void FRMCDE::copiarDatoCabecera() {
  if (campo_ == "TER") text("TxtTer").setText(text("TxtRecDe").text());
  // The payee is copied as its box holds it, including the asterisks rellenarPaguese() may have
  // put at its end.
  if (campo_ == "CONC") text("TxtConc").setText(text("Txtpaguesea").text());
}

}  // namespace teskal::treasury
