// The invoice's project: checked against the company's projects, its name
// shown beside the box.
#include "common/session/session_records.h"
#include "platform/forms/backend.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

using namespace forms;

void FRMFACTURA::VALIDA_PROYECTO() {
  if (st.campo != "PROY") return;
  records::Text<5> codigo(text("TxtProy").text().substr(0, 5));
  records::Text<1> valido("S");
  PROYECTO_VAL_T proyecto;
  VALPROY(records::Text<3>("MOV"), conexionAdo().texto, linkageEmpresa().codigo, codigo, proyecto,
          valido, st.mensaje);
  if (valido == "N") {
    msgBox(st.mensaje.trimmed(), "Teskal - Valida Campo Registro", mb::kCritical);
    text("TxtProy").setFocus();
    return;
  }
  label("LblNomProy").setCaption(proyecto.nombre.trimmed());
  REESCRIBIR_CABEZA();
}

}  // namespace teskal::sales
