// The budget execution reports: the year, the month and the accumulated
// execution of one budget at a date. The routine works the figures out and
// answers the data file's lines ready-made; the report writes them after its
// header records as they come.
#include "reporting/presupuesto/presupuesto.h"

#include <cctype>

#include "platform/forms/controls.h"
#include "reporting/formato_informe.h"
#include "reporting/registro_reportes.h"

namespace teskal::reporting {
namespace {

std::string dosCifrasPresupuesto(int n) {
  return std::string(n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

std::uint64_t presupuestoElegido(std::string_view entrada) {
  // The budget list carries the id (four digits or more), then " - " and the name.
  std::uint64_t id = 0;
  for (const char c : entrada) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    id = id * 10 + static_cast<std::uint64_t>(c - '0');
    if (id > 4294967295u) return 0;  // no budget id is that long
  }
  return id;
}

bool reportePresupuesto(PanelInformes& f, EjecucionPresupuesto e) {
  static const char* const kRutinas[] = {"sp_reporte_presupej1", "sp_reporte_presupej2",
                                         "sp_reporte_presupej3"};
  static const char* const kPlantillas[] = {"PRESUPEJ1", "PRESUPEJ2", "PRESUPEJ3"};
  const auto i = static_cast<std::size_t>(e);
  auto& campos = camposInformes();
  const forms::DatePicker& p = f.datePicker("DTPicker1");
  campos.ano = p.year() % 10000;
  std::string ano = std::to_string(p.year() % 10000);
  ano.insert(0, 4 - ano.size(), '0');
  const std::string fecha =
      ano + "/" + dosCifrasPresupuesto(p.month()) + "/" + dosCifrasPresupuesto(p.day());
  campos.fechaInicial = fecha;
  const std::uint64_t id = presupuestoElegido(f.combo("CboTipoCom").text());
  // Unlike the listings' statements the call keeps its case.
  SentenciaListado s;
  s.texto = std::string("CALL ") + kRutinas[i] + "(?, ?, ?)";
  s.valores = {empresaListado(), data::Value(static_cast<std::int64_t>(id)), data::Value(fecha)};
  RegistroInforme empresa = registroEmpresaListado(false);
  empresa.agregar(fecha).agregar("|");
  return correrListado(f, informeListado(kPlantillas[i]), s, {empresa, registroNit()},
                       [](ArchivoInforme& a, const data::Recordset& rs) {
                         a.escribir(RegistroInforme().agregar(
                             textoListado(rs, "linea_reg", RegistroInforme::kArea)));
                       });
}

void registrarPresupuesto() {
  const std::pair<const char*, EjecucionPresupuesto> presupuestos[] = {
      {"REPORTE-PRESUP-EJEANO", EjecucionPresupuesto::Ano},
      {"REPORTE-PRESUP-EJEMES", EjecucionPresupuesto::Mes},
      {"REPORTE-PRESUP-EJEACUM", EjecucionPresupuesto::Acumulado},
  };
  for (const auto& [nombre, e] : presupuestos)
    registrarReporte(nombre, [e](PanelInformes& f) { reportePresupuesto(f, e); });
}

}  // namespace teskal::reporting
