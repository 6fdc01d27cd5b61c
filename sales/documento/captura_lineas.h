#pragma once
// What the sales captures (order, quotation, delivery notes) do alike with
// their lines: a line stored, its row added at the end of the grid, the
// chosen line's product named, a line's removal, and a product's price of
// the customer's list.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/forms/db_error_message.h"
#include "common/validacion/valart.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "sales/documento/documento_venta_linea.h"

namespace teskal::sales::captura {

// The line `fila` stored under the capture of TxtTmpId through
// linea::adicionar (`crearCabeza` makes the header row of the first line;
// `ademas` writes the caller's own rows of it). After the first line the
// capture's id goes to TxtTmpId and the voucher type (`numero`: and the
// number) can no longer change. A database failure is reported under `paso`
// as the form's `informe` says (a failure passed over or ended quietly shows
// nothing): none, since nothing was stored. `conRegistro`: a failure of kind
// "1" is told with the whole error record.
std::optional<linea::Guardado> adicionarLinea(
    forms::Form& f, data::Connection& conexion, const std::function<std::int64_t()>& crearCabeza,
    const linea::FilaTmp& fila, const std::string& claveSerie, const std::string& claveLote,
    bool numero, const std::function<void(const linea::Guardado&)>& ademas = {},
    std::string_view paso = "ADICIONAR-REGISTRO", const common::DbErrorReport& informe = {},
    bool conRegistro = false);

// A row added after the last, made current, its number in column 0: its index.
int filaNueva(forms::Grid& g);

// The product `codigo`'s name in LblNomArt, "** No Existe Producto **" when
// the company has none; a database failure is reported.
void nombreProducto(forms::Form& f, data::Connection& conexion, const std::string& codigo);

// The line `idDet` of the capture `tmpId` removed from its work rows once
// the user confirms it (none chosen, 0, is told); a database failure is
// reported. Whether it went.
bool retirarLinea(data::Connection& conexion, std::int64_t tmpId, std::int64_t idDet);

// The product's sale price of list `lista` (1 to 6); any other list is the
// first.
Decimal precioLista(const ARTICULO_VAL_T& a, int lista);

}  // namespace teskal::sales::captura
