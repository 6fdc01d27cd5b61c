// The legalisation of provisional warehouses ("Legalizacion bodegas
// provisionales", INVLEGALIZA): the active lines of the start date's year
// that carry a legalising voucher, one heading per legalising voucher, with
// the quantity legalised and what the legalisation does with the line.
// Marker "|". The dates go into the header only.
#include <algorithm>
#include <string>

#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "pos/reportes/listados/listados.h"

namespace teskal::pos::reportes::listados {
namespace {

// A line not legalised carries an empty type (the column's default, as a
// sale leaves it), blanks, or an apostrophe alone; none of them is listed,
// nor a NULL one.
constexpr const char* kSqlLegalizacion =
    "SELECT movinv_cab_YYYY.cab_tip, movinv_cab_YYYY.cab_num, movinv_cab_YYYY.cab_fec,"
    " movinv_det_YYYY.det_cod, movinv_det_YYYY.det_cantidad, movinv_det_YYYY.det_cosuni,"
    " movinv_det_YYYY.det_total, movinv_det_YYYY.det_bod, movinv_det_YYYY.det_com_leg,"
    " movinv_det_YYYY.det_num_leg, movinv_det_YYYY.det_cantidad_leg,"
    " CASE WHEN det_cantidad >= 0 THEN 'Genera Salida sobre la misma bodega'"
    " ELSE 'Modifica registro a Bodega de Legalización y costo actual' END AS leg_comenta"
    " FROM movinv_det_YYYY INNER JOIN movinv_cab_YYYY"
    " ON movinv_det_YYYY.cab_id = movinv_cab_YYYY.cab_id"
    " WHERE movinv_cab_YYYY.empresa = ? AND movinv_cab_YYYY.cab_estado = 'Activo'"
    " AND TRIM(movinv_det_YYYY.det_com_leg) NOT IN ('', '''')"
    " ORDER BY det_com_leg, det_num_leg, cab_tip, cab_num, movinv_det_YYYY.det_id";

// The floating minus signs leave a place for the sign, so a returned quantity of -2.5 prints as
// -2.500, against the right edge of the column. The quantity of the line and the quantity
// legalised share this mask.
constexpr const char* kCantidadLegaliza = "---,---,---,--9.999";  // 19
constexpr const char* kCostoLegaliza = "ZZZ,ZZZ,ZZZ,ZZ9.99";      // 18, no sign
// Totals float their sign as the quantities do: -1234.5 prints as -1,234.50.
constexpr const char* kTotalLegaliza = "--,---,---,---,--9.99";   // 21

}  // namespace

// Fills the shared report fields from the two date pickers, then leaves the query, the header and
// the file to correrListado, whose result it returns. The callback receives one row at a time and
// writes one or two records for it.
bool reporteLegalizacion(PanelInformes& p) {
  const std::string desde = ventas::fechaVentas(p.datePicker("DTPicker1"));
  const std::string hasta = ventas::fechaVentas(p.datePicker("DTPicker2"));
  auto& campos = reporting::camposInformes();
  // The first four characters of the start date choose the yearly tables, so this must be set
  // before the statement is built below. A range from 2023-11-20 to 2024-03-05 reads
  // movinv_cab_2023 and movinv_det_2023 alone.
  campos.ano = desde.substr(0, 4);
  campos.fechaInicial = desde;
  campos.fechaFinal = hasta;
  // Every listed line has a type, so the first heads its voucher.
  std::string clave(23, ' ');
  // The year goes into the table names, which cannot be bound; the company is bound to the single
  // placeholder. The callback holds clave by reference, so the heading state carries over from row
  // to row.
  return correrListado(p, "REPORTE-LEGALIZACION", "INVLEGALIZA",
                       data::substituteYear(kSqlLegalizacion, campos.ano.str()), {empresa()},
                       {registroEmpresa("|", {desde, hasta})},
                       [&](ArchivoInforme& a, const ConsultaVentas& q) {
                         const std::string tipo = q.texto("cab_tip", 5);
                         const std::string numero = q.texto("cab_num", 18);
                         std::string fecha = q.texto("cab_fec", 10);
                         // The listing shows dates with slashes: 2024-03-05 becomes 2024/03/05.
                         std::replace(fecha.begin(), fecha.end(), '-', '/');
                         const std::string producto = q.texto("det_cod", 20);
                         // Cut, not rounded, to the three decimals of the mask: 1.2345 would give
                         // 1.234. The sign stays, since it is also what picks the comment in the
                         // query.
                         const Decimal cantidad = q.numero("det_cantidad").truncate(3);
                         // The cost mask has no place for a sign, so the absolute value is taken
                         // first.
                         const Decimal costo = q.numero("det_cosuni").abs().truncate(2);
                         const Decimal total = q.numero("det_total").truncate(2);
                         // Printed through a mask of four nines, so warehouse 9 appears as 0009.
                         const Decimal bodega = q.numero("det_bod").abs().truncate(0);
                         const std::string tipoLeg = q.texto("det_com_leg", 5);
                         const std::string numeroLeg = q.texto("det_num_leg", 18);
                         const Decimal legalizada = q.numero("det_cantidad_leg").truncate(3);
                         // The comment for negative quantities has 57 characters and does not fit
                         // whole in the 50 taken here; the one for the rest has 35.
                         const std::string comentario = q.texto("leg_comenta", 50);
                         // The key is 5 characters of type and 18 of number, the 23 blanks clave
                         // starts with. Comparing with the previous row is enough because the
                         // query sorts by these two columns first; under another order a voucher
                         // would be headed more than once. Two lines under LEG 5 and one under LEG
                         // 6 give two headings and three details.
                         if (tipoLeg + numeroLeg != clave) {
                           a.escribir(RegistroInforme()
                                          .agregar("|comleg|")
                                          .agregar(tipoLeg)
                                          .agregar("|")
                                          .agregar(numeroLeg)
                                          .agregar("|"));
                           clave = tipoLeg + numeroLeg;
                         }
                         // Written for each row, after its heading if it has one. A line of 4
                         // units legalised for 1.5 shows both figures, 4.000 and 1.500.
                         a.escribir(RegistroInforme()
                                        .agregar("|detalle|")
                                        .agregar(tipo)
                                        .agregar("|")
                                        .agregar(numero)
                                        .agregar("|")
                                        .agregar(fecha)
                                        .agregar("|")
                                        .agregar(producto)
                                        .agregar("|")
                                        .agregar(ventas::cifraVentas(cantidad, kCantidadLegaliza))
                                        .agregar("|")
                                        .agregar(ventas::cifraVentas(costo, kCostoLegaliza))
                                        .agregar("|")
                                        .agregar(ventas::cifraVentas(total, kTotalLegaliza))
                                        .agregar("|")
                                        .agregar(records::formatMask(bodega, "9999"))
                                        .agregar("|")
                                        .agregar(ventas::cifraVentas(legalizada, kCantidadLegaliza))
                                        .agregar("|")
                                        .agregar(comentario)
                                        .agregar("|"));
                       });
}

}  // namespace teskal::pos::reportes::listados
