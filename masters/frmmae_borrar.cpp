// FRMMAE: deleting the selected row's record, after the user confirms. The
// record goes with its dependants in one transaction; a record that
// movements refer to stays, and so does its row.
#include <string>

#include "common/forms/db_error_message.h"
#include "common/maestro/borrar_maestro.h"
#include "common/text/text_routines.h"
#include "masters/frmmae.h"
#include "platform/forms/backend.h"

using namespace teskal;
using masters::CodigoFila;

namespace {

constexpr const char* kTitulo = "Teskal - Eliminar Registro";

// Why a record stays: the movements that name it.
const char* motivoEnUso(common::Maestro m) {
  switch (m) {
    case common::Maestro::Tercero:
      return "El tercero no se puede borrar: tiene movimientos en alguna compañía.";
    default:
      return "El registro no se puede borrar: tiene movimientos en la compañía.";
  }
}

}  // namespace

void FRMMAE::MENSAJE_BORRAR_REGISTRO() {
  if (!pictureButton("AMCButton8").enabled()) return;
  const masters::Categoria* c = masters::categoria(categoria_.str());
  if (!c || !c->borrar) return;
  if (forms::msgBox("Está seguro de Borrar el registro ?", kTitulo,
                    forms::mb::kQuestion | forms::mb::kYesNo) != forms::mb::kYes)
    return;
  auto& g = grid("TAB-MAE");
  const int fila = g.row();
  if (fila <= 0) return;

  datosEnvio_.codigo = codigoDeFila(c->borrarFila, fila);
  std::string clave;
  int ano = 0;
  if (c->borrarFila == CodigoFila::Nit) {
    QUITACOMAS(datosEnvio_.codigo);
    records::Text<20> nit = datosEnvio_.codigo;
    for (std::size_t i = 0; i < 20 && nit[i] == U' '; ++i) nit[i] = U'0';
    clave = nit.str();
  } else if (c->borrarFila == CodigoFila::Numero) {
    clave = datosEnvio_.codigo.sub(1, 9);
  } else if (*c->borrar == common::Maestro::Cuenta) {
    QUITABLANCOS(datosEnvio_.codigo);
    records::Text<20> cuenta = datosEnvio_.codigo;
    for (std::size_t i = 0; i < 20; ++i)
      if (cuenta[i] == U' ') cuenta[i] = U'0';
    clave = cuenta.str();
    ano = anoDeLaCaja();
  } else {
    clave = records::Text<20>(datosEnvio_.codigo.sub(1, c->anchoClave)).trimmed();
  }

  try {
    const common::Borrado r = common::borrarMaestro(conexion_, *c->borrar, empresa(), clave, ano);
    if (r == common::Borrado::EnUso) {
      forms::msgBox(motivoEnUso(*c->borrar), kTitulo, forms::mb::kCritical);
      return;
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Borra Registro", e);
    return;
  }
  // The count shown stays as the listing left it.
  g.removeRow(fila);
}
