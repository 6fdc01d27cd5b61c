#pragma once
// The supplier check of the purchase captures: VALTER's result record, read
// for the company and the document's year through sp_reporte_vterceros (or,
// with the seller request, from the linked third parties as VALTER does), with
// the supplier's CREE withholding account and percent (3 decimals) at 273 and
// 293 of the record (TERCERO_CREE_T; VALTER leaves that stretch free). No
// master keeps a CREE account for a third party any more, so both come back
// blank and zero and the CREE row of a purchase withholds nothing; the linked
// third parties' view has none, so the seller request leaves them as passed.
//
// Unlike VALTER it never refuses a disabled third party ("D"), and a found
// party leaves the record's characters it does not read as the caller passed
// them (the e-mail, zone, policy and disabled mark among them). A zero id or
// company is "N" with "** No Existe el Tercero **", without a query.
#include "common/validacion/valter.h"

struct TERCERO_CREE_T : teskal::records::Record<TERCERO_CREE_T> {
  teskal::records::Text<267> inicio;  // TERCERO_VAL_T up to TER_LPRECIO
  teskal::records::Text<6> libre;
  teskal::records::Text<20> puc_cod;
  teskal::records::Digits<6> puc_por;
  teskal::records::Text<201> resto;
};
static_assert(teskal::records::widthOf<TERCERO_CREE_T>() == 500);

void VALTERCREE(const teskal::records::Text<3>& modo, const teskal::records::Text<200>& conexion,
                const teskal::records::Digits<9>& empresa, const teskal::records::Digits<18>& nit,
                const teskal::records::Digits<4>& ano, TERCERO_VAL_T& resultado,
                teskal::records::Text<1>& valido, teskal::common::Mensaje& mensaje);
