/*
 * Builds the shared menu bar on the form it is given and returns the search entry, so the caller
 * can go on setting it up.
 */
#include "common/menu_captura.h"

#include "platform/forms/controls.h"

namespace teskal::common {

using namespace forms;

MenuItem& menuCaptura(Form& f, CopiasCaptura copias) {
  f.add<MenuBar>("CfMenu1");
  f.addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  f.addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO").setShortcut('S', shift::kCtrl);
  f.addMenu("Separator1", "-", "MNU-ARCHIVO");
  f.addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO").setShortcut('X', shift::kCtrl);
  f.addMenu("MnuEdicion", "&Edición", "CfMenu1");
  MenuItem& buscar = f.addMenu("MnuBuscar", "Buscar en Maestros", "MnuEdicion");
  // Ninguna adds no copy command; AnteriorYCabecera passes this test and the next and gets both
  // Ctrl+V and Ctrl+Z.
  if (copias != CopiasCaptura::Ninguna)
    f.addMenu("MnuCV", "&Copiar Dato Anterior", "MnuEdicion").setShortcut('V', shift::kCtrl);
  if (copias == CopiasCaptura::AnteriorYCabecera)
    f.addMenu("MnuCZ", "Copiar Dato de Cabecera", "MnuEdicion").setShortcut('Z', shift::kCtrl);
  return buscar;
}

}  // namespace teskal::common
