/*
 * Reads one grid row's cells as bounded integers or text.
 */
#include "common/forms/celdas_fila.h"

#include "common/text/text_routines.h"

namespace teskal::common {

int CeldasFila::entero(int columna, long long modulo) const {
  // The sign goes first: -1234 with modulo 100 gives 34.
  return static_cast<int>(grid.value(fila, columna).abs().toInt64() % modulo);
}

std::string CeldasFila::texto(int columna, std::size_t largo) const {
  return recortar(primeros(grid.textMatrix(fila, columna), largo));
}

}  // namespace teskal::common
