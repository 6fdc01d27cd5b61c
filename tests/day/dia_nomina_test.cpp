// A day in the payroll module on the demo company, driven through the forms
// headless as a person drives them: the administrator opens "Administración
// de Nómina" from the main menu, lists the settlements and the employees of
// January's, computes and posts its provisions and contributions, posts the
// settlement, prints a payslip and the payroll sheet and mails the payslips
// through KWX2PDF and MAILRELAY as built. SQL only reads the results.
#include <algorithm>
#include <fstream>

#include "platform/os/paths.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// The mail program as built, beside the program, and the PDF maker beside
// the report program, where an installation puts them.
class DiaNominaTest : public DiaTest {
 protected:
  void SetUp() override {
    DiaTest::SetUp();
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    std::error_code ec;
    fs::create_symlink(bin / "MAILRELAY", os::programFolder() / "MAILRELAY", ec);
    fs::create_directories(os::programFilesFolder() / "KWX", ec);
    fs::remove(os::programFilesFolder() / "KWX" / "KWX2PDF", ec);
    fs::create_symlink(bin.parent_path() / "KWX" / "KWX2PDF",
                       os::programFilesFolder() / "KWX" / "KWX2PDF", ec);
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
                      " c WHERE c.mov_origen_id = ? AND c.mov_origen IN ('nomin', 'nomap')",
                  {id}),
            "nomap:NM:0.00,nomin:NM:0.00");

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
  // Each program's run returns when it has ended: the mails are written.
  int correos = 0;
  for (const auto& e : fs::directory_iterator(perfil_ / "temp" / "teskalpdf"))
    if (e.path().extension() == ".eml") ++correos;
  EXPECT_EQ(correos, 3);
  nom->close();
  menu->close();
}

// January's settlement: one payslip corrected in the payslip editor (a
// deduction added from the employees' pop-up menu, its net recomputed), then
// its payment posted from the bank under the disbursement type.
TEST_F(DiaNominaTest, APayslipCorrectedAndTheSettlementsPaymentPosted) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::click(*menu, "CMD-NOMINA");
  auto nom = abierto("FRMNOM");
  ASSERT_TRUE(nom) << mensajes();
  hl::click(*nom, "AMCLIQNOM");
  hl::clickCell(*nom, "TABMOV", 2, 1);
  const std::string id = nom->text("TxtId").text();
  const std::string y = valor("SELECT cab_ano FROM nom_liqempl_cab WHERE cab_id = ?", {id});
  hl::clickCell(*nom, "TABMOV1", 1, 1);
  const std::string nit = nom->grid("TABMOV1").textMatrix(1, 0);
  const std::string neto =
      "SELECT ROUND(det_valtot) FROM nom_liqempl_det WHERE cab_id = ? AND "
      "det_nitempl = ? AND det_tmov = 'T'";
  const long long antes = std::stoll(valor(neto, {id, nit}));
  const std::string deduccion =
      valor("SELECT MIN(nconc_cod) FROM nom_mae_conc WHERE empresa = 1 AND nconc_nat = '-'");
  const auto elegir = [&](const char* item, const char* grid = "TABMOV") {
    h.popupChoices = {item};
    hl::mouseUp(*nom, grid, mouse::kRight);
  };
  h.script("FRMMODLIQ", [&](Form& f) {
    hl::clickCell(f, "TABMOV1", 1, 1);
    hl::focus(f, "TABMOV1");
    hl::keyUp(f, 45);  // Insert
    const int fila = f.grid("TABMOV1").rows() - 1;
    EXPECT_TRUE(hl::editCell(f, "TABMOV1", fila, 1, deduccion));
    EXPECT_TRUE(hl::editCell(f, "TABMOV1", fila, 7, "10000"));
    hl::keyUp(f, 35);  // End
    f.close();
  });
  elegir("modComp", "TABMOV1");
  EXPECT_EQ(std::stoll(valor(neto, {id, nit})), antes - 10000) << mensajes();
  h.messages.clear();

  h.script("FRMPAGONOM", [&](Form& f) {
    hl::choose(f, "CboTipo", "COMPROBANTE DE EGRESO");
    hl::choose(f, "CboBanco", "MONEDA NACIONAL");  // the bank account 111005
    hl::click(f, "CMD-SALVAR");
    f.close();
  });
  elegir("mnucontabcomp");
  EXPECT_EQ(mensajes().rfind("[Se ha generado el comprobante CE    No. ", 0), 0u) << mensajes();
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(c.mov_tipo, ':', (SELECT SUM(d.lmov_debito) - "
                  "SUM(d.lmov_credito) FROM movctb_det_" +
                      y + " d WHERE d.mov_id = c.id))) FROM movctb_cab_" + y +
                      " c WHERE c.mov_origen_id = ? AND c.mov_origen = 'nompg'",
                  {id}),
            "CE:0.00");
  nom->close();
  menu->close();
}

