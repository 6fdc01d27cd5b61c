// The trial balances on the report builder: REPORTE-FIN-BALPRU, -BALPRU-TER
// (headings, accounts, third parties, group totals, a grand total) and
// -BALPRUNIV (every account down to a level, the classes' grand total).
#include <map>

#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/estados/estados.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {
namespace {

// The work tables' fixed readings, by the run key, in the orders the
// walks below rely on: every heading before the accounts under it, an
// account's own row before its third parties', these by name.
constexpr const char* kLeerBalpru =
    "SELECT temp_cod, temp_nom, temp_nat, temp_ma, temp_sumdesc, temp_niv, temp_sa, temp_db, "
    "temp_cr, temp_sf FROM rep_balpru WHERE corrida = ? ORDER BY temp_cod";
constexpr const char* kLeerBalpruNiv =
    "SELECT temp_cod, temp_nom, temp_nat, temp_ma, temp_sumdesc, temp_niv, temp_sa, temp_db, "
    "temp_cr, temp_sf FROM rep_balpru WHERE corrida = ? AND temp_niv <= ? ORDER BY temp_cod";
constexpr const char* kLeerBalpruTer =
    "SELECT temp_cod, temp_ter, temp_nom, temp_nat, temp_ma, temp_niv, temp_sa, temp_db, temp_cr, "
    "temp_sf FROM rep_balpru_ter WHERE corrida = ? ORDER BY temp_cod, temp_ma DESC, temp_nom";
// The same, the third parties by number after their account's row.
constexpr const char* kLeerBalpruTerPorNumero =
    "SELECT temp_cod, temp_ter, temp_nom, temp_nat, temp_ma, temp_niv, temp_sa, temp_db, temp_cr, "
    "temp_sf FROM rep_balpru_ter WHERE corrida = ? ORDER BY temp_cod, temp_ter";

struct FilaBalanza {
  std::string codigo;  // 20
  long long tercero = -1;
  std::string nombre;      // 100
  std::string naturaleza;  // 3
  std::string mayor;       // 3
  int nivel = 0;
  Decimal anterior, debito, credito, final_;
};

// The row's columns in the order the reports read them, each named while read.
FilaBalanza leerFila(data::Recordset& rs, bool conTercero) {
  auto& paso = camposInformes().metodoError;
  const auto campo = [&](const char* nombre) -> const data::Field {
    paso = nombre;
    return rs[nombre];
  };
  FilaBalanza x;
  x.codigo = campo("temp_cod").str(20);
  if (conTercero) x.tercero = campo("temp_ter").int64();
  x.nombre = campo("temp_nom").str(100);
  x.naturaleza = campo("temp_nat").str(3);
  x.mayor = campo("temp_ma").str(3);
  if (!conTercero) campo("temp_sumdesc");
  const std::int64_t nivel = campo("temp_niv").int64();
  x.nivel = static_cast<int>(nivel < 0 ? -nivel : nivel);
  x.anterior = campo("temp_sa").decimal();
  x.debito = campo("temp_db").decimal().abs();
  x.credito = campo("temp_cr").decimal().abs();
  x.final_ = campo("temp_sf").decimal();
  return x;
}

std::string recortado(const std::string& s) { return common::sinBlancosFinales(s); }
// The first n characters (not bytes), blank-filled.
std::string primeros(const std::string& s, std::size_t n) {
  return records::formatMask(s, "x(" + std::to_string(n) + ")");
}
// The name up to its last non-blank, then its first n characters: a cut that
// ends on a blank keeps it.
std::string nombreCortado(const std::string& s, std::size_t n) {
  const std::string nombre = recortado(s);
  const std::string cortado = primeros(nombre, n);
  return recortado(cortado) == nombre ? nombre : cortado;
}

struct Totales {
  Decimal anterior, debito, credito, final_;
  // Balances by the nature: a credit account lowers them; debits and credits add.
  void sumar(const FilaBalanza& x) {
    if (x.naturaleza == "Deb") {
      anterior += x.anterior;
      final_ += x.final_;
    } else {
      anterior -= x.anterior;
      final_ -= x.final_;
    }
    debito += x.debito;
    credito += x.credito;
  }
};

RegistroInforme& montos(RegistroInforme& r, const Decimal& sa, const Decimal& db, const Decimal& cr,
                        const Decimal& sf) {
  return r.agregar(saldoEstado(sa))
      .agregar("|")
      .agregar(sumaEstado(db))
      .agregar("|")
      .agregar(sumaEstado(cr))
      .agregar("|")
      .agregar(saldoEstado(sf))
      .agregar("|");
}

void escribirTotalGeneral(ArchivoInforme& a, const Totales& t) {
  RegistroInforme r;
  r.agregar("|totalgen|TOTAL GENERAL DEL INFORME|");
  a.escribir(montos(r, t.anterior, t.debito, t.credito, t.final_));
}

// The company record of a period, the level after it when given, and the
// tax-id record when the tree prints it.
void escribirEncabezadoPeriodo(ArchivoInforme& a, const PeriodoInforme& p,
                               const FormaBalance& forma, const std::string& nivel = {}) {
  RegistroInforme r = registroEmpresa();
  r.agregar("|").agregar(p.inicial).agregar("|").agregar(p.final_).agregar("|");
  if (!nivel.empty()) r.agregar(nivel).agregar("|");
  a.escribir(r);
  if (forma.registroNit) escribirNitEmpresa(a);
}

// The walk of the trial balances with groups: a heading opens its group and
// is kept by its level; a row of a lower level than the one before closes
// the groups in between, deepest first, then a layout record before the next
// row (a page break before a new class when the tree asks for it); the end
// closes them down to the classes and the grand total follows.
std::size_t escribirBalanza(ArchivoInforme& a, data::Recordset& rs, bool conTercero,
                            const FormaBalance& forma) {
  struct Grupo {
    std::string nombre;  // 60
    Decimal anterior, debito, credito, final_;
  };
  std::map<int, Grupo> grupos;  // by level: as deep as the chart goes
  Totales total;
  int anteriorNivel = 0;
  std::size_t filas = 0;
  const auto cerrar = [&](int hasta) {
    for (int l = anteriorNivel - 1; l >= hasta; --l) {
      const Grupo& g = grupos[l];
      RegistroInforme r;
      r.agregar("|total|")
          .agregar(std::string(static_cast<std::size_t>(l), ' '))
          .agregar("TOTAL ")
          .agregar(primeros(g.nombre, 46))
          .agregar("|");
      a.escribir(montos(r, g.anterior, g.debito, g.credito, g.final_));
    }
  };
  for (; !rs.eof(); common::filaSiguiente(rs), ++filas) {
    const FilaBalanza x = leerFila(rs, conTercero);
    if (filas > 0 && x.nivel < anteriorNivel) {
      cerrar(x.nivel);
      a.comando(forma.paginaPorClase && x.nivel == 1 ? "\\NP" : "\\N");
    }
    const std::string sangria(static_cast<std::size_t>(x.nivel), ' ');
    const bool deTercero = x.tercero != -1;
    if (x.mayor == "May") {
      a.escribir(RegistroInforme()
                     .agregar("|mayor|")
                     .agregar(recortado(x.codigo))
                     .agregar("|")
                     .agregar(sangria)
                     .agregar(recortado(x.nombre))
                     .agregar("|"));
      grupos[x.nivel] = {primeros(x.nombre, 60), x.anterior, x.debito, x.credito, x.final_};
    } else if (!deTercero || forma.terceroComoCuenta) {
      // Every detail line counts in the grand total: with its third parties
      // as detail lines, an account counts once by itself and once by them.
      total.sumar(x);
      RegistroInforme r;
      r.agregar("|auxiliar|")
          .agregar(x.codigo)
          .agregar("|")
          .agregar(sangria)
          .agregar(primeros(x.nombre, 45))
          .agregar("|");
      a.escribir(montos(r, x.anterior, x.debito, x.credito, x.final_));
    } else if (!x.anterior.isZero() || !x.debito.isZero() || !x.credito.isZero() ||
               !x.final_.isZero()) {
      RegistroInforme r;
      r.agregar("|tercero|")
          .agregar(records::formatMask(Decimal(x.tercero < 0 ? -x.tercero : x.tercero), "Z(18)"))
          .agregar("|   ")
          .agregar(sangria)
          .agregar(primeros(x.nombre, 45))
          .agregar("|");
      a.escribir(montos(r, x.anterior, x.debito, x.credito, x.final_));
    }
    anteriorNivel = x.nivel % 100;
  }
  if (filas == 0) return 0;
  cerrar(1);
  escribirTotalGeneral(a, total);
  return filas;
}

// The code of a list's chosen entry: its first five characters, blank for all.
std::string codigoListaEstado(PanelInformes& f, const char* lista) {
  return records::formatMask(f.combo(lista).text(), "x(5)");
}

bool cierreIncluido(PanelInformes& f) { return f.check("ChkCierre").value() != 0; }

}  // namespace

