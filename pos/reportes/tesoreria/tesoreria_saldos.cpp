// The balances of receivables ("Saldo de Cuentas por Cobrar", TESCXCSALDO)
// at a cut-off: per third party its documents with a balance, a total per
// third party and one of the portfolio. They carry the branch, centre,
// project, zone and seller of the sales document and filter by them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/list_items.h"
#include "common/session_records.h"
#include "platform/records/mask.h"
#include "pos/reportes/tesoreria/tesoreria.h"
#include "pos/reportes/tesoreria/tesoreria_comun.h"
#include "reporting/cartera/cartera.h"
#include "reporting/entradas_lista.h"

namespace teskal::pos::reportes::tesoreria {
namespace {

using common::RegistroInforme;

// The days basis of both statements: the earliest due date of the
// document's lines, or its earliest issue date for the company kind that
// asks so.
const char* baseDiasSaldo(const CarteraTes& c) {
  return c.desdeEmision ? "ldoc_fecemi" : "ldoc_vence";
}

// Receivables: every line of a receivable account, with or without a control
// document; the sales document of the control document gives the branch,
// centre, project, zone and seller (one row per document, so a document's
// lines are never counted twice). Binds the cut-off, the company twice and
// the cut-off again.
std::string inicioSaldoCxc(const CarteraTes& c) {
  return std::string(
             "select movctb_det_YYYY.lmov_cta as lmov_cta, mae_puc.puc_nom as puc_nom,"
             " movctb_det_YYYY.lmov_ter as lmov_ter,"
             " ifnull(vterceros.ter_nombre, '') as ter_nombre,"
             " ifnull(vterceros.ter_dir, '') as ter_dir, ifnull(vterceros.ter_tel, '') as ter_tel,"
             " ifnull(vterceros.mun_nombre, '') as ter_mun,"
             " sum(movctb_det_YYYY.lmov_debito - movctb_det_YYYY.lmov_credito) as saldo,"
             " ifnull(movctb_doc_YYYY.ldoc_tipdoc, '') as ldoc_tipdoc,"
             " ifnull(movctb_doc_YYYY.ldoc_num, '') as ldoc_num,"
             " date_format(ifnull(min(movctb_doc_YYYY.ldoc_fecemi), min(movctb_cab_YYYY.mov_fec)),"
             " '%Y/%m/%d') as ldoc_fecemi,"
             " ifnull(max(case when movctb_det_YYYY.lmov_debito > 0"
             " then date_format(movctb_doc_YYYY.ldoc_vence, '%Y/%m/%d') else '0001/01/01' end),"
             " '0001/01/01') as ldoc_vence,"
             " ifnull(datediff(?, min(movctb_doc_YYYY.") +
         baseDiasSaldo(c) +
         ")), 0) as dias,"
         " ifnull(max(fac.cab_suc), '') as cab_suc, ifnull(max(mae_sucursales.nombre), '') as "
         "suc_nom,"
         " ifnull(max(fac.cab_cen), '') as cab_cen, ifnull(max(mae_centros.nombre), '') as cen_nom,"
         " ifnull(max(fac.cab_proy), '') as cab_proy,"
         " ifnull(max(mae_proyectos.nombre), '') as proy_nom,"
         " ifnull(max(fac.cab_ven), 0) as cab_ven, ifnull(max(vendedor.ter_nombre), '') as ven_nom,"
         " ifnull(max(fac.cab_zon), '') as cab_zon, ifnull(max(mae_zonas.nombre), '') as zon_nom"
         " from movctb_det_YYYY inner join movctb_cab_YYYY"
         " on movctb_det_YYYY.mov_id = movctb_cab_YYYY.id"
         " left outer join movctb_doc_YYYY on movctb_doc_YYYY.mov_id = movctb_det_YYYY.mov_id"
         " and movctb_doc_YYYY.lmov_id = movctb_det_YYYY.lmov_id"
         " inner join mae_puc on movctb_cab_YYYY.empresa = mae_puc.empresa"
         " and rpad(movctb_det_YYYY.lmov_cta, 20, '0') = mae_puc.puc_cod"
         " left outer join vterceros on movctb_det_YYYY.lmov_ter = vterceros.ter_nit"
         " left outer join (select cab_tip, cab_num, max(cab_suc) as cab_suc,"
         " max(cab_cen) as cab_cen, max(cab_proy) as cab_proy, max(cab_zon) as cab_zon,"
         " max(cab_ven) as cab_ven from movinv_cab_YYYY where empresa = ?"
         " group by cab_tip, cab_num) fac on fac.cab_tip = movctb_doc_YYYY.ldoc_tipdoc"
         " and fac.cab_num = movctb_doc_YYYY.ldoc_num"
         " left outer join mae_sucursales on mae_sucursales.empresa = movctb_cab_YYYY.empresa"
         " and mae_sucursales.cod = fac.cab_suc"
         " left outer join mae_centros on mae_centros.empresa = movctb_cab_YYYY.empresa"
         " and mae_centros.cod = fac.cab_cen"
         " left outer join mae_proyectos on mae_proyectos.empresa = movctb_cab_YYYY.empresa"
         " and mae_proyectos.cod = fac.cab_proy"
         " left outer join mae_zonas on mae_zonas.empresa = movctb_cab_YYYY.empresa"
         " and mae_zonas.cod = fac.cab_zon"
         " left outer join vterceros vendedor on fac.cab_ven = vendedor.ter_nit"
         " where movctb_cab_YYYY.empresa = ? and movctb_cab_YYYY.mov_fec <= ?"
         " and movctb_cab_YYYY.mov_estado = 'Activo'"
         " and mae_puc.puc_ano = year(movctb_cab_YYYY.mov_fec) and mae_puc.puc_tipo_cxc = true";
}

constexpr const char* kAgruparSaldoCxc =
    " group by movctb_det_YYYY.lmov_cta, mae_puc.puc_nom, movctb_det_YYYY.lmov_ter,"
    " vterceros.ter_nombre, vterceros.ter_dir, vterceros.ter_tel, vterceros.mun_nombre,"
    " movctb_doc_YYYY.ldoc_tipdoc, movctb_doc_YYYY.ldoc_num having saldo <> 0";

std::string ordenSaldo(const CarteraTes& c) {
  return std::string(" order by ") + (c.porCodigo ? "" : "ter_nombre, ") +
         "lmov_ter, lmov_cta, ldoc_tipdoc, ldoc_num";
}

// The list filters of the receivables, each only when chosen, and their
// labels for the company record.
struct FiltroListaSaldo {
  const char* lista;
  const char* columna;
  const char* rotulo;
};

std::string filtrosListasSaldo(reporting::PanelInformes& p, const CarteraTes& c,
                               std::vector<data::Value>& valores, std::string& rotulos) {
  std::string sql;
  if (!c.vinculo.empty())
    rotulos += "Tipo de Terceros : " + common::posiciones(c.tipTer, 1, 30) + "          ";
  for (const FiltroListaSaldo& f : {FiltroListaSaldo{"CboSuc", "cab_suc", "Sucursal : "},
                                    FiltroListaSaldo{"CboCen", "cab_cen", "Centro de C : "},
                                    FiltroListaSaldo{"CboProy", "cab_proy", "Proyecto : "},
                                    FiltroListaSaldo{"CboZon", "cab_zon", "Zona : "}}) {
    const std::string e = anchoTes(p.combo(f.lista).text(), 125);
    if (e.find_first_not_of(' ') == std::string::npos) continue;
    sql.append(" and fac.").append(f.columna).append(" = ?");
    valores.emplace_back(reporting::entrada::campo(e, 1, 5));
    rotulos += f.rotulo + common::posiciones(e, 7, 20) + "          ";
  }
  const std::string v = anchoTes(p.combo("CboVen").text(), 125);
  if (v.find_first_not_of(' ') != std::string::npos) {
    sql += " and fac.cab_ven = ?";
    valores.emplace_back(Decimal::fromString(reporting::entrada::campo(v, 101, 18)));
    rotulos += "Vendedor : " + common::posiciones(v, 1, 40) + "          ";
  }
  return sql;
}

// The listing shared by both: a heading when the third party changes (the
// current one starts at 0, so rows of third party 0 that open it get none),
// a record per row and the third party's total once the next row is read.
std::size_t escribirSaldos(common::ArchivoInforme& a, ConsultaVentas& q,
                           const std::function<RegistroInforme()>& detalle) {
  Decimal actual, totalTercero, totalCartera;
  std::size_t filas = 0;
  struct Tercero {
    Decimal id;
    std::string nit, nombre, dir, tel, mun;
  } t;
  auto leer = [&] {
    t.id = q.numero("lmov_ter").truncate(0);
    t.nit = nitTes(t.id);
    t.nombre = q.texto("ter_nombre", 50);
    t.dir = q.texto("ter_dir", 30);
    t.tel = q.texto("ter_tel", 20);
    t.mun = q.texto("ter_mun", 20);
  };
  leer();
  RegistroInforme fila = detalle();
  Decimal saldo = q.numero("saldo").truncate(2);
  while (true) {
    if (!(t.id == actual)) {
      a.escribir(RegistroInforme()
                     .agregar("¬cliente¬")
                     .agregar(t.nit)
                     .agregar(kSepTes)
                     .agregar(t.nombre)
                     .agregar(kSepTes)
                     .agregar(t.dir)
                     .agregar(kSepTes)
                     .agregar(t.tel)
                     .agregar(kSepTes)
                     .agregar(t.mun)
                     .agregar(kSepTes));
      actual = t.id;
      totalTercero = Decimal();
    }
    a.escribir(fila.agregar(montoTes(saldo)).agregar(kSepTes));
    totalTercero = totalTercero + saldo;
    totalCartera = totalCartera + saldo;
    ++filas;
    q.siguiente();
    const bool fin = q.fin();
    if (!fin) {
      leer();
      fila = detalle();
      saldo = q.numero("saldo").truncate(2);
    }
    if (fin || !(t.id == actual))
      a.escribir(RegistroInforme()
                     .agregar("¬totcliente¬")
                     .agregar(montoTes(totalTercero))
                     .agregar(kSepTes));
    if (fin) break;
  }
  a.escribir(
      RegistroInforme().agregar("¬totcartera¬").agregar(montoTes(totalCartera)).agregar(kSepTes));
  return filas;
}

RegistroInforme& camposTes(RegistroInforme& r, ConsultaVentas& q,
                           std::initializer_list<std::pair<const char*, std::size_t>> columnas) {
  for (auto [columna, ancho] : columnas) r.agregar(q.texto(columna, ancho)).agregar(kSepTes);
  return r;
}

// The document's dates and days, up to the balance the listing adds.
RegistroInforme& fechasSaldo(RegistroInforme& r, ConsultaVentas& q) {
  camposTes(r, q, {{"ldoc_tipdoc", 5}, {"ldoc_num", 18}, {"ldoc_fecemi", 10}, {"ldoc_vence", 10}});
  const std::int64_t dias = q.numero("dias").truncate(0).toInt64();
  return r.agregar(diasTes(dias)).agregar(kSepTes).agregar(marcaTes(dias)).agregar(kSepTes);
}

}  // namespace

bool reporteTesSaldoCxc(reporting::PanelInformes& p) {
  const CarteraTes c = leerCarteraTes(p);
  std::vector<data::Value> valores = {c.corte, linkageEmpresa().codigo.value(),
                                      linkageEmpresa().codigo.value(), c.corte};
  std::string rotulos;
  std::string sql = inicioSaldoCxc(c);
  // The link kind, the accounts and the third parties before the lists.
  sql += condicionesCarteraTes(p, c, valores);
  sql += filtrosListasSaldo(p, c, valores, rotulos);
  sql += kAgruparSaldoCxc + ordenSaldo(c);
  return correrTes(p, "REPORTE-TES-SALDOCXC", "TESCXCSALDO", sql, valores, c.ano,
                   [&](common::ArchivoInforme& a, ConsultaVentas& q) {
                     a.escribir(RegistroInforme()
                                    .agregar("¬EMPRESA¬")
                                    .agregar(empresaTes())
                                    .agregar(kSepTes)
                                    .agregar(c.corte)
                                    .agregar(kSepTes)
                                    .agregar(rotulos + " ")
                                    .agregar(kSepTes));
                     return escribirSaldos(a, q, [&] {
                       RegistroInforme r;
                       r.agregar("¬detalle¬");
                       camposTes(r, q, {{"lmov_cta", 20}, {"puc_nom", 50}});
                       r.agregar(nitTes(q.numero("lmov_ter").truncate(0))).agregar(kSepTes);
                       camposTes(r, q, {{"ter_nombre", 50}});
                       for (auto [columna, ancho] : reporting::kDimensionesCxc)
                         r.agregar(q.texto(columna, ancho)).agregar(kSepTes);
                       r.agregar(records::formatMask(q.numero("cab_ven").truncate(0), "9(16)"))
                           .agregar(kSepTes)
                           .agregar(q.texto("ven_nom", 15))
                           .agregar(kSepTes);
                       return fechasSaldo(r, q);
                     });
                   });
}

}  // namespace teskal::pos::reportes::tesoreria
