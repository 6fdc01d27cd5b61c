#pragma once
// FRMBV, the splash form: shows the product and the session's version while
// the session starts, and closes itself ten seconds after it opened.
#include "platform/forms/form.h"

class FRMBV : public teskal::forms::Form {
 public:
  FRMBV();

 private:
  void opened();
};
