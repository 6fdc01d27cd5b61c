#pragma once
// The third-party rule of the reports panels' "Tercero(s)" box (TxtTer), in
// both programs: up to ten comma-separated entries, each cut to 20
// characters; an entry that is digits alone, once its blanks are removed, is
// an id, any other is passed over, kept or refuses the whole text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/value.h"

namespace teskal::reporting {

// Entries that are not digits only: passed over (the ledger auxiliaries),
// refused (a report whose rules say so) or kept as typed, for a report that
// has the server compare every entry as a number.
enum class EntradasNoNumericas { Omitir, Rechazar, Conservar };

struct IdsTerceros {
  std::vector<std::string> ids;       // in the order of the entries
  std::vector<std::string> entradas;  // the same, with the blanks typed before the digits
  bool rechazada = false;
};
// The ids of the whole text given; a blank text, or one of no id, gives none.
IdsTerceros idsTerceros(std::string_view txtTer, EntradasNoNumericas politica);

struct CondicionTerceros {
  std::string texto;  // " and ( lmov_ter = 1 or lmov_ter = 2)", empty when none
  bool rechazada = false;
};

// The ids of the first 500 characters written into the condition, on
// `columna` (the ledger's line third party, or a sales or inventory
// document's cab_nit). The ids are digits only, so the text stays a number.
CondicionTerceros condicionTerceros(std::string_view txtTer, EntradasNoNumericas politica,
                                    std::string_view columna = "lmov_ter");

// The same condition with one placeholder per id, the ids appended to
// `valores` as bound numbers: no limit on the text or on the ids' length
// beyond their 20 characters. Empty when the text gives no id.
std::string condicionTercerosEnlazada(std::string_view txtTer, std::string_view columna,
                                      std::vector<data::Value>& valores);

// The first entry of the first ten (cut to 20) that is not digits after its
// leading blanks, blank-trimmed; empty when every entry is an id.
std::string terceroNoNumerico(std::string_view txtTer);

}  // namespace teskal::reporting
