/*
 * Turns the panel's two date pickers into zero-padded text dates and leaves the same period in the
 * shared working fields.
 */
#include "reporting/periodo_informe.h"

namespace teskal::reporting {
namespace {

std::string dosDigitos(int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string fechaPicker(const forms::DatePicker& p) {
  std::string ano = std::to_string(p.year() < 0 ? -p.year() : p.year());
  // Year 987 becomes "0987", so the first four characters leerPeriodo takes are the whole year.
  if (ano.size() < 4) ano.insert(0, 4 - ano.size(), '0');
  return ano + "/" + dosDigitos(p.month()) + "/" + dosDigitos(p.day());
}

PeriodoInforme leerPeriodo(PanelInformes& f) {
  PeriodoInforme p;
  p.inicial = fechaPicker(f.datePicker("DTPicker1"));
  p.final_ = fechaPicker(f.datePicker("DTPicker2"));
  p.ano = p.inicial.substr(0, 4);
  auto& campos = camposInformes();
  campos.ano = p.ano;
  campos.fechaInicial = p.inicial;
  campos.fechaFinal = p.final_;
  return p;
}

}  // namespace teskal::reporting
