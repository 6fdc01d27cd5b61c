#pragma once
// The delivery note a customer order is dispatched with, made inside the
// caller's unit of work (the order monitor's advance to "Despach"):
//
//   data::runUnitOfWork(conn, [&](data::Transaction& tx) {
//     ... the order's header locked and its state read again ...
//     const auto rem = grabar::remisionDePedido(tx, empresa, anoPedido, fechaSesion, cabId);
//     ... the order linked to rem.tipo, rem.numero, rem.fecha ...
//   });
//
// The note is of the session's date (yyyymmdd) and year, of the company's
// lowest-coded delivery-note type (com_rem) numbered by its counter, issued
// from the company's lowest-coded warehouse, with the order's customer,
// branch, seller, comments, delivery data and pending lines (quantity not yet
// legalised), their sale values and taxes in proportion; the order's lines
// are legalised by it (movinv_leg) and the order's header and invoice
// number are left as they were. A voided order, no such type or warehouse,
// no pending line or a number refused: common::ComprobanteRechazado with "No se pudo
// generar la remisión del pedido: " and the reason; a failure of the
// database is thrown as data::DbError.
#include <cstdint>
#include <string>

#include "platform/data/transaction.h"

namespace teskal::sales::grabar {

struct RemisionDePedido {
  std::string tipo, numero;
  std::uint32_t cabId = 0;
  std::string fecha;  // yyyy/mm/dd
};

inline constexpr const char* kSinRemision = "No se pudo generar la remisión del pedido: ";

RemisionDePedido remisionDePedido(data::Transaction& tx, std::uint32_t empresa, int anoPedido,
                                  int fechaSesion, std::uint32_t cabId);

}  // namespace teskal::sales::grabar
