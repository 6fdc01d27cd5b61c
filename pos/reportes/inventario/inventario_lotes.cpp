// "Vencimiento de Lotes" (REPORTE-INV-LOTESVEN, INVLOTESVEN): the lots whose
// expiry date lies in the range of the two pickers and whose balance is not
// zero, per warehouse, lot, product and expiry date, each valued at the
// average unit cost of its lines, with the grand total of the values. The
// balances count every line of the start date's year tables; records
// separated by "|".
#include <string>
#include <vector>

#include "platform/data/year.h"
#include "pos/reportes/inventario/inventario.h"
#include "pos/reportes/inventario/inventario_comun.h"

namespace teskal::pos::reportes::inventario {
namespace {

using common::RegistroInforme;

// A lot quantity counts as received on a line that brings stock in (or of
// quantity zero) and as issued on one that takes it out.
constexpr const char* kSqlLotes =
    "select movinv_det_YYYY.det_cod, movinv_det_YYYY.det_bod, movinv_lot_YYYY.lot_lote,"
    " date_format(movinv_lot_YYYY.lot_fecven, '%Y/%m/%d') as lot_fecven,"
    " sum(if(movinv_det_YYYY.det_cantidad >= 0, movinv_lot_YYYY.lot_cantidad,"
    " movinv_lot_YYYY.lot_cantidad * (-1))) as lot_saldo,"
    " ifnull(mae_productos.art_nombre, '') as art_nombre, ifnull(mae_bodegas.nombre, '') as nombre,"
    " avg(movinv_det_YYYY.det_cosuni) as det_cosuni"
    " from movinv_det_YYYY inner join movinv_cab_YYYY on movinv_det_YYYY.cab_id = "
    "movinv_cab_YYYY.cab_id"
    " inner join movinv_lot_YYYY on movinv_det_YYYY.cab_id = movinv_lot_YYYY.cab_id"
    " and movinv_det_YYYY.det_id = movinv_lot_YYYY.det_id"
    " left outer join mae_comprobantes on movinv_cab_YYYY.empresa = mae_comprobantes.empresa"
    " and movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod"
    " left outer join mae_productos on movinv_cab_YYYY.empresa = mae_productos.empresa"
    " and movinv_det_YYYY.det_cod = mae_productos.art_codigo"
    " left outer join mae_bodegas on movinv_cab_YYYY.empresa = mae_bodegas.empresa"
    " and movinv_det_YYYY.det_bod = mae_bodegas.cod"
    " where movinv_cab_YYYY.cab_estado = 'Activo'"
    " and (mae_comprobantes.com_fac = true or mae_comprobantes.com_inv = true"
    " or mae_comprobantes.com_not = true or mae_comprobantes.com_rem = true)"
    " and movinv_det_YYYY.det_lot = true"
    " and movinv_lot_YYYY.lot_fecven between ? and ? and movinv_cab_YYYY.empresa = ?"
    " group by movinv_det_YYYY.det_bod, movinv_lot_YYYY.lot_lote, movinv_det_YYYY.det_cod,"
    " movinv_lot_YYYY.lot_fecven, mae_productos.art_nombre, mae_bodegas.nombre"
    " having lot_saldo <> 0";

constexpr const char* kSaldoLote = "---,---,---,--9.999";     // 19
constexpr const char* kValorLote = "---,---,---,--9.99";      // 18
// Four positions wider than a row's value, since it holds the sum of them all.
constexpr const char* kTotalLote = "---,---,---,---,--9.99";  // 22
constexpr const char* kSepLote = "|";

}  // namespace

// Both dates filter the lots' expiry, not the movements: the statement sets no limit on the
// voucher date. The start date matters twice, as the lower end of the range and as the date whose
// year picks the tables, so a range that runs into the next year still reads one year's movements.
bool reporteInvLotesVen(reporting::PanelInformes& p) {
  const std::string desde = fechaPanel(p, "DTPicker1", true);
  const std::string hasta = fechaPanel(p, "DTPicker2", false);
  // The fixed text ends in its having clause, so an order by is all that can follow it. There
  // lot_fecven is the selected yyyy/mm/dd text, whose alphabetical order is also date order. The
  // remaining columns break ties, so lots that expire on the same day come out in a stable order.
  const std::string sql = data::substituteYear(
      std::string(kSqlLotes) +
          (p.option("OptCodigo").value()
               ? " order by lot_fecven, det_cod, det_bod, lot_lote"
               : " order by lot_fecven, art_nombre, det_cod, det_bod, lot_lote"),
      reporting::camposInformes().ano.str());
  // The values follow the order of the ? in the statement, where the expiry range comes before the
  // company. Moving a condition in the text means moving its value here.
  const std::vector<data::Value> valores = {desde, hasta, linkageEmpresa().codigo.value()};
  return reporting::ejecutarInforme(
      p, informeInventario("REPORTE-INV-LOTESVEN", "INVLOTESVEN"), [&](common::ArchivoInforme& a) {
        ConsultaVentas q;
        q.abrir(p.conexion(), sql, valores);
        // An empty result leaves before the company record and before the total, so a total record
        // has at least one detail record ahead of it.
        if (q.fin()) {
          q.cerrar();
          return std::size_t{0};
        }
        a.escribir(RegistroInforme()
                       .agregar("|EMPRESA|")
                       .agregar(empresaInventario())
                       .agregar(kSepLote)
                       .agregar(desde)
                       .agregar(kSepLote)
                       .agregar(hasta)
                       .agregar(kSepLote));
        // Starts at zero and gathers the values as printed, row by row, in the same pass that
        // writes them.
        Decimal total;
        std::size_t filas = 0;
        for (; !q.fin(); q.siguiente(), ++filas) {
          const std::string cod = q.texto("det_cod", 20);
          // Product and warehouse names come from left joins with an empty text for a missing
          // match, so a lot whose product or warehouse has no master record is still listed,
          // without the name.
          const std::string nombre = q.texto("art_nombre", 100);
          // The mask has four digits and no place for a sign, hence the whole number without one.
          const Decimal bodega = q.numero("det_bod").truncate(0).abs();
          const std::string nombreBodega = q.texto("nombre", 100);
          const std::string lote = q.texto("lot_lote", 20);
          const std::string vence = q.texto("lot_fecven", 10);
          const Decimal saldo = q.numero("lot_saldo").truncate(2);
          // The average is taken per line and not weighted by quantity: lines at 10.00 and 20.00
          // give 15.00 whatever each one moved. With the sign removed here, the sign of the value
          // is that of the balance.
          const Decimal costo = q.numero("det_cosuni").truncate(2).abs();
          // The product keeps up to six decimals and is then cut, not rounded: a balance of 12.50
          // at 3.33 is 41.625 and prints 41.62.
          const Decimal valor = saldo.mul(costo, 6).truncate(2);
          // Adding the cut value, not the full product, makes the total equal the sum of the
          // printed rows.
          total += valor;
          a.escribir(RegistroInforme()
                         .agregar("|detalle|")
                         .agregar(cod, 20)
                         .agregar(kSepLote)
                         .agregar(nombre, 100)
                         .agregar(kSepLote)
                         .agregar(records::formatMask(bodega, "9999"))
                         .agregar(kSepLote)
                         .agregar(nombreBodega, 100)
                         .agregar(kSepLote)
                         .agregar(lote, 20)
                         .agregar(kSepLote)
                         .agregar(vence, 10)
                         .agregar(kSepLote)
                         .agregar(cifraVentas(saldo, kSaldoLote))
                         .agregar(kSepLote)
                         .agregar(cifraVentas(valor, kValorLote))
                         .agregar(kSepLote));
        }
        a.escribir(RegistroInforme()
                       .agregar("|total|")
                       .agregar(cifraVentas(total, kTotalLote))
                       .agregar(kSepLote));
        q.cerrar();
        // Counts the detail records only; the company and total records are left out.
        return filas;
      });
}

}  // namespace teskal::pos::reportes::inventario
