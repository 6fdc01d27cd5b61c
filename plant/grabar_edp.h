#pragma once
// The production entry: what a product of an order needs of its formula,
// and the posting that legalises the order. The posting is one unit of work
// on the given connection: the order locked and its state read again, every
// product and raw material checked (VALART, their accounts), the
// finished-product entry voucher and the raw-material exit voucher numbered
// and written through the inventory document kernel, the order marked
// "Fabrica" with both vouchers and the entry linked to its exit. Any refusal
// or failure leaves nothing written and the counters where they were.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/connection.h"
#include "platform/records/decimal.h"

namespace teskal::plant {

// A raw material of a product's formula, its lines added up.
struct MateriaFormula {
  std::string codigo;
  std::string nombre;
  std::string presentacion;
  int controla = 0;  // art_controlex: only 1 is checked against stock and consumed
  Decimal cantidad;  // per unit of product
};

// By the raw material's name; none for a product without formula.
std::vector<MateriaFormula> formulaDe(data::Connection& conn, std::uint32_t empresa,
                                      const std::string& producto);
// The formulas of several products in one read, by product code.
std::map<std::string, std::vector<MateriaFormula>> formulasDe(
    data::Connection& conn, std::uint32_t empresa, const std::vector<std::string>& productos);

struct Saldo {
  Decimal cantidad;
  Decimal costo;
};

// TRAESALDO's stock and cost of `producto` in `bodega` at `fecha`
// (yyyymmdd); a failure of the database is thrown.
Saldo saldoDe(data::Connection& conn, std::uint32_t empresa, int fecha, const std::string& producto,
              int bodega);

// A marked row of the products grid.
struct ProductoProducido {
  int fila = 0;  // in the grid, for the messages
  std::string codigo;
  Decimal cantidad;  // produced
  Decimal costo;     // production cost of the row
};

struct EntradaProduccion {
  std::uint32_t empresa = 0;
  std::string usuario;
  // The order, in its own year's tables.
  std::uint32_t ordenId = 0;
  int ordenAno = 0;
  std::string ordenTipo, ordenNumero;
  // The vouchers, in the posting date's year.
  int fecha = 0;  // yyyymmdd
  std::string tipoEntrada, tipoSalida;
  int bodegaProductos = 0, bodegaMaterias = 0;
  std::string concepto;
  std::vector<ProductoProducido> productos;
};

struct EntradaGrabada {
  std::uint32_t entradaId = 0, salidaId = 0;
  std::string entradaNumero, salidaNumero;
  std::vector<std::string> sinFormula;  // products entered without consumption
};

// The order is no longer to be legalised: another user legalised, annulled
// or deleted it since it was listed.
class OrdenCambiada : public common::ComprobanteRechazado {
 public:
  using ComprobanteRechazado::ComprobanteRechazado;
};

// `paso` names the step under way for the standard message of a database
// failure (data::DbError); a refusal is a common::ComprobanteRechazado.
EntradaGrabada grabarEntradaProduccion(data::Connection& conn, const EntradaProduccion& entrada,
                                       std::string& paso);

}  // namespace teskal::plant
