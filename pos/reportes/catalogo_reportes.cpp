// The tree, the dispatch rows, the title rows and the panel steps of
// TeskalPOS's reports form.
#include "pos/reportes/catalogo_reportes.h"

#include "platform/forms/form.h"
#include "pos/reportes/listas_reportes.h"
#include "reporting/panel_informes.h"
#include "reporting/registro_reportes.h"

namespace teskal::pos::reportes {

const std::vector<GrupoArbol>& arbolReportes() {
  // The sale screen's tree, its seventeen nodes in this order; the titles the
  // report families add besides are dispatched by their rows below but have
  // no node of their own.
  static const std::vector<GrupoArbol> arbol = {
      {"Informes de Maestros", {"Terceros", "Productos", "Lista de Precios"}},
      {"Reportes de Tesorería", {}, {{"Control de Efectivos", {"Cierre de Caja"}}}},
      {"Reportes de inventarios",
       {"Resumen Costos por Comprobante", "Resumen Costos por Producto", "Saldo de Mercancías",
        "Auxiliar - Kárdex"}},
      {"Reportes de Ventas",
       {"Resumen de Facturación", "Formas de Pago Facturación", "Ventas por Referencia",
        kInformeFiscal}},
  };
  return arbol;
}

const std::vector<FilaDespacho>& filasDespacho() {
  // Every title of the form with its procedure's name; a name not registered
  // yet shows "Reporte en construcción". The menu runs eleven of them: the
  // master listings of third parties, products, accounts, vouchers,
  // branches, cost centres and projects, and the four movement reports.
  static const std::vector<FilaDespacho> filas = {
      {"Terceros", "REPORTE-MAE-TERCEROS", true},
      {"Productos", "REPORTE-MAE-PRODUCTOS", true},
      {"Lista de Precios", "REPORTE-MAE-PRECIOS", false},
      {"Cierre de Caja", "REPORTE-TES-CIERRE", false},
      {"Recibos de Caja", "REPORTE-TES-RDC", false},
      {"Cuentas por Cobrar - Edades", "REPORTE-TES-EDADESCXC", false},
      {"Saldo de Cuentas por Cobrar", "REPORTE-TES-SALDOCXC", false},
      {"Cuentas por Pagar - Edades", "REPORTE-TES-EDADESCXP", false},
      {"Saldo de Cuentas por Pagar", "REPORTE-TES-SALDOCXP", false},
      {"Resumen Costos por Comprobante", "REPORTE-INV-RESCOMP", false},
      {"Resumen Costos por Producto", "REPORTE-INV-RESPROD", false},
      {"Saldo de Mercancías", "REPORTE-INV-SALDOS", false},
      {"Auxiliar - Kárdex", "REPORTE-INV-KARDEX", false},
      {kInformeMaximos, "REPORTE-INV-MAXIMOS", false},
      {kInformeMinimos, "REPORTE-INV-MINIMOS", false},
      {kInformeLotes, "REPORTE-INV-LOTESVEN", false},
      {"Resumen de Facturación", "REPORTE-VEN-RESUMEN", false},
      {"Formas de Pago Facturación", "REPORTE-VEN-FPAGO", false},
      {"Ventas por Referencia", "REPORTE-VEN-REFERENCIA", false},
      {kInformeUtilidad, "REPORTE-VEN-MARGENREF", false},
      {kInformeFiscal, "REPORTE-VEN-FISCAL", false},
      // The master listings.
      {"Cuentas Contables", "REPORTE-MAE-CUENTAS", true},
      {"Comprobantes", "REPORTE-MAE-COMPROBANTES", true},
      {"Sucursales", "REPORTE-MAE-SUCURSALES", true},
      {"Centros de Costo", "REPORTE-MAE-CENTROS", true},
      {"Proyectos", "REPORTE-MAE-PROYECTOS", true},
      {"Productos Fabricados", "REPORTE-MAE-PRODUCTOS-FAB", false},
      {kInformeLegalizacion, "REPORTE-LEGALIZACION", false},
      // The accounting family.
      {"Totales de Movimiento", "REPORTE-MOV-TOTALES", true},
      {"Comprobantes de Movimiento", "REPORTE-MOV-COMPROBANTES", true},
      {"Auxiliar General", "REPORTE-MOV-AUXGEN", true},
      {"Auxiliar por Tercero", "REPORTE-MOV-AUXTER", true},
      {"Balance de Prueba", "REPORTE-FIN-BALPRU", false},
      {"Balance de Prueba por Niveles", "REPORTE-FIN-BALPRUNIV", false},
      {"Balance de Prueba con Terceros", "REPORTE-FIN-BALPRU-TER", false},
      {"Estado de Ganancias y Pérdidas", "REPORTE-FIN-GYP", false},
      {"Información Exógena", "REPORTE-EXOGENA", false},
  };
  return filas;
}

const FilaDespacho* filaDeDespacho(const records::Text<100>& titulo) {
  for (const FilaDespacho& f : filasDespacho())
    if (titulo == records::Text<100>(f.titulo)) return &f;
  return nullptr;
}

void registrarFilasCatalogo() {
  // The steps each title runs, in order, after the panel is reset.
  reporting::agregarFilasTitulo({
      {kInformeFiscal, {}, {"HABILITAR-PERIODO"}, {}},
      {"Resumen de Facturación",
       {},
       {"HABILITAR-PERIODO", "FILTRO-TERCEROS", "FILTRO-ZONAS", "FILTRO-VENDEDORES",
        "FILTRO-TIPOCOM-FAC"},
       {}},
      {"Formas de Pago Facturación",
       {},
       {"HABILITAR-PERIODO", "FILTRO-TIPOCOM-FAC", "FILTRO-ZONAS", "FILTRO-VENDEDORES"},
       {}},
      // The branch and product lists are offered, the branch breakdown not.
      {"Ventas por Referencia",
       {},
       {"HABILITAR-PERIODO", "ORDEN-SALIDA", "FILTRO-TERCEROS", "FORMATO-EXPORTABLE",
        "FILTRO-SUCURSALES", "FILTRO-ZONAS", "FILTRO-VENDEDORES", "SIN-DISCRIMINAR-SUCURSAL",
        "FILTRO-FAMILIAS", "FILTRO-GRUPOS", "FILTRO-SUBGRUPOS", "FILTRO-PRODUCTOS"},
       {}},
      {kInformeUtilidad,
       {},
       {"HABILITAR-PERIODO", "ORDEN-SALIDA", "FILTRO-TERCEROS", "FORMATO-EXPORTABLE",
        "FILTRO-ZONAS", "FILTRO-VENDEDORES", "FILTRO-FAMILIAS", "FILTRO-GRUPOS",
        "FILTRO-SUBGRUPOS"},
       {}},
      {"Saldo de Mercancías",
       {},
       {"HABILITAR-CORTE", "ORDEN-SALIDA", "RANGO-BODEGAS", "FILTRO-FAMILIAS", "FILTRO-GRUPOS",
        "FILTRO-SUBGRUPOS", "FORMATO-EXPORTABLE", "CONSOLIDAR-BODEGAS"},
       {}},
      // The cost summaries and the stock card leave the order disabled, and
      // the card the export too: their reports read them as an earlier title
      // left them. The card reads the first warehouse only.
      {"Resumen Costos por Comprobante", {}, {"HABILITAR-PERIODO", "RANGO-BODEGAS"}, {}},
      {"Resumen Costos por Producto", {}, {"HABILITAR-PERIODO", "RANGO-BODEGAS"}, {}},
      {"Auxiliar - Kárdex",
       {},
       {"HABILITAR-PERIODO", "RANGO-BODEGAS", "FILTRO-FAMILIAS", "FILTRO-GRUPOS",
        "FILTRO-SUBGRUPOS", "FILTRO-PRODUCTOS"},
       {}},
      {kInformeMaximos, {}, {"HABILITAR-CORTE", "ORDEN-SALIDA"}, {}},
      {kInformeMinimos, {}, {"HABILITAR-CORTE", "ORDEN-SALIDA"}, {}},
      {kInformeLotes, {}, {"HABILITAR-PERIODO", "ORDEN-SALIDA"}, {}},
  });
  // The treasury titles: the cash reports over a period, the portfolio
  // reports at a cut-off with the filters each reads.
  reporting::agregarFilasTitulo({
      {"Cierre de Caja", {}, {"HABILITAR-PERIODO"}, {}},
      {"Recibos de Caja", {}, {"HABILITAR-PERIODO", "FILTRO-TERCEROS", "FILTRO-TIPOCOM-RDC"}, {}},
      {"Cuentas por Cobrar - Edades",
       {},
       {"HABILITAR-CORTE", "FILTRO-CUENTAS", "FILTRO-TERCEROS", "FILTRO-TIPOTER", "ORDEN-SALIDA",
        "FORMATO-EXPORTABLE", "REPORTE-DETALLADO"},
       {}},
      {"Cuentas por Pagar - Edades",
       {},
       {"HABILITAR-CORTE", "FILTRO-CUENTAS", "FILTRO-TERCEROS", "FILTRO-TIPOTER", "ORDEN-SALIDA",
        "FORMATO-EXPORTABLE", "REPORTE-DETALLADO"},
       {}},
      {"Saldo de Cuentas por Cobrar",
       {},
       {"HABILITAR-CORTE", "FILTRO-CUENTAS", "FILTRO-TERCEROS", "FILTRO-TIPOTER", "ORDEN-SALIDA",
        "FILTRO-SUCURSALES", "FILTRO-CENTROS", "FILTRO-PROYECTOS", "FILTRO-ZONAS",
        "FILTRO-VENDEDORES"},
       {}},
      {"Saldo de Cuentas por Pagar",
       {},
       {"HABILITAR-CORTE", "FILTRO-CUENTAS", "FILTRO-TERCEROS", "FILTRO-TIPOTER", "ORDEN-SALIDA"},
       {}},
  });
  reporting::registrarPaso("SIN-DISCRIMINAR-SUCURSAL", [](reporting::PanelInformes& p) {
    p.control("ChkDSuc").setEnabled(false);
  });
  reporting::registrarPaso("HABILITAR-FECHAS", [](reporting::PanelInformes& p) {
    for (const char* c : {"GrpFechas", "LblFecini", "LblFecFin", "DTPicker1", "DTPicker2"})
      p.control(c).setEnabled(true);
  });
  registrarPasosPanel();
}

}  // namespace teskal::pos::reportes
