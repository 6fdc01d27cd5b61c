#pragma once
// An imported station sale made a document of the system, one unit of work
// per sale on the desk's connection: the sale's row locked first (a second
// session converting it waits, then finds it done), refused when it already
// has a document; then its document and, in the same unit, the document's
// year, type, number, kind and header id written on the sale.
//
//   const auto hecha = fuel::convertirVenta(conexion, empresa, usuario, venta,
//                                           fuel::Conversion::Factura, paso);
//
// An invoice or a delivery note is stored by SALESDESK's own save through its
// published call record (sales/contract/documento_venta_llamada.h); an
// inventory issue through the inventory document kernel, at the cost in
// force, with its voucher (the cost of sales debited, the inventory
// credited, on the accounts of each product's family). The voucher types and
// the warehouse are the company's provider settings (eds_config). A refusal
// throws VentaRechazada with its reason, a failure of the database
// data::DbError with `paso` naming the step; either way the sale and the
// document stay as they were. An invoice of an electronic type is left with
// its electronic record as the save wrote it, for the electronic-invoicing
// desk to sign and send.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/data/connection.h"

namespace teskal::fuel {

enum class Conversion { Factura, Remision, Salida };

struct VentaConvertida {
  std::string tipo, numero;
  std::uint32_t cabId = 0;
};

class VentaRechazada : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

VentaConvertida convertirVenta(data::Connection& conn, std::uint32_t empresa,
                               const std::string& usuario, std::uint64_t venta, Conversion c,
                               std::string& paso);

}  // namespace teskal::fuel
