// The cash closing of the register over a range of days ("Cierre de Caja",
// TESCIERRE): a subtotal per voucher type and the totals by payment form in
// the order they are first met. The cash receipts ("Recibos de Caja") are
// the report library's (reporting/tesoreria/).
#include <array>
#include <string>
#include <vector>

#include "common/pos_records.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "pos/reportes/tesoreria/tesoreria.h"
#include "pos/reportes/tesoreria/tesoreria_comun.h"

namespace teskal::pos::reportes::tesoreria {
namespace {

using common::RegistroInforme;

// Each field is closed by the separator, the last one included, so a closing of one day reads
// ¬EMPRESA¬DEMO SAS¬2024/03/05¬2024/03/05¬. escribirCierre writes it once, ahead of the groups.
void registroEmpresaCaja(common::ArchivoInforme& a, const std::string& desde,
                         const std::string& hasta) {
  a.escribir(RegistroInforme()
                 .agregar("¬EMPRESA¬")
                 .agregar(empresaTes())
                 .agregar(kSepTes)
                 .agregar(desde)
                 .agregar(kSepTes)
                 .agregar(hasta)
                 .agregar(kSepTes));
}

// Both ends are text with the year in the first four characters, which periodoCaja and
// reporteTesCierre cut out by position.
struct PeriodoCaja {
  std::string desde, hasta;
};

// Besides returning the range, this leaves it in the shared report fields. The year kept there is
// the first day's, even when the range ends in a later one.
PeriodoCaja periodoCaja(reporting::PanelInformes& p) {
  PeriodoCaja r{ventas::fechaVentas(p.datePicker("DTPicker1")),
                ventas::fechaVentas(p.datePicker("DTPicker2"))};
  auto& campos = reporting::camposInformes();
  campos.ano = r.desde.substr(0, 4);
  campos.fechaInicial = r.desde;
  campos.fechaFinal = r.hasta;
  return r;
}

// The payment forms' totals, in the order first met; a form past the
// twentieth is counted in none.
struct FormaPagoCierre {
  // Empty while the slot is unused; otherwise the form's name on the ten characters escribirCierre
  // reads.
  std::string nombre;
  Decimal monto;
};
using TotalesCierre = std::array<FormaPagoCierre, 20>;

// Slots fill from the front, so the search ends either at the form's own slot or at the first free
// one, which the form then takes. The order of the array is therefore the order of first
// appearance.
void sumarFormaPago(TotalesCierre& t, const std::string& forma, const Decimal& monto) {
  const std::string blanco(10, ' ');
  for (FormaPagoCierre& e : t) {
    // A slot also counts as free when its name is ten blanks and its sum is zero. Its amount is
    // zero in both cases, so adding to it gives the new form's first amount.
    if (e.nombre.empty() || (e.nombre == blanco && e.monto.isZero())) {
      e.nombre = forma;
      e.monto = e.monto + monto;
      return;
    }
    if (e.nombre == forma) {
      e.monto = e.monto + monto;
      return;
    }
  }
}

// The query must already stand on a row, since the first is read before any test for the end. Rows
// must come sorted by type, because a group closes as soon as the type changes. The result is the
// number of detail rows written.
std::size_t escribirCierre(common::ArchivoInforme& a, ConsultaVentas& q, const PeriodoCaja& per) {
  registroEmpresaCaja(a, per.desde, per.hasta);
  TotalesCierre totales;
  // Five blanks, the width at which a type is read, so that a first row with any other type opens
  // its heading.
  std::string actual(5, ' ');
  Decimal subtotal;
  std::size_t filas = 0;
  // Reading a row also adds it to the payment form totals, so it must run exactly once per row.
  // The amount is cut to cents before any sum: 10.129 counts as 10.12 in the detail, the subtotal
  // and the totals alike.
  auto leer = [&](std::string& tipo, std::string& forma, Decimal& monto) {
    tipo = q.texto("tipo", 5);
    forma = q.texto("fpg_tipo", 10);
    monto = q.numero("total").truncate(2);
    sumarFormaPago(totales, forma, monto);
  };
  std::string tipo, forma;
  Decimal monto;
  leer(tipo, forma, monto);
  while (true) {
    if (actual != tipo) {
      a.escribir(RegistroInforme().agregar("¬tipodoc¬").agregar(tipo).agregar(kSepTes));
      actual = tipo;
      subtotal = Decimal();
    }
    ++filas;
    a.escribir(RegistroInforme()
                   .agregar("¬detalle¬")
                   .agregar(tipo)
                   .agregar(kSepTes)
                   .agregar(forma)
                   .agregar(kSepTes)
                   .agregar(montoTes(monto))
                   .agregar(kSepTes));
    subtotal = subtotal + monto;
    q.siguiente();
    const bool fin = q.fin();
    // After the last row there is nothing to read, and another call would count an amount again in
    // the totals.
    if (!fin) leer(tipo, forma, monto);
    // By now tipo may belong to the next group, so the subtotal goes out under actual. With FP
    // rows of 2,000.00 and 1,430.00 followed by an NC row, FP closes at 3,430.00 before the NC
    // heading is written.
    if (fin || actual != tipo) {
      a.escribir(RegistroInforme()
                     .agregar("¬tottipodoc¬")
                     .agregar(actual)
                     .agregar(kSepTes)
                     .agregar(montoTes(subtotal))
                     .agregar(kSepTes));
      subtotal = Decimal();
    }
    if (fin) break;
  }
  a.escribir(RegistroInforme().agregar("¬totalesfpago¬").agregar(kSepTes));
  for (const FormaPagoCierre& e : totales) {
    // The same test for a free slot as in sumarFormaPago; the first one found ends the list.
    if (e.nombre.empty() || (e.nombre == std::string(10, ' ') && e.monto.isZero())) break;
    a.escribir(RegistroInforme()
                   .agregar("¬totfpago¬")
                   .agregar(e.nombre)
                   .agregar(kSepTes)
                   .agregar(montoTes(e.monto))
                   .agregar(kSepTes));
  }
  a.escribir(RegistroInforme().agregar("¬fininforme¬").agregar(kSepTes));
  return filas;
}

}  // namespace

// The four parts joined whole (union all): two rows alike, such as a credit
// note's two receivable accounts returning the same amount, are two sums the
// closing counts.
std::string sentenciaCierre() {
  // The union takes its column names from the first part, so fpg_tipo also names what later parts
  // call tipo_pago, and the final order by sorts all four together. Only day bases and sales are
  // limited to the register; receipts and return notes are the whole company's. Notes count
  // negative, one row per account, and an account absent from that year's mae_puc falls under
  // Efectivo. Accounts are padded with zeros to 20 characters to match it: 130505 becomes
  // 13050500000000000000.
  return "select 'Base Día' as tipo, 'Efectivo' as fpg_tipo, sum(base_valor) as total"
         " from movpos_base where empresa = ? and caja = ? and base_fecha between ? and ?"
         " group by tipo, fpg_tipo"
         " union all select movinv_cab_YYYY.cab_tip as tipo,"
         " if(movinv_fpg_YYYY.fpg_fpago = 'Crédito', 'CxC', movinv_fpg_YYYY.fpg_tipo) as fpg_tipo,"
         " sum(movinv_fpg_YYYY.fpg_valor) as total"
         " from movinv_fpg_YYYY inner join movinv_cab_YYYY"
         " on movinv_fpg_YYYY.cab_id = movinv_cab_YYYY.cab_id"
         " where movinv_cab_YYYY.empresa = ? and movinv_cab_YYYY.cab_comenta = ?"
         " and movinv_cab_YYYY.cab_fec between ? and ? and movinv_cab_YYYY.cab_estado = 'Activo'"
         " group by movinv_fpg_YYYY.fpg_tipo, cab_tip"
         " union all select movctb_cab_YYYY.mov_tipo as tipo, ref_tipo_pago.tpago_nombre as "
         "tipo_pago,"
         " sum(movctb_det_YYYY.lmov_debito) as total"
         " from movctb_det_YYYY inner join movctb_cab_YYYY"
         " on movctb_det_YYYY.mov_id = movctb_cab_YYYY.id"
         " left outer join mae_comprobantes on movctb_cab_YYYY.empresa = mae_comprobantes.empresa"
         " and movctb_cab_YYYY.mov_tipo = mae_comprobantes.com_cod"
         " left outer join ref_tipo_pago on movctb_det_YYYY.lmov_fpago = ref_tipo_pago.tpago_id"
         " where movctb_cab_YYYY.empresa = ? and mae_comprobantes.com_rdc = true"
         " and movctb_cab_YYYY.mov_fec between ? and ? and movctb_det_YYYY.lmov_tiplin = 'pag'"
         " and movctb_cab_YYYY.mov_estado = 'Activo' group by tpago_nombre, mov_tipo"
         " union all select movctb_cab_YYYY.mov_tipo as tipo,"
         " case puc_tipo_cxc when true then 'CxC' else 'Efectivo' end as tipo_pago,"
         " sum(movctb_det_YYYY.lmov_credito * -1) as total"
         " from movctb_det_YYYY inner join movctb_cab_YYYY"
         " on movctb_det_YYYY.mov_id = movctb_cab_YYYY.id"
         " left outer join mae_comprobantes on movctb_cab_YYYY.empresa = mae_comprobantes.empresa"
         " and movctb_cab_YYYY.mov_tipo = mae_comprobantes.com_cod"
         " left outer join mae_puc on rpad(movctb_det_YYYY.lmov_cta, 20, '0') = mae_puc.puc_cod"
         " and movctb_cab_YYYY.empresa = mae_puc.empresa"
         " and year(movctb_cab_YYYY.mov_fec) = mae_puc.puc_ano"
         " where movctb_cab_YYYY.empresa = ? and mae_comprobantes.com_not = true"
         " and movctb_cab_YYYY.mov_origen = 'dvc' and movctb_cab_YYYY.mov_fec between ? and ?"
         " and movctb_det_YYYY.lmov_tiplin = 'CXC' and movctb_cab_YYYY.mov_estado = 'Activo'"
         " group by mov_tipo, lmov_cta order by tipo, fpg_tipo";
}

// The placeholders are positional, so this order must follow the statement's parts: company,
// register and dates for the first two, company and dates for the last two, 4 + 4 + 3 + 3 = 14
// values. A condition added to any part needs its value at the same place here.
std::vector<data::Value> valoresCierre(std::uint64_t empresa, std::string_view caja,
                                       std::string_view desde, std::string_view hasta) {
  const std::string c(caja), d(desde), h(hasta);
  return {empresa, c, d, h, empresa, c, d, h, empresa, d, h, empresa, d, h};
}

bool reporteTesCierre(reporting::PanelInformes& p) {
  const PeriodoCaja per = periodoCaja(p);
  // The register on its 20 characters, as the session holds it.
  const auto valores = valoresCierre(linkageEmpresa().codigo.value(), linkageCaja().caja.str(),
                                     per.desde, per.hasta);
  // The year passed is the first day's: a range from 2023/12/31 to 2024/03/05 gives 2023 for the
  // tables named by year, while movpos_base, which has no year in its name, is read over the whole
  // range.
  return correrTes(
      p, "REPORTE-TES-CIERRE", "TESCIERRE", sentenciaCierre(), valores, per.desde.substr(0, 4),
      [&](common::ArchivoInforme& a, ConsultaVentas& q) { return escribirCierre(a, q, per); });
}

}  // namespace teskal::pos::reportes::tesoreria
