// REPORTE-INV-SALDOS and REPORTE-INV-SALDOSREM: the balance of goods at a
// cut-off date per warehouse or consolidated, with headings and totals by
// warehouse, family, group and subgroup, or one flat line a row; the second
// takes apart what stands on delivery notes and what is still to invoice.
#include <array>
#include <functional>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/inventario/inventario.h"

namespace teskal::reporting {
namespace {

using common::sinBlancosFinales;

// The product's last purchase in the year (purchase types, any state), one
// grouped reading joined once to the balance's grouped rows: the date and
// quantity of its latest line (by date, then line), or none.
constexpr const char* kUltimaCompra =
    "LEFT OUTER JOIN (SELECT movinv_det_YYYY.det_cod AS ucom_cod, MAX(movinv_cab_YYYY.cab_fec) AS "
    "ucom_fec, SUBSTRING_INDEX(MAX(CONCAT(movinv_cab_YYYY.cab_fec, LPAD(movinv_det_YYYY.det_id, "
    "10, '0'), '|', movinv_det_YYYY.det_cantidad)), '|', -1) AS ucom_can FROM movinv_det_YYYY "
    "INNER JOIN movinv_cab_YYYY ON movinv_det_YYYY.cab_id = movinv_cab_YYYY.cab_id INNER JOIN "
    "mae_comprobantes ON movinv_cab_YYYY.empresa = mae_comprobantes.empresa AND "
    "movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod WHERE movinv_cab_YYYY.empresa = ? AND "
    "mae_comprobantes.com_inv_compra = 1 GROUP BY movinv_det_YYYY.det_cod) ucom ON "
    "ucom.ucom_cod = l.det_cod ";

// The lines summed, grouped by product (and warehouse) before anything else
// is joined: the product's conditions (stock control, family, group,
// subgroup) are the grouped row's, so the product is looked up once per row,
// with the masters' names and prices (kMaestros), not once per line.
constexpr const char* kLineas =
    "FROM movinv_det_YYYY INNER JOIN movinv_cab_YYYY ON movinv_det_YYYY.cab_id = "
    "movinv_cab_YYYY.cab_id "
    "LEFT OUTER JOIN mae_comprobantes ON movinv_cab_YYYY.empresa = mae_comprobantes.empresa AND "
    "movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod "
    "LEFT OUTER JOIN movinv_rel_facturas ON movinv_cab_YYYY.empresa = movinv_rel_facturas.empresa "
    "AND movinv_det_YYYY.det_com_fac = movinv_rel_facturas.tfac "
    "AND movinv_det_YYYY.det_num_fac = movinv_rel_facturas.nfac "
    "WHERE movinv_cab_YYYY.empresa = ? AND movinv_cab_YYYY.cab_fec <= ? ";
// Being a condition on a left-joined table, this also drops the lines whose voucher type has no
// row in mae_comprobantes.
constexpr const char* kTiposConNotas =
    "AND (mae_comprobantes.com_inv = TRUE OR mae_comprobantes.com_fac = TRUE OR "
    "mae_comprobantes.com_rem = TRUE OR mae_comprobantes.com_not = TRUE ) ";
// Vouchers in other states add nothing to the balance. The text begins and ends with a space
// because it is joined between other pieces of the statement.
constexpr const char* kEstados =
    " AND (movinv_cab_YYYY.cab_estado = 'Activo' OR movinv_cab_YYYY.cab_estado = 'Retorno' OR "
    "movinv_cab_YYYY.cab_estado = 'Factura' ) ";
// The grouped rows' product and its family, group and subgroup, and the
// warehouse when per warehouse; the product's company bound.
constexpr const char* kMaestros =
    "LEFT OUTER JOIN mae_productos ON mae_productos.empresa = ? AND mae_productos.art_codigo = "
    "l.det_cod "
    "LEFT OUTER JOIN mae_prod_fam ON mae_productos.empresa = mae_prod_fam.empresa AND "
    "mae_productos.art_fam = mae_prod_fam.cod "
    "LEFT OUTER JOIN mae_prod_gru ON mae_productos.empresa = mae_prod_gru.empresa AND "
    "mae_productos.art_gru = mae_prod_gru.cod "
    "LEFT OUTER JOIN mae_prod_sub ON mae_productos.empresa = mae_prod_sub.empresa AND "
    "mae_productos.art_sub = mae_prod_sub.cod ";
// The grouped row's product: under stock control, and the panel's family,
// group and subgroup.
std::string productoDeLaFila(const FiltrosInventario& filtros) {
  // The filter text is one string in two parts: its first largoBodegas characters are the
  // warehouse conditions, placed inside the grouped reading, and the rest are the product
  // conditions, placed here. Its values are split at the matching point in balance. The test on
  // art_controlex also drops rows whose code has no product, despite the outer join.
  return std::string("WHERE mae_productos.art_controlex = TRUE")
      .append(filtros.sql, filtros.largoBodegas);
}
// Takes the company from mae_productos, so it can only be joined after kMaestros.
constexpr const char* kJuntaBodegas =
    "LEFT OUTER JOIN mae_bodegas ON mae_bodegas.empresa = mae_productos.empresa AND "
    "l.det_bod = mae_bodegas.cod ";
// Ends in a comma: the statement that uses it must go on with at least one more column.
constexpr const char* kClasificacion =
    "mae_productos.art_fam, mae_prod_fam.nombre AS fam_nombre, mae_productos.art_gru, "
    "mae_prod_gru.nombre AS gru_nombre, mae_productos.art_sub, mae_prod_sub.nombre AS "
    "sub_nombre, l.det_cod, mae_productos.art_nombre AS art_nombre, "
    "mae_productos.art_presentacion, ";

// Sums the lines in an inner reading called l, then joins names, prices and last purchase to its
// rows. An invoiced line counts DET_CANTIDAD_LEG + DET_CANTIDAD, plus DET_CAN_FAC when ffac is
// after the cut-off. With -10, 2 and 8 for DET_CANTIDAD, DET_CANTIDAD_LEG and DET_CAN_FAC, it
// counts 0 if invoiced after the cut-off and -8 otherwise; no matching invoice row means a null
// ffac and so the second case. Adding or moving a placeholder here means changing the values in
// balance too.
std::string sentenciaSaldos(bool consolidado, bool ceros, const std::string& orden,
                            const FiltrosInventario& filtros) {
  std::string lineas =
      std::string(consolidado ? "SELECT movinv_det_YYYY.det_cod, "
                              : "SELECT movinv_det_YYYY.det_bod, movinv_det_YYYY.det_cod, ") +
      "sum(case CAB_ESTADO WHEN 'FACTURA' then (if(ffac>?,"
      "((MOVINV_DET_YYYY.DET_CANTIDAD_LEG+MOVINV_DET_YYYY.DET_CANTIDAD)+MOVINV_DET_YYYY.DET_CAN_"
      "FAC),(MOVINV_DET_YYYY.DET_CANTIDAD_LEG+MOVINV_DET_YYYY.DET_CANTIDAD))) "
      "ELSE MOVINV_DET_YYYY.DET_CANTIDAD END) AS saldo, "
      "sum(case CAB_ESTADO WHEN 'Factura' then (IF(ffac>?,"
      "((MOVINV_DET_YYYY.DET_CANTIDAD_LEG+MOVINV_DET_YYYY.DET_CANTIDAD)+MOVINV_DET_YYYY.DET_CAN_"
      "FAC) * MOVINV_DET_YYYY.DET_COSUNI,"
      "(MOVINV_DET_YYYY.DET_CANTIDAD_LEG+MOVINV_DET_YYYY.DET_CANTIDAD) * "
      "MOVINV_DET_YYYY.DET_COSUNI )) "
      "ELSE MOVINV_DET_YYYY.DET_TOTAL - movinv_det_YYYY.det_desc_val end ) AS costot " +
      kLineas;
  // A line whose voucher type has only com_not set counts per warehouse but not when consolidated,
  // so the two forms can give different balances for one product.
  lineas += consolidado ? "AND (mae_comprobantes.com_inv = TRUE OR mae_comprobantes.com_fac = TRUE "
                          "OR mae_comprobantes.com_rem = TRUE) "
                        : kTiposConNotas;
  lineas += kEstados;
  // Only the warehouse conditions fit here, because mae_productos is not joined inside the grouped
  // reading.
  lineas += filtros.sql.substr(0, filtros.largoBodegas);
  lineas += consolidado ? " GROUP BY movinv_det_YYYY.det_cod"
                        : " GROUP BY movinv_det_YYYY.det_cod, movinv_det_YYYY.det_bod";
  // Looks at the quantity alone: a product with balance 0 is left out even if a cost remains on
  // it.
  if (!ceros) lineas += " HAVING saldo <> 0 ";
  // The consolidated rows carry no warehouse column at all, so tomar must not ask for one.
  std::string s = consolidado ? "SELECT " : "SELECT l.det_bod, mae_bodegas.nombre AS bod_nombre, ";
  s += kClasificacion;
  s += "mae_productos.art_pre_vta1 as pvta1, mae_productos.art_pre_vta2 as pvta2, "
       "mae_productos.art_pre_vta3 as pvta3, mae_productos.art_pre_vta4 as pvta4, "
       "mae_productos.art_pre_vta5 as pvta5, mae_productos.art_pre_vta6 as pvta6, "
       "mae_productos.art_lote, mae_productos.art_serie, l.saldo, l.costot, "
       "mae_productos.art_costo, ucom.ucom_fec, ucom.ucom_can FROM (" +
       lineas + ") l ";
  // The joins that follow lean on this one: the warehouse's takes its company from mae_productos.
  s += kMaestros;
  if (!consolidado) s += kJuntaBodegas;
  // Each row's last purchase.
  s += kUltimaCompra;
  // The order is the caller's and must name columns this form selects; the consolidated one has
  // neither det_bod nor bod_nombre.
  return s + productoDeLaFila(filtros) + orden;
}

// Works like sentenciaSaldos but splits each line over three quantities and their three costs. For
// an invoiced line the balance takes minus DET_CANTIDAD_LEG, and minus DET_CAN_FAC as well when
// ffac is after the cut-off: with 2 and 8 that is -10, or -2 when invoiced by then. Each of the
// six sums has one cut-off placeholder, all ahead of the company's, which is why balance binds the
// date six times first.
std::string sentenciaSaldosRem(bool consolidado, bool ceros, const std::string& orden,
                               const FiltrosInventario& filtros) {
  std::string lineas =
      std::string(consolidado ? "SELECT movinv_det_YYYY.det_cod, "
                              : "SELECT movinv_det_YYYY.det_bod, movinv_det_YYYY.det_cod, ") +
      "sum(case CAB_ESTADO WHEN 'FACTURA' then (if(ffac>?,"
      "(MOVINV_DET_YYYY.DET_CANTIDAD_LEG+MOVINV_DET_YYYY.DET_CAN_FAC)*-1,MOVINV_DET_YYYY.DET_"
      "CANTIDAD_LEG*-1)) ELSE MOVINV_DET_YYYY.DET_CANTIDAD END) AS saldo, "
      "sum(if(mae_comprobantes.com_rem=1 and movinv_cab_YYYY.cab_estado='Activo',movinv_det_YYYY."
      "det_cantidad,if(movinv_det_YYYY.det_com_leg='RETRM' AND movinv_det_YYYY.det_fec_leg>?,"
      "movinv_det_YYYY.det_cantidad_leg*-1,0))) as remisionado, "
      "SUM(IF(MAE_COMPROBANTES.COM_REM=1 AND MOVINV_CAB_YYYY.CAB_ESTADO='RETORNO',(MOVINV_DET_YYYY."
      "DET_CANTIDAD+MOVINV_DET_YYYY.DET_CANTIDAD_LEG), IF(MAE_COMPROBANTES.COM_REM=1 AND "
      "MOVINV_CAB_YYYY.CAB_ESTADO='FACTURA' AND ffac>?,MOVINV_DET_YYYY.DET_CAN_FAC*-1,0))) AS "
      "AFACTURAR, "
      "sum( case CAB_ESTADO WHEN 'FACTURA' then IF(ffac>?,((MOVINV_DET_YYYY.DET_CANTIDAD_LEG+"
      "MOVINV_DET_YYYY.DET_CAN_FAC) * MOVINV_DET_YYYY.DET_COSUNI * -1), "
      "MOVINV_DET_YYYY.DET_CANTIDAD_LEG * MOVINV_DET_YYYY.DET_COSUNI * -1) "
      "ELSE MOVINV_DET_YYYY.DET_TOTAL  - movinv_det_YYYY.det_desc_val END ) AS COSTOSALDO, "
      "SUM(IF(MAE_COMPROBANTES.COM_REM=1 AND MOVINV_CAB_YYYY.CAB_ESTADO='ACTIVO',MOVINV_DET_YYYY."
      "DET_TOTAL,IF(movinv_det_YYYY.det_com_leg='RETRM' AND movinv_det_YYYY.det_fec_leg>?,"
      "movinv_det_YYYY.det_cantidad_leg*movinv_det_YYYY.det_cosuni*-1,0))) AS COSTOREM, "
      "SUM(IF(MAE_COMPROBANTES.COM_REM=1 AND MOVINV_CAB_YYYY.CAB_ESTADO='RETORNO',"
      "((MOVINV_DET_YYYY.DET_CANTIDAD+MOVINV_DET_YYYY.DET_CANTIDAD_LEG)*MOVINV_DET_YYYY.DET_"
      "COSUNI ),IF(MAE_COMPROBANTES.COM_REM=1 AND MOVINV_CAB_YYYY.CAB_ESTADO='FACTURA' AND "
      "ffac>?,MOVINV_DET_YYYY.DET_CAN_FAC*MOVINV_DET_YYYY.DET_COSUNI*-1,0))) AS COSTOAFAC " +
      kLineas;
  // Unlike in sentenciaSaldos, the types with only com_not set count here in the consolidated form
  // too.
  lineas += kTiposConNotas;
  lineas += filtros.sql.substr(0, filtros.largoBodegas);
  lineas +=
      " AND (movinv_cab_YYYY.cab_estado = 'Activo' OR movinv_cab_YYYY.cab_estado = 'retorno' "
      "OR movinv_cab_YYYY.cab_estado = 'factura') ";
  lineas += consolidado ? " GROUP BY movinv_det_YYYY.det_cod"
                        : " GROUP BY movinv_det_YYYY.det_cod, movinv_det_YYYY.det_bod";
  // Any one of the four figures keeps the row, so a product with balance 0 still shows while it
  // has goods on delivery notes or to invoice.
  if (!ceros)
    lineas += " HAVING saldo <> 0 or costosaldo <> 0 OR remisionado <> 0 OR afacturar <> 0 ";
  // The consolidated form has a constant warehouse and no bod_nombre; tomar supplies both itself
  // instead of reading them.
  std::string s = consolidado ? "SELECT 9999 as det_bod, "
                              : "SELECT l.det_bod, mae_bodegas.nombre AS bod_nombre, ";
  s += kClasificacion;
  s += "l.saldo, l.remisionado, l.afacturar, l.costosaldo, l.costorem, l.costoafac, "
       "mae_productos.art_costo FROM (" +
       lineas + ") l ";
  // There is no last purchase in this statement, so after the inner reading it needs the company
  // once, not twice as sentenciaSaldos does.
  s += kMaestros;
  if (!consolidado) s += kJuntaBodegas;
  return s + productoDeLaFila(filtros) + orden;
}

// The point of sale's reading: the lines of active vouchers at their stored
// totals, grouped by product (and warehouse) with the masters, and the
// latest purchase among the row's own lines up to the cut-off (by date, then
// by line id: its date and quantity taken from one text, so both are the
// same line's). The company and the cut-off bound, then the panel's filters.
#define TESKAL_ULTIMA_COMPRA_ACTIVA                                                             \
  "max(if(mae_comprobantes.com_inv_compra = true, concat(date_format(movinv_cab_YYYY.cab_fec, " \
  "'%Y/%m/%d'), lpad(movinv_det_YYYY.det_id, 11, '0'), movinv_det_YYYY.det_cantidad), null))"

constexpr const char* kColumnasActivos =
    " ifnull(mae_productos.art_fam, '') as art_fam, ifnull(mae_prod_fam.nombre, '') as fam_nombre,"
    " ifnull(mae_productos.art_gru, '') as art_gru, ifnull(mae_prod_gru.nombre, '') as gru_nombre,"
    " ifnull(mae_productos.art_sub, '') as art_sub, ifnull(mae_prod_sub.nombre, '') as sub_nombre,"
    " movinv_det_YYYY.det_cod, ifnull(mae_productos.art_nombre, '') as art_nombre,"
    " ifnull(mae_productos.art_presentacion, '') as art_presentacion,"
    " sum(movinv_det_YYYY.det_cantidad) as saldo, sum(movinv_det_YYYY.det_total) as costot,"
    " ifnull(mae_productos.art_costo, 0) as art_costo,"
    " ifnull(substr(" TESKAL_ULTIMA_COMPRA_ACTIVA
    ", 1, 10), '') as cab_fec,"
    " ifnull(substr(" TESKAL_ULTIMA_COMPRA_ACTIVA
    ", 22), 0) as ult_can"
    " from movinv_det_YYYY inner join movinv_cab_YYYY on movinv_det_YYYY.cab_id = "
    "movinv_cab_YYYY.cab_id"
    " left outer join mae_comprobantes on movinv_cab_YYYY.empresa = mae_comprobantes.empresa"
    " and movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod"
    " inner join mae_productos on movinv_cab_YYYY.empresa = mae_productos.empresa"
    " and movinv_det_YYYY.det_cod = mae_productos.art_codigo"
    " left outer join mae_prod_fam on mae_productos.empresa = mae_prod_fam.empresa"
    " and mae_productos.art_fam = mae_prod_fam.cod"
    " left outer join mae_prod_gru on mae_productos.empresa = mae_prod_gru.empresa"
    " and mae_productos.art_gru = mae_prod_gru.cod"
    " left outer join mae_prod_sub on mae_productos.empresa = mae_prod_sub.empresa"
    " and mae_productos.art_sub = mae_prod_sub.cod";

#undef TESKAL_ULTIMA_COMPRA_ACTIVA

// Holds the plain columns of kColumnasActivos, those outside a sum or a maximum. One added there
// has to be added here too, so that it has a single value per group.
constexpr const char* kGrupoActivos =
    " mae_productos.art_fam, mae_prod_fam.nombre, mae_productos.art_gru, mae_prod_gru.nombre,"
    " mae_productos.art_sub, mae_prod_sub.nombre, movinv_det_YYYY.det_cod,"
    " mae_productos.art_nombre, mae_productos.art_presentacion, mae_productos.art_costo";

// Groups and joins in one level, so both parts of the filter text fit in the same WHERE and go in
// whole. There is no HAVING, so products with balance 0 stay in. The order is by codes whatever
// the panel's options say.
std::string sentenciaSaldosActivos(bool consolidado, const std::string& filtros) {
  std::string s = "select";
  if (!consolidado) s += " movinv_det_YYYY.det_bod, ifnull(mae_bodegas.nombre, '') as bod_nombre,";
  s += kColumnasActivos;
  // Has to stand between kColumnasActivos, which ends in its joins, and the WHERE below.
  if (!consolidado)
    s += " left outer join mae_bodegas on movinv_cab_YYYY.empresa = mae_bodegas.empresa"
         " and movinv_det_YYYY.det_bod = mae_bodegas.cod";
  s += " where movinv_cab_YYYY.empresa = ? and mae_productos.art_controlex = true"
       " and movinv_cab_YYYY.cab_fec <= ? and movinv_cab_YYYY.cab_estado = 'Activo'";
  // Per warehouse, the lines of types flagged only as notes count too.
  s += consolidado ? " and (mae_comprobantes.com_inv = true or mae_comprobantes.com_fac = true"
                     " or mae_comprobantes.com_rem = true)"
                   : " and (mae_comprobantes.com_inv = true or mae_comprobantes.com_fac = true"
                     " or mae_comprobantes.com_rem = true or mae_comprobantes.com_not = true)";
  s += filtros;
  s += " group by";
  if (!consolidado) s += " movinv_det_YYYY.det_bod, mae_bodegas.nombre,";
  s += kGrupoActivos;
  s += consolidado ? " order by art_fam, art_gru, art_sub, det_cod"
                   : " order by det_bod, art_fam, art_gru, art_sub, det_cod";
  return s;
}

// Saldos finds a change of level by comparing each row with the one before, so the order must keep
// each warehouse, family, group and subgroup together. When ordering by name the code follows the
// name: two families with the same name but codes 01 and 02 come one after the other instead of
// mixing their rows.
std::string ordenSaldos(bool codigo, bool grupos, bool consolidado) {
  if (codigo) {
    if (grupos)
      return consolidado ? " ORDER BY art_fam, art_gru, art_sub, det_cod"
                         : " ORDER BY det_bod, art_fam, art_gru, art_sub, det_cod";
    return consolidado ? " ORDER BY det_cod" : " ORDER BY det_bod, det_cod";
  }
  if (grupos)
    return consolidado ? " ORDER BY fam_nombre, art_fam, gru_nombre, art_gru, sub_nombre, "
                         "art_sub, art_nombre, det_cod"
                       : " ORDER BY bod_nombre, det_bod, fam_nombre, art_fam, gru_nombre, "
                         "art_gru, sub_nombre, art_sub, art_nombre, det_cod";
  return consolidado ? " ORDER BY art_nombre, det_cod"
                     : " ORDER BY bod_nombre, det_bod, art_nombre, det_cod";
}

// The one row held in memory. Which fields are filled depends on the report: a field its statement
// does not bring keeps its default value, and the line writers for that report do not print it.
struct FilaSaldoInventario {
  int bod = 0;
  std::string bodNombre, fam, famNombre, gru, gruNombre, sub, subNombre;
  std::string cod, nombre, presentacion;
  // By the time this row is added to the totals, lineaRem has taken the delivery notes' part out
  // of both figures.
  Decimal saldo, costo;                                 // costot / costosaldo
  Decimal remisionado, afacturar, costoRem, costoAfac;  // the delivery notes' report
  Decimal artCosto;
  std::string lote, serie;
  // Columns pvta1 to pvta6, in that order. The printed line shows the first two, and the export
  // line all six.
  std::array<Decimal, 6> precios;
  std::string fechaCompra;
  Decimal cantidadCompra;
};

// A level's current code and name and its running totals.
const std::string kSinCodigo(20, ' ');

// The code tells whether the next row still belongs to the level, and the name is kept for the
// total, which is written when the row in memory is already the next one.
struct NivelSaldo {
  // Blank means that no heading is open at this level. Headings are not written for blank codes,
  // so the mark cannot be taken for an open one.
  std::string codigo = kSinCodigo;
  std::string nombre;
  Decimal cantidad;
  std::array<Decimal, 3> costos;  // balance, on delivery notes, to invoice
};

// Stands in for the warehouse's name in the consolidated form, where tomar fills it to 100
// characters like a name read from the table.
constexpr const char* kConsolida = "CONSOLIDA BODEGAS";

// The read loop both balances share: headings when a level changes, one line
// a row, totals when a level ends (or one flat line a row when exportable).
class Saldos {
 public:
  // Keeps references to the panel and the output, which must outlive the object, but its own copy
  // of the form.
  Saldos(PanelInformes& f, ArchivoInforme& a, bool remisiones, const FormaSaldos& forma)
      : f_(f), a_(a), rem_(remisiones), forma_(forma), m_(forma.marca) {}

