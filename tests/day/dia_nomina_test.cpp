// A day in the payroll module on the demo company, driven through the forms
// headless as a person drives them: the administrator opens "Administración
// de Nómina" from the main menu, lists the settlements and the employees of
// January's, computes and posts its provisions and contributions, posts the
// settlement, prints a payslip and the payroll sheet and mails the payslips
// through KWX2PDF and MAILRELAY as built. SQL only reads the results.
#include <fstream>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// The mail program as built, beside the test.
class DiaNominaTest : public DiaTest {
 protected:
  void SetUp() override {
    DiaTest::SetUp();
    ::setenv("TESKAL_PROGRAMA_MAILRELAY",
             (fs::read_symlink("/proc/self/exe").parent_path() / "MAILRELAY").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("TESKAL_PROGRAMA_MAILRELAY");
    DiaTest::TearDown();
  }
};

TEST_F(DiaNominaTest, TheSettlementsOfTheDemoCompany) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();

  hl::click(*menu, "CMD-NOMINA");
  auto nom = abierto("FRMNOM");
  ASSERT_TRUE(nom) << mensajes();
  hl::click(*nom, "AMCLIQNOM");
  const auto& g = nom->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3) << mensajes();
  EXPECT_EQ(g.textMatrix(1, 3), "1a Febrero");
  EXPECT_EQ(g.textMatrix(2, 3), "Enero");

  // January's employees.
  hl::clickCell(*nom, "TABMOV", 2, 1);
  const std::string id = nom->text("TxtId").text();
  // The vouchers go to the settlement's year, which need not be today's.
  const std::string y = valor("SELECT cab_ano FROM nom_liqempl_cab WHERE cab_id = ?", {id});
  const auto& empleados = nom->grid("TABMOV1");
  ASSERT_EQ(empleados.rows(), 4);
  EXPECT_EQ(empleados.textMatrix(1, 1), "GÓMEZ RESTREPO MARÍA FERNANDA");
  for (int r = 1; r < empleados.rows(); ++r) EXPECT_EQ(empleados.textMatrix(r, 8), "1") << r;

  const auto elegir = [&](const char* item, const char* grid = "TABMOV") {
    h.popupChoices = {item};
    hl::mouseUp(*nom, grid, mouse::kRight);
  };
  // Provisions and contributions, then the settlement, posted.
  elegir("MnuCtbPAP");
  elegir("MnuCtbNom");
  EXPECT_EQ(mensajes(),
            "[El proceso se ha ejecutado con éxito] [El proceso se ha ejecutado con éxito] ");
  h.messages.clear();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_liqempl_appf WHERE cab_id = ?", {id}), "30");
  hl::click(*nom, "AMCLIQAPOR");
  ASSERT_EQ(g.rows(), 2);
  hl::clickCell(*nom, "TABMOV", 1, 1);
  elegir("PopupImpappf.MnuCtbNom");
  EXPECT_EQ(mensajes(), "[El proceso se ha ejecutado con éxito] ");
  h.messages.clear();
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(c.mov_origen, ':', c.mov_tipo, ':', "
                  "(SELECT SUM(d.lmov_debito) - SUM(d.lmov_credito) FROM movctb_det_" +
                      y + " d WHERE d.mov_id = c.id)) ORDER BY c.mov_origen) FROM movctb_cab_" + y +
                      " c WHERE c.mov_origen_id = ? AND c.mov_origen IN ('nom', 'nomap')",
                  {id}),
            "nom:NM:0.00,nomap:NM:0.00");

  // A payslip and the sheet for the report program; the payslips by mail.
  hl::click(*nom, "AMCLIQNOM");
  hl::clickCell(*nom, "TABMOV", 2, 1);
  hl::clickCell(*nom, "TABMOV1", 1, 1);
  const auto antes = datosDeInformes().size();
  h.answers.push_back(mb::kYes);
  elegir("mnuimpcp", "TABMOV1");
  elegir("lImpPlanilla");
  EXPECT_EQ(datosDeInformes().size(), antes + 2);
  h.answers.push_back(mb::kYes);
  elegir("mnuPdf");
  EXPECT_EQ(mensajes(), "[Desea continuar con el proceso ?] [Desea continuar con el proceso ?] ");
  int correos = 0;
  for (const auto& e : fs::directory_iterator(perfil_ / "temp" / "teskalpdf"))
    if (e.path().extension() == ".eml") ++correos;
  EXPECT_EQ(correos, 3);
  nom->close();
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
