#pragma once
// The permission class GRANTKIT.CLSPERMISO: whether a user may use an option
// of a company, from the rights the user administration keeps in
// usu_permisos. It is part of the platform library and registered when it
// loads, so callers create it by id as they create any class:
//
//   auto p = objects::create("GRANTKIT.CLSPERMISO");
//   long long si = p->invoke("SIPERMISO", {conexionAdo().texto, linkageEmpresa().codigo,
//                                          linkageUsuario().usuario, tipo, opcion, calificador});
//   // or typed: dynamic_cast<grants::CLSPERMISO&>(*p).SIPERMISO(...)
//
// The answer is 1 (allowed) when
//   - the user is an administrator (usuarios.tipo = 'A'), or
//   - usu_permisos has the row empresa = company, id = user (lower case),
//     op_tipo = kind, op_id_1 = option code, op_id_2 = qualifier
//     (trailing blanks do not count: the option "1" is asked as "1 ");
// and 0 (refused) otherwise. Any failure while asking (no connection, no
// table, a malformed connection text) refuses.
//
// Option codes of the main menu (kind "op", blank qualifier), one row each;
// granting "C1" does not grant the menu "C":
//   1 Maestros                2 Movimiento Contable      3 Tesorería
//   4 Inventarios             5 Ventas y Facturación Electrónica
//   6 Producción              7 Nómina                   8 Créditos
//   9 Presupuestos            A Propiedad Horizontal     C Consultas
//   C1 Consulta Contabilidad  C3 Consulta Inventarios    C5 Registros de Auditoría
//   E Estaciones de Servicio  R Reportes                 S Servicio Técnico
//   Y Herramientas            Y1 Calculadora             Y2 Corrección de Datos
//   Y3 Importar Datos
#include <string_view>

#include "platform/objects/object.h"
#include "platform/records/fields.h"

namespace teskal::grants {

inline constexpr std::string_view kProgId = "GRANTKIT.CLSPERMISO";

class CLSPERMISO : public objects::Object {
 public:
  CLSPERMISO();

  // The connection text (the session's CONEXION-ADO), company code, user id,
  // option kind, option code and qualifier; 1 allowed, 0 refused. The
  // arguments are only read.
  unsigned SIPERMISO(records::Text<200>& conexion, records::Digits<9>& empresa,
                     records::Text<20>& usuario, records::Text<3>& tipo, records::Text<2>& opcion,
                     records::Text<1>& calificador);
};

}  // namespace teskal::grants
