#pragma once
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
// The month lengths the day checks count with: every year divisible by 4 is
// a leap year, with no century rule (1900 and 2100 count as leap years), as
// the checks have always counted them. A month outside 1 to 12 has no days.

namespace teskal::common {

inline int diasDelMes(long long ano, long long mes) {
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mes < 1 || mes > 12) return 0;
  return kDias[mes - 1] + (mes == 2 && ano % 4 == 0 ? 1 : 0);
}

// A yyyymmdd date given another year (its last 4 digits). A 29 February in
// a year without one becomes the 28th, so the date stays a day of that year.
inline long long fechaConAno(long long fecha, long long ano) {
  ano = (ano < 0 ? -ano : ano) % 10000;
  const long long mes = fecha / 100 % 100;
  long long dia = fecha % 100;
  if (const int maximo = diasDelMes(ano, mes); maximo > 0) dia = std::min<long long>(dia, maximo);
  return ano * 10000 + mes * 100 + dia;
}

// The same for the date as 8 characters; a text that is not 8 characters is
// left as it is.
inline std::string fechaConAno(const std::string& fecha, long long ano) {
  if (fecha.size() != 8) return fecha;
  char texto[32];
  std::snprintf(texto, sizeof texto, "%08lld", fechaConAno(std::atoll(fecha.c_str()), ano));
  return texto;
}

}  // namespace teskal::common
