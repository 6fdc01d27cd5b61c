// Lines the form composes itself: the instalments chosen in the credit
// viewer with their late and current interest, the document taken from the
// balance finder, and the late interest offered for an overdue document.
// Each composed line runs the account check itself, so the fields its
// account needs are open and filled whatever the focus events did.
#include <vector>

#include "common/lookup_records.h"
#include "common/open_form.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "treasury/frmcng_entradas.h"
#include "treasury/frmrdc.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

std::string documento(const std::string& tipo, const std::string& numero) {
  return common::relleno(tipo, 5) + " " + common::relleno(numero, 20);
}

}  // namespace

bool FRMRDC::adicionarLineaCompuesta(const std::string& cuenta, const Decimal& valor,
                                     const std::string& concepto, long long tercero,
                                     const std::string& doc, const std::string& sucursal,
                                     const std::string& centro, const std::string& proyecto) {
  text("TxtCta").setText(cuenta);
  if (!sinBlancosFinales(cuenta).empty()) {
    campo_ = "CTA";
    VALIDA_CUENTA();
    if (text("TxtCta").text() != cuentaAbierta_) return false;
  }
  if (text("TxtTer").enabled()) text("TxtTer").setValue(Decimal(tercero));
  if (text("TxtSuc").enabled()) text("TxtSuc").setText(sucursal);
  if (text("TxtCen").enabled()) text("TxtCen").setText(centro);
  if (text("TxtProy").enabled()) text("TxtProy").setText(proyecto);
  if (text("TxtDocCtr").enabled()) text("TxtDocCtr").setText(doc);
  text("TxtValor").setValue(valor.truncate(2));
  text("TxtConc").setText(concepto);
  campo_ = "NO";
  return ADICIONAR_REGISTRO();
}

// The last line of the grid goes back out (its pair could not go in).
void FRMRDC::quitarUltimaLinea() {
  auto& g = grid("TABMOV");
  const int r = g.rows() - 1;
  if (r <= 0) return;
  try {
    conexion_.execute("DELETE FROM tmp_detalle WHERE tmp_id_det = ? AND tmp_id = ?",
                      {g.value(r, 11).abs().toInt64(), temporal()});
  } catch (const data::DbError& e) {
    reportarFalla("ELIMINAR-DETTEMPO", e);
    return;
  }
  const Decimal valor = rdc::montoDe(g.textMatrix(r, 9));
  g.removeRow(r);
  totales(totalRecibir() - valor, totalPagado());
}

void FRMRDC::credito() {
  if (campo_ != "DCCOM") return;
  auto& e = duesviewEntrada();
  e.cuenta = sinBlancosFinales(text("TxtCta").text().substr(0, 20));
  e.tercero = text("TxtTer").value().abs().truncate(0);
  e.fecha = fecha_;
  e.modulo = "rdc";
  duesviewSalida().aceptado = "N";
  if (!common::callForm(*this, "FRMCUOTAS", "DUESVIEW.DLL")) return;
  if (duesviewSalida().aceptado.str() != "S") return;
  lineasDeCuotas();
}

void FRMRDC::lineasDeCuotas() {
  const std::string cuenta = duesviewEntrada().cuenta.trimmed();
  const long long tercero = static_cast<long long>(duesviewEntrada().tercero.value());
  std::vector<Cuota> cuotas;
  if (!leerCreditos(cuenta, tercero, cuotas)) return;
  for (const Cuota& c : cuotas) {
    const std::string doc = documento(c.tipo, c.numero);
    const auto linea = [&](const std::string& cta, const Decimal& valor,
                           const std::string& concepto) {
      return adicionarLineaCompuesta(cta, valor, concepto, tercero, doc, c.sucursal, c.centro,
                                     c.proyecto);
    };
    linea(cuenta, c.valor, "CUOTA " + doc);
    if (c.mora > Decimal()) linea(ctaMora_, c.mora, "INTxMORA " + doc);
    if (c.corriente > Decimal()) {
      // Earned and unearned go in together or not at all: one alone would
      // change the total to receive by the interest.
      if (ctaInteres_.empty() || ctaDiferido_.empty()) {
        msgBox("Faltan datos para completar la operación",
               "Teskal - Valida Captura de Registros Tesorería", mb::kCritical);
        continue;
      }
      if (!linea(ctaInteres_, c.corriente, "INT CORR " + doc)) continue;
      if (!linea(ctaDiferido_, -c.corriente, "INT CORR " + doc)) quitarUltimaLinea();
    }
  }
  campo_ = "NO";
}

