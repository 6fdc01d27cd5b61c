#pragma once
// The login's step on the user's own database account, the same for the main
// program and the point of sale: the form has asked SP_INGRESO_USUARIO on the
// login account (whether the user's account is missing, its salt and whether
// it is locked; it never tells whether the user exists); this opens the account with the typed
// password and checks the user's Argon2id hash on it.
//
// The account opens under the password derived from the typed one and the
// salt (common/session/native_password.h). An account made before passwords were
// derived opens with the typed one; once the hash checks, its password moves
// to the derived one (SP_MANTENER_USUARIO "P", the user's own), so each user
// moves at its next login and nobody is locked out. A wrong password is told
// to the login account (SP_INGRESO_FALLIDO), which slows the next answers and
// at the fifth in a row locks the user for 15 minutes; a good one puts the
// count back to 0 (SP_INGRESO_CORRECTO). Every refusal reads "Usuario o
// contraseña inválidos", whether the id exists or not; a locked user is told
// of the lock only when the typed password is its own (the server refuses a
// locked account apart only then).
//
//   auto r = common::ingresarCuenta(ingreso, propia, texto, id, clave, sal, bloqueo);
//   if (r.resultado == common::Ingreso::Bloqueado) msgBox(common::mensajeBloqueo(r.minutos)...);
//   ... propia is the user's session; r.claveCuenta goes to LINKAGE-BD.
#include <string>

#include "platform/data/connection.h"
#include "platform/data/connection_text.h"

namespace teskal::common {

inline constexpr int kFallosBloqueo = 5;  // wrong passwords in a row that lock the user
inline constexpr int kMinutosBloqueo = 15;

// What a person is told for an id no user has and for a wrong password alike,
// so the login tells nobody which ids exist.
inline constexpr const char* kUsuarioOClaveInvalidos = "Usuario o contraseña inválidos";

struct Ingreso {
  enum Resultado { Aceptado, ClaveInvalida, Bloqueado };
  Resultado resultado = ClaveInvalida;
  std::string claveCuenta;  // Aceptado: the account's password the session goes on with
  long long minutos = 0;    // Bloqueado: how long the user stays locked
};

// `texto` names the server and database (the login account's text); the
// user's account is `id`; `sal` and `minutosBloqueo` are what
// SP_INGRESO_USUARIO answered (the minutes told when the account turns out
// locked). Throws data::DbError when a step other than the account's opening
// fails.
Ingreso ingresarCuenta(data::Connection& ingreso, data::Connection& propia,
                       data::ConnectionText texto, const std::string& id, const std::string& clave,
                       const std::string& sal, long long minutosBloqueo);

// The login account as the session keeps it (the settings file's account,
// CONEXION-OTROS) on the session's server and database (CONEXION-ADO): where
// an authorisation asks SP_INGRESO_USUARIO before opening another user's own
// account with ingresarCuenta. Throws data::DbError when CONEXION-ADO cannot
// be read.
data::ConnectionText cuentaIngresoSesion();

// What the user is told while locked, once its own password was typed.
std::string mensajeBloqueo(long long minutos);

}  // namespace teskal::common
