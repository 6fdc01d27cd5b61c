// The point of sale runs its reports through the report core it shares with
// TeskalERP (libreporting and common/report/informe_comun.h): a procedure registered
// by name, run on a reports panel over the point of sale's session, writes
// its data file and the report program is started on it; a failed step is
// told in the standard words, naming the report's method, and leaves no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/report/informe_comun.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/os/paths.h"
#include "pos/pos_test_support.h"
#include "reporting/panel_informes.h"
#include "reporting/registro_reportes.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/report_program_test.h"

namespace teskal::pos::testing {
namespace {

namespace fs = std::filesystem;

// A reports panel of the point of sale: the session's connection, and a
// failed step told as the program tells it.
class PanelPos : public reporting::PanelInformes {
 public:
  PanelPos() : PanelInformes("FRMREPORTES") { conexion_.open(conexionAdo().texto.trimmed()); }
  data::Connection& conexion() override { return conexion_; }
  void reportarFallo(const data::DbError& e) override {
    common::reportDbError(reporting::camposInformes().metodoError.trimmed(), e);
  }

 private:
  data::Connection conexion_;
};

// The registers of the company, one record each.
void registrarCajas(const std::string& tabla) {
  reporting::registrarReporte("REPORTE-CAJAS-POS", [tabla](reporting::PanelInformes& p) {
    reporting::ejecutarInforme(
        p, common::Informe("REPORTE CAJAS", "POSCAJAS"), [&](common::ArchivoInforme& a) {
          data::Recordset rs(
              p.conexion(),
              "SELECT id, caja_descripcion FROM " + tabla + " WHERE empresa = ? ORDER BY id",
              {7LL});
          std::size_t n = 0;
          for (; !rs.eof(); rs.moveNext(), ++n)
            a.escribir(common::RegistroInforme()
                           .agregar("|CAJA|")
                           .agregar(rs["id"].str(), 10)
                           .agregar("|")
                           .agregar(rs["caja_descripcion"].str())
                           .agregar("|"));
          return n;
        });
  });
}

std::string leer(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// In the session's temporary folder, where TRAETEMP names them.
bool hayArchivosDeDatos() {
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(teskal::os::sharedTempFolder(), ec))
    if (e.path().extension() == ".KWD") return true;
  return false;
}

class InformesPosTest : public PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
  }
  void TearDown() override {
    reporting::olvidarReporte("REPORTE-CAJAS-POS");
    PosTest::TearDown();
  }
  // Runs the registered report on a panel of the point of sale.
  void generar() {
    auto panel = std::make_shared<PanelPos>();
    h.show(panel);
    const reporting::ProcedimientoReporte* procedimiento =
        reporting::reporteRegistrado("REPORTE-CAJAS-POS");
    ASSERT_NE(procedimiento, nullptr);
    (*procedimiento)(*panel);
  }
  teskal::testing::ImpresionesDePrueba impresiones_;
};

TEST_F(InformesPosTest, AReportRunsThroughTheSharedCoreAndTheProgramShowsIt) {
  registrarCajas("mae_cajapos");
  generar();
  const fs::path kwd = impresiones_.llamada();
  ASSERT_FALSE(kwd.empty());
  // Every line 700 characters.
  const auto linea = [](std::string s) { return s.append(700 - s.size(), ' ') + "\r\n"; };
  EXPECT_EQ(leer(kwd),
            linea("TEMPLATE=REPORTES\\POSCAJAS.KWX") + linea("|CAJA|CAJA01    |Caja uno|"));
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(InformesPosTest, AFailedStepIsToldByItsMethodAndLeavesNoFile) {
  registrarCajas("mae_cajapos_no_existe");
  generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("REPORTE CAJAS"), std::string::npos) << h.messages[0].text;
  EXPECT_FALSE(hayArchivosDeDatos());
}

}  // namespace
}  // namespace teskal::pos::testing
