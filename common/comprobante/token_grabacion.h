#pragma once
// The save token: a document (movinv_cab_YYYY.cab_token) or a voucher saved on
// its own (movctb_cab_YYYY.mov_token) carries a random token of its capture,
// unique per company, written in the save's own transaction by the kernels
// (Documento::token, Comprobante::token). When the answer to the COMMIT is
// lost, nobody knows whether the save was stored: grabarConToken opens the
// connection again and looks the token up, so the user is told the truth; and
// every try of one capture carries the same token, so a retry after a stored
// save finds it instead of storing it twice.
//
//   if (token_.empty()) token_ = common::nuevoTokenGrabacion();
//   const auto hecho = common::grabarConToken(
//       conexion_, {common::kTokenDocumento, empresa, ano, token_},
//       [&](data::Transaction& tx) { g = common::grabarDocumento(tx, documento, paso); });
//   if (hecho.antes) ...an earlier try stored it: hecho.id, hecho.numero...
//   token_.clear();  // stored: the next capture gets a new token
//
// A failure that left nothing stored is thrown as data::DbError, as the unit
// of work throws it; a lost answer whose save was not stored, or that could
// not be looked up yet, is thrown with a description that says so.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/data/connection.h"
#include "platform/data/transaction.h"

namespace teskal::common {

// Where a kind keeps its token: the year's header table (placeholder YYYY),
// its id, number and token columns.
struct TablaToken {
  const char* tabla;
  const char* id;
  const char* numero;
  const char* token;
};
inline constexpr TablaToken kTokenDocumento{"movinv_cab_YYYY", "cab_id", "cab_num", "cab_token"};
inline constexpr TablaToken kTokenComprobante{"movctb_cab_YYYY", "id", "mov_num", "mov_token"};

struct TokenGrabacion {
  TablaToken tabla = kTokenDocumento;
  std::uint32_t empresa = 0;
  int ano = 0;  // of the tables the save writes
  std::string token;
};

struct GrabadoConToken {
  // Stored by an earlier try of this capture: the work did not run.
  bool antes = false;
  // The answer to this try's commit was lost and the token found it stored.
  bool trasPerdida = false;
  std::uint32_t id = 0;  // the stored header, when found by its token
  std::string numero;
};

// A document save's answer from grabarConToken: when an earlier try of the
// capture had stored it, only the stored header's id and number are known
// (the rest of `hecha` is cleared) and it is marked `antes`; and whether this
// try's answer was lost. `Grabado` holds cabId, numero, antes and trasPerdida.
template <class Grabado>
void tomarGrabacion(Grabado& hecha, const GrabadoConToken& t) {
  if (t.antes) {
    hecha = {};
    hecha.cabId = t.id;
    hecha.numero = t.numero;
    hecha.antes = true;
  }
  hecha.trasPerdida = t.trasPerdida;
}

// 64 hexadecimal characters, random.
std::string nuevoTokenGrabacion();

// The header that carries the token, if one does; a connection lost with
// the try before is opened again first.
std::optional<GrabadoConToken> buscarToken(data::Connection& conn, const TokenGrabacion& t);

// The save's unit of work (data::runUnitOfWork) unless the token is stored
// already; when the commit's answer is lost, the token looked up on the
// connection opened again when the commit's own token (data::Transaction)
// could not settle it.
GrabadoConToken grabarConToken(data::Connection& conn, const TokenGrabacion& t,
                               const std::function<void(data::Transaction&)>& trabajo);

// What the form tells when a lost answer's save was found stored.
std::string mensajeQuedoGuardado(const std::string& tipo, const std::string& numero);

// The descriptions of a lost answer, for the form's message.
inline constexpr const char* kPerdidaNoGrabado = data::kLostCommitNotSaved;
inline constexpr const char* kPerdidaSinSaber =
    "Se perdió la conexión al confirmar la grabación y aún no se sabe si quedó guardado: grabe "
    "de nuevo cuando vuelva la conexión; si quedó guardado, no se grabará dos veces.";

}  // namespace teskal::common
