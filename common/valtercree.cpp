/*
 * Clears the two CREE outputs itself and never passes them to VALTER, so they come back blank and
 * zero whatever that check answers.
 */
#include "common/valtercree.h"

void VALTERCREE(const teskal::records::Text<3>& modo, const teskal::records::Text<200>& conexion,
                const teskal::records::Digits<18>& nit, TERCERO_VAL_T& resultado,
                teskal::records::Text<20>& cuentaCree, teskal::records::Digits<6>& porCree,
                teskal::records::Text<1>& valido, teskal::common::Mensaje& mensaje) {
  cuentaCree = "";
  porCree = 0;
  VALTER(modo, conexion, nit, resultado, valido, mensaje);
}
