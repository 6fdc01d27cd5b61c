#pragma once
// FRMMANUSR, "ADMINISTRACION DE USUARIOS": the entry form of USERDESK, opened
// by the company list. It lists the users who may work in the company, once
// each, and from it users are created and opened (FRMMANUSR2), given another
// user's rights (FRMCOPUSER), deleted, and given on their database accounts
// what a session needs ("Pasar Usuarios BD"). What a called form saved comes
// back through VARIABLES-EXTERNAS and is applied once, when this window is
// active again.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::users {

class FRMMANUSR : public forms::Form {
 public:
  FRMMANUSR();

 private:
  void abrir();
  void cerrar();
  void MOSTRAR_LUSR();
  void seleccion();
  void nuevo();
  void abrirUsuario();
  void copiar();
  void activado();
  void MENSAJE_BORRAR_REGISTRO();
  void pasarUsuarios();

  // Calls a user form with VARIABLES-A-ENVIAR filled and the answer blank.
  void llamar(const char* forma, const char* modo, const std::string& id, int posicion);
  // The selected line's user id; empty while no line is selected.
  std::string usuarioSeleccionado() const;
  // The index of the line of user `id`, -1 when none.
  int lineaDe(const std::string& id) const;
  void quitarLinea(int indice);

  data::Connection conexion_;  // CONEXION-ADO
  int posicion_ = 0;           // the selected line, from 1; 0 for none
  std::string linea_;          // its text
};

}  // namespace teskal::users
