#pragma once
// FRMMAEFAM, "Maestro de Familias de Productos": a product family with its
// accounts, the additional fields customer orders ask for its products (text,
// check and list fields) and the image-bank categories allowed for the two
// pictures of an order line. The fields are rows of mae_prod_famp1 by kind
// ("T", "K", "C", "1", "2"); the Delete key removes a stored one at once, the
// save writes the rest with the family.
#include "masters/productos/clase_producto.h"

class FRMMAEFAM : public teskal::masters::ClaseProducto {
 public:
  FRMMAEFAM();

 private:
  void alAbrir() override;
  void mostrarResto(const teskal::data::Recordset* fila) override;
  Columnas columnasResto() override;
  void salvarResto(const std::string& codigo) override;
  void trasCerrar() override;
  void clickOtros();
  void HABILITA_OTROS();
  void INHABILITA_OTROS();
  void CARGA_CATFOT(const char* grid, const char* tipo);
  void cargarCampos(const char* grid, const char* tipo);
  void tecla(const char* grid, teskal::forms::EventArgs& e);

  teskal::data::Connection imagenes_;  // CONEXION-IMG
};
