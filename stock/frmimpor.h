#pragma once
// FRMIMPOR, "Importación de Registros de Inventario": inventory lines read
// from a workbook or typed, each checked against the product master and
// costed at the exchange rate, and the marked ones left in tmpinvimport for
// the capture that called the form.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMIMPOR : public forms::Form {
 public:
  FRMIMPOR();

 private:
  void abrir();
  void ADICIONAR_REGISTRO();
  // False, with the message, when the product is not accepted.
  bool VALIDA_ARTICULO(std::string& mensaje);
  void CALCULAR_COSTO();
  void despuesDeEditar(forms::EventArgs& e);
  void leerLibro();
  void salvar();

  data::Connection conexion_;
  int linea_ = 1;
  std::string codigo_;
  std::string archivo_;
};

}  // namespace teskal::stock
