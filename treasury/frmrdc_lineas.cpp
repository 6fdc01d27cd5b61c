// The receipt's detail lines: each stored in the capture's work rows before
// its grid row is written, so the grid, the work rows and the totals stay in
// step; a grid row is changed or removed only when picked in that grid.
#include "common/db_error_message.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "treasury/frmcng_entradas.h"
#include "treasury/frmrdc.h"
#include "treasury/frmrdc_textos.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

constexpr const char* kTituloLinea = "Teskal - Valida Captura de Registros Tesorería";

// A line as the panel gives it.
struct Panel {
  std::string cuenta, sucursal, centro, proyecto, concepto, tipoDoc, numDoc;
  long long tercero = 0;
  Decimal valor, base, porcentaje;
  int siDoc = 0, siBas = 0;
};

Panel leer(Form& f) {
  Panel p;
  p.cuenta = sinBlancosFinales(f.text("TxtCta").text().substr(0, 20));
  p.tercero = f.text("TxtTer").value().abs().truncate(0).toInt64() % 100000000000000LL;
  p.sucursal = sinBlancosFinales(f.text("TxtSuc").text().substr(0, 5));
  p.centro = sinBlancosFinales(f.text("TxtCen").text().substr(0, 5));
  p.proyecto = sinBlancosFinales(f.text("TxtProy").text().substr(0, 10));
  p.concepto = common::primeros(f.text("TxtConc").text(), 100);
  p.valor = f.text("TxtValor").value().truncate(2);
  const std::string doc = common::relleno(f.text("TxtDocCtr").text(), 26);
  p.tipoDoc = sinBlancosFinales(doc.substr(0, 5));
  p.numDoc = sinBlancosFinales(doc.substr(6, 20));
  p.siDoc = f.check("chksidc").value() != 0 ? 1 : 0;
  p.siBas = f.check("ChkSiBP").value() != 0 ? 1 : 0;
  p.base = f.text("TxtBPBase").value().truncate(2);
  p.porcentaje = f.text("TxtBPPor").value().abs().truncate(3);
  return p;
}

Decimal debitoDe(const Decimal& v) { return v.isNegative() ? v : Decimal(); }
Decimal creditoDe(const Decimal& v) { return v.isNegative() ? Decimal() : v; }

}  // namespace

Decimal FRMRDC::totalRecibir() const { return text("TxtTotRec").value(); }
Decimal FRMRDC::totalPagado() const { return text("TxtTotPag").value(); }

void FRMRDC::totales(const Decimal& recibir, const Decimal& pagado) {
  text("TxtTotRec").setValue(recibir);
  text("TxtTotPag").setValue(pagado);
  text("TxtDif").setValue(recibir - pagado);
}

void FRMRDC::faltanDatos(const char* foco, const char* titulo) {
  msgBox("Faltan datos para completar la operación", titulo, mb::kCritical);
  setFocus(&control(foco));
}

// The panel's checks in their order; the account is checked again when the
// panel does not show the fields of the account typed.
static const char* faltante(Form& f) {
  if (f.text("TxtNum").enabled() && sinBlancosFinales(f.text("TxtNum").text()).empty())
    return "TxtNum";
  if (sinBlancosFinales(f.text("TxtCta").text()).empty())
    return f.text("TxtCta").visible() ? "TxtCta" : "CboCtaDet";
  if (f.text("TxtTer").enabled() && f.text("TxtTer").value().truncate(0).isZero()) return "TxtTer";
  for (const char* c : {"TxtSuc", "TxtCen", "TxtProy"})
    if (f.text(c).enabled() && sinBlancosFinales(f.text(c).text()).empty()) return c;
  return nullptr;
}

