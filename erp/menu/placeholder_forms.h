#pragma once
// Forms of the main program that nothing opens: an empty form and the notice
// of a module under construction.
#include "platform/forms/form.h"

class CfForm1 : public teskal::forms::Form {
 public:
  CfForm1();
};

class FRMCONSTRUC : public teskal::forms::Form {
 public:
  FRMCONSTRUC();
};
