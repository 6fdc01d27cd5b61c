#pragma once
// The movement reports' test base: year 2032's voucher tables emptied, the
// report program replaced by a stand-in that records its arguments, the
// session's tax id and date order, and the run's data file against a golden
// copy.
#include <string>

#include "erp/reports/informe_fixture.h"

namespace teskal::erp::reports::testing {

namespace fs = std::filesystem;

class MovimientosBase : public InformeTest {
 protected:
  // The rows each test case starts from.
  virtual void fixture() = 0;

  static void SetUpTestSuite() {
    InformeTest::SetUpTestSuite();
    data::Connection c;
    c.open(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2032)");
  }
  void SetUp() override {
    InformeTest::SetUp();
    for (const char* t : {"movctb_det_2032", "movctb_cab_2032", "movctb_bas_2032",
                          "movctb_doc_2032", "movctb_bco_2032"}) {
      root().execute(std::string("DELETE FROM ") + t);
      // Ids from 1 again: the golden files hold them, and the suite shares the tables.
      root().execute(std::string("ALTER TABLE ") + t + " AUTO_INCREMENT = 1");
    }
    simularPrograma("tkm");
    linkageOtrosEmpresa().nit = "         900,123,456";
    linkageOtrosEmpresa().dv = 7;
    linkageFormatoFec().orden = "AMD";
    fixture();
    f = abrir();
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
    forms::headless::pickDate(*f, "DTPicker1", desde);
    forms::headless::pickDate(*f, "DTPicker2", hasta);
  }
  // The run's data file against its golden copy; answers its lines.
  std::vector<std::string> compararConDorado(const std::string& nombre) {
    return InformeTest::compararConDorado(fs::path(REPORTING_DIR) / "contabilidad" / "golden" /
                                          (nombre + ".kwd"));
  }
};

}  // namespace teskal::erp::reports::testing
