#pragma once
// List items of fixed layout: each field at its 1-based character position of
// a 512-character text, for the lists whose forms read the chosen item back
// by position (a code, a flag, a tax id at fixed characters) rather than by a
// code kept out of sight. Each form passes its own positions:
//
//   lista.addItem(common::itemFijo({{1, cod}, {7, "|"}, {9, nombre}, {70, flag}}));
//   const std::string tipo = common::parteItem(lista.text(), 1, 5);
//   common::seleccionarItem(lista, 1, 5, tipoGuardado);
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/forms/controls.h"

namespace teskal::common {

// The fields at their positions, blanks between, trailing blanks dropped.
std::string itemFijo(std::initializer_list<std::pair<std::size_t, std::string>> campos);

// The characters [pos, pos + len) of an item (blank-filled past its end).
std::string parteItem(const std::string& item, std::size_t pos, std::size_t len);

// Selects the first item whose characters at [pos, pos + len) equal the value
// (blank-filled to len); with none equal the selection is left as it was.
void seleccionarItem(forms::ItemList& lista, std::size_t pos, std::size_t len,
                     const std::string& valor);

// Selects the first item with that hidden code; with none the selection is
// left as it was.
void seleccionarCodigo(forms::ItemList& lista, const std::string& codigo);

// A name as a list shows it: its first `largo` characters, trailing blanks dropped.
std::string nombreItem(const std::string& nombre, std::size_t largo);

}  // namespace teskal::common