bool FRMRDC::ADICIONAR_REGISTRO() {
  anterior_.cuenta = sinBlancosFinales(text("TxtCta").text().substr(0, 20));
  if (!sinBlancosFinales(text("TxtCta").text()).empty() &&
      text("TxtCta").text() != cuentaAbierta_) {
    const std::string antes = campo_;
    campo_ = "CTA";
    VALIDA_CUENTA();
    campo_ = antes;
    if (text("TxtCta").text() != cuentaAbierta_) return false;
  }
  if (const char* foco = faltante(*this)) {
    faltanDatos(foco, kTituloLinea);
    return false;
  }
  const Panel p = leer(*this);
  const bool conTercero = text("TxtTer").enabled();
  if (conTercero) anterior_.tercero = p.tercero;
  if (text("TxtSuc").enabled()) anterior_.sucursal = p.sucursal;
  if (text("TxtCen").enabled()) anterior_.centro = p.centro;
  if (text("TxtProy").enabled() ||
      (linkageEmpresa().tipo.trimmed() == "PropiedadH" && !p.proyecto.empty()))
    anterior_.proyecto = p.proyecto;
  anterior_.concepto = p.concepto;
  anterior_.valor = p.valor;
  linea_ = {p.tercero, p.valor, p.tipoDoc, p.numDoc};

  // A line's bank data are its own: its account's flag, the voucher's type.
  const std::string tipo = sinBlancosFinales(combo("CboCom").text().substr(0, 5));
  const std::string dia = rdc::fechaTexto(fecha_);
  const int banco = bancoCuenta_;
  const long long id = guardarFila(true, nullptr, [&](long long captura) {
    conexion_.execute(
        "INSERT INTO tmp_detalle (tmp_id, tmp_id_ldet, tmp_tip_reg, tmp_cta, tmp_nit, tmp_suc, "
        "tmp_cen, tmp_proy, tmp_comenta, tmp_debito, tmp_credito, tmp_si_ldoc, tmp_doc_tipdoc, "
        "tmp_doc_num, tmp_doc_fec, tmp_si_lbas, tmp_bas_base, tmp_bas_por, tmp_si_lbco, "
        "tmp_bco_tipo, tmp_bco_num, tmp_bco_fec) "
        "VALUES (?, 0, 'det', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)",
        {captura, p.cuenta, p.tercero, p.sucursal, p.centro, p.proyecto, p.concepto,
         debitoDe(p.valor), creditoDe(p.valor), p.siDoc, p.tipoDoc, p.numDoc, dia, p.siBas, p.base,
         p.porcentaje, banco, banco ? tipo : std::string(), dia});
    return static_cast<long long>(conexion_.lastIdentity());
  });
  if (id == 0) return false;

  auto& g = grid("TABMOV");
  const int r = g.rows();
  g.setRows(r + 1);
  g.setValue(r, 0, Decimal(r));
  g.setTextMatrix(r, 1, p.cuenta);
  g.setTextMatrix(r, 2, conTercero ? rdc::terceroEditado(p.tercero) : std::string());
  g.setTextMatrix(r, 3, p.sucursal);
  g.setTextMatrix(r, 4, p.centro);
  g.setTextMatrix(r, 5, p.proyecto);
  g.setTextMatrix(r, 6, common::relleno(p.tipoDoc, 5) + " " + common::relleno(p.numDoc, 20));
  g.setTextMatrix(r, 7, rdc::montoEditado(p.base, false, true));
  g.setTextMatrix(r, 8, rdc::porcentajeEditado(p.porcentaje));
  g.setTextMatrix(r, 9, rdc::montoEditado(p.valor, true));
  g.setTextMatrix(r, 10, p.concepto);
  g.setValue(r, 11, Decimal(id));
  g.setValue(r, 12, Decimal(p.siDoc));
  g.setValue(r, 13, Decimal(p.siBas));
  g.setValue(r, 14, Decimal(banco));
  totales(totalRecibir() + p.valor, totalPagado());
  limpiarDetalle();
  return true;
}

void FRMRDC::limpiarDetalle() {
  for (const char* c : {"TxtCta", "TxtTer", "TxtSuc", "TxtCen", "TxtProy", "TxtConc", "TxtDocCtr",
                        "TxtBPBase", "TxtBPPor", "TxtValor"})
    text(c).setText({});
  for (const char* l :
       {"LblNomCta", "LblNomTer", "LblNomSuc", "LblNomCen", "LblNomProy", "LblIdDet"})
    label(l).setCaption({});
  for (const char* c :
       {"TxtTer", "TxtSuc", "TxtCen", "TxtProy", "TxtDocCtr", "TxtBPBase", "TxtBPPor"})
    text(c).setEnabled(false);
  cuentaAbierta_.clear();
  bancoCuenta_ = 0;
  if (text("TxtCta").visible())
    setFocus(&text("TxtCta"));
  else
    setFocus(&combo("CboCtaDet"));
}

