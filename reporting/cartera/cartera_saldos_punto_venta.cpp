// The balances of receivables ("Saldo de Cuentas por Cobrar", TESCXCSALDO)
// as TeskalPOS's tree prints them, from one statement of its own: per third
// party its documents with a balance, a total per third party and one of the
// portfolio. They carry the branch, centre, project, zone and seller of the
// sales document and filter by them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/records/mask.h"
#include "reporting/cartera/cartera.h"
#include "reporting/cartera/cartera_punto_venta.h"
#include "reporting/entradas_lista.h"
#include "reporting/tesoreria/tesoreria.h"

namespace teskal::reporting {
namespace {

using common::RegistroInforme;

// A list's entry counts as chosen when its text, at the list's width, is
// not blank.
bool elegidaSaldo(const std::string& entrada) {
  return entrada.find_first_not_of(' ') != std::string::npos;
}

// The lists' filters of the sales document, each NULL unless chosen, in the
// statement's order (branch, centre, project, zone, seller), and their labels
// for the company record. The zone's entry is read on its 120 characters,
// the others' on 125.
std::vector<data::Value> filtrosListasSaldo(PanelInformes& p, const CarteraTes& c,
                                            std::string& rotulos) {
  std::vector<data::Value> valores;
  if (elegidaSaldo(c.tipTer))
    rotulos += "Tipo de Terceros : " + common::posiciones(c.tipTer, 1, 30) + "          ";
  struct Lista {
    const char* nombre;
    const char* rotulo;
    std::size_t ancho;
  };
  for (const Lista& l :
       {Lista{"CboSuc", "Sucursal : ", 125}, Lista{"CboCen", "Centro de C : ", 125},
        Lista{"CboProy", "Proyecto : ", 125}, Lista{"CboZon", "Zona : ", 120}}) {
    const std::string e = anchoTes(p.combo(l.nombre).text(), l.ancho);
    if (!elegidaSaldo(e)) {
      valores.emplace_back();
      continue;
    }
    valores.emplace_back(entrada::campo(e, 1, 5));
    rotulos += l.rotulo + common::posiciones(e, 7, 20) + "          ";
  }
  const std::string v = anchoTes(p.combo("CboVen").text(), 125);
  if (!elegidaSaldo(v)) {
    valores.emplace_back();
  } else {
    valores.emplace_back(Decimal::fromString(entrada::campo(v, 101, 20)));
    rotulos += "Vendedor : " + common::posiciones(v, 1, 40) + "          ";
  }
  return valores;
}

// One row of the result, its columns read in the statement's order (each
// naming itself in METODO-ERROR), then the values made from them.
struct FilaSaldoCaja {
  Decimal id, saldo;
  std::int64_t dias = 0;
  std::string cta, puc, nit, nombre, dir, tel, mun, vendedor, venNom, tip, num, emision, vence;
  std::vector<std::string> dimensiones;
};

FilaSaldoCaja leerFilaSaldo(ConsultaVentas& q) {
  FilaSaldoCaja f;
  f.cta = q.texto("lmov_cta", 20);
  f.puc = q.texto("puc_nom", 50);
  f.id = q.numero("lmov_ter").truncate(0);
  f.nombre = q.texto("ter_nombre", 50);
  f.dir = q.texto("ter_dir", 30);
  f.tel = q.texto("ter_tel", 20);
  f.mun = q.texto("ter_mun", 20);
  for (auto [columna, ancho] : kDimensionesCxc) f.dimensiones.push_back(q.texto(columna, ancho));
  f.vendedor = records::formatMask(q.numero("cab_ven").truncate(0), "9(16)");
  f.venNom = common::posiciones(q.texto("ven_nom", 50), 1, 15);
  f.tip = q.texto("ldoc_tipdoc", 5);
  f.num = q.texto("ldoc_num", 18);
  f.emision = q.texto("ldoc_fecemi", 10);
  f.vence = q.texto("ldoc_vence", 10);
  f.dias = q.numero("dias").truncate(0).toInt64();
  f.saldo = q.numero("saldo").truncate(2);
  f.nit = nitTes(f.id);
  return f;
}

RegistroInforme detalleSaldo(const FilaSaldoCaja& f) {
  RegistroInforme r;
  r.agregar("¬detalle¬");
  for (const std::string* x : {&f.cta, &f.puc, &f.nit, &f.nombre}) r.agregar(*x).agregar(kSepTes);
  for (const std::string& x : f.dimensiones) r.agregar(x).agregar(kSepTes);
  for (const std::string* x : {&f.vendedor, &f.venNom, &f.tip, &f.num, &f.emision, &f.vence})
    r.agregar(*x).agregar(kSepTes);
  return r.agregar(diasTes(f.dias))
      .agregar(kSepTes)
      .agregar(marcaTes(f.dias))
      .agregar(kSepTes)
      .agregar(montoTes(f.saldo))
      .agregar(kSepTes);
}

// The listing: a heading when the third party changes (the current one
// starts at 0, so rows of third party 0 that open it get none), a record per
// row and the third party's total once the next row is read. A move names no
// step, so a failure there is told under the last column read, "saldo".
std::size_t escribirSaldos(common::ArchivoInforme& a, ConsultaVentas& q) {
  Decimal actual, totalTercero, totalCartera;
  std::size_t filas = 0;
  FilaSaldoCaja t = leerFilaSaldo(q);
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
    a.escribir(detalleSaldo(t));
    totalTercero = totalTercero + t.saldo;
    totalCartera = totalCartera + t.saldo;
    ++filas;
    q.siguiente(nullptr);
    const bool fin = q.fin();
    if (!fin) t = leerFilaSaldo(q);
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

}  // namespace

std::pair<std::string, std::vector<data::Value>> sentenciaSaldoCxcTes(const FiltrosSaldoCxcTes& f) {
  std::string sql =
      "SELECT d.lmov_cta AS lmov_cta, k.puc_nom AS puc_nom, d.lmov_ter AS lmov_ter, "
      "IFNULL(t.ter_nombre, '') AS ter_nombre, IFNULL(t.ter_dir, '') AS ter_dir, "
      "IFNULL(t.ter_tel, '') AS ter_tel, IFNULL(t.mun_nombre, '') AS ter_mun, "
      "SUM(d.lmov_debito - d.lmov_credito) AS saldo, "
      "IFNULL(o.ldoc_tipdoc, '') AS ldoc_tipdoc, IFNULL(o.ldoc_num, '') AS ldoc_num, "
      "DATE_FORMAT(IFNULL(MIN(o.ldoc_fecemi), MIN(c.mov_fec)), '%Y/%m/%d') AS ldoc_fecemi, "
      "IFNULL(MAX(CASE WHEN d.lmov_debito > 0 THEN DATE_FORMAT(o.ldoc_vence, '%y/%m/%d') "
      "ELSE '0001/01/01' END), '0001/01/01') AS ldoc_vence, "
      "IFNULL(DATEDIFF(STR_TO_DATE(?, '%Y/%m/%d'), MIN(o.";
  sql += f.desdeEmision ? "ldoc_fecemi" : "ldoc_vence";
  sql +=
      ")), 0) AS dias, "
      "IFNULL(MAX(fac.cab_suc), '0') AS cab_suc, IFNULL(MAX(s.nombre), '') AS suc_nom, "
      "IFNULL(MAX(fac.cab_cen), '0') AS cab_cen, IFNULL(MAX(n.nombre), '') AS cen_nom, "
      "IFNULL(MAX(fac.cab_proy), '0') AS cab_proy, IFNULL(MAX(p.nombre), '') AS proy_nom, "
      "IFNULL(MAX(fac.cab_ven), 0) AS cab_ven, IFNULL(MAX(v.ter_nombre), '') AS ven_nom, "
      "IFNULL(MAX(fac.cab_zon), '') AS cab_zon, IFNULL(MAX(z.nombre), '') AS zon_nom "
      "FROM movctb_det_YYYY d JOIN movctb_cab_YYYY c ON d.mov_id = c.id "
      "LEFT JOIN movctb_doc_YYYY o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id "
      "JOIN mae_puc k ON c.empresa = k.empresa AND RPAD(d.lmov_cta, 20, '0') = k.puc_cod "
      "LEFT JOIN vterceros t ON d.lmov_ter = t.ter_nit "
      "LEFT JOIN (SELECT cab_tip, cab_num, MAX(cab_suc) AS cab_suc, MAX(cab_cen) AS cab_cen, "
      "MAX(cab_proy) AS cab_proy, MAX(cab_zon) AS cab_zon, MAX(cab_ven) AS cab_ven "
      "FROM movinv_cab_YYYY WHERE empresa = ? GROUP BY cab_tip, cab_num) fac "
      "ON fac.cab_tip = o.ldoc_tipdoc AND fac.cab_num = o.ldoc_num "
      "LEFT JOIN mae_sucursales s ON s.empresa = c.empresa AND s.cod = fac.cab_suc "
      "LEFT JOIN mae_centros n ON n.empresa = c.empresa AND n.cod = fac.cab_cen "
      "LEFT JOIN mae_proyectos p ON p.empresa = c.empresa AND p.cod = fac.cab_proy "
      "LEFT JOIN mae_zonas z ON z.empresa = c.empresa AND z.cod = fac.cab_zon "
      "LEFT JOIN vterceros v ON fac.cab_ven = v.ter_nit "
      "WHERE c.empresa = ? AND c.mov_fec <= STR_TO_DATE(?, '%Y/%m/%d') "
      "AND c.mov_estado = 'Activo' AND k.puc_ano = YEAR(c.mov_fec) AND k.puc_tipo_cxc = TRUE "
      "AND (? IS NULL OR d.lmov_cta >= ?) AND (? IS NULL OR d.lmov_cta <= ?) "
      "AND (? IS NULL OR EXISTS (SELECT 1 FROM vtercerosvinc w WHERE w.ter_nit = d.lmov_ter "
      "AND w.vinc_nombre = ?)) "
      "AND (? IS NULL OR fac.cab_suc = ?) AND (? IS NULL OR fac.cab_cen = ?) "
      "AND (? IS NULL OR fac.cab_proy = ?) AND (? IS NULL OR fac.cab_zon = ?) "
      "AND (? IS NULL OR fac.cab_ven = ?) ";
  for (std::size_t i = 0; i < f.terceros.size(); ++i)
    sql += i == 0 ? "AND (d.lmov_ter = ?" : " OR d.lmov_ter = ?";
  if (!f.terceros.empty()) sql += ") ";
  sql +=
      "GROUP BY d.lmov_cta, k.puc_nom, d.lmov_ter, t.ter_nombre, t.ter_dir, t.ter_tel, "
      "t.mun_nombre, o.ldoc_tipdoc, o.ldoc_num HAVING saldo <> 0 ORDER BY ";
  sql += f.porCodigo ? "" : "ter_nombre, ";
  sql += "lmov_ter, lmov_cta, ldoc_tipdoc, ldoc_num";
  std::vector<data::Value> v = {f.corte, f.empresa, f.empresa, f.corte};
  for (const data::Value* x :
       {&f.cuentaIni, &f.cuentaFin, &f.vinculo, &f.suc, &f.cen, &f.proy, &f.zon, &f.ven}) {
    v.push_back(*x);
    v.push_back(*x);
  }
  for (const std::string& id : f.terceros) v.emplace_back(id);
  return {std::move(sql), std::move(v)};
}

bool reporteTesSaldoCxcPuntoDeVenta(PanelInformes& p) {
  const CarteraTes c = leerCarteraTes(p);
  std::string rotulos;
  FiltrosSaldoCxcTes f;
  f.empresa = linkageEmpresa().codigo.value();
  f.corte = c.corte;
  if (c.conCuentas) {
    f.cuentaIni = c.cuentaIni;
    f.cuentaFin = c.cuentaFin;
  }
  f.terceros = idsTerceros(p.text("TxtTer").text());
  // The kind by its name, the entry's first 20 characters, when they are not
  // blank.
  const std::string vinculo = common::sinBlancosFinales(common::posiciones(c.tipTer, 1, 20));
  if (!vinculo.empty()) f.vinculo = vinculo;
  std::vector<data::Value> listas = filtrosListasSaldo(p, c, rotulos);
  f.suc = listas[0];
  f.cen = listas[1];
  f.proy = listas[2];
  f.zon = listas[3];
  f.ven = listas[4];
  f.porCodigo = c.porCodigo;
  f.desdeEmision = c.desdeEmision;
  const auto [sql, valores] = sentenciaSaldoCxcTes(f);
  return correrTes(p, "", "TESCXCSALDO", sql, valores, c.ano,
                   [&](common::ArchivoInforme& a, ConsultaVentas& q) {
                     a.escribir(RegistroInforme()
                                    .agregar("¬EMPRESA¬")
                                    .agregar(empresaTes())
                                    .agregar(kSepTes)
                                    .agregar(c.corte)
                                    .agregar(kSepTes)
                                    .agregar(rotulos + " ")
                                    .agregar(kSepTes));
                     return escribirSaldos(a, q);
                   });
}

}  // namespace teskal::reporting
