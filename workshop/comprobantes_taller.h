#pragma once
// The work order's two vouchers, written from the database on the caller's
// connection and handed to the report program: the entry voucher
// (ENTRADATALLER), printed at reception and reprinted from the query of
// orders, and the exit voucher (SALIDATALLER), printed at the delivery and
// from the query. Each data file is written under a TRAETEMP name and the
// report program starts only on a complete file; an order the company does
// not have prints nothing and says nothing. A failure is told here and ends
// the print: the file is closed with what it holds, and nothing starts.
// Only the reception tells a report program that does not start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/forms/db_error_message.h"
#include "platform/data/connection.h"

namespace teskal::forms {
class DataExchange;
}

namespace teskal::workshop {

// The delivery hour takes `anchoHora` characters in the order record: 8 at
// reception, 20 in the reprint (hh:mm and blanks either way). `cerosTerKm`:
// the customer's id and the kilometres with leading zeros (the query form's
// prints), else with blanks. `cmdde`: the form's data-exchange control that
// starts the report program, where the form has one. `contexto`: the step a
// failure names, as the form's last voucher left it; without one, each
// voucher starts from its own name. `informe`: how a failure is worded (the
// reception names only the kind of a failure of kind "1"). `avisaSiNoInicia`:
// a report program that does not start is told (the reception); the other
// prints do not use the start's result.
void imprimirComprobanteEntrada(data::Connection& conexion, std::uint32_t empresa,
                                std::int64_t numero, std::size_t anchoHora, bool cerosTerKm,
                                const forms::DataExchange* cmdde = nullptr,
                                std::string* contexto = nullptr,
                                const common::DbErrorReport& informe = {},
                                bool avisaSiNoInicia = false);
// `tituloError` heads a database failure's message (the comments form's
// title field holds 25 characters).
void imprimirComprobanteSalida(data::Connection& conexion, std::uint32_t empresa,
                               std::int64_t numero, bool cerosTerKm,
                               std::string_view tituloError = common::kTituloBaseDatos,
                               const forms::DataExchange* cmdde = nullptr,
                               std::string* contexto = nullptr);

// The error contexts of the reception's entry voucher and of the comments
// form's exit voucher. They are the library's: each keeps its last value from
// one voucher to the next, whichever opening of the form printed it.
std::string& contextoComprobanteEntrada();
std::string& contextoComprobanteSalida();
}  // namespace teskal::workshop
