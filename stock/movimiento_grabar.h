#pragma once
// The save of an inventory document that is neither a purchase nor a sale
// (a receipt, an issue), once its form's checks have passed: the capture's
// work rows read again inside one unit of work and written as the year's
// document, with its voucher and, for a transfer from a warehouse that keeps
// no documents of its own, the counterpart document that moves the same
// goods the other way under the type's automatic voucher type.
//
//   movimiento::Documento d = ...;  // from the work header and the form
//   const auto hecho = movimiento::escribir(conexion, d, contexto, asiento);
//
// In order: the capture locked ("La captura ya fue grabada o eliminada"),
// the counterpart type checked, the period of the date, the number (the
// type's counter when it numbers itself, else the typed one, refused when
// the year already holds it), the header, lines, serials and lots, the
// voucher; then the counterpart's header (comment "AUT-..."), its lines
// with the quantity and total signs turned and the origin warehouse, their
// serials and lots, and its voucher with the sides swapped; the capture
// deleted. A refusal (common::ComprobanteRechazado) or a failure of the
// database (data::DbError) leaves nothing written and the counters as they
// were; `contexto` names the step in progress for the failure message. A
// commit whose answer is lost is looked up by the capture's token.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/connection.h"
#include "platform/records/decimal.h"

namespace teskal::stock::movimiento {

// A work line of a capture, as tmp_detalle_inv holds it: the columns the
// receipt's, the and the purchase's saves read alike
// (leerLineaCaptura); the issue and the purchase add their own.
struct Linea {
  long long idTmp = 0;
  std::string cod;
  int bod = 0;
  Decimal cantidad, cosuni, total;  // quantity and total signed
  std::string codiva;
  Decimal poriva;
  std::string comenta;
  int inv = 0, ser = 0, lot = 0;
};

// The header of a capture as its save takes it from the work row and the
// form: what the receipt, the issue and the purchase hold alike.
struct Cabecera {
  std::uint32_t empresa = 0;
  long long tmpId = 0;
  std::string usuario;
  std::string tipo;
  std::string numero;    // typed; replaced by the counter's when `numerar`
  bool numerar = false;  // com_controla 1
  int fecha = 0;         // yyyymmdd
  std::uint64_t nit = 0;
  std::string concepto, suc, cen, proy;
  std::string elaboro, reviso, aprobo;
  // The capture's save token (common/comprobante/token_grabacion.h), kept by
  // the form for every try of this capture.
  std::string token;
};

// A receipt or an issue; its counterpart does not carry the token.
struct Documento : Cabecera {
  std::string origen;  // the voucher's mov_origen
  int bodega1 = 0;     // cab_bod1: the other warehouse of a transfer
  // Whether the counterpart is written: its type is the document type's
  // com_inv_automatica, its warehouse `bodega1`.
  bool contraparte = false;
};

// What the purchase's and the saves stored: the header's id and
// number, the voucher's id, and whether the document was found stored by
// the token.
struct Guardado {
  std::uint32_t cabId = 0;
  std::string numero;
  std::uint32_t movId = 0;
  bool trasPerdida = false;  // the commit's answer was lost and the token found it stored
  bool antes = false;        // an earlier try of the capture had stored it: nothing written
};

struct Hecho {
  std::uint32_t cabId = 0;
  std::string tipo, numero;
  std::uint32_t movId = 0;  // 0: no voucher
};

struct Grabado {
  Hecho documento;
  Hecho contraparte;  // cabId 0: none
  // The commit's answer was lost and the token found the document stored
  // (`documento` as this try wrote it), or an earlier try of the capture had
  // stored it (`documento` with its id, type and number, nothing written now).
  bool trasPerdida = false, antes = false;
};

// The voucher's lines from the lines read in the unit of work; throws
// common::ComprobanteRechazado to refuse the save. Empty function: the
// document posts no voucher.
using Asiento = std::function<std::vector<common::LineaComprobante>(const std::vector<Linea>&)>;

// The counterpart's concept: "AUT-", the document's type (5) and number
// (18), "-" and the first 221 characters of its concept, blank-filled to
// its 250 characters.
std::string conceptoAutomatico(const std::string& tipo, const std::string& numero,
                               const std::string& concepto);

// The capture's lines in the order they were added.
std::vector<Linea> leerLineas(data::Connection& conn, long long tmpId);

Grabado escribir(data::Connection& conn, const Documento& d, std::string& contexto,
                 const Asiento& asiento);

}  // namespace teskal::stock::movimiento
