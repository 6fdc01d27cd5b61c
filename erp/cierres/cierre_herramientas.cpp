/*
 * Lays out the closing window without wiring events; the form that calls it attaches its handlers
 * and reads the year by the control names set here.
 */
#include "erp/cierres/cierre_herramientas.h"

#include <string>

#include "common/forms/pictures.h"
#include "platform/forms/backend.h"

namespace teskal::erp {

using namespace forms;

void dibujarCierre(Form& f) {
  f.setSize(330, 130);
  f.setResizable(false);
  f.add<Shape>("RECT2", {10, 10, 310, 60});
  f.add<Label>("LABEL7", {24, 30, 110, 18}).setCaption("Año a cerrar");
  auto& ano = f.add<TextBox>("TXT-ANO", {140, 26, 60, 24});
  ano.setEditMask("9999");
  ano.setToolTip("Digite el año de los movimientos en que desea cambiar el tercero");
  auto& aceptar = f.add<PictureButton>("CMD-ACEPTAR", {230, 84, 90, 32});
  aceptar.setPictures(common::picture("aceptar.png"), common::picture("aceptar_sobre.png"));
}

// A placeholder binds values, not a routine's name, so `rutina` is joined into the statement and
// must be a fixed name from the code.
void crearTablasSiguiente(data::Connection& c, const char* rutina, int siguiente) {
  c.execute(std::string("CALL ") + rutina + "(?)", {siguiente});
}

}  // namespace teskal::erp
