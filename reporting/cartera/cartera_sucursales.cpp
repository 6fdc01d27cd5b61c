// The receivables summary by branch: per receivable account and branch the
// year's debits, credits and balance up to the cut-off date, the totals,
// and the chart record of the balances by branch.
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "reporting/cartera/cartera.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {
namespace {

// The chart record holds 22 entries of 22 characters after "|grafico|".
constexpr std::size_t kEntradasGrafico = 22;

}  // namespace

// The placeholders stand in the order company, first day, cut-off, first account, last account,
// and the caller binds them so. Accounts are padded on the right with zeros to 20 characters to
// meet puc_cod, so 1305 is looked up as 1305 and 16 zeros. The outer join to mae_puc still drops
// unmatched accounts, since puc_tipo_cxc = 1 fails on NULL; a branch with no row in mae_sucursales
// stays, its name NULL. Within an account the largest balance comes first, which also decides who
// enters the chart record.
std::string sentenciaSucursalesCxc() {
  return "SELECT movctb_det_YYYY.lmov_cta, mae_puc.puc_nom AS puc_nom, "
         "movctb_det_YYYY.lmov_suc, mae_sucursales.nombre AS suc_nom, "
         "SUM(movctb_det_YYYY.lmov_debito) AS tdeb, SUM(movctb_det_YYYY.lmov_credito) AS tcre, "
         "SUM(movctb_det_YYYY.lmov_debito - movctb_det_YYYY.lmov_credito) AS tsal "
         "FROM movctb_det_YYYY INNER JOIN movctb_cab_YYYY ON movctb_det_YYYY.mov_id = "
         "movctb_cab_YYYY.id "
         "LEFT OUTER JOIN mae_sucursales ON movctb_det_YYYY.lmov_suc = mae_sucursales.cod AND "
         "movctb_cab_YYYY.empresa = mae_sucursales.empresa "
         "LEFT OUTER JOIN mae_puc ON movctb_cab_YYYY.empresa = mae_puc.empresa AND "
         "RPAD(movctb_det_YYYY.lmov_cta, 20, '0') = mae_puc.puc_cod AND "
         "YEAR(movctb_cab_YYYY.mov_fec) = mae_puc.puc_ano "
         "WHERE movctb_cab_YYYY.empresa = ? AND movctb_cab_YYYY.mov_fec BETWEEN ? AND ? "
         "AND movctb_cab_YYYY.mov_estado = 'Activo' AND movctb_det_YYYY.lmov_cta BETWEEN ? AND ? "
         "AND mae_puc.puc_tipo_cxc = 1 "
         "GROUP BY movctb_det_YYYY.lmov_cta, movctb_det_YYYY.lmov_suc, suc_nom, puc_nom "
         "ORDER BY lmov_cta ASC, tsal DESC";
}

std::string montoGrafico(const Decimal& v) {
  const Decimal entero = ultimosDigitos(v.truncate(0), 14);
  if (entero.isZero()) return std::string(15, ' ');
  const std::string t = entero.toString(0);
  return std::string(15 - t.size(), ' ') + t;
}

bool reporteTesSucursalesCxc(PanelInformes& f) {
  // DTPicker1 alone: the cut-off date, its year's January 1 the start.
  const PeriodoInforme corte = leerPeriodo(f);
  // This year sets the first day and, below, the tables that replace the YYYY marks, so the range
  // stays within one year's tables.
  const std::string ano = corte.ano;
  const std::string inicial = ano + "/01/01";
  const std::string final_ = corte.inicial;
  // The panel fields stay as this report read them: its January 1 and its
  // cut-off, not the second picker it never reads.
  camposInformes().fechaInicial = inicial;
  camposInformes().fechaFinal = final_;
  const std::string ctaIni = enAncho(f.text("TxtCtaIni").text(), 20);
  const std::string ctaFin = enAncho(f.text("TxtCtaFin").text(), 20);
  // A failed run leaves its data file, closed, with what it wrote.
  common::Informe informe = informeTesoreria("OpenRS", "TESCXCRESUMSUC");
  informe.dejaArchivoSiFalla = true;
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    // The year goes in before the lower-casing, while the YYYY marks still stand in capitals. The
    // account bounds are lower-cased along with the statement.
    rs.openForwardOnly(f.conexion(),
                       enMinusculas(data::substituteYear(sentenciaSucursalesCxc(), ano)),
                       {linkageEmpresa().codigo.value(), inicial, final_, enMinusculas(ctaIni),
                        enMinusculas(ctaFin)});
    // With no rows nothing is written, not even the company records, and the count returned is
    // zero.
    if (rs.eof()) return 0;
    a.escribir(registroEmpresa({inicial, final_}));
    a.escribir(registroNit());
    const ColumnasInforme c{rs};
    Decimal totDeb, totCre, totSal;
    // Filled row by row beside the detail lines but written last, after the totals. An entry
    // stands for an account and branch pair, so a branch may appear more than once.
    RegistroInforme grafico;
    grafico.agregar("|grafico|");
    std::size_t filas = 0;
    while (!rs.eof()) {
      const std::string cta = c.texto("lmov_cta", 20);
      const std::string nomCta = c.texto("puc_nom", 50);
      const std::string suc = c.texto("lmov_suc", 5);
      const std::string nomSuc = c.texto("suc_nom", 50);
      const Decimal deb = c.monto("tdeb");
      const Decimal cre = c.monto("tcre");
      const Decimal sal = c.monto("tsal");
      // The totals add the amounts as read, not their edited texts, and take in the rows the chart
      // leaves out.
      totDeb += deb;
      totCre += cre;
      totSal += sal;
      a.escribir(RegistroInforme()
                     .agregar("|totmov|")
                     .agregar(cta)
                     .agregar("|")
                     .agregar(nomCta)
                     .agregar("|")
                     .agregar(suc)
                     .agregar("|")
                     .agregar(nomSuc)
                     .agregar("|")
                     .agregar(montoMostrado(deb))
                     .agregar("|")
                     .agregar(montoMostrado(cre))
                     .agregar("|")
                     .agregar(diferenciaMostrada(sal))
                     .agregar("|"));
      // Later branches show in the detail lines only.
      if (filas < kEntradasGrafico)
        grafico.agregar(suc).agregar("|").agregar(montoGrafico(sal)).agregar("|");
      // Counts the rows and also closes the chart: rows 0 to 21 enter it, while the 23rd finds
      // filas at 22 and does not.
      ++filas;
      common::filaSiguiente(rs);
    }
    a.escribir(RegistroInforme()
                   .agregar("|totrep|")
                   .agregar(enAncho("TOTALES DE CUENTAS POR COBRAR", 100))
                   .agregar("|")
                   .agregar(montoMostrado(totDeb))
                   .agregar("|")
                   .agregar(montoMostrado(totCre))
                   .agregar("|")
                   .agregar(diferenciaMostrada(totSal))
                   .agregar("|"));
    a.escribir(grafico);
    return filas;
  });
}

}  // namespace teskal::reporting
