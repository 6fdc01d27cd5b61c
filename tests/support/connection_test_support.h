#pragma once
// Test helpers for the connection settings: a private folder, records made
// the way DBLINK writes them, and the three settings folders of a session
// pointed at folders of the test.
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/session/conexion_settings.h"
#include "platform/data/connection_text.h"

namespace teskal::testing {

struct CarpetaTemporal {
  CarpetaTemporal() {
    std::string plantilla = (std::filesystem::temp_directory_path() / "teskal-conexion-XXXXXX");
    ruta = ::mkdtemp(plantilla.data());
  }
  ~CarpetaTemporal() {
    std::error_code ec;
    std::filesystem::remove_all(ruta, ec);
  }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
  std::filesystem::path ruta;
};

inline common::TeskalCONEXV2_T registro(const std::string& llave, const std::string& nombre,
                                        const std::string& servidor, bool activo = true) {
  common::TeskalCONEXV2_T r;
  r.llave = llave;
  r.nombre = nombre;
  common::codificarCampo(r.driver, "{MariaDB ODBC 3.1 Driver}");
  common::codificarCampo(r.servidor, servidor);
  common::codificarCampo(r.puerto, "3306");
  common::codificarCampo(r.basedatos, "contab");
  common::codificarCampo(r.usuario, "teskal");
  common::codificarCampo(r.clave, "secreta");
  r.activo = activo ? "1" : "0";
  return r;
}

// The active record DBLINK would write for a connection text (a test
// database's), so a session started from it reaches that database.
inline common::TeskalCONEXV2_T registroDe(const std::string& conexion, const std::string& nombre) {
  const auto t = data::parseConnectionText(conexion);
  common::TeskalCONEXV2_T r;
  r.llave = "000000001";
  r.nombre = nombre;
  common::codificarCampo(r.driver, t.driver);
  common::codificarCampo(r.servidor, t.server);
  common::codificarCampo(r.puerto, std::to_string(t.port));
  common::codificarCampo(r.basedatos, t.database);
  common::codificarCampo(r.usuario, t.user);
  common::codificarCampo(r.clave, t.password);
  r.activo = "1";
  return r;
}

// Sets environment variables for the life of the object, then puts them back.
class EntornoTemporal {
 public:
  void poner(const char* nombre, const std::string& valor) {
    guardar(nombre);
    ::setenv(nombre, valor.c_str(), 1);
  }
  void quitar(const char* nombre) {
    guardar(nombre);
    ::unsetenv(nombre);
  }
  ~EntornoTemporal() {
    for (auto it = previos_.rbegin(); it != previos_.rend(); ++it) {
      if (it->second)
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        ::unsetenv(it->first.c_str());
    }
  }

 private:
  void guardar(const char* nombre) {
    const char* v = ::getenv(nombre);
    previos_.emplace_back(nombre, v ? std::optional<std::string>(v) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> previos_;
};

// The settings folders of a session: $TESKAL_CONFIG_DIR, the program's folder
// and the user's settings folder, each a folder of its own under `base`.
struct CarpetasDeSesion {
  explicit CarpetasDeSesion(const std::filesystem::path& base)
      : config(base / "config"), programa(base / "programa"), usuario(base / "xdg" / "teskal") {
    for (const auto& c : {config, programa, usuario}) std::filesystem::create_directories(c);
    entorno.poner("TESKAL_CONFIG_DIR", config.string());
    entorno.poner("TeskalERP", programa.string());
    entorno.poner("XDG_CONFIG_HOME", (base / "xdg").string());
  }
  std::filesystem::path config, programa, usuario;
  EntornoTemporal entorno;
};

}  // namespace teskal::testing
