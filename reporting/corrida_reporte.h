#pragma once
// One run of the report builder (STOREPROC) for a report of a panel: its
// refusal shown under the report's title, a failure told by the panel, and
// the run's rows deleted when it goes out of scope, whatever path the report
// took, unless the report leaves them. Both programs' balance reports read their work table through
// it.
#include <string>
#include <utility>

#include "reporting/panel_informes.h"

namespace teskal::reporting {

class CorridaReporte {
 public:
  CorridaReporte(PanelInformes& f, std::string titulo) : f_(f), titulo_(std::move(titulo)) {}
  ~CorridaReporte();
  CorridaReporte(const CorridaReporte&) = delete;
  CorridaReporte& operator=(const CorridaReporte&) = delete;
  // False when nothing ran (a refusal or a failure, told already).
  bool correr(const char* codigo, const std::string& desde, const std::string& hasta,
              const std::string& ctaIni, const std::string& ctaFin, const std::string& condicion);
  // The run key the work table is read by.
  const std::string& clave() const { return clave_; }
  // The run's rows stay when it goes out of scope.
  void dejarFilas() { dejar_ = true; }

 private:
  PanelInformes& f_;
  std::string titulo_;
  std::string tabla_;
  std::string clave_;
  bool dejar_ = false;
};

}  // namespace teskal::reporting