std::string condicionListas(PanelInformes& f) {
  std::string c;
  for (const auto& [lista, columna] :
       {std::pair{"CboSuc", "lmov_suc"}, {"CboCen", "lmov_cen"}, {"CboProy", "lmov_proy"}}) {
    const std::string codigo = codigoListaEstado(f, lista);
    if (!common::sinBlancosFinales(codigo).empty())
      c += std::string(" AND ") + columna + " = '" + codigo + "' ";
  }
  return c;
}

FormaBalance formaBalancePuntoDeVenta() {
  FormaBalance forma;
  forma.registroNit = false;
  forma.conCierre = true;
  forma.dimensiones = false;
  forma.paginaPorClase = true;
  forma.terceroComoCuenta = true;
  return forma;
}

bool reporteFinBalpru(PanelInformes& f, const FormaBalance& forma) {
  const std::string ctaIni = cuentaDelPanel(f, "TxtCtaIni");
  const std::string ctaFin = cuentaDelPanel(f, "TxtCtaFin");
  const PeriodoInforme p = leerPeriodo(f);
  std::string condicion = forma.dimensiones ? condicionListas(f) : "";
  if (!forma.conCierre && !cierreIncluido(f))
    condicion += " AND mae_comprobantes.com_ctb_mov <> 'C' ";
  CorridaEstado corrida(f);
  if (!corrida.correr("SP-BALPRU", p.inicial, p.final_, ctaIni, ctaFin, condicion)) return false;
  return ejecutarInforme(f, informeEstado("CTBBALP"), [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), kLeerBalpru, {corrida.clave()});
    if (rs.eof()) return 0;
    escribirEncabezadoPeriodo(a, p, forma);
    return escribirBalanza(a, rs, false, forma);
  });
}

