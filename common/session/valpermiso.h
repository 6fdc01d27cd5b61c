#pragma once
// VALPERMISO: whether a user holds a grant of usu_permisos in a company, on a
// connection of its own. Every value is bound; the texts are compared without
// their trailing blanks. The answer is "1" when a matching row exists, "0"
// when none does and on any failure (no connection, no table): a right that
// cannot be read is not held.
//
//   records::Text<1> r;
//   r = "0";
//   VALPERMISO(conexionAdo().texto, linkageEmpresa().codigo, linkageUsuario().usuario,
//              Text<3>("op"), Text<2>("cp"), Text<1>("1"), Text<5>("POS"), r);
#include "platform/records/records.h"

namespace teskal::common {

void VALPERMISO(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                const records::Text<20>& usuario, const records::Text<3>& tipo,
                const records::Text<2>& id1, const records::Text<1>& id2,
                const records::Text<5>& com, records::Text<1>& respuesta);

}  // namespace teskal::common
