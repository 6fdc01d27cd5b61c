#pragma once
// Deletes a master record with the rows that depend on it, in one
// transaction, unless a movement refers to it (the movements of the record's
// company, or of any company for a third party, shared by all of them). A
// master that only other masters name (a product its VAT tariff, say) goes,
// and they keep naming it.
//
//   if (borrarMaestro(conn, Maestro::Producto, 1, "ABC") == Borrado::EnUso) ...
//
// The code is the record's key as its table keeps it: text codes as typed,
// warehouse, production-state and tax-form codes as digits, the third party's NIT as
// digits, the account's 20 characters with its year. A key that matches no
// row deletes nothing and answers Borrado. Throws data::DbError on any
// failure, the database then as it was.
#include <cstdint>
#include <string_view>

#include "platform/data/connection.h"

namespace teskal::common {

enum class Maestro {
  Tercero,
  Cuenta,
  Comprobante,
  Centro,
  Sucursal,
  Proyecto,
  Bodega,
  Zona,
  Familia,
  Grupo,
  Subgrupo,
  Producto,
  Iva,
  Ico,
  Instrumental,
  EstadoProduccion,
  FormularioTributario,
  Tributo,
};

enum class Borrado { Borrado, EnUso };

Borrado borrarMaestro(data::Connection& conn, Maestro maestro, std::uint32_t empresa,
                      std::string_view codigo, int ano = 0);

// Whether a movement or a master refers to the record (the check borrarMaestro makes).
bool maestroEnUso(data::Connection& conn, Maestro maestro, std::uint32_t empresa,
                  std::string_view codigo);

}  // namespace teskal::common
