// The listings' title rows and their registration in the report core: the
// report library's listings in this tree's form.
#include "pos/reportes/listados/listados.h"

#include "platform/forms/backend.h"
#include "reporting/inventario/inventario.h"
#include "reporting/listados/listados.h"
#include "reporting/registro_reportes.h"

namespace teskal::pos::reportes::listados {

// The one placeholder is the company, to be bound by whoever runs the statement. Sorting by
// family, group and subgroup before the code keeps the products of a subgroup on consecutive rows;
// sorted by code alone they would be scattered.
std::string sentenciaProductos() {
  return "SELECT * FROM varticulos_vet WHERE empresa = ? ORDER BY art_fam, art_gru, art_sub, "
         "art_codigo";
}
std::string sentenciaPrecios() {
  // Built from the same form name that the price listing is registered with below, so this text
  // and that report start from one form; rename both together.
  return reporting::sentenciaPrecios(reporting::formaPuntoDeVenta("REPORTE-MAE-PRECIOS"));
}

// The panel goes unnamed because nothing is read from it: the report ends at the message, whatever
// dates or filters were chosen.
void reporteMaeProyectos(PanelInformes&) {
  forms::msgBox("Opción en Proceso de Construcción", "Teskal - Reportes", 16);
}

// Each handler captures nothing and looks its form up by name when the report runs, not at
// registration. The name is therefore written twice per listing, and the two must match or a
// report would run with another one's form.
void registrarListados() {
  using reporting::formaPuntoDeVenta;
  using reporting::registrarReporte;
  // The library's listings in this tree's form.
  registrarReporte("REPORTE-MAE-PRECIOS", [](PanelInformes& p) {
    reporting::reporteMaePrecios(p, formaPuntoDeVenta("REPORTE-MAE-PRECIOS"));
  });
  registrarReporte("REPORTE-MAE-PRODUCTOS", [](PanelInformes& p) {
    reporting::reporteMaeProductos(p, formaPuntoDeVenta("REPORTE-MAE-PRODUCTOS"));
  });
  registrarReporte("REPORTE-MAE-PRODUCTOS-FAB", [](PanelInformes& p) {
    reporting::reporteMaeProductosFab(p, formaPuntoDeVenta("REPORTE-MAE-PRODUCTOS-FAB"));
  });
  registrarReporte("REPORTE-MAE-CUENTAS", [](PanelInformes& p) {
    reporting::reporteMaeCuentas(p, formaPuntoDeVenta("REPORTE-MAE-CUENTAS"));
  });
  registrarReporte("REPORTE-MAE-TERCEROS", [](PanelInformes& p) {
    reporting::reporteMaeTerceros(p, formaPuntoDeVenta("REPORTE-MAE-TERCEROS"));
  });
  registrarReporte("REPORTE-MAE-COMPROBANTES", [](PanelInformes& p) {
    reporting::reporteMaeComprobantes(p, reporting::formaPuntoDeVenta("REPORTE-MAE-COMPROBANTES"));
  });
  registrarReporte("REPORTE-MAE-SUCURSALES", [](PanelInformes& p) {
    // Branches and cost centres share one library routine. The enum value picks the master and the
    // form name its layout, so the two change as a pair.
    reporting::reporteMaeCodigos(p, reporting::MaestroCodigo::Sucursales,
                                 reporting::formaPuntoDeVenta("REPORTE-MAE-SUCURSALES"));
  });
  registrarReporte("REPORTE-MAE-CENTROS", [](PanelInformes& p) {
    reporting::reporteMaeCodigos(p, reporting::MaestroCodigo::Centros,
                                 reporting::formaPuntoDeVenta("REPORTE-MAE-CENTROS"));
  });
  // The one handler here that stays in this namespace instead of calling the library; it needs no
  // form.
  registrarReporte("REPORTE-MAE-PROYECTOS",
                   [](PanelInformes& p) { listados::reporteMaeProyectos(p); });
  // The legalisation is the library's inventory report, in this tree's form.
  registrarReporte("REPORTE-LEGALIZACION", [](PanelInformes& p) {
    reporting::reporteLegalizacion(p, reporting::kLegalizacionPuntoDeVenta);
  });

  // Their panel steps (HABILITAR-ANO-PUC, FILTRO-TIPOTER) are the panel's (listas_reportes.cpp).
  // "Productos" offers "Formato Exportable", which its listing does not read.
  const std::vector<std::string> clases = {"ORDEN-SALIDA", "FORMATO-EXPORTABLE", "FILTRO-FAMILIAS",
                                           "FILTRO-GRUPOS", "FILTRO-SUBGRUPOS"};
  // Only the second list is filled in these rows: the panel steps of the title. "Terceros", for
  // instance, gets the output order and the third-party type filter. An edit to the shared list
  // above reaches both "Productos Fabricados" and "Lista de Precios".
  reporting::agregarFilasTitulo({
      {"Cuentas Contables", {}, {"HABILITAR-ANO-PUC"}, {}},
      {"Terceros", {}, {"ORDEN-SALIDA", "FILTRO-TIPOTER"}, {}},
      {"Comprobantes", {}, {"ORDEN-SALIDA"}, {}},
      {"Sucursales", {}, {"ORDEN-SALIDA"}, {}},
      {"Centros de Costo", {}, {"ORDEN-SALIDA"}, {}},
      {"Proyectos", {}, {"ORDEN-SALIDA"}, {}},
      {"Productos", {}, {"FORMATO-EXPORTABLE", "ORDEN-SALIDA"}, {}},
      {"Productos Fabricados", {}, clases, {}},
      {"Lista de Precios", {}, clases, {}},
      {"Legalizacion bodegas provisionales", {}, {"HABILITAR-FECHAS"}, {}},
  });
}

}  // namespace teskal::pos::reportes::listados
