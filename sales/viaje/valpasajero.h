#pragma once
// VALPASAJERO: whether a passenger id is in the travel passenger master
// (av_mae_pasajeros) and, when it is, its id, surnames and names. Mode "VER"
// looks it up; "ACT" and any other mode change nothing. The routine opens a
// connection of its own from the text it is given and closes it on every
// path. Not found: "N" and "** No Existe el registro **", the record as
// passed; a failure of the database: "N" and the reason. Offered by name as
// the object "SALESDESK.VALPASAJERO", method "VALPASAJERO".
#include "common/validacion/validacion.h"
#include "platform/records/records.h"

struct PASAJERO_VAL_T : teskal::records::Record<PASAJERO_VAL_T> {
  teskal::records::Text<20> id;
  teskal::records::Text<100> pas_ap;  // surnames
  teskal::records::Text<100> pas_no;  // names
  teskal::records::Text<280> resto;   // returned as passed
};
static_assert(teskal::records::widthOf<PASAJERO_VAL_T>() == 500);

namespace teskal::sales {

void VALPASAJERO(const records::Text<3>& modo, const records::Text<200>& conexion,
                 const records::Text<20>& id, PASAJERO_VAL_T& registro, records::Text<1>& valido,
                 common::Mensaje& mensaje);

// Registers the routine's object under its name.
void registrarValpasajero();

}  // namespace teskal::sales
