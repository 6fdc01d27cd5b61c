#pragma once
// TeskalPOS's reports form as the sale screen of CAJA01 opens it, on a bench
// database, for the point-of-sale report benches: one title chosen, March of
// 2026 as its period, the report program a stand-in that does nothing, the
// data files under `carpeta`.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_server.h"
#include "common/records/pos_records.h"
#include "common/session/session_records.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"
#include "pos/pos_forms.h"
#include "pos/reportes/frmreportes.h"

namespace teskal::bench {

// The raw side of a report bench: `sql` (its year already in) with each "?"
// replaced in turn by `valores` as written, read raw, and its rows written by
// hand to a file of `prefijo`, one line each with a "|" after every cell.
inline void crudoAArchivo(benchmark::State& s, MYSQL* m, std::string sql,
                          std::initializer_list<const char*> valores, const std::string& prefijo) {
  for (const char* valor : valores) sql.replace(sql.find('?'), 1, valor);
  const std::filesystem::path archivo =
      std::filesystem::temp_directory_path() / (prefijo + "-raw-" + std::to_string(getpid()));
  std::size_t filas = 0;
  for (auto _ : s) {
    const auto celdas = rawCells(m, sql);
    std::ofstream out(archivo, std::ios::binary);
    for (const auto& fila : celdas) {
      for (const std::string& c : fila) out << c << '|';
      out << '\n';
    }
    filas = celdas.size();
  }
  std::filesystem::remove(archivo);
  s.counters["filas"] = static_cast<double>(filas);
}

struct SesionPos {
  forms::headless::Headless h;
  std::shared_ptr<pos::reportes::FRMREPORTES> f;
  std::filesystem::path carpeta;

  SesionPos(const char* database, std::filesystem::path c, const std::string& titulo)
      : carpeta(std::move(c)) {
    programaDeRelleno(carpeta);
    conexionAdo().texto = connectionText(database);
    auto& e = linkageEmpresa();
    e.elegida = "S";
    e.nombre = "Andina";
    e.codigo = 1;
    linkageCaja().caja = "CAJA01";
    pos::registerPosForms();
    f = h.open<pos::reportes::FRMREPORTES>();
    f->elegirTitulo(titulo, true);  // as its node's click would
    f->datePicker("DTPicker1").setValue("2026/03/01");
    f->datePicker("DTPicker2").setValue("2026/03/31");
  }
  void generar() {
    forms::headless::click(*f, "AMCButton1");
    if (!h.messages.empty()) throw std::runtime_error(h.messages.back().text);
  }
  void limpiar() {
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta, ec))
      if (e.path().extension() == ".KWD") std::filesystem::remove(e.path(), ec);
  }
};

}  // namespace teskal::bench