void FRMRDC::MOSTRAR_DATOS_DETALLE() {
  if (montando_) return;
  auto& g = grid("TABMOV");
  const int r = g.row();
  filaMov_ = r > 0 && r < g.rows() ? r : 0;
  filaPago_ = 0;
  label("LblRow").setCaption(std::to_string(filaMov_));
  if (filaMov_ == 0) {
    msgBox("La tabla debe contener al menos un registro", "Teskal - Valida Registro",
           mb::kCritical);
    return;
  }
  const long long empresa = linkageEmpresa().codigo.value();
  const auto nombre = [&](const std::string& sql, std::initializer_list<data::Value> valores,
                          const char* falta) -> std::string {
    try {
      data::Recordset rs(conexion_, sql, valores);
      return rs.eof() ? falta : sinBlancosFinales(rs[0].str());
    } catch (const data::DbError&) {
      return falta;
    }
  };
  label("LblNomCta")
      .setCaption(nombre(
          "SELECT puc_nom FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND puc_cod = RPAD(?, "
          "20, '0')",
          {empresa, static_cast<long long>(anio()), g.textMatrix(filaMov_, 1)},
          "** No Existe Cuenta **"));
  const long long ter = rdc::montoDe(g.textMatrix(filaMov_, 2)).toInt64();
  label("LblNomTer")
      .setCaption(ter == 0 ? std::string()
                           : nombre("SELECT TER_NOMBRE FROM vterceros WHERE TER_NIT = ?", {ter},
                                    "** No Existe Tercero **"));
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
    const std::string cod = sinBlancosFinales(g.textMatrix(filaMov_, m.col));
    label(m.etiqueta)
        .setCaption(cod.empty() ? std::string() : nombre(m.sql, {empresa, cod}, m.falta));
  }
}

// A second double click while a line is open for change would take its
// value out of the total again: it is ignored.
void FRMRDC::MOSTRAR_CAMPOS_ROW() {
  if (montando_ || edicionMov_ != 0) return;
  if (filaMov_ == 0) {
    msgBox("Debe seleccionar un registro de la lista", "Teskal - Valida Modificación de Registros",
           mb::kCritical);
    setFocus(&grid("TABMOV"));
    return;
  }
  auto& g = grid("TABMOV");
  const int r = filaMov_;
  edicionMov_ = r;
  label("LblRowEdit").setCaption(std::to_string(r));
  text("TxtCta").setText(sinBlancosFinales(g.textMatrix(r, 1)));
  campo_ = "CTA";
  VALIDA_CUENTA();
  const std::string ter = sinBlancosFinales(g.textMatrix(r, 2));
  text("TxtTer").setValue(rdc::montoDe(ter));
  text("TxtSuc").setText(sinBlancosFinales(g.textMatrix(r, 3)));
  text("TxtCen").setText(sinBlancosFinales(g.textMatrix(r, 4)));
  text("TxtProy").setText(sinBlancosFinales(g.textMatrix(r, 5)));
  // The document, base and percentage only where the line carries them.
  if (g.value(r, 12).toInt64() == 1) text("TxtDocCtr").setText(g.textMatrix(r, 6));
  if (g.value(r, 13).toInt64() == 1) {
    text("TxtBPBase").setValue(rdc::montoDe(g.textMatrix(r, 7)));
    text("TxtBPPor").setValue(rdc::montoDe(g.textMatrix(r, 8)));
  }
  const Decimal valor = rdc::montoDe(g.textMatrix(r, 9));
  text("TxtValor").setValue(valor);
  text("TxtConc").setText(g.textMatrix(r, 10));
  bancoCuenta_ = static_cast<int>(g.value(r, 14).toInt64());
  button("CMDADD").setEnabled(false);
  button("CMDRET").setEnabled(false);
  button("CMDMOD").setEnabled(true);
  label("LblIdDet").setCaption(g.textMatrix(r, 11));
  totales(totalRecibir() - valor, totalPagado());
  setFocus(&text("TxtCta"));
}

