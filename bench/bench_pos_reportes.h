#pragma once
// TeskalPOS's reports form as the sale screen of CAJA01 opens it, on a bench
// database, for the point-of-sale report benches: one title chosen, March of
// 2026 as its period, the report program a stand-in that does nothing, the
// data files under `carpeta`.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_server.h"
#include "common/pos_records.h"
#include "common/session_records.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"
#include "pos/pos_forms.h"
#include "pos/reportes/frmreportes.h"

namespace teskal::bench {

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
    for (const auto& n : f->tree("TvReportes").nodes())
      if (n.text == titulo) forms::headless::clickNode(*f, "TvReportes", n.key);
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
