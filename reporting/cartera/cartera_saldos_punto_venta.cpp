// The balances of receivables ("Saldo de Cuentas por Cobrar", TESCXCSALDO)
// as TeskalPOS's tree prints them, from sp_reporte_tessaldoc_caja: per third
// party its documents with a balance, a total per third party and one of the
// portfolio. They carry the branch, centre, project, zone and seller of the
// sales document and filter by them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/records/mask.h"
#include "reporting/cartera/cartera.h"
#include "reporting/cartera/cartera_punto_venta.h"
#include "reporting/condicion_terceros.h"
#include "reporting/entradas_lista.h"

namespace teskal::reporting {
namespace {

using common::RegistroInforme;

// The lists' filters of the sales document, each NULL unless chosen, in the
// routine's order (branch, centre, project, zone, seller), and their labels
// for the company record.
std::vector<data::Value> filtrosListasSaldo(PanelInformes& p, const CarteraTes& c,
                                            std::string& rotulos) {
  std::vector<data::Value> valores;
  if (!c.vinculo.empty())
    rotulos += "Tipo de Terceros : " + common::posiciones(c.tipTer, 1, 30) + "          ";
  for (auto [lista, rotulo] :
       {std::pair{"CboSuc", "Sucursal : "}, std::pair{"CboCen", "Centro de C : "},
        std::pair{"CboProy", "Proyecto : "}, std::pair{"CboZon", "Zona : "}}) {
    const std::string e = anchoTes(p.combo(lista).text(), 125);
    if (e.find_first_not_of(' ') == std::string::npos) {
      valores.emplace_back();
      continue;
    }
    valores.emplace_back(entrada::campo(e, 1, 5));
    rotulos += rotulo + common::posiciones(e, 7, 20) + "          ";
  }
  const std::string v = anchoTes(p.combo("CboVen").text(), 125);
  if (v.find_first_not_of(' ') == std::string::npos) {
    valores.emplace_back();
  } else {
    valores.emplace_back(Decimal::fromString(entrada::campo(v, 101, 18)));
    rotulos += "Vendedor : " + common::posiciones(v, 1, 40) + "          ";
  }
  return valores;
}

// The ids of TxtTer as the routine compares them: digits without leading
// zeros, separated by commas.
std::string idsSaldo(PanelInformes& p) {
  std::string ids;
  for (const std::string& id :
       idsTerceros(p.text("TxtTer").text(), EntradasNoNumericas::Omitir).ids)
    ids += (ids.empty() ? "" : ",") + Decimal::fromString(id).toString(0);
  return ids;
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

bool reporteTesSaldoCxcPuntoDeVenta(PanelInformes& p) {
  const CarteraTes c = leerCarteraTes(p);
  std::string rotulos;
  std::vector<data::Value> valores = {linkageEmpresa().codigo.value(), c.corte};
  valores.push_back(c.conCuentas ? data::Value(c.cuentaIni) : data::Value());
  valores.push_back(c.conCuentas ? data::Value(c.cuentaFin) : data::Value());
  valores.emplace_back(idsSaldo(p));
  // The kind by its name, the entry's first 20 characters.
  const std::string nombreVinculo = common::sinBlancosFinales(common::posiciones(c.tipTer, 1, 20));
  valores.push_back(c.vinculo.empty() ? data::Value() : data::Value(nombreVinculo));
  for (data::Value& v : filtrosListasSaldo(p, c, rotulos)) valores.push_back(std::move(v));
  valores.emplace_back(std::string(c.porCodigo ? "C" : "N"));
  valores.emplace_back(c.desdeEmision);
  const std::string sql = "call sp_reporte_tessaldoc_caja(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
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
                     return escribirSaldos(a, q, [&] {
                       RegistroInforme r;
                       r.agregar("¬detalle¬");
                       camposTes(r, q, {{"lmov_cta", 20}, {"puc_nom", 50}});
                       r.agregar(nitTes(q.numero("lmov_ter").truncate(0))).agregar(kSepTes);
                       camposTes(r, q, {{"ter_nombre", 50}});
                       for (auto [columna, ancho] : kDimensionesCxc)
                         r.agregar(q.texto(columna, ancho)).agregar(kSepTes);
                       r.agregar(records::formatMask(q.numero("cab_ven").truncate(0), "9(16)"))
                           .agregar(kSepTes)
                           .agregar(q.texto("ven_nom", 15))
                           .agregar(kSepTes);
                       return fechasSaldo(r, q);
                     });
                   });
}

}  // namespace teskal::reporting
