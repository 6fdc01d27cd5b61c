#pragma once

// The screenshot tests' two steps on a real window: a form shown as the menu
// shows it, and its window saved as a picture once drawn.

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "platform/forms/form.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"

namespace teskal::testing {

// A form `F` of the library `biblioteca`, shown modeless.
template <class F>
std::shared_ptr<F> mostrar(const char* biblioteca) {
  auto f = std::make_shared<F>();
  f->setLibrary(biblioteca);
  forms::show(f, nullptr, false);
  return f;
}

// The form's window, once exposed and settled, saved as the picture `nombre`
// and checked to be a drawn one.
inline void guardar(forms::Form& f, qt::QtBackend& backend, const char* nombre) {
  qt::FormWindow* w = backend.windowOf(f);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  QTest::qWait(200);
  EXPECT_TRUE(qt::saveScreenshot(w, shot(nombre)));
  expectPicture(shot(nombre));
}

}  // namespace teskal::testing