  // The recordset must already stand on a row, because the first one is read before the end is
  // tested; balance sees to that. Each pass writes the headings and the line of the row in memory,
  // reads the next row, and then closes the levels that row leaves. Totals are therefore written
  // while fila_ holds the following row and must take their names from niveles_.
  std::size_t leer(data::Recordset& rs) {
    std::size_t filas = 0;
    tomar(rs);
    while (!rs.eof()) {
      ++filas;
      if (!exporta()) {
        // Since bodega_ starts at 0, rows that begin with warehouse 0 get no heading. The
        // consolidated form has 9999 in each row and so gets a single one.
        if (fila_.bod != bodega_) encabezadoBodega();
        if (grupos()) {
          // Goes from the outside in because a heading clears the codes below it: after a new
          // family, group 01 gets its heading again even if the previous family ended in a group
          // 01 too.
          if (fila_.fam != niveles_[0].codigo && !blanco(fila_.fam)) encabezado(0);
          if (fila_.gru != niveles_[1].codigo && !blanco(fila_.gru)) encabezado(1);
          if (fila_.sub != niveles_[2].codigo && !blanco(fila_.sub)) encabezado(2);
        }
      }
      if (!exporta())
        rem_ ? lineaRem() : linea();
      else
        rem_ ? exportaRem() : exportaLinea();
      // Set before the call so that a failure while advancing is reported under this step and not
      // the previous one.
      camposInformes().metodoError = "NoveNext";
      common::filaSiguiente(rs);  // a warning (code 1) goes on
      if (rs.eof()) break;
      tomar(rs);
      if (exporta()) continue;
      // Tested from the outermost level in, and the first difference decides how far to close. If
      // the family stays and the group changes, totales(1) writes the subgroup's total and then
      // the group's; a new warehouse closes all four even when the family code is the same.
      if (fila_.bod != bodega_) {
        totales(3);
      } else if (fila_.fam != niveles_[0].codigo) {
        totales(2);
      } else if (fila_.gru != niveles_[1].codigo) {
        totales(1);
      } else if (fila_.sub != niveles_[2].codigo) {
        totales(0);
      }
    }
    // The loop ends without a following row to compare with, so the levels still open are closed
    // here.
    if (filas > 0 && !exporta()) totales(3);
    return filas;
  }

