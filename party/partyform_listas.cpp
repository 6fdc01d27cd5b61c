// PARTYFORM: the reference lists. Each item shows its entry as composed, the
// name first and the code at its fixed positions behind it; the countries,
// departments, municipalities, link types and responsibilities keep their
// codes with the items too, where the events, the display and the save read
// them back.
#include "party/detalle.h"
#include "party/partyform.h"
#include "platform/data/recordset.h"

using namespace teskal;
using party::Item;

namespace {
// The name in positions 1 to `largo`, the code's `ancho` characters from
// position `pos`.
void agregar(forms::ItemList& lista, const std::string& nombre, std::size_t largo,
             const std::string& codigo, std::size_t pos, std::size_t ancho) {
  const std::string cod = codigo.substr(0, ancho);
  Item<512> item;
  item.poner(1, largo, nombre).poner(pos, ancho, cod);
  lista.addNamed(item.texto(), cod);
}
}  // namespace

void PARTYFORM::COMBOTIPOID() {
  data::Recordset rs(conexion_,
                     "SELECT tid_codigo, tid_nombre FROM ref_teridtipos ORDER BY tid_codigo");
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
    agregar(paises, rs["nombre"].str(), 50, rs["codigo"].str(), 60, 3);
  }
}

void PARTYFORM::COMBODEPTO() {
  data::Recordset rs(conexion_,
                     "SELECT dep_codigo, dep_nombre FROM ref_departamentos WHERE dep_pais = ? "
                     "ORDER BY dep_nombre",
                     {codigoSeleccion_.substr(0, 3)});
  if (rs.eof()) return;  // a country without departments keeps the list it had
  auto& deptos = combo("CBO-CIU");
  deptos.clear();
  for (; !rs.eof(); rs.moveNext()) {
    agregar(deptos, rs["dep_nombre"].str(), 50, rs["dep_codigo"].str(), 60, 2);
  }
}

void PARTYFORM::LISTA_MUNICIPIOS() {
  data::Recordset rs(conexion_,
                     "SELECT mun_codigo, mun_nombre FROM ref_municipios WHERE mun_departamento = ? "
                     "ORDER BY mun_nombre",
                     {codigoSeleccion_.substr(0, 2)});
  if (rs.eof()) return;
  auto& munis = combo("CBO-MUNI");
  munis.clear();
  for (; !rs.eof(); rs.moveNext()) {
    agregar(munis, rs["mun_nombre"].str(), 50, rs["mun_codigo"].str(), 60, 3);
  }
}

void PARTYFORM::LISTA_ZONASPOSTALES() {
  data::Recordset rs(conexion_,
                     "SELECT zp_cod, zp_nom FROM ref_zonapostal WHERE zp_depto = ? ORDER BY zp_cod",
                     {codigoSeleccion_.substr(0, 2)});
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
  data::Recordset rs(conexion_,
                     "SELECT vinc_id, vinc_nombre FROM ref_tervinculos ORDER BY vinc_id");
  for (; !rs.eof(); rs.moveNext()) {
    records::Digits<11> id;
    id = rs["vinc_id"].int64();
    agregar(vinc, rs["vinc_nombre"].str(), 20, id.str(), 50, 11);
  }
}

void PARTYFORM::LISTA_RUT53() {
  auto& rut = list("LST-rut53");
  rut.clear();
  data::Recordset rs(conexion_,
                     "SELECT rut_id, rut_nombre FROM ref_dian_rut WHERE rut_id LIKE 'O%' "
                     "ORDER BY rut_id");
  for (; !rs.eof(); rs.moveNext()) {
    agregar(rut, rs["rut_nombre"].str(), 100, rs["rut_id"].str(), 200, 10);
  }
}
