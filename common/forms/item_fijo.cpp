/*
 * Composes and reads list items through a 512-character text, whose fixed width lets a field be
 * taken by position even when the item was trimmed short.
 */
#include "common/forms/item_fijo.h"

#include <algorithm>

#include "platform/records/fields.h"

namespace teskal::common {

using records::Text;

std::string itemFijo(std::initializer_list<std::pair<std::size_t, std::string>> campos) {
  Text<512> t;
  for (const auto& [pos, valor] : campos) {
    const Text<512> v(valor);
    // Keeps a field inside the text: at position 510 at most 512 - 510 + 1 = 3 characters fit.
    // Fields are written in the order given, so a later one overwrites an earlier one where they
    // overlap.
    const std::size_t largo = std::min<std::size_t>(v.length(), 512 - pos + 1);
    if (largo) t.setSub(pos, largo, v.sub(1, largo));
  }
  return t.trimmed();
}

std::string parteItem(const std::string& item, std::size_t pos, std::size_t len) {
  return Text<512>(item).sub(pos, len);
}

void seleccionarItem(forms::ItemList& lista, std::size_t pos, std::size_t len,
                     const std::string& valor) {
  Text<512> clave;
  clave.setSub(pos, len, valor);
  // The value goes through the same positions as the items, so both sides of the comparison have
  // len characters.
  const std::string buscado = clave.sub(pos, len);
  const int n = lista.listCount();
  // Items count from 1 here, whereas the index from findCode is accepted from 0 up.
  for (int i = 1; i <= n; ++i) {
    if (parteItem(lista.item(i), pos, len) == buscado) {
      lista.select(i);
      return;
    }
  }
}

void seleccionarCodigo(forms::ItemList& lista, const std::string& codigo) {
  if (const int i = lista.findCode(codigo); i >= 0) lista.setListIndex(i);
}

std::string nombreItem(const std::string& nombre, std::size_t largo) {
  return Text<512>(Text<512>(nombre).sub(1, largo)).trimmed();
}

}  // namespace teskal::common
