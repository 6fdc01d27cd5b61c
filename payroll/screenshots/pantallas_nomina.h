#pragma once
// The payroll's screenshot suites: a payroll fixture with the Qt application
// made, offscreen unless told otherwise, and the program's folder for its
// pictures.
#include <stdlib.h>

#include <filesystem>

#include "platform/qt/application.h"

namespace teskal::payroll {

template <class Base>
class PantallasNomina : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    qt::application();
    setenv("TeskalERP", std::filesystem::read_symlink("/proc/self/exe").parent_path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
};

}  // namespace teskal::payroll
