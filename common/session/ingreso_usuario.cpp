#include "common/session/ingreso_usuario.h"

#include "common/session/native_password.h"
#include "common/session/password_hash.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::common {
namespace {

bool abre(data::Connection& propia, data::ConnectionText texto, const std::string& clave) {
  if (clave.empty()) return false;
  texto.password = clave;
  try {
    propia.open(texto);
    return true;
  } catch (const data::DbError&) {
    return false;
  }
}

}  // namespace

Ingreso ingresarCuenta(data::Connection& ingreso, data::Connection& propia,
                       data::ConnectionText texto, const std::string& id, const std::string& clave,
                       const std::string& sal) {
  texto.user = id;
  // A hash that is no Argon2id one has no salt: its account keeps the typed password.
  const std::string derivada = sal.empty() ? std::string() : sessionPassword(clave, sal);
  const bool movida = abre(propia, texto, derivada);
  if (movida || abre(propia, texto, clave)) {
    std::string hash;
    {
      data::Recordset rs(propia, "CALL SP_CLAVE_USUARIO(?)", {id});
      if (!rs.eof()) hash = rs[0].str();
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
  data::Recordset rs(ingreso, "CALL SP_INGRESO_FALLIDO(?)", {id});
  Ingreso r;
  if (!rs.eof() && rs["bloqueo"].int64() > 0) {
    r.resultado = Ingreso::Bloqueado;
    r.minutos = rs["bloqueo"].int64();
  }
  return r;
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
