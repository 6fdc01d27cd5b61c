#pragma once
// FRMCOPUSER, "COPIAR PERMISOS A USUARIOS": gives the rights of one user (the
// one VARIABLES-A-ENVIAR names) to the users the administrator marks, every
// user but the source and the administrators. Each marked user's rights are
// cleared and copied (SP_MANTENER_USUARIO "B" then "C") in one transaction of
// its own, so a failure never leaves a user with its rights cleared and not
// copied. It hands nothing back: VARIABLES-EXTERNAS is blank when it closes.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::users {

class FRMCOPUSER : public forms::Form {
 public:
  FRMCOPUSER();

 private:
  void abrir();
  void cerrar();
  void LISTA_USUARIOS();
  void PROCESAR_COPIA();

  data::Connection conexion_;  // CONEXION-ADO
  std::string origen_;         // the user whose rights are copied
};

}  // namespace teskal::users
