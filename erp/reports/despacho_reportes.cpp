#include "erp/reports/despacho_reportes.h"

#include <utility>

#include "erp/reports/catalogo_reportes.h"
#include "erp/reports/frmreportes.h"
#include "platform/forms/backend.h"

namespace teskal::erp::reports {
namespace {

const FilaDespacho* filaDeDespacho(const records::Text<100>& titulo) {
  for (const FilaDespacho& f : filasDespacho())
    if (titulo == f.titulo) return &f;
  return nullptr;
}

}  // namespace

void registrarReporte(std::string nombre, std::function<void(FrmReportes&)> procedimiento) {
  reporting::registrarReporte(std::move(nombre),
                              [p = std::move(procedimiento)](PanelInformes& panel) {
                                // This program's only panel is its reports form.
                                p(dynamic_cast<FrmReportes&>(panel));
                              });
}

void generarInforme(FrmReportes& f) {
  auto& campos = camposInformes();
  // By the text the node click left, whatever the node was: a family node
  // named like a title runs that title's report, one with no row nothing.
  if (const FilaDespacho* fila = filaDeDespacho(campos.titulo)) {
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
