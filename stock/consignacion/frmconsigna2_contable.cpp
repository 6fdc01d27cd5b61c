// The consignment purchase's accounting rows: each purchase line folded into
// (or taken out of) one row per account and kind, and per rate for VAT and
// its withholding; then the rows of taxes and withholdings settled for the
// supplier and the company, and the totals shown.
#include <array>
#include <optional>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/valart.h"
#include "common/validacion/validacion.h"
#include "common/validacion/valtercree.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/consignacion/frmconsigna2.h"

namespace teskal::stock {

using namespace forms;

namespace {

using common::impliedValue;
using common::recortar;

constexpr const char* kTituloCuentas = "Teskal - Valida cuentas contables del producto";
// The order is a contract: cta and nuevas below run parallel to it, and the literal indexes 0, 1,
// 2 and 5 in tabctb mean ST, DS, IV and RV. Moving a kind here means moving it in all of them.
constexpr std::array<const char*, 7> kTipos = {"ST", "DS", "IV", "RF", "RR", "RV", "RC"};

// Cells are read without sign and cut, not rounded: -12.349 with two decimals gives 12.34. Rates
// compared against a grid cell must therefore be cut the same way.
Decimal magnitud(const Grid& g, int r, int c, int decimales) {
  return g.value(r, c).abs().truncate(decimales);
}

}  // namespace

// Both work on the current row of VSFCOMPRA, so the caller selects the line first. A line has to
// be taken out while its row still holds the total and VAT rate it was added with, since those
// cells say how much to subtract and from which VAT row.
void FRMCONSIGNA2::ADICIONAR_A_TABCTB() { tabctb(true); }
void FRMCONSIGNA2::RETIRAR_DE_TABCTB() { tabctb(false); }

void FRMCONSIGNA2::tabctb(bool suma) {
  const Grid& compra = grid("VSFCOMPRA");
  const int r = compra.row();
  // Row 0 holds the headings, so with no line selected nothing is folded.
  if (r < 1 || r >= compra.rows()) return;
  const Decimal linea = magnitud(compra, r, cCostoTotal, 2);
  records::Text<20> codigo(recortar(compra.textMatrix(r, cProducto)));
  // A line is added while its product is listed, whose VAT data the boxes
  // hold; it is taken out with its own, since the boxes follow the listing.
  std::string ctaIva = recortar(text("txtctaiva").text());
  // A rate box that doesn't parse counts as 0, and the line then gets no VAT row.
  const auto leida = Decimal::parse(recortar(text("txtporiva").text()));
  Decimal porIva = leida ? leida->abs().truncate(2) : Decimal();
  if (!suma) {
    porIva = magnitud(compra, r, cPorIva, 2);
    try {
      data::Recordset rs(
          conexion_,
          "SELECT IFNULL(puc_des, '') AS puc_des FROM mae_iva WHERE empresa = ? AND "
          "cod = ?",
          {linkageEmpresa().codigo.value(), recortar(compra.textMatrix(r, cCodIva))});
      // With no record for the code the account is blank, and only a VAT row with a blank account
      // can match.
      ctaIva = rs.eof() ? "" : recortar(rs["puc_des"].str());
    } catch (const data::DbError& e) {
      common::reportDbError("RETIRAR-DE-TABCTB", e);
      // Leaving here keeps the accounting grid as it was, since no row has been touched yet.
      return;
    }
  }
  const Decimal descuento;  // these lines carry no discount
  const bool conIva = porIva > Decimal();

  // The product's accounts; without parameters every account is blank and
  // every rate zero.
  // VALART of the product in `modo`: its record, none when refused.
  const auto articulo = [&](const char* modo) -> std::optional<std::string> {
    // A refusal shows only in valido, which goes in as "S"; the message is not shown to the user.
    records::Text<500> r500;
    records::Text<1> valido("S");
    common::Mensaje mensaje;
    VALART(records::Text<3>(modo), conexion_, linkageEmpresa().codigo, codigo, r500, valido,
           mensaje);
    if (valido.str() != "S") return std::nullopt;
    return r500.str();
  };
  CUENTAS_ART_T cuentas;
  if (const auto r = articulo("PUC")) cuentas.assign(*r);
  const Decimal porRiva = impliedValue(cuentas.puc_por_riva, 2);
  const Decimal tope = impliedValue(cuentas.puc_tope_rrta, 2);

  // The rates by the supplier's regime; outside the common regime the VAT is
  // the part the product's simplified-regime percentage gives.
  Decimal tasaIva = porIva, tasaRetIva;
  // In regime C the VAT rate stays whole and the withholding is a share of it: VAT 19 with porRiva
  // 15 gives 19 x 15 / 100 = 2.85, applied to the purchase base.
  if (regimen_ == "C") {
    tasaRetIva =
        porIva.mul(porRiva, Decimal::kScale).div(Decimal(100), Decimal::kScale).truncate(2);
  } else {
    Decimal porRs;
    if (const auto r = articulo("INV")) {
      ARTICULO_VAL_T a;
      a.assign(*r);
      porRs = impliedValue(a.puc_por_rs, 3);
    }
    // Here the product's percentage reduces the VAT itself: 19 with porRs 15 gives 2.85. The
    // withholding rate becomes 100, or 0 when no VAT results.
    tasaIva = porIva.mul(porRs, Decimal::kScale).div(Decimal(100), Decimal::kScale).truncate(2);
    tasaRetIva = tasaIva.isZero() ? Decimal() : Decimal(100);
  }
  // A blank regime is handled as S, here and again in TOTALIZAR-COMPROBANTE; the two tests must
  // agree.
  const bool simplificado = regimen_ == "S" || recortar(regimen_).empty();
  // The divisor that takes VAT out of an amount, with the rate cut to tenths: 5 gives 1050 / 1000
  // = 1.05, so 105,000 becomes 100,000; 2.85 gives 1.028.
  const Decimal factor =
      Decimal(1000 + tasaIva.mul(Decimal(10), Decimal::kScale).truncate(0).toInt64())
          .div(Decimal(1000), Decimal::kScale);
  const auto sinIva = [&](const Decimal& v) {
    return simplificado ? v.div(factor, Decimal::kScale).truncate(2) : v;
  };
  const Decimal neto = linea - descuento;

  TERCERO_CREE_T cree;
  // The RR account and rate come from the supplier last validated, not from the product, so
  // tercero_ must be filled before lines are added.
  cree.assign(tercero_.str());
  const std::array<std::string, 7> cta = {recortar(cuentas.puc_compra.str()),
                                          recortar(cuentas.puc_cdes.str()),
                                          ctaIva,
                                          recortar(cuentas.puc_ret_renta.str()),
                                          recortar(cree.puc_cod.str()),
                                          recortar(cuentas.puc_ret_iva.str()),
                                          recortar(cuentas.puc_ret_ica.str())};

  Grid& g = grid("VsFlexContab");
  // One flag per kind, so a line is applied to a single row of each; kinds still unset after the
  // scan get a new row.
  std::array<bool, 7> hallado{};
  for (int f = 1; f < g.rows(); ++f) {
    const std::string cuenta = recortar(g.textMatrix(f, kCuenta));
    const std::string tipo = recortar(g.textMatrix(f, kTipo));
    const Decimal porc = magnitud(g, f, kPorc, 3);
    for (std::size_t k = 0; k < kTipos.size(); ++k) {
      if (hallado[k] || tipo != kTipos[k] || cuenta != cta[k]) continue;
      // VAT and RV rows are split by rate, so 5 and 19 on one account stay apart. The other kinds
      // match on account alone and keep the rate and threshold of the line that opened the row.
      if (k == 2 && (!conIva || porc != tasaIva)) continue;
      if (k == 5 && porc != tasaRetIva) continue;
      hallado[k] = true;
      const auto cambia = [&](int col, const Decimal& monto) {
        const Decimal v = magnitud(g, f, col, 2);
        // Taking a line out lowers the row but leaves it in the grid, even at zero, where a later
        // line can find it again.
        g.setValue(f, col, (suma ? v + monto : v - monto).abs());
      };
      // ST and DS gather their amount directly in the value column. The taxes gather only a base;
      // their value waits for TOTALIZAR-COMPROBANTE, which has to run after any change here.
      if (k == 0)
        cambia(kValor, linea);
      else if (k == 1)
        cambia(kValor, descuento);
      else if (k == 2)
        cambia(kBase, sinIva(neto));
      else
        cambia(kBase, neto);
      break;
    }
  }
  // Taking out never opens rows.
  if (!suma) return;

  // In kTipos order. VAT carries a threshold only in the simplified case, net of VAT like its
  // base; elsewhere it is 0, which no base falls below.
  const struct {
    Decimal base, tope, porc, valor;
  } nuevas[] = {
      {Decimal(), Decimal(), Decimal(), linea},
      {Decimal(), Decimal(), Decimal(), descuento},
      {sinIva(neto), simplificado ? sinIva(tope) : Decimal(), tasaIva, Decimal()},
      {neto, tope, impliedValue(cuentas.puc_por_rrta, 2), Decimal()},
      {neto, Decimal(), impliedValue(cree.puc_por, 3), Decimal()},
      {neto, tope, tasaRetIva, Decimal()},
      {neto, tope, impliedValue(cuentas.puc_por_rica, 4), Decimal()},
  };
  for (std::size_t k = 0; k < kTipos.size(); ++k) {
    if (hallado[k] || (k == 2 && !conIva)) continue;
    // The row count before growing is the index of the new last row.
    const int f = g.rows();
    g.setRows(f + 1);
    g.setTextMatrix(f, kCuenta, cta[k]);
    g.setTextMatrix(f, kTipo, kTipos[k]);
    g.setValue(f, kBase, nuevas[k].base);
    g.setValue(f, kTope, nuevas[k].tope);
    g.setValue(f, kPorc, nuevas[k].porc);
    g.setValue(f, kValor, nuevas[k].valor);
    // Only a warning, given when the row is opened: the row stays with its blank account, and
    // GENERAR refuses the save if it still has a value then.
    if (k == 0 && cta[0].empty() && linea > Decimal())
      msgBox(
          "Este producto no tiene cuenta de Compras. Esto afecta los cálculos finales del "
          "documento",
          kTituloCuentas, mb::kInformation);
    if (k == 1 && cta[1].empty() && descuento > Decimal())
      msgBox(
          "Este producto no tiene cuenta de Descuento en Compras. Esto afecta los cálculos "
          "finales del documento",
          kTituloCuentas, mb::kInformation);
  }
}

// TOTALIZAR-COMPROBANTE: each tax and withholding row settled when it
// applies to this supplier and company and its base reaches its threshold,
// half up to whole units; the boxes and the total to pay.
void FRMCONSIGNA2::TOTALIZAR_COMPROBANTE() {
  Grid& g = grid("VsFlexContab");
  const TERCERO_VAL_T& t = tercero_;
  const bool autoret = t.TER_AUTORETENEDOR.value() == 1;
  const bool agente = perfil_.agente_ret.str() == "1";
  const bool retiene = !autoret && agente;
  const bool regimenRet = (perfil_.granc.str() == "1" && t.TER_GRANCONTRIBUYENTE.value() != 1) ||
                          t.TER_RESPONSABLE_IVA.value() == 0 || t.TER_REGIMEN.str() == "S";
  const bool regimenS = regimen_ == "S" || recortar(regimen_).empty();
  // Totals restart from zero and are rebuilt from the rows, so running this again doesn't
  // accumulate.
  Decimal subtotal, descuento, iva, rf, rr, rv, rc;
  for (int f = 1; f < g.rows(); ++f) {
    const std::string tipo = recortar(g.textMatrix(f, kTipo));
    const Decimal base = magnitud(g, f, kBase, 2);
    const Decimal tope = magnitud(g, f, kTope, 2);
    const Decimal porc = magnitud(g, f, kPorc, 3);
    const Decimal valor = magnitud(g, f, kValor, 2);
    if (tipo == "ST") {
      subtotal += valor;
      continue;
    }
    if (tipo == "DS") {
      descuento += valor;
      continue;
    }
    Decimal* total = nullptr;
    // A base equal to its threshold is settled; only a smaller one is not.
    bool aplica = false, bajoTope = base < tope;
    Decimal sobre = base;
    if (tipo == "IV") {
      total = &iva;
      aplica = true;
      bajoTope = bajoTope || t.TER_EXENTO_IVA.value() == 1;
    } else if (tipo == "RF") {
      total = &rf;
      aplica = retiene;
    } else if (tipo == "RR") {
      total = &rr;
      aplica = retiene && t.TER_AGENTE_RETENEDOR.value() == 1;
      bajoTope = false;
    } else if (tipo == "RV") {
      total = &rv;
      aplica = retiene && regimenRet;
      // The 100 rate set in tabctb then withholds the whole VAT. iva holds just the VAT rows
      // already passed, so IV must stay ahead of RV in kTipos.
      if (regimenS) sobre = iva;
    } else if (tipo == "RC") {
      total = &rc;
      aplica = retiene && t.TER_RESPONSABLE_ICA.value() == 1 && regimenRet;
    }
    if (!total || !aplica) continue;
    if (bajoTope) {
      // Writing zero clears an amount settled in an earlier run, when the base was larger.
      g.setValue(f, kValor, Decimal());
      continue;
    }
    const Decimal monto = sobre.mul(porc, Decimal::kScale).div(Decimal(100), Decimal::kScale);
    // For example, 1,234,567 at 2.5 gives 30,864.175; adding 0.50 and cutting leaves 30,864.
    const Decimal liquidado = (monto + Decimal::fromString("0.50")).truncate(0);
    g.setValue(f, kValor, liquidado);
    *total += liquidado;
  }
  text("TXTSUBTOT").setValue(subtotal);
  text("TXTTOTIVA").setValue(iva);
  text("TxtRf").setValue(rf);
  text("TxtRCREE").setValue(rr);
  text("TxtRfv").setValue(rv);
  text("TxtRfC").setValue(rc);
  // 1,000,000 plus VAT 190,000, less RF 25,000 and RV 28,500, gives 1,136,500. GENERAR credits the
  // payable with this box, and the voucher balances because the same rows supply its other lines.
  text("TxtTOTAL").setValue((subtotal - descuento + iva - rf - rr - rv - rc).abs());
}

}  // namespace teskal::stock
