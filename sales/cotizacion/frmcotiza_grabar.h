#pragma once
// The quotation save of FRMCOTIZA, as the form hands it over once its checks
// have passed, and the figures of a quotation line.
//
//   cotizacion::Cotizacion c = ...;   // header, terms, removed lines, patient
//   const auto hecha = cotizacion::grabar(conexion, c, contexto);
//
// grabar writes in one unit of work, through the inventory document kernel
// (common/documento/documento_inventario.h), the header (numbered from the voucher
// type when it numbers automatically and the quotation is new, a typed
// number the year already holds for the type refused; a change keeps its id and
// number), its terms row, its new lines from the capture's
// work rows, and takes the removed stored lines off with their rows in every
// child table; then what only a quotation does: a loaded line rewritten in
// place by its ids, the patient row replaced, the capture's work rows
// deleted (a new one with a token under common::grabarConToken). A refusal
// (common::ComprobanteRechazado) or a failure of the database
// (data::DbError) leaves nothing written; `contexto` names the step in
// progress for the failure message.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/records/decimal.h"
#include "sales/documento/documento_venta_grabar.h"

namespace teskal::sales::cotizacion {

inline constexpr int kCondiciones = 10;

struct Cotizacion {
  std::uint32_t empresa = 0;
  long long tmpId = 0;
  std::uint32_t cabId = 0;  // the stored quotation changed; 0 for a new one
  std::string tipo;
  std::string numero;  // typed, or the stored one of a change
  int fecha = 0;       // yyyymmdd
  std::uint64_t nit = 0, vendedor = 0;
  std::string concepto, suc, cen, proy, zon;
  std::string elaboro, reviso, aprobo, usuario;
  // Attention, exchange rate, VAT, payment form, down payment, instalments,
  // instalment value, warranty, delivery and validity, as the grid lists them.
  std::array<std::string, kCondiciones> condiciones;
  std::vector<std::uint32_t> borrados;  // det_id of the stored lines removed
  std::optional<grabar::Paciente> paciente;
  // A new quotation's capture save token (common/comprobante/token_grabacion.h); blank: none.
  std::string token;
};

struct Grabada {
  std::uint32_t cabId = 0;
  std::string numero;
};

Grabada grabar(data::Connection& conn, const Cotizacion& c, std::string& contexto);

// A line's value: quantity times unit price cut to two decimals, in whole
// units (half up) when the currency is the peso; nullopt when it has more
// than 12 integer digits.
std::optional<Decimal> valorLinea(const Decimal& cantidad, const Decimal& unitario, bool pesos);

// The taxable base of a line value, without the VAT its price includes.
Decimal baseLinea(const Decimal& valor, const Decimal& poriva, bool incluyeIva);

}  // namespace teskal::sales::cotizacion
