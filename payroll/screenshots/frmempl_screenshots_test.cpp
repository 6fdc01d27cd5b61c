// The employee master in its Qt window on the demo company, reached as a
// person reaches it: "Administración de Nómina", the employees' list, "Nuevo"
// for a new employee with a photograph, then a double click on her row to
// change her salary. Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_walk.h"
#include "tests/support/test_database.h"

namespace teskal::payroll {
namespace {

namespace hl = forms::headless;
using teskal::testing::AlAbrirse;
using teskal::testing::guardar;

// Prepares a migrated demo database and the session records that the forms find when they open.
// The test then drives the forms through their controls and checks the outcome in the tables with
// valor.
class EmpleadoDemoScreens : public teskal::testing::DatabaseTest {
  // As a member it is built before SetUp runs and lasts as long as the test object, so the
  // migration and the forms fall within its scope.
  teskal::testing::DemoDayScope diaDemo_;

 protected:
  void SetUp() override {
    // Comes first because the migration below needs the database name.
    DatabaseTest::SetUp();
    teskal::testing::migrarDemo(db().name());
    qt::application();
    // Points the variable at the directory of the running test binary, found through Linux's
    // /proc, and replaces any value already set.
    setenv("TeskalERP", std::filesystem::read_symlink("/proc/self/exe").parent_path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The form is opened by name with no arguments, so the connection, company, user and date
    // format must be in these records beforehand. Clearing a record first drops whatever an
    // earlier test in the process left in its other fields.
    conexionAdo().clear();
    conexionAdo().texto = connectionText();
    conexionImg().clear();
    conexionImg().texto = imageBankText();
    linkageEmpresa().clear();
    linkageEmpresa().elegida = "S";
    linkageEmpresa().codigo = 1;
    linkageUsuario().clear();
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    linkageFormatoFec().orden = "AMD";
  }

  // Reads on a connection of its own, apart from the forms'. No row and a null value both give
  // "(ninguna fila)", so a failed comparison never shows as a bare empty text.
  std::string valor(const std::string& sql) {
    data::Connection c(connectionText());
    data::Recordset rs(c, sql);
    return rs.eof() || rs[0].isNull() ? "(ninguna fila)" : rs[0].str();
  }
};

// Builds a place entry with the name from position 1 and the code from position 60, to match the
// list's text: "Colombia" with "169" puts its code in 60 to 62.
std::string lugarDemo(const std::string& nombre, const std::string& codigo) {
  return common::Item<64>().poner(1, 50, nombre).poner(60, codigo.size(), codigo).texto();
}

// Creates an employee and then changes her salary, all through the list form. Each AlAbrirse
// handler is set up before the click that opens FRMEMPL and does the work in that form; hecho()
// right after the click confirms that it ran.
TEST_F(EmpleadoDemoScreens, UnEmpleadoNuevoConSuFotoYLuegoCambiado) {
  qt::QtBackend backend;
  forms::OpenResult r = backend.open("FRMNOM", "PAYDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  forms::Form& nomina = *r.form;
  qt::FormWindow* w = backend.windowOf(nomina);
  ASSERT_TRUE(w && QTest::qWaitForWindowExposed(w));
  // The messages the person reads, answered.
  std::vector<std::string> mensajes;
  // Accepts message boxes as they appear, which would otherwise wait for a person, and keeps their
  // texts for the check at the end. Other windows coming to the front are left alone.
  teskal::testing::AlFrente respuestas([&](QWidget* frente) {
    auto* box = qobject_cast<QMessageBox*>(frente);
    if (!box) return;
    mensajes.push_back(box->text().toStdString());
    box->accept();
  });
  hl::click(nomina, "AMCNOMEMP");

  AlAbrirse nuevo("FRMEMPL", [&](qt::FormWindow* e) {
    forms::Form& f = e->form();
    hl::choose(f, "CBO-TIPO", "13-Cédula de ciudadanía");
    hl::type(f, "TXT-NIT", "1018456321");
    hl::type(f, "TXT-1AP", "MORENO");
    hl::type(f, "TXT-2AP", "SUÁREZ");
    hl::type(f, "TXT-1N", "DIANA");
    hl::type(f, "TXT-2N", "PATRICIA");
    hl::type(f, "TXT-DIR", "CALLE 63 No. 11-45");
    hl::type(f, "TXT-TEL", "3124567890");
    hl::type(f, "TXT-EMAIL", "diana.moreno@correo.com.co");
    hl::click(f, "OpgenF");
    hl::pickDate(f, "FecNac", "1993/08/14");
    hl::choose(f, "CBO-PAISN", lugarDemo("Colombia", "169"));
    hl::choose(f, "CBO-DEPN", lugarDemo("BOYACÁ", "15"));
    hl::chooseIndex(f, "CBO-MUNN", 0);
    hl::choose(f, "CBO-PAISR", lugarDemo("Colombia", "169"));
    hl::choose(f, "CBO-DEPR", lugarDemo("BOGOTÁ, D.C.", "11"));
    hl::chooseIndex(f, "CBO-MUNR", 0);
    hl::choose(f, "CBO-ESTADO", "Activo");
    hl::chooseIndex(f, "CBO-FOTO", 0);
    // Taken before the tab changes, since the picture shows only the tab in view.
    guardar(e, "nomina_empleado_general");
    hl::selectTab(f, "FrmTab", 1);
    hl::choose(f, "CBO-TIPOCTO", "Término Indefinido");
    hl::pickDate(f, "FecIni", "2026/06/01");
    hl::choose(f, "CBO-PERP", "Mensual");
    hl::chooseIndex(f, "CBO-CENC", 0);
    hl::chooseIndex(f, "CBO-SUC", 0);
    hl::chooseIndex(f, "CBO-EPS", 0);
    hl::chooseIndex(f, "CBO-PENS", 0);
    hl::chooseIndex(f, "CBO-CESA", 0);
    hl::choose(f, "CBO-TIPSAL", "Convencional");
    hl::menu(f, "PopSMLV1");  // the year's minimum wage
    hl::chooseIndex(f, "CBO-ARL", 0);
    hl::chooseIndex(f, "CBO-BCO", 2);
    hl::choose(f, "CBO-TIPBCO", "Ahorros");
    hl::type(f, "TxtNumBco", "4567-0011-22");
    hl::choose(f, "CBO-ESTLAB", "Vigente");
    guardar(e, "nomina_empleado_contrato");
    hl::click(f, "CMD-SALVAR1");
  });
  hl::click(nomina, "CMD-NUEVO");
  ASSERT_TRUE(nuevo.hecho());
  // Asking for foto > 0 proves that the photograph was linked as well as the row saved, and a
  // count of 1 rules out a duplicate.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_mae_empleados WHERE empresa = 1 AND nit = "
                  "1018456321 AND foto > 0"),
            "1");

