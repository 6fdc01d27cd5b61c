#pragma once
// How another library stores a sales invoice or a delivery note through
// SALESDESK's own saves, inside its own unit of work:
//
//   sales::DocumentoVentaLlamada d{.tx = &tx, .clase = "FAC", ...};
//   sales::grabarDocumentoVenta(d);  // d.cabId, d.grabado: the stored document
//   ...the caller's own rows in the same transaction...
//   tx.commit();
//
// The document is what the invoice (delivery note) capture stores from the
// same lines: the capture's work rows made for it, the figures and taxes of
// the tax engine, the cost in force, then the save of the form itself
// (header, lines, sale values, payment forms, the invoice registry, the
// voucher, the electronic record of an electronic type). It commits or rolls
// back with the caller's transaction. A refusal throws
// common::ComprobanteRechazado with the text to show; a failure of the
// database data::DbError, with `paso` naming the step. Header only: the
// caller reaches SALESDESK by the object's id and does not link it.
#include <cstdint>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/transaction.h"
#include "platform/objects/object.h"
#include "platform/records/decimal.h"

namespace teskal::sales {

struct LineaLlamada {
  std::string cod{};
  int bod = 0;
  Decimal cantidad{};  // sold, positive
  Decimal valoru{};    // unit price as sold (with the taxes the product's price includes)
  std::string comenta{};
};

// A cash payment row of an invoice: its account and the payment form's name.
struct PagoLlamada {
  std::string cuenta{};
  std::string tipo{};
  Decimal valor{};
};

struct DocumentoVentaLlamada {
  data::Transaction* tx = nullptr;  // the caller's unit, on the connection the save uses
  std::string clase{};              // "FAC" an invoice, "REM" a delivery note
  std::uint32_t empresa = 0;
  std::string usuario{};
  std::string tipo{};
  std::string numero{};  // taken when the type does not number itself
  int fecha = 0;         // yyyymmdd
  std::uint64_t nit = 0;
  std::string concepto{};
  std::vector<LineaLlamada> lineas{};
  std::vector<PagoLlamada> pagos{};  // an invoice's; they add up to its total
  // The answer.
  std::uint32_t cabId = 0;
  std::string grabado{};  // the stored number
  std::uint32_t movId = 0;
  std::string paso{};
};

inline constexpr const char* kGrabadorVentas = "SALESDESK.GRABARVENTA";

inline void grabarDocumentoVenta(DocumentoVentaLlamada& d) {
  auto grabador = objects::create(kGrabadorVentas);
  if (!grabador) throw common::ComprobanteRechazado(objects::lastObjectError());
  grabador->invoke("GRABAR", {d});
}

}  // namespace teskal::sales
