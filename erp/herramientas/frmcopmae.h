#pragma once
// FRMCOPMAE, "Copia datos maestros entre empresas": the checked kinds of
// masters of another company the user may enter copied into the session's,
// each kind in its own unit through sp_copia_maestros: rows the session's
// company lacks are added, rows it has are left as they are. The accounts
// are those of the server's current year.
#include <cstdint>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::erp {

inline constexpr const char* kSinEmpresaOrigen =
    "Debe seleccionar una empresa desde donde copiar los maestros";
inline constexpr const char* kConfirmaCopia = "Desea copiar los maestros seleccionados ?";

class FRMCOPMAE : public forms::Form {
 public:
  FRMCOPMAE();

 private:
  void abrir();
  void cerrar();
  void CARGA_ORIGEN();
  void aceptar();
  void PROCESO_COPIADO(std::uint32_t origen);

  data::Connection conexion_;
  std::uint32_t empresa_ = 0;
};

}  // namespace teskal::erp
