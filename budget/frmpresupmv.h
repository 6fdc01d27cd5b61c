#pragma once
// FRMPRESUPMV, "Novedades en Presupuestos": one change of a stored budget
// line, an increase, a decrease or a transfer to another posting line of the
// same budget, spread over the months. It writes only presup_mov: one row,
// or for a transfer the two rows together (the receiving line's "Recibo").
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::budget {

class FRMPRESUPMV : public forms::Form {
 public:
  FRMPRESUPMV();

  void ACTUALIZAR_TABLAS();

 private:
  void abrir();
  void CARGA_DATOS_PRESUPUESTO();
  void MOSTRAR_CUENTAS2();
  void tipoElegido();

  data::Connection conexion_;  // CONEXION-ADO
  std::int64_t idDet_ = 0;
  std::uint64_t cabId_ = 0;
  std::string codigo_;  // the line's masked code
  struct Destino {
    std::int64_t id;
    std::string codigo;
  };
  std::vector<Destino> destinos_;  // CboCta2's lines, by index
};

}  // namespace teskal::budget
