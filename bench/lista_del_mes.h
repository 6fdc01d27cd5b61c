#pragma once
// What the browsers' month benches share: the browser opened by name from
// its library headless, on its month (ChkMes), 15 March of `anio` picked each
// iteration into its grid; and the raw side's cells.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "platform/forms/headless/headless.h"

namespace teskal::bench {

inline void listaDelMes(benchmark::State& state, const std::string& database, const char* forma,
                        const char* libreria, const std::string& anio) {
  forms::headless::Headless h;
  conexionAdo().texto = connectionText(database);
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "jefe";
  linkageUsuario().tipo = "A";
  auto r = h.open(forma, libreria);
  if (!r || !r.form->isOpen()) throw std::runtime_error(r.message);
  forms::Form& f = *r.form;
  forms::headless::click(f, "ChkMes");
  int filas = 0;
  for (auto _ : state) {
    forms::headless::pickDate(f, "Calendario", anio + "/03/15");
    filas = f.grid("TABMOV").rows() - 1;
  }
  if (!h.messages.empty()) throw std::runtime_error(h.messages.back().text);
  state.counters["filas"] = filas;
  forms::headless::closeBox(f);
}

}  // namespace teskal::bench
