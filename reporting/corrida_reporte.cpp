#include "reporting/corrida_reporte.h"

#include "common/session/session_records.h"
#include "platform/data/connection_text.h"
#include "platform/forms/backend.h"
#include "reporting/storeproc.h"

namespace teskal::reporting {

CorridaReporte::~CorridaReporte() {
  if (clave_.empty() || dejar_) return;
  // The run's rows go even when the server dropped the form's connection
  // during the run: it is opened again for them, untold.
  if (!f_.conexion().isOpen()) f_.reconectar();
  try {
    reporting::borrarCorrida(f_.conexion(), tabla_, clave_);
  } catch (const data::DbError& e) {
    f_.reportarFallo(e);
  }
}

bool CorridaReporte::correr(const char* codigo, const std::string& desde, const std::string& hasta,
                            const std::string& ctaIni, const std::string& ctaFin,
                            const std::string& condicion) {
  records::Text<50> tabla, clave;
  records::Digits<9> empresa;
  empresa = linkageEmpresa().codigo.value();
  std::string rechazo;
  reporting::camposInformes().metodoError = "OpenRS";
  try {
    forms::BusyPointer reloj;
    // The builder writes its run on the node the form reads it from: the
    // reports' node (REPORT_SERVER), not one a replica has still to catch up.
    std::string texto = data::formatConnectionText(
        data::parseConnectionText(conexionAdo().texto.trimmed()).forReports());
    if (texto.size() > 200) texto = conexionAdo().texto.trimmed();
    rechazo = reporting::STOREPROC(records::Text<20>("MYSQL"), records::Text<50>(codigo),
                                   records::Text<200>(texto), empresa, records::Text<10>(desde),
                                   records::Text<10>(hasta), records::Text<20>(ctaIni),
                                   records::Text<20>(ctaFin), linkageUsuario().usuario,
                                   records::Text<200>(condicion), tabla, clave);
  } catch (const data::DbError& e) {
    f_.reportarFallo(e);
    return false;
  }
  if (!rechazo.empty()) {
    forms::msgBox(rechazo, titulo_.c_str(), forms::mb::kCritical);
    return false;
  }
  tabla_ = tabla.trimmed();
  clave_ = clave.trimmed();
  return !clave_.empty();
}

}  // namespace teskal::reporting
