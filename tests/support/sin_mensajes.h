#pragma once

// The Qt renderer with its message boxes answered at once: each text is kept
// for the test to look at, a yes/no question answered yes, any other box OK.

#include <string>
#include <vector>

#include "platform/qt/qt_backend.h"

namespace teskal::testing {

class SinMensajes : public qt::QtBackend {
 public:
  std::vector<std::string> mensajes;
  int msgBox(const std::string& text, const std::string&, int style) override {
    mensajes.push_back(text);
    return forms::mb::buttons(style) == forms::mb::kYesNo ? forms::mb::kYes : forms::mb::kOk;
  }
};

}  // namespace teskal::testing
