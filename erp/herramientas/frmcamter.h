#pragma once
// FRMCAMTER, "Cambio Terceros en Movimientos": a third party id replaced by
// another in a year's movements of the company: accounting headers and lines,
// inventory and sales headers as third party and as seller. The master of
// third parties keeps both ids; the one to put must be in it.
#include "erp/herramientas/reemplazo_codigo.h"

namespace teskal::erp {

inline constexpr const char* kSinTerceros = "Debe digitar el ID a reemplazar y el ID a colocar";
inline constexpr const char* kTerceroInvalido = "El ID del tercero debe ser un número";

class FRMCAMTER : public ReemplazoCodigo {
 public:
  FRMCAMTER();

 private:
  bool revisar(int ano) override;
  Cambio cambiar(int ano) override;
};

}  // namespace teskal::erp
