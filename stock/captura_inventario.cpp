#include "stock/captura_inventario.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>

namespace teskal::stock {

std::string claveEntrega(const std::string& usuario, const char* clase) {
  using namespace std::chrono;
  const auto ahora = system_clock::now();
  const std::time_t t = system_clock::to_time_t(ahora);
  std::tm tm{};
  localtime_r(&t, &tm);
  const auto centesimas = duration_cast<milliseconds>(ahora.time_since_epoch()).count() % 1000 / 10;
  char marca[32];
  std::snprintf(marca, sizeof marca, "%04d%02d%02d%02d%02d%02d%02d", tm.tm_year % 100 + 2000,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(centesimas));
  return ("tmp_" + usuario + "_" + clase + "_" + marca).substr(0, 50);
}

bool diaValido(int ano, int mes, int dia) {
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bisiesto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
  const int largo = mes < 1 || mes > 12 ? 0 : (mes == 2 && bisiesto ? 29 : kDias[mes - 1]);
  return dia >= 1 && dia <= largo;
}

bool armarVistaContable(forms::Grid& v, const std::vector<std::pair<std::string, Decimal>>& lineas,
                        std::vector<std::string>& vistas) {
  std::map<std::string, std::pair<Decimal, int>> sumas;
  bool abreBlanca = false;
  for (const auto& [cta, costo] : lineas) {
    auto& [suma, n] = sumas[cta];
    suma += costo;
    ++n;
    if (std::find(vistas.begin(), vistas.end(), cta) == vistas.end()) {
      vistas.push_back(cta);
      abreBlanca = abreBlanca || cta.empty();
    }
  }
  v.setRows(1 + static_cast<int>(vistas.size()));
  int r = 1;
  for (const std::string& cta : vistas) {
    const auto [suma, n] = sumas[cta];
    v.setTextMatrix(r, 0, cta);
    v.setTextMatrix(r, 1, "ST");
    for (int c = 2; c < 5; ++c) v.setValue(r, c, Decimal(0));
    v.setValue(r, 5, n == 1 ? suma : suma.abs());
    ++r;
  }
  return abreBlanca;
}

}  // namespace teskal::stock
