// MNUCTB: the commands that open the modules' entry forms, the reports form
// and the utility forms, from the toolbar and the menu bar.
#include <string>

#include "common/forms/open_form.h"
#include "erp/menu/mnuctb.h"
#include "platform/forms/backend.h"

using namespace teskal;

// A click plays the button's frames when its option is allowed; the module
// opens when the play has ended.
void MNUCTB::botonClick(const Modulo& m) {
  menuEnInicio_ = 'N';
  if (opcion(m.boton) == 'S') animatedButton(m.boton).play();
}

// A PlayEnd before the user's first click (the buttons being set up) opens nothing.
void MNUCTB::botonPlayEnd(const Modulo& m) {
  if (opcion(m.boton) != 'S' || menuEnInicio_ != 'N') return;
  abrir(m.form, m.library, /*llamar=*/false);
}

// The menu states already keep a refused option out of reach; the command
// asks again, so a refused option never opens by any road.
void MNUCTB::comando(std::string_view codigos, std::string_view form, std::string_view library,
                     bool llamar) {
  while (!codigos.empty()) {
    const auto coma = codigos.find(',');
    if (!permitido(codigos.substr(0, coma))) return;
    codigos = coma == std::string_view::npos ? std::string_view() : codigos.substr(coma + 1);
  }
  abrir(form, library, llamar);
}

void MNUCTB::abrir(std::string_view form, std::string_view library, bool llamar) {
  if (llamar)
    common::callForm(*this, form, library);
  else
    common::openForm(*this, form, library);
}
