#pragma once
// FRMCAMPROD, "Cambio Código de Producto": a product renamed, its master row
// and the year's inventory and sales lines of the company together. A code
// already in use is refused: two products are never merged this way.
#include "erp/herramientas/reemplazo_codigo.h"

namespace teskal::erp {

inline constexpr const char* kSinProductos =
    "Debe digitar el código a reemplazar y el código a colocar";
inline constexpr const char* kProductoDestinoExiste =
    "El código destino ya existe; no se pueden fusionar productos";

class FRMCAMPROD : public ReemplazoCodigo {
 public:
  FRMCAMPROD();

 private:
  bool revisar(int ano) override;
  Cambio cambiar(int ano) override;
  bool existe(const std::string& codigo, bool bloquear);
};

}  // namespace teskal::erp
