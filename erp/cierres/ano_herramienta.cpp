/*
 * Reads a typed year in two ways: a strict one that refuses bad input, and a lenient one that
 * reduces a number to four digits.
 */
#include "erp/cierres/ano_herramienta.h"

#include <algorithm>
#include <cctype>

#include "platform/records/decimal.h"

namespace teskal::erp {

std::optional<int> anoHerramienta(const std::string& texto) {
  const auto inicio = texto.find_first_not_of(' ');
  if (inicio == std::string::npos) return std::nullopt;
  // Only outer blanks are dropped: " 2024 " passes, "20 24" fails the length test.
  const std::string ano = texto.substr(inicio, texto.find_last_not_of(' ') - inicio + 1);
  if (ano.size() != 4 ||
      !std::all_of(ano.begin(), ano.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  const int valor = std::stoi(ano);
  if (valor < 1900 || valor > 2099) return std::nullopt;
  return valor;
}

int anoDigitado(const std::string& texto) {
  const auto d = Decimal::parse(texto);
  // -12024 gives 2024; 24 stays 24.
  return d ? static_cast<int>(d->abs().toInt64() % 10000) : 0;
}

}  // namespace teskal::erp
