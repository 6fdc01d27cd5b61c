#pragma once
// The data file of a report routine of the inventory desk: named by the
// clock (yyyymmdd, hhmmss and hundredths, ".KWD") in the user's shared
// "teskalkwx" folder, created exclusively (a name taken moves on to the next
// hundredth), 800-character Windows-1252 records separated by "¬". Removed
// unless `terminar` closed it whole.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/report_data_file.h"

namespace teskal::stock {

class ArchivoInforme {
 public:
  explicit ArchivoInforme(
      std::chrono::system_clock::time_point ahora = std::chrono::system_clock::now());
  ~ArchivoInforme();
  ArchivoInforme(const ArchivoInforme&) = delete;
  ArchivoInforme& operator=(const ArchivoInforme&) = delete;

  void linea(std::string_view texto) { archivo_.linea(texto); }
  // Closes it and gives its path; throws data::DbError when it could not be written.
  std::string terminar();

 private:
  common::ArchivoDatosReporte archivo_;
  std::filesystem::path ruta_;
  bool terminado_ = false;
};

// `texto` cut or blank-filled to `n` characters.
std::string campo(std::string_view texto, std::size_t n);

}  // namespace teskal::stock
