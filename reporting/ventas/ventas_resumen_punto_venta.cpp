// The invoicing summary as TeskalPOS's tree prints it: every invoice with
// its accounting lines' sums and its payment forms ("Resumen de
// Facturación", VENFACRESPOS). One statement on the start date's year
// tables, every panel value bound; records separated by "¬".
#include <string>
#include <vector>

#include "common/report/informe_comun.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/year.h"
#include "reporting/condicion_terceros.h"
#include "reporting/entradas_lista.h"
#include "reporting/periodo_informe.h"
#include "reporting/registro_reportes.h"
#include "reporting/ventas/consulta_punto_venta.h"
#include "reporting/ventas/ventas.h"

namespace teskal::reporting {
namespace {

// An empty string counts as blank too, since the search finds nothing in it.
bool blancoFacturacion(const std::string& s) {
  return s.find_first_not_of(' ') == std::string::npos;
}

// The voucher type, zone and seller of the lists, each only when chosen.
std::string filtrosListas(PanelInformes& p, std::vector<data::Value>& valores) {
  std::string sql;
  // Each condition and its value are added in the same pass, so the placeholders and the values
  // stay in the same order. In both lists the code is the first five characters of the entry.
  for (auto [lista, columna] :
       {std::pair{"CboTipoCom", "cab_tip"}, std::pair{"CboZon", "cab_zon"}}) {
    const std::string e = p.combo(lista).text();
    if (blancoFacturacion(e)) continue;
    sql.append(" and movinv_cab_YYYY.").append(columna).append(" = ?");
    valores.emplace_back(entrada::campo(e, 1, 5));
  }
  const std::string vendedor = p.combo("CboVen").text();
  if (!blancoFacturacion(vendedor)) {
    sql += " and movinv_cab_YYYY.cab_ven = ?";
    // The seller is compared by number, not by the name shown: the 18 characters from position 101
    // of the entry are turned into a Decimal.
    valores.emplace_back(Decimal::fromString(entrada::campo(vendedor, 101, 18)));
  }
  return sql;
}

// METODO-ERROR keeps the label the last step set: the run names none.
common::Informe informeFacturacion(const char* plantilla) {
  common::Informe i("", plantilla);
  i.tituloSinRegistros = "Teskal - Valida Reportes";
  i.estiloSinRegistros = 16;
  // A failed step leaves the data file begun, closed, as it stands.
  i.dejaArchivoSiFalla = true;
  return i;
}

// The caller reaches this only once the statement has given a row, so a run with no rows writes no
// company record.
void encabezadoFacturacion(common::ArchivoInforme& a, const PeriodoInforme& per) {
  const auto& empresa = linkageEmpresa();
  a.escribir(RegistroInforme()
                 .agregar("¬EMPRESA¬")
                 .agregar(common::sinBlancosFinales(empresa.nombre.str() + empresa.texto.str()))
                 .agregar(kSepVentas)
                 .agregar(per.inicial)
                 .agregar(kSepVentas)
                 .agregar(per.final_)
                 .agregar(kSepVentas));
}

// --- "Resumen de Facturación"

#define TESKAL_SUMA_LINEA(expr, tipo)                                                     \
  "if(movinv_cab_YYYY.cab_estado = 'Activo', sum(if(movctb_det_YYYY.lmov_tiplin = '" tipo \
  "', " expr ", 0)), 0)"

// The text stops inside the WHERE clause so that the list and third party conditions can be
// appended with "and". Accounting lines are joined to payment rows, which would multiply the sums,
// but grouping by payment id leaves each line once per group. Every payment row therefore carries
// the full sums of its document. A voided invoice stays listed, with zero sums and payments and a
// fixed text for the name; an invoice without payments gives one row with an empty type and 0.
constexpr const char* kSqlResumenFac =
    "select movinv_cab_YYYY.cab_tip, movinv_cab_YYYY.cab_num,"
    " date_format(movinv_cab_YYYY.cab_fec, '%Y/%m/%d') as cab_fec,"
    " movinv_cab_YYYY.cab_hor, movinv_cab_YYYY.cab_nit,"
    " if(movinv_cab_YYYY.cab_estado = 'Activo', vterceros.ter_nombre, '** Anulado **') as "
    "ter_nombre,"
    " " TESKAL_SUMA_LINEA("movctb_det_YYYY.lmov_credito", "ST") " as subtotal,"
    " " TESKAL_SUMA_LINEA("movctb_det_YYYY.lmov_debito", "DS") " as descuento,"
    " " TESKAL_SUMA_LINEA("movctb_det_YYYY.lmov_credito", "IV") " as iva,"
    " " TESKAL_SUMA_LINEA("movctb_det_YYYY.lmov_debito", "RF") " as rf,"
    " " TESKAL_SUMA_LINEA("movctb_det_YYYY.lmov_debito", "RV") " as rv,"
    " " TESKAL_SUMA_LINEA("movctb_det_YYYY.lmov_debito", "RC") " as rc,"
    " " TESKAL_SUMA_LINEA("movctb_det_YYYY.lmov_debito - movctb_det_YYYY.lmov_credito",
                          "CXC") " as cxc,"
    " ifnull(movinv_fpg_YYYY.fpg_tipo, '') as fpg_tipo,"
    " if(movinv_cab_YYYY.cab_estado = 'Activo', ifnull(movinv_fpg_YYYY.fpg_valor, 0), 0) as "
    "fpg_valor,"
    " ifnull(movinv_fpg_YYYY.fpg_puc, '') as fpg_puc, ifnull(mae_puc.puc_nom, '') as puc_nom"
    " from movctb_det_YYYY inner join movctb_cab_YYYY on movctb_det_YYYY.mov_id = "
    "movctb_cab_YYYY.id"
    " inner join movinv_cab_YYYY on movinv_cab_YYYY.empresa = movctb_cab_YYYY.empresa"
    " and movinv_cab_YYYY.cab_tip = movctb_cab_YYYY.mov_tipo"
    " and movinv_cab_YYYY.cab_num = movctb_cab_YYYY.mov_num"
    " and movinv_cab_YYYY.cab_fec = movctb_cab_YYYY.mov_fec"
    " left outer join vterceros on movinv_cab_YYYY.cab_nit = vterceros.ter_nit"
    " left outer join mae_comprobantes on movinv_cab_YYYY.empresa = mae_comprobantes.empresa"
    " and movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod"
    " left outer join movinv_fpg_YYYY on movinv_cab_YYYY.cab_id = movinv_fpg_YYYY.cab_id"
    " left outer join mae_puc on movinv_cab_YYYY.empresa = mae_puc.empresa"
    " and mae_puc.puc_ano = year(movinv_cab_YYYY.cab_fec)"
    " and mae_puc.puc_cod = rpad(movinv_fpg_YYYY.fpg_puc, 20, '0')"
    " where movinv_cab_YYYY.empresa = ? and mae_comprobantes.com_fac = true";

// One row per document and payment row: the payment row's id keeps two
// equal payments of one document apart.
constexpr const char* kAgruparResumen =
    " and movinv_cab_YYYY.cab_fec between ? and ?"
    " group by movinv_cab_YYYY.cab_id, movinv_cab_YYYY.cab_tip, movinv_cab_YYYY.cab_num,"
    " movinv_cab_YYYY.cab_fec, movinv_cab_YYYY.cab_hor, movinv_cab_YYYY.cab_nit,"
    " movinv_cab_YYYY.cab_estado, vterceros.ter_nombre, movinv_fpg_YYYY.fpg_id,"
    " movinv_fpg_YYYY.fpg_tipo, movinv_fpg_YYYY.fpg_valor, movinv_fpg_YYYY.fpg_puc,"
    " mae_puc.puc_nom"
    " order by movinv_cab_YYYY.cab_tip, movinv_cab_YYYY.cab_num, movinv_cab_YYYY.cab_fec,"
    " movinv_cab_YYYY.cab_hor, movinv_fpg_YYYY.fpg_id";

#undef TESKAL_SUMA_LINEA

// None of these masks has decimals, while the amounts are added with two. A printed total can thus
// differ by some units from the sum of the printed lines.
constexpr const char* kMontoResumen = " ZZ,ZZZ,ZZZ,ZZ9";       // 15, no sign
constexpr const char* kMontoResumenSigno = "---,---,---,--9";  // 15
constexpr const char* kNitResumen = "ZZ,ZZZ,ZZZ,ZZZ,ZZZ";      // 14 digits in 18

// The sign is dropped before formatting because the mask has no place for it.
std::string montoResumen(const Decimal& v) { return cifraVentas(v.abs(), kMontoResumen); }

// hh:mm of a time read as hhmmss, the hour's leading zero blank.
std::string horaResumen(const std::string& hora) {
  std::string d;
  for (char c : hora)
    if (c >= '0' && c <= '9') d += c;
  // Missing digits are filled with zeros on the left: "7:05:00" gives "70500", then "070500", and
  // prints " 7:05". The min keeps the unsigned subtraction from wrapping when there are more than
  // six digits.
  d = std::string(6 - std::min<std::size_t>(6, d.size()), '0') + d.substr(0, 6);
  std::string h = d.substr(0, 2);
  // Midnight loses both digits, so "00:15:00" prints as two blanks and ":15"; other hours lose
  // just a leading zero.
  if (h == "00")
    h = "  ";
  else if (h[0] == '0')
    h[0] = ' ';
  return h + ":" + d.substr(2, 2);
}

// Places 0 to 6 follow the order of kLineas in escribirResumen; place 7 holds the payments.
struct TotalesResumen {
  Decimal v[8];
};

std::size_t escribirResumen(common::ArchivoInforme& a, ConsultaVentas& q,
                            const PeriodoInforme& per) {
  encabezadoFacturacion(a, per);
  // This order sets both the printed columns and the places in the totals. The receivable must
  // stay last, as the adding below treats index 6 apart.
  static const char* const kLineas[] = {"subtotal", "descuento", "iva", "rf", "rv", "rc", "cxc"};
  TotalesResumen t;
  std::string tipAnterior, numAnterior;
  std::size_t filas = 0;
  for (; !q.fin(); q.siguiente()) {
    ++filas;
    const std::string tip = q.texto("cab_tip", 5);
    const std::string num = q.texto("cab_num", 18);
    const std::string fec = q.texto("cab_fec", 10);
    const std::string hor = q.texto("cab_hor", 8);
    const Decimal nit = q.numero("cab_nit").truncate(0);
    const std::string nombre = q.texto("ter_nombre", 100);
    Decimal lineas[7];
    for (int i = 0; i < 7; ++i) lineas[i] = q.numero(kLineas[i]).truncate(2);
    const std::string fpgTipo = q.texto("fpg_tipo", 10);
    const Decimal fpgValor = q.numero("fpg_valor").truncate(2);
    q.texto("fpg_puc", 20);
    q.texto("puc_nom", 50);
    RegistroInforme r;
    // The statement's order brings the rows of one document together, so comparing with the
    // previous one is enough. An invoice of 100,000 paid with 60,000 and 40,000 comes as two rows,
    // both with subtotal 100,000: the first prints the detail with 60,000, the second a payment
    // record with 40,000. Adding the sums in the detail branch alone keeps the subtotal at
    // 100,000.
    if (filas > 1 && tip == tipAnterior && num == numAnterior) {
      r.agregar("¬fpago¬");
    } else {
      r.agregar("¬detalle¬")
          .agregar(tip)
          .agregar(kSepVentas)
          .agregar(num)
          .agregar(kSepVentas)
          .agregar(fec)
          .agregar(kSepVentas)
          .agregar(horaResumen(hor))
          .agregar(kSepVentas)
          .agregar("  " + cifraVentas(nit, kNitResumen))
          .agregar(kSepVentas)
          .agregar(nombre)
          .agregar(kSepVentas);
      // The six line-type sums are read without their sign; the receivable
      // is read with it. The totals hold magnitudes: each sum keeps no sign.
      for (int i = 0; i < 7; ++i) {
        r.agregar(montoResumen(lineas[i])).agregar(kSepVentas);
        // With 2,000 so far, a discount of -500 gives 2,500; with 1,000 so far, a receivable of
        // -300 gives 700.
        t.v[i] = (t.v[i] + (i < 6 ? lineas[i].abs() : lineas[i])).abs();
      }
      tipAnterior = tip;
      numAnterior = num;
    }
    // Both kinds of record end with the payment, so the first payment shares the detail's record.
    r.agregar(fpgTipo)
        .agregar(kSepVentas)
        .agregar(cifraVentas(fpgValor, kMontoResumenSigno))
        .agregar(kSepVentas);
    // Unlike the sums, the payment differs on each row, so it is added every time, and with its
    // sign.
    t.v[7] += fpgValor;
    a.escribir(r);
  }
  if (filas == 0) return 0;
  RegistroInforme r;
  r.agregar("¬total¬");
  for (int i = 0; i < 7; ++i) r.agregar(montoResumen(t.v[i])).agregar(kSepVentas);
  r.agregar(cifraVentas(t.v[7], kMontoResumenSigno)).agregar(kSepVentas);
  a.escribir(r);
  // Rows are counted, not invoices: one with three payments counts as three.
  return filas;
}

// The values must follow the placeholders: company in sqlBase, then lists, third parties, and the
// two dates that sqlFin asks for. A new condition has to add its value at the matching point.
template <class Escribir>
bool reporteFacturacion(PanelInformes& p, const char* plantilla, const char* sqlBase,
                        const char* sqlFin, const char* columnaTercero, Escribir escribir) {
  const PeriodoInforme per = leerPeriodo(p);
  std::vector<data::Value> valores = {linkageEmpresa().codigo.value()};
  std::string sql = sqlBase + filtrosListas(p, valores);
  // A null column leaves the third party condition out.
  if (columnaTercero)
    sql +=
        condicionTercerosEnlazada(p.text("TxtTer").text().substr(0, 500), columnaTercero, valores);
  sql += sqlFin;
  valores.emplace_back(per.inicial);
  valores.emplace_back(per.final_);
  const std::string ano = camposInformes().ano.str();
  return ejecutarInforme(p, informeFacturacion(plantilla), [&](common::ArchivoInforme& a) {
    ConsultaVentas q;
    // The year goes in last, over the joined text, because the conditions and the ending name year
    // tables too.
    q.abrir(p.conexion(), data::substituteYear(sql, ano), valores);
    if (q.fin()) {
      q.cerrar();
      return std::size_t{0};
    }
    // The writer receives the query already on its first row and must not advance before reading
    // it.
    const std::size_t n = escribir(a, q, per);
    q.cerrar();
    return n;
  });
}

}  // namespace

// The third party condition works before grouping, so an invoice with no accounting line of those
// third parties is left out altogether.
bool reporteVenResumenPuntoDeVenta(PanelInformes& p) {
  // Only the voucher lines of the third parties given are summed.
  return reporteFacturacion(p, "VENFACRESPOS", kSqlResumenFac, kAgruparResumen,
                            "movctb_det_YYYY.lmov_ter", escribirResumen);
}

}  // namespace teskal::reporting
