#pragma once
// The price-list dialog ("Lista de Precios Producto") as the sales and the
// purchase captures lay it out: the product and the grid of its six sale
// prices, and their reading from the product master.
#include <array>
#include <optional>
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::common::lista_precios {

// The product's label (TxtCodProd) and the grid VsFlexlp: a header row and
// one row a list, "Precio 1" to "Precio 6", the price column in `formato`.
void controles(forms::Form& f, const char* formato);

// The six sale prices of `producto` in the session's company, their
// magnitude to the cent; none when the product is not found.
std::optional<std::array<Decimal, 6>> leer(data::Connection& conexion, const std::string& producto);

}  // namespace teskal::common::lista_precios
