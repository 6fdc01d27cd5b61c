#pragma once
// The movement reports' test base: year 2032's voucher tables emptied, the
// report program replaced by a stand-in that records its arguments, the
// session's tax id and date order, and the run's data file against a golden
// copy.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "erp/reports/frmreportes_fixture.h"

namespace teskal::erp::reports::testing {

namespace fs = std::filesystem;

inline std::vector<std::string> lineas(const std::string& texto) {
  std::vector<std::string> r;
  std::istringstream in(texto);
  for (std::string l; std::getline(in, l);) r.push_back(l.substr(0, l.find('\r')));
  return r;
}

class MovimientosBase : public ReportesTest {
 protected:
  // The rows each test case starts from.
  virtual void fixture() = 0;

  static void SetUpTestSuite() {
    ReportesTest::SetUpTestSuite();
    data::Connection c;
    c.open(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2032)");
  }
  void SetUp() override {
    ReportesTest::SetUp();
    for (const char* t : {"movctb_det_2032", "movctb_cab_2032", "movctb_bas_2032",
                          "movctb_doc_2032", "movctb_bco_2032"}) {
      root().execute(std::string("DELETE FROM ") + t);
      // Ids from 1 again: the golden files hold them, and the suite shares the tables.
      root().execute(std::string("ALTER TABLE ") + t + " AUTO_INCREMENT = 1");
    }
    temporal_ = fs::path("/tmp") / ("tkm-" + std::to_string(getpid()));
    fs::remove_all(temporal_);
    setenv("TESKAL_TEMP_ROOT", temporal_.c_str(), 1);
    unsetenv("TESKAL_PROGRAMA_KWX");
    programa_ = folder() / "kwx";
    std::ofstream(programa_)
        << "#!/bin/sh\n"
           "out=\"$(dirname \"$0\")/llamada.txt\"\n"
           "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out.tmp\"; done\n"
           "mv \"$out.tmp\" \"$out\"\n";
    ::chmod(programa_.c_str(), 0700);
    std::ofstream(folder() / "teskal.conf") << "PROGRAMA-KWX=" << programa_.string() << "\n";
    linkageOtrosEmpresa().nit = "         900,123,456";
    linkageOtrosEmpresa().dv = 7;
    linkageFormatoFec().orden = "AMD";
    fixture();
    f = abrir();
  }
  void TearDown() override {
    fs::remove_all(temporal_);
    ReportesTest::TearDown();
  }

  std::string cabeza(const char* tipo, const char* num, const char* fecha,
                     const char* estado = "Activo") {
    root().execute(
        "INSERT INTO movctb_cab_2032 (empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
        "VALUES (?, ?, ?, ?, ?)",
        {kEmpresa, tipo, num, fecha, estado});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  struct L {
    const char* cta;
    const char* deb;
    const char* cre;
    std::uint64_t ter = 0;
    const char* suc = "";
    const char* cen = "";
    const char* proy = "";
    const char* concepto = "Movimiento";
  };
  std::string linea(const std::string& mov, const L& l) {
    root().execute(
        "INSERT INTO movctb_det_2032 (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_proy, "
        "lmov_concepto, lmov_debito, lmov_credito) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {mov, l.cta, l.ter, l.suc, l.cen, l.proy, l.concepto, data::Value::decimal(l.deb),
         data::Value::decimal(l.cre)});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }

  void panel(const char* titulo, const char* desde, const char* hasta) {
    clic(*f, titulo);
    f->datePicker("DTPicker1").setValue(desde);
    f->datePicker("DTPicker2").setValue(hasta);
  }
  void elegir(const char* lista, const std::string& codigo) {
    const auto filas = items(*f, lista);
    for (std::size_t i = 0; i < filas.size(); ++i)
      if (filas[i].rfind(codigo, 0) == 0) {
        f->combo(lista).select(static_cast<int>(i) + 1);  // positions from 1
        return;
      }
    ADD_FAILURE() << "no hay fila " << codigo << " en " << lista;
  }

  std::vector<fs::path> archivos() const {
    std::vector<fs::path> r;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(temporal_, ec))
      if (e.path().extension() == ".KWD") r.push_back(e.path());
    return r;
  }
  std::string llamada() const {
    const fs::path p = folder() / "llamada.txt";
    for (int i = 0; i < 100 && !fs::exists(p); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return leer(p);
  }
  // The run's data file against its golden copy (TESKAL_GOLDEN_WRITE=1 writes
  // it anew after a deliberate change); answers its lines.
  std::vector<std::string> compararConDorado(const std::string& nombre) {
    const auto kwd = archivos();
    if (kwd.size() != 1u) {
      ADD_FAILURE() << kwd.size() << " archivos";
      return {};
    }
    const fs::path dorado = fs::path(REPORTS_DIR) / "movimientos" / "golden" / (nombre + ".kwd");
    if (getenv("TESKAL_GOLDEN_WRITE"))
      fs::copy_file(kwd[0], dorado, fs::copy_options::overwrite_existing);
    const std::string texto = leer(kwd[0]);
    EXPECT_EQ(texto, leer(dorado));
    EXPECT_EQ(llamada(), std::string("[") + kwd[0].string() + "]\n");
    fs::remove(kwd[0]);
    fs::remove(folder() / "llamada.txt");
    return lineas(texto);
  }

  fs::path programa_;
  fs::path temporal_;
  std::shared_ptr<FrmReportes> f;
};

}  // namespace teskal::erp::reports::testing
