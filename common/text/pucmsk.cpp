/*
 * Adds up the descriptor's level lengths and copies that many leading characters of the account
 * code into a blanked field.
 */
#include "common/text/pucmsk.h"

#include <algorithm>

using teskal::records::Digits;
using teskal::records::Text;

void PUCMSK(const Text<20>& cuenta, const Text<20>& descriptor, Text<20>& mostrada,
            Digits<3>& largo) {
  int suma = 0;
  for (std::size_t i = 0; i < 20; ++i) {
    const int digito = static_cast<int>(descriptor.c[i] & 0x0F);
    if (digito == 0) break;
    suma = (suma + digito) % 100;
  }
  // Blanked before the copy, so `mostrada` must not be the same field as `cuenta`.
  mostrada = Text<20>();
  // The sum can reach 99 but the fields hold 20, so only the copy is capped; `largo` still reports
  // the full sum, such as 27.
  std::copy_n(cuenta.c, std::min<std::size_t>(static_cast<std::size_t>(suma), 20), mostrada.c);
  largo = suma;
}