 private:
  // An empty text counts as blank as well.
  static bool blanco(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
  bool exporta() const { return f_.check("ChkExporta").value() != 0; }
  // Grouping asks for exactly 1, while any value other than 0 in ChkExporta turns the export on.
  bool grupos() const { return forma_.agrupaSiempre || f_.check("ChkGrupos").value() == 1; }

  // Reads only the columns that the chosen statement selects, so its branches must agree with
  // those in balance: ChkDetallado at 0 means per warehouse in both. Quantities are cut, not
  // rounded, to three decimals and costs to two, before anything is added up: 1.2349 counts as
  // 1.234.
  void tomar(const data::Recordset& rs) {
    FilaSaldoInventario& r = fila_;
    if (f_.check("ChkDetallado").value() == 0) {
      r.bod = static_cast<int>(columna(rs, "det_bod").int64());
      r.bodNombre = columna(rs, "bod_nombre").str(100);
    } else {
      // One constant number for all rows means the warehouse never changes, which leaves one
      // heading and one final total.
      r.bod = 9999;
      r.bodNombre = records::formatMask(kConsolida, "x(100)");
    }
    r.fam = columna(rs, "art_fam").str(20);
    r.famNombre = columna(rs, "fam_nombre").str(100);
    r.gru = columna(rs, "art_gru").str(20);
    r.gruNombre = columna(rs, "gru_nombre").str(100);
    r.sub = columna(rs, "art_sub").str(20);
    r.subNombre = columna(rs, "sub_nombre").str(100);
    r.cod = columna(rs, "det_cod").str(20);
    r.nombre = columna(rs, "art_nombre").str(100);
    r.presentacion = columna(rs, "art_presentacion").str(20);
    r.saldo = columna(rs, "saldo").decimal().truncate(3);
    // The delivery notes' statement selects no lot, prices or purchase, so reading ends here for
    // it.
    if (rem_) {
      r.remisionado = columna(rs, "remisionado").decimal().truncate(3);
      r.afacturar = columna(rs, "afacturar").decimal().truncate(3);
      r.costo = columna(rs, "costosaldo").decimal().truncate(2);
      r.costoRem = columna(rs, "costorem").decimal().truncate(2);
      r.costoAfac = columna(rs, "costoafac").decimal().truncate(2);
      return;
    }
    r.costo = columna(rs, "costot").decimal().truncate(2);
    r.artCosto = columna(rs, "art_costo").decimal().truncate(2);
    // This form has its own column names for the purchase and takes the quantity without its sign;
    // the other form below keeps the sign.
    if (forma_.soloActivos) {
      r.fechaCompra = columna(rs, "cab_fec").str(10);
      r.cantidadCompra = columna(rs, "ult_can").decimal().abs().truncate(3);
      return;
    }
    r.lote = columna(rs, "art_lote").str(1);
    r.serie = columna(rs, "art_serie").str(1);
    for (std::size_t i = 0; i < r.precios.size(); ++i) {
      // Index 0 reads pvta1 and index 5 reads pvta6.
      const std::string c = "pvta" + std::to_string(i + 1);
      r.precios[i] = columna(rs, c.c_str()).decimal().truncate(2);
    }
    // The last purchase came with the row (a blank date and 0 when none).
    r.fechaCompra = fechaTexto(columna(rs, "ucom_fec"));
    r.cantidadCompra = columna(rs, "ucom_can").decimal().truncate(3);
  }

  static std::string bodega4(int cod) { return records::formatMask(Decimal(cod), "9999"); }

  void encabezadoBodega() {
    a_.escribir(RegistroInforme()
                    .agregar(m_ + "bodega" + m_)
                    .agregar(bodega4(fila_.bod))
                    .agregar(m_)
                    .agregar(fila_.bodNombre, 100)
                    .agregar(m_));
    // Marks the warehouse as open. The name is saved because its total is written after the next
    // row has replaced this one.
    bodega_ = fila_.bod;
    niveles_[3].nombre = fila_.bodNombre;
    // Makes the first family, group and subgroup of the new warehouse get headings even if their
    // codes match the last ones of the previous warehouse. Their sums are not touched here: each
    // is cleared by its own heading.
    for (int i = 0; i < 3; ++i) niveles_[i].codigo = kSinCodigo;
    cero(niveles_[3]);
  }
  // Family (0), group (1) or subgroup (2).
  void encabezado(int n) {
    // Indexed by n, so the order has to match the first three places of niveles_.
    static const char* const secciones[] = {"familia", "grupo", "subgrupo"};
    const std::string& codigo = n == 0 ? fila_.fam : n == 1 ? fila_.gru : fila_.sub;
    const std::string& nombre = n == 0   ? fila_.famNombre
                                : n == 1 ? fila_.gruNombre
                                         : fila_.subNombre;
    a_.escribir(RegistroInforme()
                    .agregar(m_ + secciones[n] + m_)
                    .agregar(codigo, 20)
                    .agregar(m_)
                    .agregar(nombre, 100)
                    .agregar(m_));
    niveles_[n].codigo = codigo;
    niveles_[n].nombre = nombre;
    // A family heading (0) clears the group and subgroup codes, a group heading (1) the
    // subgroup's, and a subgroup heading (2) none.
    for (int i = n + 1; i < 3; ++i) niveles_[i].codigo = kSinCodigo;
    // The sums start again at the heading and not when the total is written, so this has to come
    // before the row's line adds to them.
    cero(niveles_[n]);
  }
  static void cero(NivelSaldo& n) {
    n.cantidad = Decimal();
    n.costos = {};
  }

  void sumar(const Decimal& cantidad, const Decimal& costo, const Decimal& rem,
             const Decimal& afac) {
    // Each row goes straight into all four levels. No total is built from the ones below it, so
    // the warehouse's is complete even when the report is not grouped and the inner ones are not
    // printed.
    for (NivelSaldo& n : niveles_) {
      n.cantidad = sumarCantidad(n.cantidad, cantidad);
      n.costos[0] += costo;
      n.costos[1] += rem;
      n.costos[2] += afac;
    }
  }

  // The figures both lines carry: the balance, its unit cost and cost, the
  // product's cost and the last purchase's date.
  void cifras(RegistroInforme& l) const {
    // The unit cost is not read but worked from the row: a cost of 500 over a balance of 20 gives
    // 25. The product's own cost, printed after it, comes from its master and may differ.
    const FilaSaldoInventario& r = fila_;
    l.agregar(cantidadInventario(r.saldo)).agregar(m_);
    l.agregar(precioInventario(costoUnitario(r.costo, r.saldo))).agregar(m_);
    l.agregar(importeInventario(r.costo)).agregar(m_);
    l.agregar(precioInventario(r.artCosto)).agregar(m_);
    l.agregar(r.fechaCompra, 10).agregar(m_);
  }

  void linea() {
    const FilaSaldoInventario& r = fila_;
    RegistroInforme l;
    l.agregar(m_ + "detalle" + m_).agregar(r.cod, 20).agregar(m_).agregar(r.nombre, 35).agregar(m_);
    l.agregar(r.presentacion, 20).agregar(m_);
    cifras(l);
    // The 19 blanks are the width of the picture beside them, so the columns that follow the
    // quantity stay in place when there was no purchase.
    if (forma_.lineaCorta) {
      // The purchase quantity blank when none; its units blank below one.
      l.agregar(r.cantidadCompra.isZero()
                    ? std::string(19, ' ')
                    : records::formatMask(r.cantidadCompra, "ZZZ,ZZZ,ZZZ,ZZZ.999"))
          .agregar(m_);
    } else {
      l.agregar(records::formatMask(r.cantidadCompra, "ZZZ,ZZZ,ZZZ,ZZZ.ZZZ")).agregar("|");
      l.agregar(bodega4(r.bod)).agregar("|").agregar(r.lote, 1).agregar("|");
      l.agregar(r.serie, 1).agregar("|").agregar(precioInventario(r.precios[0])).agregar("|");
      l.agregar(precioInventario(r.precios[1])).agregar("|");
    }
    a_.escribir(l);
    // This report has no delivery note figures, so the two last sums stay at zero, and totales
    // does not print them.
    sumar(r.saldo, r.costo, Decimal(), Decimal());
  }

  // Writes the warehouse and the whole classification in each line because an export has no
  // headings to carry them. It adds nothing to the levels: leer writes no totals when exporting.
  void exportaLinea() {
    const FilaSaldoInventario& r = fila_;
    // The point of sale's names stand whole at their width.
    const auto nombre = [&](const std::string& n) {
      // The other reports' names lose their trailing blanks here, which makes the length of the
      // line vary with them.
      return forma_.lineaCorta ? n : sinBlancosFinales(n);
    };
    RegistroInforme l;
    l.agregar(m_ + "detalle" + m_).agregar(bodega4(r.bod)).agregar(m_);
    l.agregar(nombre(r.bodNombre)).agregar(m_);
    l.agregar(r.fam, 20).agregar(m_).agregar(nombre(r.famNombre)).agregar(m_);
    l.agregar(r.gru, 20).agregar(m_).agregar(nombre(r.gruNombre)).agregar(m_);
    l.agregar(r.sub, 20).agregar(m_).agregar(nombre(r.subNombre)).agregar(m_);
    l.agregar(r.cod, 20).agregar(m_).agregar(nombre(r.nombre)).agregar(m_);
    l.agregar(r.presentacion, 20).agregar(m_);
    cifras(l);
    if (!forma_.lineaCorta) {
      l.agregar(r.lote, 1).agregar("|").agregar(r.serie, 1).agregar("|");
      // All six prices go out here, against two in the printed line.
      for (const Decimal& p : r.precios) l.agregar(precioInventario(p)).agregar("|");
    }
    a_.escribirLargo(l);
  }

  // Prints the balance without what stands on delivery notes, and changes the row in memory to do
  // so; calling it twice for one row would subtract twice. With a balance of 90 and -10 on
  // delivery notes it prints 100 and -10, and the costs are split the same way.
  void lineaRem() {
    FilaSaldoInventario& r = fila_;
    const std::string rem = cantidadInventario(r.remisionado);
    r.saldo -= r.remisionado;
    r.costo -= r.costoRem;
    a_.escribir(RegistroInforme()
                    .agregar("|detalle|")
                    .agregar(r.cod, 20)
                    .agregar("|")
                    .agregar(r.nombre, 35)
                    .agregar("|")
                    .agregar(r.presentacion, 20)
                    .agregar("|")
                    .agregar(cantidadInventario(r.saldo))
                    .agregar("|")
                    .agregar(rem)
                    .agregar("|")
                    .agregar(cantidadInventario(r.afacturar))
                    .agregar("|")
                    .agregar(importeInventario(r.costo))
                    .agregar("|")
                    .agregar(importeInventario(r.costoRem))
                    .agregar("|")
                    .agregar(importeInventario(r.costoAfac))
                    .agregar("|"));
    // Comes after the subtraction so that the totals agree with the printed lines. The quantities
    // on delivery notes and to invoice are not added up; only their costs are.
    sumar(r.saldo, r.costo, r.costoRem, r.costoAfac);
  }

  // Gives the figures as read, without the subtraction made in lineaRem: the row with 90 and -10
  // goes out as 90 and -10.
  void exportaRem() {
    const FilaSaldoInventario& r = fila_;
    RegistroInforme l;
    l.agregar("|detalle|").agregar(bodega4(r.bod)).agregar("|").agregar(r.bodNombre, 100);
    l.agregar("|").agregar(r.fam, 20).agregar("|").agregar(r.famNombre, 100);
    l.agregar("|").agregar(r.gru, 20).agregar("|").agregar(r.gruNombre, 100);
    l.agregar("|").agregar(r.sub, 20).agregar("|").agregar(r.subNombre, 100);
    l.agregar("|").agregar(r.cod, 20).agregar("|").agregar(r.nombre, 100);
    l.agregar("|").agregar(r.presentacion, 20).agregar("|");
    // The three quantities come first and then the three costs, both in the order balance, on
    // delivery notes, to invoice.
    for (const Decimal* c : {&r.saldo, &r.remisionado, &r.afacturar})
      l.agregar(cantidadInventario(*c)).agregar("|");
    for (const Decimal* c : {&r.costo, &r.costoRem, &r.costoAfac})
      l.agregar(importeInventario(*c)).agregar("|");
    a_.escribirLargo(l);
  }

  // The totals from the subgroup's up to the `hasta`-th of subgroup, group,
  // family and warehouse; the first three only when grouping.
  void totales(int hasta) {
    // Maps each step, from the inside out, to its section and its place in niveles_, which is kept
    // in another order. With hasta at 1 the steps write totsub from place 2 and totgru from place
    // 1; only 3 reaches the warehouse.
    static const std::pair<const char*, int> orden[] = {
        {"totsub", 2}, {"totgru", 1}, {"totfam", 0}, {"totbod", 3}};
    for (int paso = 0; paso <= hasta; ++paso) {
      const auto [seccion, nivel] = orden[paso];
      // leer calls this on a change of family, group or subgroup even when the report is not
      // grouped; those calls then write nothing, and only the warehouse's total comes out.
      if (nivel < 3 && !grupos()) continue;
      const NivelSaldo& v = niveles_[nivel];
      RegistroInforme r;
      r.agregar(m_ + seccion + m_).agregar(v.nombre, 100).agregar(m_);
      r.agregar(cantidadInventario(v.cantidad)).agregar(m_);
      r.agregar(importeInventario(v.costos[0])).agregar(m_);
      // Only the delivery notes' report has these two costs, so its total records have two fields
      // more.
      if (rem_) {
        r.agregar(importeInventario(v.costos[1])).agregar("|");
        r.agregar(importeInventario(v.costos[2])).agregar("|");
      }
      a_.escribir(r);
    }
  }

  PanelInformes& f_;
  ArchivoInforme& a_;
  const bool rem_;
  const FormaSaldos forma_;
  const std::string m_;
  // The row being written until tomar replaces it; from then on it is the next one.
  FilaSaldoInventario fila_;
  // The warehouse of the last heading written.
  int bodega_ = 0;
  std::array<NivelSaldo, 4> niveles_;  // family, group, subgroup, warehouse
};

// Builds the statement and its values side by side and then runs it as a report. The placeholders
// are bound by position, so each branch below must list its values in the order in which its
// statement mentions them.
bool balance(PanelInformes& f, bool remisiones, const FormaSaldos& forma) {
  const FiltrosInventario filtros = filtrosInventario(f, "movinv_det_YYYY", false);
  const std::string corte = fechaInventario(f, "DTPicker1");
  const std::string ano = corte.substr(0, 4);
  if (forma.guardaAno) camposInformes().ano = ano;
  // A checked ChkDetallado gives the consolidated form, the opposite of what the name suggests.
  const bool consolidado = f.check("ChkDetallado").value() != 0;
  const std::uint64_t empresa = linkageEmpresa().codigo.value();
  std::string sentencia;
  std::vector<data::Value> valores;
  if (forma.soloActivos) {
    // Its date pictures keep their case: the statement goes as written.
    sentencia = data::substituteYear(sentenciaSaldosActivos(consolidado, filtros.sql), ano);
    // This statement names the company and the cut-off once each and has its filters whole at the
    // end, so the filters' values need no splitting.
    valores = {empresa, corte};
    valores.insert(valores.end(), filtros.valores.begin(), filtros.valores.end());
  } else {
    const bool ceros = f.check("ChkCero").value() != 0;
    const bool codigo = f.option("OptCodigo").value();
    const std::string orden = ordenSaldos(codigo, f.check("ChkGrupos").value() == 1, consolidado);
    sentencia =
        sentenciaInventario(remisiones ? sentenciaSaldosRem(consolidado, ceros, orden, filtros)
                                       : sentenciaSaldos(consolidado, ceros, orden, filtros),
                            ano);
    // The dates used inside the sums come first because the sums stand in the select list, ahead
    // of the WHERE: two in sentenciaSaldos and six in sentenciaSaldosRem. The company and the
    // cut-off of kLineas follow.
    for (int i = 0; i < (remisiones ? 6 : 2); ++i) valores.emplace_back(corte);
    valores.emplace_back(empresa);
    valores.emplace_back(corte);
    // Cuts the values where largoBodegas cuts the text. The warehouse values are bound inside the
    // grouped reading and the product ones at the very end, with the companies of the joins
    // between them.
    const auto deProductos = filtros.valores.begin() + filtros.valoresBodegas;
    valores.insert(valores.end(), filtros.valores.begin(), deProductos);
    valores.emplace_back(empresa);                   // the products
    if (!remisiones) valores.emplace_back(empresa);  // the last purchases
    valores.insert(valores.end(), deProductos, filtros.valores.end());
  }

  const bool exporta = f.check("ChkExporta").value() != 0;
  // Gives INVSALDO or INVSALDOREM, with an E added for the export: INVSALDOE, INVSALDOREME.
  Informe informe = informeInventario(std::string(remisiones ? "INVSALDOREM" : "INVSALDO") +
                                      (exporta ? "E" : ""));
  if (!remisiones && forma.conOrux) informe.orux = "/ORUX:1000,1000,14000,10000";
  if (!forma.nombraApertura) informe.metodo.clear();
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    if (forma.nombraApertura) camposInformes().metodoError = "OpenRS";
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), sentencia, valores);
    rs.setDateOrder(data::DateOrder::AMD);
    // Returns before the company's record is written, and guarantees the first row that leer
    // expects.
    if (rs.eof()) return 0;
    // Uses the same mark as the headings and totals written by Saldos, so both must take it from
    // forma.
    a.escribir(registroEmpresa({corte}, forma.marca));
    if (forma.conNit) a.escribir(registroNitEmpresa());
    return Saldos(f, a, remisiones, forma).leer(rs);
  });
}

}  // namespace

bool reporteInvSaldos(PanelInformes& f, const FormaSaldos& forma) {
  return balance(f, false, forma);
}
// Runs with the default form, as this report leaves the caller no choice of layout.
bool reporteInvSaldosRem(PanelInformes& f) { return balance(f, true, FormaSaldos{}); }
// The per-warehouse statement without panel filters. It is returned with YYYY still in the table
// names and with two values to bind, the company and then the cut-off, so whoever runs it has to
// supply all three.
std::string sentenciaSaldosPuntoDeVenta() { return sentenciaSaldosActivos(false, ""); }

}  // namespace teskal::reporting
