// The purchase return's accounting preview: the payable accounts offered,
// the accounting grid built from the returned rows (one line per account and
// kind, the VAT withholding per account and rate) and its valuation with the
// note's totals.
#include <map>
#include <string>

#include "common/list_items.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/devcompras/frmdevcompr.h"

namespace teskal::stock {

using namespace forms;

namespace {

using common::recortar;

// Half up to whole units, on a value kept with two decimals.
Decimal redondear(const Decimal& v) {
  return (v.truncate(2) + Decimal::fromString("0.50")).truncate(0);
}

// a * b / c, cut (not rounded) to two decimals.
Decimal cortado(const Decimal& a, const Decimal& b, const Decimal& c) {
  return a.mul(b, Decimal::kScale).div(c, Decimal::kScale).truncate(2);
}

}  // namespace

// The payable auxiliary accounts of the year, shown as name and code; the
// item's hidden record holds the name in 60 characters, a blank, the code cut
// to its levels from position 62, and at 100 and 101 the receivable and cash
// marks.
void FRMDEVCOMPR::CARGAR_CBOPUC() {
  ComboBox& cbo = combo("CboPuc");
  cbo.clear();
  for (data::Recordset rs(conexion_,
                          "SELECT puc_nom, puc_cod, puc_desc, puc_tipo_cxc, puc_tipo_caja FROM "
                          "mae_puc WHERE empresa = ? AND puc_ano = ? AND puc_tipo_cxp = 1 AND "
                          "puc_ma = 'aux' ORDER BY puc_cod",
                          {linkageEmpresa().codigo.value(), std::stoll(fecha_.substr(0, 4))});
       !rs.eof(); rs.moveNext()) {
    std::size_t largo = 0;
    for (char c : rs["puc_desc"].str())
      if (c >= '0' && c <= '9') largo += static_cast<std::size_t>(c - '0');
    // Placed by characters: an accented name takes more bytes than characters.
    common::Item<101> e;
    e.poner(1, 60, rs["puc_nom"].str())
        .poner(62, 20, rs["puc_cod"].str().substr(0, std::min<std::size_t>(largo, 20)))
        .poner(100, 1, std::to_string(rs["puc_tipo_cxc"].int64() % 10))
        .poner(101, 1, std::to_string(rs["puc_tipo_caja"].int64() % 10));
    cbo.addNamed(recortar(rs["puc_nom"].str()) + "  " +
                     rs["puc_cod"].str().substr(0, std::min<std::size_t>(largo, 20)),
                 e.texto());
  }
}

void FRMDEVCOMPR::CONTABILIZAR_DEVOLUCION() {
  grid("VsFlexContab").setRows(1);
  // One lookup per product and build: every row of a product gets the same
  // parameters, and a product without them gets blank accounts.
  std::map<std::string, CUENTAS_ART_T> cuentas;
  bool avisado = false;
  const int filas = grid("TABMOV").rows();
  for (int r = 1; r < filas; ++r) ADICIONAR_A_TABCTB(r, cuentas, avisado);
}

void FRMDEVCOMPR::ADICIONAR_A_TABCTB(int r, std::map<std::string, CUENTAS_ART_T>& cuentas,
                                     bool& avisado) {
  const Grid& m = grid("TABMOV");
  if (m.value(r, 6).truncate(3).isZero()) return;
  const std::string ctaIva = recortar(m.textMatrix(r, 17));
  const Decimal porIva = m.value(r, 10).abs().truncate(2);
  Decimal total = m.value(r, 11).truncate(2);
  if (m.value(r, 14).abs().toInt64() % 10 == 1 && porIva > Decimal())
    total = cortado(total, 100, Decimal(100) + porIva.truncate(0));
  const bool conIva = porIva > Decimal();
  const std::string codigo = recortar(m.textMatrix(r, 1));
  auto it = cuentas.find(codigo);
  if (it == cuentas.end()) {
    records::Text<20> cod(codigo);
    records::Text<500> resultado;
    records::Text<1> valido("S");
    common::Mensaje mensaje;
    VALART(records::Text<3>("PUC"), conexion_, linkageEmpresa().codigo, cod, resultado, valido,
           mensaje, std::stoi(fecha_.substr(0, 4)));
    CUENTAS_ART_T c;
    if (valido.str() == "S") c.assign(resultado.str());
    it = cuentas.emplace(codigo, c).first;
  }
  const CUENTAS_ART_T& c = it->second;
  const std::string cdev = c.puc_cdev.trimmed(), renta = c.puc_ret_renta.trimmed(),
                    riva = c.puc_ret_iva.trimmed(), rica = c.puc_ret_ica.trimmed();
  const Decimal porRenta = common::impliedValue(c.puc_por_rrta, 2);
  const Decimal porRica = common::impliedValue(c.puc_por_rica, 4);
  const Decimal tope = common::impliedValue(c.puc_tope_rrta, 2);
  const Decimal porRiva = cortado(porIva, common::impliedValue(c.puc_por_riva, 2), 100);

  Grid& v = grid("VsFlexContab");
  bool st = false, iv = false, rf = false, rv = false, rc = false;
  const int filas = v.rows();
  for (int k = 1; k < filas; ++k) {
    const std::string cuenta = recortar(v.textMatrix(k, 0));
    const std::string tipo = recortar(v.textMatrix(k, 1));
    const Decimal base = v.value(k, 2).abs().truncate(2);
    const Decimal valor = v.value(k, 5).abs().truncate(2);
    const Decimal porc = v.value(k, 4).abs().truncate(2);
    if (!st && tipo == "ST" && cuenta == cdev) {
      v.setValue(k, 5, valor + total);
      st = true;
    } else if (!iv && conIva && tipo == "IV" && cuenta == ctaIva && porc == porIva) {
      v.setValue(k, 2, base + total);
      iv = true;
    } else if (!rf && tipo == "RF" && cuenta == renta) {
      v.setValue(k, 2, base + total);
      rf = true;
    } else if (!rv && tipo == "RV" && cuenta == riva && porc == porRiva) {
      v.setValue(k, 2, base + total);
      rv = true;
    } else if (!rc && tipo == "RC" && cuenta == rica) {
      v.setValue(k, 2, base + total);
      rc = true;
    }
  }
  const auto nueva = [&v](const std::string& cuenta, const char* tipo, const Decimal& base,
                          const Decimal& tope, const Decimal& valor) {
    const int k = v.rows();
    v.setRows(k + 1);
    v.setTextMatrix(k, 0, cuenta);
    v.setTextMatrix(k, 1, tipo);
    v.setValue(k, 2, base);
    v.setValue(k, 3, tope);
    v.setValue(k, 5, valor);
    return k;
  };
  if (!st) {
    v.setValue(nueva(cdev, "ST", Decimal(), Decimal(), total), 4, Decimal());
    if (cdev.empty() && total > Decimal() && !avisado) {
      avisado = true;
      msgBox(
          "Este producto no tiene cuenta para devoluciones en compras. Revisar Familia, Grupo o "
          "Subgrupo del producto devuelto.",
          "Teskal - Valida cuentas contables del producto", mb::kInformation);
    }
  }
  if (!iv && conIva)
    v.setTextMatrix(nueva(ctaIva, "IV", total, Decimal(), Decimal()), 4, m.textMatrix(r, 10));
  if (!rf) v.setValue(nueva(renta, "RF", total, tope, Decimal()), 4, porRenta);
  if (!rv) v.setValue(nueva(riva, "RV", total, tope, Decimal()), 4, porRiva);
  if (!rc) v.setValue(nueva(rica, "RC", total, tope, Decimal()), 4, porRica);
}

// The tax and withholding lines valued (VAT unless the supplier is exempt,
// the withholdings only when the invoice withheld at source) and the totals.
void FRMDEVCOMPR::TOTALIZAR_COMPROBANTE() {
  Grid& v = grid("VsFlexContab");
  Decimal sub, iva, rf, rv, rc;
  const bool exento = tercero_.TER_EXENTO_IVA.value() == 1;
  const int filas = v.rows();
  for (int k = 1; k < filas; ++k) {
    const std::string tipo = recortar(v.textMatrix(k, 1));
    const Decimal base = v.value(k, 2).abs().truncate(2);
    const Decimal porc = v.value(k, 4).abs().truncate(2);
    const Decimal valor = redondear(cortado(base, porc, 100));
    if (tipo == "ST") {
      sub = redondear(sub + v.value(k, 5).abs().truncate(2));
    } else if (tipo == "IV") {
      v.setValue(k, 5, exento ? Decimal() : valor);
      if (!exento) iva += valor;
    } else if (tipo == "RF" || tipo == "RV" || tipo == "RC") {
      v.setValue(k, 5, retfte_ > 0 ? valor : Decimal());
      if (retfte_ > 0) (tipo == "RF" ? rf : tipo == "RV" ? rv : rc) += valor;
    }
  }
  text("TXTSUBTOT").setValue(sub);
  text("TXTTOTIVA").setValue(iva);
  text("TxtRf").setValue(rf);
  text("TxtRfv").setValue(rv);
  text("TxtRfC").setValue(rc);
  text("TxtTOTAL").setValue((sub + iva - rf - rv - rc).abs());
}

}  // namespace teskal::stock
