#include "stock/escritorio/archivo_informe.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/data/db_error.h"
#include "platform/os/paths.h"
#include "platform/records/mask.h"

namespace teskal::stock {

std::string campo(std::string_view texto, std::size_t n) {
  return records::formatMask(texto, "X(" + std::to_string(n) + ")");
}

namespace {

// yyyymmdd, hhmmss and hundredths of the machine's clock, and ".KWD".
std::string nombrePorReloj(std::chrono::system_clock::time_point t) {
  const auto centesimas =
      std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() / 10 %
      100;
  const std::time_t cuando = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  ::localtime_r(&cuando, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d%02d.KWD", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(centesimas));
  return buf;
}

}  // namespace

ArchivoInforme::ArchivoInforme(std::chrono::system_clock::time_point ahora) {
  namespace fs = std::filesystem;
  // TEMP as the environment gives it, its trailing blanks dropped.
  std::string temp = os::getEnv("TEMP").substr(0, 400);
  temp.erase(temp.find_last_not_of(' ') + 1);
  const fs::path carpeta(temp);
  // The path field holds 256 characters: a longer path is cut there, and
  // the file is made under the path the caller is given.
  const fs::path ruta = (carpeta / nombrePorReloj(ahora)).string().substr(0, 256);
  // A file of that name is replaced: the name is removed (a link itself,
  // never what it points to) and the file made again exclusively, so
  // nothing is ever written through a file or link someone else put there.
  std::string error;
  for (int intento = 0; intento < 5; ++intento) {
    if (archivo_.crear(ruta, {.ancho = 800, .separador = U'¬'}, error)) return;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(ruta, ec))) break;
    if (!fs::remove(ruta, ec)) break;
  }
  throw data::DbError::client(
      0, error.empty() ? "No se pudo crear el archivo de datos del informe en " + temp : error);
}

std::string ArchivoInforme::ruta() const { return archivo_.ruta().string(); }

std::string ArchivoInforme::terminar() {
  std::string error;
  if (!archivo_.terminar(error)) throw data::DbError::client(0, error);
  return archivo_.ruta().string();
}

}  // namespace teskal::stock
