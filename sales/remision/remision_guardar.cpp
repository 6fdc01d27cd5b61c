#include "sales/remision/remision_guardar.h"

#include <string_view>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/tablas_anio.h"
#include "common/comprobante/token_grabacion.h"
#include "common/forms/db_error_message.h"
#include "common/forms/db_error_record.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_records.h"

namespace teskal::sales {

using namespace forms;

bool leerCapturaRemision(Form& f, data::Connection& conexion, grabar::Remision& r,
                         bool deLaRemision) {
  r.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  r.tmpId = captura::tmpId(f);
  r.usuario = linkageUsuario().usuario.trimmed();
  r.elaboro = common::primeros(f.text("TxtElaboro").text(), 20);
  r.reviso = common::primeros(f.text("TxtReviso").text(), 20);
  r.aprobo = common::primeros(f.text("TxtAprobo").text(), 20);
  try {
    // No work header, or one of a type the company does not hold (blank
    // included): the header's read has no current row.
    if (grabar::leerCabeza(conexion, r, deLaRemision) != grabar::Captura::Leida)
      throw data::DbError::client(3021, "No hay registro actual en la cabecera de la captura");
  } catch (const data::DbError& e) {
    // The delivery note passes a warning of code 1 over: the save goes on
    // with the header as far as it was read, which its checks then see.
    if (deLaRemision)
      return common::reportDbErrorWithRecord({.passOverCode1 = true}, "LEER-TMP-CABEZA", e) ==
             common::DbErrorCourse::GoOn;
    common::reportDbErrorWithRecord({}, "LEER-TMP-CABEZA", e);
    return false;
  }
  return true;
}

std::optional<grabar::RemisionGrabada> guardarRemision(
    data::Connection& conexion, grabar::Remision& rem, std::string& token, const char* titulo,
    const std::function<void(grabar::Remision&, std::string& contexto)>& leerDocumento,
    std::string* ultimoContexto, bool conRegistro) {
  std::string contexto = "ESCRIBIR-DETALLES";  // the work lines are read first
  grabar::RemisionGrabada hecha;
  try {
    leerDocumento(rem, contexto);
    if (token.empty()) token = common::nuevoTokenGrabacion();
    rem.token = token;
    hecha = grabar::escribirRemision(conexion, rem, contexto);
  } catch (const common::ComprobanteRechazado& e) {
    if (std::string_view(e.what()) != grabar::kAnoSinTablas)
      msgBox(e.what(), titulo, mb::kCritical);
    return std::nullopt;
  } catch (const data::DbError& e) {
    // The lines are read from the year's tables before the write asks for
    // them: a year without them is passed over as the write passes it over.
    bool sinTablas = false;
    try {
      sinTablas = common::faltaTabla(e) && !grabar::tablasDelAno(conexion, rem.fecha / 10000);
    } catch (const data::DbError&) {
      // Not known: the failure is told as it came.
    }
    if (!sinTablas && conRegistro)
      common::reportDbErrorWithRecord({}, contexto, e);
    else if (!sinTablas)
      common::reportDbError(contexto, e);
    return std::nullopt;
  }
  token.clear();
  if (ultimoContexto) *ultimoContexto = contexto;
  if (hecha.antes)
    msgBox(common::mensajeQuedoGuardado(rem.tipo, hecha.numero), titulo, mb::kInformation);
  // What this note took over is done with: a later capture of the session
  // must not take it again.
  lkLegaliza().clear();
  lkLegalizaGrurem().clear();
  return hecha;
}

}  // namespace teskal::sales
