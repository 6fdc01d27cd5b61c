#pragma once
// The list entries of the deposit form, data at fixed character positions
// (1-based), so the columns stand in line whatever accents the names carry:
//   voucher type   1-5 com_cod, 7 "|", 9-68 com_nom, 70 com_controla
//   account        1-100 puc_nom, 200 "|", 201-220 puc_cod cut to its
//                  significant length (the sum of the digits of puc_desc)
//   pending item   1-5 branch, 7-23 saldo edited, 25-44 payment means name,
//                  46-50 bank document type, 52-71 its number, 73 on the
//                  whole payment means code (two digits are not cut)
#include <string>

#include "platform/records/decimal.h"

namespace teskal::treasury {

std::string entradaTipo(const std::string& cod, const std::string& nom,
                        const std::string& controla);
std::string entradaCuenta(const std::string& nom, const std::string& cod, const std::string& desc);
// Positions 201-220 of an account entry, trailing blanks trimmed.
std::string cuentaDe(const std::string& entrada);
// "--,---,---,--9.99": the last 10 integer digits, minus floating.
std::string saldoEditado(const Decimal& saldo);
Decimal valorEditado(const std::string& editado);
std::string entradaPendiente(const std::string& suc, const Decimal& saldo, const std::string& tpago,
                             const std::string& tipo, const std::string& num, long long fpago);

struct Pendiente {
  std::string sucursal, tipo, numero;
  int formaPago = 0;
  Decimal saldo;
};
Pendiente pendienteDe(const std::string& entrada);

}  // namespace teskal::treasury
