#pragma once
// The tariff masters of VAT (FRMMAEIVA, mae_iva) and of the national
// consumption tax (FRMMAEICO, mae_ico): code, name, percentage and the
// accounts the tax posts to. One form over either table; each names its
// table, caption and account boxes.
#include <span>
#include <string>

#include "common/lookup_records.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::masters {

// An account box: its column, control, label and caption, tool tip.
struct CuentaTarifa {
  const char* columna;
  const char* control;
  const char* rotulo;
  const char* caption;
  const char* tip;
};

class TarifaImpuesto : public forms::Form {
 protected:
  TarifaImpuesto(std::string nombre, std::string tabla, std::span<const CuentaTarifa> cuentas);

 private:
  void abrir();
  void salir();
  void MOSTRAR_REGISTRO();
  void SALVAR_REGISTRO();

  std::string tabla_;  // a fixed name: "mae_iva" or "mae_ico"
  std::span<const CuentaTarifa> cuentas_;
  data::Connection conexion_;  // CONEXION-ADO
  VARIABLES_A_ENVIAR_T entrada_;
  VARIABLES_EXTERNAS_T resultado_;
};

// "Maestro de Tarifas IVA".
class FRMMAEIVA : public TarifaImpuesto {
 public:
  FRMMAEIVA();
};

// "Maestro de Tarifas Impuesto Nacional al Consumo (INC)".
class FRMMAEICO : public TarifaImpuesto {
 public:
  FRMMAEICO();
};

}  // namespace teskal::masters
