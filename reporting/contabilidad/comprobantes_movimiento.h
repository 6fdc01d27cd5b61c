#pragma once
// "Comprobantes de Movimiento" (CTBMOVD1) and "Totales de Movimiento"
// (CTBMOVRS), the records both programs write the same: each voucher's head,
// its lines and its totals; each account's totals and the report's.
#include <cstdint>
#include <string>

#include "common/report/informe_comun.h"
#include "platform/records/decimal.h"

namespace teskal::reporting {

// One line of a voucher as the report prints it: the texts at the widths the
// rows give them (account 20, third party 15 right-aligned or blank), names
// and concept cut to the record's widths here.
struct MovimientoComprobante {
  std::uint64_t id = 0;  // the voucher's header: the break is on it alone
  std::string tipo, numero, fecha, cuenta, nombreCuenta, tercero, nombreTercero, concepto;
  Decimal debito, credito;
};

// "|cabmov|": type, number (its non-blank characters to the right), date.
common::RegistroInforme registroCabeceraComprobante(const MovimientoComprobante& l);
// "|linmov1|": account, its name (40), third party, its name (40), concept
// (50), debit and credit.
common::RegistroInforme registroLineaComprobante(const MovimientoComprobante& l);
// "|totmov|": "*** DIFERENCIA ***" when the voucher does not balance, and
// its debits and credits.
common::RegistroInforme registroTotalComprobante(const Decimal& debitos, const Decimal& creditos);

// "Totales de Movimiento"'s "|totmov|": the account, its name (50), its
// debits, credits and difference.
common::RegistroInforme registroTotalCuenta(const std::string& cuenta, const std::string& nombre,
                                            const Decimal& debito, const Decimal& credito,
                                            const Decimal& diferencia);
// Its "|totrep|": "*** DIFERENCIA ***" (100) when the difference is not
// zero, the debits, credits and difference of every account.
common::RegistroInforme registroTotalMovimientos(const Decimal& debito, const Decimal& credito,
                                                 const Decimal& diferencia);

}  // namespace teskal::reporting
