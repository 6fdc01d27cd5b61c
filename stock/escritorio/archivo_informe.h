#pragma once
// The data file of a report routine of the inventory desk: named by the
// machine's clock (yyyymmdd, hhmmss and hundredths, ".KWD") in the user's TEMP
// folder, created exclusively (a name taken moves on to the next
// hundredth), 800-character Windows-1252 records separated by "¬". The
// report core's data file: removed unless `terminar` closed it whole.
#include <chrono>
#include <string>
#include <string_view>

#include "common/report/informe_comun.h"

namespace teskal::stock {

class ArchivoInforme {
 public:
  explicit ArchivoInforme(
      std::chrono::system_clock::time_point ahora = std::chrono::system_clock::now());

  void linea(std::string_view texto) { archivo_.linea(texto); }
  // Where it is being written.
  std::string ruta() const;
  // Closes it and gives its path; throws data::DbError when it could not be written.
  std::string terminar();

 private:
  common::ArchivoInforme archivo_;
};

// `texto` cut or blank-filled to `n` characters.
std::string campo(std::string_view texto, std::size_t n);

}  // namespace teskal::stock
