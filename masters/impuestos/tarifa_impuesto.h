#pragma once
// The tax masters: VAT tariffs (FRMMAEIVA, mae_iva), national consumption
// tax tariffs (FRMMAEICO, mae_ico) and other taxes (FRMMAETRIBUTO,
// mae_tributos, with the DIAN tax kind): code, name, percentage and the
// accounts the tax posts to. One form over the three tables; each names its
// table, key column, caption and account boxes.
#include <span>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/records/lookup_records.h"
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
  // `clave` is the code's column; `conTipo` adds the DIAN tax-kind list.
  TarifaImpuesto(std::string nombre, std::string tabla, std::string clave,
                 std::span<const CuentaTarifa> cuentas, bool conTipo = false);

 private:
  void abrir();
  void salir();
  void CBOTRIBUTOS();
  void MOSTRAR_REGISTRO();
  void SALVAR_REGISTRO();

  // Fixed names: "mae_iva", "mae_ico" or "mae_tributos"; "cod" or "codigo".
  std::string tabla_;
  std::string clave_;
  bool conTipo_;
  // The other taxes' step in force: set by the tax-kind list, named by the
  // display's failures too.
  common::DbStep paso_;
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

// "Maestro de Otros Tributos".
class FRMMAETRIBUTO : public TarifaImpuesto {
 public:
  FRMMAETRIBUTO();
};

}  // namespace teskal::masters
