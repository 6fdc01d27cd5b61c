// The sales note's accounts and figures: the accounts that take its total,
// the self-withholding data and the discount account looked up at opening,
// the accounting preview built from the lines (or from the invoice's own
// voucher for a full return), its valuation with the note's totals, and the
// conditional discount.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/sales_dialog_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/devolucion/frmdevven.h"
#include "sales/devolucion/frmdevven_grabar.h"

namespace teskal::sales {

using namespace forms;

namespace {

using common::recortar;

constexpr const char* kTituloCuentas = "Teskal - Valida cuentas contables del producto";

// a * b / c, cut (not rounded) to two decimals.
Decimal cortado(const Decimal& a, const Decimal& b, const Decimal& c) {
  return a.mul(b, Decimal::kScale).div(c, Decimal::kScale).truncate(2);
}

// The significant length of an account code: the sum of the level digits of
// its puc_desc (a blank or another character counts 0), at most the code's 20.
std::size_t largoCuenta(const std::string& niveles) {
  std::size_t largo = 0;
  for (char c : niveles)
    if (c >= '0' && c <= '9') largo += static_cast<std::size_t>(c - '0');
  return std::min<std::size_t>(largo, 20);
}

// A grid cell's amount as the totals read it: a magnitude cut to cents.
Decimal monto(const Grid& g, int r, int c) { return g.value(r, c).abs().truncate(2); }

// A rate as the totals read it: two integer and two decimal digits.
Decimal tasa(const Grid& g, int r, int c) {
  const Decimal t = g.value(r, c).abs().truncate(2);
  return t - Decimal(t.truncate(0).toInt64() / 100 * 100);
}

Decimal sinIvaIncluido(const Grid& g, int r, const Decimal& porIva) {
  const Decimal monto = g.value(r, 11).truncate(2);
  if (g.value(r, 14).abs().toInt64() % 10 != 1 || porIva <= Decimal()) return monto;
  const long long centavos = monto.mul(Decimal(100), 0).toInt64();
  return Decimal::fromScaled(centavos * 100 / (100 + porIva.toInt64()), 2);
}

// base × rate / 100 cut to cents, then half a unit up to a whole amount.
Decimal calculado(const Decimal& base, const Decimal& porc) {
  return (cortado(base, porc, 100) + Decimal::fromString("0.50")).truncate(0);
}

}  // namespace

// The year's auxiliary receivable or cash accounts that serve as payment
// forms: the name in 60 characters, a blank, the code cut to its levels from
// position 62, and at 100 and 101 the receivable and cash marks.
void FRMDEVVEN::CARGAR_CBOPUC() {
  ComboBox& cbo = combo("CboPuc");
  cbo.clear();
  for (data::Recordset rs(conexion_,
                          "SELECT puc_nom, puc_cod, puc_desc, puc_tipo_cxc, puc_tipo_caja FROM "
                          "mae_puc WHERE empresa = ? AND puc_ano = ? AND (puc_tipo_cxc = 1 OR "
                          "puc_tipo_caja = 1) AND puc_tipo_fpago = 1 AND puc_ma = 'aux' ORDER BY "
                          "puc_cod",
                          {linkageEmpresa().codigo.value(), ano()});
       !rs.eof(); rs.moveNext()) {
    std::string e = records::Text<60>(rs["puc_nom"].str()).str() + " " +
                    rs["puc_cod"].str().substr(0, largoCuenta(rs["puc_desc"].str()));
    e.resize(99, ' ');
    e += std::to_string(rs["puc_tipo_cxc"].int64() % 10) +
         std::to_string(rs["puc_tipo_caja"].int64() % 10);
    cbo.addItem(e);
  }
}

void FRMDEVVEN::SACAR_DATOS_CREE() {
  ctaCree_.clear();
  tarifaCree_ = Decimal();
  data::Recordset rs(conexion_, "CALL sp_datos_cree(?, ?, 0, 1)",
                     {linkageEmpresa().codigo.value(), ano()});
  if (rs.eof()) return;
  ctaCree_ = recortar(rs["puc_cod"].str());
  tarifaCree_ = rs["tarifa"].decimal().abs().truncate(3);
}

// The year's first auxiliary discount account, cut to its levels.
void FRMDEVVEN::SACAR_CUENTA_DESC() {
  data::Recordset rs(conexion_,
                     "SELECT puc_cod, puc_desc FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND "
                     "puc_tipo_desc = 1 AND puc_ma = 'aux' ORDER BY puc_cod LIMIT 1",
                     {linkageEmpresa().codigo.value(), ano()});
  text("TxtCtaDesc")
      .setText(rs.eof() ? "" : rs["puc_cod"].str().substr(0, largoCuenta(rs["puc_desc"].str())));
}

CUENTAS_ART_T FRMDEVVEN::cuentasArticulo(const std::string& codigo) {
  records::Text<20> cod(codigo);
  records::Text<500> resultado;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALART(records::Text<3>("PUC"), conexion_, linkageEmpresa().codigo, cod, resultado, valido,
         mensaje);
  CUENTAS_ART_T c;
  if (valido.str() == "S") c.assign(resultado.str());
  return c;
}

void FRMDEVVEN::CONTABILIZAR_DEVOLUCION() {
  grid("VsFlexContab").setRows(1);
  bool sinVentas = false, sinInventario = false, sinCostos = false;
  const int filas = grid("TABMOV").rows();
  for (int r = 1; r < filas; ++r) ADICIONAR_A_TABCTB(r, sinVentas, sinInventario, sinCostos);
}

// One returned line into the preview: merged into the first row of each
// account and kind it meets, else a row of its own. The withholding rows take
// the product's withholding rates and threshold, also where they are posted
// on its advance accounts.
void FRMDEVVEN::ADICIONAR_A_TABCTB(int r, bool& sinVentas, bool& sinInventario, bool& sinCostos) {
  const Grid& m = grid("TABMOV");
  if (m.value(r, 6).truncate(3).isZero()) return;
  const std::string ctaIva = recortar(m.textMatrix(r, 17));
  const Decimal porIva = tasa(m, r, 10);
  // The line's VAT base as the save stores it (its total less the VAT it
  // includes); the travel note takes the VAT out over 100 and the rate's
  // whole part, cut to cents.
  const Decimal valor =
      variante_.viajes ? sinIvaIncluido(m, r, porIva) : grabar::lineaNota(m, r).linea.baseimp;
  const Decimal costo = m.value(r, 16).truncate(2);
  const bool conIva = porIva > Decimal();
  const CUENTAS_ART_T c = cuentasArticulo(recortar(m.textMatrix(r, 1)));
  const std::string vdev = c.puc_vdev.trimmed(), inv = c.puc_inv.trimmed(),
                    cos = c.puc_cos.trimmed(), renta = c.puc_ant_renta.trimmed(),
                    riva = c.puc_ant_iva.trimmed(), rica = c.puc_ant_ica.trimmed();
  const Decimal porRenta = common::impliedValue(c.puc_por_rrta, 2);
  const Decimal porRica = common::impliedValue(c.puc_por_rica, 4);
  const Decimal tope = common::impliedValue(c.puc_tope_rrta, 2);
  const Decimal porRiva = cortado(porIva, common::impliedValue(c.puc_por_riva, 2), 100);

  Grid& v = grid("VsFlexContab");
  enum { ST, IN, CS, IV, RF, RR, RV, RC, kTipos };
  static constexpr const char* kTipo[kTipos] = {"ST", "IN", "CS", "IV", "RF", "RR", "RV", "RC"};
  const std::string cuenta[kTipos] = {vdev, inv, cos, ctaIva, renta, ctaCree_, riva, rica};
  bool hecho[kTipos] = {};
  if (!conIva) hecho[IV] = true;
  const int filas = v.rows();
  for (int k = 1; k < filas; ++k) {
    const std::string cta = recortar(v.textMatrix(k, 0));
    const std::string tipo = recortar(v.textMatrix(k, 1));
    for (int t = 0; t < kTipos; ++t) {
      if (hecho[t] || tipo != kTipo[t] || cta != cuenta[t]) continue;
      if (t == RV && v.value(k, 4).abs().truncate(2) != porRiva) continue;
      // A VAT row per account and rate: one rate over another's base would
      // give back VAT the invoice never charged.
      if (t == IV && tasa(v, k, 4) != porIva) continue;
      // The travel note adds the line to the row's magnitude and keeps the
      // sum's.
      const int c = t <= CS ? 5 : 2;
      const Decimal suma = (variante_.viajes ? v.value(k, c).abs() : v.value(k, c)).truncate(2) +
                           (t == ST || t > CS ? valor : costo);
      v.setValue(k, c, variante_.viajes ? suma.abs() : suma);
      hecho[t] = true;
      break;
    }
  }
  const auto nueva = [&](int t, const Decimal& base, const Decimal& tope, const Decimal& valor) {
    const int k = v.rows();
    v.setRows(k + 1);
    v.setTextMatrix(k, 0, cuenta[t]);
    v.setTextMatrix(k, 1, kTipo[t]);
    v.setValue(k, 2, base);
    v.setValue(k, 3, tope);
    v.setValue(k, 4, Decimal());
    v.setValue(k, 5, valor);
    return k;
  };
  const auto avisar = [this](bool& avisado, const std::string& cta, const Decimal& monto,
                             const char* texto) {
    if (!cta.empty() || monto <= Decimal() || avisado) return;
    avisado = true;
    msgBox(texto, kTituloCuentas, mb::kInformation);
  };
  if (!hecho[ST]) {
    nueva(ST, Decimal(), Decimal(), valor);
    avisar(sinVentas, vdev, valor,
           "Este producto no tiene cuenta de Ventas. Esto afecta los cálculos finales del "
           "documento");
  }
  if (!hecho[IN]) {
    nueva(IN, Decimal(), Decimal(), costo);
    avisar(sinInventario, inv, costo,
           "Este producto no tiene cuenta de Inventarios. Esto afecta los cálculos finales del "
           "documento");
  }
  if (!hecho[CS]) {
    nueva(CS, Decimal(), Decimal(), costo);
    avisar(sinCostos, cos, costo,
           "Este producto no tiene cuenta de Costos. Esto afecta los cálculos finales del "
           "documento");
  }
  if (!hecho[IV]) v.setTextMatrix(nueva(IV, valor, Decimal(), Decimal()), 4, m.textMatrix(r, 10));
  if (!hecho[RF]) v.setValue(nueva(RF, valor, tope, Decimal()), 4, porRenta);
  if (!hecho[RR]) v.setValue(nueva(RR, valor, Decimal(), Decimal()), 4, tarifaCree_);
  if (!hecho[RV]) v.setValue(nueva(RV, valor, tope, Decimal()), 4, porRiva);
  if (!hecho[RC]) v.setValue(nueva(RC, valor, tope, Decimal()), 4, porRica);
}

// Reason "2": the invoice's own voucher grouped by account and kind, in the
// order the grouping gives (but its sale and VAT lines, and for the sales
// note its receivable), then every line returned whole, its sale and VAT added from the line as it
// stands. The travel note shows the invoice's receivable row too, as the invoice posted it; the
// save posts the receivable from the note's total, never from it.
void FRMDEVVEN::devolucionTotal() {
  Grid& v = grid("VsFlexContab");
  {
    data::Recordset rs(
        conexion_,
        data::substituteYear(
            std::string(
                "SELECT md.lmov_cta, md.lmov_tiplin, SUM(IFNULL(mb.lbas_base, 0)) AS lbas_base, "
                "IFNULL(MAX(mb.lbas_por), 0) AS lbas_por, ABS(SUM(md.lmov_debito - "
                "md.lmov_credito)) AS lmov_valor FROM movctb_cab_YYYY mc JOIN movctb_det_YYYY md "
                "ON md.mov_id = mc.id LEFT JOIN movctb_bas_YYYY mb ON mb.mov_id = md.mov_id AND "
                "mb.lmov_id = md.lmov_id WHERE mc.empresa = ? AND mc.mov_origen IN ('ven', 'lumb') "
                "AND mc.mov_origen_id = ? AND NOT (md.lmov_tiplin = 'ST' OR md.lmov_tiplin = "
                "'IV'") +
                (variante_.viajes ? "" : " OR md.lmov_tiplin = 'CXC'") +
                ") GROUP BY md.lmov_cta, md.lmov_tiplin ORDER BY md.lmov_cta, md.lmov_tiplin",
            facAno_),
        {linkageEmpresa().codigo.value(), facId_});
    v.setRows(1);
    for (; !rs.eof(); rs.moveNext()) {
      const int k = v.rows();
      v.setRows(k + 1);
      v.setTextMatrix(k, 0, recortar(rs["lmov_cta"].str()));
      v.setTextMatrix(k, 1, recortar(rs["lmov_tiplin"].str()).substr(0, 2));
      v.setValue(k, 2, rs["lbas_base"].decimal().abs().truncate(2));
      v.setValue(k, 3, Decimal());
      v.setValue(k, 4, rs["lbas_por"].decimal().abs().truncate(2));
      v.setValue(k, 5, rs["lmov_valor"].decimal().truncate(2));
    }
  }
  Grid& m = grid("TABMOV");
  bool avisado = false;
  const int filas = m.rows();
  for (int r = 1; r < filas; ++r) {
    m.setTextMatrix(r, 6, m.textMatrix(r, 5));
    const std::string dev = recortar(m.textMatrix(r, 25));
    const std::string ctaIva = recortar(m.textMatrix(r, 17));
    const Decimal porIva = tasa(m, r, 10);
    const Decimal total = grabar::lineaNota(m, r).linea.baseimp;
    const bool conIva = porIva > Decimal();
    bool st = false, iv = false;
    const int k0 = v.rows();
    for (int k = 1; k < k0; ++k) {
      const std::string cta = recortar(v.textMatrix(k, 0));
      const std::string tipo = recortar(v.textMatrix(k, 1));
      if (!st && tipo == "ST" && cta == dev) {
        v.setValue(k, 5, (v.value(k, 5).truncate(2) + total).abs());
        st = true;
      } else if (!iv && conIva && tipo == "IV" && cta == ctaIva && tasa(v, k, 4) == porIva) {
        v.setValue(k, 2, (v.value(k, 2).truncate(2) + total).abs());
        iv = true;
      }
    }
    if (!st) {
      const int k = v.rows();
      v.setRows(k + 1);
      v.setTextMatrix(k, 0, dev);
      v.setTextMatrix(k, 1, "ST");
      for (int c : {2, 3, 4}) v.setValue(k, c, Decimal());
      v.setValue(k, 5, total);
      // The travel note tells it only of a line of positive value.
      const bool conValor = variante_.viajes ? total > Decimal() : !total.isZero();
      if (dev.empty() && conValor && !avisado) {
        avisado = true;
        msgBox(
            "Este producto no tiene cuenta de devoluciones en ventas. Esto afecta los cálculos "
            "finales del documento",
            kTituloCuentas, mb::kInformation);
      }
    }
    if (!iv && conIva) {
      const int k = v.rows();
      v.setRows(k + 1);
      v.setTextMatrix(k, 0, ctaIva);
      v.setTextMatrix(k, 1, "IV");
      v.setValue(k, 2, total);
      v.setValue(k, 3, Decimal());
      v.setTextMatrix(k, 4, m.textMatrix(r, 10));
      v.setValue(k, 5, Decimal());
    }
  }
  TOTALIZAR_COMPROBANTE();
}

// Each VAT and withholding row valued from its own base and rate in whole
// units (VAT nothing for an exempt customer; the withholdings only a
// withholding agent's, on an invoice whose type settles them, rete IVA of a
// great taxpayer, rete ICA of one also liable for ICA), as the voucher posts
// them; the total as a magnitude. The travel note keeps the VAT's cents, and
// its total is the customer's row where the preview carries one, the
// difference going to the VAT and its first row.
void FRMDEVVEN::TOTALIZAR_COMPROBANTE() {
  Grid& v = grid("VsFlexContab");
  const bool agente = text("TxtAgRet").value().abs().truncate(0).toInt64() % 10 == 1;
  const bool liquida = liqret_ == 1;
  const bool exento = tercero_.TER_EXENTO_IVA.value() == 1;
  const bool gran = tercero_.TER_GRANCONTRIBUYENTE.value() == 1;
  const bool ica = tercero_.TER_RESPONSABLE_ICA.value() == 1;

  Decimal sub, iva, rf, rr, rv, rc, cliente;
  const int filas = v.rows();
  for (int k = 1; k < filas; ++k) {
    const std::string tipo = recortar(v.textMatrix(k, 1));
    const Decimal base = monto(v, k, 2);
    const Decimal tope = monto(v, k, 3);
    const Decimal valor = calculado(base, tasa(v, k, 4));
    const Decimal valorIva = variante_.viajes ? cortado(base, tasa(v, k, 4), 100) : valor;
    const auto retener = [&](bool aplica, bool conTope, Decimal& suma) {
      if (!aplica) return;
      if (conTope && base < tope) {
        v.setValue(k, 5, Decimal());
        return;
      }
      v.setValue(k, 5, valor);
      suma += valor;
    };
    if (tipo == "CX" && variante_.viajes) {
      cliente = monto(v, k, 5);
    } else if (tipo == "ST") {
      sub += monto(v, k, 5);
    } else if (tipo == "IV") {
      v.setValue(k, 5, exento ? Decimal() : valorIva);
      if (!exento) iva += valorIva;
    } else if (tipo == "RF") {
      retener(agente && liquida, true, rf);
    } else if (tipo == "RR") {
      retener(agente && liquida, false, rr);
    } else if (tipo == "RV") {
      retener(agente && gran && liquida, true, rv);
    } else if (tipo == "RC") {
      retener(agente && ica && gran && liquida, true, rc);
    }
  }
  const Decimal descuento = text("TXTTOTDESC1").value().abs().truncate(2);
  text("TXTSUBTOT").setValue(sub);
  text("TXTTOTIVA").setValue(iva);
  text("TxtRf").setValue(rf);
  text("Txtrcree").setValue(rr);
  text("TxtRfv").setValue(rv);
  text("TxtRfC").setValue(rc);
  Decimal total = (sub + iva - descuento - rf - rr - rv - rc).abs();
  if (!cliente.isZero()) {
    const Decimal diferencia = cliente - total;
    text("TXTTOTIVA").setValue((iva + diferencia).abs());
    total = cliente;
    for (int k = 1; k < v.rows(); ++k) {
      if (recortar(v.textMatrix(k, 1)) != "IV") continue;
      v.setValue(k, 5, (monto(v, k, 5) + diferencia).abs());
      break;
    }
  }
  text("TxtTOTAL").setValue(total);
}

// The dialog's value stands, whatever its percentage; closing it without
// accepting keeps the value it held.
void FRMDEVVEN::descuentoCondicionado() {
  common::callForm(*this, "FrmDescuentoFac");
  text("TXTTOTDESC1").setValue(lkDescuentoFactura().valor.value());
  TOTALIZAR_COMPROBANTE();
}

}  // namespace teskal::sales