// The eight lists of "Administración de Nómina" on the demo: the official
// data of two years, the concepts, the accounts by cost centre and the
// employees, the retired one among them; the tools and reports entries.
TEST_F(DiaNominaTest, TheMasterListsOfTheDemoCompany) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::click(*menu, "CMD-NOMINA");
  auto nom = abierto("FRMNOM");
  ASSERT_TRUE(nom) << mensajes();
  const auto& g = nom->grid("TABMOV");
  EXPECT_EQ(g.rows(), 3);  // the official data at opening, two years
  struct Lista {
    const char* boton;
    const char* titulo;
    std::string filas;
  };
  const std::vector<Lista> listas = {
      {"AMCNOMLEG", "DATOS OFICIALES NOMINA",
       valor("SELECT COUNT(*) FROM nom_fijos WHERE empresa = 1")},
      {"AMCNOMCEN", "CENTROS DE COSTO Y CUENTAS CONTABLES NOMINA",
       valor("SELECT COUNT(*) FROM nom_mae_ctbcen WHERE empresa = 1")},
      {"AMCNOMCONC", "CONCEPTOS DE PAGOS Y DESCUENTOS", "13"},
      {"AMCNOMEMP", "MAESTRO DE EMPLEADOS", "4"},
      {"AMCNOVEDAD", "MANTENIMIENTO DE NOVEDADES", "2"},
      {"AMCLIQNOM", "LIQUIDACIONES DE NÓMINA", "2"},
      {"AMCLIQAPOR", "LIQUIDACIONES DE PROVISIONES y APORTES PARAFISCALES", "0"},
      {"AMCNOMFE", "NÓMINA ELECTRÓNICA",
       valor("SELECT COUNT(*) FROM nom_liqempl_cab WHERE empresa = 1 AND cab_frecuencia = "
             "'Electronica'")},
  };
  for (const Lista& l : listas) {
    SCOPED_TRACE(l.boton);
    hl::click(*nom, l.boton);
    EXPECT_EQ(nom->label("LBL-MAE").caption(), l.titulo);
    EXPECT_EQ(std::to_string(g.rows() - 1), l.filas);
  }
  hl::click(*nom, "AMCNOMEMP");
  std::vector<std::string> estados;
  for (int r = 1; r < g.rows(); ++r) estados.push_back(g.textMatrix(r, 3));
  EXPECT_EQ(std::count(estados.begin(), estados.end(), "R"), 1);  // the state as stored
  // The list of the employees' pop-up, the tools and the certificate: the
  // tools menu's one item opens nothing, the certificate's year and id open
  // their dialog.
  h.popupChoices = {"lImpListaEmp2"};
  hl::mouseUp(*nom, "TABMOV", mouse::kRight);
  EXPECT_EQ(h.popups.back(), "PopupImpEmpl");
  h.messages.clear();
  const auto vistas = h.shown.size();
  for (const char* item : {"Menu1", "mnuRepCert"}) hl::menu(*nom, item);
  ASSERT_EQ(h.shown.size(), vistas + 1) << mensajes();
  EXPECT_EQ(h.shown[vistas].name, "FRMACEPTARANONIT");
  nom->close();
  menu->close();
}

