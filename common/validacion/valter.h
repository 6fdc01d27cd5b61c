#pragma once
// Check of a third party by tax id, shared by every company (see
// common/validacion/validacion.h for the flag, message and result rules). A disabled
// party gets the flag "D" instead of "N". With the seller request ("S" in
// `pide_vendedor`) the party must also be linked as "Vendedor".
//
// The result is in and out: a found party is written over the caller's
// record, whose characters the check does not fill (the seller request and
// the two free stretches) come back as passed.

#include "common/validacion/validacion.h"
#include "platform/records/records.h"

struct TERCERO_VAL_T : teskal::records::Record<TERCERO_VAL_T> {
  teskal::records::Text<100> TER_NOMBRE;
  teskal::records::Digits<1> TER_DV;
  teskal::records::Text<50> TER_DIR;
  teskal::records::Text<20> TER_TEL;
  teskal::records::Text<50> mun_nombre;
  teskal::records::Digits<1> TER_RESPONSABLE_IVA;
  teskal::records::Text<1> TER_REGIMEN;
  teskal::records::Digits<1> TER_AGENTE_RETENEDOR;
  teskal::records::Digits<1> TER_AUTORETENEDOR;
  teskal::records::Digits<1> TER_RESPONSABLE_ICA;
  teskal::records::Digits<1> TER_EXENTO_IVA;
  teskal::records::Digits<1> TER_GRANCONTRIBUYENTE;
  teskal::records::Text<1> pide_vendedor;  // in: "S" asks for the seller link
  teskal::records::Digits<14> TER_CUPO_LOCAL;
  teskal::records::Digits<14> TER_VENDEDOR;
  teskal::records::Text<5> TER_SUC;
  teskal::records::Digits<4> TER_DIAS_CREDITO;
  teskal::records::Digits<1> TER_LPRECIO;
  teskal::records::Text<52> libre1;
  teskal::records::Digits<1> ter_usa_pol;
  teskal::records::Text<20> ter_cod_pol;
  teskal::records::Digits<1> TER_RF_NOTOPE;
  teskal::records::Text<5> TER_ZON;
  teskal::records::Digits<1> ter_descontinuado;
  teskal::records::Text<60> TER_EMAIL;
  teskal::records::Text<93> libre2;
};
static_assert(teskal::records::widthOf<TERCERO_VAL_T>() == 500);

void VALTER(const teskal::records::Text<3>& modo, const teskal::records::Text<200>& conexion,
            const teskal::records::Digits<18>& nit, TERCERO_VAL_T& resultado,
            teskal::records::Text<1>& valido, teskal::common::Mensaje& mensaje);
