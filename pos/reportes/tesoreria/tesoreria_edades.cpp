// The ageing of receivables ("Cuentas por Cobrar - Edades") and payables
// ("Cuentas por Pagar - Edades") at a cut-off: per third party its open
// control documents, each balance in one of five columns of days past due
// (0-30, 31-60, 61-90, 91-120, over 120), a total per third party and one of
// the portfolio; detailed, summary or exportable. One implementation, two
// sets of values.
#include <array>
#include <string>
#include <vector>

#include "common/list_items.h"
#include "common/session_records.h"
#include "pos/reportes/tesoreria/tesoreria.h"
#include "pos/reportes/tesoreria/tesoreria_comun.h"
#include "reporting/cartera/edades.h"

namespace teskal::pos::reportes::tesoreria {
namespace {

using common::RegistroInforme;

// The SQL pieces are concatenated into the statement as they stand, so they must be fixed text and
// never panel input; what the user enters is bound instead.
struct ValoresEdades {
  const char* metodo;
  const char* plantilla;    // detailed; "R" summary, "E" exportable after it
  const char* cuentas;      // the chart's flag of the accounts read
  const char* saldo;        // the balance's sign
  const char* lineasVence;  // the lines whose due date is shown
};

constexpr ValoresEdades kCobrar{"REPORTE-TES-EDADESCXC", "TESCXCEDADES", "puc_tipo_cxc",
                                "movctb_det_YYYY.lmov_debito - movctb_det_YYYY.lmov_credito",
                                "movctb_det_YYYY.lmov_debito"};
// The subtraction is the reverse of the receivables', so an open debt is positive here too: 1,000
// credited less 400 debited leaves 600, and an advance of 250 shows as -250.
constexpr ValoresEdades kPagar{"REPORTE-TES-EDADESCXP", "TESCXPEDADES", "puc_tipo_cxp",
                               "movctb_det_YYYY.lmov_credito - movctb_det_YYYY.lmov_debito",
                               "movctb_det_YYYY.lmov_credito"};

// The statement up to its conditions; it binds the cut-off, the company and
// the cut-off again. The days count from the earliest due date of all the
// document's lines, or its earliest issue date for the company kind that
// asks so; a document without either is 0 days old.
std::string inicioEdades(const ValoresEdades& v, bool desdeEmision) {
  // The chart's year must match the voucher's: an account listed for 2023 and 2024 would otherwise
  // join twice and double its balance. rpad brings a short account such as 130505 to the chart's
  // 20 digits. The inner join to the control documents drops lines without one, while the outer
  // join keeps a line whose third party is unknown, with empty texts. datediff is positive once
  // past due: 31 for a date 31 days before the cut-off, -5 for one 5 days after it. The shown due
  // date skips the lines on the paying side.
  return std::string(
             "select movctb_det_YYYY.lmov_cta as lmov_cta, mae_puc.puc_nom as puc_nom,"
             " movctb_det_YYYY.lmov_ter as lmov_ter,"
             " ifnull(vterceros.ter_nombre, '') as ter_nombre,"
             " ifnull(vterceros.ter_dir, '') as ter_dir, ifnull(vterceros.ter_tel, '') as ter_tel,"
             " ifnull(vterceros.mun_nombre, '') as ter_mun, sum(") +
         v.saldo +
         ") as saldo,"
         " movctb_doc_YYYY.ldoc_tipdoc as ldoc_tipdoc, movctb_doc_YYYY.ldoc_num as ldoc_num,"
         " ifnull(date_format(min(movctb_doc_YYYY.ldoc_fecemi), '%Y/%m/%d'), '') as ldoc_fecemi,"
         " max(case when " +
         v.lineasVence +
         " > 0 then ifnull(date_format(movctb_doc_YYYY.ldoc_vence, '%Y/%m/%d'), '0001/01/01')"
         " else '0001/01/01' end) as ldoc_vence,"
         " ifnull(datediff(?, min(movctb_doc_YYYY." +
         (desdeEmision ? "ldoc_fecemi" : "ldoc_vence") +
         ")), 0) as dias"
         " from movctb_det_YYYY inner join movctb_cab_YYYY"
         " on movctb_det_YYYY.mov_id = movctb_cab_YYYY.id"
         " inner join mae_puc on movctb_cab_YYYY.empresa = mae_puc.empresa"
         " and rpad(movctb_det_YYYY.lmov_cta, 20, '0') = mae_puc.puc_cod"
         " inner join movctb_doc_YYYY on movctb_doc_YYYY.mov_id = movctb_det_YYYY.mov_id"
         " and movctb_doc_YYYY.lmov_id = movctb_det_YYYY.lmov_id"
         " left outer join vterceros on movctb_det_YYYY.lmov_ter = vterceros.ter_nit"
         " where movctb_cab_YYYY.empresa = ? and movctb_cab_YYYY.mov_fec <= ?"
         " and movctb_cab_YYYY.mov_estado = 'Activo'"
         " and mae_puc.puc_ano = year(movctb_cab_YYYY.mov_fec) and mae_puc." +
         v.cuentas + " = true";
}

std::string finEdades(bool porCodigo) {
  // Grouping nets a document's lines against its payments, and having drops those that reach zero,
  // such as 70 invoiced and 70 received. lmov_ter must sort ahead of account and document, because
  // escribirEdades closes a total whenever the third party changes; after ter_nombre it also keeps
  // apart two third parties with the same name.
  return std::string(
             " group by movctb_det_YYYY.lmov_cta, movctb_det_YYYY.lmov_ter,"
             " movctb_doc_YYYY.ldoc_tipdoc, movctb_doc_YYYY.ldoc_num, mae_puc.puc_nom,"
             " vterceros.ter_nombre, vterceros.ter_dir, vterceros.ter_tel, vterceros.mun_nombre"
             " having saldo <> 0 order by ") +
         (porCodigo ? "" : "ter_nombre, ") + "lmov_ter, lmov_cta, ldoc_tipdoc, ldoc_num";
}

using ColumnasEdad = std::array<Decimal, 5>;

RegistroInforme& columnasEdad(RegistroInforme& r, const ColumnasEdad& c) {
  // All five amounts are written, zeros included, so that the columns keep their place in the
  // record.
  for (const Decimal& v : c) r.agregar(montoTes(v)).agregar(kSepTes);
  return r;
}

// The numeric id decides where one third party ends and the next begins; nit is the same number
// already masked for printing.
struct TerceroEdad {
  Decimal id;
  std::string nit, nombre, dir, tel, mun;
};

// Detallado writes a heading, the documents and a total per third party; Resumen only the totals;
// Exportable only the documents, without third-party or portfolio totals. The opening company
// record goes out in all three.
enum class FormaEdades { Detallado, Resumen, Exportable };

// Expects the query to stand on its first row, as correrTes ensures. Returns the number of
// documents read, which in a summary is more than the lines printed when a third party has
// several.
std::size_t escribirEdades(common::ArchivoInforme& a, ConsultaVentas& q, const CarteraTes& c,
                           FormaEdades forma) {
  a.escribir(RegistroInforme()
                 .agregar("¬EMPRESA¬")
                 .agregar(empresaTes())
                 .agregar(kSepTes)
                 .agregar(c.corte)
                 .agregar(kSepTes)
                 .agregar(common::posiciones(c.tipTer, 1, 30))
                 .agregar(kSepTes));
  const bool porTercero = forma != FormaEdades::Exportable;
  struct Fila {
    std::string cta, pucNom, tipdoc, num, emision, vence;
    TerceroEdad ter;
    std::int64_t dias = 0;
    Decimal saldo;
  } f;
  // Copies the current row into f, overwriting the previous one. The balance is cut to two
  // decimals before it is added up, so the totals agree with the printed lines.
  auto leer = [&] {
    f.cta = q.texto("lmov_cta", 20);
    f.pucNom = q.texto("puc_nom", 50);
    f.ter.id = q.numero("lmov_ter").truncate(0);
    f.ter.nit = nitTes(f.ter.id);
    f.ter.nombre = q.texto("ter_nombre", 50);
    f.ter.dir = q.texto("ter_dir", 30);
    f.ter.tel = q.texto("ter_tel", 20);
    f.ter.mun = q.texto("ter_mun", 20);
    f.tipdoc = q.texto("ldoc_tipdoc", 5);
    f.num = q.texto("ldoc_num", 18);
    f.emision = q.texto("ldoc_fecemi", 10);
    f.vence = q.texto("ldoc_vence", 10);
    f.dias = q.numero("dias").truncate(0).toInt64();
    f.saldo = q.numero("saldo").truncate(2);
  };
  bool hayTercero = false;
  TerceroEdad actual;
  Decimal totalTercero, totalCartera;
  ColumnasEdad edadTercero{}, edadCartera{};
  std::size_t filas = 0;
  leer();
  while (true) {
    // hayTercero forces the opening on the first row, whose id could equal the default one in
    // actual.
    if (porTercero && (!hayTercero || !(f.ter.id == actual.id))) {
      if (forma == FormaEdades::Detallado)
        a.escribir(RegistroInforme()
                       .agregar("¬cliente¬")
                       .agregar(f.ter.nit)
                       .agregar(kSepTes)
                       .agregar(f.ter.nombre)
                       .agregar(kSepTes)
                       .agregar(f.ter.dir)
                       .agregar(kSepTes)
                       .agregar(f.ter.tel)
                       .agregar(kSepTes)
                       .agregar(f.ter.mun)
                       .agregar(kSepTes));
      hayTercero = true;
      // A copy is kept because f will already hold the next third party when this one's total is
      // written.
      actual = f.ter;
      totalTercero = Decimal();
      edadTercero = ColumnasEdad{};
    }
    ColumnasEdad columnas{};
    const int col = reporting::columnaEdad(f.dias);
    // With a negative column number the balance enters no column but still counts in both totals,
    // so the five columns can add up to less than the total beside them.
    if (col >= 0) {
      const auto k = static_cast<std::size_t>(col);
      columnas[k] = f.saldo;
      edadTercero[k] = edadTercero[k] + f.saldo;
      edadCartera[k] = edadCartera[k] + f.saldo;
    }
    if (forma != FormaEdades::Resumen) {
      RegistroInforme r;
      r.agregar("¬detalle¬")
          .agregar(f.cta)
          .agregar(kSepTes)
          .agregar(f.pucNom)
          .agregar(kSepTes)
          .agregar(f.ter.nit)
          .agregar(kSepTes)
          .agregar(f.ter.nombre)
          .agregar(kSepTes);
      // Five pairs of code and name this report leaves blank.
      for (std::size_t largo : {5, 50, 5, 50, 5, 50, 5, 50, 16, 50})
        r.agregar(std::string(largo, ' ')).agregar(kSepTes);
      // The days are printed without their sign and the mark next to them tells the side: 45 gives
      // "V ", -5 gives "xV".
      r.agregar(f.tipdoc)
          .agregar(kSepTes)
          .agregar(f.num)
          .agregar(kSepTes)
          .agregar(f.emision)
          .agregar(kSepTes)
          .agregar(f.vence)
          .agregar(kSepTes)
          .agregar(diasTes(f.dias))
          .agregar(kSepTes)
          .agregar(marcaTes(f.dias))
          .agregar(kSepTes)
          .agregar(montoTes(f.saldo))
          .agregar(kSepTes);
      a.escribir(columnasEdad(r, columnas));
    }
    ++filas;
    totalTercero = totalTercero + f.saldo;
    totalCartera = totalCartera + f.saldo;
    q.siguiente();
    const bool fin = q.fin();
    // At the end there is no row to read and f keeps the last one, which is why the test below
    // needs fin as well as the change of id.
    if (!fin) leer();
    // The total is written once the next row is read, and names the third
    // party it closes.
    if (porTercero && (fin || !(f.ter.id == actual.id))) {
      RegistroInforme r;
      r.agregar("¬totcliente¬");
      // The summary has no heading record, so its total has to carry the id and name itself.
      if (forma == FormaEdades::Resumen)
        r.agregar(actual.nit).agregar(kSepTes).agregar(actual.nombre).agregar(kSepTes);
      r.agregar(montoTes(totalTercero)).agregar(kSepTes);
      a.escribir(columnasEdad(r, edadTercero));
    }
    if (fin) break;
  }
  if (porTercero) {
    RegistroInforme r;
    r.agregar("¬totcartera¬").agregar(montoTes(totalCartera)).agregar(kSepTes);
    a.escribir(columnasEdad(r, edadCartera));
  }
  return filas;
}

bool reporteEdades(reporting::PanelInformes& p, const ValoresEdades& v) {
  const CarteraTes c = leerCarteraTes(p);
  const bool exporta = p.check("ChkExporta").value() != 0;
  const bool detallado = p.check("ChkDetallado").value() == 1;
  // Exporting wins over detail when both boxes are ticked, and the template's suffix below follows
  // the same precedence: for receivables TESCXCEDADESE, TESCXCEDADES or TESCXCEDADESR. The two
  // choices must change together, since each form writes different records.
  const FormaEdades forma = exporta     ? FormaEdades::Exportable
                            : detallado ? FormaEdades::Detallado
                                        : FormaEdades::Resumen;
  const std::string plantilla = std::string(v.plantilla) + (exporta ? "E" : detallado ? "" : "R");
  // These three values match the placeholders of inicioEdades in order. The conditions are added
  // next, to both the text and the values, and must stay between the where clause and the
  // grouping.
  std::vector<data::Value> valores = {c.corte, linkageEmpresa().codigo.value(), c.corte};
  std::string sql = inicioEdades(v, c.desdeEmision);
  sql += condicionesCarteraTes(p, c, valores);
  sql += finEdades(c.porCodigo);
  return correrTes(
      p, v.metodo, plantilla, sql, valores, c.ano,
      [&](common::ArchivoInforme& a, ConsultaVentas& q) { return escribirEdades(a, q, c, forma); });
}

}  // namespace

// Gives the statement without the panel's optional conditions, aged by due date and ordered by
// code. The table names still hold YYYY, and the three opening values remain to be bound.
std::string sentenciaEdades(bool cobrar) {
  return inicioEdades(cobrar ? kCobrar : kPagar, false) + finEdades(true);
}

bool reporteTesEdadesCxc(reporting::PanelInformes& p) { return reporteEdades(p, kCobrar); }
bool reporteTesEdadesCxp(reporting::PanelInformes& p) { return reporteEdades(p, kPagar); }

}  // namespace teskal::pos::reportes::tesoreria
