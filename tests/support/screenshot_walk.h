#pragma once

// Helpers for the screenshot walks on the real windows: a window's picture
// saved and checked, and a step run when a called window comes up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/qt/form_window.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"

namespace teskal::testing {

// Saves the window's picture under `nombre` once it has settled, and checks it is drawn.
inline void guardar(QWidget* w, const char* nombre) {
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(w, shot(nombre))) << nombre;
  expectPicture(shot(nombre));
}

// Runs `paso` once, when a called window of that form is the modal one up.
class AlAbrirse {
 public:
  AlAbrirse(const std::string& forma, std::function<void(qt::FormWindow*)> paso) {
    reloj_.setInterval(50);
    QObject::connect(&reloj_, &QTimer::timeout, [this, forma, paso] {
      auto* w = qobject_cast<qt::FormWindow*>(QApplication::activeModalWidget());
      if (hecho_ || !w || !w->isVisible() || w->form().name() != forma) return;
      hecho_ = true;
      reloj_.stop();
      paso(w);
    });
    reloj_.start();
  }
  bool hecho() const { return hecho_; }

 private:
  QTimer reloj_;
  bool hecho_ = false;
};

}  // namespace teskal::testing
