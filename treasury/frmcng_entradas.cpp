#include "treasury/frmcng_entradas.h"

#include <algorithm>

#include "common/text_routines.h"

namespace teskal::treasury {

using common::sinBlancosFinales;

namespace {

std::string parte(const std::string& texto, std::size_t desde, std::size_t n) {
  return desde < texto.size() ? texto.substr(desde, n) : std::string();
}

}  // namespace

int diasDelMes(int anio, int mes) {
  constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mes < 1 || mes > 12) return 0;
  return mes == 2 && anio % 4 == 0 ? 29 : kDias[mes - 1];
}

std::string entradaTipo(const std::string& cod, const std::string& nom,
                        const std::string& controla) {
  return common::relleno(cod.substr(0, 5), 6) + "| " + common::relleno(nom.substr(0, 60), 61) +
         (controla.empty() ? std::string(" ") : controla.substr(0, 1));
}

std::string entradaCuenta(const std::string& nom, const std::string& cod, const std::string& desc) {
  std::size_t largo = 0;
  for (char c : common::relleno(desc, 20))
    if (c >= '0' && c <= '9') largo += static_cast<std::size_t>(c - '0');
  return common::relleno(nom.substr(0, 100), 199) + "|" +
         cod.substr(0, std::min<std::size_t>(largo, 20));
}

std::string cuentaDe(const std::string& entrada) {
  return sinBlancosFinales(parte(entrada, 200, 20));
}

std::string saldoEditado(const Decimal& saldo) {
  const std::string s = saldo.abs().toString(2);
  const std::size_t punto = s.find('.');
  std::string entero = s.substr(0, punto);
  if (entero.size() > 10) entero = entero.substr(entero.size() - 10);
  entero.erase(0, std::min(entero.find_first_not_of('0'), entero.size() - 1));
  std::string out;
  for (std::size_t i = 0; i < entero.size(); ++i) {
    if (i > 0 && (entero.size() - i) % 3 == 0) out += ',';
    out += entero[i];
  }
  out = (saldo.isNegative() ? "-" : "") + out + s.substr(punto);
  return std::string(17 - std::min<std::size_t>(out.size(), 17), ' ') + out;
}

Decimal valorEditado(const std::string& editado) {
  std::string limpio;
  for (char c : editado)
    if (c != ',' && c != ' ') limpio += c;
  return limpio.empty() ? Decimal() : Decimal::fromString(limpio);
}

std::string entradaPendiente(const std::string& suc, const Decimal& saldo, const std::string& tpago,
                             const std::string& tipo, const std::string& num, long long fpago) {
  return common::relleno(suc.substr(0, 5), 5) + "-" + saldoEditado(saldo) + "-" +
         common::relleno(tpago.substr(0, 20), 20) + "-" + common::relleno(tipo.substr(0, 5), 5) +
         "-" + common::relleno(num.substr(0, 20), 20) + "-" + std::to_string(fpago);
}

Pendiente pendienteDe(const std::string& entrada) {
  Pendiente p;
  if (entrada.size() < 73) return p;
  p.sucursal = sinBlancosFinales(parte(entrada, 0, 5));
  p.saldo = valorEditado(parte(entrada, 6, 17));
  p.tipo = sinBlancosFinales(parte(entrada, 45, 5));
  p.numero = sinBlancosFinales(parte(entrada, 51, 20));
  const std::string fpago = sinBlancosFinales(parte(entrada, 72, 5));
  p.formaPago = fpago.empty() ? 0 : std::stoi(fpago);
  return p;
}

}  // namespace teskal::treasury
