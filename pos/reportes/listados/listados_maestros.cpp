// The organisation and accounting masters: the chart of accounts of a year
// laid out by its structure mask, the third parties (all or of one kind),
// the accounting voucher types, the branches and cost centres, and the
// project listing, which is not built yet and says so. Marker "|".
#include "reporting/listados_maestros.h"

#include <string>
#include <vector>

#include "common/pucmsk.h"
#include "common/text_routines.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "pos/reportes/listados/listados.h"
#include "reporting/entradas_lista.h"

namespace teskal::pos::reportes::listados {
namespace {

constexpr const char* kMarcaMaestros = "|";

// Each field of a row, read in order and closed by the marker.
RegistroInforme& camposMaestro(RegistroInforme& r, const std::vector<std::string>& campos) {
  for (const std::string& c : campos) r.agregar(c).agregar(kMarcaMaestros);
  return r;
}

}  // namespace

CuentaPorNiveles cuentaPorNiveles(std::string_view cod, std::string_view desc,
                                  std::string_view nom) {
  records::Text<20> cuenta{std::string(cod)}, descriptor{std::string(desc)}, mostrada;
  records::Digits<3> largo;
  PUCMSK(cuenta, descriptor, mostrada, largo);
  std::vector<std::size_t> grupos;
  std::size_t suma = 0;
  for (char c : descriptor.str()) {
    if (c < '1' || c > '9') break;
    grupos.push_back(static_cast<std::size_t>(c - '0'));
    suma += grupos.back();
  }
  CuentaPorNiveles r;
  if (grupos.empty() || suma > 20) {
    r.codigo = cuenta.str();
    r.nombre = reporting::nombrePorNivel(nom, 0);
    return r;
  }
  // The groups of the characters the mask counts, one blank apart, cut at 20.
  const std::string visibles = mostrada.str();
  std::size_t desde = 0;
  for (std::size_t g : grupos) {
    r.codigo += visibles.substr(desde, g) + ' ';
    desde += g;
  }
  r.codigo = records::formatMask(r.codigo, "x(20)");
  r.nivel = static_cast<int>(grupos.size());
  r.nombre = reporting::nombrePorNivel(nom, r.nivel);
  return r;
}

bool reporteMaeCuentas(PanelInformes& p) {
  auto& campos = reporting::camposInformes();
  campos.ano = p.text("TxtAno").value().abs().truncate(0).toInt64() % 10000;
  // In code order, as the chart is walked everywhere else.
  const std::string sql =
      "SELECT puc_cod, puc_desc, puc_nom, puc_nat, puc_ma, puc_gru, puc_grugyp,"
      " IF(puc_ter=TRUE,'S','N') AS puc_ter, IF(puc_doc=TRUE,'S','N') AS puc_doc,"
      " IF(puc_suc=TRUE,'S','N') AS puc_suc, IF(puc_cen=TRUE,'S','N') AS puc_cen,"
      " CONCAT(IF(puc_tipo_caja=TRUE,'Caj-',''), IF(puc_tipo_banco=TRUE,'Bco-',''),"
      " IF(puc_tipo_inv=TRUE,'Inv-',''), IF(puc_tipo_cxc=TRUE,'CxC-',''),"
      " IF(puc_tipo_cxp=TRUE,'CxP-',''), IF(puc_tipo_impuesto=TRUE,'Imp-',''),"
      " IF(puc_tipo_baserf=TRUE,'BRF-',''), IF(puc_tipo_utilidad=TRUE,'Uti-',''),"
      " IF(puc_tipo_perdida=TRUE,'Per-',''), IF(puc_tipo_interes=TRUE,'Int-',''),"
      " IF(puc_tipo_flete=TRUE,'Fle-','')) AS puc_tipo"
      " FROM mae_puc WHERE empresa = ? AND puc_ano = ? ORDER BY puc_cod";
  return correrListado(
      p, "REPORTE-MAE-CUENTAS", "MAEPUCRS", sql, {empresa(), data::Value(campos.ano.value())},
      {registroEmpresa(kMarcaMaestros, {campos.ano.str()})},
      [](ArchivoInforme& a, const ConsultaVentas& q) {
        const std::string cod = q.texto("puc_cod", 20);
        const std::string desc = q.texto("puc_desc", 20);
        const std::string nom = q.texto("puc_nom", 100);
        const std::string nat = q.texto("puc_nat", 3);
        const std::string ma = q.texto("puc_ma", 3);
        const std::string gru = q.texto("puc_gru", 3);
        std::vector<std::string> detalle = {q.texto("puc_grugyp", 3), q.texto("puc_ter", 1),
                                            q.texto("puc_doc", 1),    q.texto("puc_suc", 1),
                                            q.texto("puc_cen", 1),    q.texto("puc_tipo", 30)};
        // A major account takes no postings: its posting details are blank.
        if (ma == "May")
          for (std::string& c : detalle) c = std::string(c.size(), ' ');
        const CuentaPorNiveles c = cuentaPorNiveles(cod, desc, nom);
        RegistroInforme r;
        r.agregar("|detalle|");
        camposMaestro(r, {c.codigo, c.nombre, nat, ma, gru});
        camposMaestro(r, detalle);
        a.escribir(r);
      });
}

bool reporteMaeTerceros(PanelInformes& p) {
  const std::string tipo = p.combo("CboTipTer").text();
  const bool conTipo = !common::enBlanco(tipo);
  std::string sql =
      conTipo ? "SELECT * FROM vtercerosvinc WHERE tvinc_vincid = ?" : "SELECT * FROM vterceros";
  std::vector<data::Value> valores;
  std::vector<RegistroInforme> cabeza;
  if (conTipo) {
    // The id of the entry (101-120); one that is not a whole number matches no kind.
    const std::string id = reporting::entrada::campo(tipo, 101, 20);
    const bool numero = !id.empty() && id.find_first_not_of("0123456789") == std::string::npos;
    valores.emplace_back(numero ? data::Value(id) : data::Value(std::int64_t{-1}));
    cabeza.push_back(RegistroInforme().agregar("|tipoter|").agregar(tipo, 100).agregar("|"));
  }
  sql += porCodigo(p) ? " ORDER BY TER_NIT" : " ORDER BY TER_NOMBRE";
  return correrListado(
      p, "REPORTE-MAE-TERCEROS", "MAETERDT", sql, valores, cabeza,
      [](ArchivoInforme& a, const ConsultaVentas& q) {
        const Decimal nit = q.numero("TER_NIT");
        const Decimal dv = q.numero("TER_DV");
        const std::string nombre = q.texto("TER_NOMBRE", 100);
        const std::string dir = q.texto("TER_DIR", 30);
        const std::string tel = q.texto("TER_TEL", 20);
        const std::string mun = q.texto("mun_nombre", 20);
        RegistroInforme r;
        r.agregar("|detalle|");
        camposMaestro(r, {records::formatMask(nit.abs().truncate(0), "ZZZ,ZZZ,ZZZ,ZZZ,ZZ9"),
                          records::formatMask(dv.abs().truncate(0), "9"), nombre, dir, tel, mun});
        a.escribir(r);
      });
}

void reporteMaeProyectos(PanelInformes&) {
  forms::msgBox("Opción en Proceso de Construcción", "Teskal - Reportes", 16);
}

}  // namespace teskal::pos::reportes::listados
