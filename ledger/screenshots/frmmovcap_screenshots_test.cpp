// A person's voucher on the demo company, drawn by the Qt renderer offscreen
// and saved under build/<preset>/screenshots: the voucher list's New button
// (FRMMOVCTB) opens the capture form, the lines are typed into its
// fields and added with its button, the voucher is saved and the print
// question answered Yes; the report program then shows the printout, which
// it saves as a picture of its window.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "ledger/frmmovctb.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/os_test_support.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"
#include "tests/support/screenshot_window.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = forms::headless;
namespace fs = std::filesystem;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// A picture of a whole window, drawn: more than a few colours.

class CapturaScreens : public teskal::testing::DatabaseTest {
  teskal::testing::DemoDayScope diaDemo_;

 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    qt::application();  // before the pictures' folder is asked for
    folder_ = fs::temp_directory_path() / ("teskal-comprobante-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    setenv("TESKAL_TEMP_ROOT", (folder_ / "perfil").c_str(), 1);
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    unsetenv("TeskalERP");  // the templates beside the test program
    // The report program built beside the programs, saving its window.
    ::teskal::testing::programaReportes(KWX_PROGRAM);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);  // its window drawn as this test's are
    setenv("TESKAL_KWX_CAPTURA", shot("comprobante_impreso").toUtf8().constData(), 1);
    fs::remove(shot("comprobante_impreso").toStdString());

    teskal::testing::migrarDemo(db().name());

    c.open(connectionText());
    c.execute("DELETE FROM tmp_cabeza");
    conexionAdo().texto = connectionText();
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    linkageFormatoFec().orden = "AMD";
  }
  void TearDown() override {
    unsetenv("TESKAL_KWX_CAPTURA");
    unsetenv("TESKAL_PROGRAM_FILES");
    // The report program may still be saving its picture there.
    teskal::os::endStartedPrograms(teskal::os::testing::kStartedProgramsGrace);
    fs::remove_all(folder_);
  }

  fs::path folder_;
  data::Connection c;
};

// The lines of an expense paid by bank with its withholding, as the user
// types them on the demo chart; the withholding's third party is the first
// line's, copied with Ctrl+V in its box of the window.
void capturar(forms::Form& f, QWidget& ventana) {
  const auto& items = f.combo("CboCom").items();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].substr(0, 3) == "CE ") hl::chooseIndex(f, "CboCom", static_cast<int>(i));
  auto cuenta = [&f](const char* codigo) {
    hl::type(f, "TxtCta", codigo);
    hl::press(f, forms::vk::kReturn);
  };
  hl::click(f, "OptDeb");
  cuenta("513505");
  hl::type(f, "TxtTer", "901245873");
  hl::type(f, "TxtCen", "10");
  hl::type(f, "TxtConc", "Servicio de vigilancia del mes");
  hl::type(f, "TxtValor", "1200000");
  hl::click(f, "CMDADD");

  cuenta("236525");
  auto* tercero = ventana.findChild<QLineEdit*>("TxtTer");
  ASSERT_NE(tercero, nullptr);
  // The box takes the focus, and the form learns its field, only in the
  // active window: on a busy machine the window may not be active yet.
  ventana.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.window()));
  QTest::mouseClick(tercero, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([tercero] { return tercero->hasFocus(); }));
  QTest::keyClick(tercero, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.text("TxtTer").value(), Decimal(901245873)) << "Ctrl+V copies the previous line's";
  hl::type(f, "TxtBPBase", "1200000");
  hl::press(f, forms::vk::kReturn);
  hl::type(f, "TxtConc", "Retención por servicios 4%");
  hl::click(f, "OptCre");
  hl::click(f, "CMDADD");

  hl::click(f, "OptCre");
  cuenta("111010");
  hl::type(f, "TxtBanNum", "TR-5521");
  hl::type(f, "TxtConc", "Pago por transferencia");
  hl::focus(f, "TxtValor");
  hl::menu(f, "mnudiferencia");  // the value that balances the voucher
}

