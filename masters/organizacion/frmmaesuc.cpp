#include "masters/organizacion/frmmaesuc.h"

#include "common/forms/item_fijo.h"
#include "common/session/session_records.h"
#include "platform/records/fields.h"

using namespace teskal;
using namespace teskal::forms;
using common::itemFijo;
using common::parteItem;
using common::seleccionarItem;

namespace {

struct Lista {
  const char* etiqueta;
  const char* caption;
  const char* nombre;
  const char* tip;
  Rect r;
  Rect rEtiqueta;
};

template <std::size_t N>
std::string digitos(std::int64_t n) {
  records::Digits<N> d;
  d = n;
  return d.str();
}

}  // namespace

FRMMAESUC::FRMMAESUC() : MaestroOrganizacion("FRMMAESUC", "mae_sucursales", true, false) {
  setCaption("Maestro de Sucursales");
  setSize(600, 540);
  declararComunes({567, 304});
  // The longer texts are cut where they are stored, not as they are typed.
  text("TXT-NOM").setMaxLength(0);
  label("CmStatic1").setRect({35, 67, 191, 22});
  for (const Lista& l : {
           Lista{"LblBod",
                 "Bodega",
                 "CboBod",
                 "Seleccione la Bodega de mercancías asignada a a la sucursal",
                 {192, 148, 380, 22},
                 {22, 148, 115, 20}},
           Lista{"LblCen",
                 "Centro de Costos",
                 "Cbocen",
                 "Seleccione el Centro de Costos general",
                 {192, 173, 380, 22},
                 {22, 173, 116, 20}},
           Lista{"LblZon",
                 "Zona",
                 "CboZon",
                 "Seleccione la Zona a la que pertenece la sucursal",
                 {192, 197, 380, 22},
                 {22, 198, 162, 20}},
           Lista{"LblVen",
                 "Vendedor Asignado",
                 "CboVen",
                 "Seleccione el Vendedor asignado a la sucursal",
                 {192, 222, 380, 22},
                 {22, 223, 162, 20}},
           Lista{"LblVen1",
                 "Lista de Precios",
                 "CboLp",
                 "Seleccione la lista de precios asignada a la sucursal",
                 {192, 247, 47, 22},
                 {22, 248, 162, 20}},
       }) {
    add<Label>(l.etiqueta, l.rEtiqueta).setCaption(l.caption);
    auto& lista = add<ComboBox>(l.nombre, l.r);
    lista.setToolTip(l.tip);
    lista.setDropDownHeight(144);
  }
  add<Label>("LBL-DIR", {22, 273, 124, 22}).setCaption("Dirección");
  auto& dir = add<TextBox>("TXT-DIR", {192, 273, 300, 22});
  dir.setToolTip("Dirección de la sucursal");
  add<Label>("LBL-TEL", {22, 298, 72, 22}).setCaption("Teléfono");
  auto& tel = add<TextBox>("TXT-TEL", {192, 298, 162, 22});
  tel.setToolTip("Teléfono de la sucursal");
  add<Label>("LBL-DEP", {22, 323, 115, 22}).setCaption("Departamento");
  auto& deptos = add<ComboBox>("CBODEPTO", {192, 324, 150, 22});
  deptos.setToolTip("Seleccione el departamento");
  deptos.setDropDownHeight(178);
  add<Label>("LBL-MUNI", {350, 323, 66, 22}).setCaption("Municipio");
  auto& munis = add<ComboBox>("CBOMUNI", {422, 323, 150, 22});
  munis.setToolTip("Seleccione el Municipio");
  munis.setDropDownHeight(200);
  add<Shape>("CmShape2", {14, 380, 567, 117}).setBorderColor(0x7F7F7F);
  auto& datos = add<Label>("CmStatic2", {35, 386, 191, 22});
  datos.setCaption("Datos fijos en sucursal");
  datos.setFont({"Arial", 9, true});
  add<Label>("LblFac", {22, 420, 162, 20}).setCaption("Prefijo de Facturas");
  auto& facturas = add<ComboBox>("CboFac", {192, 419, 380, 22});
  facturas.setToolTip("Seleccione el prefijo de factura permanente para la sucursal");
  facturas.setDropDownHeight(144);
  int orden = 0;
  for (const char* c : {"TXT-COD", "TXT-NOM", "CboBod", "Cbocen", "CboZon", "CboVen", "CboLp",
                        "TXT-DIR", "TXT-TEL", "CBODEPTO", "CBOMUNI", "BTN-SALVAR", "CboFac"})
    control(c).setTabIndex(orden++);
  on("CBODEPTO", Event::SelChange, &FRMMAESUC::cargarMunicipios);
}

