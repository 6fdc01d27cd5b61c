#pragma once
// A grid row's cells as a save reads them into its records: a flag, a
// warehouse or a date as the whole number its field keeps, a code as the
// text its field keeps.
#include <cstddef>
#include <string>

#include "platform/forms/grid.h"

namespace teskal::common {

struct CeldasFila {
  const forms::Grid& grid;
  int fila;

  // The cell's absolute value, whole, its last digits up to `modulo`.
  int entero(int columna, long long modulo) const;
  // The cell's text cut to `largo` characters and trimmed.
  std::string texto(int columna, std::size_t largo) const;
};

}  // namespace teskal::common