bool reporteFinBalpruTer(PanelInformes& f, const FormaBalance& forma) {
  const std::string ctaIni = cuentaDelPanel(f, "TxtCtaIni");
  const std::string ctaFin = cuentaDelPanel(f, "TxtCtaFin");
  const PeriodoInforme p = leerPeriodo(f);
  const ClausulaTerceros clausula = clausulaTerceros(
      forma.terceroComoCuenta ? "" : f.text("TxtTer").text(), forma.conCierre || cierreIncluido(f));
  if (clausula.rehusada) {
    if (!clausula.rechazo.empty())
      forms::msgBox(clausula.rechazo, kTituloEstados, forms::mb::kCritical);
    return false;
  }
  CorridaEstado corrida(f);
  if (!corrida.correr("SP-BALPRU-TER", p.inicial, p.final_, ctaIni, ctaFin, clausula.texto))
    return false;
  return ejecutarInforme(f, informeEstado("CTBBALP"), [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(),
                       forma.terceroComoCuenta ? kLeerBalpruTerPorNumero : kLeerBalpruTer,
                       {corrida.clave()});
    if (rs.eof()) return 0;
    escribirEncabezadoPeriodo(a, p, forma);
    return escribirBalanza(a, rs, true, forma);
  });
}

bool reporteFinBalpruNiv(PanelInformes& f, const FormaBalance& forma) {
  const std::string ctaIni = cuentaDelPanel(f, "TxtCtaIni");
  const std::string ctaFin = cuentaDelPanel(f, "TxtCtaFin");
  const PeriodoInforme p = leerPeriodo(f);
  const std::string condicion =
      forma.conCierre || cierreIncluido(f) ? "" : " AND mae_comprobantes.com_ctb_mov <> 'C' ";
  CorridaEstado corrida(f);
  if (!corrida.correr("SP-BALPRU", p.inicial, p.final_, ctaIni, ctaFin, condicion)) return false;
  // The level typed, read once the procedure is built, as a number without
  // sign; a box that holds no number reads as 0, which lists nothing.
  const std::int64_t nivel = f.text("TxtNivel").value().abs().truncate(0).toInt64() % 1000000000;
  return ejecutarInforme(f, informeEstado("CTBBALPNIV"), [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), kLeerBalpruNiv, {corrida.clave(), nivel});
    if (rs.eof()) return 0;
    escribirEncabezadoPeriodo(a, p, forma, records::formatMask(Decimal(nivel % 1000), "ZZ9"));
    Totales total;
    std::size_t filas = 0;
    for (; !rs.eof(); common::filaSiguiente(rs), ++filas) {
      const FilaBalanza x = leerFila(rs, false);
      if (x.nivel == 1) total.sumar(x);
      RegistroInforme r;
      r.agregar(x.nivel == 1 ? "|grupo|" : "|mayor|")
          .agregar(recortado(x.codigo))
          .agregar("|")
          .agregar(std::string(static_cast<std::size_t>(x.nivel), ' '))
          .agregar(nombreCortado(x.nombre, 45))
          .agregar("|");
      a.escribir(montos(r, x.anterior, x.debito, x.credito, x.final_));
    }
    escribirTotalGeneral(a, total);
    return filas;
  });
}

}  // namespace teskal::reporting
