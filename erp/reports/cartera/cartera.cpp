/*
 * Gives the portfolio reports their common pieces and enters them in the report dispatcher. Column
 * readers, the company record and the amount picture serve the report routines, while one private
 * table pairs each procedure name with its routine. Both the list of names and the registration
 * walk that table, so a report added there reaches both.
 */
#include "erp/reports/cartera/cartera.h"

#include "erp/reports/despacho_reportes.h"
#include "erp/reports/movimientos/movimientos.h"
#include "platform/records/mask.h"

namespace teskal::erp::reports {

// The column's name is noted before the read, so if the read throws, the error already names it.
// The other readers keep this order.
std::string ColumnasInforme::texto(const char* nombre, std::size_t largo) const {
  camposInformes().metodoError = nombre;
  return rs[nombre].str(largo);
}

std::int64_t ColumnasInforme::numero(const char* nombre) const {
  camposInformes().metodoError = nombre;
  return rs[nombre].int64();
}

Decimal ColumnasInforme::monto(const char* nombre) const {
  camposInformes().metodoError = nombre;
  return rs[nombre].decimal();
}

std::string ColumnasInforme::fecha(const char* nombre) const {
  camposInformes().metodoError = nombre;
  return enAncho(fechaInforme(rs[nombre]), 10);
}

RegistroInforme registroEmpresa(std::initializer_list<std::string> campos) {
  RegistroInforme r;
  r.agregar("|EMPRESA|").agregar(nombreEmpresaInforme()).agregar("|");
  for (const std::string& c : campos) r.agregar(c).agregar("|");
  return r;
}

// Cents are cut, not rounded, and 11 integer digits are kept to fit the picture. A zero result is
// replaced by a plain zero, so -0.004 shows no sign.
std::string montoCartera(const Decimal& v) {
  const Decimal r = ultimosDigitos(v.truncate(2), 11);
  return records::formatMask(r.isZero() ? Decimal() : r, "---,---,---,--9.99");
}

namespace {

struct ProcedimientoCartera {
  const char* nombre;
  void (*correr)(FrmReportes&);
};

// Built on first use, so callers don't depend on static initialization order.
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
