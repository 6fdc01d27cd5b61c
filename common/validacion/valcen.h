#pragma once
// Check of a cost-centre code typed in a document against the company's
// cost centres (see common/validacion/validacion.h for the flag, message and result
// rules). Acts on mode "MOV" only, on a connection of its own; a stored code
// matches apart from trailing blanks.

#include "common/validacion/validacion.h"
#include "platform/records/records.h"

struct CENTRO_VAL_T : teskal::records::Record<CENTRO_VAL_T> {
  teskal::records::Text<100> nombre;
  teskal::records::Text<400> resto;
};
static_assert(teskal::records::widthOf<CENTRO_VAL_T>() == 500);

// "** No Existe el Centro de Costos **"
void VALCEN(const teskal::records::Text<3>& modo, const teskal::records::Text<200>& conexion,
            const teskal::records::Digits<9>& empresa, const teskal::records::Text<5>& codigo,
            CENTRO_VAL_T& resultado, teskal::records::Text<1>& valido,
            teskal::common::Mensaje& mensaje);
