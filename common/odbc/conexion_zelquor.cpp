#include "common/odbc/conexion_zelquor.h"

#include <filesystem>
#include <fstream>

#include "common/session/conexion_settings.h"
#include "platform/data/db_error.h"

namespace teskal::common {

namespace fs = std::filesystem;

namespace {

// A stored value as the connection takes it: up to its bar without the ";"
// the settings put before the bar (the connection text brings its own
// separators), trailing blanks dropped.
template <std::size_t W>
std::string valor(const records::Text<W>& campo) {
  std::string v = hastaLaBarra(campo);
  const bool barra = campo.str().find('|') != std::string::npos;
  v.erase(v.find_last_not_of(' ') + 1);
  if (barra && !v.empty() && v.back() == ';') v.pop_back();
  return v;
}

}  // namespace

std::optional<ConexionOdbc> leerConexionZelquor(bool crearSiFalta) {
  const std::vector<fs::path> carpetas = carpetasDeConexion();
  for (const fs::path& carpeta : carpetas) {
    const fs::path archivo = carpeta / kArchivoZelquor;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(archivo, ec))) continue;
    TeskalCONEX_T r;
    std::string error;
    const os::FileStatus st = leerRegistroV1(archivo, r, error);
    if (st == "23") return std::nullopt;
    if (!st.ok()) throw data::DbError::client(0, error);
    ConexionOdbc c{valor(r.driver),    valor(r.servidor), valor(r.puerto),
                   valor(r.basedatos), valor(r.usuario),  valor(r.clave)};
    if (c.puerto.empty()) c.puerto = "1433";
    return c;
  }
  // Left empty in the first folder, where the record is then put by hand.
  if (crearSiFalta && !carpetas.empty()) std::ofstream(carpetas.front() / kArchivoZelquor);
  return std::nullopt;
}

}  // namespace teskal::common
