#pragma once
// The account record of the master check's VALPUC, shared by the master check
// and the capture forms that call it by name.
#include "platform/records/records.h"

namespace teskal {

// The account as VALPUC answers it.
struct CUENTA_CLSVALMAE_T : records::Record<CUENTA_CLSVALMAE_T> {
  records::Text<1> puc_nat;
  records::Text<1> puc_ma;  // "M": major account
  records::Digits<1> puc_ter;
  records::Digits<1> puc_suc;
  records::Digits<1> puc_cen;
  records::Digits<1> puc_proy;
  records::Digits<1> puc_doc;
  records::Digits<1> puc_bp;
  records::Digits<1> puc_tipo_banco;
  records::Text<100> puc_nom;
  records::Digits<6> puc_por;  // 3 implied decimals
  records::Digits<14> puc_base;
  records::Text<1> puc_gru;
  records::Text<370> resto;
};
static_assert(records::widthOf<CUENTA_CLSVALMAE_T>() == 500);

}  // namespace teskal
