#pragma once
// The save of a customer order, shared by the order captures: the order read
// from its capture's work rows and written, with its advance, in one
// transaction on the form's connection.
//
//   grabar::Pedido p = ...;  // the form's checks passed
//   const grabar::PedidoGrabado g = grabar::escribirPedido(conexion_, p, contexto);
//
// escribirPedido locks the capture and saves the order through the inventory
// document kernel (common/documento/documento_inventario.h): a new one numbered from a
// numbering type or typed (a typed number the year already holds for the
// type refused), a changed one over its own id and number, its header
// rewritten, its delivery row replaced, the lines taken off gone with their
// rows in every child table. Then what only an order does: the stored lines
// updated in place (FRMPEDIDO's with their taxes), the production attributes and
// measures of the lines that carry them replaced, the patient row replaced,
// what the order takes of quotations marked, the advance posted and the
// capture's work rows deleted; then it commits. A refusal throws
// common::ComprobanteRechazado with the text to show, a failure of the
// database data::DbError; either way nothing stays written. Given up by the
// server in a deadlock or a lock wait, the whole save runs again (see
// data::runUnitOfWork); with a token, under common::grabarConToken.
// `contexto` names the step in progress for the failure message.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/transaction.h"
#include "platform/records/decimal.h"
#include "sales/documento/documento_venta_grabar.h"

namespace teskal::sales::grabar {

// The advance received with the order: the first payment row.
struct Anticipo {
  std::string cuenta;  // collection account, as captured
  int fpago = 0;       // payment type (ref_tipo_pago)
  Decimal valor;       // whole units
};

struct Pedido {
  std::uint32_t empresa = 0;
  long long tmpId = 0;  // the capture: its work lines are the order's lines
  std::string tipo;
  std::string numero;       // typed, or the stored number of a change
  bool numerar = false;     // a new order of a com_controla type: the counter's number
  int fecha = 0;            // yyyymmdd
  std::uint32_t cabId = 0;  // a change: the stored order's id; 0 a new order
  std::uint64_t nit = 0, vendedor = 0;
  std::string suc, cen, zon, proy, concepto, elaboro, reviso, aprobo;
  std::string usuario;
  Entrega entrega;                    // empty: no delivery row written
  std::uint32_t entId = 0;            // a change: the stored delivery row (ena_id); 0 none
  std::optional<Paciente> paciente;   // a further patient row, the stored ones kept
  std::vector<Fuente> legalizadas;    // quotation lines taken over and how much
  std::vector<std::uint32_t> borrar;  // stored lines taken off the order
  std::optional<Anticipo> anticipo;
  // A new order's capture save token (common/comprobante/token_grabacion.h); blank: none.
  std::string token;
  // The work lines read through sp_totales_tmplinea (FRMPEDIDO), with their
  // base as it gives it; false: straight from tmp_detalle_inv (FRMPEDIDO2).
  bool lineasDeRutina = false;
};

// The cash receipt of an advance.
struct Recibo {
  std::string trdc, nrdc;
  std::uint32_t idrdc = 0;
};

struct PedidoGrabado {
  std::uint32_t cabId = 0;
  std::string numero;
  std::optional<Recibo> recibo;
  // Found stored by its token (an earlier try, or this one's lost commit
  // answer): only the id and number are known.
  bool porToken = false;
};

PedidoGrabado escribirPedido(data::Connection& conn, const Pedido& p, std::string& contexto);

// Posts an order's advance inside the order's transaction: a cash receipt
// under the order's own origin ("ped", so the order's void and delete find
// it) of the company's lowest-coded receipt type, numbered from
// its counter, debiting the collection account with the payment type (its
// payment line, 'pag') and crediting the year's first advance account with
// the order's customer and the order as control document (the line it
// settles, 'det'). Refuses with "No hay comprobante o cuenta
// para registrar el anticipo" when the company has no such type or account.
Recibo anticipoPedido(data::Transaction& tx, std::uint32_t empresa, int ano, std::uint32_t cabId,
                      const std::string& cuenta, int fpago, const Decimal& valor);

}  // namespace teskal::sales::grabar
