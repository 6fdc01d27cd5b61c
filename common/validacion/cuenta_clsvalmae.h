#pragma once
// The result records of the master check (MASTERCHECK.CLSVALMAE), shared by
// the class and the capture forms that create it: 500 characters each, the
// found row's columns at fixed positions, blanks where no column goes.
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

// The third party as VALTER answers it. The check reads the caller's record
// first: the seller request (position 229) and `resto` (268 to 500) come
// back as they were passed.
struct TERCERO_CLSVALMAE_T : records::Record<TERCERO_CLSVALMAE_T> {
  records::Text<100> TER_NOMBRE;
  records::Digits<1> TER_DV;
  records::Text<50> TER_DIR;
  records::Text<20> TER_TEL;
  records::Text<50> mun_nombre;
  records::Digits<1> TER_RESPONSABLE_IVA;
  records::Text<1> TER_REGIMEN;
  records::Digits<1> TER_AGENTE_RETENEDOR;
  records::Digits<1> TER_AUTORETENEDOR;
  records::Digits<1> TER_RESPONSABLE_ICA;
  records::Digits<1> TER_EXENTO_IVA;
  records::Digits<1> TER_GRANCONTRIBUYENTE;
  records::Text<1> pide_vendedor;  // in: "S" asks for the seller link
  records::Digits<14> TER_CUPO_LOCAL;
  records::Digits<14> TER_VENDEDOR;
  records::Text<5> TER_SUC;
  records::Digits<4> TER_DIAS_CREDITO;
  records::Digits<1> TER_LPRECIO;
  records::Text<233> resto;
};
static_assert(records::widthOf<TERCERO_CLSVALMAE_T>() == 500);

// A branch, cost centre or project as VALSUC, VALCEN and VALPROY answer it.
struct NOMBRE_CLSVALMAE_T : records::Record<NOMBRE_CLSVALMAE_T> {
  records::Text<100> nombre;
  records::Text<400> resto;
};
static_assert(records::widthOf<NOMBRE_CLSVALMAE_T>() == 500);

}  // namespace teskal
