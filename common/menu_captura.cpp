#include "common/menu_captura.h"

#include "platform/forms/controls.h"

namespace teskal::common {

void menuCaptura(forms::Form& f) {
  using namespace forms;
  f.add<MenuBar>("CfMenu1");
  f.addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  f.addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO").setShortcut('S', shift::kCtrl);
  f.addMenu("Separator1", "-", "MNU-ARCHIVO");
  f.addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO").setShortcut('X', shift::kCtrl);
  f.addMenu("MnuEdicion", "&Edición", "CfMenu1");
}

}  // namespace teskal::common
