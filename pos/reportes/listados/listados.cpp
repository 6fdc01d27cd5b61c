// The listings' frame, their title rows and their
// registration in the report core.
#include "pos/reportes/listados/listados.h"

#include "common/session_records.h"
#include "common/text_routines.h"
#include "platform/forms/controls.h"
#include "reporting/inventario/inventario.h"
#include "reporting/listados/listados.h"
#include "reporting/registro_reportes.h"

namespace teskal::pos::reportes::listados {

bool correrListado(PanelInformes& p, const char* metodo, const char* plantilla,
                   const std::string& sql, const std::vector<data::Value>& valores,
                   const std::vector<RegistroInforme>& cabeza, const FilaListado& fila) {
  common::Informe informe(metodo, plantilla);
  informe.tituloSinRegistros = "Teskal - Valida Reportes";
  informe.estiloSinRegistros = 16;
  return reporting::ejecutarInforme(p, informe, [&](ArchivoInforme& a) {
    ConsultaVentas q;
    q.abrir(p.conexion(), sql, valores);
    std::size_t n = 0;
    for (; !q.fin(); q.siguiente(), ++n) {
      if (n == 0)
        for (const RegistroInforme& r : cabeza) a.escribir(r);
      fila(a, q);
    }
    q.cerrar();
    return n;
  });
}

RegistroInforme registroEmpresa(std::string_view marca, const std::vector<std::string>& campos) {
  const auto& e = linkageEmpresa();
  RegistroInforme r;
  r.agregar(marca)
      .agregar("EMPRESA")
      .agregar(marca)
      .agregar(common::sinBlancosFinales(e.nombre.str() + e.texto.str()))
      .agregar(marca);
  for (const std::string& c : campos) r.agregar(c).agregar(marca);
  return r;
}

std::string anoGuardado() {
  const auto& ano = reporting::camposInformes().ano;
  return ano.value() == 0 ? std::string(4, ' ') : ano.str();
}

bool porCodigo(PanelInformes& p) { return p.option("OptCodigo").value(); }

data::Value empresa() { return data::Value(linkageEmpresa().codigo.value()); }

void registrarListados() {
  using reporting::registrarReporte;
  registrarReporte("REPORTE-MAE-PRECIOS", [](PanelInformes& p) { listados::reporteMaePrecios(p); });
  registrarReporte("REPORTE-MAE-PRODUCTOS",
                   [](PanelInformes& p) { listados::reporteMaeProductos(p); });
  registrarReporte("REPORTE-MAE-PRODUCTOS-FAB",
                   [](PanelInformes& p) { listados::reporteMaeProductosFab(p); });
  registrarReporte("REPORTE-MAE-CUENTAS", [](PanelInformes& p) { listados::reporteMaeCuentas(p); });
  registrarReporte("REPORTE-MAE-TERCEROS",
                   [](PanelInformes& p) { listados::reporteMaeTerceros(p); });
  registrarReporte("REPORTE-MAE-COMPROBANTES", [](PanelInformes& p) {
    reporting::reporteMaeComprobantes(p, reporting::formaPuntoDeVenta("REPORTE-MAE-COMPROBANTES"));
  });
  registrarReporte("REPORTE-MAE-SUCURSALES", [](PanelInformes& p) {
    reporting::reporteMaeCodigos(p, reporting::MaestroCodigo::Sucursales,
                                 reporting::formaPuntoDeVenta("REPORTE-MAE-SUCURSALES"));
  });
  registrarReporte("REPORTE-MAE-CENTROS", [](PanelInformes& p) {
    reporting::reporteMaeCodigos(p, reporting::MaestroCodigo::Centros,
                                 reporting::formaPuntoDeVenta("REPORTE-MAE-CENTROS"));
  });
  registrarReporte("REPORTE-MAE-PROYECTOS",
                   [](PanelInformes& p) { listados::reporteMaeProyectos(p); });
  // The legalisation is the library's inventory report, in this tree's form.
  registrarReporte("REPORTE-LEGALIZACION", [](PanelInformes& p) {
    reporting::reporteLegalizacion(p, reporting::kLegalizacionPuntoDeVenta);
  });

  // Their panel steps (HABILITAR-ANO-PUC, FILTRO-TIPOTER) are the panel's (listas_reportes.cpp).
  // "Formato Exportable" of "Productos" is read by no report: it stays disabled.
  const std::vector<std::string> clases = {"ORDEN-SALIDA", "FORMATO-EXPORTABLE", "FILTRO-FAMILIAS",
                                           "FILTRO-GRUPOS", "FILTRO-SUBGRUPOS"};
  reporting::agregarFilasTitulo({
      {"Cuentas Contables", {}, {"HABILITAR-ANO-PUC"}, {}},
      {"Terceros", {}, {"ORDEN-SALIDA", "FILTRO-TIPOTER"}, {}},
      {"Comprobantes", {}, {"ORDEN-SALIDA"}, {}},
      {"Sucursales", {}, {"ORDEN-SALIDA"}, {}},
      {"Centros de Costo", {}, {"ORDEN-SALIDA"}, {}},
      {"Proyectos", {}, {"ORDEN-SALIDA"}, {}},
      {"Productos", {}, {"ORDEN-SALIDA"}, {}},
      {"Productos Fabricados", {}, clases, {}},
      {"Lista de Precios", {}, clases, {}},
      {"Legalizacion bodegas provisionales", {}, {"HABILITAR-FECHAS"}, {}},
  });
}

}  // namespace teskal::pos::reportes::listados
