#pragma once
// What the document-save benchmarks' main does: the database prepared, then
// rounds of the save and of the same rows batched by hand, taking turns so a
// change in the machine's load falls on both; the medians and their ratio
// printed and the database dropped. Each round prepares its capture untimed
// and returns the milliseconds of the part it measures (milisegundos).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"

namespace teskal::bench {

// How long `paso` takes.
template <class F>
double milisegundos(F&& paso) {
  const auto t0 = std::chrono::steady_clock::now();
  paso();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

inline double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The exit code: 1 when the database could not be prepared or a round failed.
inline int grabarContraMano(const char* programa, const std::string& database, int lineas,
                            int vueltas, const std::function<void()>& setUp,
                            const std::function<double(data::Connection&, int)>& grabar,
                            const std::function<double(data::Connection&, int)>& aMano) {
  if (!preparar(programa, setUp)) return 1;
  std::vector<double> tiempos, mano;
  try {
    data::Connection c(connectionText(database));
    for (int vuelta = 0; vuelta < vueltas; ++vuelta) {
      tiempos.push_back(grabar(c, vuelta));
      mano.push_back(aMano(c, vuelta));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", programa, e.what());
    schema::dropDatabase(target(database));
    return 1;
  }
  const double g = mediana(tiempos), m = mediana(mano);
  std::printf("grabar %d líneas: %.1f ms; INSERT por lotes: %.1f ms; %.2fx\n", lineas, g, m, g / m);
  schema::dropDatabase(target(database));
  return 0;
}

}  // namespace teskal::bench
