// A day in the credits module on the demo company, driven through the forms
// headless as a person drives them: the administrator opens "Administración
// de Créditos" from the main menu, prints the first credit's approval letter
// for the report program and annuls the second credit with its voucher. SQL
// only reads the results.
#include <fstream>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A fixture of its own, so the day runs in a process of its own as each
// module's does: the demo's first login happens once per process.
class DiaCreditosTest : public DiaTest {};

TEST_F(DiaCreditosTest, TheCreditsOfTheDemoCompany) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();

  hl::click(*menu, "CMD-CREDITO");
  auto cred = abierto("FRMCRED");
  ASSERT_TRUE(cred) << mensajes();
  const auto& g = cred->grid("TABMOV");
  ASSERT_EQ(g.rows(), 5) << mensajes();
  EXPECT_EQ(g.textMatrix(1, 2), "GÓMEZ RESTREPO MARÍA FERNANDA");
  EXPECT_EQ(g.displayText(1, 3), "6,000,000");
  EXPECT_EQ(g.textMatrix(1, 6), "ACCIONISTAS FUNDADORES");
  EXPECT_EQ(g.textMatrix(2, 1), "Activo");
  EXPECT_EQ(g.textMatrix(3, 1), "Pagado");

  // The first credit in the loan form, from a double click, and a new one.
  std::string prestamo;
  h.script("FRMPRESTAMO", [&](Form& f) {
    prestamo = f.text("TXT-NUMID").text() + "|" + f.text("TXT-1AP").text() + "|" +
               f.grid("TABCODEUDORES").textMatrix(1, 3) + "|" + f.combo("CBO-MARCA").text() + "|" +
               std::to_string(f.grid("TABCUOTAS").rows()) + "|" +
               (f.control("CMD-REFIN").visible() ? "refinanciado" : "");
  });
  hl::clickCell(*cred, "TABMOV", 1, 1);
  hl::dblClickCell(*cred, "TABMOV", 1, 1);
  EXPECT_EQ(prestamo, "1|GÓMEZ|PÉREZ|YAMAHA|7|refinanciado") << mensajes();
  h.script("FRMPRESTAMO", [&](Form& f) {
    hl::type(f, "TXT-NIT", "80234561");
    hl::focus(f, "TXT-NIT");
    hl::press(f, 13);
    prestamo = f.text("TXT-NUMID").text() + "|" + f.text("TXT-1N").text();
  });
  hl::click(*cred, "CMD-NUEVO");
  EXPECT_EQ(prestamo, "0|JUAN") << mensajes();
  EXPECT_EQ(mensajes(), "");

  // The customer's approval letter of the first credit.
  hl::clickCell(*cred, "TABMOV", 1, 1);
  h.popupChoices = {"mnuCarta1"};
  hl::mouseUp(*cred, "TABMOV", mouse::kRight);
  EXPECT_EQ(mensajes(), "");
  std::vector<fs::path> datos;
  for (const auto& e : fs::directory_iterator(perfil_ / "temp" / "teskalkwx"))
    if (e.path().extension() == ".KWD") datos.push_back(e.path());
  ASSERT_EQ(datos.size(), 1u);
  std::ifstream in(datos[0]);
  std::vector<std::string> lineas;
  for (std::string l; std::getline(in, l);)
    lineas.push_back(l.substr(0, l.find_last_not_of(" \r") + 1));
  ASSERT_GE(lineas.size(), 10u);
  EXPECT_EQ(lineas[0], "TEMPLATE=REPORTES\\CREDCARTA1.KWX");
  EXPECT_EQ(lineas[1].rfind("|EMPRESA|", 0), 0u) << lineas[1];
  EXPECT_EQ(lineas[2].rfind("|LOGOEMP|../teskalimg/", 0), 0u) << lineas[2];
  EXPECT_EQ(lineas[3].rfind("|CREDITO|1|", 0), 0u) << lineas[3];
  EXPECT_EQ(lineas[4].rfind("|DEUDOR|52413987|", 0), 0u) << lineas[4];
  EXPECT_EQ(lineas[5].rfind("|CODEUDOR|80234561|", 0), 0u) << lineas[5];
  EXPECT_EQ(lineas[6].rfind("|GARANTIA|MOTOCICLETA|YAMAHA|", 0), 0u) << lineas[6];
  EXPECT_EQ(lineas.size(), 13u) << "six instalments";

  // The second credit annulled, with its voucher.
  const std::string y = anio();
  hl::clickCell(*cred, "TABMOV", 2, 1);
  h.answers.push_back(mb::kYes);
  h.popupChoices = {"MnuAnular"};
  hl::mouseUp(*cred, "TABMOV", mouse::kRight);
  EXPECT_EQ(mensajes(),
            "[Está seguro de Anular el crédito seleccionado?] [Se ha anulado el crédito "
            "seleccionado.] ");
  EXPECT_EQ(g.textMatrix(2, 1), "Anulado");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(id1, cred_estado) ORDER BY id1) FROM "
                  "cred_creditos_cab"),
            "1A,2N,3P,4A");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', mov_estado, modif_usuario) FROM movctb_cab_" + y +
                  " WHERE id = 95002"),
            "Anulado|admin");
  EXPECT_EQ(valor("SELECT mov_estado FROM movctb_cab_" + y + " WHERE id = 95001"), "Activo");
  hl::menu(*cred, "MNU-SALIR");
  EXPECT_FALSE(cred->isOpen());
  menu->close();
}

