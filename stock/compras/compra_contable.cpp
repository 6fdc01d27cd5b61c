#include "stock/compras/compra_contable.h"

#include <set>

namespace teskal::stock {

namespace {

Decimal cortar(const Decimal& a, const Decimal& b, int decimales) {
  return a.mul(b, Decimal::kScale).truncate(decimales);
}

bool regimenSimplificado(const std::string& r) { return r.empty() || r == "S" || r == " "; }

struct Fila {
  FilaContable f;
  std::set<std::size_t> ivas;  // the VAT rows fed by the lines of a VAT withholding row
};

// The row of that account, kind and percentage; appended when none matches.
std::size_t fila(std::vector<Fila>& filas, const std::string& cuenta, const char* tipo,
                 const Decimal& porc, const Decimal& tope) {
  for (std::size_t i = 0; i < filas.size(); ++i) {
    const auto& f = filas[i].f;
    if (f.tipo == tipo && f.cuenta == cuenta && f.porc == porc) return i;
  }
  Fila nueva;
  nueva.f.cuenta = cuenta;
  nueva.f.tipo = tipo;
  nueva.f.porc = porc;
  nueva.f.tope = tope;
  filas.push_back(std::move(nueva));
  return filas.size() - 1;
}

Decimal liquidar(const Decimal& base, const Decimal& porc) {
  return base.mul(porc, Decimal::kScale).div(Decimal(100), Decimal::kScale).round(0);
}

}  // namespace

LiquidacionCompra liquidarCompra(const std::vector<LineaCompra>& lineas,
                                 const ProveedorCompra& proveedor, const EmpresaCompra& empresa,
                                 bool flete, bool sinTopes) {
  const bool simplificado = regimenSimplificado(proveedor.regimen);
  const bool regimenC = proveedor.regimen == "C";
  std::vector<Fila> filas;
  for (const LineaCompra& l : lineas) {
    if (!l.cuentas.conParametros) continue;
    const CuentasCompra& c = l.cuentas;
    const Decimal total = l.total.truncate(2);
    const Decimal neto = (total - l.descuento).abs();
    const Decimal porIva = l.porIva.truncate(2);
    Decimal efectivo = porIva, tasaRetIva;
    if (regimenC) {
      tasaRetIva = cortar(porIva, c.porRetIva, 6).div(Decimal(100), 6).truncate(2);
    } else {
      efectivo = cortar(porIva, l.porRs, 6).div(Decimal(100), 6).truncate(2);
      tasaRetIva = efectivo.isZero() ? Decimal(0) : Decimal(100);
    }
    auto& st = filas[fila(filas, c.compra, "ST", Decimal(0), Decimal(0))].f;
    st.valor = (st.valor + total).abs();
    auto& ds = filas[fila(filas, c.descuento, "DS", Decimal(0), Decimal(0))].f;
    ds.valor = (ds.valor + l.descuento).abs();
    std::size_t iv = filas.size();
    if (porIva > Decimal(0)) {
      const Decimal divisor = Decimal(1) + porIva.div(Decimal(100), 6);
      const Decimal tope = simplificado ? c.topeProducto.div(divisor, 6).truncate(2) : Decimal(0);
      iv = fila(filas, l.ctaIva, "IV", efectivo, tope);
      auto& f = filas[iv].f;
      const Decimal base = simplificado ? neto.div(divisor, 6).truncate(6) : neto;
      f.base = (f.base + base).truncate(2).abs();
    }
    const struct {
      const char* tipo;
      const std::string& cuenta;
      Decimal porc, tope;
    } retenciones[] = {{"RF", c.retRenta, c.porRenta, l.topeRetencion},
                       {"RR", proveedor.cuentaCree, proveedor.porCree, Decimal(0)},
                       {"RV", c.retIva, tasaRetIva, l.topeRetencion},
                       {"RC", c.retIca, c.porIca, l.topeRetencion}};
    for (const auto& r : retenciones) {
      const std::size_t i = fila(filas, r.cuenta, r.tipo, r.porc, r.tope);
      filas[i].f.base = (filas[i].f.base + neto).abs();
      if (iv < filas.size() && std::string(r.tipo) == "RV") filas[i].ivas.insert(iv);
    }
  }

  LiquidacionCompra liq;
  const bool retiene = empresa.agenteRetencion && !proveedor.autoretenedor && !flete;
  const bool retieneIva = retiene && ((empresa.granContribuyente && !proveedor.granContribuyente) ||
                                      !proveedor.responsableIva || proveedor.terRegimen == "S");
  const bool retieneIca = retiene && proveedor.responsableIca && !proveedor.granContribuyente;
  // VAT rows first, so a VAT withholding on the VAT finds its amounts.
  for (Fila& x : filas) {
    FilaContable& f = x.f;
    const Decimal tope = sinTopes ? Decimal(0) : f.tope;
    if (f.tipo == "ST") liq.subtotal += f.valor;
    if (f.tipo == "DS") liq.descuento += f.valor;
    if (f.tipo != "IV") continue;
    if (proveedor.exentoIva || flete || f.base < tope) {
      f.valor = Decimal(0);
      continue;
    }
    f.valor = liquidar(f.base, f.porc);
    liq.iva += f.valor;
  }
  for (Fila& x : filas) {
    FilaContable& f = x.f;
    const Decimal tope = sinTopes ? Decimal(0) : f.tope;
    Decimal* acumulado = nullptr;
    bool aplica = false;
    if (f.tipo == "RF") acumulado = &liq.retRenta, aplica = retiene;
    if (f.tipo == "RV") acumulado = &liq.retIva, aplica = retieneIva;
    if (f.tipo == "RC") acumulado = &liq.retIca, aplica = retieneIca;
    if (!acumulado) continue;
    if (!aplica || f.base < tope) {
      f.valor = Decimal(0);
      continue;
    }
    Decimal base = f.base;
    if (f.tipo == "RV" && simplificado) {
      base = Decimal(0);
      for (std::size_t i : x.ivas) base += filas[i].f.valor;
    }
    f.valor = liquidar(base, f.porc);
    *acumulado += f.valor;
  }
  liq.total =
      liq.subtotal - liq.descuento + liq.iva - liq.retRenta - liq.retCree - liq.retIva - liq.retIca;
  for (Fila& x : filas) liq.filas.push_back(std::move(x.f));
  return liq;
}

}  // namespace teskal::stock
