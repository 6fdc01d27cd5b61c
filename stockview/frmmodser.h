#pragma once
// FrmModSer, "Modifica Datos Serie de Producto": corrects, creates (id 0) or
// deletes the one serial row of a stock card row (LK-CONSULTA-SERIE), with
// the vehicle data kept with it; nothing else changes.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/value.h"
#include "platform/forms/form.h"

namespace teskal::stockview {

class FrmModSer : public forms::Form {
 public:
  FrmModSer();

  void SALVAR_DATOS();
  void BORRAR_DATOS();

 private:
  void abrir();
  // The row written, changed or deleted by the kernel's operation.
  void escribirSerie(bool borrar, const std::vector<data::Value>& valores);

  data::Connection conexion_;
};

// A year box's text read as a number: its whole part without sign, in four
// digits (20201 is 201); blank is 0, a text that is no number has none.
std::optional<int> anoTecleado(std::string_view texto);

}  // namespace teskal::stockview
