#include "common/comprobante/token_grabacion.h"

#include <errmsg.h>
#include <sodium.h>

#include <stdexcept>

#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"

namespace teskal::common {

std::string nuevoTokenGrabacion() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium no se pudo inicializar");
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  char texto[sizeof bytes * 2 + 1];
  sodium_bin2hex(texto, sizeof texto, bytes, sizeof bytes);
  return texto;
}

std::string mensajeQuedoGuardado(const std::string& tipo, const std::string& numero) {
  return "Se perdió la conexión al confirmar la grabación, pero quedó guardado: " + tipo + " " +
         numero + ".";
}

std::optional<GrabadoConToken> buscarToken(data::Connection& conn, const TokenGrabacion& t) {
  if (t.token.empty()) return std::nullopt;
  // The try before may have lost the connection with its answer.
  if (!conn.isOpen()) conn.reopen();
  constexpr unsigned kSinTabla = 1146;  // ER_NO_SUCH_TABLE: the save refuses the year itself
  try {
    data::Recordset rs(
        conn,
        data::substituteYear(std::string("SELECT ") + t.tabla.id + " AS id, " + t.tabla.numero +
                                 " AS numero FROM " + t.tabla.tabla + " WHERE empresa = ? AND " +
                                 t.tabla.token + " = ?",
                             t.ano),
        {t.empresa, t.token});
    if (rs.eof()) return std::nullopt;
    GrabadoConToken g;
    g.id = static_cast<std::uint32_t>(rs["id"].int64());
    g.numero = rs["numero"].str();
    return g;
  } catch (const data::DbError& e) {
    if (e.isClientKind() || e.number() != kSinTabla) throw;
    return std::nullopt;
  }
}

GrabadoConToken grabarConToken(data::Connection& conn, const TokenGrabacion& t,
                               const std::function<void(data::Transaction&)>& trabajo) {
  // An earlier try whose answer was lost may have stored it.
  if (!conn.isOpen()) conn.reopen();
  if (auto g = buscarToken(conn, t)) {
    g->antes = true;
    return *g;
  }
  bool hecho = false;
  try {
    const auto c = data::runUnitOfWork(conn, [&](data::Transaction& tx) {
      hecho = false;
      trabajo(tx);
      hecho = true;
    });
    if (c == data::Committed::answered) return {};
    // Its answer was lost and the commit's own token found it made: the
    // stored header told as such. Not read, the work's own results stand.
    try {
      if (auto g = buscarToken(conn, t)) {
        g->trasPerdida = true;
        return *g;
      }
    } catch (const data::DbError&) {
    }
    return {};
  } catch (const data::DbError& e) {
    // The work ran whole and the connection went: the COMMIT went out, its
    // answer did not come back and its own token could not settle it.
    if (!hecho || conn.isOpen() || t.token.empty()) throw;
    std::optional<GrabadoConToken> g;
    try {
      conn.reopen();
      g = buscarToken(conn, t);
    } catch (const data::DbError&) {
      throw data::DbError::client(e.number(), kPerdidaSinSaber);
    }
    if (!g) throw data::DbError::client(e.number(), kPerdidaNoGrabado);
    g->trasPerdida = true;
    return *g;
  }
}

}  // namespace teskal::common
