#include "erp/reports/cartera/cartera.h"

#include "erp/reports/despacho_reportes.h"
#include "platform/records/mask.h"

namespace teskal::erp::reports {

std::string montoCartera(const Decimal& v) {
  const Decimal r = ultimosDigitos(v.truncate(2), 11);
  return records::formatMask(r.isZero() ? Decimal() : r, "---,---,---,--9.99");
}

namespace {

struct ProcedimientoCartera {
  const char* nombre;
  void (*correr)(FrmReportes&);
};

const std::vector<ProcedimientoCartera>& tabla() {
  static const std::vector<ProcedimientoCartera> t = {
      {"REPORTE-TES-AUXILIARDOC", [](FrmReportes& f) { reporteTesAuxiliarDoc(f); }},
      {"REPORTE-TES-SUCURSALESCXC", [](FrmReportes& f) { reporteTesSucursalesCxc(f); }},
      {"REPORTE-TES-SALDOCXC", [](FrmReportes& f) { reporteTesSaldoCxc(f); }},
      {"REPORTE-TES-SALDOCXP", [](FrmReportes& f) { reporteTesSaldoCxp(f); }},
      {"REPORTE-TES-EDADESCXC", [](FrmReportes& f) { reporteTesEdades(f, Cartera::Cobrar); }},
      {"REPORTE-TES-EDADESCXP", [](FrmReportes& f) { reporteTesEdades(f, Cartera::Pagar); }},
  };
  return t;
}

}  // namespace

const std::vector<const char*>& procedimientosCartera() {
  static const std::vector<const char*> nombres = [] {
    std::vector<const char*> r;
    for (const ProcedimientoCartera& p : tabla()) r.push_back(p.nombre);
    return r;
  }();
  return nombres;
}

void registrarCartera() {
  for (const ProcedimientoCartera& p : tabla()) registrarReporte(p.nombre, p.correr);
}

}  // namespace teskal::erp::reports
