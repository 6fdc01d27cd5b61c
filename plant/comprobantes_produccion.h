#pragma once
// What the production forms (the production entry and the raw-material
// transformation) share: the lists of their warehouses, voucher types and
// orders, read back from the chosen entry by its code's position, and the
// numbering of the vouchers they write.
//
// List entries carry the code first: a warehouse "0007 | name", a voucher
// type "EP    | name" (its com_controla at 70), an order its type (1-5), its
// number (7-24) and its date (26-35, yyyy-mm-dd), whose year names the order's
// tables. An ordinary user sees only the voucher types and orders of types
// granted to them, and the raw-material warehouses granted to them.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/documento/documento_inventario.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::plant {

// MateriasOEnProceso: the raw materials a transformation takes, from a
// raw-material or a work-in-process warehouse. Todas: every warehouse of the
// company.
enum class RolBodega { MateriasPrimas, EnProceso, ProductoTerminado, MateriasOEnProceso, Todas };
enum class ClaseProduccion { Orden, Entrada, Salida };

// By name; the raw materials' warehouses of a user who is not an
// administrator only those granted him, in the table's key order. A failure
// of the database is thrown as data::DbError.
std::vector<std::string> bodegasProduccion(data::Connection& conn, std::uint32_t empresa,
                                           RolBodega rol);
std::vector<std::string> tiposProduccion(data::Connection& conn, std::uint32_t empresa,
                                         ClaseProduccion clase);
// The orders in "Proceso" or "Activo" of the year `ano`, in the server's
// order; none when the year has no tables.
std::vector<std::string> ordenesEnProceso(data::Connection& conn, std::uint32_t empresa, int ano);

struct OrdenElegida {
  std::string tipo;    // trailing blanks removed
  std::string numero;  // blanks removed
  int ano = 0;         // of its tables
};
OrdenElegida ordenDeEntrada(const std::string& entrada);
std::string tipoDeEntrada(const std::string& entrada);  // blank: none chosen
int bodegaDeEntrada(const std::string& entrada);        // -1: none chosen

// The title of the production captures' messages.
inline constexpr const char* kTituloEntrada = "Teskal - Valida datos Entrada de Producción";

// The entry's and the exit's voucher types and warehouses chosen in a
// production capture's boxes (cbocome, cbobode, cbocoms, cbobods). With one
// not chosen: its message, the focus on its box, and none.
struct ComprobantesElegidos {
  std::string tipoEntrada, tipoSalida;
  int bodegaEntrada = 0, bodegaSalida = 0;
};
std::optional<ComprobantesElegidos> comprobantesElegidos(forms::Form& f);

// VALART of `codigo` in mode `modo` ("INV": known and in use; "PUC": its
// accounts of the current year): the record it answers. Its refusal throws
// common::ComprobanteRechazado, "<que> <codigo>: <why>".
std::string consultarArticulo(data::Connection& conn, std::uint32_t empresa, const char* modo,
                              const std::string& que, const std::string& codigo);

// A production save `grabar` run under the hourglass. A refusal
// (common::ComprobanteRechazado) is told under kTituloEntrada; a failure of
// the database, a missing year table included, by the standard report of the
// step `paso` names. False when it did not write; the hourglass then stays,
// as only a normal end sets the pointer back.
bool grabarProduccion(std::string& paso, const std::function<void()>& grabar);

// A production voucher of type `tipo` dated `fecha` (yyyymmdd), numbered from
// its type's counter inside the save's transaction by the document kernel:
// the counter row locked, so two postings never share a number, and given
// back by a rollback. A type without counter row is refused, as is a number
// the year already holds; a next number of 0 is refused too ("El comprobante
// X no tiene numeración automática") unless the caller sets numeroEnBlanco,
// as the production entry, the monitor and the transformation do (a blank
// number, the counter moved to 1). Written "Activo", the state the stock counts.
common::Documento comprobanteProduccion(std::uint32_t empresa, const std::string& usuario,
                                        const std::string& tipo, int fecha);

// A production header's own comment, blank-filled to its 255 characters.
std::string comentarioCabeza(const char* texto);

}  // namespace teskal::plant
