// Lines the form composes itself: the instalments chosen in the credit
// viewer with their late and current interest, the document taken from the
// balance finder, and the late interest offered for an overdue document.
// Each composed line runs the account check itself, so the fields its
// account needs are open and filled whatever the focus events did.
#include <vector>

#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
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
    const std::string doc = documentoControl(c.tipo, c.numero);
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

// F7 on the control document: the documents marked in the balance finder,
// one line each. A refused one is told by its check and the next goes on;
// the panel is left empty, so no document is taken twice. One overdue
// document taken alone is then offered its late interest (the dialog works
// on one document).
void FRMRDC::buscarDocumento() {
  const Importados i = importarDocumentos();
  if (i.dias > 0 && i.lineas == 1 && i.ultimo == i.elegido) ofrecerInteres(i.dias);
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
      documentoControl(e.tipo.trimmed(), e.numero.trimmed()),
      linkageDefaultInv().sucursal.trimmed(), linkageDefaultInv().codigo.trimmed(), "");
}

}  // namespace teskal::treasury
