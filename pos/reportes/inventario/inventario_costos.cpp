// The cost summaries of a period over a warehouse range: what entered and
// what left stock per product ("ResumenCostos Costos por Producto",
// REPORTE-INV-RESPROD, INVRESPROD) or per voucher type ("ResumenCostos Costos por
// Comprobante", REPORTE-INV-RESCOMP, INVRESCOMP), with a total line. One
// grouped statement on the start date's year tables.
#include <string>
#include <vector>

#include "platform/data/year.h"
#include "pos/reportes/inventario/inventario.h"
#include "pos/reportes/inventario/inventario_comun.h"

namespace teskal::pos::reportes::inventario {
namespace {

using common::RegistroInforme;

// Each sum tests the sign of its own column: a line with a positive quantity
// and a negative total adds to the quantity in and to the cost out.
constexpr const char* kSumasCostos =
    " sum(if(movinv_det_YYYY.det_cantidad > 0, movinv_det_YYYY.det_cantidad, 0)) as cant_ent,"
    " sum(if(movinv_det_YYYY.det_total > 0, movinv_det_YYYY.det_total, 0)) as cos_ent,"
    " sum(if(movinv_det_YYYY.det_cantidad < 0, movinv_det_YYYY.det_cantidad, 0)) as cant_sal,"
    " sum(if(movinv_det_YYYY.det_total < 0, movinv_det_YYYY.det_total, 0)) as cos_sal";

// The flags are joined by "or" inside one pair of parentheses, so a single true flag is enough
// while company, state, dates and warehouses all still apply. Both ranges include their ends, and
// a start beyond its end matches nothing. The five placeholders are filled by position from
// valores in reporteResumen.
constexpr const char* kCondicionCostos =
    " where (mae_comprobantes.com_inv is true or mae_comprobantes.com_rem is true"
    " or mae_comprobantes.com_fac is true or mae_comprobantes.com_not is true"
    " or mae_comprobantes.com_notp is true or mae_comprobantes.com_inv_edp is true"
    " or mae_comprobantes.com_inv_sdp is true)"
    " and mae_comprobantes.empresa = ? and movinv_cab_YYYY.cab_estado = 'Activo'"
    " and movinv_cab_YYYY.cab_fec between ? and ? and movinv_det_YYYY.det_bod between ? and ?";

// Lines whose product code has no record in mae_productos join to nulls, which the grouping puts
// together. Two unknown codes therefore come out as one row with a blank code and name, and their
// costs still reach the total.
constexpr const char* kSqlPorProducto =
    "select ifnull(mae_productos.art_codigo, '') as art_codigo,"
    " ifnull(mae_productos.art_nombre, '') as art_nombre,";
// The conditions on mae_comprobantes in kCondicionCostos drop a movement whose voucher type has no
// record, even though this join is an outer one. The product join has no such condition and does
// keep unmatched lines.
constexpr const char* kTablasPorProducto =
    " from movinv_cab_YYYY inner join movinv_det_YYYY on movinv_cab_YYYY.cab_id = "
    "movinv_det_YYYY.cab_id"
    " left outer join mae_productos on movinv_cab_YYYY.empresa = mae_productos.empresa"
    " and movinv_det_YYYY.det_cod = mae_productos.art_codigo"
    " left outer join mae_comprobantes on movinv_cab_YYYY.empresa = mae_comprobantes.empresa"
    " and movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod";

constexpr const char* kSqlPorComprobante =
    "select mae_comprobantes.com_cod, mae_comprobantes.com_nom,";
// Inner joins throughout, so a voucher type without movements in the range gives no row and the
// select needs no ifnull.
constexpr const char* kTablasPorComprobante =
    " from mae_comprobantes inner join movinv_cab_YYYY on mae_comprobantes.empresa = "
    "movinv_cab_YYYY.empresa"
    " and mae_comprobantes.com_cod = movinv_cab_YYYY.cab_tip"
    " inner join movinv_det_YYYY on movinv_cab_YYYY.cab_id = movinv_det_YYYY.cab_id";

constexpr const char* kCantidadCostos = "--------------.9999";  // 19, 13 whole digits
constexpr const char* kCostoCostos = "----------------.99";     // 19, 15 whole digits
constexpr const char* kSepCostos = "¬";

// What differs between the two summaries. The statement is select, kSumasCostos, tablas,
// kCondicionCostos, grupo and one of the orders, joined as they stand: select has to end in a
// comma and the other pieces have to start with a space.
struct ResumenCostos {
  const char* metodo;
  const char* plantilla;
  const char* select;
  const char* tablas;
  const char* grupo;
  const char* ordenCodigo;
  // The code follows the name as a tie-break, so that two entries with the same name keep a fixed
  // order.
  const char* ordenNombre;
  // Both column names must be names that the select gives its result, because the rows are read by
  // them.
  const char* columnaCodigo;
  const char* columnaNombre;
  std::size_t anchoCodigo;
};

const ResumenCostos kPorProducto{"REPORTE-INV-RESPROD",
                                 "INVRESPROD",
                                 kSqlPorProducto,
                                 kTablasPorProducto,
                                 " group by mae_productos.art_codigo, mae_productos.art_nombre",
                                 " order by art_codigo",
                                 " order by art_nombre, art_codigo",
                                 "art_codigo",
                                 "art_nombre",
                                 20};
const ResumenCostos kPorComprobante{"REPORTE-INV-RESCOMP",
                                    "INVRESCOMP",
                                    kSqlPorComprobante,
                                    kTablasPorComprobante,
                                    " group by mae_comprobantes.com_cod, mae_comprobantes.com_nom",
                                    " order by com_cod",
                                    " order by com_nom, com_cod",
                                    "com_cod",
                                    "com_nom",
                                    5};

// The figures come in the order of the sums: even positions are quantities with four decimals, odd
// ones are costs with two. A zero prints as blanks of its mask's length, 19 in both, so the
// columns keep their places.
RegistroInforme lineaResumen(const char* seccion, const std::string& cod, std::size_t ancho,
                             const std::string& nombre, const Decimal (&v)[4]) {
  RegistroInforme r;
  r.agregar(seccion)
      .agregar(cod, ancho)
      .agregar(kSepCostos)
      .agregar(nombre, 100)
      .agregar(kSepCostos);
  for (int i = 0; i < 4; ++i)
    r.agregar(cifraOBlancos(v[i], i % 2 == 0 ? kCantidadCostos : kCostoCostos)).agregar(kSepCostos);
  return r;
}

// The start date has to be read before the statement is built: that call sets the report's year,
// which then replaces YYYY in the table names. A period from 2024/12/15 to 2025/01/15 reads the
// 2024 tables alone.
bool reporteResumen(reporting::PanelInformes& p, const ResumenCostos& m) {
  const std::string desde = fechaPanel(p, "DTPicker1", true);
  const std::string hasta = fechaPanel(p, "DTPicker2", false);
  // A blank entry leaves its end of the range open. With 0003 first and the second blank, the
  // range is 3 to 9999; with both blank it is 0 to 9999.
  const std::uint64_t bodIni = bodegaPanel(p, "CboSuc", 0);
  const std::uint64_t bodFin = bodegaPanel(p, "CboCen", 9999);
  const bool porCodigo = p.option("OptCodigo").value();
  const std::string sql =
      data::substituteYear(std::string(m.select) + kSumasCostos + m.tablas + kCondicionCostos +
                               m.grupo + (porCodigo ? m.ordenCodigo : m.ordenNombre),
                           reporting::camposInformes().ano.str());
  // In the order of the placeholders in kCondicionCostos, the only piece that has any.
  const std::vector<data::Value> valores = {linkageEmpresa().codigo.value(), desde, hasta, bodIni,
                                            bodFin};
  auto bodegaTexto = [](std::uint64_t b) {
    return records::formatMask(Decimal(static_cast<std::int64_t>(b)), "9999");
  };
  return reporting::ejecutarInforme(
      p, informeInventario(m.metodo, m.plantilla), [&](common::ArchivoInforme& a) {
        ConsultaVentas q;
        q.abrir(p.conexion(), sql, valores);
        // An empty result leaves before the heading is written and reports zero rows.
        if (q.fin()) {
          q.cerrar();
          return std::size_t{0};
        }
        a.escribir(RegistroInforme()
                       .agregar("¬EMPRESA¬")
                       .agregar(empresaInventario())
                       .agregar(kSepCostos)
                       .agregar(desde)
                       .agregar(kSepCostos)
                       .agregar(hasta)
                       .agregar(kSepCostos)
                       .agregar(bodegaTexto(bodIni))
                       .agregar(kSepCostos)
                       .agregar(bodegaTexto(bodFin))
                       .agregar(kSepCostos));
        static const char* const kColumnas[] = {"cant_ent", "cos_ent", "cant_sal", "cos_sal"};
        Decimal total[4];
        // Declared outside the loop because the total line still uses them after the last row.
        std::string cod, nombre;
        std::size_t filas = 0;
        for (; !q.fin(); q.siguiente(), ++filas) {
          cod = q.texto(m.columnaCodigo, m.anchoCodigo);
          nombre = q.texto(m.columnaNombre, 100);
          Decimal v[4];
          for (int i = 0; i < 4; ++i) {
            // Figures are truncated before they are added, so the total matches the printed lines.
            // Costs of 10.019 and 5.019 print as 10.01 and 5.01 and total 15.02, where the
            // untruncated sum would give 15.03.
            v[i] = q.numero(kColumnas[i]).truncate(i % 2 == 0 ? 4 : 2);
            total[i] += v[i];
          }
          a.escribir(lineaResumen("¬detalle¬", cod, m.anchoCodigo, nombre, v));
        }
        // The total line carries the last detail's code and name.
        a.escribir(lineaResumen("¬total¬", cod, m.anchoCodigo, nombre, total));
        q.cerrar();
        return filas;
      });
}

}  // namespace

bool reporteInvResProd(reporting::PanelInformes& p) { return reporteResumen(p, kPorProducto); }
bool reporteInvResComp(reporting::PanelInformes& p) { return reporteResumen(p, kPorComprobante); }

}  // namespace teskal::pos::reportes::inventario
