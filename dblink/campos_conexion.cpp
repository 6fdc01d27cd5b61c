/*
 * Supplies the user and password a new connection starts with, and checks the six fields of a
 * connection before they are encoded into a record.
 */
#include "dblink/campos_conexion.h"

#include <tuple>

#include "common/text/text_routines.h"
#include "platform/os/installation_settings.h"
#include "platform/records/utf8.h"

namespace teskal::dblink {

std::string usuarioPorDefecto() {
  return os::installationSetting("DBLINK-USUARIO").value_or("root");
}

std::string clavePorDefecto() { return os::installationSetting("DBLINK-CLAVE").value_or(""); }

std::string revisar(const CamposConexion& c) {
  // The first field that fails ends the loop, so a call reports one problem at a time.
  for (const auto& [nombre, valor, ancho] :
       {std::tuple{"El driver", &c.driver, std::size_t{100}},
        std::tuple{"El servidor", &c.servidor, std::size_t{90}},
        std::tuple{"El puerto", &c.puerto, std::size_t{10}},
        std::tuple{"La base de datos", &c.basedatos, std::size_t{100}},
        std::tuple{"El usuario", &c.usuario, std::size_t{50}},
        std::tuple{"La contraseña", &c.clave, std::size_t{50}}}) {
    if (valor->find('|') != std::string::npos)
      return std::string(nombre) + " no puede contener \"|\".";
    // Counts decoded characters, not UTF-8 bytes, without final blanks, plus 2 for ";|". For the
    // port, 8 characters make 10 and pass; 9 make 11 and are refused.
    if (records::decodeUtf8(common::sinBlancosFinales(*valor)).size() + 2 > ancho)
      return std::string(nombre) + " admite hasta " + std::to_string(ancho - 2) + " caracteres.";
  }
  return {};
}

}  // namespace teskal::dblink
