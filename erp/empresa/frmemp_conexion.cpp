// FRMEMP: local or remote connection, and the companies of the remote server.
#include <string>

#include "common/text/text_routines.h"
#include "erp/empresa/frmemp.h"
#include "erp/empresa/frmemp_detalle.h"
#include "platform/data/connection_text.h"
#include "platform/records/mask.h"

using namespace teskal;
using frmemp::Item;

namespace {

const char* const kControlesConexion[] = {
    "LBL-DIRSVR",  "TXT-DIRSVR", "LBL-PUERTO", "TXT-PUERTO",    "LBL-USUARIO",
    "TXT-USUARIO", "LBL-CLAVE",  "TXT-CLAVE",  "LBL-BASEDATOS", "TXT-BASEDATOS"};
const char* const kCajasConexion[] = {"TXT-DIRSVR", "TXT-PUERTO", "TXT-BASEDATOS", "TXT-USUARIO",
                                      "TXT-CLAVE"};

// A box's text up to its first blank, as the connection takes it.
std::string hastaBlanco(const std::string& texto) {
  const auto inicio = texto.find_first_not_of(' ');
  if (inicio != 0) return {};
  return texto.substr(0, texto.find(' '));
}

}  // namespace

void FRMEMP::estadoConexion(bool remota) {
  for (const char* n : kControlesConexion) control(n).setEnabled(remota);
  for (const char* n : kCajasConexion)
    text(n).setBackColor(remota ? text("TXT-1AP").backColor() : backColor());
  label("LBL-EMPREMOTA").setEnabled(true);
  auto& lista = combo("CBO-EMPREMOTA");
  lista.setEnabled(true);
  lista.setBackColor(remota ? text("TXT-1AP").backColor() : backColor());
}

void FRMEMP::RBT_remota_Click() { estadoConexion(true); }

void FRMEMP::RBT_local_Click() { estadoConexion(false); }

void FRMEMP::CBO_EMPREMOTA_GotFocus() {
  const records::Text<90> servidor(text("TXT-DIRSVR").text());
  if (servidor.isBlank()) return;
  // Built field by field, so that no typed value can add another keyword.
  data::ConnectionText ct;
  ct.driver = driver_;
  ct.server = hastaBlanco(servidor.str());
  // No port: the list is read through the driver's default one, whatever the
  // port box holds.
  ct.database = hastaBlanco(records::Text<100>(text("TXT-BASEDATOS").text()).str());
  ct.user = hastaBlanco(records::Text<20>(text("TXT-USUARIO").text()).str());
  ct.password = hastaBlanco(records::Text<20>(text("TXT-CLAVE").text()).str());
  ct.options.emplace_back("OPTION", "3");

  data::Connection remota;
  try {
    remota.open(ct);
  } catch (const data::DbError& e) {
    if (!ERROR_BASE_DATOS("CBO-EMPREMOTA_GotFocus", e)) return;
  }
  auto& lista = combo("CBO-EMPREMOTA");
  lista.clear();
  try {
    data::Recordset rs(remota, "select * from vempresas order by nombre");
    // The name in 1-70, the tax id in 71-90 and the company's code in
    // 101-109, kept with the item too.
    for (; !rs.eof(); rs.moveNext()) {
      Item<109> item;
      item.poner(1, 70, rs[1].str());
      item.poner(71, 20, records::formatMask(Decimal(rs[2].int64()), "ZZZZ,ZZZ,ZZZ,ZZZ,ZZZ"));
      records::Digits<9> cod;
      cod = rs[0].int64();
      item.poner(101, 9, cod.str());
      lista.addNamed(common::sinBlancosFinales(item.texto()), cod.str());
    }
  } catch (const data::DbError& e) {
    ERROR_BASE_DATOS("CBO-EMPREMOTA_GotFocus", e);
  }
}
