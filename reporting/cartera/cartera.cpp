/*
 * Holds what the receivables and payables reports share: reading a row's columns, building the
 * company record, formatting amounts, and one table tying each procedure name to its report. Both
 * the list of names and the registration walk that table, so a report added there reaches both.
 */
#include "reporting/cartera/cartera.h"

#include "platform/records/mask.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/registro_reportes.h"

namespace teskal::reporting {

std::string ColumnasInforme::texto(const char* nombre, std::size_t largo) const {
  // Set before the read, so a read that throws leaves this column's name behind; after a good read
  // it stays until something else overwrites it.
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

RegistroInforme registroEmpresa(std::initializer_list<std::string> campos, const std::string& sep) {
  RegistroInforme r;
  r.agregar(sep + "EMPRESA" + sep).agregar(nombreEmpresaInforme()).agregar(sep);
  for (const std::string& c : campos) r.agregar(c).agregar(sep);
  return r;
}

std::string montoCartera(const Decimal& v) {
  // Decimals are cut, not rounded: 1234.567 prints as 1,234.56.
  const Decimal r = ultimosDigitos(v.truncate(2), 11);
  // -0.004 is cut to zero here; a fresh Decimal keeps the mask from showing a minus.
  return records::formatMask(r.isZero() ? Decimal() : r, "---,---,---,--9.99");
}

namespace {

struct ProcedimientoCartera {
  const char* nombre;
  // A plain function pointer, so the table's lambdas must capture nothing; they also drop the
  // reports' bool result.
  void (*correr)(PanelInformes&);
};

const std::vector<ProcedimientoCartera>& rutinasCartera() {
  static const std::vector<ProcedimientoCartera> t = {
      {"REPORTE-TES-AUXILIARDOC", [](PanelInformes& f) { reporteTesAuxiliarDoc(f); }},
      {"REPORTE-TES-SUCURSALESCXC", [](PanelInformes& f) { reporteTesSucursalesCxc(f); }},
      {"REPORTE-TES-SALDOCXC", [](PanelInformes& f) { reporteTesSaldoCxc(f); }},
      {"REPORTE-TES-SALDOCXP", [](PanelInformes& f) { reporteTesSaldoCxp(f); }},
      {"REPORTE-TES-EDADESCXC", [](PanelInformes& f) { reporteTesEdades(f, Cartera::Cobrar); }},
      {"REPORTE-TES-EDADESCXP",
       [](PanelInformes& f) {
         // Only the payables' ageing departs from the default form.
         FormaCartera forma;
         forma.tercerosSoloNumeros = true;
         forma.terceroCeroSinCabeza = true;
         reporteTesEdades(f, Cartera::Pagar, forma);
       }},
  };
  return t;
}

}  // namespace

const std::vector<const char*>& procedimientosCartera() {
  static const std::vector<const char*> nombres = [] {
    std::vector<const char*> r;
    for (const ProcedimientoCartera& p : rutinasCartera()) r.push_back(p.nombre);
    return r;
  }();
  return nombres;
}

void registrarCartera() {
  for (const ProcedimientoCartera& p : rutinasCartera()) registrarReporte(p.nombre, p.correr);
}

}  // namespace teskal::reporting
