// REPORTE-PROD-RESUMEN and REPORTE-PROD-CONSUMOS ("Reportes de Producción"):
// what the production entries put into stock, and what the production exits
// took out of it, by warehouse and product over a period, with each
// warehouse's totals.
#include <string>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/inventario/inventario.h"

namespace teskal::reporting {
namespace {

// Describes one production report: which vouchers it reads and how their figures are cut, signed
// and printed. The two entry points at the end fill it by position, so a field added or moved here
// must be matched in both of them.
struct Produccion {
  const char* plantilla;
  // Joined into the statement's text as a column name of mae_comprobantes, not bound as a value,
  // so it has to be a fixed name given by the code.
  const char* marca;    // com_inv_edp, com_inv_sdp
  const char* mascara;  // the quantity's picture
  int decimales;        // of the quantities read
  // The exits' quantities and costs are held without sign: lines and
  // totals count what production consumed as magnitudes.
  bool consumo;
};

// Adds up the period's lines to one row per product and warehouse; the values to bind are the
// company, the first day and the last day, in that order. Both orders keep a warehouse's rows
// together, which the totals in produccion depend on. By name, det_bod follows bod_nombre so that
// two warehouses sharing a name do not mix.
std::string sentenciaProduccion(const char* marca, bool codigo) {
  return std::string(
             "SELECT movinv_det_YYYY.det_bod, mae_bodegas.nombre AS bod_nombre, "
             "movinv_det_YYYY.det_cod, mae_productos.art_nombre, mae_productos.art_presentacion, "
             "SUM(movinv_det_YYYY.det_cantidad) AS cantidad, SUM(movinv_det_YYYY.det_total - "
             "movinv_det_YYYY.det_desc_val) AS costot "
             "FROM movinv_det_YYYY INNER JOIN movinv_cab_YYYY ON movinv_det_YYYY.cab_id = "
             "movinv_cab_YYYY.cab_id "
             "LEFT OUTER JOIN mae_comprobantes ON movinv_cab_YYYY.empresa = "
             "mae_comprobantes.empresa AND movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod "
             "LEFT OUTER JOIN mae_productos ON movinv_cab_YYYY.empresa = mae_productos.empresa "
             "AND movinv_det_YYYY.det_cod = mae_productos.art_codigo "
             "LEFT OUTER JOIN mae_bodegas ON movinv_cab_YYYY.empresa = mae_bodegas.empresa AND "
             "movinv_det_YYYY.det_bod = mae_bodegas.cod "
             "WHERE movinv_cab_YYYY.empresa = ? AND movinv_cab_YYYY.cab_estado = 'Activo' AND "
             "movinv_cab_YYYY.cab_fec BETWEEN ? AND ? AND mae_comprobantes.") +
         marca +
         " = 1 GROUP BY movinv_det_YYYY.det_cod, movinv_det_YYYY.det_bod, "
         "mae_productos.art_nombre, mae_bodegas.nombre" +
         (codigo ? " ORDER BY det_bod, det_cod"
                 : " ORDER BY bod_nombre, det_bod, art_nombre, det_cod");
}

bool produccion(PanelInformes& f, const Produccion& p) {
  const std::string desde = fechaInventario(f, "DTPicker1");
  const std::string hasta = fechaInventario(f, "DTPicker2");
  // The first four characters of the start date choose the year put into the statement.
  const std::string sentencia = sentenciaInventario(
      sentenciaProduccion(p.marca, f.option("OptCodigo").value()), desde.substr(0, 4));

  return ejecutarInforme(f, informeInventario(p.plantilla), [&](ArchivoInforme& a) -> std::size_t {
    camposInformes().metodoError = "OpenRS";
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), sentencia, {linkageEmpresa().codigo.value(), desde, hasta});
    // Leaves before any record is written, and so the closing total after the loop has at least
    // one row behind it.
    if (rs.eof()) return 0;
    a.escribir(registroEmpresa({desde, hasta}));
    a.escribir(registroNitEmpresa());
    // The first group is warehouse 0's, without a heading or a name, when
    // the rows start with it.
    std::int64_t bodega = 0;
    std::string bodNombre(100, ' ');
    Decimal cantidadBodega, costoBodega;
    // Captures by reference and prints the name and sums as they stand at the call, so it must run
    // before a new warehouse overwrites them.
    const auto totalBodega = [&] {
      a.escribir(RegistroInforme()
                     .agregar("|totbod|")
                     .agregar(bodNombre)
                     .agregar("|")
                     .agregar(records::formatMask(cantidadBodega, p.mascara))
                     .agregar("|")
                     .agregar(importeInventario(costoBodega))
                     .agregar("|"));
    };
    std::size_t filas = 0;
    while (!rs.eof()) {
      const std::int64_t bod = columna(rs, "det_bod").int64();
      const std::string nombreBodega = columna(rs, "bod_nombre").str(100);
      const std::string codigo = columna(rs, "det_cod").str(20);
      const std::string nombre = columna(rs, "art_nombre").str(100);
      const std::string presentacion = columna(rs, "art_presentacion").str(20);
      const Decimal cantidad = columna(rs, "cantidad").decimal().truncate(p.decimales);
      const Decimal costo = columna(rs, "costot").decimal().truncate(2);
      // Rows of warehouses 1, 1, 2 give heading 1, two lines, total 1, heading 2 and one line. The
      // test on filas keeps the first row from closing a warehouse that was never opened.
      if (filas > 0 && bod != bodega) totalBodega();
      if (bod != bodega) {
        a.escribir(RegistroInforme()
                       .agregar("|bodega|")
                       .agregar(records::formatMask(Decimal(bod), "9999"))
                       .agregar("|")
                       .agregar(nombreBodega)
                       .agregar("|"));
        bodega = bod;
        bodNombre = nombreBodega;
        cantidadBodega = costoBodega = Decimal();
      }
      // The sign is dropped row by row, after the grouping: products at -10 and 2 add 12 to the
      // warehouse's total, not 8.
      const Decimal linCantidad = p.consumo ? cantidad.abs() : cantidad;
      const Decimal linCosto = p.consumo ? costo.abs() : costo;
      // The unit cost is worked from the signed cost and quantity, while the line prints their
      // magnitudes for the exits.
      a.escribir(RegistroInforme()
                     .agregar("|detalle|")
                     .agregar(codigo)
                     .agregar("|")
                     .agregar(nombre, 35)
                     .agregar("|")
                     .agregar(presentacion)
                     .agregar("|")
                     .agregar(records::formatMask(linCantidad, p.mascara))
                     .agregar("|")
                     .agregar(precioInventario(costoUnitario(costo, cantidad)))
                     .agregar("|")
                     .agregar(importeInventario(linCosto))
                     .agregar("|"));
      cantidadBodega = sumarCantidad(cantidadBodega, linCantidad);
      costoBodega += linCosto;
      ++filas;
      siguienteFila(rs);
    }
    // A total is otherwise written only when another warehouse follows, so the last one is closed
    // here.
    totalBodega();
    return filas;
  });
}

}  // namespace

// Quantities are summed with three decimals although the picture shows none, and keep their sign,
// so a negative row lowers the total.
bool reporteProdResumen(PanelInformes& f) {
  return produccion(f, {"PRODRESEP", "com_inv_edp", "---,---,---,--9", 3, false});
}

bool reporteProdConsumos(PanelInformes& f) {
  return produccion(f, {"PRODRESSP", "com_inv_sdp", "---,---,---,--9.9999", 4, true});
}

}  // namespace teskal::reporting
