#pragma once
// Records shared between the credits entry form and the credit forms it calls.
#include <string_view>

#include "platform/records/records.h"

namespace teskal {

// The credit the refinancing form works on: written by the credits list on
// each row selection, kept until the next one.
struct FRMREFINANCIA_LINKAGE_ENTRADA_T : records::Record<FRMREFINANCIA_LINKAGE_ENTRADA_T> {
  static constexpr std::string_view kName = "FRMREFINANCIA-LINKAGE-ENTRADA";
  records::Digits<16> nit;  // the debtor's tax id, "00" and its 14 digits
  records::Text<100> nombre;
  records::Digits<11> credito;  // id1 of cred_creditos_cab
};
static_assert(records::widthOf<FRMREFINANCIA_LINKAGE_ENTRADA_T>() == 127);

inline FRMREFINANCIA_LINKAGE_ENTRADA_T& frmrefinanciaLinkageEntrada() {
  return records::bind<FRMREFINANCIA_LINKAGE_ENTRADA_T>();
}

// The credit whose refinancings the refinancing view lists: written by the
// loan form's "Ver cuotas refinanciados" only.
struct FRMVERREFIN_LINKAGE_ENTRADA_T : records::Record<FRMVERREFIN_LINKAGE_ENTRADA_T> {
  static constexpr std::string_view kName = "FRMVERREFIN-LINKAGE-ENTRADA";
  records::Digits<11> credito;  // id1 of cred_creditos_cab
};
static_assert(records::widthOf<FRMVERREFIN_LINKAGE_ENTRADA_T>() == 11);

inline FRMVERREFIN_LINKAGE_ENTRADA_T& frmverrefinLinkageEntrada() {
  return records::bind<FRMVERREFIN_LINKAGE_ENTRADA_T>();
}

}  // namespace teskal
