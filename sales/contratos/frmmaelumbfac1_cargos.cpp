// The month's charges of a rental contract and the preview of its taxes and
// withholdings, worked out from what the form has read.
#include <string>
#include <vector>

#include "platform/records/fields.h"
#include "sales/contratos/frmmaelumbfac1.h"

namespace teskal::sales::lumb {

namespace {

long long magnitud(const Decimal& d) { return d.abs().toInt64(); }

Decimal porCiento(const Decimal& base, const Decimal& porc) {
  return base.mul(porc, Decimal::kScale).div(Decimal(100), Decimal::kScale);
}

// base × rate / 100 cut to cents, then rounded half up to whole pesos.
Decimal redondeado(const Decimal& base, const Decimal& porc) {
  const Decimal v = porCiento(base, porc).truncate(2);
  return (v + Decimal::fromString("0.50")).truncate(0);
}

}  // namespace

std::vector<Cargo> cargos(const Contrato& c, const std::vector<Equipo>& equipos,
                          const std::string& periodo) {
  std::vector<Cargo> filas;
  long long totalCopias = 0;
  const std::string prefijo =
      records::Text<10>(c.tipo).str() == "Renta     " ? "RENTA " : "SERVICIO MANT. ";
  for (const Equipo& e : equipos) {
    Cargo f;
    f.descripcion = prefijo + e.nombre;
    f.serie = e.serie;
    f.periodo = periodo;
    f.incluidas = e.incluidas;
    f.anterior = e.anterior;
    f.actual = e.actual;
    f.creditos = e.creditos;
    // A replaced meter reads below the previous one: the difference counts
    // by its size.
    f.tomadas = magnitud(e.actual - e.anterior - e.creditos);
    f.total = e.cargo;
    totalCopias += f.tomadas;
    filas.push_back(f);
    if (!c.global && c.copiado && f.tomadas > e.incluidas) {
      Cargo x;
      x.descripcion = "COPIAS ADICIONALES EN EQUIPO SEGUN CONTRATO";
      x.serie = e.serie;
      x.periodo = periodo;
      x.tomadas = f.tomadas - e.incluidas;
      x.valorCopia = e.valorCopia;
      x.total = Decimal(x.tomadas).mul(e.valorCopia, 4);
      filas.push_back(x);
    }
  }
  if (c.global && c.copiado) {
    Cargo g;
    g.descripcion = "VALOR GLOBAL DE CONTRATO";
    g.global = true;
    g.periodo = periodo;
    g.incluidas = c.incluidas;
    g.tomadas = totalCopias;
    g.total = c.valorGlobal;
    filas.push_back(g);
    long long exceso = totalCopias - c.incluidas;
    for (int n = 0; n < 3 && exceso > 0; ++n) {
      const Rango& r = c.rangos[n];
      // The ranges are taken in order; the first that does not apply ends them.
      if (r.desde <= c.incluidas || r.desde > totalCopias) break;
      long long rango = r.hasta - r.desde;
      if (exceso > rango)
        exceso -= rango;
      else
        rango = exceso;
      Cargo x;
      x.descripcion = "COPIAS ADICIONALES EN CONTRATO GLOBAL RANGO " + std::to_string(n + 1);
      x.periodo = periodo;
      x.tomadas = rango;
      x.valorCopia = r.valor;
      x.total = Decimal(rango).mul(r.valor, 2);
      filas.push_back(x);
    }
  } else if (c.global) {
    Cargo g;
    g.descripcion = "VALOR GLOBAL DEL CONTRATO";
    g.global = true;
    g.total = c.valorGlobal;
    filas.push_back(g);
  }
  return filas;
}

Decimal subtotal(const std::vector<Cargo>& cargos) {
  Decimal suma;
  for (const Cargo& c : cargos) suma = (suma + c.total).truncate(2);
  return (suma + Decimal::fromString("0.50")).truncate(0);
}

Vista vistaContable(const Decimal& subtotalFactura, const Parametros& p, const Banderas& b) {
  // The books take every amount of the preview by its size: a month whose
  // charges add to less than nothing still posts its income as a credit.
  const Decimal subtotal = subtotalFactura.abs();
  Vista v;
  v.filas.push_back({p.ingreso, "ST", {}, {}, {}, subtotal});
  if (p.porIva > Decimal()) v.filas.push_back({p.cuentaIva, "IV", subtotal, {}, p.porIva, {}});
  const Decimal porReteIva = porCiento(p.porIva, p.porAnticipoIva).truncate(3);
  v.filas.push_back({p.anticipoRenta, "RF", subtotal, p.topeRenta, p.porRenta, {}});
  v.filas.push_back({p.cuentaCree1, "RR", subtotal, p.topeRenta, p.tarifaCree, {}});
  v.filas.push_back({p.cuentaCree2, "RA", subtotal, p.topeRenta, p.tarifaCree, {}});
  v.filas.push_back({p.anticipoIva, "RV", subtotal, p.topeRenta, porReteIva, {}});
  v.filas.push_back({p.anticipoIca, "RC", subtotal, p.topeRenta, p.porIca, {}});

  v.total = subtotal.truncate(0);
  for (FilaContable& f : v.filas) {
    const bool sobreTope = f.base >= f.tope;
    const Decimal valor = redondeado(f.base, f.porc.truncate(f.tipo == "IV" ? 2 : 3));
    if (f.tipo == "IV" && b.exento == 0) {
      f.valor = v.iva = valor;
      v.total += valor;
    } else if (f.tipo == "RF" && b.agente == 1 && sobreTope) {
      f.valor = v.renta = valor;
      v.total -= valor;
    } else if (f.tipo == "RR" && sobreTope) {
      f.valor = v.cree = valor;
    } else if (f.tipo == "RA" && sobreTope) {
      f.valor = valor;
    } else if (f.tipo == "RV" && b.agente == 1 && b.gran == 1 && b.exento == 0 && sobreTope) {
      f.valor = v.reteIva = valor;
      v.total -= valor;
    } else if (f.tipo == "RC" && b.agente == 1 && b.gran == 1 && b.ica == 1 && sobreTope) {
      f.valor = v.ica = valor;
      v.total -= valor;
    }
  }
  v.total = v.total.abs();
  return v;
}

}  // namespace teskal::sales::lumb
