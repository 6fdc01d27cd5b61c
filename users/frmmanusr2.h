#pragma once
// FRMMANUSR2, "ADMINISTRACION DE PERMISOS": creates or changes a user with
// what it may use in the session's company: the menu options, the alerts,
// the voucher types, the warehouses and the accounts of cash receipts. Called
// by the user list with VARIABLES-A-ENVIAR (mode "E" and the user's id to
// change one, "N" for a new one); hands back VARIABLES-EXTERNAS (the list
// line, "S" added or "E" changed, the list position) when it closes, blank
// when nothing was saved.
//
// The user's row and database account are written by SP_GRABAR_USUARIO and
// the rights by SP_GRABAR_PERMISOS_USUARIO, both definer procedures for
// administrators: no password reaches a statement in the clear, only its
// Argon2id hash and the key the server keeps for the account.
#include <string>

#include "common/records/lookup_records.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::users {

class FRMMANUSR2 : public forms::Form {
 public:
  FRMMANUSR2();

 private:
  void declararControles();
  void abrir();
  void cerrar();

  // The six lists, each filled once at opening (frmmanusr2_listas.cpp).
  void LISTA_OPCIONES();
  void LISTA_ALERTAS();
  void LISTA_COMPROBANTES();
  void LISTA_BODEGAS();
  void LISTA_CUENTAS_RDC();
  void LISTA_CUENTAS_RDC1();
  void listarCuentas(const char* lista, const char* metodo, const char* condicion);

  // The user `id` shown whole: its row, its kind and its marks in the
  // company; false when there is no such user (or the query failed).
  // tecleado: the id typed in TXT-ID, which then looks like a caption.
  bool MOSTRAR_DATOS_USUARIO(const std::string& id, bool tecleado = false);
  void marcar(const std::string& id);
  // The lock of the user shown (wrong passwords at the login) and its button.
  void mostrarBloqueo();
  void desbloquear();
  // The id typed in a new capture, once the user finished typing it.
  void cargarIdTecleado();
  // Administrator: the five permission lists off; with restrictions: on.
  void tipoUsuario(bool restricciones);

  void SALVAR_COMPROBANTE();  // frmmanusr2_salvar.cpp
  // The items of the six lists with their marks, as SP_GRABAR_PERMISOS_USUARIO takes them.
  std::string marcas() const;
  void avisar(const std::string& texto);

  data::Connection conexion_;  // CONEXION-ADO
  VARIABLES_A_ENVIAR_T enviado_;
  VARIABLES_EXTERNAS_T resultado_;  // handed back when the form closes
  std::string mostrado_;            // the id of the user shown, blank for a new one
  std::string tecleado_;            // the id last looked up as typed
};

}  // namespace teskal::users
