// The sales by VAT rate: the active invoices' and credit notes' lines of the
// range per VAT code and rate, their quantity, sale totals (a note's
// negative), discounts, and the VAT and total of their signed net, rounded
// to whole units by the server. The amounts print without their sign.
#include "reporting/ventas/ventas_analisis.h"

#include "common/session/session_records.h"
#include "platform/data/year.h"
#include "platform/records/mask.h"
#include "reporting/formato_informe.h"
#include "reporting/periodo_informe.h"
#include "reporting/ventas/ventas.h"

namespace teskal::reporting {
namespace {

// The outer parentheses let the statement multiply the whole net by the rate. An invoice line of
// 1,000 with a discount of 100 at 5 % nets 900, giving 45 of VAT and 945 in total.
constexpr const char* kNetoIva =
    "(if(mae_comprobantes.com_not = TRUE,movinv_ven_YYYY.ven_total*-1,movinv_ven_YYYY.ven_total) "
    "- movinv_ven_YYYY.ven_desc_val ) ";

// Every YYYY must be replaced by a year before use, and the three marks take the company, the
// start and the end, in that order. Rounding is applied to each group's sum, not line by line, so
// cents add up first. The outer join to the sale rows keeps a line that has none: its quantity
// counts and its null amounts are ignored by the sums.
std::string sentenciaIva() {
  return std::string(
             "SELECT sum(movinv_det_YYYY.det_cantidad) AS cantidad, movinv_det_YYYY.det_codiva, "
             "movinv_det_YYYY.det_poriva, "
             "sum(if(mae_comprobantes.com_not = TRUE,movinv_ven_YYYY.ven_total*-1,"
             "movinv_ven_YYYY.ven_total)) AS subtotal, "
             "sum(movinv_ven_YYYY.ven_desc_val) AS descuento, round(sum(") +
         kNetoIva + "* movinv_det_YYYY.det_poriva / 100 ),0) as iva, round(sum(" + kNetoIva +
         "* ( 1 + ( movinv_det_YYYY.det_poriva / 100 ) )),0) as total "
         "FROM movinv_det_YYYY INNER JOIN movinv_cab_YYYY ON movinv_det_YYYY.cab_id = "
         "movinv_cab_YYYY.cab_id "
         "LEFT OUTER JOIN mae_comprobantes ON movinv_cab_YYYY.empresa = mae_comprobantes.empresa "
         "AND movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod "
         "LEFT OUTER JOIN movinv_ven_YYYY ON movinv_det_YYYY.cab_id = movinv_ven_YYYY.cab_id AND "
         "movinv_det_YYYY.det_id = movinv_ven_YYYY.det_id "
         "WHERE movinv_cab_YYYY.empresa = ? AND movinv_cab_YYYY.cab_estado = 'Activo' AND "
         "movinv_cab_YYYY.cab_fec between ? AND ? AND (mae_comprobantes.com_fac = TRUE OR "
         "mae_comprobantes.com_not = TRUE) "
         "GROUP BY movinv_det_YYYY.det_codiva, movinv_det_YYYY.det_poriva ORDER BY det_poriva";
}

}  // namespace

bool reporteVenIva(PanelInformes& f) {
  const PeriodoInforme periodo = leerPeriodo(f);
  // The year is written into the text because table names cannot be bound. The values follow the
  // order of the statement's marks, and the method name keeps its default, "OpenRS".
  const CorridaVentas corrida{"VENIVA",
                              enMinusculas(data::substituteYear(sentenciaIva(), periodo.ano)),
                              {linkageEmpresa().codigo.value(), periodo.inicial, periodo.final_},
                              Encabezado::A,
                              periodo.inicial,
                              periodo.final_};
  return correrVentas(f, corrida, [](ArchivoInforme& a, const data::Recordset& rs) {
    // The quantity is the one figure that keeps its sign, through the floating "-" of its mask: -1
    // prints as "-1.000".
    const Decimal cantidad = columnaVentas(rs, "cantidad").decimal();
    const std::string codigo = columnaVentas(rs, "det_codiva").str(1);
    const Decimal porcentaje = columnaVentas(rs, "det_poriva").decimal();
    RegistroInforme r;
    r.agregar("|detalle|")
        .agregar(records::formatMask(cantidad.truncate(3), "---,---,---,--9.999"))
        .agregar("|")
        .agregar(codigo)
        .agregar("|")
        .agregar(records::formatMask(porcentaje.abs(), "Z9.99"))
        .agregar("|");
    // Subtotal and discount come from the server with their decimals, so the cut matters here:
    // 1,596.64 prints as 1,596. VAT and total arrive already rounded. Each column is read in its
    // own statement, so its name is the one set while it is converted.
    r.agregar(records::formatMask(columnaVentas(rs, "subtotal").decimal().abs().truncate(0),
                                  "ZZ,ZZZ,ZZZ,ZZZ,ZZ9"))
        .agregar("|");
    // These two share a 15-place mask; subtotal and total take 18.
    for (const char* c : {"descuento", "iva"})
      r.agregar(
           records::formatMask(columnaVentas(rs, c).decimal().abs().truncate(0), "ZZZ,ZZZ,ZZZ,ZZ9"))
          .agregar("|");
    r.agregar(records::formatMask(columnaVentas(rs, "total").decimal().abs().truncate(0),
                                  "ZZ,ZZZ,ZZZ,ZZZ,ZZ9"))
        .agregar("|");
    a.escribir(r);
  });
}

}  // namespace teskal::reporting