TEST_F(CapturaScreens, AVoucherTypedOnTheDemoCompanySavedAndPrinted) {
  qt::QtBackend backend;
  std::set<std::string> hechos;
  std::vector<std::string> mensajes;
  // The person at the capture form: its lines typed, a picture, the save.
  teskal::testing::AlFrente usuario([&](QWidget* frente) {
    auto* w = qobject_cast<qt::FormWindow*>(frente);
    if (!w || w->form().name() != "FRMMOVCAP" || hechos.count("FRMMOVCAP")) return;
    hechos.insert("FRMMOVCAP");
    forms::Form& f = w->form();
    capturar(f, *w);
    hl::clickCell(f, "TABMOVCTB", 2, 1);
    QTest::qWait(150);
    EXPECT_TRUE(qt::saveScreenshot(w, shot("comprobante_captura")));
    hl::click(f, "CMDADD");
    hl::click(f, "CMD-SALVAR");
  });
  // Its answers: Yes to every question, OK to anything else, each told.
  teskal::testing::AlFrente respuestas([&](QWidget* frente) {
    auto* box = qobject_cast<QMessageBox*>(frente);
    if (!box) return;
    mensajes.push_back(box->text().toStdString());
    if (box->text().startsWith("Desea Ver/Imprimir")) {
      EXPECT_TRUE(qt::saveScreenshot(box->window(), shot("comprobante_pregunta")));
    }
    for (QAbstractButton* b : box->buttons()) {
      if (b->property("answer").toInt() == forms::mb::kYes) return b->click();
    }
    box->accept();
    // Anything but the print question means the save did not go through:
    // the form is closed so the test ends and says what it saw.
    if (auto* w = qobject_cast<qt::FormWindow*>(QApplication::activeModalWidget());
        w && w->form().name() == "FRMMOVCAP")
      QTimer::singleShot(0, [w] { w->form().close(); });
  });
  // The demo's vouchers of the year come first: the new one takes the counter's number.
  data::Recordset prox(
      c, "SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'CE'");
  ASSERT_FALSE(prox.eof());
  const std::string numero = prox["com_prox"].str();
  auto menu = teskal::testing::mostrar<ledger::FRMMOVCTB>("LEDGERDESK");
  menu->raise(&menu->control("CMD-NUEVO"), forms::Event::Click);
  usuario.detener();
  respuestas.detener();

  EXPECT_EQ(hechos, (std::set<std::string>{"FRMMOVCAP"}));
  EXPECT_EQ(mensajes, (std::vector<std::string>{"Desea Ver/Imprimir el Comprobante ?"}));
  EXPECT_TRUE(menu->isOpen());
  menu->close();
  const int ano = std::stoi(linkageFrmmovcap().fecha.str().substr(0, 4));
  const std::string y = std::to_string(ano);
  data::Recordset rs(c,
                     "SELECT c.mov_num, COUNT(*) AS lineas, SUM(d.lmov_debito) AS debitos FROM "
                     "movctb_cab_" +
                         y + " c JOIN movctb_det_" + y +
                         " d ON d.mov_id = c.id WHERE c.mov_tipo = 'CE' AND c.mov_num = ? "
                         "GROUP BY c.id",
                     {numero});
  ASSERT_FALSE(rs.eof()) << "the voucher is stored under the counter's number";
  EXPECT_EQ(rs["mov_num"].str(), numero);
  EXPECT_EQ(rs["lineas"].str(), "3");
  EXPECT_EQ(rs["debitos"].str(), "1200000.00");

  // The report program ends once it has saved its window.
  const fs::path impreso = shot("comprobante_impreso").toStdString();
  for (int i = 0; i < 600 && !fs::exists(impreso); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  expectPicture(shot("comprobante_captura"), {900, 680});
  expectPicture(shot("comprobante_pregunta"), {200, 80});
  expectPicture(shot("comprobante_impreso"), {600, 400});
}

}  // namespace
