#include "erp/reports/familias_reportes.h"

#include "erp/reports/auxiliares/auxiliares.h"
#include "erp/reports/movimientos/movimientos.h"

namespace teskal::erp::reports {

void registrarFamiliasReportes() {
  registrarAuxiliares();
  registrarMovimientos();
}

}  // namespace teskal::erp::reports
