#pragma once
// FRMMAEINM1, the condominium unit: its zone, number, model, registration,
// telephones, owner, tenant and who is charged, with six lists in grids (the
// people living in it, pets, parking places, vehicles, storage rooms and
// suppliers). Insert adds a grid row, F4 hides one; the save stores the unit
// through sp_graba_inm1 and the grids' rows (hidden stored rows deleted) in
// one unit of work, answers the browser the code and the zone with a blank
// flag, confirms and closes. The code is made from the zone and the number,
// which a shown unit keeps; a picker left without a choice (its stored value
// missing from its list) keeps the stored value.
#include <map>
#include <string>

#include "common/records/lookup_records.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::masters {

class FRMMAEINM1 : public forms::Form {
 public:
  FRMMAEINM1();

 private:
  void declararGrillas();
  void abrir();
  void CARGAR_TERCEROS(const char* combo, int vinculo);
  void FORMATEAR_TABLAS();
  void tecla(const char* grilla, forms::EventArgs& e);
  void MOSTRAR_COMPROBANTE();
  void SALVAR_COMPROBANTE();
  // The key cut from a picker's chosen item; with none chosen, the shown
  // unit's stored key (blank for a new unit).
  std::string clave(const char* picker, std::size_t pos, std::size_t len) const;

  data::Connection conexion_;  // CONEXION-ADO
  VARIABLES_A_ENVIAR_T entrada_;
  VARIABLES_EXTERNAS_T resultado_;  // blank at every opening; the save fills it
  // The shown unit's zone, model, owner and tenant, by picker.
  std::map<std::string, std::string> guardados_;
  // The stored unit's code the display put in TXT-COD (blank for a new unit):
  // the only code a save may write to.
  std::string codigoMostrado_;
};

}  // namespace teskal::masters
