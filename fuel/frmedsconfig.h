#pragma once
// FRMEDSCONFIG of FUELDESK, "Configuración IA": the provider settings of the
// session company (client id and secret, grant type, scope, branch id), one
// row of eds_config per company, inserted or updated by CMD-ACEPTAR. The
// client secret is stored sealed (platform/os/secret_box.h) and never shown:
// its box starts blank, and a blank box keeps the stored secret.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::fuel {

class FRMEDSCONFIG : public forms::Form {
 public:
  FRMEDSCONFIG();

 private:
  void MOSTRAR_REGISTRO();
  void SALVAR_REGISTRO();

  data::Connection conexion_;
};

}  // namespace teskal::fuel
