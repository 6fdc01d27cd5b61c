#pragma once
// FRMACERCADE, "Acerca de TeskalERP": the session's version, and the server
// and database it works on. The account and its password are shown nowhere.
#include "platform/forms/form.h"

class FRMACERCADE : public teskal::forms::Form {
 public:
  FRMACERCADE();

 private:
  void opened();
};
