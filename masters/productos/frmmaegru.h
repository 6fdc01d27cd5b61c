#pragma once
// FRMMAEGRU, "Maestro de Grupos de Productos": a product group with its
// accounts and its default components (the raw materials its products are
// made of). The components are worked on in the form's own work rows, which
// the save copies under the code typed at saving and the closing removes.
#include "masters/productos/clase_producto.h"

class FRMMAEGRU : public teskal::masters::ClaseProducto {
 public:
  FRMMAEGRU();

 private:
  void alAbrir() override;
  void mostrarResto(const teskal::data::Recordset* fila) override;
  void salvarResto(const std::string& codigo) override;
  void alCerrar() override;
  void tecla(teskal::forms::EventArgs& e);
  void antesDeEditar(teskal::forms::EventArgs& e);
  void despuesDeEditar(teskal::forms::EventArgs& e);
  void cargarComponentes();

  std::int64_t idTrabajo_ = 0;  // tmp_promp_forma: this opening's work rows
};
