/*
 * Splits LISTADRIVERS.TXT into lines, taking both LF and CRLF endings. One routine reads the copy
 * in the program folder and always returns a non-empty list; the other reads the copy in the
 * current folder and may return nothing. Neither reports a file error to its caller.
 */
#include "common/session/lista_drivers.h"

#include <filesystem>

#include "common/text/text_routines.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace teskal::common {

std::vector<std::string> listaDeDrivers() {
  std::error_code ec;
  os::UniqueFd fd = os::openForRead(os::programFolder() / "LISTADRIVERS.TXT", ec);
  std::string texto;
  std::vector<std::string> drivers;
  if (fd && os::readAll(fd, texto, ec)) {
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
      std::size_t fin = texto.find('\n', inicio);
      // A last line without a newline ends at the text's size. "A\r\nB" gives "A" (fin 2), then
      // "B" (fin 4), and inicio 5 ends the loop.
      if (fin == std::string::npos) fin = texto.size();
      std::string linea = texto.substr(inicio, fin - inicio);
      if (!linea.empty() && linea.back() == '\r') linea.pop_back();
      if (!enBlanco(linea)) drivers.push_back(sinBlancosFinales(linea));
      inicio = fin + 1;
    }
  }
  // A failed read also lands here, since its text is never split.
  if (drivers.empty()) drivers.assign(kDriversOdbc.begin(), kDriversOdbc.end());
  return drivers;
}

std::vector<std::string> lineasListaDrivers() {
  std::error_code ec;
  os::UniqueFd fd = os::openForRead(std::filesystem::current_path(ec) / "LISTADRIVERS.TXT", ec);
  std::string texto;
  std::vector<std::string> lineas;
  if (!fd || !os::readAll(fd, texto, ec)) return lineas;
  for (std::size_t inicio = 0; inicio < texto.size();) {
    std::size_t fin = texto.find('\n', inicio);
    if (fin == std::string::npos) fin = texto.size();
    std::string linea = texto.substr(inicio, fin - inicio);
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    lineas.push_back(std::move(linea));
    inicio = fin + 1;
  }
  return lineas;
}

}  // namespace teskal::common
