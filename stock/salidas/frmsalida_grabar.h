#pragma once
// The save of an issue (FRMSALIDA) once the form's checks have passed: the
// capture's lines read again inside the transaction, the voucher built from
// them by the form, then everything written in that one transaction.
//
//   salida::Salida s = ...;  // from the work header and the form
//   const auto hecha = salida::escribirSalida(conexion, s, contexto, asiento);
//
// escribirSalida writes the issue (header, delivery data, lines leaving their
// warehouses, serials, lots, the kit rows moved, its voucher) and, for a
// transfer that asks for it, the automatic counterpart entering the
// destination warehouse (header, lines, serials, lots, its voucher with the
// sides swapped); then it deletes the capture and commits. A refusal
// (common::ComprobanteRechazado) or a failure of the database (data::DbError)
// leaves nothing written and the counters as they were; `contexto` names the
// step in progress for the failure message.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/connection.h"
#include "platform/records/decimal.h"
#include "stock/movimiento_grabar.h"

namespace teskal::stock::salida {

// A work line with its sale values and its kit.
struct Linea : movimiento::Linea {
  Decimal valoru, valort;
  std::string kit, numKit;
};

// The delivery texts of LK-ENTREGAR-A; no row when the first five are blank.
struct Entrega {
  std::string empresa, nombre, direccion, telefono, ciudad, comentarios;
  bool vacia() const;
};

// Its `nit` is the third party, or for "Bodega" the destination warehouse;
// the token is the issue's, not its counterpart's.
struct Salida : movimiento::Cabecera {
  std::string destino;  // com_inv_tip_inf: "Nit", "Bodega" or another word
  std::string odc;
  bool contable = false;       // com_inv_ctb 1
  bool contrapartida = false;  // a transfer whose destination keeps its documents
  std::string tipoAutomatico;  // com_inv_automatica
  Entrega entrega;
};

// With the counterpart; 0 and blank when none was written.
struct SalidaGrabada : movimiento::Guardado {
  std::uint32_t cabIdAutomatico = 0;
  std::string numeroAutomatico;
  std::uint32_t movIdAutomatico = 0;
};

// The voucher from the lines read in the transaction, the debit of
// the origin account first; throws common::ComprobanteRechazado to refuse
// the save. The counterpart's voucher takes the same lines with debits and
// credits swapped. A line's control document with a blank number is the
// issue's own number.
using Asiento = std::function<std::vector<common::LineaComprobante>(const std::vector<Linea>&)>;

// The capture's lines in the order they were added.
std::vector<Linea> leerLineas(data::Connection& conn, long long tmpId);

SalidaGrabada escribirSalida(data::Connection& conn, const Salida& s, std::string& contexto,
                             const Asiento& asiento);

}  // namespace teskal::stock::salida
