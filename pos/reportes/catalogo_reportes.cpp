// The tree, the dispatch rows, the title rows and the panel steps of
// TeskalPOS's reports form.
#include "pos/reportes/catalogo_reportes.h"

#include "platform/forms/form.h"
#include "reporting/panel_informes.h"
#include "reporting/registro_reportes.h"

namespace teskal::pos::reportes {

const std::vector<GrupoArbol>& arbolReportes() {
  static const std::vector<GrupoArbol> arbol = {
      {"Informes de Maestros", {"Terceros", "Productos", "Lista de Precios"}},
      {"Reportes de Tesorería", {"Control de Efectivos", "Cierre de Caja"}},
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
  // The menu runs the master titles only, never the fiscal report.
  static const std::vector<FilaDespacho> filas = {
      {"Terceros", nullptr, true},
      {"Productos", nullptr, true},
      {"Lista de Precios", nullptr, true},
      {"Control de Efectivos", nullptr, false},
      {"Cierre de Caja", nullptr, false},
      {"Resumen Costos por Comprobante", nullptr, false},
      {"Resumen Costos por Producto", nullptr, false},
      {"Saldo de Mercancías", nullptr, false},
      {"Auxiliar - Kárdex", nullptr, false},
      {"Resumen de Facturación", nullptr, false},
      {"Formas de Pago Facturación", nullptr, false},
      {"Ventas por Referencia", nullptr, false},
      {kInformeFiscal, "REPORTE-VEN-FISCAL", false},
  };
  return filas;
}

const FilaDespacho* filaDeDespacho(const records::Text<100>& titulo) {
  for (const FilaDespacho& f : filasDespacho())
    if (titulo == records::Text<100>(f.titulo)) return &f;
  return nullptr;
}

void registrarFilasCatalogo() {
  reporting::agregarFilasTitulo({{kInformeFiscal, {}, {"HABILITAR-FECHAS"}, {}}});
  reporting::registrarPaso("HABILITAR-FECHAS", [](reporting::PanelInformes& p) {
    for (const char* c : {"GrpFechas", "LblFecini", "LblFecFin", "DTPicker1", "DTPicker2"})
      p.control(c).setEnabled(true);
  });
}

}  // namespace teskal::pos::reportes
