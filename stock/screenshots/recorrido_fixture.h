#pragma once
// What the walks through the stock captures on the real windows share: the
// backend that answers and writes down their messages, the fixture that
// frees the fixed day, the desk's session, the desk on its window, and a box
// entered and typed in.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/capture_records.h"
#include "common/session_records.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/objects/library.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "stock/frminv.h"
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

class RecorridoScreens : public DatabaseTest {
 protected:
  void TearDown() override {
    forms::fixToday({});
    DatabaseTest::TearDown();
  }

  // ana, an administrator, in company 1 on the test database; the stock
  // library registered and loaded.
  void sesion() {
    conexionAdo().clear();
    conexionAdo().texto = connectionText();
    linkageEmpresa().clear();
    linkageEmpresa().elegida = "S";
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
    linkageUsuario().clear();
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    teskal_library_register();
    objects::markLibraryLoaded("STOCKDESK");
  }
};

// The stock desk in `desk`, shown on its Qt window (after qt::application()
// and the backend are up); the window once exposed, else null.
inline qt::FormWindow* mostrarEscritorio(qt::QtBackend& backend,
                                         std::shared_ptr<stock::FRMINV>& desk) {
  desk = std::make_shared<stock::FRMINV>();
  desk->setLibrary("STOCKDESK");
  forms::show(desk, nullptr, false);
  qt::FormWindow* ventana = backend.windowOf(*desk);
  return ventana && QTest::qWaitForWindowExposed(ventana) ? ventana : nullptr;
}

inline void entrar(forms::Form& f, const char* caja, const std::string& valor) {
  forms::headless::focus(f, caja);
  forms::headless::type(f, caja, valor);
}

}  // namespace teskal::testing
