#include "erp/herramientas/frmcamter.h"

#include "common/forms/db_error_message.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::erp {

using namespace forms;

FRMCAMTER::FRMCAMTER()
    : ReemplazoCodigo("FRMCAMTER", "Cambio Terceros en Movimientos", "TXT-nit1", "TXT-NIT2") {
  label("LABEL5").setCaption("ID a Reemplazar");
  label("LABEL6").setCaption("ID a colocar");
  text("TXT-nit1").setNumeric("ZZ,ZZZ,ZZZ,ZZZ,ZZ9");
  text("TXT-nit1").setToolTip("Digite el ID del tercero que desea reemplazar en los movimientos");
  text("TXT-NIT2").setNumeric("zz,zzz,zzz,zzz,zz9");
  text("TXT-NIT2").setToolTip("Digite el número de identificación que desea colocar a cambio");
}

bool FRMCAMTER::revisar(int) {
  const auto viejo = idDigitado(text("TXT-nit1").text());
  const auto nuevo = idDigitado(text("TXT-NIT2").text());
  if (!viejo || !nuevo) {
    msgBox(kTerceroInvalido, kTituloValidaDatos, mb::kCritical);
    return false;
  }
  if (*viejo == 0 || *nuevo == 0) {
    msgBox(kSinTerceros, kTituloValidaDatos, mb::kCritical);
    return false;
  }
  try {
    for (long long id : {*viejo, *nuevo}) {
      data::Recordset rs(conexion_, "SELECT 1 FROM mae_terceros WHERE TER_NIT = ?", {id});
      if (rs.eof()) {
        msgBox("El tercero " + std::to_string(id) + " no existe", kTituloValidaDatos,
               mb::kCritical);
        return false;
      }
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Valida Tercero", e);
    return false;
  }
  return true;
}

Cambio FRMCAMTER::cambiar(int ano) {
  const long long viejo = idDigitado(text("TXT-nit1").text()).value_or(0);
  const long long nuevo = idDigitado(text("TXT-NIT2").text()).value_or(0);
  // The vouchers and the documents, by the kernel's operation, which checks
  // the right again and passes over a table the year lacks: a year without
  // its tables has nothing to replace, and no failure is told.
  Cambio c;
  if (ano < 1900) return c;  // no year of tables
  try {
    data::Recordset rs(conexion_, "CALL sp_kernel_cambiar_tercero(?, ?, ?, ?)",
                       {empresa_, ano, viejo, nuevo});
    c.filas = static_cast<std::uint64_t>(rs["filas"].int64());
  } catch (const data::DbError& e) {
    // The kernel leaves the step it had reached in the session.
    data::Recordset rs(conexion_, "SELECT @kt_paso AS paso");
    paso_ = rs["paso"].str();
    throw;
  }
  return c;
}

}  // namespace teskal::erp