void FRMRDC::MODIFICAR_REGISTRO() {
  if (edicionMov_ == 0) return;
  if (const char* foco = faltante(*this)) {
    faltanDatos(foco, "Teskal - Valida Captura de Registros");
    return;
  }
  const Panel p = leer(*this);
  auto& g = grid("TABMOV");
  const int r = edicionMov_;
  const long long idDet = g.value(r, 11).abs().toInt64();
  const std::string tipo = sinBlancosFinales(combo("CboCom").text().substr(0, 5));
  const std::string dia = rdc::fechaTexto(fecha_);
  const int banco = bancoCuenta_;
  bool perdido = false;
  const long long hecho = guardarFila(false, nullptr, [&](long long captura) -> long long {
    const auto filas = conexion_.execute(
        "UPDATE tmp_detalle SET tmp_cta = ?, tmp_nit = ?, tmp_suc = ?, tmp_cen = ?, "
        "tmp_proy = ?, tmp_comenta = ?, tmp_debito = ?, tmp_credito = ?, tmp_si_ldoc = ?, "
        "tmp_doc_tipdoc = ?, tmp_doc_num = ?, tmp_si_lbas = ?, tmp_bas_base = ?, "
        "tmp_bas_por = ?, tmp_si_lbco = ?, tmp_bco_tipo = ?, tmp_bco_fec = ? "
        "WHERE tmp_id = ? AND tmp_id_det = ?",
        {p.cuenta, p.tercero, p.sucursal, p.centro, p.proyecto, p.concepto, debitoDe(p.valor),
         creditoDe(p.valor), p.siDoc, p.tipoDoc, p.numDoc, p.siBas, p.base, p.porcentaje, banco,
         banco ? tipo : std::string(), dia, captura, idDet});
    if (filas == 0) {
      // Same values rewritten count no change: the row exists when found.
      data::Recordset rs(conexion_,
                         "SELECT COUNT(*) FROM tmp_detalle WHERE tmp_id = ? AND tmp_id_det = ?",
                         {captura, idDet});
      perdido = rs[0].int64() == 0;
    }
    return perdido ? 0 : idDet;
  });
  if (perdido) {
    msgBox("El ID del registro se ha perdido", "Teskal - Valida Captura de Registros",
           mb::kCritical);
    return;
  }
  if (hecho == 0) return;
  const bool conTercero = text("TxtTer").enabled();
  g.setTextMatrix(r, 1, p.cuenta);
  g.setTextMatrix(r, 2, conTercero ? rdc::terceroEditado(p.tercero) : std::string());
  g.setTextMatrix(r, 3, p.sucursal);
  g.setTextMatrix(r, 4, p.centro);
  g.setTextMatrix(r, 5, p.proyecto);
  g.setTextMatrix(r, 6, common::relleno(p.tipoDoc, 5) + " " + common::relleno(p.numDoc, 20));
  g.setTextMatrix(r, 7, rdc::montoEditado(p.base, false, true));
  g.setTextMatrix(r, 8, rdc::porcentajeEditado(p.porcentaje));
  g.setTextMatrix(r, 9, rdc::montoEditado(p.valor, true));
  g.setTextMatrix(r, 10, p.concepto);
  g.setValue(r, 12, Decimal(p.siDoc));
  g.setValue(r, 13, Decimal(p.siBas));
  g.setValue(r, 14, Decimal(banco));
  anterior_ = {p.cuenta, p.sucursal, p.centro, p.proyecto, p.concepto, p.tercero, p.valor};
  totales(totalRecibir() + p.valor, totalPagado());
  edicionMov_ = 0;
  label("LblRowEdit").setCaption({});
  limpiarDetalle();
  button("CMDADD").setEnabled(true);
  button("CMDRET").setEnabled(true);
  button("CMDMOD").setEnabled(false);
}

// The selection stays on the row number: the row that moves up into it is
// the one a second click takes; a number past the last row is none. The
// totals follow the work row's own amounts, or the grid row's value when the
// work row is already gone.
void FRMRDC::ELIMINAR_REGISTRO_FLEXGRID() {
  auto& g = grid("TABMOV");
  const int r = filaMov_;
  if (g.rows() == 2 && r == 1) {
    msgBox(
        "Imposible Eliminar el registro. Debe permanencer almenos un registro en la "
        "cuadrícula",
        "Teskal - Valida eliminación de registros", mb::kCritical);
    setFocus(&g);
    return;
  }
  if (r <= 0 || r >= g.rows()) {
    msgBox("Debe seleccionar un registro de la cuadrícula", "Teskal - Valida Retiro de Registros",
           mb::kCritical);
    setFocus(&g);
    return;
  }
  Decimal valor = rdc::montoDe(g.textMatrix(r, 9));
  try {
    const long long idDet = g.value(r, 11).abs().toInt64();
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      data::Recordset rs(conexion_,
                         "SELECT tmp_debito, tmp_credito FROM tmp_detalle WHERE tmp_id_det = ? "
                         "AND tmp_id = ? FOR UPDATE",
                         {idDet, temporal()});
      if (rs.eof()) return;
      valor = rs["tmp_credito"].decimal().abs() - rs["tmp_debito"].decimal().abs();
      conexion_.execute("DELETE FROM tmp_detalle WHERE tmp_id_det = ? AND tmp_id = ?",
                        {idDet, temporal()});
    });
  } catch (const data::DbError& e) {
    reportarFalla("ELIMINAR-DETTEMPO", e);
    return;
  }
  if (g.value(r, 15).toInt64() != 0)
    list("LstBorrar").addItem(sinBlancosFinales(g.textMatrix(r, 15)));
  g.removeRow(r);
  for (int i = r; i < g.rows(); ++i) g.setValue(i, 0, Decimal(i));
  anterior_.valor = valor;
  totales(totalRecibir() - valor, totalPagado());
}

}  // namespace teskal::treasury
