#pragma once
// What the pictures of the sales forms do alike: the demo-like session they
// are drawn in, the form shown in a window of its own, and a box typed in as
// a person does.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/qt_backend.h"

namespace teskal::sales::testing {

// Company 1, "COMERCIALIZADORA ANDINA S.A.S.", on the connection `conexion`,
// and the administrator ana.
inline void sesionAndina(const std::string& conexion) {
  conexionAdo().texto = conexion;
  linkageEmpresa().codigo = 1;
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA S.A.S.";
  linkageUsuario().usuario = "ana";
  linkageUsuario().tipo = "A";
}

// That session opening a new document dated `fecha` (yyyymmdd).
inline void sesionDeCaptura(const std::string& conexion, long long fecha) {
  sesionAndina(conexion);
  linkageFrmmovven().modo = "N";
  linkageFrmmovven().fecha = fecha;
}

// The sales library's form `f` shown in its window on `backend`; the window
// once it is exposed, none (and the test told) otherwise.
inline qt::FormWindow* mostrar(qt::QtBackend& backend, const std::shared_ptr<forms::Form>& f) {
  f->setLibrary("SALESDESK");
  forms::show(f, nullptr, false);
  qt::FormWindow* ventana = backend.windowOf(*f);
  if (!ventana) {
    ADD_FAILURE() << f->name() << " has no window";
    return nullptr;
  }
  if (!QTest::qWaitForWindowExposed(ventana)) {
    ADD_FAILURE() << f->name() << " was not exposed";
    return nullptr;
  }
  return ventana;
}

// The box `caja` entered, `valor` typed in, and left with Enter.
inline void entrar(forms::Form& f, const char* caja, const std::string& valor) {
  forms::headless::focus(f, caja);
  forms::headless::type(f, caja, valor);
  forms::headless::press(f, forms::vk::kReturn);
}

}  // namespace teskal::sales::testing
