// The journal books, REPORTE-OFI-LIBDIACOM (by voucher type) and
// -LIBDIACTA (by account): per (type, account) the debits and credits of the
// from-date's year (opening-balance types out, and so is a type the company
// lacks, its mark being no value; annulled vouchers out), whole
// months from the monthly totals and a partial first or last month from its
// lines. And REPORTE-OFI-FOLIOS, the numbered folio sheets.
#include <chrono>
#include <cstdio>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/impuestos/impuestos.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {
namespace {

// Bound: company, first and last whole month, then the two line ranges
// (NULL when not needed), the company for the voucher types and the chart.
constexpr const char* kDiario =
    "SELECT x.mov_tipo, IFNULL(MAX(c.com_nom), '') AS com_nom, x.cuenta AS lmov_cta, "
    "IFNULL(MAX(p.puc_nom), '') AS puc_nom, SUM(x.deb) AS deb, SUM(x.cre) AS cre FROM ("
    "SELECT t.mov_tipo, t.cuenta, t.debito AS deb, t.credito AS cre FROM movctb_totmes_YYYY t "
    "WHERE t.empresa = ? AND t.mes BETWEEN ? AND ? AND t.lineas > 0 "
    "UNION ALL "
    "SELECT k.mov_tipo, d.lmov_cta, d.lmov_debito, d.lmov_credito FROM movctb_cab_YYYY k "
    "JOIN movctb_det_YYYY d ON d.mov_id = k.id "
    "WHERE k.empresa = ? AND k.mov_estado = 'Activo' "
    "AND (k.mov_fec BETWEEN ? AND ? OR k.mov_fec BETWEEN ? AND ?)) x "
    "LEFT JOIN mae_comprobantes c ON c.empresa = ? AND c.com_cod = x.mov_tipo "
    "LEFT JOIN mae_puc p ON p.empresa = ? AND p.puc_ano = ? AND p.puc_cod = RPAD(x.cuenta, 20, "
    "'0') "
    "WHERE c.com_ctb_mov <> 'S' "
    "GROUP BY x.mov_tipo, x.cuenta ";

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;
using std::chrono::year_month_day_last;

std::optional<year_month_day> fechaPanel(std::string_view t) {
  int a = 0, m = 0, d = 0;
  if (t.size() != 10 || std::sscanf(std::string(t).c_str(), "%4d/%2d/%2d", &a, &m, &d) != 3)
    return std::nullopt;
  const year_month_day f{year(a), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
  if (!f.ok()) return std::nullopt;
  return f;
}

std::string fechaSql(const year_month_day& f) {
  const auto dos = [](unsigned n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  std::string r = std::to_string(static_cast<int>(f.year()));
  r += '-';
  r += dos(static_cast<unsigned>(f.month()));
  r += '-';
  r += dos(static_cast<unsigned>(f.day()));
  return r;
}

data::Value tramo(const std::optional<std::pair<std::string, std::string>>& t, bool fin) {
  if (!t) return data::Value();
  return data::Value::date(fin ? t->second : t->first);
}

struct Libro {
  const char* plantilla;
  const char* orden;
  bool porCuenta;
};

bool libroDiario(PanelInformes& f, const Libro& libro) {
  const PeriodoInforme p = leerPeriodo(f);
  // The dates are taken as they come: one that is no day selects nothing.
  const auto tramos = tramosDiario(p.inicial, p.final_);
  const std::uint64_t empresa = linkageEmpresa().codigo.value();
  // No rows: the report program all the same, with no message; the
  // hourglass only once there are rows.
  Informe informe = informeEstado(libro.plantilla);
  informe.programaSinRegistros = true;
  informe.reloj = common::Informe::Reloj::alPrimerRegistro;
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    if (!tramos) return 0;
    data::Recordset rs;
    camposInformes().metodoError = "OpenRS";
    rs.openForwardOnly(
        f.conexion(), data::substituteYear(std::string(kDiario) + libro.orden, tramos->anio),
        {empresa, tramos->mesDesde, tramos->mesHasta, empresa, tramo(tramos->lineas1, false),
         tramo(tramos->lineas1, true), tramo(tramos->lineas2, false), tramo(tramos->lineas2, true),
         empresa, empresa, tramos->anio});
    if (rs.eof()) return 0;
    RegistroInforme e = registroEmpresa();
    a.escribir(e.agregar("|").agregar(p.inicial).agregar("|").agregar(p.final_).agregar("|"));
    escribirNitEmpresa(a);
    auto& paso = camposInformes().metodoError;
    const auto campo = [&](const char* nombre) {
      paso = nombre;
      return rs[nombre];
    };
    // The group: the type (its code, 5) or the account as posted (20).
    std::string grupo, nombreGrupo;
    Decimal grupoDeb, grupoCre, totalDeb, totalCre;
    std::size_t filas = 0;
    const auto cerrar = [&] {
      totalDeb += grupoDeb;
      totalCre += grupoCre;
      a.escribir(RegistroInforme()
                     .agregar("|totcom|")
                     .agregar(grupo, 20)
                     .agregar("|")
                     .agregar(nombreGrupo, 100)
                     .agregar("|")
                     .agregar(sumaEstado(grupoDeb))
                     .agregar("|")
                     .agregar(sumaEstado(grupoCre))
                     .agregar("|"));
    };
    for (; !rs.eof(); ++filas) {
      const std::string tipo = campo("mov_tipo").str(5);
      const std::string comNom = campo("com_nom").str(libro.porCuenta ? 50 : 100);
      const std::string cuenta = campo("lmov_cta").str(20);
      const std::string pucNom = campo("puc_nom").str(libro.porCuenta ? 100 : 50);
      // Sums without sign: a negative one is held, added and printed as its
      // absolute value.
      const Decimal deb = campo("deb").decimal().abs();
      const Decimal cre = campo("cre").decimal().abs();
      const std::string clave = libro.porCuenta ? cuenta : tipo;
      if (filas == 0 || clave != grupo) {
        if (filas > 0) cerrar();
        grupo = clave;
        nombreGrupo = libro.porCuenta ? pucNom : comNom;
        grupoDeb = grupoCre = Decimal();
        a.escribir(RegistroInforme()
                       .agregar(libro.porCuenta ? "|cuenta|" : "|comprobante|")
                       .agregar(grupo)
                       .agregar("|")
                       .agregar(nombreGrupo)
                       .agregar("|"));
      }
      grupoDeb += deb;
      grupoCre += cre;
      a.escribir(RegistroInforme()
                     .agregar("|detalle|")
                     .agregar(libro.porCuenta ? tipo : cuenta)
                     .agregar("|")
                     .agregar(libro.porCuenta ? comNom : pucNom, 40)
                     .agregar("|")
                     .agregar(sumaEstado(deb))
                     .agregar("|")
                     .agregar(sumaEstado(cre))
                     .agregar("|"));
      common::filaSiguiente(rs);  // a failure here names the last column read
    }
    cerrar();
    a.escribir(RegistroInforme()
                   .agregar("|totdiario|")
                   .agregar(sumaEstado(totalDeb))
                   .agregar("|")
                   .agregar(sumaEstado(totalCre))
                   .agregar("|"));
    return filas;
  });
}

// A number box's integer part without sign.
std::uint64_t numeroFolio(PanelInformes& f, const char* caja) {
  const Decimal v = f.text(caja).value().abs().truncate(0);
  return v > Decimal(999999999999999LL) ? 999999999999999ULL
                                        : static_cast<std::uint64_t>(v.toInt64());
}

}  // namespace

