#pragma once
// MNUTALLER, "TeskalERP - Administración de Servicio Técnico": the workshop's
// entry form, which the main menu opens. A bar of five buttons opens, beside
// it, the masters, the reception, the comments and delivery, the query of
// entries and exits, and the reports; its status line names the user.
#include "platform/forms/form.h"

namespace teskal::workshop {

class MNUTALLER : public forms::Form {
 public:
  MNUTALLER();

 private:
  void abrir();
  // The bar takes the colours of the template button BtnColor.
  void PREPARAR_BARRA_MENU();
};

}  // namespace teskal::workshop
