#include "stock/escritorio/archivo_informe.h"

#include "platform/data/db_error.h"
#include "platform/records/mask.h"

namespace teskal::stock {

std::string campo(std::string_view texto, std::size_t n) {
  return records::formatMask(texto, "X(" + std::to_string(n) + ")");
}

ArchivoInforme::ArchivoInforme(std::chrono::system_clock::time_point ahora) {
  archivo_.crearPorReloj({.ancho = 800, .separador = U'¬'}, ahora);
}

std::string ArchivoInforme::terminar() {
  std::string error;
  if (!archivo_.terminar(error)) throw data::DbError::client(0, error);
  return archivo_.ruta().string();
}

}  // namespace teskal::stock
