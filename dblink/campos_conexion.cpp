#include "dblink/campos_conexion.h"

#include <tuple>

#include "common/text_routines.h"
#include "platform/os/files.h"
#include "platform/os/installation_settings.h"
#include "platform/os/paths.h"
#include "platform/records/utf8.h"

namespace teskal::dblink {

std::string usuarioPorDefecto() {
  return os::installationSetting("DBLINK-USUARIO").value_or("root");
}

std::string clavePorDefecto() { return os::installationSetting("DBLINK-CLAVE").value_or(""); }

std::vector<std::string> listaDeDrivers() {
  std::error_code ec;
  os::UniqueFd fd = os::openForRead(os::programFolder() / "LISTADRIVERS.TXT", ec);
  std::string texto;
  std::vector<std::string> drivers;
  if (fd && os::readAll(fd, texto, ec)) {
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
      std::size_t fin = texto.find('\n', inicio);
      if (fin == std::string::npos) fin = texto.size();
      std::string linea = texto.substr(inicio, fin - inicio);
      if (!linea.empty() && linea.back() == '\r') linea.pop_back();
      if (!common::enBlanco(linea)) drivers.push_back(common::sinBlancosFinales(linea));
      inicio = fin + 1;
    }
  }
  if (drivers.empty()) drivers.assign(kDrivers.begin(), kDrivers.end());
  return drivers;
}

std::string revisar(const CamposConexion& c) {
  for (const auto& [nombre, valor, ancho] :
       {std::tuple{"El driver", &c.driver, std::size_t{100}},
        std::tuple{"El servidor", &c.servidor, std::size_t{90}},
        std::tuple{"El puerto", &c.puerto, std::size_t{10}},
        std::tuple{"La base de datos", &c.basedatos, std::size_t{100}},
        std::tuple{"El usuario", &c.usuario, std::size_t{50}},
        std::tuple{"La contraseña", &c.clave, std::size_t{50}}}) {
    if (valor->find('|') != std::string::npos)
      return std::string(nombre) + " no puede contener \"|\".";
    if (records::decodeUtf8(common::sinBlancosFinales(*valor)).size() + 2 > ancho)
      return std::string(nombre) + " admite hasta " + std::to_string(ancho - 2) + " caracteres.";
  }
  return {};
}

}  // namespace teskal::dblink
