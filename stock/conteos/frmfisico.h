#pragma once
// FRMFISICO, "Captura Conteo Físico de Inventarios": one physical count sheet
// (movinv_cab_fis and its lines), its counts typed line by line, the
// differences recalculated, the sheet shown warehouse by warehouse, and the
// adjustment vouchers that bring the stock to the counts.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMFISICO : public forms::Form {
 public:
  FRMFISICO();

 protected:
  explicit FRMFISICO(std::string name);

 private:
  void abrir();
  void MOSTRAR_CBOBOD();
  void MOSTRAR_COMP(const char* combo, const char* direccion);
  bool MOSTRAR_COMPROBANTE();
  void MUESTRA_PLANILLA();
  void cambiarBodega();

  void antesDeEditar(forms::EventArgs& e);
  void validarCodigo(forms::EventArgs& e);
  void despuesDeEditar(forms::EventArgs& e);
  void teclaSoltada(forms::EventArgs& e);
  void nuevaLinea();
  void buscarProducto();
  void saldoDeLinea(int fila, const std::string& codigo);
  void ALMACENAR_REGISTRO();
  void ELIMINAR_REGISTRO();

  void recalcular();
  void generarAjustes();

  std::string bodegaElegida() const;  // the 9 digits of CboBod's entry
  long long hoja() const;

  data::Connection conexion_;
  std::string fechaConteo_;  // yyyy/mm/dd
  std::string bodega_;       // 9 digits
  bool cargando_ = false;
};

}  // namespace teskal::stock