// This user's rows of tmp_rdc_creditos for the account and third party, in
// the order they were written; false after a failure, told.
bool FRMRDC::leerCreditos(const std::string& cuenta, long long tercero,
                          std::vector<Cuota>& cuotas) {
  try {
    data::Recordset rs(conexion_,
                       "SELECT * FROM tmp_rdc_creditos WHERE tmp_cta = ? AND tmp_nit = ? AND "
                       "tmp_usuario = ? AND tmp_modulo = 'rdc' ORDER BY tmp_rdc_id",
                       {cuenta, tercero, linkageUsuario().usuario.trimmed()});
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

// F7 on the control document: the documents marked in the balance finder,
// one line each. A refused one is told by its check and the next goes on;
// the panel is left empty, so no document is taken twice. One overdue
// document taken alone is then offered its late interest (the dialog works
// on one document).
void FRMRDC::buscarDocumento() {
  const std::string cuenta = sinBlancosFinales(text("TxtCta").text().substr(0, 20));
  const Decimal tercero = text("TxtTer").value().abs().truncate(0);
  auto& e = balancepickEntrada();
  e.cuenta = cuenta;
  e.tercero = tercero;
  e.fecha = static_cast<long long>(fecha_ / 10000) * 10000 + 1231;
  auto& d = duesviewEntrada();
  d.cuenta = cuenta;
  d.tercero = tercero;
  d.fecha = fecha_;
  d.modulo = "rdc";
  duesviewSalida().aceptado = "N";
  auto& s = balancepickSalida();
  s.clear();
  s.dias = 0;
  const OpenResult r = call("BALANCEPICK", "BALANCEPICKX.DLL");
  if (!r) {
    common::reportOpenFailure(r);
    return;
  }
  if (duesviewSalida().aceptado.str() != "S") return;
  const auto* eleccion = dynamic_cast<const lookups::Eleccion*>(r.form.get());
  const int dias = eleccion && eleccion->elegido() ? static_cast<int>(s.dias.value().toInt64()) : 0;
  const std::string confirmado = documento(s.tipo.trimmed(), s.numero.trimmed());

  std::vector<Cuota> documentos;
  if (!leerCreditos(cuenta, static_cast<long long>(tercero.toInt64()), documentos)) return;
  bool vencida = false;
  int lineas = 0;
  for (const Cuota& c : documentos) {
    text("TxtCta").setText(cuenta);
    if (!cuenta.empty()) {
      campo_ = "CTA";
      VALIDA_CUENTA();
      if (text("TxtCta").text() != cuentaAbierta_) continue;  // refused, and told
    }
    if (text("TxtTer").enabled()) text("TxtTer").setValue(tercero);
    const std::pair<const char*, const std::string*> partes[] = {
        {"TxtSuc", &c.sucursal}, {"TxtCen", &c.centro}, {"TxtProy", &c.proyecto}};
    for (const auto& [caja, valor] : partes)
      if (text(caja).enabled()) text(caja).setText(*valor);
    const std::string doc = documento(c.tipo, c.numero);
    text("TxtDocCtr").setText(doc);
    text("TxtValor").setValue(c.valor.truncate(2));
    text("TxtConc").setText(c.concepto);
    campo_ = "NO";
    if (c.valor.isZero()) continue;
    if (!ADICIONAR_REGISTRO()) continue;
    ++lineas;
    vencida = dias > 0 && doc == confirmado;
  }
  campo_ = "NO";
  if (vencida && lineas == 1) ofrecerInteres(dias);
}

// The late interest of the line just added, offered for its days overdue.
void FRMRDC::ofrecerInteres(int dias) {
  if (msgBox("El documento presenta " + rdc::diasTexto(dias) +
                 " días en mora. Desea calcular los intereses?",
             "TeskalERP - Valida días en mora", mb::kQuestion | mb::kYesNo) != mb::kYes)
    return;
  auto& e = frmmoraEntrada();
  e.deudor = static_cast<long long>(linea_.tercero) * 100;
  e.valor = linea_.valor.abs().truncate(2).mul(Decimal(100), 0);
  e.tipo = linea_.tipoDoc;
  e.numero = linea_.numDoc;
  e.dias = dias;
  frmmoraSalida().interes = 0;
  if (!common::callForm(*this, "FrmMora", "TREASDESK.DLL")) return;
  if (frmmoraSalida().interes.value() > 0) ADICIONAR_INTERES();
}

void FRMRDC::ADICIONAR_INTERES() {
  const auto& e = frmmoraEntrada();
  const Decimal interes =
      Decimal::fromScaled(static_cast<std::int64_t>(frmmoraSalida().interes.value()), 2);
  const long long deudor = std::stoll(e.deudor.str().substr(0, 18)) % 100000000000000LL;
  adicionarLineaCompuesta(
      ctaInteres_, interes,
      "INTERESES POR MORA CALCULADOS DOCUMENTO " + e.tipo.str() + e.numero.str(), deudor,
      documento(e.tipo.trimmed(), e.numero.trimmed()), linkageDefaultInv().sucursal.trimmed(),
      linkageDefaultInv().codigo.trimmed(), "");
}

}  // namespace teskal::treasury
