/*
 * Builds a capture's menu bar in two layers: the plain version puts up the file menu and an empty
 * edit menu, and the other calls it first, because its own items name MnuEdicion as their parent.
 */
#include "common/documento/menu_captura.h"

#include "common/forms/menu_archivo.h"
#include "platform/forms/controls.h"

namespace teskal::common {

void menuCaptura(forms::Form& f) {
  menuArchivo(f, {{"MNU-SALVAR", "&Actualizar Tablas", 'S', forms::shift::kCtrl}},
              TeclaSalir::CtrlX);
  f.addMenu("MnuEdicion", "&Edición", "CfMenu1");
}

forms::MenuItem& menuCaptura(forms::Form& f, CopiasCaptura copias) {
  menuCaptura(f);
  forms::MenuItem& buscar = f.addMenu("MnuBuscar", "Buscar en Maestros", "MnuEdicion");
  buscar.setShortcut(forms::vk::kF7);
  // AnteriorYCabecera passes this test as well as the next, so it gets both copy items.
  if (copias != CopiasCaptura::Ninguna)
    f.addMenu("MnuCV", "&Copiar Dato Anterior", "MnuEdicion").setShortcut('V', forms::shift::kCtrl);
  if (copias == CopiasCaptura::AnteriorYCabecera)
    f.addMenu("MnuCZ", "Copiar Dato de Cabecera", "MnuEdicion")
        .setShortcut('Z', forms::shift::kCtrl);
  return buscar;
}

}  // namespace teskal::common
