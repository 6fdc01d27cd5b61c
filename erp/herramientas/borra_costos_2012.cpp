#include "erp/herramientas/borra_costos_2012.h"

#include <cstdint>
#include <optional>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/db_error_record.h"
#include "common/forms/open_form.h"
#include "common/session/session_records.h"
#include "erp/herramientas/clave_proceso.h"
#include "erp/importar/importar_marco.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::erp {

using namespace forms;

namespace {

// The tool's report: a failure of kind "1" shows its whole error record.
void informar(const data::DbError& e) {
  common::reportDbErrorWithRecord(common::DbErrorReport{}, importar::contextoPaso(), e);
}

}  // namespace

// Nothing asked, nothing said on success. Every line of 2012 is cleared,
// whatever its company; the database refuses the whole clearing to a user
// without the tools' right in one of them. A failure names the main menu's
// step context: the tool sets none of its own.
void borrarCostos2012(forms::Form& menu) {
  lkClave().clear();
  if (!common::callForm(menu, "FRMPWDPROCESO")) return;
  const std::string clave = lkClave().clave.str();
  const auto empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  data::Connection conexion;
  try {
    conexion.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    informar(e);
    return;
  }
  if (!avisarAcceso(accesoProceso(conexion, empresa, kProcesoCostos2012, clave))) return;
  std::optional<data::DbError> fallo;
  setMousePointer(11);
  try {
    {
      data::Recordset rs(conexion,
                         "SELECT COUNT(*) AS n FROM information_schema.tables WHERE table_schema "
                         "= DATABASE() AND table_name IN ('movinv_cab_2012', 'movinv_det_2012')");
      // Without the year's tables the tool ends in silence.
      if (rs["n"].int64() < 2) {
        setMousePointer(0);
        return;
      }
    }
    data::runUnitOfWork(conexion, [&](data::Transaction&) {
      data::Recordset rs(conexion, "CALL sp_kernel_costos_cero_2012(?)", {empresa});
    });
  } catch (const data::DbError& e) {
    fallo = e;
  }
  setMousePointer(0);
  if (fallo) informar(*fallo);
}

}  // namespace teskal::erp