void FRMMAESUC::cargarListas() {
  const auto empresa = linkageEmpresa().codigo.value();
  cargar(
      "CboBod", "Carga Bodegas",
      "SELECT cod, nombre FROM mae_bodegas WHERE empresa = ? ORDER BY nombre", {empresa},
      [](const data::Recordset& rs) {
        return itemFijo({{1, digitos<4>(rs["cod"].int64())}, {5, " - "}, {8, rs["nombre"].str()}});
      });
  auto codigoNombre = [](const data::Recordset& rs) {
    return itemFijo({{1, rs["cod"].str(5)}, {6, " - "}, {9, rs["nombre"].str()}});
  };
  cargar("Cbocen", "Carga Centros",
         "SELECT cod, nombre FROM mae_centros WHERE empresa = ? ORDER BY nombre", {empresa},
         codigoNombre);
  cargar("CboZon", "Carga Zonas",
         "SELECT cod, nombre FROM mae_zonas WHERE empresa = ? ORDER BY nombre", {empresa},
         codigoNombre);
  cargar("CboVen", "Carga Vendedores",
         "SELECT TER_NIT, TER_NOMBRE FROM vtercerosvinc WHERE tvinc_vincid = 5", {},
         [](const data::Recordset& rs) {
           return std::pair{itemFijo({{1, rs["TER_NOMBRE"].str(100)},
                                      {120, digitos<16>(rs["TER_NIT"].int64())}}),
                            std::to_string(rs["TER_NIT"].int64())};
         });
  auto& lp = combo("CboLp");
  lp.clear();
  for (int i = 1; i <= 6; ++i) lp.addItem(std::to_string(i));
  combo("CBOMUNI").clear();
  cargar("CBODEPTO", "Carga Departamentos",
         "SELECT dep_codigo, dep_nombre FROM ref_departamentos ORDER BY dep_nombre", {},
         [](const data::Recordset& rs) {
           const std::string codigo = records::Text<2>(rs["dep_codigo"].str()).trimmed();
           return std::pair{itemFijo({{1, rs["dep_nombre"].str(50)}, {100, codigo}}), codigo};
         });
  cargar("CboFac", "Carga Comprobantes",
         "SELECT com_cod, com_nom FROM mae_comprobantes WHERE empresa = ? AND com_fac = 1 "
         "ORDER BY com_nom",
         {empresa}, [](const data::Recordset& rs) {
           return itemFijo({{1, rs["com_cod"].str(5)}, {6, " - "}, {9, rs["com_nom"].str()}});
         });
}

void FRMMAESUC::cargarMunicipios() {
  const std::string depto = combo("CBODEPTO").selectedCode();
  cargar("CBOMUNI", "Carga Municipios",
         "SELECT mun_codigo, mun_nombre FROM ref_municipios WHERE mun_departamento = ? "
         "ORDER BY mun_nombre",
         {depto}, [](const data::Recordset& rs) {
           const std::string codigo = records::Text<3>(rs["mun_codigo"].str()).trimmed();
           return std::pair{itemFijo({{1, rs["mun_nombre"].str(50)}, {100, codigo}}), codigo};
         });
}

void FRMMAESUC::mostrarFila(const data::Recordset& rs) {
  seleccionarItem(combo("CboBod"), 1, 4, digitos<4>(rs["bodega"].int64()));
  seleccionarItem(combo("Cbocen"), 1, 5, rs["centro"].str());
  seleccionarItem(combo("CboZon"), 1, 5, rs["zona"].str());
  common::seleccionarCodigo(combo("CboVen"), std::to_string(rs["vendedor"].int64()));
  seleccionarItem(combo("CboLp"), 1, 1, std::to_string(rs["lp"].int64()));
  text("TXT-DIR").setText(rs["direccion"].str());
  text("TXT-TEL").setText(rs["telefono"].str());
  // The department's choice reloads the municipalities the row's one is looked for in.
  const std::string muni = rs["muni"].str();
  common::seleccionarCodigo(combo("CBODEPTO"), records::Text<2>(rs["depto"].str()).trimmed());
  common::seleccionarCodigo(combo("CBOMUNI"), records::Text<3>(muni).trimmed());
  seleccionarItem(combo("CboFac"), 1, 5, rs["suc_fac"].str());
}

FRMMAESUC::Columnas FRMMAESUC::columnas() {
  auto codigo = [this](const char* lista, std::size_t pos, std::size_t len) {
    return records::Text<20>(parteItem(combo(lista).text(), pos, len)).trimmed();
  };
  auto oculto = [this](const char* lista) { return combo(lista).selectedCode(); };
  auto numero = [&](const char* lista, std::size_t pos, std::size_t len) -> std::int64_t {
    const std::string d = codigo(lista, pos, len);
    return d.empty() ? 0 : std::stoll(d);
  };
  return {
      {"bodega", numero("CboBod", 1, 4)},
      {"centro", codigo("Cbocen", 1, 5)},
      {"zona", codigo("CboZon", 1, 5)},
      {"vendedor", oculto("CboVen").empty() ? 0 : std::stoll(oculto("CboVen"))},
      {"lp", numero("CboLp", 1, 1)},
      {"direccion", records::Text<100>(text("TXT-DIR").text()).trimmed()},
      {"telefono", records::Text<30>(text("TXT-TEL").text()).trimmed()},
      {"depto", oculto("CBODEPTO")},
      {"muni", oculto("CBOMUNI")},
      {"suc_fac", codigo("CboFac", 1, 5)},
  };
}
