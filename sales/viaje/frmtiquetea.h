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

namespace teskal {

// The dialog's question: the ticket product of the line.
struct LINKAGE_AV_FORMA_T : records::Record<LINKAGE_AV_FORMA_T> {
  static constexpr std::string_view kName = "LINKAGE-AV-FORMA";
  records::Text<20> producto;
  records::Text<11> libre;
};
static_assert(records::widthOf<LINKAGE_AV_FORMA_T>() == 31);

// Its answer: the stored ticket's id, the provider (the line's principal)
// and the ticket's total; "S" once stored, "N" otherwise.
struct LINKAGE_AV_TKT_T : records::Record<LINKAGE_AV_TKT_T> {
  static constexpr std::string_view kName = "LINKAGE-AV-TKT";
  records::Digits<11> idTiquete;
  records::Digits<18> nitProveedor;
  records::Digits<18> total;  // 2 decimals
  records::Text<1> grabado;
};
static_assert(records::widthOf<LINKAGE_AV_TKT_T>() == 48);

inline LINKAGE_AV_FORMA_T& linkageAvForma() { return records::bind<LINKAGE_AV_FORMA_T>(); }
inline LINKAGE_AV_TKT_T& linkageAvTkt() { return records::bind<LINKAGE_AV_TKT_T>(); }

}  // namespace teskal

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
