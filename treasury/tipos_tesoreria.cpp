/*
 * Fills the voucher-type list and checks what is typed against it before a save. Each list entry
 * is one fixed-position string that serves as both text and code: cargarTipos builds it,
 * numeroLibre cuts the type from its start and tipoElegido reads the numbering flag at character
 * 70. A change to the entry's layout therefore touches all three. Database errors are caught here
 * and reported, and callers see them as a false result.
 */
#include "treasury/tipos_tesoreria.h"

#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/calendario.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "treasury/frmcng_entradas.h"

namespace teskal::treasury {

// The list is cleared before the query, so after a failure the old types are gone. `marca` is
// joined into the SQL text and must be a column name fixed in the code.
bool cargarTipos(forms::ComboBox& combo, data::Connection& conexion, const char* marca,
                 bool elegirPrimero) {
  combo.clear();
  try {
    data::Recordset rs;
    common::cabecera::leerTipos(rs, conexion, "com_cod, com_nom, com_controla",
                                std::string(marca) + " = 1");
    // Shown as built: code, name and, at character 70, the numbering flag.
    for (; !rs.eof(); rs.moveNext()) {
      const std::string entrada =
          entradaTipo(rs["com_cod"].str(), rs["com_nom"].str(), rs["com_controla"].str());
      combo.addNamed(entrada, entrada);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOCOM", e);
    return false;
  }
  if (elegirPrimero && combo.listCount() > 0) combo.select(1);
  return true;
}

// Only the last two digits of month and day count, so 103 is taken as month 3. For 2026, 3 and 5
// the result is 20260305; 2026, 2 and 29 gives 0, and so does a day of 0. The month is tested
// first because diasDelMes needs a real one.
int fechaDeCaptura(int anio, long long mes, long long dia) {
  const int m = static_cast<int>(mes % 100);
  const int d = static_cast<int>(dia % 100);
  if (m < 1 || m > 12 || d < 1 || d > common::diasDelMes(anio, m)) return 0;
  return anio * 10000 + m * 100 + d;
}

bool numeroLibre(forms::Form& f, data::Connection& conexion, int anio, bool& repetido,
                 bool buscarEnBlanco, bool* fallo) {
  using namespace forms;
  // Both outputs are reset on entry, so an answer from an earlier call cannot carry over.
  repetido = false;
  if (fallo) *fallo = false;
  const std::string numero = common::sinBlancosFinales(f.text("TxtNum").text().substr(0, 18));
  if (numero.empty() && !buscarEnBlanco) return true;
  const std::string tipo = common::sinBlancosFinales(f.combo("CboCom").selectedCode().substr(0, 5));
  try {
    const auto fecha = common::fechaDeNumero(
        conexion, static_cast<std::uint32_t>(linkageEmpresa().codigo.value()), tipo, numero, anio);
    if (!fecha) return true;
    repetido = msgBox("El Tipo y Número de comprobante ya existe en el año de proceso con fecha " +
                          *fecha + ". Desea Continuar ? ",
                      "Teskal - Valida Comprobante", mb::kQuestion | mb::kYesNo) == mb::kYes;
    return repetido;
  } catch (const data::DbError& e) {
    common::reportDbError("VERIFICAR-EXISTE-NUM", e);
    if (fallo) *fallo = true;
    return false;
  }
}

void tipoElegido(forms::Form& f, bool cambio) {
  const std::string entrada = f.combo("CboCom").selectedCode();
  const std::string controla = common::posiciones(entrada, 70, 1);  // by characters
  const bool automatico = controla != "0" && controla != " ";
  auto& numero = f.text("TxtNum");
  // A manual type unlocks the box even for a stored voucher, since this branch comes before the
  // test of `cambio`.
  if (!automatico) {
    f.label("LBL-NUM").setEnabled(true);
    numero.setEnabled(true);
    f.check("ChkNumAuto").setValue(0);
    return;
  }
  if (cambio) return;
  f.check("ChkNumAuto").setValue(1);
  numero.setText({});
  f.label("LBL-NUM").setEnabled(false);
  numero.setEnabled(false);
}

}  // namespace teskal::treasury
