// PARTYFORM: the reference lists. Each item carries its code at fixed
// positions, where the events, the display and the save read it back.
#include "party/detalle.h"
#include "party/partyform.h"
#include "platform/data/recordset.h"

using namespace teskal;
using party::Item;

void PARTYFORM::COMBOTIPOID() {
  data::Recordset rs(conexion_, "SELECT tid_codigo, tid_nombre FROM ref_teridtipos");
  for (; !rs.eof(); rs.moveNext()) {
    Item<64> item;
    item.poner(1, 2, rs["tid_codigo"].str()).poner(3, 1, "-").poner(4, 50, rs["tid_nombre"].str());
    combo("CBO-TIPO").addItem(item.texto());
  }
}

void PARTYFORM::COMBOPAIS() {
  data::Recordset rs(conexion_, "SELECT codigo, nombre FROM ref_paises ORDER BY nombre");
  if (rs.eof()) return;
  auto& paises = combo("CBO-PAIS");
  paises.clear();
  for (; !rs.eof(); rs.moveNext()) {
    Item<512> item;
    item.poner(1, 50, rs["nombre"].str()).poner(60, 3, rs["codigo"].str());
    paises.addItem(item.texto());
  }
}

void PARTYFORM::COMBODEPTO() {
  data::Recordset rs(conexion_,
                     "SELECT dep_codigo, dep_nombre FROM ref_departamentos WHERE dep_pais = ? "
                     "ORDER BY dep_nombre",
                     {textoSeleccion_.sub(60, 3)});
  if (rs.eof()) return;  // a country without departments keeps the list it had
  auto& deptos = combo("CBO-CIU");
  deptos.clear();
  for (; !rs.eof(); rs.moveNext()) {
    Item<512> item;
    item.poner(1, 50, rs["dep_nombre"].str()).poner(60, 2, rs["dep_codigo"].str());
    deptos.addItem(item.texto());
  }
}

void PARTYFORM::LISTA_MUNICIPIOS() {
  data::Recordset rs(conexion_,
                     "SELECT mun_codigo, mun_nombre FROM ref_municipios WHERE mun_departamento = ? "
                     "ORDER BY mun_nombre",
                     {textoSeleccion_.sub(60, 2)});
  if (rs.eof()) return;
  auto& munis = combo("CBO-MUNI");
  munis.clear();
  for (; !rs.eof(); rs.moveNext()) {
    Item<512> item;
    item.poner(1, 50, rs["mun_nombre"].str()).poner(60, 3, rs["mun_codigo"].str());
    munis.addItem(item.texto());
  }
}

void PARTYFORM::LISTA_ZONASPOSTALES() {
  data::Recordset rs(conexion_,
                     "SELECT zp_cod, zp_nom FROM ref_zonapostal WHERE zp_depto = ? ORDER BY zp_cod",
                     {textoSeleccion_.sub(60, 2)});
  if (rs.eof()) return;
  auto& zonas = combo("CBO-ZP");
  zonas.clear();
  for (; !rs.eof(); rs.moveNext()) {
    Item<512> item;
    item.poner(1, 8, rs["zp_cod"].str()).poner(10, 100, rs["zp_nom"].str());
    zonas.addItem(item.texto());
  }
}

void PARTYFORM::COMBOPOLITICA() {
  data::Recordset rs(conexion_,
                     "SELECT pol_cod FROM mae_polprec GROUP BY pol_cod ORDER BY pol_cod");
  if (rs.eof()) return;
  auto& pol = combo("CBO-POL");
  pol.clear();
  for (; !rs.eof(); rs.moveNext()) {
    Item<100> item;
    item.poner(1, 100, rs["pol_cod"].str());
    pol.addItem(item.texto());
  }
}

void PARTYFORM::LISTA_VINCULOS() {
  auto& vinc = list("LST-VINCD");
  vinc.clear();
  data::Recordset rs(conexion_, "SELECT vinc_id, vinc_nombre FROM ref_tervinculos");
  for (; !rs.eof(); rs.moveNext()) {
    records::Digits<11> id;
    id = rs["vinc_id"].int64();
    Item<512> item;
    item.poner(1, 20, rs["vinc_nombre"].str()).poner(50, 11, id.str());
    vinc.addItem(item.texto());
  }
}

void PARTYFORM::LISTA_RUT53() {
  auto& rut = list("LST-rut53");
  rut.clear();
  data::Recordset rs(conexion_,
                     "SELECT rut_id, rut_nombre FROM ref_dian_rut WHERE rut_id LIKE 'O%'");
  for (; !rs.eof(); rs.moveNext()) {
    Item<512> item;
    item.poner(1, 100, rs["rut_nombre"].str()).poner(200, 10, rs["rut_id"].str());
    rut.addItem(item.texto());
  }
}
