// The browser's void and delete of the selected document, each one confirmed
// operation in one transaction (common/documento/documento_inventario.h).
#include <functional>
#include <string>
#include <string_view>

#include "common/documento/documento_inventario.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "sales/navegador/frmven.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Valida Movimiento Inventarios";

}  // namespace

std::optional<bool> FRMVEN::escribir(const std::function<bool(std::string&)>& escritura) {
  std::string paso;
  try {
    return escritura(paso);
  } catch (const common::ComprobanteRechazado& e) {
    // The kernel's refusal before it writes: a year without its tables, as
    // the browser says it elsewhere, or a locked month or closed year in its
    // words.
    if (std::string_view(e.what()) == "Año Sin Tablas de Movimiento")
      label("txtMensaje").setCaption(e.what());
    else
      msgBox(e.what(), kTitulo, mb::kExclamation);
  } catch (const data::DbError& e) {
    if (sinTablasDelAnio(e, calendar("Calendario").date().year))
      label("txtMensaje").setCaption("Año Sin Tablas de Movimiento");
    else
      common::reportDbError(paso, e);
  }
  return std::nullopt;
}

std::optional<common::DocumentoVenta> FRMVEN::documentoConfirmado(const char* accion) {
  if (!haySeleccion()) return std::nullopt;
  if (msgBox(std::string("Está seguro de querer ") + accion +
                 " el comprobante seleccionado ? Una vez aceptado no hay retroceso.",
             kTitulo, mb::kYesNo | mb::kQuestion) != mb::kYes)
    return std::nullopt;
  return common::DocumentoVenta{static_cast<std::uint32_t>(linkageEmpresa().codigo.value()),
                                calendar("Calendario").date().year,
                                static_cast<std::uint32_t>(selectedId),
                                documentClass_,
                                selectedType,
                                selectedNumber,
                                linkageUsuario().usuario.trimmed()};
}

void FRMVEN::ANULA_COMPROBANTE() {
  const auto doc = documentoConfirmado("Anular");
  if (!doc) return;
  // A document gone meanwhile voids nothing, and the list read again shows so.
  if (!escribir([&](std::string& paso) { return common::anularDocumento(conexion_, *doc, paso); }))
    return;
  MOSTRAR_MOVINV();
}

void FRMVEN::ELIMINAR_COMPROBANTE() {
  const auto doc = documentoConfirmado("eliminar");
  if (!doc) return;
  // A document another user deleted first is gone all the same: its row
  // leaves the list without a word.
  if (!escribir(
          [&](std::string& paso) { return common::eliminarDocumento(conexion_, *doc, paso); }))
    return;
  const int fila = selectedRow;
  listLoading_ = true;  // the rows moving up are no choice of the user
  grid("tabven").removeRow(fila);
  listLoading_ = false;
  text("TxtId").setText({});
  text("TxtOrigen").setText({});
  label("TxtLegTip").setCaption({});
  label("TxtLegNum").setCaption({});
  selectedRow = 0;
  selectedId = 0;
  selectedFeId = 0;
  selectedType.clear();
  selectedNumber.clear();
  selectedDate.clear();
  selectedLegTip.clear();
}

}  // namespace teskal::sales
