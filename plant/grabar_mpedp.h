#pragma once
// The raw-material transformation's posting: the finished products entered
// with their lots, the raw-material lots consumed and the accounting voucher
// of both, in one unit of work on the given connection. The lots consumed
// are locked and their balance read again; every product and material is
// checked (VALART) and takes its accounts from its family at posting; the
// entry and exit vouchers are numbered and written through the inventory
// document kernel, the voucher through the voucher kernel. Any refusal or
// failure leaves nothing written and the counters where they were.
#include <cstdint>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/connection.h"
#include "platform/records/decimal.h"

namespace teskal::plant {

// A finished-product row as the grid holds it.
struct ProductoTransformado {
  std::string codigo, nombre, presentacion;
  std::string tipo;  // art_tipoprod: "PF" enters the work-in-process warehouse
  Decimal cantidad;  // produced, taken without sign, above zero
  Decimal cosuni, total;
  int duracion = 0;    // shelf life in days, for the lot's expiry
  std::string cuenta;  // the row's "Cuenta PP": the debit line's account
};

// A raw-material lot row with a quantity: one above zero is consumed, any
// is accounted by its size.
struct MateriaConsumida {
  int fila = 0;
  std::string codigo, nombre, presentacion;
  Decimal cantidad;  // to consume, as the grid holds it
  // As the lot query gave them ('yyyy/mm/dd' or blank); the lot blank-filled
  // to 30, as its lot row keeps it.
  std::string lote, fecprod, fecven;
  Decimal cosuni, total;
  int bodega = 0;
  std::string cuenta;  // the row's "Cuenta MP": the credit line's account
};

struct Transformacion {
  std::uint32_t empresa = 0;
  std::string usuario;
  int fecha = 0;  // yyyymmdd: the vouchers' date and year
  std::string tipoEntrada, tipoSalida;
  int bodegaEntrada = 0;   // work in process: where "PF" products enter
  int bodegaMaterias = 0;  // raw materials: where the others enter
  std::vector<ProductoTransformado> productos;
  std::vector<MateriaConsumida> materias;
};

struct TransformacionGrabada {
  std::uint32_t entradaId = 0, salidaId = 0, movId = 0;
  std::string entradaNumero, salidaNumero;
};

// The line's 100-character concept: "ENTRADA DE " or "CONSUMO DE ", the
// quantity (ZZZZZZZZ9.9999), the presentation (20) and the name (50).
std::string conceptoTransformacion(bool entrada, const Decimal& cantidad,
                                   const std::string& presentacion, const std::string& nombre);

// `paso` names the step under way for the standard message of a database
// failure (data::DbError); a refusal is a common::ComprobanteRechazado.
TransformacionGrabada grabarTransformacion(data::Connection& conn, const Transformacion& t,
                                           std::string& paso);

}  // namespace teskal::plant
