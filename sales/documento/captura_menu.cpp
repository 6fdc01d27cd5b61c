#include "sales/documento/captura_menu.h"

#include "platform/forms/controls.h"

namespace teskal::sales::captura {

using namespace forms;

void menuCaptura(Form& f, std::span<const ItemEdicion> edicion) {
  f.add<MenuBar>("CfMenu1");
  f.addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  f.addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO").setShortcut('S', shift::kCtrl);
  f.addMenu("Separator1", "-", "MNU-ARCHIVO");
  f.addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO").setShortcut('X', shift::kCtrl);
  f.addMenu("MnuEdicion", "&Edición", "CfMenu1");
  f.addMenu("MnuBuscar", "Buscar en Maestros", "MnuEdicion").setShortcut(vk::kF7);
  for (const ItemEdicion& i : edicion)
    f.addMenu(i.nombre, i.caption, "MnuEdicion").setShortcut(i.tecla, shift::kCtrl);
}

}  // namespace teskal::sales::captura
