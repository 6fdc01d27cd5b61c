// Ledger reports as a person sees them, on the demo company: the title chosen
// in the reports form, the generate button, the report program's window and
// the report as PDF, drawn offscreen and saved under build/<preset>/screenshots.
#include "erp/screenshots/informes_pantallas.h"

using namespace teskal;

namespace {

using teskal::testing::shot;

class ReportScreens : public teskal::testing::PantallasInformes {
 protected:
  void SetUp() override {
    PantallasInformes::SetUp();
    data::Connection root(connectionText());
    data::Recordset hoy(root, "SELECT CURDATE() AS d");
    // Two faulty vouchers for the error check: an account the chart lacks and
    // one that does not balance.
    root.execute("INSERT INTO movctb_cab_" + anio_ +
                     " (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES "
                     "(89990, 1, 'CE', '9990', ?, 'Activo'), (89991, 1, 'CE', '9991', ?, 'Activo')",
                 {hoy["d"].str(), hoy["d"].str()});
    root.execute("INSERT INTO movctb_det_" + anio_ +
                 " (mov_id, lmov_cta, lmov_ter, lmov_concepto, lmov_debito, lmov_credito) VALUES "
                 "(89990, '199999', 0, 'CUENTA INEXISTENTE', 1000, 0), "
                 "(89990, '111005', 0, 'CUENTA INEXISTENTE', 0, 1000), "
                 "(89991, '220505', 900321457, 'PAGO DESCUADRADO', 5000, 0), "
                 "(89991, '111005', 0, 'PAGO DESCUADRADO', 0, 4500)");
  }
};

TEST_F(ReportScreens, LedgerReportsInTheReportProgramAndAsPdf) {
  qt::QtBackend backend;
  const std::string tercero = correr(backend, "Auxiliar por Tercero", "auxiliar_tercero");
  EXPECT_NE(tercero.find("AUXILIAR POR TERCERO"), std::string::npos) << tercero;
  const std::string general = correr(backend, "Auxiliar General 1", "auxiliar_general", "/01/31");
  EXPECT_NE(general.find("AUXILIAR GENERAL"), std::string::npos) << general;
  EXPECT_NE(general.find("Saldo anterior"), std::string::npos) << general;
  const std::string errores =
      correr(backend, "Errores en Comprobantes de Movimiento", "errores_comprobantes");
  EXPECT_NE(errores.find("ERRORES EN COMPROBANTES"), std::string::npos) << errores;
  EXPECT_NE(errores.find("9991"), std::string::npos) << errores;
}

}  // namespace
