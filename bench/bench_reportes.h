#pragma once
// A session of the reports form on a benchmark's database, as a person runs
// a report from it: the company and user chosen, the form open, the report
// program a stand-in that does nothing, the data files under `carpeta`.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "erp/erp_forms.h"
#include "erp/reports/frmreportes.h"
#include "platform/data/schema.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/tree_view.h"

namespace teskal::bench {

struct SesionReportes {
  forms::headless::Headless h;
  std::shared_ptr<erp::reports::FrmReportes> f;
  std::filesystem::path carpeta;

  SesionReportes(const std::string& database, std::filesystem::path carpeta_)
      : carpeta(std::move(carpeta_)) {
    programaDeRelleno(carpeta);
    conexionAdo().texto = connectionText(database);
    auto& e = linkageEmpresa();
    e.elegida = "S";
    e.nombre = "Comercial Andina";
    e.codigo = 1;
    linkageUsuario().usuario = "bench";
    linkageUsuario().tipo = "A";
    linkageFormatoFec().orden = "AMD";
    erp::registerErpForms();
    f = h.open<erp::reports::FrmReportes>();
  }

  // The report of the tree titled `titulo` for the year 2026, every account,
  // the closing vouchers included.
  void elegir(const std::string& titulo) {
    for (const auto& n : f->tree("TvReportes").nodes())
      if (n.text == titulo && erp::reports::esClaveDeTitulo(n.key)) {
        forms::headless::clickNode(*f, "TvReportes", n.key);
        break;
      }
    f->datePicker("DTPicker1").setValue("2026/01/01");
    f->datePicker("DTPicker2").setValue("2026/12/31");
    f->text("TxtCtaIni").setText("1");
    f->text("TxtCtaFin").setText("99999999999999999999");
    f->check("ChkCierre").setValue(1);
  }

  void generarSinFallos() {
    f->generar();
    if (!h.messages.empty()) throw std::runtime_error(h.messages.back().text);
  }

  // The data files the runs left, removed (a new run makes its own).
  void limpiarArchivos() {
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta / "temp", ec))
      if (e.path().extension() == ".KWD") std::filesystem::remove(e.path(), ec);
  }
};

}  // namespace teskal::bench
