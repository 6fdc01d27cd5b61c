/*
 * Works out a sales line's value, cost, discount and taxable base, and the smaller sets of figures
 * used to check or edit a line. Most amounts pass through whole numbers: operands become
 * ten-thousandths, are multiplied or divided in 128 bits, and the result is cut to the decimals
 * asked for. precioLinea fills its result in order, later figures reading earlier ones. No state
 * is kept between calls, and only the range lookup reaches the database.
 */
#include "sales/documento/precio_linea.h"

#include <cstdint>

#include "platform/data/recordset.h"
#include "platform/records/mask.h"

namespace teskal::sales {

namespace {

// Exact products and quotients of values of at most 4 decimals, cut toward
// zero: Decimal's own mul/div round, and a cut must never be rounded first.
__extension__ using Big = __int128;

// Cuts, then scales, with the sign kept: 10.33339 gives 103333. The 64-bit step limits an operand
// to about 9.2 × 10^14, although products have 128 bits.
Big unidades(const Decimal& d) {  // in 10^-4
  return d.truncate(4).mul(Decimal(10000), 0).toInt64();
}

Decimal desdeUnidades(Big u, int decimales) {  // u in 10^-decimales
  return Decimal::fromScaled(static_cast<std::int64_t>(u), decimales);
}

Big potencia(int n) {
  Big p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// a × b cut to `decimales`.
Decimal multiplicaCorta(const Decimal& a, const Decimal& b, int decimales) {
  // Both scales are in the product, hence the 8 below: 3 × 10.3333 is 3099990000, over 10^6 is
  // 3099, read as 30.99.
  Big producto = unidades(a) * unidades(b);  // 10^-8
  return desdeUnidades(producto / potencia(8 - decimales), decimales);
}

// a ÷ b cut to `decimales`; b is not zero.
Decimal divideCorta(const Decimal& a, const Decimal& b, int decimales) {
  // The two scales cancel out, so only the wanted decimals are added: 10 ÷ 3 at 4 is 100000 ×
  // 10000 / 30000 = 33333, or 3.3333. b must still be nonzero once cut to four decimals.
  Big numerador = unidades(a) * potencia(decimales);
  return desdeUnidades(numerador / unidades(b), decimales);
}

}  // namespace

PrecioLinea precioLinea(const EntradaLinea& e) {
  PrecioLinea p;
  p.cantidad = e.cantidad.truncate(4);
  // Tested after the cut, so 0.00004 counts as 1 too. The division by the quantity at the end
  // relies on this.
  if (p.cantidad.isZero()) p.cantidad = 1;

  p.valorUnitario = e.valorUnitario.abs().truncate(4);
  if (e.ventaPorPeso) {
    Decimal referencia = e.pesoReferencia.abs().truncate(4);
    if (referencia.isZero()) referencia = 1;
    // Dividing and cutting before multiplying shows in the result: 10 per reference weight of 3 is
    // 3.3333, and a weight of 3 costs 9.9999.
    p.valorUnitario =
        multiplicaCorta(divideCorta(p.valorUnitario, referencia, 4), e.pesoCapturado.abs(), 4);
  }
  p.valorBruto = multiplicaCorta(p.cantidad, p.valorUnitario, 2);

  // Cost in whole units: plus half a unit, the decimals dropped toward zero
  // (30.50 gives 31, -30.51 gives -30).
  p.costoUnitario = e.costoUnitario.abs().truncate(2);
  p.costoTotal =
      (multiplicaCorta(p.cantidad, p.costoUnitario, 2) + Decimal::fromScaled(50, 2)).truncate(0);

  p.porcentajeDesc = porcentajeDeCaja(e.porcentajeDesc);
  Decimal valor = p.valorBruto.abs();
  // Rounded by Decimal instead of cut: 12.345 % of 100.00 is 12.35.
  p.descuento = valor.isZero() ? Decimal(0)
                               : valor.mul(p.porcentajeDesc, Decimal::kScale).div(Decimal(100), 2);

  Decimal incluida;
  if (e.porIva > Decimal(0) && e.incluyeIva) incluida += e.porIva.abs().truncate(2);
  if (e.porIco > Decimal(0) && e.incluyeIco) incluida += e.porIco.abs().truncate(2);
  p.valorSinImpuestos = valor;
  p.descSinImpuestos = p.descuento;
  p.impuestoIncluido = incluida > Decimal(0);
  if (p.impuestoIncluido) {
    if (e.divisorEntero) incluida = incluida.truncate(0);
    Decimal factor = Decimal(1) + incluida.div(Decimal(100), 4);
    p.factor = factor;
    // Value and discount are cut separately, before they are subtracted: 119.00 and 11.90 over
    // 1.19 give 100.00 and 10.00, a base of 90.00.
    p.valorSinImpuestos = divideCorta(valor, factor, 2);
    p.descSinImpuestos = divideCorta(p.descuento, factor, 2);
  }
  p.baseImponible = (p.valorSinImpuestos - p.descSinImpuestos).abs();
  // Per unit before the included taxes are taken out, what the cost is held
  // against. On the magnitudes: a return line's discount lowers its price too.
  p.valorNetoUnitario = divideCorta(valor - p.descuento, p.cantidad.abs(), 2).abs();
  return p;
}

Decimal porcentajeDeCaja(const Decimal& porcentaje) {
  // Only the hundreds, tens and units of the percentage count.
  const Decimal x = porcentaje.abs().truncate(4);
  return x - Decimal(x.truncate(0).toInt64() / 1000 * 1000);
}

std::optional<Decimal> tasaIncluida(const Decimal& porIva, bool incluyeIva, const Decimal& porIco,
                                    bool incluyeIco) {
  const auto dosEnteros = [](const Decimal& t) {
    const Decimal x = t.abs().truncate(2);
    return x - Decimal(x.truncate(0).toInt64() / 100 * 100);
  };
  const Decimal iva = dosEnteros(porIva), ico = dosEnteros(porIco);
  // Sign and hundreds are already gone, so -19 counts as 19, while 100 has become 0 and counts as
  // no tax.
  const bool conIva = incluyeIva && iva > Decimal(0);
  const bool conIco = incluyeIco && ico > Decimal(0);
  if (!conIva && !conIco) return std::nullopt;
  // A zero sum is still a value: 60 + 40 gives 0, not nullopt, so callers take the included-tax
  // path with a divisor of 100.
  return dosEnteros((conIva ? iva : Decimal(0)) + (conIco ? ico : Decimal(0)));
}

DescuentoCambio descuentoDeCambio(const Decimal& valor, const Decimal& porcentaje,
                                  const Decimal& cantidad, const std::optional<Decimal>& incluida) {
  // Half up at the cent, the third decimal deciding and those behind it
  // dropped (12.3449 is 12.34).
  const Decimal descuento =
      divideCorta(multiplicaCorta(valor.abs(), porcentaje, 4), Decimal(100), 3).round(2);
  const Decimal conMedio = descuento + Decimal::fromString("0.50");
  DescuentoCambio d;
  d.caja = conMedio.truncate(0);
  // valor keeps its sign here: -1000 less 100.50, over -10, gives 110.05. cantidad must not be
  // zero.
  d.netoUnitario = divideCorta(valor - conMedio, cantidad, 2);
  d.base = valor.abs();
  if (incluida) {
    const Decimal divisor = Decimal(100) + incluida->truncate(0);
    d.base = (divideCorta(multiplicaCorta(valor.abs(), Decimal(100), 2), divisor, 2) -
              divideCorta(multiplicaCorta(conMedio, Decimal(100), 2), divisor, 2))
                 .abs();
  }
  return d;
}

ImportesAdicion importesDeAdicion(const Decimal& valor, const Decimal& descuento,
                                  const Decimal& cantidad, const Decimal& porIva, bool incluyeIva,
                                  const Decimal& porIco, bool incluyeIco, bool baseConSigno) {
  const Decimal v = valor.truncate(2);
  const Decimal d = descuento.abs().truncate(2);
  ImportesAdicion r;
  r.netoUnitario = divideCorta(v - d, cantidad.truncate(3), 2).abs();
  r.base = v;
  const auto incluida = tasaIncluida(porIva, incluyeIva, porIco, incluyeIco);
  if (incluida) {
    const Decimal divisor = Decimal(100) + incluida->truncate(0);
    // Still signed: -119 with a discount of 11.90 at 19 % gives -100 - 10 = -110.
    r.base = divideCorta(multiplicaCorta(v, Decimal(100), 2), divisor, 2) -
             divideCorta(multiplicaCorta(d, Decimal(100), 2), divisor, 2);
  }
  if (!baseConSigno) r.base = r.base.abs();
  return r;
}

RangoPrecio rangoPrecio(data::Connection& conexion, long long empresa, std::string codigo,
                        const Decimal& cantidad) {
  // For a code of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole string
  // is erased.
  codigo.erase(codigo.find_last_not_of(' ') + 1);
  RangoPrecio r;
  data::Recordset rs(conexion, "CALL sp_consulta_rangopv(?, ?, ?)", {empresa, codigo, cantidad});
  for (; !rs.eof(); rs.moveNext())
    r = {static_cast<int>(rs["wrango_id"].int64()), rs["wrango_pv"].decimal()};
  return r;
}

std::string porcentajeEditado(const Decimal& porcentaje) {
  return records::formatMask(porcentaje.abs(), "ZZ9.9999999999");
}

FilaEditada filaEditada(const Decimal& cantidad, const Decimal& unitario, const Decimal& porIva,
                        bool ivaIncluido) {
  Decimal tasa = porIva.abs().truncate(2);
  tasa -= Decimal(tasa.truncate(0).toInt64() / 100 * 100);
  EntradaLinea e;
  e.cantidad = cantidad;
  e.valorUnitario = unitario;
  FilaEditada r;
  r.valor = precioLinea(e).valorBruto;
  r.base = r.valor.abs();
  if (tasa > Decimal(0) && ivaIncluido) {
    const long long divisor = 100 + tasa.truncate(0).toInt64();
    // The 10000 covers percent and cents at once: 119.00 at 19 % is 1190000 / 119 = 10000 cents,
    // or 100.00.
    r.base = Decimal::fromScaled(r.base.mul(Decimal(10000), 0).toInt64() / divisor, 2);
  }
  return r;
}

}  // namespace teskal::sales
