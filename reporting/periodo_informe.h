#pragma once
// The period of the reports panel's two date pickers, as the report families
// of both programs read it: "yyyy/mm/dd" each, the year of the first, and the
// three kept in the panel's working fields for the run.
#include <string>

#include "platform/forms/controls.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {

// A date picker's day as the reports send it, "yyyy/mm/dd".
std::string fechaPicker(const forms::DatePicker& p);

struct PeriodoInforme {
  std::string ano;
  std::string inicial;
  std::string final_;
};
// DTPicker1 and DTPicker2 into ANO-INFORME and the from and to dates.
PeriodoInforme leerPeriodo(PanelInformes& f);

}  // namespace teskal::reporting
