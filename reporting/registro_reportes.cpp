/*
 * Keeps three program-wide registries: maps by name for procedures and steps, and a vector for
 * title rows, whose order matters. Each is built on first use, so registration can run during
 * static initialization.
 */
#include "reporting/registro_reportes.h"

#include <map>
#include <utility>

#include "platform/records/fields.h"

namespace teskal::reporting {
namespace {

// The transparent comparator lets find take a string_view without building a string.
template <class T>
using PorNombre = std::map<std::string, T, std::less<>>;

PorNombre<ProcedimientoReporte>& procedimientos() {
  static PorNombre<ProcedimientoReporte> registro;
  return registro;
}

std::vector<FilaTitulo>& filas() {
  static std::vector<FilaTitulo> registro;
  return registro;
}

PorNombre<PasoPanel>& pasos() {
  static PorNombre<PasoPanel> registro;
  return registro;
}

template <class T>
const T* buscar(const PorNombre<T>& registro, std::string_view nombre) {
  auto it = registro.find(nombre);
  return it == registro.end() ? nullptr : &it->second;
}

}  // namespace

void registrarReporte(std::string nombre, ProcedimientoReporte procedimiento) {
  procedimientos()[std::move(nombre)] = std::move(procedimiento);
}

void olvidarReporte(std::string_view nombre) {
  auto it = procedimientos().find(nombre);
  if (it != procedimientos().end()) procedimientos().erase(it);
}

// The pointer stays good until olvidarReporte erases that name; registering it again changes the
// procedure behind it.
const ProcedimientoReporte* reporteRegistrado(std::string_view nombre) {
  return buscar(procedimientos(), nombre);
}

const std::vector<FilaTitulo>& filasTitulo() { return filas(); }

void agregarFilasTitulo(std::vector<FilaTitulo> nuevas) {
  // Each row is checked after the previous one went in, so repeats within one batch are dropped
  // too.
  for (auto& f : nuevas)
    if (!filaDeTitulo(f.titulo)) filas().push_back(std::move(f));
}

// The pointer is into the vector: adding rows later may invalidate it.
const FilaTitulo* filaDeTitulo(std::string_view titulo100) {
  records::Text<100> buscado(titulo100);
  for (const FilaTitulo& f : filas())
    if (buscado == records::Text<100>(f.titulo)) return &f;
  return nullptr;
}

void registrarPaso(std::string nombre, PasoPanel paso) {
  pasos()[std::move(nombre)] = std::move(paso);
}

const PasoPanel* pasoPanel(std::string_view nombre) { return buscar(pasos(), nombre); }

}  // namespace teskal::reporting
