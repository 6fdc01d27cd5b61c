// FRMEMP: the accounting standard and the PCGA company a NIIF company follows.
#include "common/forms/item_fijo.h"
#include "common/session/session_records.h"
#include "erp/empresa/frmemp.h"
#include "erp/empresa/frmemp_detalle.h"

using namespace teskal;
using frmemp::leer;

std::string FRMEMP::codigoPcga() const {
  return common::parteItem(combo("CBO-EMPCGA").text(), kPosCodigoPcga, 9);
}

void FRMEMP::RBT_PCGA_Click() {
  label("LBL-EMPCGA").setVisible(false);
  auto& lista = combo("CBO-EMPCGA");
  lista.setVisible(false);
  lista.setListIndex(-1);
}

void FRMEMP::RBT_NIIF_Click() {
  label("LBL-EMPCGA").setVisible(true);
  auto& lista = combo("CBO-EMPCGA");
  lista.setVisible(true);
  try {
    data::Recordset rs(
        conexion_,
        "select *, (case clasenit when 31 then if((rsocial <> ''), rsocial, "
        "concat(ifnull(1apellido, ''),' ',ifnull(2apellido,''),' ',ifnull(1nombre,'' ),' ', "
        "ifnull(2nombre,''))) "
        "else concat(ifnull(1apellido, ''),' ', ifnull(2apellido,'' ),' ', ifnull(1nombre,'' ),"
        "' ', ifnull(2nombre,'' )) end) as nombre "
        "from empresas where cod <> ? and tipo_ctb = 'PCGA';",
        {linkageEmpresa().codigo.value()});
    if (rs.eof()) return;
    lista.clear();
    // The name in characters 1-50, the code as 9 digits in 60-68, read back
    // from there.
    for (; !rs.eof(); rs.moveNext()) {
      records::Digits<9> cod;
      cod = rs["cod"].int64();
      lista.addItem(common::itemFijo(
          {{1, common::nombreItem(rs["nombre"].str(), 50)}, {kPosCodigoPcga, cod.str()}}));
    }
  } catch (const data::DbError& e) {
    errorBaseDatos("RBT-NIIF_Click", e);
  }
}

void FRMEMP::CBO_EMPCGA_Click() {
  if (cargando_ == "S" || combo("CBO-EMPCGA").listIndex() < 0) return;
  // Only a company that has no code yet starts as a copy; otherwise the choice
  // only links the company.
  const std::string& cod = text("TXT-COD").text();
  if (cod.find_first_not_of(' ') != std::string::npos && frmemp::numero(cod) != 0) return;
  try {
    MOSTRAR_DATOS_PCGA();
  } catch (const data::DbError& e) {
    errorBaseDatos("MOSTRAR-DATOS-PCGA", e);
  }
}

void FRMEMP::MOSTRAR_DATOS_PCGA() {
  const auto codigo = frmemp::numero(codigoPcga());
  data::Recordset rs(conexion_, "select * from empresas where cod = ?", {codigo});
  if (rs.eof()) return;
  leerDatos(rs);
  MOSTRAR_CAMPOS(false);
}
