#include "erp/reports/despacho_reportes.h"

#include <map>

#include "erp/reports/catalogo_reportes.h"
#include "erp/reports/frmreportes.h"
#include "platform/forms/backend.h"

namespace teskal::erp::reports {
namespace {

std::map<std::string, ProcedimientoReporte, std::less<>>& registro() {
  static std::map<std::string, ProcedimientoReporte, std::less<>> procedimientos;
  return procedimientos;
}

const FilaDespacho* filaDeDespacho(const records::Text<100>& titulo) {
  for (const FilaDespacho& f : filasDespacho())
    if (titulo == f.titulo) return &f;
  return nullptr;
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

void generarInforme(FrmReportes& f) {
  auto& campos = camposInformes();
  // A family or sub-family node runs nothing, even one named like a title.
  const FilaDespacho* fila = campos.esTitulo ? filaDeDespacho(campos.titulo) : nullptr;
  if (fila) {
    const ProcedimientoReporte* p =
        fila->procedimiento ? reporteRegistrado(fila->procedimiento) : nullptr;
    if (p)
      (*p)(f);
    else
      forms::msgBox(kEnConstruccion, kTituloDespacho, forms::mb::kInformation);
  }
  campos.textoTerceros.clear();
  campos.codigoBuscado.clear();
  campos.textoTercerosNuevo.clear();
}

}  // namespace teskal::erp::reports
