#pragma once
// FRMCONFIG, "Configuración Facturación Electrónica": the company's row of
// electronic-invoicing settings (fe_config): the mail account, the software
// registration, the authority's web services, the browser, the certificate
// and the three waits. Saving is one insert-or-update by company. Passwords
// and the PIN are stored as typed (the signing and mail programs need them)
// and shown masked.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::einvoice {

class FRMCONFIG : public forms::Form {
 public:
  FRMCONFIG();

 private:
  void abrir();
  void MOSTRAR_REGISTRO();
  void BUSCAR_ARCHIVO();
  void SALVAR_REGISTRO();

  data::Connection conexion_;  // CONEXION-ADO
  std::string ruta_;           // the picker's last path
};

}  // namespace teskal::einvoice
