// The tax reports and official books as a person sees them, on the demo
// company: each title of "Informes Tributarios" and "Libros Oficiales"
// chosen in the reports form and generated, the report program's window
// and the report as PDF. Saved under build/<preset>/screenshots.
#include "erp/screenshots/informes_pantallas.h"
#include "platform/forms/headless/headless.h"

using namespace teskal;

namespace {

class ImpuestosScreens : public teskal::testing::PantallasInformes {
 protected:
  // Chooses the first entry of a list that starts with `comienzo`.
  static void elegir(erp::reports::FrmReportes& f, const char* lista, const std::string& comienzo) {
    auto& c = f.combo(lista);
    for (int i = 1; i <= c.listCount(); ++i)
      if (c.list(i - 1).rfind(comienzo, 0) == 0) {
        forms::headless::chooseIndex(f, lista, i - 1);
        return;
      }
    ADD_FAILURE() << "no hay " << comienzo << " en " << lista;
  }
};

TEST_F(ImpuestosScreens, TheTaxReportsAndTheOfficialBooks) {
  qt::QtBackend backend;
  const std::string certificados =
      correr(backend, "Certificados de R/Fte", "certificados_retencion", {},
             [](erp::reports::FrmReportes& f) { elegir(f, "CboTipCer", "Renta"); });
  EXPECT_NE(certificados.find("CERTIFICADO DE RETENCIÓN"), std::string::npos) << certificados;
  const std::string liquidacion =
      correr(backend, "Liquidación Certificados de R/Fte", "liquidacion_certificados", {},
             [](erp::reports::FrmReportes& f) { elegir(f, "CboTipCer", "Renta"); });
  EXPECT_NE(liquidacion.find("LIQUIDACIÓN"), std::string::npos) << liquidacion;
  // The title keeps off the company's name: they are on lines of their own.
  for (std::size_t i = 0, fin; i < liquidacion.size(); i = fin + 1) {
    fin = std::min(liquidacion.find('\n', i), liquidacion.size());
    const std::string linea = liquidacion.substr(i, fin - i);
    if (linea.find("COMERCIALIZADORA ANDINA") != std::string::npos) {
      EXPECT_EQ(linea.find("LIQUIDACI"), std::string::npos) << linea;
    }
  }
  const std::string formulario =
      correr(backend, "Formularios/Formatos Tributarios", "formulario_300", {},
             [](erp::reports::FrmReportes& f) { elegir(f, "CboTipoCom", "300 "); });
  EXPECT_NE(formulario.find("FORMULARIO 300"), std::string::npos) << formulario;
  const std::string exogena =
      correr(backend, "Formularios/Formatos Tributarios", "exogena_1001", {},
             [](erp::reports::FrmReportes& f) { elegir(f, "CboTipoCom", "1001 "); });
  EXPECT_NE(exogena.find("EXÓGENA"), std::string::npos) << exogena;
  const std::string diarioComprobante =
      correr(backend, "Libro Diario por Comprobante", "libro_diario_comprobante");
  EXPECT_NE(diarioComprobante.find("LIBRO DIARIO POR COMPROBANTE"), std::string::npos)
      << diarioComprobante;
  const std::string diarioCuenta =
      correr(backend, "Libro Diario por Cuenta", "libro_diario_cuenta");
  EXPECT_NE(diarioCuenta.find("LIBRO DIARIO POR CUENTA"), std::string::npos) << diarioCuenta;
  // On the ledger accounts' level, typed as a person does.
  const std::string mayor =
      correr(backend, "Libro Mayor y Balance", "libro_mayor_balance", {},
             [](erp::reports::FrmReportes& f) { forms::headless::type(f, "TxtNivel", "3"); });
  EXPECT_NE(mayor.find("LIBRO MAYOR Y BALANCE"), std::string::npos) << mayor;
  EXPECT_NE(mayor.find("1105 "), std::string::npos) << mayor;
  const std::string inventario =
      correr(backend, "Libro de Inventario y Balance", "libro_inventario_balance");
  EXPECT_NE(inventario.find("INVENTARIO Y BALANCE"), std::string::npos) << inventario;
  const std::string folios =
      correr(backend, "Numerar Folios", "folios", {}, [](erp::reports::FrmReportes& f) {
        forms::headless::type(f, "TxtNumCod", "LD");
        forms::headless::type(f, "TxtNumIni", "1");
        forms::headless::type(f, "TxtNumFin", "3");
      });
  EXPECT_NE(folios.find("Folio No. 1"), std::string::npos) << folios;
}

}  // namespace