// A new credit from "Administración de Créditos": calculated, saved with its
// voucher, reopened and given another term, which posts it again in place.
TEST_F(DiaCreditosTest, ANewCreditIsCalculatedSavedAndPosted) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::click(*menu, "CMD-CREDITO");
  auto cred = abierto("FRMCRED");
  ASSERT_TRUE(cred) << mensajes();
  const std::string y = anio();
  std::string hecho;
  h.script("FRMPRESTAMO", [&](Form& f) {
    hl::choose(f, "CBO-ESTADO", "Activo");
    hl::type(f, "TXT-NIT", "80234561");
    hl::focus(f, "TXT-NIT");
    hl::press(f, 13);
    hl::selectTab(f, "FrmTab", 2);
    hl::chooseIndex(f, "CBO-TIPOGAR", 0);
    hl::chooseIndex(f, "CBO-INVER", 0);
    hl::type(f, "TXT-TOTAL", "10000000");
    hl::type(f, "TXT-CUOTAS", "12");
    hl::type(f, "TXT-TASA", "24");
    hl::pickDate(f, "TXT-FECDES", y + "/01/15");
    hl::click(f, "CMD-CALC");
    hecho = std::to_string(f.grid("TABCUOTAS").rows());
    hl::click(f, "CMD-SALVAR1");
  });
  hl::click(*cred, "CMD-NUEVO");
  EXPECT_EQ(hecho, "13");
  EXPECT_EQ(mensajes(), "[El registro se ha guardado y contabilizado con éxito] ");
  const std::string id = valor("SELECT MAX(id1) FROM cred_creditos_cab");
  const std::string ctb = valor("SELECT cred_ctbid FROM cred_creditos_cab WHERE id1 = " + id);
  EXPECT_EQ(valor("SELECT CONCAT(COUNT(*), ':', SUM(lmov_debito) - SUM(lmov_credito)) FROM "
                  "movctb_det_" +
                  y + " WHERE mov_id = " + ctb),
            "14:0.00");
  // The whole capital in one line to the investor policy the credit names.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(d.lmov_ter = c.cred_accionista) FROM movctb_det_" + y +
                  " d JOIN cred_creditos_cab c ON c.cred_ctbid = d.mov_id WHERE d.mov_id = " + ctb +
                  " AND d.lmov_concepto LIKE 'CAPITAL DEL CREDITO%'"),
            "1");

  // Reopened from the list and given 24 instalments.
  h.script("FRMPRESTAMO", [&](Form& f) {
    hl::selectTab(f, "FrmTab", 2);
    hl::type(f, "TXT-CUOTAS", "24");
    hl::click(f, "CMD-CALC");
    hl::click(f, "CMD-SALVAR1");
  });
  const auto& g = cred->grid("TABMOV");
  for (int r = 1; r < g.rows(); ++r)
    if (g.textMatrix(r, 0) == id || g.displayText(r, 0) == id) hl::clickCell(*cred, "TABMOV", r, 1);
  hl::dblClickCell(*cred, "TABMOV", cred->grid("TABMOV").row(), 1);
  EXPECT_EQ(mensajes(),
            "[El registro se ha guardado y contabilizado con éxito] [El registro se ha guardado "
            "y contabilizado con éxito] ");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_det WHERE cred_id = " + id), "24");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_" + y +
                  " WHERE mov_tipo = 'CRED' AND mov_num = '" + id + "'"),
            "1");
  hl::menu(*cred, "MNU-SALIR");
  menu->close();
}

// The voucher credits the capital to the chart's 280510 under the investor
// policy the credit names.
TEST_F(DiaCreditosTest, ACreditNamesItsInvestorOnTheAdvancesLine) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::click(*menu, "CMD-CREDITO");
  auto cred = abierto("FRMCRED");
  ASSERT_TRUE(cred) << mensajes();
  const std::string y = anio();
  const std::string antes = valor("SELECT COUNT(*) FROM cred_creditos_cab");
  h.script("FRMPRESTAMO", [&](Form& f) {
    hl::choose(f, "CBO-ESTADO", "Activo");
    hl::type(f, "TXT-NIT", "80234561");
    hl::focus(f, "TXT-NIT");
    hl::press(f, 13);
    hl::selectTab(f, "FrmTab", 2);
    hl::chooseIndex(f, "CBO-TIPOGAR", 0);
    hl::type(f, "TXT-TOTAL", "2000000");
    hl::type(f, "TXT-CUOTAS", "4");
    hl::type(f, "TXT-TASA", "1.5");
    hl::pickDate(f, "TXT-FECDES", y + "/01/03");
    hl::click(f, "CMD-CALC");
    hl::chooseIndex(f, "CBO-INVER", 0);
    hl::click(f, "CMD-SALVAR1");
  });
  hl::click(*cred, "CMD-NUEVO");
  EXPECT_EQ(mensajes(), "[El registro se ha guardado y contabilizado con éxito] ");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_cab"), std::to_string(std::stoi(antes) + 1));
  const std::string id = valor("SELECT MAX(id1) FROM cred_creditos_cab");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', d.lmov_cta, d.lmov_ter = c.cred_accionista, "
                  "c.cred_accionista > 0, d.lmov_credito) FROM movctb_det_" +
                  y + " d JOIN cred_creditos_cab c ON c.cred_ctbid = d.mov_id WHERE c.id1 = " + id +
                  " AND d.lmov_concepto LIKE 'CAPITAL DEL CREDITO%'"),
            "280510|1|1|2000000.00");
  hl::menu(*cred, "MNU-SALIR");
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
