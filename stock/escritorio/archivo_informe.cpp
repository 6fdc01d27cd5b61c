#include "stock/escritorio/archivo_informe.h"

#include <cstdio>
#include <ctime>

#include "platform/data/db_error.h"
#include "platform/os/legal_time.h"
#include "platform/os/paths.h"
#include "platform/records/mask.h"

namespace teskal::stock {

namespace fs = std::filesystem;

namespace {

std::string nombreArchivo(std::chrono::system_clock::time_point t) {
  const auto centesimas =
      std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() / 10 %
      100;
  const std::tm tm = ::os::horaLegal(std::chrono::system_clock::to_time_t(t));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d%02d.KWD", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(centesimas));
  return buf;
}

}  // namespace

std::string campo(std::string_view texto, std::size_t n) {
  return records::formatMask(texto, "X(" + std::to_string(n) + ")");
}

ArchivoInforme::ArchivoInforme(std::chrono::system_clock::time_point ahora) {
  const fs::path carpeta = os::sharedTempFolder("teskalkwx");
  std::error_code ec;
  if (!fs::is_directory(carpeta, ec) && !os::makeSharedTempFolders(ec))
    throw data::DbError::client(
        0, "No se pudo crear la carpeta de los reportes " + carpeta.string() + ": " + ec.message());
  const common::ArchivoDatosReporte::Formato formato{.ancho = 800, .separador = U'¬'};
  for (int intento = 0; intento < 6000; ++intento) {
    const fs::path ruta = carpeta / nombreArchivo(ahora + std::chrono::milliseconds(10 * intento));
    std::string error;
    if (archivo_.crear(ruta, formato, error)) {
      ruta_ = ruta;
      return;
    }
    if (!fs::exists(fs::symlink_status(ruta, ec))) throw data::DbError::client(0, error);
  }
  throw data::DbError::client(
      0, "No se pudo crear el archivo de datos del informe en " + carpeta.string());
}

ArchivoInforme::~ArchivoInforme() {
  if (terminado_) return;
  std::string error;
  archivo_.cerrar(error);
  std::error_code ec;
  fs::remove(ruta_, ec);
}

std::string ArchivoInforme::terminar() {
  std::string error;
  if (!archivo_.cerrar(error)) throw data::DbError::client(0, error);
  terminado_ = true;
  return ruta_.string();
}

}  // namespace teskal::stock
