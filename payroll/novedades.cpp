#include "payroll/novedades.h"

#include <string>

#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/number_text.h"

namespace teskal::payroll {

namespace {

std::int64_t ultimoRegistro(data::Recordset& rs) { return rs.eof() ? 0 : rs["Ultimo_Reg"].int64(); }

std::int64_t llamarGraba(data::Connection& c, const LoteNovedades& lote, std::int64_t lote_id,
                         const LineaNovedad& l, const char* modo) {
  std::string frecuencia = lote.frecuencia;
  frecuencia.resize(10, ' ');
  data::Recordset rs(
      c, "CALL sp_nom_grabanovedades(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {lote.empresa, lote.ano, frecuencia, lote.periodo, lote_id, l.empleado, l.concepto,
       l.fechaIni, l.fechaFin, l.cuotas, l.beneficiario, l.valor, l.id, std::string(modo)});
  return ultimoRegistro(rs);
}

}  // namespace

std::int64_t grabarCabeceraNovedades(data::Connection& c, const LoteNovedades& lote) {
  return llamarGraba(c, lote, 0, LineaNovedad{}, "C");
}

std::int64_t grabarLineaNovedad(data::Connection& c, const LoteNovedades& lote,
                                std::int64_t lote_id, const LineaNovedad& linea) {
  LineaNovedad l = linea;
  const std::int64_t id = llamarGraba(c, lote, lote_id, l, "D");
  if (l.id == 0) l.id = id;
  c.execute("UPDATE nom_det_nov SET dnov_hora = ? WHERE dnov_id = ? AND nov_id = ?",
            {l.hora.empty() ? data::Value(nullptr) : data::Value(l.hora + ":00"), l.id, lote_id});
  std::string tipo = l.tipo;
  while (!tipo.empty() && tipo.back() == ' ') tipo.pop_back();
  if (tipo == "PRESN" || tipo == "PRESP" || tipo == "AHORR") llamarGraba(c, lote, lote_id, l, "P");
  if (tipo.starts_with("INC"))
    c.execute("CALL sp_nom_incapacidades(?, ?, ?, ?, ?, ?, ?, ?)",
              {lote.empresa, l.id, l.empleado, l.concepto, tipo, l.fechaIni, l.cuotas,
               lote.frecuencia.substr(0, 1)});
  if (tipo == "PPVAC" || tipo == "VAC") c.execute("CALL sp_nom_vacaciones(?)", {l.id});
  return l.id;
}

std::optional<Decimal> numeroDeCelda(const std::string& texto, int enteros, int decimales) {
  const forms::NumberText n = forms::readNumber(texto);
  if (!n.value) return std::nullopt;
  Decimal v = n.value->abs().truncate(decimales);
  std::int64_t tope = 1;
  for (int i = 0; i < enteros; ++i) tope *= 10;
  if (v >= Decimal(tope)) return std::nullopt;
  return v;
}

std::optional<std::string> horaDeCelda(const std::string& texto) {
  std::string t = texto;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  if (t.empty()) return std::string();
  const std::size_t corte = t.find_first_of(":.");
  const std::string horas = t.substr(0, corte);
  const std::string minutos = corte == std::string::npos ? "0" : t.substr(corte + 1);
  const auto cifras = [](const std::string& x) {
    return !x.empty() && x.size() <= 2 && x.find_first_not_of("0123456789") == std::string::npos;
  };
  if (!cifras(horas) || !cifras(minutos)) return std::nullopt;
  const int h = std::stoi(horas), m = std::stoi(minutos);
  if (h > 23 || m > 59) return std::nullopt;
  const auto dos = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  return dos(h) + ":" + dos(m);
}

bool fechaValida(const std::string& texto) {
  std::string t = texto;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  return t.empty() || (t.size() == 10 && forms::Date::parse(t).valid());
}

std::string frecuenciaDeLetra(char letra) {
  return letra == 'Q' ? "Quincenal " : letra == 'M' ? "Mensual   " : std::string(10, ' ');
}

}  // namespace teskal::payroll
