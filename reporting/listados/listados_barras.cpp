// Barcode labels: the products of the chosen family, group, subgroup or
// product, each as many times as asked, laid a chosen number of labels to a
// line on the label format chosen from those the panel found in REPORTES.
// The label file marks its fields with "¬" and carries the company's logo
// instead of the company records.
#include <algorithm>

#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "reporting/entradas_lista.h"
#include "reporting/formato_informe.h"
#include "reporting/listados/listados.h"

namespace teskal::reporting {
namespace {

constexpr const char* kMarca = "¬";
// A line record holds at most four whole labels (9 + 151 x 4 of 700).
constexpr std::int64_t kEtiquetasPorLinea = 4;

// The chosen format: the entry up to its first blank; empty when blank or
// when it would name a file outside the REPORTES folder. Only a folder
// separator leads out of it: a name of two points in a row ("MAEBAR..KWX")
// is a file of the folder.
std::string formatoElegido(PanelInformes& f) {
  const std::string texto = f.combo("CboFormato").text();
  const std::string nombre = texto.substr(0, texto.find(' '));
  if (nombre.empty() || nombre.find_first_of("/\\") != std::string::npos) return {};
  return nombre;
}

// A count typed in the panel: its whole part without sign, its last
// `digitos` digits; 0, blank or not a number means 1.
std::int64_t cantidad(PanelInformes& f, const char* control, std::int64_t modulo) {
  const std::int64_t n = f.text(control).value().abs().truncate(0).toInt64() % modulo;
  return n == 0 ? 1 : n;
}

}  // namespace

bool reporteBarras(PanelInformes& f) {
  const std::string formato = formatoElegido(f);
  if (formato.empty()) {
    forms::msgBox("Debe seleccionar un formato para la impresión",
                  "TeskalERP - Valida parámetros para informes", 16);
    return false;
  }
  const EleccionesClasificacion clases = eleccionesClasificacion(f);
  const std::string prodTexto = enAncho(f.combo("CboProd").text(), 125);
  const bool prodPorCodigo = f.option("OptProdCod").value();
  const std::int64_t porProducto = cantidad(f, "TxtNumIni", 100000000);
  const std::int64_t porLinea = std::min(cantidad(f, "TxtNumFin", 10), kEtiquetasPorLinea);

  std::string sql =
      "SELECT map.art_codigo, map.art_barras, map.art_nombre, map.art_pre_vta1, mas.nombre as "
      "sub_nom "
      "FROM mae_productos map left outer join mae_prod_sub mas on map.empresa = mas.empresa and "
      "map.art_sub = mas.cod "
      "WHERE map.empresa = ?";
  std::vector<data::Value> valores{data::Value(linkageEmpresa().codigo.value())};
  filtroClasificacion(sql, valores, clases);
  if (!enBlanco(prodTexto)) {
    sql += " and art_codigo = ?";
    valores.emplace_back(
        common::enMinusculas(entrada::campo(prodTexto, prodPorCodigo ? 1 : 104, 20)));
  }
  // The server's order: the products' key within the company.
  sql += " ORDER BY map.art_codigo";
  Informe informe = informeListado(formato.c_str());
  informe.metodo = "openrs";
  informe.plantillaArchivo = true;
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) {
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), common::enMinusculas(sql), valores);
    if (rs.eof()) return std::size_t{0};
    a.escribir(RegistroInforme()
                   .agregar(kMarca)
                   .agregar("logoemp")
                   .agregar(kMarca)
                   .agregar(common::sinBlancosFinales(linkageLogoEmpresa().ruta.str()))
                   .agregar(kMarca));
    RegistroInforme linea;
    std::int64_t enLinea = 0;
    std::size_t etiquetas = 0;
    for (; !rs.eof(); common::filaSiguiente(rs)) {
      const std::string codigo = textoListado(rs, "art_codigo", 20);
      std::string barras = textoListado(rs, "art_barras", 20);
      const std::string nombre = textoListado(rs, "art_nombre", 100);
      const Decimal precio = numeroListado(rs, "art_pre_vta1");
      const std::string subgrupo = textoListado(rs, "sub_nom", 100);
      if (enBlanco(barras)) barras = codigo;
      for (std::int64_t copia = 0; copia < porProducto; ++copia, ++etiquetas) {
        if (enLinea == 0) linea.agregar(kMarca).agregar("detalle").agregar(kMarca);
        linea.agregar(codigo)
            .agregar(kMarca)
            .agregar(barras)
            .agregar(kMarca)
            .agregar(common::posiciones(nombre, 1, 30))
            .agregar(kMarca)
            .agregar(common::posiciones(nombre, 31, 30))
            .agregar(kMarca)
            .agregar(montoEntero(precio))
            .agregar(kMarca)
            .agregar(common::posiciones(subgrupo, 1, 30))
            .agregar(kMarca);
        if (++enLinea == porLinea) {
          a.escribir(linea);
          linea = RegistroInforme();
          enLinea = 0;
        }
      }
    }
    if (enLinea > 0) a.escribir(linea);
    return etiquetas;
  });
}

}  // namespace teskal::reporting
