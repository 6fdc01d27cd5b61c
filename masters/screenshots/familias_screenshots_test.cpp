// The product family form showing a stored family with accounts and order
// fields, the warehouse form, the sale-price layout and the spreadsheet price
// tool with a workbook's titles, drawn by the Qt renderer offscreen and saved
// as pictures under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "masters/organizacion/frmmaebod.h"
#include "masters/precios/frmactpv.h"
#include "masters/precios/frmpreciosexcel.h"
#include "masters/precios/frmpreciosmargen.h"
#include "masters/productos/frmmaefam.h"
#include "masters/productos/frmmaegru.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/libro_xlsx.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Draws six product, warehouse and price forms on company 9, whose rows the test deletes and
// writes afresh. A small workbook is also written to the temporary folder for the spreadsheet
// price tool. After the session records are filled, one loop builds each form by name, shows it,
// pictures it and closes it. The spreadsheet form takes extra steps in between: a timer answers
// its file dialog while the key press that opened it is still running.
class FamiliasScreens : public teskal::testing::DatabaseTest {};

TEST_F(FamiliasScreens, FamilyWarehouseAndPriceTools) {
  unsetenv("TeskalERP");  // the pictures beside the test program
  data::Connection root;
  root.open(connectionText());
  // The names are joined into the text because a table name cannot be a bound parameter; they come
  // from this fixed list.
  for (const char* t : {"mae_prod_fam", "mae_prod_gru", "mae_prod_famp1", "mae_bodegas"})
    root.execute(std::string("DELETE FROM ") + t + " WHERE empresa = 9");
  // The image bank has its own connection text. IGNORE lets the categories stay when a unique key
  // shows they are already there, and the temporary connection ends with the statement.
  data::Connection(imageBankText())
      .execute("INSERT IGNORE INTO bco_cat (cat_nom) VALUES ('Modelos'), ('Telas')");
  root.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, contab, habilita_otros, puc_compra, "
      "puc_ingreso, puc_inv, puc_cos) VALUES (9, 'CONF', 'CONFECCIONES', 1, 1, '143505', "
      "'413524', '143505', '613524')");
  // One row for each of four tipo values; only the 'C' row carries options. The literals are
  // joined by the compiler, so the space after "Empaque" at the line's end is part of the title.
  root.execute(
      "INSERT INTO mae_prod_famp1 (empresa, fam, tipo, titulo, habilita, lineas, obligar, "
      "opciones) VALUES (9, 'CONF', 'T', 'Bordado', 1, 2, 0, ''), (9, 'CONF', 'K', 'Empaque "
      "regalo', 1, 0, 0, ''), (9, 'CONF', 'C', 'Talla', 1, 1, 1, 'S,M,L,XL'), (9, 'CONF', '1', "
      "'Telas', 1, 1, 0, '')");
  root.execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv, bodPT) VALUES (9, 3, "
      "'PRODUCTO TERMINADO', 1, 1)");
  root.close();
  // The process id in the name keeps test programs running at the same time from writing the same
  // workbook.
  const std::string libro = (std::filesystem::temp_directory_path() /
                             ("teskal-precios-pantalla-" + std::to_string(::getpid()) + ".xlsx"))
                                .string();
  // The first row holds the titles and the second one product; the column numbers typed into the
  // form later refer to this order.
  teskal::testing::escribirXlsx(
      libro, {{std::string("Código"), std::string("Descripción"), std::string("Precio detal"),
               std::string("Precio mayor")},
              {std::string("A1"), std::string("CAMISA"), 52000.0, 45000.0}});

  conexionAdo().clear();
  conexionAdo().texto = connectionText();
  conexionImg().clear();
  conexionImg().texto = imageBankText();
  linkageEmpresa().clear();
  linkageEmpresa().codigo = 9;

  qt::application();
  qt::QtBackend backend;
  const std::pair<const char*, const char*> vistas[] = {
      {"FRMMAEFAM", "maestros_familia"},
      {"FRMMAEGRU", "maestros_grupo"},
      {"FRMMAEBOD", "maestros_bodega"},
      {"FRMPRECIOSEXCEL", "maestros_precios_excel"},
      {"FRMPRECIOSMARGEN", "maestros_precios_margen"},
      {"FRMACTPV", "maestros_actualiza_precios"},
  };
  for (const auto& [form, nombre] : vistas) {
    variablesAEnviar().clear();
    variablesAEnviar().modo = "E";
    const std::string_view n = form;
    std::shared_ptr<forms::Form> f;
    // The names without a case of their own end in the last branch, FRMPRECIOSMARGEN, so a new
    // entry in the table needs a case here. The three price forms are opened with the code left
    // clear.
    if (n == "FRMMAEFAM") {
      variablesAEnviar().codigo = "CONF";
      f = std::make_shared<FRMMAEFAM>();
    } else if (n == "FRMMAEGRU") {
      // Replaces the "E" set above: this family of rows has no group, as mae_prod_gru was emptied
      // for company 9.
      variablesAEnviar().modo = "N";
      f = std::make_shared<FRMMAEGRU>();
    } else if (n == "FRMMAEBOD") {
      variablesAEnviar().codigo = "000000003";
      f = std::make_shared<FRMMAEBOD>();
    } else if (n == "FRMPRECIOSEXCEL") {
      f = std::make_shared<masters::FRMPRECIOSEXCEL>();
    } else if (n == "FRMACTPV") {
      f = std::make_shared<masters::FRMACTPV>();
    } else {
      f = std::make_shared<masters::FRMPRECIOSMARGEN>();
    }
    forms::show(f, nullptr, false);
    if (n == "FRMPRECIOSEXCEL") {
      // The workbook is chosen in the F7 dialog, as a person does.
      QTimer espera;
      espera.setInterval(300);
      QObject::connect(&espera, &QTimer::timeout, [&] {
        // The cast gives null when no modal window is up or it is of another kind; the tick then
        // does nothing and the next one tries again.
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        // Typed and accepted again at each tick until the dialog takes it: on
        // a loaded machine it may not know the folder's files at the first.
        auto* nombre = d->findChild<QLineEdit*>("fileNameEdit");
        if (!nombre) return;
        // Without a completer, no suggestion can alter the typed path or take its keys.
        nombre->setCompleter(nullptr);
        // Selecting what is there makes the typing replace the path of an earlier tick instead of
        // adding to it.
        nombre->selectAll();
        QTest::keyClicks(nombre, QString::fromStdString(libro));
        // Called by name because accept is protected in QFileDialog, and queued so that it runs
        // after this handler has returned.
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
      });
      // Has to run before the F7 key: a modal dialog keeps its own event loop, so keyUp returns
      // only once the dialog closes, and only the timer can act meanwhile.
      espera.start();
      forms::headless::focus(*f, "TXT-ARCHIVO");
      forms::headless::keyUp(*f, forms::vk::kF7);
      espera.stop();
      forms::headless::focus(*f, "TXT-COD");
      // Counted from 1 in the title row, 1 is "Código" and 3, typed next, is "Precio detal".
      forms::headless::type(*f, "TXT-COD", "1");
      forms::headless::type(*f, "TXT-PRE1", "3");
    }
    qt::FormWindow* ventana = backend.windowOf(*f);
    ASSERT_NE(ventana, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
    QTest::qWait(200);
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot(nombre)));
    expectPicture(shot(nombre), {500, 0}, 20);
    f->close();
  }
  std::filesystem::remove(libro);
}

}  // namespace
