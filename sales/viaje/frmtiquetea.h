#pragma once
// FRMTIQUETEA, "Formulario tiquetes": one air ticket of a travel agency's
// line. The travel delivery note and the travel invoice call it by name
// ("FrmTiqueteA") when a line's product is of kind "TiqueteA", with the
// product's code in LINKAGE-AV-FORMA. The ticket is a package: its values
// grid holds one row per component of the product (fare, taxes, fees), the
// percentage rows worked out from the base rows. "Actualizar Tablas" stores
// the passenger, the ticket, its legs and its values in one transaction and
// answers in LINKAGE-AV-TKT; the close box stores nothing and answers "N".
#include <string>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"
#include "platform/records/records.h"
#include "sales/documento/tiquete_records.h"

namespace teskal::sales {

class FRMTIQUETEA : public forms::Form {
 public:
  FRMTIQUETEA();

  // CALCULAR-TABLA-VALORES: the percentage rows from the sum of the base
  // rows, then the total.
  void CALCULAR_TABLA_VALORES();
  // The legs' origins one after the other and the last leg's destination,
  // 25 characters at most.
  std::string textoRuta() const;

 private:
  void abrir();
  void VALIDA_PASAJERO();
  void SALVAR_DATOS();
  void teclaRuta(forms::EventArgs& a);
  void buscarAeropuerto();
  // The code after the name in the entry chosen in a list (0: none).
  unsigned long long codigoElegido(const char* lista, std::size_t ancho) const;

  data::Connection conexion_;
};

}  // namespace teskal::sales
