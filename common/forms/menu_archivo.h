#pragma once
// The menu bar the forms of the document modules open with: CfMenu1 with
// Archivo (MNU-ARCHIVO) holding the form's own commands, a separator and
// Salir (MNU-SALIR), so a person leaves every form from the same item; and
// Editar (MNU-EDITAR), where the lists keep their deletes and voids.
#include <initializer_list>

#include "platform/forms/form.h"

namespace teskal::common {

// An item of a menu: its name, its caption and the key that clicks it with
// its shift bits (forms::shift); no key when `tecla` is 0.
struct ItemMenu {
  constexpr ItemMenu(const char* n, const char* c, int t = 0, int m = 0)
      : nombre(n), caption(c), tecla(t), mayus(m) {}
  const char* nombre;
  const char* caption;
  int tecla;
  int mayus;
};

// Nuevo (Ctrl+N) and Abrir (Ctrl+O), as the lists of vouchers and of
// inventory documents give them.
inline constexpr ItemMenu kItemNuevo{"MNU-NUEVO", "&Nuevo", 'N', forms::shift::kCtrl};
inline constexpr ItemMenu kItemAbrir{"MNU-ABRIR", "&Abrir", 'O', forms::shift::kCtrl};

// Whether Salir answers Ctrl+X.
enum class TeclaSalir { Ninguna, CtrlX };

// CfMenu1 with Archivo: `items` in their order, the separator `separador`
// (none when null) and Salir. The form's other menus, and any item it keeps
// after Salir, follow.
void menuArchivo(forms::Form& f, std::initializer_list<ItemMenu> items, TeclaSalir salir,
                 const char* separador = "Separator1");

// Editar on CfMenu1 with `items` in their order.
void menuEditar(forms::Form& f, std::initializer_list<ItemMenu> items);

}  // namespace teskal::common
