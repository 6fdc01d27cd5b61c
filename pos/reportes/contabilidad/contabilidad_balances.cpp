// The point of sale's trial balances and profit and loss statement on the
// report builder's work tables (reporting::STOREPROC), read only by the run's
// key: "Balance de Prueba" and "Balance de Prueba con Terceros" (CTBBALP,
// headings, details, group totals, a general total), "Balance de Prueba por
// Niveles" (CTBBALPNIV) and "Estado de Ganancias y Pérdidas" (CTBGYP).
#include <map>

#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "pos/reportes/contabilidad/contabilidad.h"
#include "pos/reportes/contabilidad/contabilidad_comun.h"
#include "reporting/balance_niveles.h"
#include "reporting/corrida_reporte.h"

namespace teskal::pos::reportes::contabilidad {
namespace {

using common::RegistroInforme;
using reporting::diferenciaMostrada;
using reporting::montoMostrado;

constexpr const char* kColumnas =
    "SELECT temp_cod, temp_nom, temp_nat, temp_ma, temp_niv, temp_sa, temp_db, temp_cr, temp_sf";
// Every prefix before the codes below it; an account's own row (third party
// -1) before its third parties', these by number.
constexpr const char* kLeerBalpru = " FROM rep_balpru WHERE corrida = ? ORDER BY temp_cod";
constexpr const char* kLeerBalpruTer =
    ", temp_ter FROM rep_balpru_ter WHERE corrida = ? ORDER BY temp_cod, temp_ter";
constexpr const char* kLeerBalpruNiv =
    " FROM rep_balpru WHERE corrida = ? AND temp_niv <= ? ORDER BY temp_cod";
constexpr const char* kLeerGyp =
    ", temp_grupogyp FROM rep_gyp WHERE corrida = ? AND temp_niv <= 3 ORDER BY temp_grupogyp, "
    "temp_cod";

struct FilaCtb {
  std::string codigo, nombre, naturaleza, mayor;
  int nivel = 0;
  Decimal anterior, debito, credito, final_;
  bool tercero = false;  // a third party's row of its account
  int grupo = 0;
};

FilaCtb leerFilaCtb(ventas::ConsultaVentas& q, bool conTercero, bool conGrupo) {
  FilaCtb x;
  x.codigo = q.texto("temp_cod", 20);
  x.nombre = q.texto("temp_nom", 100);
  x.naturaleza = q.texto("temp_nat", 3);
  x.mayor = q.texto("temp_ma", 3);
  x.nivel = static_cast<int>(q.numero("temp_niv").abs().toInt64() % 100);
  x.anterior = q.numero("temp_sa");
  x.debito = q.numero("temp_db").abs();
  x.credito = q.numero("temp_cr").abs();
  x.final_ = q.numero("temp_sf");
  if (conTercero) x.tercero = q.numero("temp_ter") != Decimal(-1);
  if (conGrupo) x.grupo = static_cast<int>(q.numero("temp_grupogyp").toInt64() % 10);
  return x;
}

struct TotalesCtb {
  Decimal anterior, debito, credito, final_;
  void sumar(const FilaCtb& x) {
    const bool deb = x.naturaleza == "Deb";
    anterior += deb ? x.anterior : -x.anterior;
    final_ += deb ? x.final_ : -x.final_;
    debito += x.debito;
    credito += x.credito;
  }
};

RegistroInforme& montosCtb(RegistroInforme& r, const Decimal& sa, const Decimal& db,
                           const Decimal& cr, const Decimal& sf) {
  return r.agregar(diferenciaMostrada(sa))
      .agregar("|")
      .agregar(montoMostrado(db))
      .agregar("|")
      .agregar(montoMostrado(cr))
      .agregar("|")
      .agregar(diferenciaMostrada(sf))
      .agregar("|");
}

void totalGeneralCtb(common::ArchivoInforme& a, const TotalesCtb& t) {
  RegistroInforme r;
  r.agregar("|totalgen|TOTAL GENERAL DEL INFORME|");
  a.escribir(montosCtb(r, t.anterior, t.debito, t.credito, t.final_));
}

RegistroInforme registroPeriodoBal(const reporting::PeriodoInforme& per) {
  RegistroInforme r = registroEmpresaCtb();
  r.agregar("|").agregar(per.inicial).agregar("|").agregar(per.final_).agregar("|");
  return r;
}

// The trial balance's walk: a heading keeps its figures by level; a row of
// a lower level closes the groups in between, deepest first, and the next
// row is spaced from them, or a new class starts a page. The chart's depth
// is the walk's: no level is cut.
std::size_t escribirBalanzaCtb(common::ArchivoInforme& a, ventas::ConsultaVentas& q,
                               bool conTercero) {
  struct Grupo {
    std::string nombre;
    Decimal anterior, debito, credito, final_;
  };
  std::map<int, Grupo> grupos;
  TotalesCtb total;
  bool espaciar = false;
  std::size_t filas = 0;
  FilaCtb x = leerFilaCtb(q, conTercero, false);
  while (true) {
    ++filas;
    if (espaciar) {
      a.escribir(RegistroInforme().agregar(">{\\N}"));
      espaciar = false;
    }
    const std::string sangria(static_cast<std::size_t>(x.nivel), ' ');
    if (x.mayor == "May" && !x.tercero) {
      a.escribir(RegistroInforme()
                     .agregar("|mayor|")
                     .agregar(recorteCtb(x.codigo))
                     .agregar("|")
                     .agregar(sangria)
                     .agregar(recorteCtb(x.nombre))
                     .agregar("|"));
      grupos[x.nivel] = {anchoCtb(x.nombre, 60), x.anterior, x.debito, x.credito, x.final_};
    } else {
      // A third party's row repeats its account's figures in part: only the
      // account's own row counts in the general total.
      if (!x.tercero) total.sumar(x);
      RegistroInforme r;
      r.agregar("|auxiliar|")
          .agregar(x.codigo)
          .agregar("|")
          .agregar(sangria)
          .agregar(anchoCtb(x.nombre, 45))
          .agregar("|");
      a.escribir(montosCtb(r, x.anterior, x.debito, x.credito, x.final_));
    }
    const int previo = x.nivel;
    q.siguiente();
    const bool fin = q.fin();
    if (!fin) x = leerFilaCtb(q, conTercero, false);
    const int nuevo = fin ? 1 : x.nivel;
    if (nuevo < previo) {
      espaciar = true;
      for (int l = previo - 1; l >= nuevo; --l) {
        const Grupo& g = grupos[l];
        RegistroInforme r;
        r.agregar("|total|")
            .agregar(std::string(static_cast<std::size_t>(l), ' '))
            .agregar("TOTAL ")
            .agregar(anchoCtb(g.nombre, 46))
            .agregar("|");
        a.escribir(montosCtb(r, g.anterior, g.debito, g.credito, g.final_));
      }
      if (nuevo == 1 && !fin) {
        a.escribir(RegistroInforme().agregar(">{\\NP}"));
        espaciar = false;
      }
    }
    if (fin) break;
  }
  totalGeneralCtb(a, total);
  return filas;
}

std::string cuentaBalance(reporting::PanelInformes& p, const char* caja) {
  return anchoCtb(p.text(caja).text(), 20);
}

bool balanzaCtb(reporting::PanelInformes& p, const char* metodo, const char* codigo,
                bool conTercero) {
  const std::string ctaIni = cuentaBalance(p, "TxtCtaIni");
  const std::string ctaFin = cuentaBalance(p, "TxtCtaFin");
  const reporting::PeriodoInforme per = reporting::leerPeriodo(p);
  reporting::CorridaReporte corrida(p, kTituloBalance);
  if (!corrida.correr(codigo, per.inicial, per.final_, ctaIni, ctaFin, "")) return false;
  const std::string sql = std::string(kColumnas) + (conTercero ? kLeerBalpruTer : kLeerBalpru);
  return reporting::ejecutarInforme(p, informeBalanceCtb(metodo, "CTBBALP"),
                                    [&](common::ArchivoInforme& a) -> std::size_t {
                                      ventas::ConsultaVentas q;
                                      q.abrir(p.conexion(), sql, {corrida.clave()});
                                      std::size_t n = 0;
                                      if (!q.fin()) {
                                        a.escribir(registroPeriodoBal(per));
                                        n = escribirBalanzaCtb(a, q, conTercero);
                                      }
                                      q.cerrar();
                                      return n;
                                    });
}

// A level line of the statements by level: its section, code, name indented
// by its level and cut to 45, and its four figures.
RegistroInforme lineaNivel(std::string seccion, const FilaCtb& x) {
  RegistroInforme r;
  r.agregar(seccion)
      .agregar(recorteCtb(x.codigo))
      .agregar("|")
      .agregar(std::string(static_cast<std::size_t>(x.nivel), ' '))
      .agregar(recorteCtb(anchoCtb(x.nombre, 45)))
      .agregar("|");
  return r;
}

}  // namespace

std::string sentenciaLeerBalpru() { return std::string(kColumnas) + kLeerBalpru; }

bool reporteFinBalpru(reporting::PanelInformes& p) {
  return balanzaCtb(p, "REPORTE-FIN-BALPRU", "SP-BALPRU", false);
}

bool reporteFinBalpruTer(reporting::PanelInformes& p) {
  return balanzaCtb(p, "REPORTE-FIN-BALPRU-TER", "SP-BALPRU-TER", true);
}

bool reporteFinBalpruNiv(reporting::PanelInformes& p) {
  // The level box as a number without sign; 0 or no number lists nothing,
  // so it is refused before the builder runs.
  const std::string texto = recorteCtb(p.text("TxtNivel").text());
  const bool numero =
      !texto.empty() && texto.find_first_not_of("0123456789. +-") == std::string::npos;
  const std::int64_t nivel =
      numero ? Decimal::fromString(texto).abs().truncate(0).toInt64() % 1000000000 : 0;
  if (nivel == 0) {
    forms::msgBox("El nivel de cuenta debe ser un número mayor que cero", kTituloBalance,
                  forms::mb::kCritical);
    return false;
  }
  const std::string ctaIni = cuentaBalance(p, "TxtCtaIni");
  const std::string ctaFin = cuentaBalance(p, "TxtCtaFin");
  const reporting::PeriodoInforme per = reporting::leerPeriodo(p);
  reporting::CorridaReporte corrida(p, kTituloBalance);
  if (!corrida.correr("SP-BALPRU", per.inicial, per.final_, ctaIni, ctaFin, "")) return false;
  return reporting::ejecutarInforme(
      p, informeBalanceCtb("REPORTE-FIN-BALPRUNIV", "CTBBALPNIV"),
      [&](common::ArchivoInforme& a) -> std::size_t {
        ventas::ConsultaVentas q;
        q.abrir(p.conexion(), std::string(kColumnas) + kLeerBalpruNiv, {corrida.clave(), nivel});
        std::size_t filas = 0;
        if (!q.fin()) {
          RegistroInforme e = registroPeriodoBal(per);
          e.agregar(records::formatMask(Decimal(nivel % 1000), "ZZ9")).agregar("|");
          a.escribir(e);
          TotalesCtb total;
          for (; !q.fin(); q.siguiente(), ++filas) {
            const FilaCtb x = leerFilaCtb(q, false, false);
            if (x.nivel == 1) total.sumar(x);
            RegistroInforme r = lineaNivel(x.nivel == 1 ? "|grupo|" : "|mayor|", x);
            a.escribir(montosCtb(r, x.anterior, x.debito, x.credito, x.final_));
          }
          totalGeneralCtb(a, total);
        }
        q.cerrar();
        return filas;
      });
}

bool reporteFinGyp(reporting::PanelInformes& p) {
  // From the first of the cut-off's month to the cut-off.
  reporting::PeriodoInforme per = reporting::leerPeriodo(p);
  per.final_ = per.inicial;
  per.inicial = per.final_.substr(0, 8) + "01";
  auto& campos = reporting::camposInformes();
  campos.fechaInicial = per.inicial;
  campos.fechaFinal = per.final_;
  const std::string ctaIni = cuentaBalance(p, "TxtCtaIni");
  const std::string ctaFin = cuentaBalance(p, "TxtCtaFin");
  reporting::CorridaReporte corrida(p, kTituloBalance);
  if (!corrida.correr("SP-GYP", per.inicial, per.final_, ctaIni, ctaFin, "")) return false;
  return reporting::ejecutarInforme(
      p, informeBalanceCtb("REPORTE-FIN-GYP", "CTBGYP"),
      [&](common::ArchivoInforme& a) -> std::size_t {
        ventas::ConsultaVentas q;
        q.abrir(p.conexion(), std::string(kColumnas) + kLeerGyp, {corrida.clave()});
        std::size_t filas = 0;
        if (!q.fin()) {
          RegistroInforme e = registroEmpresaCtb();
          e.agregar("|ACUMULADO A|").agregar(per.final_).agregar("|");
          a.escribir(e);
          TotalesCtb total;
          for (; !q.fin(); q.siguiente(), ++filas) {
            const FilaCtb x = leerFilaCtb(q, false, true);
            if (x.nivel == 1) total.sumar(x);
            // Only the balance is computed: the three fields before it stay blank.
            RegistroInforme r =
                lineaNivel("|" + std::to_string(x.grupo) + (x.nivel == 1 ? "grupo|" : "mayor|"), x);
            for (int i = 0; i < 3; ++i) r.agregar(std::string(23, ' ')).agregar("|");
            r.agregar(diferenciaMostrada(x.final_)).agregar("|");
            a.escribir(r);
          }
          totalGeneralCtb(a, total);
        }
        q.cerrar();
        return filas;
      });
}

}  // namespace teskal::pos::reportes::contabilidad
