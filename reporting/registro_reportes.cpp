#include "reporting/registro_reportes.h"

#include <map>

namespace teskal::reporting {
namespace {

std::map<std::string, ProcedimientoReporte, std::less<>>& registro() {
  static std::map<std::string, ProcedimientoReporte, std::less<>> procedimientos;
  return procedimientos;
}

}  // namespace

void registrarReporte(std::string nombre, ProcedimientoReporte procedimiento) {
  registro()[std::move(nombre)] = std::move(procedimiento);
}

void olvidarReporte(std::string_view nombre) {
  auto it = registro().find(nombre);
  if (it != registro().end()) registro().erase(it);
}

const ProcedimientoReporte* reporteRegistrado(std::string_view nombre) {
  auto it = registro().find(nombre);
  return it == registro().end() ? nullptr : &it->second;
}

}  // namespace teskal::reporting