  // Her row in the list, read again when the form closed; a double click
  // opens her for a change.
  auto& tab = nomina.grid("TABMOV");
  // Row 0 is skipped, so 0 can stand for "not found" and the assertion after the loop catches it.
  int fila = 0;
  for (int i = 1; i < tab.rows(); ++i) {
    std::string id = tab.textMatrix(i, 0);
    // The grid may group the digits: "1,018,456,321" becomes "1018456321" before the search, and
    // find tolerates padding around it.
    std::erase(id, ',');
    if (id.find("1018456321") != std::string::npos) fila = i;
  }
  ASSERT_GT(fila, 0);
  hl::clickCell(nomina, "TABMOV", fila, 1);
  guardar(w, "nomina_empleado_lista");
  // Only the salary is retyped; the first name is checked beforehand to show that the form loaded
  // the saved employee and did not open blank.
  AlAbrirse cambio("FRMEMPL", [&](qt::FormWindow* e) {
    forms::Form& f = e->form();
    EXPECT_EQ(f.text("TXT-1N").text(), "DIANA" + std::string(55, ' '));  // the field's width
    guardar(e, "nomina_empleado_cambio");
    hl::selectTab(f, "FrmTab", 1);
    hl::type(f, "TxtValSal", "2150000");
    hl::click(f, "CMD-SALVAR1");
  });
  hl::dblClickCell(nomina, "TABMOV", fila, 1);
  ASSERT_TRUE(cambio.hecho());
  // The value is compared as the text the database returns, with its two decimals.
  EXPECT_EQ(valor("SELECT val_sal FROM nom_mae_empleados WHERE empresa = 1 AND nit = "
                  "1018456321"),
            "2150000.00");
  // The employee's save writes the person's names, not the third party's
  // display name, which the masters' form keeps.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', TER_1APELLIDO, TER_1NOMBRE) FROM mae_terceros WHERE "
                  "TER_NIT = 1018456321"),
            "MORENO|DIANA");
  // One message for each save and no other: an unexpected warning during the walk would lengthen
  // the vector and fail here.
  EXPECT_EQ(mensajes, std::vector<std::string>(2, "El registro se ha guardado con éxito"));
  // Ends the automatic answers before the list form closes.
  respuestas.detener();
  nomina.close();
}

}  // namespace
}  // namespace teskal::payroll
