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
                                     const std::string& centro,
                                     const std::optional<std::string>& proyecto) {
  text("TxtCta").setText(cuenta);
  // The check acts as after entering TxtCta, where the previous add left the
  // focus; whatever it finds, the line is offered to the add.
  if (!sinBlancosFinales(cuenta).empty()) {
    campo_ = "CTA";
    VALIDA_CUENTA();
  }
  if (text("TxtTer").enabled()) text("TxtTer").setValue(Decimal(tercero));
  if (text("TxtSuc").enabled()) text("TxtSuc").setText(sucursal);
  if (text("TxtCen").enabled()) text("TxtCen").setText(centro);
  if (proyecto && text("TxtProy").enabled()) text("TxtProy").setText(*proyecto);
  if (text("TxtDocCtr").enabled()) text("TxtDocCtr").setText(doc);
  text("TxtValor").setValue(valor.truncate(2));
  text("TxtConc").setText(concepto);
  campo_ = "NO";
  return ADICIONAR_REGISTRO();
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
    adicionarLineaCompuesta(cuenta, c.valor, "CUOTA " + doc, tercero, doc, c.sucursal, c.centro,
                            c.proyecto);
    // An interest line offers the branch, centre and project the line added
    // just before it left in the line's fields; each line goes in, or is
    // refused, on its own.
    const auto interes = [&](const std::string& cta, const Decimal& valor, const char* texto) {
      const Linea anterior = linea_;
      adicionarLineaCompuesta(cta, valor, texto + doc, tercero, doc, anterior.sucursal,
                              anterior.centro, anterior.proyecto);
    };
    if (c.mora > Decimal()) interes(ctaMora_, c.mora, "INTxMORA ");
    if (c.corriente > Decimal()) {
      interes(ctaInteres_, c.corriente, "INT CORR ");
      interes(ctaDiferido_, -c.corriente, "INT CORR ");
    }
  }
  campo_ = "NO";
}

// F7 on the control document: the document chosen in the balance finder
// comes into the panel with its days overdue, which the next add offers the
// late interest for; then the documents marked there, one line each.
void FRMRDC::buscarDocumento() {
  bool elegido = false;
  if (!llamarBuscador(elegido)) return;
  const auto& s = balancepickSalida();
  // Nothing chosen leaves the panel as it was: the record would carry no
  // document, or one of an earlier search.
  if (elegido) {
    const Decimal saldo = s.saldo.value();
    text("TxtValor").setValue(s.naturaleza.str() == "C" ? -saldo : saldo);
    text("TxtDocCtr").setText(documentoControl(s.tipo.trimmed(), s.numero.trimmed()));
    const struct {
      const char *codigo, *caja;
      std::string valor;
    } partes[] = {{"SUC", "TxtSuc", s.sucursal.trimmed()},
                  {"CEN", "TxtCen", s.centro.trimmed()},
                  {"PROY", "TxtProy", s.proyecto.trimmed()}};
    for (const auto& p : partes) {
      text(p.caja).setText(p.valor);
      // A box the account does not open is not checked: its refusal would
      // send the focus to a field the user cannot type in.
      if (!text(p.caja).enabled()) continue;
      campo_ = p.codigo;
      VALIDA_MAESTRO(p.codigo);
    }
  }
  setFocus(&text("TxtDocCtr"));
  campo_ = "DCCOM";
  lineasDelBuscador();
  diasMora_ = static_cast<int>(s.dias.value().toInt64());
}

// CMDADD: the typed line, then, for a document overdue, the late interest
// (asked also after a refused line: the days still stand for the document).
void FRMRDC::adicionar() {
  ADICIONAR_REGISTRO();
  if (diasMora_ > 0) ofrecerInteres(diasMora_);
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
      linkageDefaultInv().sucursal.trimmed(), linkageDefaultInv().codigo.trimmed(), std::nullopt);
}

}  // namespace teskal::treasury
