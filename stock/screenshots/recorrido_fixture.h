#pragma once
// What the walks through the stock captures on the real windows share: the
// backend that answers and writes down their messages, the fixture that
// frees the fixed day, the desk's session and day, the desk on its window
// and on a month's class, and a box entered and typed in.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/objects/library.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "stock/escritorio/frminv.h"
#include "stock/screenshots/demo_fixture.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_window.h"
#include "tests/support/test_database.h"

// The forms of this library are linked into the test: registered here, as
// the program does when it loads the library by name.
extern "C" void teskal_library_register();

namespace teskal::testing {

// Draws as Qt does; a yes-or-no question is declined, the line removal's too
// unless `confirmaRetiro`.
class RespuestasRecorrido : public qt::QtBackend {
 public:
  explicit RespuestasRecorrido(bool confirmaRetiro = false) : confirmaRetiro_(confirmaRetiro) {}
  std::vector<std::string> mensajes;
  int msgBox(const std::string& text, const std::string&, int style) override {
    mensajes.push_back(text);
    if (confirmaRetiro_ && text == "Está seguro de eliminar el registro ?") return forms::mb::kYes;
    return forms::mb::buttons(style) == forms::mb::kYesNo ? forms::mb::kNo : forms::mb::kOk;
  }

 private:
  bool confirmaRetiro_;
};

// The stock library's forms registered, and the library marked loaded, as
// the program does when it loads it by name.
inline void registrarInventario() {
  teskal_library_register();
  objects::markLibraryLoaded("STOCKDESK");
}

class RecorridoScreens : public DatabaseTest {
 protected:
  void TearDown() override {
    forms::fixToday({});
    DatabaseTest::TearDown();
  }

  // ana, an administrator, in company 1 on the test database; the stock
  // library registered and loaded.
  void sesion() {
    sesionAdministradora(connectionText());
    registrarInventario();
  }

  // The day 2026-03-18, the tables of its year and the company, on `c`.
  static void diaDeObra(data::Connection& c) {
    forms::fixToday({2026, 3, 18});
    c.execute("CALL sp_crear_tablas_anio(2026)");
    c.execute(
        "INSERT IGNORE INTO empresas (cod, rsocial) VALUES (1, "
        "'COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.')");
  }
  // The hardware and paint families, the building company, the main
  // warehouse and the Bogotá branch the receipt and issue walks type.
  static void maestrosDeObra(data::Connection& c) {
    c.execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv) VALUES "
        "(1, 'F1', 'FERRETERÍA', '143505'), (1, 'F2', 'PINTURAS', '143510')");
    c.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900321457, 'CONSTRUCTORA DEL "
        "NORTE S.A.')");
    c.execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv) VALUES (1, 1, 'PRINCIPAL', "
        "1)");
    c.execute("INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, '01', 'BOGOTÁ')");
  }
};

// A form of the stock library shown, as the desk shows what it calls.
template <class F>
std::shared_ptr<F> mostrar() {
  return mostrar<F>("STOCKDESK");
}

// The stock desk in `desk`, shown on its Qt window (after qt::application()
// and the backend are up); the window once exposed, else null.
inline qt::FormWindow* mostrarEscritorio(qt::QtBackend& backend,
                                         std::shared_ptr<stock::FRMINV>& desk) {
  desk = mostrar<stock::FRMINV>();
  qt::FormWindow* ventana = backend.windowOf(*desk);
  return ventana && QTest::qWaitForWindowExposed(ventana) ? ventana : nullptr;
}

// The desk on this month's documents of its class `clase`, which lists
// `filas` rows with its heading, drawn as `nombre`.
inline void escritorioDelMes(qt::QtBackend& backend, const char* clase, int filas,
                             const char* nombre) {
  std::shared_ptr<stock::FRMINV> desk;
  qt::FormWindow* ventana = mostrarEscritorio(backend, desk);
  ASSERT_NE(ventana, nullptr);
  forms::headless::click(*desk, "ChkMes");
  forms::headless::click(*desk, clase);
  QTest::qWait(200);
  EXPECT_EQ(desk->grid("tabinv").rows(), filas);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot(nombre)));
  expectPicture(shot(nombre));
  desk->close();
}

inline void entrar(forms::Form& f, const char* caja, const std::string& valor) {
  forms::headless::focus(f, caja);
  forms::headless::type(f, caja, valor);
}

}  // namespace teskal::testing
