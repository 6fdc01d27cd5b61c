/*
 * Builds the captures' common menu bar first, because the caller's own items are then hung from
 * its edit menu, MnuEdicion.
 */
#include "sales/documento/captura_menu.h"

#include "common/documento/menu_captura.h"
#include "platform/forms/controls.h"

namespace teskal::sales::captura {

using namespace forms;

void menuCaptura(Form& f, std::span<const ItemEdicion> edicion) {
  common::menuCaptura(f, common::CopiasCaptura::Ninguna);
  for (const ItemEdicion& i : edicion)
    f.addMenu(i.nombre, i.caption, "MnuEdicion").setShortcut(i.tecla, shift::kCtrl);
}

}  // namespace teskal::sales::captura
