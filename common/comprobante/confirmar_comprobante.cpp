/*
 * Both questions go through one helper, which refuses an id that names no voucher and then sets
 * the given verb into a single warning text, so the two differ only in wording.
 */
#include "common/comprobante/confirmar_comprobante.h"

#include <string>

#include "platform/forms/backend.h"

namespace teskal::common {

namespace {

bool confirmarSinRetroceso(long long id, const char* faltaElegir, const char* accion,
                           const char* titulo) {
  using namespace forms;
  // Negative ids count as none too, and the question is not asked for them.
  if (id <= 0) {
    msgBox(faltaElegir, titulo, mb::kCritical);
    return false;
  }
  return msgBox(std::string("Está seguro de querer ") + accion +
                    " el comprobante seleccionado ? Una vez aceptado no hay retroceso.",
                titulo, mb::kQuestion | mb::kYesNo) == mb::kYes;
}

}  // namespace

bool confirmarAnulacion(long long id, const char* titulo) {
  return confirmarSinRetroceso(id, "Debe Seleccionar un Comprobante", "Anular", titulo);
}

bool confirmarEliminacion(long long id, const char* titulo) {
  return confirmarSinRetroceso(
      id, "Debe Seleccionar un Movimiento Contable para el proceso de eliminación", "eliminar",
      titulo);
}

}  // namespace teskal::common