std::optional<TramosDiario> tramosDiario(std::string_view desde, std::string_view hasta) {
  const auto d = fechaPanel(desde);
  auto h = fechaPanel(hasta);
  if (!d || !h) return std::nullopt;
  TramosDiario t;
  t.anio = static_cast<int>(d->year());
  const year_month_day finAnio{d->year(), month(12), day(31)};
  if (*h > finAnio) h = finAnio;
  if (*d > *h) return t;  // nothing: no month, no lines
  const unsigned m1 = static_cast<unsigned>(d->month()), m2 = static_cast<unsigned>(h->month());
  const auto ultimo = [](const year_month_day& x) {
    return year_month_day{year_month_day_last(x.year(), x.month() / std::chrono::last)};
  };
  const bool inicioEntero = d->day() == day(1);
  const bool finEntero = *h == ultimo(*h);
  if (m1 == m2) {
    if (inicioEntero && finEntero)
      t.mesDesde = t.mesHasta = static_cast<int>(m1);
    else
      t.lineas1 = {fechaSql(*d), fechaSql(*h)};
    return t;
  }
  t.mesDesde = static_cast<int>(inicioEntero ? m1 : m1 + 1);
  t.mesHasta = static_cast<int>(finEntero ? m2 : m2 - 1);
  if (t.mesDesde > t.mesHasta) t.mesDesde = 1, t.mesHasta = 0;
  if (!inicioEntero) t.lineas1 = {fechaSql(*d), fechaSql(ultimo(*d))};
  if (!finEntero)
    t.lineas2 = {fechaSql(year_month_day{h->year(), h->month(), day(1)}), fechaSql(*h)};
  return t;
}

bool reporteOfiLibDiaCom(PanelInformes& f) {
  return libroDiario(f, {"CTBOFIDIACOM", "ORDER BY x.mov_tipo, x.cuenta", false});
}

bool reporteOfiLibDiaCta(PanelInformes& f) {
  return libroDiario(f, {"CTBOFIDIACTA", "ORDER BY x.cuenta, x.mov_tipo", true});
}

bool reporteOfiFolios(PanelInformes& f) {
  const std::string codigo = records::formatMask(f.text("TxtNumCod").text(), "x(5)");
  const std::uint64_t inicial = numeroFolio(f, "TxtNumIni");
  const std::uint64_t final_ = numeroFolio(f, "TxtNumFin");
  // A folio holds nine digits: a range past them is refused before any file.
  if (inicial > 999999999ULL || final_ > 999999999ULL) {
    forms::msgBox(kRangoFoliosInvalido, kTituloEstados, forms::mb::kCritical);
    return false;
  }
  // No sheet: the message, and the file with its header left where it is.
  Informe informe = informeEstado("CTBOFIFOLIO");
  informe.conservarArchivo = true;
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    const auto& o = linkageOtrosEmpresa();
    RegistroInforme e = registroEmpresa();
    a.escribir(e.agregar("|").agregar(o.nit.str()).agregar(" ").agregar(o.dv.str()).agregar("|"));
    escribirNitEmpresa(a);
    std::size_t hojas = 0;
    for (std::uint64_t n = inicial; n <= final_; ++n, ++hojas)
      a.escribir(RegistroInforme()
                     .agregar("|HOJA|")
                     .agregar(codigo, 5)
                     .agregar("|")
                     .agregar(records::formatMask(Decimal(static_cast<long long>(n)), "Z(12)"))
                     .agregar("|"));
    return hojas;
  });
}

}  // namespace teskal::reporting
