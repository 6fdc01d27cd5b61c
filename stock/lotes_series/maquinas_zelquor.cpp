/*
 * Looks up machine serials by text contained in two columns, escaping the search text so that it
 * matches literally.
 */
#include "stock/lotes_series/maquinas_zelquor.h"

namespace teskal::stock {

namespace {

// A LIKE pattern matching `texto` anywhere, its own % and _ taken literally.
std::string contiene(const std::string& texto) {
  // For example, "50%" becomes "%50!%%", while an empty text gives "%%", which matches any
  // non-null value.
  std::string p = "%";
  for (char c : texto) {
    // The escape character must itself be escaped, and must agree with the ESCAPE clause in
    // series.
    if (c == '%' || c == '_' || c == '!' || c == '[') p += '!';
    p += c;
  }
  return p + "%";
}

}  // namespace

std::vector<std::string> OrigenMaquinas::series(const std::string& origen,
                                                const std::string& producto) {
  std::vector<std::string> series;
  for (const auto& fila : sesion_.consultar(
           "SELECT MAQ_NSERIAL FROM MAQ_MAQUINA WHERE MAQ_OBSERVACIONES LIKE ? ESCAPE '!' AND "
           "MAQ_DESCRIPCION LIKE ? ESCAPE '!' ORDER BY MAQ_NSERIAL",
           1, {contiene(origen), contiene(producto)}))
    series.push_back(fila[0].substr(0, 30));
  return series;
}

}  // namespace teskal::stock
