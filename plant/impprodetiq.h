#pragma once
// IMPPRODETIQ: the report data file of the production labels of one document
// (company, year, header id): one label per unit of each lot that
// sp_reporte_etiquetas_pf2 returns, two to a line, for the report program's
// label template (PRODETIQUETAS, or PRODETIQUETAS3 for a document
// legalised as "pf2", or the template given). The file gets a new name of
// the shared report folder (TRAETEMP), is created there exclusively, in
// Windows-1252 with the separator "¬", and its path comes back in `ruta`
// from the moment the file exists. A failure ends the routine and leaves the
// file with the lines written before it (closed) and its path: the result
// says what happened, and the callers print from the file all the same.
#include <string>

#include "platform/records/records.h"

namespace teskal::plant {

struct EtiquetasResultado {
  enum class Estado { Completo, SinTablas, Fallo };
  Estado estado = Estado::Fallo;
  std::string mensaje;  // for a failure: the text to show
  explicit operator bool() const { return estado == Estado::Completo; }
};

EtiquetasResultado IMPPRODETIQ(const records::Text<200>& conexion,
                               const records::Digits<9>& empresa, const records::Digits<4>& ano,
                               const records::Digits<11>& cabId, records::Text<256>& ruta,
                               const records::Text<256>& plantilla = {});

}  // namespace teskal::plant
