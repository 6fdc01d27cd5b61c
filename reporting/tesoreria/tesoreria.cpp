/*
 * Turns what the treasury panel holds (account entry, branch entry, typed third-party ids) into
 * the fixed-width values the reports work with, and ties procedure names to the functions that run
 * them. One table, rutinasTesoreria, feeds both the registration and the published list of names.
 * The helpers keep no state of their own, but the branch also depends on the session's user
 * records.
 */
#include "reporting/tesoreria/tesoreria.h"

#include <algorithm>

#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/records/mask.h"
#include "reporting/condicion_terceros.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/panel_informes.h"
#include "reporting/registro_reportes.h"

namespace teskal::reporting {

CuentaPanel cuentaDelPanel(std::string_view entrada) {
  // 146 is the last position of the field that starts at 127 (127 + 20 - 1).
  const std::string e = enAncho(entrada, 146);
  CuentaPanel c;
  // By characters: an accent in the name moves every later byte.
  c.nombre = common::posiciones(e, 1, 100);
  c.codigo = common::posiciones(e, 104, 20);
  const std::string desc = common::posiciones(e, 127, 20);
  std::size_t largo = 0;
  // "1122" followed by a blank adds up to 6, so the first six characters of the code are kept; a
  // leading zero or blank gives 0 and an empty prefix.
  for (const char d : desc) {
    if (d < '1' || d > '9') break;
    largo += static_cast<std::size_t>(d - '0');
  }
  c.significativo = c.codigo.substr(0, std::min<std::size_t>(largo, 20));
  return c;
}

SucursalInforme sucursalDelUsuario(std::string_view entradaLista) {
  SucursalInforme s;
  s.texto = enAncho(entradaLista, 125);
  // This must come before the code is cut, so that codigo and texto both come from the session's
  // branch for a user who is not "A".
  if (linkageUsuario().tipo != "A") s.texto = enAncho(linkageDefaultInv().sucursal.str(), 125);
  s.codigo = s.texto.substr(0, 5);
  return s;
}

std::vector<std::string> idsTerceros(std::string_view txtTer, bool soloNumeros) {
  const std::string texto = enAncho(txtTer, 500);
  // The second argument's type selects another overload, so this is no recursion.
  if (soloNumeros) return reporting::idsTerceros(texto, EntradasNoNumericas::Omitir).entradas;
  std::vector<std::string> ids;
  std::size_t desde = 0;
  // The count is of pieces, not of ids kept: "12,,34" uses three of the ten turns and yields two
  // ids.
  for (int n = 0; n < 10; ++n) {
    const std::size_t coma = texto.find(',', desde);
    const std::string id = common::sinBlancosFinales(enAncho(
        texto.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde), 20));
    if (!id.empty()) ids.push_back(id);
    if (coma == std::string::npos) break;
    desde = coma + 1;
  }
  return ids;
}

namespace {

struct ProcedimientoTesoreria {
  const char* nombre;
  void (*correr)(PanelInformes&);
  char tipo = 'R';  // TRAETEMP's kind: 'D' gives the named-figure files their ".KWE"
};

const std::vector<ProcedimientoTesoreria>& rutinasTesoreria() {
  // The lambdas capture nothing, so they convert to plain function pointers; they also drop the
  // reports' bool result and fix the arguments that tell variants apart.
  static const std::vector<ProcedimientoTesoreria> t = {
      {"REPORTE-TES-CAJA", [](PanelInformes& f) { reporteTesCaja(f); }, 'D'},
      {"REPORTE-TES-CAJADET", [](PanelInformes& f) { reporteTesCajaDet(f); }},
      {"REPORTE-TES-BANCODET", [](PanelInformes& f) { reporteTesBancoDet(f); }},
      {"REPORTE-TES-BANCORES", [](PanelInformes& f) { reporteTesBancoRes(f); }, 'D'},
      {"REPORTE-TES-CDE", [](PanelInformes& f) { reporteTesPagos(f, ListadoPagos::Egresos); }},
      {"REPORTE-TES-CXP",
       [](PanelInformes& f) { reporteTesPagos(f, ListadoPagos::CuentasPorPagar); }},
      {"REPORTE-TES-RDC", [](PanelInformes& f) { reporteTesRecibos(f); }},
      {"REPORTE-TES-CIERRE", [](PanelInformes& f) { reporteTesCierre(f, false); }},
      {"REPORTE-TES-CIERREDET", [](PanelInformes& f) { reporteTesCierre(f, true); }},
  };
  return t;
}

}  // namespace

const std::vector<const char*>& procedimientosTesoreria() {
  // Built once from the table, in its order, so a row added there appears here too.
  static const std::vector<const char*> nombres = [] {
    std::vector<const char*> r;
    for (const ProcedimientoTesoreria& p : rutinasTesoreria()) r.push_back(p.nombre);
    return r;
  }();
  return nombres;
}

void registrarTesoreria() {
  for (const ProcedimientoTesoreria& p : rutinasTesoreria())
    registrarReporte(p.nombre, nombreAntesDelPanel(p.correr, p.tipo));
}

Informe corridaTesoreria(const char* metodo, const char* plantilla) {
  Informe informe = informeTesoreria(metodo, plantilla);
  informe.dejaArchivoSiFalla = true;
  return informe;
}

}  // namespace teskal::reporting
