// The financial statements as a person sees them, on the demo company: each
// title of "Informes Financieros" chosen in the reports form and generated,
// the report program's window and the report as PDF; then, on the demo's
// NIIF company 2, the titles of "Informes NIIF". Saved under
// build/<preset>/screenshots.
#include "erp/screenshots/informes_pantallas.h"

using namespace teskal;

namespace {

class EstadosScreens : public teskal::testing::PantallasInformes {};

TEST_F(EstadosScreens, TheFinancialStatementsAndTheNiifReports) {
  qt::QtBackend backend;
  const std::string balance = correr(backend, "Balance de Prueba", "balance_prueba", "/12/31");
  EXPECT_NE(balance.find("BALANCE DE PRUEBA"), std::string::npos) << balance;
  EXPECT_NE(balance.find("TOTAL "), std::string::npos) << balance;
  const std::string niveles =
      correr(backend, "Balance de Prueba por Niveles", "balance_prueba_niveles", "/12/31");
  EXPECT_NE(niveles.find("BALANCE DE PRUEBA POR NIVELES"), std::string::npos) << niveles;
  const std::string terceros =
      correr(backend, "Balance de Prueba con Terceros", "balance_prueba_terceros", "/12/31");
  EXPECT_NE(terceros.find("BALANCE DE PRUEBA"), std::string::npos) << terceros;
  // The cut-off statements at the year's end.
  const std::string general =
      correr(backend, "Balance General", "balance_general", {}, {}, "/12/31");
  EXPECT_NE(general.find("TOTAL PASIVO MAS PATRIMONIO"), std::string::npos) << general;
  // Each class heads once, by its own name.
  EXPECT_NE(general.find("ACTIVO"), std::string::npos) << general;
  EXPECT_EQ(general.find("ACTIVO - ACTIVO"), std::string::npos) << general;
  EXPECT_EQ(general.find("PASIVO - PASIVO"), std::string::npos) << general;
  const std::string resultados =
      correr(backend, "Estado de Resultados", "estado_resultados", "/12/31");
  EXPECT_NE(resultados.find("UTILIDAD"), std::string::npos) << resultados;
  const std::string comparativo =
      correr(backend, "Balance de Prueba Comparativo", "balance_comparativo", {}, {}, "/12/31");
  EXPECT_NE(comparativo.find("BALANCE DE PRUEBA COMPARATIVO"), std::string::npos) << comparativo;

  // The NIIF company of the demo: its own titles, for the year of the day.
  linkageEmpresa().codigo = 2;
  linkageEmpresa().tipo_ctb = "NIIF";
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S. - NIIF";
  const std::string reclasificacion =
      correr(backend, "Reclasificación de Cuentas PCGA-NIIF", "niif_reclasificacion");
  EXPECT_NE(reclasificacion.find("Cuenta PCGA"), std::string::npos) << reclasificacion;
  const std::string esfa =
      correr(backend, "Estado de Situación Financiera de Apertura-ESFA", "niif_esfa");
  EXPECT_NE(esfa.find("APERTURA"), std::string::npos) << esfa;
}

}  // namespace
