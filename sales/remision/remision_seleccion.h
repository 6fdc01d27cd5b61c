#pragma once
// What both delivery notes' line entry does alike: the serial or lot picker
// of a line on a pick key of its own, a product's stock in a warehouse, the
// balance as the stock message shows it, and the grid columns both share.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/documento/existencia_captura.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/records/decimal.h"
#include "sales/documento/documento_venta_linea.h"

namespace teskal::sales::remision {

// A balance right-aligned in 21 characters, its 13 low integer digits with
// thousands separated and two decimals: 13 blanks and "1,234.50".
std::string saldoEditado(const Decimal& saldo);

// The start of the message of a quantity above the stock; the balance follows.
inline constexpr const char* kSaldoInsuficiente = "Cantidad Insuficiente. Saldo actual = ";

// The stock of `codigo` in warehouse `bodega` at `fecha` (yyyymmdd), the
// captures' read for a line's warehouse number; none when the read fails,
// which is reported.
std::optional<common::Existencia> existenciaBodega(data::Connection& conn, const std::string& fecha,
                                                   const std::string& codigo, unsigned bodega);

// The warehouse check's stock step: the stock of TxtCod in `bodega` at
// `fecha` against TxtCantidad. Short, it is told with the focus on the
// quantity; enough, its unit cost goes to TxtCosUni. None when the read
// failed (reported), else whether the product has a balance there.
std::optional<bool> existenciaCaptura(forms::Form& f, data::Connection& conn,
                                      const std::string& fecha, unsigned bodega);

// The serial (`serie`) or lot picker for line `l` of capture `tmpId`, its
// product's name shown, on a new pick key. Accepted: true, the key in `clave`.
// Closed without a choice: its pick rows go, the message is shown under
// `titulo`, `clave` is blank and false. `fecha` gets the pick's date
// (yyyymmdd), which the pickers read the stock at. The pickers get the line
// id `idDet`; the lot picker gets the line's warehouse, the serial picker
// only with `bodegaEnSerie` (without it LK-SERIE keeps the one it held).
struct SeleccionLinea {
  std::uint64_t idDet = 0;
  bool bodegaEnSerie = true;
};
bool pedirSeleccion(forms::Form& f, data::Connection& conn, bool serie, const linea::FilaTmp& l,
                    const std::string& nombre, std::int64_t tmpId, const char* titulo,
                    std::string& clave, std::string& fecha, SeleccionLinea linea = {});

// The serials and lots a new line `f` takes, as both notes ask for them: a
// product that controls them must control stock (told under `titulo`); the
// serials, then the lots, picked by `elegir(serie, clave)` into `claveSerie`
// and `claveLote`. Refused, closed without a pick or a read that fails
// (reported): what was picked is dropped, and false.
bool seriesYLotes(data::Connection& conn, const linea::FilaTmp& f, const char* titulo,
                  std::string& claveSerie, std::string& claveLote,
                  const std::function<bool(bool serie, std::string& clave)>& elegir);

// The capture's header row (tmp_cabeza), stored with its first line: the
// voucher type `tipo`, the date `fecha` (yyyymmdd), the customer, concept,
// number, project and seller of the header's boxes, and the branch, centre
// and zone the note is stored under. Its id. The travel note's row is of the
// module "ven" and carries its purchase order (txtOdc, dtpOdcFec) and its
// three signatures too.
std::int64_t crearCabeza(forms::Form& f, data::Connection& conn, const std::string& tipo,
                         const std::string& fecha, const std::string& sucursal,
                         const std::string& centro, const std::string& zona, bool viajes = false);

// The computer's date (yyyymmdd) and a stamp to the hundredth of a second,
// for a pick key.
std::pair<std::string, std::string> ahora();

}  // namespace teskal::sales::remision
