#pragma once
// The fixed-layout list items of the product forms: the visible name first
// and the code at fixed character positions behind it, so that a save takes
// the code back from those positions and a display finds the item of a code.
#include <string>
#include <string_view>

#include "common/list_items.h"
#include "common/text_routines.h"
#include "platform/data/fixed_text.h"
#include "platform/forms/controls.h"
#include "platform/records/fields.h"

namespace teskal::masters::items {

inline constexpr int kAncho = 512;

using common::posiciones;

using common::sinBlancosFinales;

inline bool blanco(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

// Families, groups, subgroups: name 1-100, code 102-121.
inline std::string clasificacion(std::string_view nombre, std::string_view cod) {
  return data::fitText(data::fitText(nombre, 100) + " " + data::fitText(cod, 20), kAncho);
}
inline std::string codigoClasificacion(std::string_view item) { return posiciones(item, 102, 20); }

// VAT and consumption-tax tariffs: name 1-50, code 52-53.
inline std::string tarifa(std::string_view nombre, std::string_view cod) {
  return data::fitText(data::fitText(nombre, 50) + " " + data::fitText(cod, 2), kAncho);
}
inline std::string codigoTarifa(std::string_view item) { return posiciones(item, 52, 2); }

// Discount types: description 1-100, the 2-digit id 102-103.
inline std::string tipoDescuento(std::string_view descr, std::string_view id) {
  return data::fitText(data::fitText(descr, 100) + " " + data::fitText(id, 2), kAncho);
}
inline std::string codigoTipoDescuento(std::string_view item) { return posiciones(item, 102, 2); }

// The chosen item's text, blank when nothing is chosen.
inline std::string elegido(const forms::ItemList& lista) {
  return lista.listIndex() < 0 ? std::string() : lista.list(lista.listIndex());
}

// Chooses the first item whose code (by `codigo`) equals `valor`; leaves the
// choice as it was when none does.
template <class F>
void elegirPorCodigo(forms::ItemList& lista, std::string_view valor, F codigo) {
  for (int i = 0; i < lista.listCount(); ++i)
    if (sinBlancosFinales(codigo(lista.list(i))) == sinBlancosFinales(std::string(valor))) {
      lista.setListIndex(i);
      return;
    }
}

}  // namespace teskal::masters::items
