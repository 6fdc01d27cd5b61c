#pragma once
// The month lengths the day checks count with: every year divisible by 4 is
// a leap year, with no century rule (1900 and 2100 count as leap years), as
// the checks have always counted them. A month outside 1 to 12 has no days.

namespace teskal::common {

inline int diasDelMes(long long ano, long long mes) {
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mes < 1 || mes > 12) return 0;
  return kDias[mes - 1] + (mes == 2 && ano % 4 == 0 ? 1 : 0);
}

}  // namespace teskal::common
