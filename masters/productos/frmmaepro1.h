#pragma once
// FRMMAEPRO1, the product master on one page: general data, inventory,
// sales with the VAT and consumption-tax tariffs, six prices, the product
// type and, for kits and manufactured products, the components, held in the
// grid until the save. Offered by name only. The save is one transaction.
#include <cstdint>
#include <string>

#include "common/records/lookup_records.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::masters {

class FRMMAEPRO1 : public forms::Form {
 public:
  FRMMAEPRO1();

 private:
  void abierto();
  void COMBO(const char* tabla, const char* lista, bool tarifa);
  void salidaCodigo();
  void teclaCodigo(forms::EventArgs& e);
  void HABILITA_INVENTARIOS();
  void INHABILITA_INVENTARIOS();
  void HABILITA_MEDIDAS();
  void INHABILITA_MEDIDAS();
  void tipoProducto(bool componentes);
  void MOSTRAR_COMPONENTES();
  void teclaComponentes(forms::EventArgs& e);
  void MOSTRAR_REGISTRO();
  void SALVAR_REGISTRO();
  std::string codigoActual() const;

  data::Connection conexion_;  // CONEXION-ADO
  std::int64_t empresa_ = 0;
  std::string fila_;       // the caller's list row, handed back with "E"
  bool mostrado_ = false;  // a stored product is shown (code locked)
  // The form's own output record: the save fills it and Salir hands it over.
  VARIABLES_EXTERNAS_T salida_;
};

}  // namespace teskal::masters
