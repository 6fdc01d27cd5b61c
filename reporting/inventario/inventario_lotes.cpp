// REPORTE-INV-LOTESVEN (the lots expiring in a range, with their balance per
// product and warehouse valued at the lot lines' average cost) and
// REPORTE-LEGALIZACION (the lines of active vouchers that carry a
// legalisation voucher, by legalisation document).
#include "common/session/session_records.h"
#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/formato_informe.h"
#include "reporting/inventario/inventario.h"

namespace teskal::reporting {
namespace {

// Writes two inventory reports from one year's movement tables. Each public function reads the
// dates, settles its statement, and gives ejecutarInforme a callback that opens the rows, writes
// the company records, and turns each row into a delimited detail. The lots report has the server
// net the quantities, values them here and closes with a running total. The legalisation report
// opens a heading whenever the legalisation type or number differs from the last one printed,
// which relies on the statement's order. An empty result returns 0 before a record is written.
constexpr const char* kLotes =
    "SELECT movinv_det_YYYY.det_cod, movinv_det_YYYY.det_bod, movinv_lot_YYYY.lot_lote, "
    "movinv_lot_YYYY.lot_fecven, "
    "SUM(IF(movinv_det_YYYY.det_cantidad >= 0, movinv_lot_YYYY.lot_cantidad, "
    "movinv_lot_YYYY.lot_cantidad * (-1))) AS lot_saldo, "
    "mae_productos.art_nombre, mae_bodegas.nombre, AVG(movinv_det_YYYY.det_cosuni) AS det_cosuni "
    "FROM movinv_det_YYYY INNER JOIN movinv_cab_YYYY ON movinv_det_YYYY.cab_id = "
    "movinv_cab_YYYY.cab_id "
    "INNER JOIN movinv_lot_YYYY ON movinv_lot_YYYY.cab_id = movinv_det_YYYY.cab_id AND "
    "movinv_lot_YYYY.det_id = movinv_det_YYYY.det_id "
    "LEFT OUTER JOIN mae_comprobantes ON movinv_cab_YYYY.empresa = mae_comprobantes.empresa AND "
    "movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod "
    "LEFT OUTER JOIN mae_productos ON movinv_cab_YYYY.empresa = mae_productos.empresa AND "
    "movinv_det_YYYY.det_cod = mae_productos.art_codigo "
    "LEFT OUTER JOIN mae_bodegas ON movinv_cab_YYYY.empresa = mae_bodegas.empresa AND "
    "movinv_det_YYYY.det_bod = mae_bodegas.cod "
    "WHERE movinv_cab_YYYY.cab_estado = 'Activo' AND (mae_comprobantes.com_fac = TRUE OR "
    "mae_comprobantes.com_inv = TRUE OR mae_comprobantes.com_not = TRUE OR "
    "mae_comprobantes.com_rem = TRUE) AND movinv_det_YYYY.det_lot = TRUE AND "
    "movinv_lot_YYYY.lot_fecven BETWEEN ? AND ? AND movinv_cab_YYYY.empresa = ? "
    "GROUP BY movinv_det_YYYY.det_bod, movinv_lot_YYYY.lot_lote, movinv_det_YYYY.det_cod, "
    "movinv_lot_YYYY.lot_fecven, mae_productos.art_nombre, mae_bodegas.nombre "
    "HAVING SUM(IF(movinv_det_YYYY.det_cantidad >= 0, movinv_lot_YYYY.lot_cantidad, "
    "movinv_lot_YYYY.lot_cantidad * (-1))) <> 0 ";

// The line's cost and total: net of its discount in the main program, as
// stored at the point of sale.
constexpr const char* kCostoNeto =
    "(movinv_det_YYYY.det_total-movinv_det_YYYY.det_desc_val) / movinv_det_YYYY.det_cantidad as "
    "det_cosuni, movinv_det_YYYY.det_total-movinv_det_YYYY.det_desc_val as det_total, ";
// Both variants give det_cosuni and det_total under the same names and end in a comma, so either
// fits the statement and the row loop reads one pair of columns. A line with total 100, discount
// 10 and quantity 4 gives 22.50 and 90 net of discount; here it gives what the line has stored.
constexpr const char* kCostoGuardado = "movinv_det_YYYY.det_cosuni, movinv_det_YYYY.det_total, ";

// The point of sale's start the report program on an empty result, with no
// message; the main program's tell it.
Informe informeLotes(const char* plantilla, bool programaSinRegistros) {
  Informe informe = informeInventario(plantilla);
  informe.programaSinRegistros = programaSinRegistros;
  return informe;
}

// The main program's statement also takes the header's legalisation type and
// number, which neither reads.
std::string sentenciaLegalizacion(bool netoDeDescuento) {
  // The rows come by legalisation type and number first, because reporteLegalizacion breaks its
  // headings on that pair; det_id then keeps a voucher's lines in a fixed order. leg_comenta
  // follows the sign of the quantity, with 0 taking the first sentence.
  return std::string(
             "SELECT movinv_cab_YYYY.cab_tip, movinv_cab_YYYY.cab_num, movinv_cab_YYYY.cab_fec, ") +
         (netoDeDescuento ? "movinv_cab_YYYY.cab_leg_tip, movinv_cab_YYYY.cab_leg_num, " : "") +
         "movinv_det_YYYY.det_cod, movinv_det_YYYY.det_cantidad, " +
         (netoDeDescuento ? kCostoNeto : kCostoGuardado) +
         "movinv_det_YYYY.det_bod, movinv_det_YYYY.det_com_leg, movinv_det_YYYY.det_num_leg, "
         "movinv_det_YYYY.det_cantidad_leg, "
         "CASE WHEN det_cantidad >= 0 THEN 'Genera Salida sobre la misma bodega' ELSE 'Modifica "
         "registro a Bodega de Legalización y costo actual' END AS leg_comenta "
         "FROM movinv_det_YYYY INNER JOIN movinv_cab_YYYY ON movinv_det_YYYY.cab_id = "
         "movinv_cab_YYYY.cab_id "
         // Every line but those whose type is an apostrophe alone or NULL:
         // the lines not legalised, of an empty type, lead without a heading.
         "WHERE movinv_cab_YYYY.empresa = ? AND movinv_cab_YYYY.cab_estado = 'Activo' AND "
         "movinv_det_YYYY.det_com_leg <> '''' "
         "ORDER BY movinv_det_YYYY.det_com_leg, movinv_det_YYYY.det_num_leg, "
         "movinv_cab_YYYY.cab_tip, movinv_cab_YYYY.cab_num, movinv_det_YYYY.det_id ";
}

}  // namespace

bool reporteInvLotesVen(PanelInformes& f, const FormaLotes& forma) {
  const std::string desde = fechaInventario(f, "DTPicker1");
  const std::string hasta = fechaInventario(f, "DTPicker2");
  if (forma.guardaAno) camposInformes().ano = desde.substr(0, 4);
  // kLotes takes the lot quantity's sign from its line: a lot of 10 under a line of 10 and of 4
  // under a line of -4 leave 6. HAVING repeats the sum to drop lots that net to 0, so both
  // expressions have to change together. The first four characters of the start date choose the
  // year.
  const std::string sentencia = sentenciaInventario(
      std::string(kLotes) +
          (f.option("OptCodigo").value() ? " ORDER BY lot_fecven, det_cod"
                                         : " ORDER BY lot_fecven, art_nombre") +
          // Ties in the order asked come by warehouse and lot, the same every run.
          ", det_bod, lot_lote",
      desde.substr(0, 4));
  return ejecutarInforme(
      f, informeLotes("INVLOTESVEN", forma.programaSinRegistros),
      [&](ArchivoInforme& a) -> std::size_t {
        camposInformes().metodoError = "OpenRS";
        data::Recordset rs;
        // Bound in the order of the question marks: here the expiry range comes before the
        // company.
        rs.openForwardOnly(f.conexion(), sentencia,
                           {desde, hasta, linkageEmpresa().codigo.value()});
        // Set before the first date is read, since lot_fecven is turned into text row by row.
        rs.setDateOrder(data::DateOrder::AMD);
        if (rs.eof()) return 0;
        a.escribir(registroEmpresa({desde, hasta}));
        if (forma.conNit) a.escribir(registroNitEmpresa());
        Decimal total;
        std::size_t filas = 0;
        for (; !rs.eof(); ++filas) {
          const std::string codigo = columna(rs, "det_cod").str(20);
          const std::string nombre = columna(rs, "art_nombre").str(100);
          const std::int64_t bodega = columna(rs, "det_bod").int64();
          const std::string bodegaNombre = columna(rs, "nombre").str(100);
          const std::string lote = columna(rs, "lot_lote").str(20);
          const std::string vence = fechaTexto(columna(rs, "lot_fecven"));
          // Balance, cost and value keep 12 integer digits and 2 decimals,
          // the total 15: what passes them is dropped, as their fields drop it.
          const Decimal saldo = ultimosDigitos(columna(rs, "lot_saldo").decimal().truncate(2), 12);
          // The cost loses its sign so that the balance alone decides the sign of the value: a
          // balance of -3.00 at a cost of -5.00 is worth -15.00.
          const Decimal costo =
              ultimosDigitos(columna(rs, "det_cosuni").decimal().truncate(2).abs(), 12);
          // Two factors with two decimals give at most four, so the product is exact before it is
          // cut: 0.25 at 0.35 gives 0.0875 and then 0.08.
          const Decimal valor = ultimosDigitos(saldo.mul(costo, 4).truncate(2), 12);
          // The total adds the values already cut, so it matches the printed lines: two of 0.0875
          // add up to 0.16, not 0.17. The digit limit is applied again at each addition, to the
          // running total.
          total = ultimosDigitos(total + valor, 15);
          a.escribir(RegistroInforme()
                         .agregar("|detalle|")
                         .agregar(codigo)
                         .agregar("|")
                         .agregar(nombre, 100)
                         .agregar("|")
                         .agregar(records::formatMask(Decimal(bodega), "9999"))
                         .agregar("|")
                         .agregar(bodegaNombre, 100)
                         .agregar("|")
                         .agregar(lote, 20)
                         .agregar("|")
                         .agregar(vence)
                         .agregar("|")
                         .agregar(cantidadInventario(saldo))
                         .agregar("|")
                         .agregar(records::formatMask(valor, "---,---,---,--9.99"))
                         .agregar("|"));
          common::filaSiguiente(rs);
        }
        // Reached with at least one row written, because the empty result left earlier.
        a.escribir(RegistroInforme()
                       .agregar("|total|")
                       .agregar(records::formatMask(total, "---,---,---,---,--9.99"))
                       .agregar("|"));
        return filas;
      });
}

bool reporteLegalizacion(PanelInformes& f, const FormaLegalizacion& forma) {
  const std::string desde = fechaInventario(f, "DTPicker1");
  const std::string hasta = fechaInventario(f, "DTPicker2");
  // The year goes in before the text is lower-cased, since the marker to replace is the capital
  // YYYY. Lower-casing takes the whole statement, quoted literals included, and is left to the
  // form.
  const std::string sql =
      data::substituteYear(sentenciaLegalizacion(forma.netoDeDescuento), desde.substr(0, 4));
  const std::string sentencia = forma.enMinusculas ? enMinusculas(sql) : sql;
  if (forma.guardaFechas) {
    auto& campos = camposInformes();
    campos.ano = desde.substr(0, 4);
    campos.fechaInicial = desde;
    campos.fechaFinal = hasta;
  }
  return ejecutarInforme(
      f, informeLotes("INVLEGALIZA", forma.programaSinRegistros),
      [&](ArchivoInforme& a) -> std::size_t {
        camposInformes().metodoError = "OpenRS";
        data::Recordset rs;
        rs.openForwardOnly(f.conexion(), sentencia, {linkageEmpresa().codigo.value()});
        rs.setDateOrder(data::DateOrder::AMD);
        if (rs.eof()) return 0;
        a.escribir(registroEmpresa({desde, hasta}));
        if (forma.conNit) a.escribir(registroNitEmpresa());
        // The blank keys have the widths the columns are read with, 5 and 18; with another width a
        // blank type and number would differ from them and open an empty heading.
        std::string tipoClave(5, ' '), numeroClave(18, ' ');
        std::size_t filas = 0;
        for (; !rs.eof(); ++filas) {
          const std::string tipo = columna(rs, "cab_tip").str(5);
          const std::string numero = columna(rs, "cab_num").str(18);
          const std::string fecha = fechaTexto(columna(rs, "cab_fec"));
          const std::string codigo = columna(rs, "det_cod").str(20);
          // Quantities keep three decimals, cost and total two; what is beyond is cut, not
          // rounded, so 1.2349 is taken as 1.234.
          const Decimal cantidad = columna(rs, "det_cantidad").decimal().truncate(3);
          // A quantity of 0 divides by zero: the server gives NULL, read as 0.
          const Decimal costo = columna(rs, "det_cosuni").decimal().truncate(2);
          // Holds the total net of discount when netoDeDescuento is set and the stored total
          // otherwise.
          const Decimal neto = columna(rs, "det_total").decimal().truncate(2);
          const std::int64_t bodega = columna(rs, "det_bod").int64();
          // This type and the number below are the legalisation voucher's, while tipo and numero
          // are the movement's own; the first pair makes the heading and the second goes on the
          // detail.
          const std::string tipoLeg = columna(rs, "det_com_leg").str(5);
          const std::string numeroLeg = columna(rs, "det_num_leg").str(18);
          const Decimal legalizada = columna(rs, "det_cantidad_leg").decimal().truncate(3);
          const std::string comentario = columna(rs, "leg_comenta").str(50);
          // Either part changing opens a heading: from type L1 number 10 to L1 number 11, and
          // equally to L2 number 10. The keys are updated at once, so the following lines of the
          // same pair print as details alone.
          if (tipoLeg != tipoClave || numeroLeg != numeroClave) {
            a.escribir(RegistroInforme()
                           .agregar("|comleg|")
                           .agregar(tipoLeg)
                           .agregar("|")
                           .agregar(numeroLeg)
                           .agregar("|"));
            tipoClave = tipoLeg;
            numeroClave = numeroLeg;
          }
          a.escribir(RegistroInforme()
                         .agregar("|detalle|")
                         .agregar(tipo)
                         .agregar("|")
                         .agregar(numero)
                         .agregar("|")
                         .agregar(fecha)
                         .agregar("|")
                         .agregar(codigo)
                         .agregar("|")
                         .agregar(cantidadInventario(cantidad))
                         .agregar("|")
                         .agregar(precioInventario(costo))
                         .agregar("|")
                         .agregar(importeInventario(neto))
                         .agregar("|")
                         .agregar(records::formatMask(Decimal(bodega), "9999"))
                         .agregar("|")
                         .agregar(cantidadInventario(legalizada))
                         .agregar("|")
                         .agregar(comentario, 50)
                         .agregar("|"));
          common::filaSiguiente(rs);
        }
        return filas;
      });
}

}  // namespace teskal::reporting
