#include "reporting/cartera/cartera_punto_venta.h"

#include <cstdlib>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/year.h"
#include "platform/records/mask.h"
#include "platform/records/utf8.h"

namespace teskal::reporting {

// A figure too long for its picture keeps the low digits the picture holds.
std::string montoTes(const Decimal& v) {
  return records::formatMask(v.truncate(2), "---,---,---,---,--9.99");
}

std::string nitTes(const Decimal& v) {
  return records::formatMask(v.truncate(0), "ZZZZ,ZZZ,ZZZ,ZZZ,ZZ9");
}

std::string diasTes(std::int64_t dias) {
  return records::formatMask(Decimal(std::llabs(dias) % 100000), "ZZZZ9");
}

std::string marcaTes(std::int64_t dias) {
  if (dias > 0) return "V ";
  return diasTes(dias).front() == ' ' ? "xV" : "  ";
}

std::string anchoTes(const std::string& s, std::size_t ancho) {
  return records::formatMask(s, "x(" + std::to_string(ancho) + ")");
}

std::string empresaTes() {
  const auto& e = linkageEmpresa();
  return common::sinBlancosFinales(e.nombre.str() + e.texto.str());
}

CarteraTes leerCarteraTes(PanelInformes& p) {
  CarteraTes c;
  c.corte = fechaVentas(p.datePicker("DTPicker1"));
  c.ano = c.corte.substr(0, 4);
  auto& campos = camposInformes();
  campos.ano = c.ano;
  campos.fechaInicial = c.corte;
  c.cuentaIni = common::sinBlancosFinales(anchoTes(p.text("TxtCtaIni").text(), 20));
  c.cuentaFin = common::sinBlancosFinales(anchoTes(p.text("TxtCtaFin").text(), 20));
  // The texts the panel starts with ask for no range.
  c.conCuentas = !(c.cuentaIni == "1" && c.cuentaFin == std::string(20, '9'));
  c.tipTer = anchoTes(p.combo("CboTipTer").text(), 125);
  c.porCodigo = p.option("OptCodigo").value();
  c.desdeEmision = linkageEmpresa().tipo.trimmed() == "Tavrelline";
  return c;
}

bool correrTes(
    PanelInformes& p, const char* metodo, const std::string& plantilla, const std::string& sql,
    const std::vector<data::Value>& valores, const std::string& ano,
    const std::function<std::size_t(common::ArchivoInforme&, ConsultaVentas&)>& escribir) {
  common::Informe informe(metodo, plantilla);
  // No document open at the cut-off: no file, no message, nothing started.
  informe.sinRegistros.clear();
  const std::string texto = data::substituteYear(sql, ano);
  return ejecutarInforme(p, informe, [&](common::ArchivoInforme& a) {
    ConsultaVentas q;
    // Read once, forward: a year of lines in constant memory.
    q.abrir(p.conexion(), texto, valores, true);
    std::size_t n = 0;
    if (!q.fin()) n = escribir(a, q);
    q.cerrar();
    return n;
  });
}

}  // namespace teskal::reporting
