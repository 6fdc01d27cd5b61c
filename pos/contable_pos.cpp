// The sale's figures: every cut and rounding of the sale screen's line,
// accounting and total procedures, on whole numbers so none is rounded twice.
// The accounting lines keep their sums with their sign: a discount above its
// line's amount, or a returned product, is taken out again exactly (a sum
// kept as its magnitude could not be). The totals read them without sign.
#include "pos/contable_pos.h"

#include <array>
#include <cstdint>

#include "common/validacion/validacion.h"

namespace teskal::pos {

namespace {

__extension__ using Entero = __int128;

constexpr Entero kMillon = 1'000'000;

// The value in millionths (every figure here has at most 6 decimals).
Entero millonesimas(const Decimal& d) { return d.mul(Decimal(1'000'000), 0).toInt64(); }

Entero potencia(int n) {
  Entero p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

Decimal desdeEscala(Entero v, int decimales) {
  return Decimal::fromScaled(static_cast<std::int64_t>(v), decimales);
}

// A field of `enteros` integer digits and `decimales` decimals without sign,
// as the value reads once moved into it.
Decimal sinSigno(const Decimal& x, int enteros, int decimales) {
  const Entero escala = potencia(decimales);
  Entero v = millonesimas(x.abs()) * escala / kMillon;
  v %= potencia(enteros) * escala;
  return desdeEscala(v, decimales);
}

// The line's share, worked out the same way to merge it in and to take it out.
struct Participacion {
  Decimal base;       // the line's amount, without VAT when its price includes it
  Decimal descuento;  // likewise
  Decimal costo;
  Decimal porIva;
  Decimal porRiva;  // the VAT withheld: VAT rate × the product's withholding rate
  bool conIva = false;
};

Participacion participacion(const LineaVenta& l) {
  Participacion p;
  p.porIva = l.porIva;
  p.base = l.total;
  p.descuento = l.valDesc.abs();
  p.costo = l.costoVenta;
  if (l.incIva % 10 == 1 && p.porIva > Decimal()) {
    const Decimal divisor = Decimal(100) + p.porIva.truncate(0);
    p.base = cortarProducto(p.base, Decimal(100), divisor, 2);
    p.descuento = cortarProducto(p.descuento, Decimal(100), divisor, 2);
  }
  p.conIva = l.porIva > Decimal();
  p.porRiva =
      cortarProducto(p.porIva, common::impliedValue(l.producto.puc_por_riva, 2), Decimal(100), 2);
  return p;
}

std::string cuentaDe(const std::string& tipo, const LineaVenta& l) {
  const ProductoPos& r = l.producto;
  if (tipo == "ST") return r.puc_ingreso.str();
  if (tipo == "DS") return r.puc_vdes.str();
  if (tipo == "IN") return r.puc_inv.str();
  if (tipo == "CS") return r.puc_cos.str();
  if (tipo == "IV") return l.ctaIva.str();
  if (tipo == "RF") return r.puc_ant_renta.str();
  if (tipo == "RV") return r.puc_ant_iva.str();
  return r.puc_ant_ica.str();
}

// The figure of the line's share that a row of the kind carries.
Decimal importe(const std::string& tipo, const Participacion& p) {
  if (tipo == "ST") return p.base;
  if (tipo == "DS") return p.descuento;
  if (tipo == "IN" || tipo == "CS") return p.costo;
  return p.base - p.descuento;
}

bool enValor(const std::string& tipo) {
  return tipo == "ST" || tipo == "DS" || tipo == "IN" || tipo == "CS";
}

// The first row of each kind that holds the line's share: same account in
// all its 20 characters and same kind; IV only for a line with VAT and at the
// line's rate, RV at the VAT withheld.
// Indices, not pointers: rows are appended while the found ones are updated.
constexpr std::size_t kNinguna = static_cast<std::size_t>(-1);

std::array<std::size_t, 8> filasDe(const std::vector<LineaContable>& contable, const LineaVenta& l,
                                   const Participacion& p) {
  std::array<std::size_t, 8> filas;
  filas.fill(kNinguna);
  for (std::size_t i = 0; i < contable.size(); ++i) {
    const LineaContable& fila = contable[i];
    const Decimal porc = sinSigno(fila.porc, 2, 2);
    for (std::size_t k = 0; k < 8; ++k) {
      const std::string tipo = kTiposContables[k];
      if (filas[k] != kNinguna || !(fila.tipo == tipo) || fila.cuenta.str() != cuentaDe(tipo, l))
        continue;
      if (tipo == "IV" && (!p.conIva || porc != p.porIva)) continue;
      if (tipo == "RV" && porc != p.porRiva) continue;
      filas[k] = i;
      break;
    }
  }
  return filas;
}

}  // namespace

Decimal cortarProducto(const Decimal& a, const Decimal& b, const Decimal& c, int decimales) {
  const Entero n = millonesimas(a) * millonesimas(b) * potencia(decimales);
  return desdeEscala(n / (millonesimas(c) * kMillon), decimales);
}

Decimal enteroRedondeado(const Decimal& x) { return (x + Decimal::fromScaled(50, 2)).truncate(0); }

Decimal baseImponible(const LineaVenta& linea) {
  const Participacion p = participacion(linea);
  return p.base - p.descuento;
}

FigurasProducto totalizarProducto(const Decimal& cantidad, const Decimal& valorUnitario,
                                  const Decimal& costo) {
  FigurasProducto f;
  f.cantidad = cantidad.truncate(3);
  f.valorUnitario = valorUnitario.abs().truncate(2);
  f.total = cortarProducto(f.cantidad, f.valorUnitario, Decimal(1), 2);
  f.costo = costo.abs().truncate(2);
  f.costoVenta = enteroRedondeado(cortarProducto(f.cantidad, f.costo, Decimal(1), 2));
  return f;
}

AvisosCuenta adicionarATabctb(std::vector<LineaContable>& contable, const LineaVenta& l) {
  const Participacion p = participacion(l);
  const auto filas = filasDe(contable, l, p);
  AvisosCuenta avisos;
  for (std::size_t k = 0; k < 8; ++k) {
    const std::string tipo = kTiposContables[k];
    const Decimal x = importe(tipo, p);
    if (filas[k] != kNinguna) {
      LineaContable& fila = contable[filas[k]];
      Decimal& campo = enValor(tipo) ? fila.valor : fila.base;
      campo = campo.truncate(2) + x;
      continue;
    }
    if (tipo == "IV" && !p.conIva) continue;
    LineaContable nueva;
    nueva.cuenta = cuentaDe(tipo, l);
    nueva.tipo = tipo;
    if (enValor(tipo)) {
      nueva.valor = x;
    } else {
      const ProductoPos& r = l.producto;
      nueva.base = x;
      nueva.basePorc = 1;
      if (tipo == "IV") {
        nueva.porc = l.porIva;
      } else {
        nueva.tope = common::impliedValue(r.puc_tope_rrta, 2);
        if (tipo == "RF") nueva.porc = common::impliedValue(r.puc_por_rrta, 2);
        if (tipo == "RV") nueva.porc = p.porRiva;
        if (tipo == "RC") nueva.porc = common::impliedValue(r.puc_por_rica, 4);
      }
    }
    contable.push_back(nueva);
    if (enValor(tipo) && nueva.cuenta.isBlank() && x > Decimal()) avisos.push_back(tipo);
  }
  return avisos;
}

void retirarDeTabctb(std::vector<LineaContable>& contable, const LineaVenta& l) {
  const Participacion p = participacion(l);
  const auto filas = filasDe(contable, l, p);
  for (std::size_t k = 0; k < 8; ++k) {
    if (filas[k] == kNinguna) continue;
    LineaContable& fila = contable[filas[k]];
    const std::string tipo = kTiposContables[k];
    Decimal& campo = enValor(tipo) ? fila.valor : fila.base;
    campo = campo.truncate(2) - importe(tipo, p);
  }
}

TotalesVenta totalizarComprobante(std::vector<LineaContable>& contable) {
  TotalesVenta t;
  auto acumular = [](Decimal& total, const Decimal& valor) {
    total = sinSigno(enteroRedondeado(sinSigno(total + valor, 14, 2)), 12, 0);
  };
  for (auto& fila : contable) {
    const Decimal valor = fila.valor.truncate(2);
    if (fila.tipo == "ST") {
      acumular(t.subtotal, valor);
    } else if (fila.tipo == "DS") {
      acumular(t.descuento, valor);
    } else if (fila.tipo == "IV") {
      const Decimal base = sinSigno(fila.base, 14, 2);
      const Decimal porc = sinSigno(fila.porc, 2, 2);
      const Decimal iva =
          sinSigno(enteroRedondeado(cortarProducto(base, porc, Decimal(100), 2)), 12, 0);
      fila.valor = iva;
      t.iva = sinSigno(t.iva + iva, 14, 2);
    }
  }
  t.neto = (t.subtotal - t.descuento).abs();
  t.total = (t.subtotal - t.descuento + t.iva).abs();
  return t;
}

std::string avisoCuenta(const std::string& tipo) {
  const char* nombre = tipo == "ST"   ? "Ventas"
                       : tipo == "DS" ? "Descuentos"
                       : tipo == "IN" ? "Inventarios"
                                      : "Costos";
  return std::string("Este producto no tiene cuenta de ") + nombre +
         ". Esto afecta los cálculos finales del documento";
}

}  // namespace teskal::pos
