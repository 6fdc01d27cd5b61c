#pragma once
// The re-costing of a company's stock by moving weighted average, per product
// and warehouse, and the re-posting of the invoices whose cost lines no longer
// match their stock lines.
//
// Costs. The movements are the lines of active headers that move stock
// (det_inv 1) in warehouses that are not consignment ones, in the order
// date, time, header, issues before receipts, line. A receipt enters at its
// stored unit cost c (a transfer's receipt at the cost of its issue in the
// same voucher): the average A becomes (Q·A + q·c) / (Q + q) while the stock Q
// is above zero, else c, kept to 8 decimals half up. An issue takes A:
// det_cosuni = A (to the column's 4 decimals), det_total = −|q|·A to the cent;
// an issue before any average keeps its cost and is reported. Products with a
// fixed cost are left alone; the product master's cost is not touched.
//
// The run starts from the last month-end snapshot before the range (none:
// from the first movements), rolled forward without writing; it rewrites only
// the issues (and transfer receipts) of the range whose cost changes, none in
// a locked month, in the warehouses chosen; it writes the month-end snapshots
// of the range's months and drops the later ones. One transaction per
// product; a failure rolls that product back and stops the run. One run per
// company at a time. A second run over the same range changes nothing.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/controls.h"

namespace teskal::stock {

struct Recosteo {
  long long empresa = 0;
  int bodegaDesde = 0;
  int bodegaHasta = 9999;
  std::string familia;   // blank: every family
  std::string producto;  // blank: every product
  forms::Date desde;
  forms::Date hasta;
  std::string usuario;
};

struct ResultadoRecosteo {
  int productos = 0;
  int lineas = 0;    // lines rewritten
  int facturas = 0;  // invoices re-posted
  std::vector<std::string> avisos;
};

// A run refused before it changed anything (the message is for the user).
class RecosteoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The costs ("sp_proceso_recost1"). Throws RecosteoError, data::DbError.
ResultadoRecosteo recostear(data::Connection& conexion, const Recosteo& r);
// The re-posting ("sp_proceso_recost2"): each invoice of the range in an open
// month through sp_kernel_recostear_venta, which changes only those whose
// inventory and cost lines differ from their stock lines.
ResultadoRecosteo recontabilizar(data::Connection& conexion, const Recosteo& r);

}  // namespace teskal::stock
