/*
 * Writes each non-blank part at a running position in a field cleared first, so the blanks between
 * the parts are simply positions left unwritten.
 */
#include "party/terver.h"

#include <algorithm>

namespace teskal::party {

void TERVER(const records::Text<60>& apellido1, const records::Text<60>& apellido2,
            const records::Text<60>& nombre1, const records::Text<60>& nombre2,
            records::Text<100>& nombre) {
  nombre.clear();
  std::size_t inicio = 0;  // 0-based position of the next part
  for (const auto* parte : {&apellido1, &apellido2, &nombre1, &nombre2}) {
    const std::size_t largo = parte->length();
    if (largo == 0) continue;
    for (std::size_t i = 0; i < largo && inicio + i < 100; ++i) nombre[inicio + i] = (*parte)[i];
    // After "ROJO" the next part starts at 5. After two parts of 60 it would be 122, held at 100,
    // so later parts copy nothing.
    inicio = std::min<std::size_t>(inicio + largo + 1, 100);
  }
}

}  // namespace teskal::party
