#include "common/session/ingreso_usuario.h"

#include "common/session/native_password.h"
#include "common/session/password_hash.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::common {
namespace {

// ER_ACCOUNT_HAS_BEEN_LOCKED: the server answers it to a locked account only
// once the password checked; a wrong one gets the plain refusal.
constexpr unsigned kCuentaBloqueada = 4151;

enum class Apertura { Abierta, Bloqueada, Rechazada };

Apertura abre(data::Connection& propia, data::ConnectionText texto, const std::string& clave) {
  if (clave.empty()) return Apertura::Rechazada;
  texto.password = clave;
  try {
    propia.open(texto);
    return Apertura::Abierta;
  } catch (const data::DbError& e) {
    return e.number() == kCuentaBloqueada ? Apertura::Bloqueada : Apertura::Rechazada;
  }
}

}  // namespace

Ingreso ingresarCuenta(data::Connection& ingreso, data::Connection& propia,
                       data::ConnectionText texto, const std::string& id, const std::string& clave,
                       const std::string& sal, long long minutosBloqueo) {
  texto.user = id;
  // A hash that is no Argon2id one has no salt: its account keeps the typed password.
  const std::string derivada = sal.empty() ? std::string() : sessionPassword(clave, sal);
  Apertura apertura = abre(propia, texto, derivada);
  const bool movida = apertura == Apertura::Abierta;
  if (apertura == Apertura::Rechazada) apertura = abre(propia, texto, clave);
  // Locked, and the password is right: only now is the user told so.
  if (apertura == Apertura::Bloqueada)
    return {Ingreso::Bloqueado, {}, minutosBloqueo > 0 ? minutosBloqueo : kMinutosBloqueo};
  if (apertura == Apertura::Abierta) {
    std::string hash;
    {
      data::Recordset rs(propia, "CALL SP_CLAVE_USUARIO(?)", {id});
      if (!rs.eof()) hash = rs[0].str();
    }
    if (verifyPassword(hash, clave) && minutosBloqueo > 0) {
      propia.close();
      return {Ingreso::Bloqueado, {}, minutosBloqueo};
    }
    if (verifyPassword(hash, clave)) {
      Ingreso r{Ingreso::Aceptado, movida ? derivada : clave};
      // An account of before: its password becomes the derived one now.
      if (!movida && !derivada.empty()) {
        propia.execute("CALL SP_MANTENER_USUARIO('P', ?, ?, '', '')",
                       {id, accountPasswordHash(derivada)});
        r.claveCuenta = derivada;
      }
      propia.execute("CALL SP_INGRESO_CORRECTO()");
      return r;
    }
    propia.close();
  }
  // Whatever the count now says, a wrong password is told as one.
  { data::Recordset rs(ingreso, "CALL SP_INGRESO_FALLIDO(?)", {id}); }
  return {};
}

data::ConnectionText cuentaIngresoSesion() {
  auto texto = data::parseConnectionText(conexionAdo().texto.trimmed());
  texto.user = conexionOtros().usuario.texto();
  texto.password = conexionOtros().clave.texto();
  return texto;
}

std::string mensajeBloqueo(long long minutos) {
  return "El usuario está bloqueado por " + std::to_string(kFallosBloqueo) +
         " contraseñas inválidas seguidas. Intente de nuevo en " + std::to_string(minutos) +
         (minutos == 1 ? " minuto" : " minutos") +
         " o solicite al administrador del sistema que lo desbloquee";
}

}  // namespace teskal::common