// A month and a fortnight settled from the settlements' list, as a person
// does with "Liquidar Nómina": both listed when the dialog closes, a period
// settled again refused.
TEST_F(DiaNominaTest, AMonthAndAFortnightSettled) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::click(*menu, "CMD-NOMINA");
  auto nom = abierto("FRMNOM");
  ASSERT_TRUE(nom) << mensajes();
  hl::click(*nom, "AMCLIQNOM");
  const std::string ano = valor("SELECT MAX(cab_ano) FROM nom_liqempl_cab");
  h.script("FRMLIQUIDA", [&](forms::Form& f) {
    hl::choose(f, "CboFrec", "Mensual");
    hl::chooseIndex(f, "CboPer", 2);  // Marzo
    hl::type(f, "TxtAno", ano);
    hl::pickDate(f, "TxtFec", ano + "/03/31");
    hl::click(f, "CMD-SALVAR");
    hl::click(f, "CMD-SALVAR");
    hl::choose(f, "CboFrec", "Quincenal");
    hl::chooseIndex(f, "CboPer", 4);  // Marzo 1a Quincena
    hl::pickDate(f, "TxtFec", ano + "/03/15");
    hl::click(f, "CMD-SALVAR");
  });
  hl::click(*nom, "CMD-NUEVO");
  const std::string marzo = valor(
      "SELECT LPAD(cab_id, 9, '0') FROM nom_liqempl_cab WHERE cab_frecuencia = 'Mensual' AND "
      "cab_periodo = 3");
  EXPECT_EQ(mensajes(), "[El proceso se ha ejecutado con éxito] [El período YA fue liquidado: " +
                            marzo + "] [El proceso se ha ejecutado con éxito] ");
  const auto& g = nom->grid("TABMOV");
  ASSERT_EQ(g.rows(), 5) << mensajes();
  EXPECT_EQ(g.textMatrix(1, 3), "1a Marzo");
  EXPECT_EQ(g.textMatrix(2, 3), "Marzo");
  // The month's two monthly employees, the fortnight's one.
  hl::clickCell(*nom, "TABMOV", 2, 1);
  EXPECT_EQ(nom->grid("TABMOV1").rows(), 3);
  hl::clickCell(*nom, "TABMOV", 1, 1);
  EXPECT_EQ(nom->grid("TABMOV1").rows(), 2);
}

// The next year's official figures loaded from the official data's list, as
// docs/payroll.md tells a user: the year, its minimum wage, transport
// allowance and UVT typed, it is stored and listed.
TEST_F(DiaNominaTest, ANewYearsOfficialFiguresLoadedFromTheList) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::click(*menu, "CMD-NOMINA");
  auto nom = abierto("FRMNOM");
  ASSERT_TRUE(nom) << mensajes();
  const auto& g = nom->grid("TABMOV");
  const int antes = g.rows();
  const std::string ano = std::to_string(std::stoi(testing::demoYear()) + 1);
  h.script("FRMOFI", [&](forms::Form& f) {
    hl::type(f, "TxtAno", ano);
    hl::focus(f, "TxtHI");
    hl::type(f, "TxtSM", "1900000");
    hl::type(f, "TxtST", "270000");
    hl::type(f, "Txtuvt", "52000");
    hl::click(f, "CMD-SALVAR");
  });
  hl::click(*nom, "CMD-NUEVO");
  EXPECT_EQ(mensajes(), "[El registro se ha guardado con éxito] ");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', sal_minimo, aux_trans, val_uvt) FROM nom_fijos WHERE "
                  "empresa = 1 AND ano = ?",
                  {ano}),
            "1900000.00|270000.00|52000.00");
  EXPECT_EQ(g.rows(), antes + 1);
  nom->close();
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
