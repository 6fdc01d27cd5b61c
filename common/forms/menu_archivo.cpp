/*
 * Builds the menus by name under a parent's name, so the order of calls matters: menuArchivo makes
 * the bar CfMenu1, and menuEditar hangs its menu from that same bar and must come after it.
 */
#include "common/forms/menu_archivo.h"

#include "platform/forms/controls.h"

namespace teskal::common {

namespace {

void itemsMenu(forms::Form& f, const char* menu, std::initializer_list<ItemMenu> items) {
  for (const ItemMenu& i : items) {
    forms::MenuItem& item = f.addMenu(i.nombre, i.caption, menu);
    // An item with key 0 gets no shortcut, and its shift bits are ignored.
    if (i.tecla != 0) item.setShortcut(i.tecla, i.mayus);
  }
}

}  // namespace

void menuArchivo(forms::Form& f, std::initializer_list<ItemMenu> items, TeclaSalir salir,
                 const char* separador) {
  f.add<forms::MenuBar>("CfMenu1");
  f.addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  itemsMenu(f, "MNU-ARCHIVO", items);
  if (separador != nullptr) f.addMenu(separador, "-", "MNU-ARCHIVO");
  // Added after the form's items and the separator, which places Salir below them.
  forms::MenuItem& item = f.addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  if (salir == TeclaSalir::CtrlX) item.setShortcut('X', forms::shift::kCtrl);
}

void menuEditar(forms::Form& f, std::initializer_list<ItemMenu> items) {
  f.addMenu("MNU-EDITAR", "&Editar", "CfMenu1");
  itemsMenu(f, "MNU-EDITAR", items);
}

}  // namespace teskal::common
