/*
 * Keeps a purchase's accounting rows in step with its lines and turns them into the payable. A
 * line's rates are worked out first, then the account of each kind of row, then the rows that
 * already match; adding and removing share those steps, so the same line and supplier reach the
 * same rows. Adding fills the matched rows, appends the missing ones and links a VAT withholding
 * row to the VAT rows behind it. Settling can be repeated, since it recomputes the tax amounts and
 * leaves the bases alone.
 */
#include "stock/compras/compra_contable.h"

namespace teskal::stock {

namespace {

const Decimal kCien(100);

bool regimenSimplificado(const std::string& r) { return r.empty() || r == "S" || r == " "; }

// A cell as the table reads it: amounts unsigned with two decimals, rates
// with three.
Decimal monto(const Decimal& celda) { return celda.abs().truncate(2); }
Decimal tasa(const Decimal& celda) { return celda.abs().truncate(3); }

// The rates of a line under the supplier's regime.
struct Tasas {
  Decimal porIva;     // the line's, unreduced
  Decimal efectivo;   // the VAT row's percentage
  Decimal retIva;     // the VAT withholding row's percentage
  bool simplificado;  // regime "S" or blank
};

// Under "C" the VAT row keeps the full rate and the withholding is a share of it: 19 with
// porRetIva 15 gives 2.85. Any other regime, not just the simplified one, reduces the VAT row
// itself: 19 with porRs 15 gives 2.85, withheld at 100, or at 0 when the reduced rate truncates to
// zero.
Tasas tasas(const LineaCompra& l, const ProveedorCompra& p) {
  Tasas t;
  t.porIva = l.porIva.abs().truncate(2);
  t.simplificado = regimenSimplificado(p.regimen);
  t.efectivo = t.porIva;
  if (p.regimen == "C") {
    t.retIva = t.porIva.mul(l.cuentas.porRetIva, 6).div(kCien, 6).truncate(2);
  } else {
    t.efectivo = t.porIva.mul(l.porRs, 6).div(kCien, 6).truncate(2);
    t.retIva = t.efectivo.isZero() ? Decimal(0) : kCien;
  }
  return t;
}

// 1 + the VAT percent / 100, to `decimales` places.
Decimal divisor(const Decimal& porIva, int decimales) {
  // A rate of 19 gives 1.19 at three or six places, but 19.45 gives 1.194 and 1.1945, so the
  // places asked for change the base.
  return (Decimal(1) + porIva.div(kCien, 6)).truncate(decimales);
}

// These values index kTipos, the destinations and the rows found, and new rows are appended in
// this order. A kind inserted here needs its entry at the same position in kTipos and destinos.
enum Clase { kST, kDS, kIV, kRF, kRR, kRV, kRC, kClases };
constexpr const char* kTipos[kClases] = {"ST", "DS", "IV", "RF", "RR", "RV", "RC"};

// The account each kind of row of the line goes to, and whether a row's
// percentage must match too.
struct Destino {
  std::string cuenta;
  Decimal porc;
  bool porPorcentaje = false;
};

std::vector<Destino> destinos(const LineaCompra& l, const ProveedorCompra& p, const Tasas& t) {
  const CuentasCompra& c = l.cuentas;
  return {{c.compra, Decimal(0)},   {c.descuento, Decimal(0)}, {l.ctaIva, t.efectivo, true},
          {c.retRenta, c.porRenta}, {p.cuentaCree, p.porCree}, {c.retIva, t.retIva, true},
          {c.retIca, c.porIca}};
}

// The first row of each kind the line feeds, by the table's matching rules;
// npos for a kind no row matches.
std::vector<std::size_t> filasDeLinea(const TablaCompra& tabla, const std::vector<Destino>& d,
                                      bool conIva) {
  std::vector<std::size_t> halladas(kClases, std::string::npos);
  for (std::size_t r = 0; r < tabla.filas.size(); ++r) {
    const FilaContable& f = tabla.filas[r];
    for (int k = 0; k < kClases; ++k) {
      if (halladas[k] != std::string::npos || f.tipo != kTipos[k] || f.cuenta != d[k].cuenta)
        continue;
      if (k == kIV && !conIva) continue;
      if (d[k].porPorcentaje && tasa(f.porc) != d[k].porc) continue;
      halladas[k] = r;
    }
  }
  return halladas;
}

// Rounds once, at the end, to whole units: 1000 at 2.85 is 28.5 and settles as 29.
Decimal liquidar(const Decimal& base, const Decimal& porc) {
  return base.mul(porc, Decimal::kScale).div(kCien, Decimal::kScale).round(0);
}

}  // namespace

void adicionarATabctb(TablaCompra& tabla, const LineaCompra& l, const ProveedorCompra& p) {
  const Tasas t = tasas(l, p);
  const bool conIva = t.porIva > Decimal(0);
  const Decimal total = l.total, desc = monto(l.descuento);
  const std::vector<Destino> d = destinos(l, p, t);
  std::vector<std::size_t> filas = filasDeLinea(tabla, d, conIva);
  for (int k = 0; k < kClases; ++k) {
    if (filas[k] == std::string::npos) continue;
    // The reference holds because this loop appends nothing; push_back may move every row, so
    // appending waits for the second loop.
    FilaContable& f = tabla.filas[filas[k]];
    if (k == kST)
      f.valor = (monto(f.valor) + total).truncate(2).abs();
    else if (k == kDS)
      f.valor = (monto(f.valor) + desc).abs();
    else if (k == kIV && t.simplificado)
      f.base = (monto(f.base) + (total - desc).div(divisor(t.porIva, 6), 6).truncate(6))
                   .truncate(2)
                   .abs();
    else
      f.base = ((monto(f.base) + total).truncate(2) - desc).abs();
  }
  // A new row takes its threshold and percentage from the line that opens it.
  const Decimal neto = (total.truncate(2) - desc).abs();
  for (int k = 0; k < kClases; ++k) {
    if (filas[k] != std::string::npos || (k == kIV && !conIva)) continue;
    // The fields are account, kind, base, threshold, percentage and value. Purchase and discount
    // rows carry a value and no base; the others start from the net amount as base with a value of
    // zero.
    FilaContable f{d[k].cuenta, kTipos[k], neto, Decimal(0), d[k].porc, Decimal(0)};
    if (k == kST) f = {d[k].cuenta, kTipos[k], Decimal(0), Decimal(0), Decimal(0), total.abs()};
    if (k == kDS) f = {d[k].cuenta, kTipos[k], Decimal(0), Decimal(0), Decimal(0), desc};
    if (k == kIV && t.simplificado) {
      // Three places here, against six when adding to a row. The product's threshold is divided
      // too, so that it compares with a base without its VAT: 1194 at 19.45 becomes 1194 / 1.194 =
      // 1000.
      const Decimal div = divisor(t.porIva, 3);
      f.base = neto.div(div, 6).truncate(2);
      f.tope = l.cuentas.topeProducto.div(div, 6).truncate(2);
    }
    if (k == kRF || k == kRV || k == kRC) f.tope = l.topeRetencion;
    tabla.filas.push_back(std::move(f));
    // ivas runs parallel to filas: both grow together, or the row indexes used below and in the
    // settlement would miss their entry.
    tabla.ivas.emplace_back();
    filas[k] = tabla.filas.size() - 1;
  }
  // Both rows were found or appended above, so neither index is npos here. The set takes a
  // repeated VAT row without counting it twice.
  if (conIva) tabla.ivas[filas[kRV]].insert(filas[kIV]);
}

void retirarDeTabctb(TablaCompra& tabla, const LineaCompra& l, const ProveedorCompra& p) {
  const Tasas t = tasas(l, p);
  const Decimal total = l.total, desc = monto(l.descuento);
  const std::vector<std::size_t> filas =
      filasDeLinea(tabla, destinos(l, p, t), t.porIva > Decimal(0));
  // A kind with no matching row is skipped. The links in ivas stay; a linked VAT row whose base
  // fell to zero adds nothing to the withholding.
  for (int k = 0; k < kClases; ++k) {
    if (filas[k] == std::string::npos) continue;
    FilaContable& f = tabla.filas[filas[k]];
    if (k == kST)
      f.valor = (monto(f.valor) - total).truncate(2).abs();
    else if (k == kDS)
      f.valor = (monto(f.valor) - desc).abs();
    else if (k == kIV && t.simplificado)
      f.base = (monto(f.base) - (total - desc).div(divisor(t.porIva, 6), 6).truncate(6))
                   .truncate(2)
                   .abs();
    else if (k == kIV)
      f.base = (monto(f.base) - total + desc).truncate(2).abs();
    else
      f.base = (monto(f.base) + desc - total).truncate(2).abs();
  }
}

LiquidacionCompra totalizarCompra(TablaCompra& tabla, const ProveedorCompra& p,
                                  const EmpresaCompra& empresa, bool flete, bool sinTopes) {
  LiquidacionCompra liq;
  const bool retiene = empresa.agenteRetencion && !p.autoretenedor && !flete;
  const bool retieneIva = retiene && ((empresa.granContribuyente && !p.granContribuyente) ||
                                      !p.responsableIva || p.terRegimen == "S");
  const bool retieneIca = retiene && p.responsableIca && !p.granContribuyente;
  const auto bajoTope = [&](const FilaContable& f) {
    // Strictly below: a base of 1000 meets a threshold of 1000 but not one of 1000.01.
    return !sinTopes && monto(f.base) < monto(f.tope);
  };
  // The VAT rows first, so a VAT withholding on the VAT finds its amounts.
  for (FilaContable& f : tabla.filas) {
    if (f.tipo == "ST") liq.subtotal += monto(f.valor);
    if (f.tipo == "DS") liq.descuento += monto(f.valor);
    if (f.tipo != "IV") continue;
    f.valor =
        p.exentoIva || flete || bajoTope(f) ? Decimal(0) : liquidar(monto(f.base), tasa(f.porc));
    liq.iva += f.valor;
  }
  for (std::size_t r = 0; r < tabla.filas.size(); ++r) {
    FilaContable& f = tabla.filas[r];
    Decimal* acumulado = nullptr;
    bool aplica = false;
    if (f.tipo == "RF") acumulado = &liq.retRenta, aplica = retiene;
    if (f.tipo == "RV") acumulado = &liq.retIva, aplica = retieneIva;
    if (f.tipo == "RC") acumulado = &liq.retIca, aplica = retieneIca;
    if (!acumulado) continue;
    // A row not withheld holds nothing: an amount kept from an earlier
    // settlement would be posted outside the payable.
    if (!aplica || bajoTope(f)) {
      f.valor = Decimal(0);
      continue;
    }
    Decimal base = monto(f.base);
    // The threshold was tested on the row's own base; only the amount withheld comes from the VAT
    // settled in the first pass. VAT of 29 and 8 gives 37, withheld whole at 100 percent.
    if (f.tipo == "RV" && regimenSimplificado(p.regimen)) {
      base = Decimal(0);
      for (std::size_t i : tabla.ivas[r]) base += tabla.filas[i].valor;
    }
    f.valor = liquidar(base, tasa(f.porc));
    *acumulado += f.valor;
  }
  liq.total =
      liq.subtotal - liq.descuento + liq.iva - liq.retRenta - liq.retCree - liq.retIva - liq.retIca;
  liq.filas = tabla.filas;
  return liq;
}

}  // namespace teskal::stock
