#include "masters/organizacion/frmmaezon.h"

#include "common/forms/item_fijo.h"
#include "common/session/session_records.h"
#include "platform/records/fields.h"

using namespace teskal;
using namespace teskal::forms;
using common::itemFijo;
using common::parteItem;
using common::seleccionarItem;

namespace {

// The seller's tax id as the list shows and compares it: 14 digits.
std::string nit14(std::int64_t nit) {
  records::Digits<14> d;
  d = nit;
  return d.str();
}

}  // namespace

FRMMAEZON::FRMMAEZON() : MaestroOrganizacion("FRMMAEZON", "mae_zonas", false, true) {
  setCaption("Maestro de Zonas de Venta");
  setSize(600, 270);
  declararComunes({567, 79, "CMD-SALVAR"});
  // Only the code is limited as it is typed; the save keeps the name's first 100.
  text("TXT-NOM").setMaxLength(0);
  // The frame holds the code and name only, its title on its top edge.
  shape("CmShape1").setRect({14, 77, 567, 79});
  label("CmStatic1").setRect({35, 77, 191, 22});
  for (const auto& [etiqueta, caption, nombre, top] :
       {std::tuple{"LblSuc", "Sucursal", "CboSuc", 148},
        {"LblCen", "Centro de Costos", "Cbocen", 173},
        {"LblVen", "Vendedor Asignado", "CboVen", 197}}) {
    add<Label>(etiqueta, {22, top, 162, 20}).setCaption(caption);
    add<ComboBox>(nombre, {192, top, 380, 22});
    combo(nombre).setDropDownHeight(144);
  }
  combo("CboVen").setToolTip("Seleccione el Vendedor asignado a la zona");
}

void FRMMAEZON::cargarListas() {
  const auto empresa = linkageEmpresa().codigo.value();
  cargar("CboSuc", "Carga Sucursales",
         "SELECT cod, nombre FROM mae_sucursales WHERE empresa = ? ORDER BY nombre", {empresa},
         [](const data::Recordset& rs) {
           return itemFijo({{1, rs["cod"].str(5)}, {7, rs["nombre"].str()}});
         });
  cargar("Cbocen", "Carga Centros",
         "SELECT cod, nombre FROM mae_centros WHERE empresa = ? ORDER BY nombre", {empresa},
         [](const data::Recordset& rs) {
           return itemFijo({{1, rs["cod"].str(5)}, {6, " - "}, {9, rs["nombre"].str()}});
         });
  cargar("CboVen", "Carga Vendedores",
         "SELECT TER_NIT, TER_NOMBRE FROM vtercerosvinc WHERE tvinc_vincid = 5", {},
         [](const data::Recordset& rs) {
           return itemFijo({{1, rs["TER_NOMBRE"].str(100)}, {120, nit14(rs["TER_NIT"].int64())}});
         });
}

void FRMMAEZON::mostrarFila(const data::Recordset& rs) {
  seleccionarItem(combo("CboSuc"), 1, 5, rs["sucursal"].str());
  seleccionarItem(combo("Cbocen"), 1, 5, rs["centro"].str());
  seleccionarItem(combo("CboVen"), 120, 14, nit14(rs["vendedor"].int64()));
}

FRMMAEZON::Columnas FRMMAEZON::columnas() {
  auto codigo = [this](const char* lista, std::size_t pos, std::size_t len) {
    return records::Text<20>(parteItem(combo(lista).text(), pos, len)).trimmed();
  };
  // A list without a choice gives 14 blanks, stored as no seller (0).
  records::Digits<14> vendedor;
  vendedor = parteItem(combo("CboVen").text(), 120, 14);
  return {
      {"sucursal", codigo("CboSuc", 1, 5)},
      {"vendedor", static_cast<std::int64_t>(vendedor.value())},
      {"centro", codigo("Cbocen", 1, 5)},
  };
}
