// The two logistics reports on pending order lines: production by product
// (VENPROD1) and dispatch and delivery (VENLOGI1, or VENLOGI1E with each
// order's comment laid out in lines). Their routines answer each record
// finished; production writes them as they come, dispatch with each CR LF
// two blanks.
#include "common/session/session_records.h"
#include "platform/forms/controls.h"
#include "platform/forms/report_viewer.h"
#include "reporting/entradas_lista.h"
#include "reporting/formato_informe.h"
#include "reporting/periodo_informe.h"
#include "reporting/ventas/ventas.h"

namespace teskal::reporting {
namespace {

constexpr const char* kLlamadaLogistica =
    "(?, ?, ?, rtrim(?), ?, rtrim(?), rtrim(?), rtrim(?), "
    "rtrim(?), rtrim(?), rtrim(?))";

// The comment of a row in the exportable layout: one "|comenta|" per laid
// out line (width 10000, Arial 8), each ending before a "|" it holds; a
// blank comment one "|comenta||".
void escribirComentario(PanelInformes& f, ArchivoInforme& a, const std::string& comenta) {
  if (enBlanco(comenta)) {
    a.escribir(RegistroInforme().agregar("|comenta||"));
    return;
  }
  const std::string texto = sinSaltos(comenta);
  const auto& kwx = f.get<forms::ReportViewer>("Kwx1");
  const int n = std::stoi(kwx.layoutText(texto, 10000, "arial", 8, 0, 0));
  for (int i = 1; i <= n; ++i) {
    std::string linea = kwx.layoutText(texto, 10000, "arial", 8, 0, i).substr(0, 500);
    if (enBlanco(linea)) {
      a.escribir(RegistroInforme().agregar("|comenta|").agregar("", 500).agregar("|"));
      continue;
    }
    // Up to its last non-blank, then before the first "|" it holds.
    linea = common::sinBlancosFinales(linea);
    a.escribir(RegistroInforme()
                   .agregar("|comenta|")
                   .agregar(linea.substr(0, linea.find('|')))
                   .agregar("|"));
  }
}

// The eleven values of the two logistics routines, in their order, lower
// case: company, dates, customers, seller, type, branch, family, group,
// subgroup, product.
std::vector<data::Value> argumentosLogistica(PanelInformes& f, std::string& inicial,
                                             std::string& final_) {
  const PeriodoInforme periodo = leerPeriodo(f);
  inicial = periodo.inicial;
  final_ = periodo.final_;
  auto codigo = [&](const char* lista, std::size_t largo) {
    return enMinusculas(entrada::campo(f.combo(lista).text(), 1, largo));
  };
  return {linkageEmpresa().codigo.value(),
          periodo.inicial,
          periodo.final_,
          clientesDelPanel(f.text("TxtTer").text()),
          vendedorDelPanel(f.combo("CboVen").text()),
          codigo("CboTipoCom", 5),
          codigo("CboSuc", 5),
          codigo("CboFam", 20),
          codigo("CboGru", 20),
          codigo("CboSub", 20),
          enMinusculas(productoDelPanel(f))};
}

}  // namespace

bool reporteVenProduccion(PanelInformes& f) {
  CorridaVentas corrida{
      "VENPROD1", std::string("call sp_reporte_ped_logistica2") + kLlamadaLogistica,
      {},         Encabezado::A,
      {},         {}};
  corrida.args = argumentosLogistica(f, corrida.inicial, corrida.final_);
  return correrVentas(f, corrida, [](ArchivoInforme& a, const data::Recordset& rs) {
    a.escribir(RegistroInforme().agregar(columnaVentas(rs, "registro").str()));
  });
}

bool reporteVenLogistica(PanelInformes& f) {
  const bool exportable = f.check("ChkExporta").value() == 1;
  CorridaVentas corrida{exportable ? "VENLOGI1E" : "VENLOGI1",
                        std::string("call sp_reporte_ped_logistica1") + kLlamadaLogistica,
                        {},
                        Encabezado::A,
                        {},
                        {}};
  corrida.args = argumentosLogistica(f, corrida.inicial, corrida.final_);
  return correrVentas(f, corrida, [&](ArchivoInforme& a, const data::Recordset& rs) {
    const std::string registro = sinSaltos(columnaVentas(rs, "registro").str());
    const std::string comenta = columnaVentas(rs, "comenta").str();
    a.escribir(RegistroInforme().agregar(registro));
    if (exportable) escribirComentario(f, a, comenta);
  });
}

}  // namespace teskal::reporting
