#pragma once
// The supplier check of the purchase captures: VALTER's check and result, and
// at 273 and 293 the supplier's CREE withholding account and percent (3
// decimals). No master keeps a CREE account for a third party any more, so
// both come back blank and zero and the CREE row of a purchase withholds
// nothing.
#include "common/valter.h"

struct TERCERO_CREE_T : teskal::records::Record<TERCERO_CREE_T> {
  teskal::records::Text<267> inicio;  // TERCERO_VAL_T up to TER_LPRECIO
  teskal::records::Text<6> libre;
  teskal::records::Text<20> puc_cod;
  teskal::records::Digits<6> puc_por;
  teskal::records::Text<201> resto;
};
static_assert(teskal::records::widthOf<TERCERO_CREE_T>() == 500);

void VALTERCREE(const teskal::records::Text<3>& modo, const teskal::records::Text<200>& conexion,
                const teskal::records::Digits<18>& nit, TERCERO_VAL_T& resultado,
                teskal::records::Text<20>& cuentaCree, teskal::records::Digits<6>& porCree,
                teskal::records::Text<1>& valido, teskal::common::Mensaje& mensaje);
