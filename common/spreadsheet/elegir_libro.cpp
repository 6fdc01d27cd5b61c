/*
 * Fills in a file dialog, runs it through the forms backend and remembers the path only when one
 * was picked.
 */
#include "common/spreadsheet/elegir_libro.h"

#include "platform/forms/backend.h"

namespace teskal::common {

std::string elegirLibroExcel(const std::string& titulo, std::string& ultimo) {
  forms::FileDialog d;
  d.title = titulo;
  d.filter = "Archivos Excel|*.xl*";
  d.fileName = ultimo;
  std::string ruta = forms::backend().fileDialog(d);
  if (!ruta.empty()) ultimo = ruta;
  return ruta;
}

}  // namespace teskal::common
