#pragma once
// FRMTRIBUTARIA, "Formatos y Formularios Tributarios": a tax form or format
// of the company (mae_trib_cab), its lines (mae_trib_det) picked from the
// DIAN reference lines, and the account ranges that add up into each line
// (mae_trib_cta), edited in the work table tmp_trib_cta under this opening's
// own id. Stored in one transaction.
#include <cstdint>
#include <string>

#include "common/records/lookup_records.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::masters {

class FRMTRIBUTARIA : public forms::Form {
 public:
  FRMTRIBUTARIA();

 private:
  void abrir();
  void cerrar();
  void MOSTRAR_RENGLONES();
  void MOSTRAR_RENGLONES_REF();
  void CARGAR_GROUPCONCAT_COLSAL();
  void MOSTRAR_TMPCUENTAS();
  void clicRenglon();
  void editadaCuenta(forms::EventArgs& e);
  void teclaRenglon(forms::EventArgs& e);
  void teclaCuenta(forms::EventArgs& e);
  void ALMACENAR_FORMULARIO();

  std::int64_t anio() const;
  std::string usuario() const;

  data::Connection conexion_;  // CONEXION-ADO
  VARIABLES_A_ENVIAR_T entrada_;
  std::int64_t captura_ = 0;  // this opening's id in tmp_trib_cta
  char cargando_ = ' ';       // 'S' while the lines load, 'N' once loaded
  // The method a failure names: only the store sets one; the other steps
  // report under the one it left, blank before any.
  std::string metodo_;
};

}  // namespace teskal::masters
