#pragma once
// The purchase save of FRMCOMPRA once the form's checks have passed: the
// capture's lines read again inside the transaction, the voucher built from
// them by the form, then everything written in that one transaction.
//
//   grabar::Compra c = ...;  // from the work header and the form
//   const auto hecha = grabar::escribirCompra(conexion, c, contexto, asiento);
//
// escribirCompra takes the number from the type's counter when the type
// numbers its documents, writes the header, the lines, their serials with the
// workshop equipment, their lots, the products' last cost, the voucher
// (origin 'cpr', linked to the header), deletes the capture's work rows, and
// commits, with the capture's save token (common::grabarConToken: a try
// whose commit's answer is lost is looked up, and one already stored is not
// written again). A refusal (common::ComprobanteRechazado) or a failure of the
// database (data::DbError) leaves nothing written and the counter as it was;
// `contexto` names the step in progress for the failure message.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/connection.h"
#include "platform/records/decimal.h"
#include "stock/movimiento_grabar.h"

namespace teskal::stock::grabar {

// A work line with its foreign cost and its discount.
struct Linea : movimiento::Linea {
  Decimal costoex, pordesc, valdesc;
};

struct Compra : movimiento::Cabecera {
  bool flete = false;  // ChkFlete ticked: lines without quantity or cost
  Decimal tasa;
  std::string ctrlTipo, ctrlNum;  // the supplier's invoice; blank: the purchase itself
  int ctrlVence = 0;              // its due date yyyymmdd; 0: the document date
};

using CompraGrabada = movimiento::Guardado;

// The voucher's lines from the lines read in the transaction, the payable
// first; throws common::ComprobanteRechazado to refuse the save. A line's
// control document with a blank number is the purchase's own number.
using Asiento = std::function<std::vector<common::LineaComprobante>(const std::vector<Linea>&)>;

// The capture's lines in the order they were added.
std::vector<Linea> leerLineas(data::Connection& conn, long long tmpId);

CompraGrabada escribirCompra(data::Connection& conn, const Compra& c, std::string& contexto,
                             const Asiento& asiento);

}  // namespace teskal::stock::grabar
