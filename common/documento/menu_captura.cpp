#include "common/documento/menu_captura.h"

#include "platform/forms/controls.h"

namespace teskal::common {

void menuCaptura(forms::Form& f) {
  f.add<forms::MenuBar>("CfMenu1");
  f.addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  f.addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO")
      .setShortcut('S', forms::shift::kCtrl);
  f.addMenu("Separator1", "-", "MNU-ARCHIVO");
  f.addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO").setShortcut('X', forms::shift::kCtrl);
  f.addMenu("MnuEdicion", "&Edición", "CfMenu1");
}

forms::MenuItem& menuCaptura(forms::Form& f, CopiasCaptura copias) {
  menuCaptura(f);
  forms::MenuItem& buscar = f.addMenu("MnuBuscar", "Buscar en Maestros", "MnuEdicion");
  if (copias != CopiasCaptura::Ninguna)
    f.addMenu("MnuCV", "&Copiar Dato Anterior", "MnuEdicion").setShortcut('V', forms::shift::kCtrl);
  if (copias == CopiasCaptura::AnteriorYCabecera)
    f.addMenu("MnuCZ", "Copiar Dato de Cabecera", "MnuEdicion")
        .setShortcut('Z', forms::shift::kCtrl);
  return buscar;
}

}  // namespace teskal::common
