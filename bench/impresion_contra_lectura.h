#pragma once
// What the print benches share: a print of the print class (its data file
// removed each time) against reading the rows it reads with plain
// Connector/C and writing the same bytes to a file, in a folder of the run's
// own that the print's temporary files also go to.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "bench/bench_main.h"
#include "platform/data/connection.h"
#include "tests/support/carpetas_compartidas.h"

namespace teskal::bench {

// The company, the customer 830125447 and the product P1 the printed
// vouchers name.
inline void empresaClienteProducto(data::Connection& c) {
  c.execute(
      "INSERT INTO empresas (cod, nit, dv, rsocial, direccion) VALUES "
      "(1, 901458732, 8, 'COMERCIALIZADORA ANDINA S.A.S.', 'CALLE 72')");
  c.execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (830125447, 'CLIENTE')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES "
      "(1, 'P1', 'PRODUCTO UNO')");
}

// The run's folder, made at the first call.
inline std::filesystem::path carpetaImpresion() {
  static const std::filesystem::path p = [] {
    std::string t = (std::filesystem::temp_directory_path() / "teskal-bench-XXXXXX").string();
    return std::filesystem::path(mkdtemp(t.data()));
  }();
  return p;
}

// The bytes of the data file `imprimir` writes; the file removed.
template <class Imprimir>
std::string bytesImpresos(Imprimir&& imprimir) {
  const std::string ruta = imprimir();
  std::ifstream in(ruta, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  std::filesystem::remove(ruta);
  return s.str();
}

// The baseline's write: `bytes` to a file of the run's folder, removed again.
inline void escribirComoImpresion(const std::string& bytes) {
  const std::filesystem::path ruta = carpetaImpresion() / "plano.KWD";
  std::FILE* f = std::fopen(ruta.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  std::filesystem::remove(ruta);
}

// The print's side: `imprimir` each iteration, its data file removed.
template <class Imprimir>
void imprimirPorVueltas(benchmark::State& state, Imprimir&& imprimir, int lineas) {
  for (auto _ : state) {
    try {
      std::filesystem::remove(imprimir());
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * lineas);
}

// The main: the benchmark `medido` (the print) against BM_LecturaYEscritura,
// their repetitions in random turns, `que` the work as its line names it,
// `objetivo` the target ratio, `contra` what the baseline reads; the print's
// temporary files in the run's folder, removed at the end.
inline int impresionContraLectura(
    int* argc, char** argv, const char* programa, const std::string& database, void (*setUp)(),
    const char* medido, const char* que, double objetivo,
    const char* contra = "reading the query and writing the same bytes (real time)") {
  ::setenv("TESKAL_TEMP_ROOT", carpetaImpresion().c_str(), 1);
  ::teskal::testing::carpetasCompartidas();
  const int salida =
      medirContraBase(argc, argv, programa, database, setUp, medido, "BM_LecturaYEscritura", que,
                      contra, objetivo, {"--benchmark_enable_random_interleaving=true"});
  std::error_code ec;
  std::filesystem::remove_all(carpetaImpresion(), ec);
  return salida;
}

}  // namespace teskal::bench
