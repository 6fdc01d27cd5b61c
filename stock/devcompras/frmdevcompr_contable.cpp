// The purchase return's accounting preview: the payable accounts offered,
// the accounting grid built from the returned rows (one line per account and
// kind, the VAT withholding per account and rate) and its valuation with the
// note's totals.
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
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
    cbo.addNamed(e.texto(), e.texto());
  }
}

// The kinds in the order a row's new lines take in the grid.
constexpr const char* kTiposContables[] = {"ST", "IV", "RF", "RV", "RC"};

void FRMDEVCOMPR::CONTABILIZAR_DEVOLUCION() {
  // A build reads each product's parameters again, once: every row of a
  // product gets the same, and a product without them gets blank accounts.
  cuentasArt_.clear();
  tabctb_.clear();
  const int filas = grid("TABMOV").rows();
  for (int r = 1; r < filas; ++r) ADICIONAR_A_TABCTB(r);
  dibujarTabctb();
}

// The row's share of each of its lines (a line of its account, kind and
// rate, made when there is none); a row with nothing to return feeds none.
void FRMDEVCOMPR::ADICIONAR_A_TABCTB(int r) {
  const Grid& m = grid("TABMOV");
  if (m.value(r, 6).truncate(3).isZero()) return;
  const std::string ctaIva = recortar(m.textMatrix(r, 17));
  const Decimal porIva = m.value(r, 10).abs().truncate(2);
  Decimal total = m.value(r, 11).truncate(2);
  if (m.value(r, 14).abs().toInt64() % 10 == 1 && porIva > Decimal())
    total = cortado(total, 100, Decimal(100) + porIva.truncate(0));
  const bool conIva = porIva > Decimal();
  const std::string codigo = recortar(m.textMatrix(r, 1));
  auto it = cuentasArt_.find(codigo);
  if (it == cuentasArt_.end()) {
    records::Text<20> cod(codigo);
    records::Text<500> resultado;
    records::Text<1> valido("S");
    common::Mensaje mensaje;
    VALART(records::Text<3>("PUC"), conexion_, linkageEmpresa().codigo, cod, resultado, valido,
           mensaje);
    CUENTAS_ART_T c;
    if (valido.str() == "S") c.assign(resultado.str());
    it = cuentasArt_.emplace(codigo, c).first;
  }
  const CUENTAS_ART_T& c = it->second;
  const std::string cdev = c.puc_cdev.trimmed();
  const Decimal tope = common::impliedValue(c.puc_tope_rrta, 2);
  const Decimal porRiva = cortado(porIva, common::impliedValue(c.puc_por_riva, 2), 100);

  // Whether the row made a new line of its kind (true) or merged into one.
  const auto aportar = [&](int tipo, const std::string& cuenta, const Decimal& tasa,
                           const Aporte& a) {
    auto l = std::find_if(tabctb_.begin(), tabctb_.end(), [&](const LineaContable& x) {
      // Only the VAT withholding keeps a line per rate; VAT merges across
      // rates and keeps the first row's.
      return x.tipo == tipo && x.cuenta == cuenta && (tipo != 3 || x.tasa == tasa);
    });
    const bool nueva = l == tabctb_.end();
    if (nueva) l = tabctb_.insert(tabctb_.end(), LineaContable{cuenta, tipo, tasa, {}, {}});
    l->suma += a.total;
    l->filas[r] = a;
    return nueva;
  };
  // Told when the goods line is made without its account: a later product
  // merging into that line is silent.
  if (aportar(0, cdev, Decimal(), {total, Decimal(), Decimal(), {}}) && cdev.empty() &&
      total > Decimal()) {
    msgBox(
        "Este producto no tiene cuenta para devoluciones en compras. Revisar Familia, Grupo o "
        "Subgrupo del producto devuelto.",
        "Teskal - Valida cuentas contables del producto", mb::kInformation);
  }
  if (conIva) aportar(1, ctaIva, porIva, {total, Decimal(), Decimal(), m.textMatrix(r, 10)});
  aportar(2, c.puc_ret_renta.trimmed(), Decimal(),
          {total, tope, common::impliedValue(c.puc_por_rrta, 2), {}});
  aportar(3, c.puc_ret_iva.trimmed(), porRiva, {total, tope, porRiva, {}});
  aportar(4, c.puc_ret_ica.trimmed(), Decimal(),
          {total, tope, common::impliedValue(c.puc_por_rica, 4), {}});
}

// The lines in the order a build from the first row on makes them: by the
// first row that feeds each, then by kind.
void FRMDEVCOMPR::dibujarTabctb() {
  std::stable_sort(tabctb_.begin(), tabctb_.end(),
                   [](const LineaContable& a, const LineaContable& b) {
                     return std::pair(a.filas.begin()->first, a.tipo) <
                            std::pair(b.filas.begin()->first, b.tipo);
                   });
  Grid& v = grid("VsFlexContab");
  v.setRows(1 + static_cast<int>(tabctb_.size()));
  for (int k = 1; k < v.rows(); ++k) {
    const LineaContable& l = tabctb_[static_cast<std::size_t>(k - 1)];
    const Aporte& primera = l.filas.begin()->second;
    const bool st = l.tipo == 0;
    v.setTextMatrix(k, 0, l.cuenta);
    v.setTextMatrix(k, 1, kTiposContables[l.tipo]);
    v.setValue(k, 2, st ? Decimal() : l.suma);
    v.setValue(k, 3, primera.tope);
    if (l.tipo == 1)
      v.setTextMatrix(k, 4, primera.porcTexto);
    else
      v.setValue(k, 4, primera.porc);
    v.setValue(k, 5, st ? l.suma : Decimal());
  }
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
