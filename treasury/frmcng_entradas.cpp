/*
 * Packs database values into fixed-width list entries and cuts them back out, so the chosen text
 * itself carries the keys the form needs. Each writer has to agree with its reader on positions:
 * entradaCuenta with cuentaDe, entradaPendiente with pendienteDe, and saldoEditado with
 * valorEditado for the amount.
 */
#include "treasury/frmcng_entradas.h"

#include <algorithm>

#include "common/text/list_items.h"
#include "common/text/text_routines.h"

namespace teskal::treasury {

using common::posiciones;
using common::sinBlancosFinales;

std::string entradaTipo(const std::string& cod, const std::string& nom,
                        const std::string& controla) {
  return common::Item<70>()
      .poner(1, 5, cod)
      .poner(7, 1, "|")
      .poner(9, 60, nom)
      .poner(70, 1, controla)
      .texto();
}

std::string entradaCuenta(const std::string& nom, const std::string& cod, const std::string& desc) {
  std::size_t largo = 0;
  // Adds up the digits of desc as level lengths. A desc of "1122" gives 6, so code 11050500 is
  // stored as 110505; without digits the account part is blank.
  for (char c : common::relleno(desc, 20))
    if (c >= '0' && c <= '9') largo += static_cast<std::size_t>(c - '0');
  return common::Item<220>()
      .poner(1, 100, nom)
      .poner(200, 1, "|")
      .poner(201, 20, cod.substr(0, std::min<std::size_t>(largo, 20)))
      .texto();
}

std::string cuentaDe(const std::string& entrada) {
  return sinBlancosFinales(posiciones(entrada, 201, 20));
}

std::string saldoEditado(const Decimal& saldo) {
  const std::string s = saldo.abs().toString(2);
  const std::size_t punto = s.find('.');
  std::string entero = s.substr(0, punto);
  // Ten digits, three commas, the point, two decimals and a minus make exactly 17 characters, the
  // width of the field.
  if (entero.size() > 10) entero = entero.substr(entero.size() - 10);
  // Leading zeros go, but the last digit stays, so a zero balance reads 0.00.
  entero.erase(0, std::min(entero.find_first_not_of('0'), entero.size() - 1));
  std::string out;
  for (std::size_t i = 0; i < entero.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 1234567.50 becomes
    // 1,234,567.50, then gets five blanks in front.
    if (i > 0 && (entero.size() - i) % 3 == 0) out += ',';
    out += entero[i];
  }
  out = (saldo.isNegative() ? "-" : "") + out + s.substr(punto);
  return std::string(17 - std::min<std::size_t>(out.size(), 17), ' ') + out;
}

// Keeps the minus and the point; a blank field gives zero.
Decimal valorEditado(const std::string& editado) {
  std::string limpio;
  for (char c : editado)
    if (c != ',' && c != ' ') limpio += c;
  return limpio.empty() ? Decimal() : Decimal::fromString(limpio);
}

std::string entradaPendiente(const std::string& suc, const Decimal& saldo, const std::string& tpago,
                             const std::string& tipo, const std::string& num, long long fpago) {
  return common::Item<80>()
      .poner(1, 5, suc)
      .poner(6, 1, "-")
      .poner(7, 17, saldoEditado(saldo))
      .poner(24, 1, "-")
      .poner(25, 20, tpago)
      .poner(45, 1, "-")
      .poner(46, 5, tipo)
      .poner(51, 1, "-")
      .poner(52, 20, num)
      .poner(72, 1, "-")
      .poner(73, 8, std::to_string(fpago))
      .texto();
}

Pendiente pendienteDe(const std::string& entrada) {
  Pendiente p;
  const std::string fpago = common::recortar(posiciones(entrada, 73, 5));
  // Without a payment means code the entry is taken as no item, and the empty Pendiente has
  // balance zero.
  if (fpago.empty()) return p;
  p.sucursal = sinBlancosFinales(posiciones(entrada, 1, 5));
  p.saldo = valorEditado(posiciones(entrada, 7, 17));
  p.tipo = sinBlancosFinales(posiciones(entrada, 46, 5));
  p.numero = sinBlancosFinales(posiciones(entrada, 52, 20));
  p.formaPago = fpago.empty() ? 0 : std::stoi(fpago);
  return p;
}

}  // namespace teskal::treasury
