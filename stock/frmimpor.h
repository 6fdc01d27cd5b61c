#pragma once
// FRMIMPOR, "Importación de Registros de Inventario": inventory lines read
// from a workbook or typed, each checked against the product master and
// costed at the exchange rate, and the marked ones left in tmpinvimport for
// the capture that called the form.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMIMPOR : public forms::Form {
 public:
  FRMIMPOR();

 private:
  void abrir();
  // The product check's answer for a code: the product's own code, name,
  // lot and serial flags and VAT code, or the refusal's message.
  struct Producto {
    std::string codigo, nombre, iva, rechazo;
    int lote = 0, serie = 0;
  };
  static Producto noExiste();
  using Productos = std::unordered_map<std::string, Producto>;  // by the code looked for

  void ADICIONAR_REGISTRO();
  // False, with the message, when the product is not accepted.
  bool VALIDA_ARTICULO(std::string& mensaje);
  bool etiquetaQuorvantis(std::string& codigo);
  // From `leidos` when given (a workbook's products, read together), else by VALART.
  bool aceptarProducto(std::string& mensaje, const Productos* leidos = nullptr);
  Productos leerProductos(const std::vector<std::string>& codigos);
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
