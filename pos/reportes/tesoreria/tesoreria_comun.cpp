/*
 * Formats amounts, ids, day counts and texts for report records, and carries a portfolio report
 * from the panel to its data file. leerCarteraTes reads the panel into a CarteraTes,
 * condicionesCarteraTes turns that into SQL conditions with the values they bind, and correrTes
 * puts the year into the table names, opens the query and hands it to the caller's writer.
 * Placeholders and values must be appended in the same order.
 */
#include "pos/reportes/tesoreria/tesoreria_comun.h"

#include <cstdlib>

#include "common/session_records.h"
#include "common/text_routines.h"
#include "platform/data/year.h"
#include "platform/records/mask.h"
#include "platform/records/utf8.h"
#include "reporting/condicion_terceros.h"
#include "reporting/entradas_lista.h"

namespace teskal::pos::reportes::tesoreria {

std::string montoTes(const Decimal& v) {
  return ventas::cifraVentas(v.truncate(2), "---,---,---,---,--9.99");
}

std::string pesosTes(const Decimal& v) {
  const Decimal entero = v.abs().truncate(0);
  // The mask has twelve digit places and the floating $ takes one, so eleven digits fit; a longer
  // amount becomes asterisks of the same 15-character width. The sign is already gone through
  // abs().
  if (entero.toString(0).size() > 11) return std::string(15, '*');
  return records::formatMask(entero, "$$$,$$$,$$$,$$9");
}

std::string nitTes(const Decimal& v) {
  return ventas::cifraVentas(v.truncate(0), "ZZZZ,ZZZ,ZZZ,ZZZ,ZZ9");
}

std::string diasTes(std::int64_t dias) {
  // Neither the sign nor anything above five digits survives: -5 prints as 5, and 123456 as 23456.
  return records::formatMask(Decimal(std::llabs(dias) % 100000), "ZZZZ9");
}

std::string marcaTes(std::int64_t dias) {
  if (dias > 0) return "V ";
  // A blank in front means the day count fills fewer than five places: 0 and -5 give "xV", while
  // -12345 gives two blanks.
  return diasTes(dias).front() == ' ' ? "xV" : "  ";
}

std::string anchoTes(const std::string& s, std::size_t ancho) {
  return records::formatMask(s, "x(" + std::to_string(ancho) + ")");
}

std::string empresaTes() {
  const auto& e = linkageEmpresa();
  return common::sinBlancosFinales(e.nombre.str() + e.texto.str());
}

CarteraTes leerCarteraTes(reporting::PanelInformes& p) {
  CarteraTes c;
  c.corte = ventas::fechaVentas(p.datePicker("DTPicker1"));
  c.ano = c.corte.substr(0, 4);
  // This is shared state: the year and cut-off chosen here replace what camposInformes held
  // before.
  auto& campos = reporting::camposInformes();
  campos.ano = c.ano;
  campos.fechaInicial = c.corte;
  c.cuentaIni = common::sinBlancosFinales(anchoTes(p.text("TxtCtaIni").text(), 20));
  c.cuentaFin = common::sinBlancosFinales(anchoTes(p.text("TxtCtaFin").text(), 20));
  // The texts the panel starts with ask for no range.
  c.conCuentas = !(c.cuentaIni == "1" && c.cuentaFin == std::string(20, '9'));
  c.tipTer = anchoTes(p.combo("CboTipTer").text(), 125);
  // The entry holds the kind's name in 1-100 and its id in 101-120: the id decides.
  c.vinculo = reporting::entrada::campo(c.tipTer, 101, 20);
  c.porCodigo = p.option("OptCodigo").value();
  c.desdeEmision = linkageEmpresa().tipo.trimmed() == "Tavrelline";
  return c;
}

std::string condicionesCarteraTes(reporting::PanelInformes& p, const CarteraTes& c,
                                  std::vector<data::Value>& valores) {
  std::string sql;
  if (c.conCuentas) {
    sql += " and movctb_det_YYYY.lmov_cta >= ? and movctb_det_YYYY.lmov_cta <= ?";
    valores.emplace_back(c.cuentaIni);
    valores.emplace_back(c.cuentaFin);
  }
  if (!c.vinculo.empty()) {
    // An exists test keeps each accounting line single; a join could repeat a line for a repeated
    // link and inflate the sums.
    sql +=
        " and exists (select 1 from vtercerosvinc where vtercerosvinc.ter_nit = "
        "movctb_det_YYYY.lmov_ter and vtercerosvinc.tvinc_vincid = ?)";
    valores.emplace_back(Decimal::fromString(c.vinculo));
  }
  sql += reporting::condicionTercerosEnlazada(p.text("TxtTer").text(), "movctb_det_YYYY.lmov_ter",
                                              valores);
  return sql;
}

bool correrTes(
    reporting::PanelInformes& p, const char* metodo, const std::string& plantilla,
    const std::string& sql, const std::vector<data::Value>& valores, const std::string& ano,
    const std::function<std::size_t(common::ArchivoInforme&, ConsultaVentas&)>& escribir) {
  common::Informe informe(metodo, plantilla);
  informe.tituloSinRegistros = "Teskal - Valida Reportes";
  informe.estiloSinRegistros = 16;
  const std::string texto = data::substituteYear(sql, ano);
  return reporting::ejecutarInforme(p, informe, [&](common::ArchivoInforme& a) {
    ConsultaVentas q;
    // Read once, forward: a year of lines in constant memory.
    q.abrir(p.conexion(), texto, valores, true);
    std::size_t n = 0;
    // The writer is called only with a first row at hand, so it may read before testing for the
    // end; an empty result counts 0 rows.
    if (!q.fin()) n = escribir(a, q);
    q.cerrar();
    return n;
  });
}

}  // namespace teskal::pos::reportes::tesoreria
