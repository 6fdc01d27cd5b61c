#pragma once
// FRMMAELUMBNOV, "Captura de novedades mensuales a contratos": the month's
// meter readings and credits of each machine of a rental contract, kept in
// mae_lumb_contratos_novedades for the contract billing form. The sales
// browser opens it for companies of the rental kind.
#include <string>

#include "common/forms/db_error_message.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::sales {

class FRMMAELUMBNOV : public forms::Form {
 public:
  FRMMAELUMBNOV();

  void MOSTRAR_EQUIPOS_CONTRATO();
  void SALVAR_REGISTRO();

 private:
  void abrir();
  void COMBO_CONTRATOS();
  void INICIALIZAR_FORMULARIO();
  std::string contratoElegido() const;

  data::Connection conexion_;
  // The method name of the form's database messages, blank until a step sets
  // it. A warning (short code 1) passes unsaid and a missing table ends the
  // procedure without a word.
  common::DbStep metodo_{common::DbErrorReport{.passOverCode1 = true, .silentMissingTable = true}};
  bool cargando_ = false;
};

}  // namespace teskal::sales
