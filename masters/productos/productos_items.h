#pragma once
// The list items of the product forms: each shown as laid out, its code kept
// with it too, so that a save takes the code back from the item chosen and a
// display finds the item of a code.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/forms/item_fijo.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/fixed_text.h"
#include "platform/forms/controls.h"
#include "platform/records/decimal.h"
#include "platform/records/fields.h"

namespace teskal::masters::items {

inline constexpr int kAncho = 512;

using common::posiciones;

using common::sinBlancosFinales;

inline bool blanco(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

// Families, groups and subgroups (name 100, code 20), VAT and
// consumption-tax tariffs (name 50, code 2): shown as laid out, the name, a
// blank and the code, which is kept with the item too.
inline void agregar(forms::ItemList& lista, std::string_view nombre, std::size_t largoNombre,
                    std::string_view cod, std::size_t largoCodigo) {
  lista.addNamed(common::itemFijo({{1, data::fitText(nombre, largoNombre)},
                                   {largoNombre + 2, data::fitText(cod, largoCodigo)}}),
                 sinBlancosFinales(data::fitText(cod, largoCodigo)));
}
inline void clasificacion(forms::ItemList& l, std::string_view nombre, std::string_view cod) {
  agregar(l, nombre, 100, cod, 20);
}
inline void tarifa(forms::ItemList& l, std::string_view nombre, std::string_view cod) {
  agregar(l, nombre, 50, cod, 2);
}
// Discount types: the description in 1-100 and the id in 102-103 of the
// item's text, where the save and the display read it.
inline void tipoDescuento(forms::ItemList& l, std::string_view descr, std::string_view id) {
  l.addItem(common::itemFijo({{1, data::fitText(descr, 100)}, {102, data::fitText(id, 2)}}));
}
// The discount id of an item, as a number (0 when blank).
inline std::int64_t idDescuento(std::string_view item) {
  const auto d = Decimal::parse(common::parteItem(std::string(item), 102, 2));
  return d ? d->toInt64() : 0;
}

// The chosen item's hidden code, blank when nothing (or the blank item) is chosen.
inline std::string codigo(const forms::ItemList& lista) { return lista.selectedCode(); }

// Chooses the item whose hidden code is `valor`; leaves the choice as it was
// when none is.
inline void elegirCodigo(forms::ItemList& lista, std::string_view valor) {
  if (const int i = lista.findCode(sinBlancosFinales(std::string(valor))); i >= 0)
    lista.setListIndex(i);
}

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
