#pragma once
// FRMCLAVEPROCESO, "Claves de Procesos": an administrator sets the password
// of a protected tool ("Sentencias SQL", "Borrar Costos de Inventario 2012"),
// typed twice. Only its Argon2id hash reaches the database
// (SP_GRABAR_CLAVE_PROCESO, which refuses any caller but an administrator).
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::users {

inline constexpr const char* kSinProceso = "Debe seleccionar el proceso";
inline constexpr const char* kSinClave = "Debe digitar la nueva clave";
inline constexpr const char* kClavesDistintas = "La nueva clave y su confirmación no coinciden";
inline constexpr const char* kClaveAsignada = "La clave del proceso fue asignada";

class FRMCLAVEPROCESO : public forms::Form {
 public:
  FRMCLAVEPROCESO();

 private:
  void abrir();
  void cerrar();
  void aceptar();

  data::Connection conexion_;
};

}  // namespace teskal::users
