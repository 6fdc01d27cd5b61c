// The movement listings of the point of sale: the totals by account of the
// period's active vouchers ("Totales de Movimiento", CTBMOVRS) and the
// vouchers with their lines ("Comprobantes de Movimiento", CTBMOVD1). One
// statement each on the start date's year tables, every value bound.
#include <cstdint>
#include <vector>

#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "pos/reportes/contabilidad/contabilidad.h"
#include "pos/reportes/contabilidad/contabilidad_comun.h"
#include "reporting/contabilidad/comprobantes_movimiento.h"

namespace teskal::pos::reportes::contabilidad {
namespace {

using common::RegistroInforme;

// CboTipoCom's entry (120) and its voucher code, blank-trimmed; empty: every type.
struct TipoComprobante {
  std::string entrada, codigo;
};
// The code is cut from the entry already widened to 120, so its first five positions exist even
// when nothing is chosen. An entry beginning "NT" gives the code "NT", and a blank one gives an
// empty code.
TipoComprobante tipoDelPanel(reporting::PanelInformes& p) {
  TipoComprobante t;
  t.entrada = anchoCtb(p.combo("CboTipoCom").text(), 120);
  t.codigo = recorteCtb(t.entrada.substr(0, 5));
  return t;
}

// The chart stores its codes filled with zeros to 20 digits, so account 110505 is looked up as
// 11050500000000000000. The outer join keeps the lines whose account has no chart row for the
// voucher's year, and sin_plan marks them. The text ends inside its where clause because
// sentenciaListado may add one more condition to it.
constexpr const char* kSqlTotales =
    "select movctb_det_YYYY.lmov_cta,"
    " if(mae_puc.puc_cod is null, '*** Error en Cuenta ***', mae_puc.puc_nom) as puc_nom,"
    " mae_puc.puc_cod is null as sin_plan, ifnull(mae_puc.puc_ma, '') as puc_ma,"
    " sum(movctb_det_YYYY.lmov_debito) as tdeb, sum(movctb_det_YYYY.lmov_credito) as tcre,"
    " sum(movctb_det_YYYY.lmov_debito - movctb_det_YYYY.lmov_credito) as dif"
    " from movctb_det_YYYY inner join movctb_cab_YYYY on movctb_det_YYYY.mov_id = "
    "movctb_cab_YYYY.id"
    " left outer join mae_puc on mae_puc.empresa = movctb_cab_YYYY.empresa"
    " and mae_puc.puc_cod = rpad(movctb_det_YYYY.lmov_cta, 20, '0')"
    " and mae_puc.puc_ano = year(movctb_cab_YYYY.mov_fec)"
    " where movctb_cab_YYYY.empresa = ? and movctb_cab_YYYY.mov_fec between ? and ?"
    " and movctb_cab_YYYY.mov_estado = 'Activo'";
// Kept apart from the select because the type's condition has to go in before the grouping. The
// chart's columns are grouped along with the account because the select reads them outside a sum.
constexpr const char* kAgruparTotales =
    " group by movctb_det_YYYY.lmov_cta, mae_puc.puc_cod, mae_puc.puc_nom, mae_puc.puc_ma"
    " order by movctb_det_YYYY.lmov_cta";

// Every column the listing reads; the second line's flags and groups as the
// account asks for them, names of missing masters flagged.
constexpr const char* kSqlComprobantes =
    "select movctb_cab_YYYY.id, movctb_cab_YYYY.mov_tipo, movctb_cab_YYYY.mov_num,"
    " date_format(movctb_cab_YYYY.mov_fec, '%Y/%m/%d') as mov_fec, movctb_det_YYYY.lmov_cta,"
    " if(mae_puc.puc_cod is null, '*** Error en Cuenta ***', mae_puc.puc_nom) as puc_nom,"
    " mae_puc.puc_cod is null as sin_plan, ifnull(mae_puc.puc_ma, '') as puc_ma,"
    " ifnull(mae_puc.puc_ter, 0) as puc_ter, ifnull(mae_puc.puc_doc, 0) as puc_doc,"
    " ifnull(mae_puc.puc_bp, 0) as puc_bp, ifnull(mae_puc.puc_tipo_banco, 0) as puc_tipo_banco,"
    " if(ifnull(mae_puc.puc_ter, 0) = 1, movctb_det_YYYY.lmov_ter, 0) as lmov_ter,"
    " if(ifnull(mae_puc.puc_ter, 0) = 1, ifnull(vterceros.TER_NOMBRE, '*** Error en Tercero ***'),"
    " '') as ter_nom,"
    " if(ifnull(mae_puc.puc_suc, 0) = 1, movctb_det_YYYY.lmov_suc, '') as lmov_suc,"
    " if(ifnull(mae_puc.puc_suc, 0) = 1, ifnull(mae_sucursales.nombre, '*** Error en Sucursal "
    "***'),"
    " '') as suc_nom,"
    " if(ifnull(mae_puc.puc_cen, 0) = 1, movctb_det_YYYY.lmov_cen, '') as lmov_cen,"
    " if(ifnull(mae_puc.puc_cen, 0) = 1, ifnull(mae_centros.nombre, '*** Error en Centro de C "
    "***'),"
    " '') as cen_nom,"
    " if(ifnull(mae_puc.puc_proy, 0) = 1, movctb_det_YYYY.lmov_proy, '') as lmov_proy,"
    " if(ifnull(mae_puc.puc_proy, 0) = 1, ifnull(mae_proyectos.nombre, '*** Error en proyecto "
    "***'),"
    " '') as proy_nom,"
    " if(movctb_cab_YYYY.mov_estado = 'Activo', movctb_det_YYYY.lmov_concepto,"
    " 'COMPROBANTE ANULADO') as lmov_concepto,"
    " if(movctb_cab_YYYY.mov_estado = 'Activo', movctb_det_YYYY.lmov_debito, 0) as lmov_debito,"
    " if(movctb_cab_YYYY.mov_estado = 'Activo', movctb_det_YYYY.lmov_credito, 0) as lmov_credito,"
    " ifnull(movctb_doc_YYYY.ldoc_tipdoc, '') as ldoc_tipdoc,"
    " ifnull(movctb_doc_YYYY.ldoc_num, '') as ldoc_num,"
    " date_format(ifnull(movctb_doc_YYYY.ldoc_vence, movctb_cab_YYYY.mov_fec), '%Y/%m/%d') as "
    "ldoc_vence,"
    " ifnull(movctb_bas_YYYY.lbas_base, 0) as lbas_base,"
    " ifnull(movctb_bas_YYYY.lbas_por, 0) as lbas_por,"
    " ifnull(movctb_bco_YYYY.lbco_tipo, '') as lbco_tipo,"
    " ifnull(movctb_bco_YYYY.lbco_num, '') as lbco_num,"
    " date_format(ifnull(movctb_bco_YYYY.lbco_fec, movctb_cab_YYYY.mov_fec), '%Y/%m/%d') as "
    "lbco_fec"
    " from movctb_det_YYYY inner join movctb_cab_YYYY on movctb_det_YYYY.mov_id = "
    "movctb_cab_YYYY.id"
    " left outer join mae_puc on mae_puc.empresa = movctb_cab_YYYY.empresa"
    " and mae_puc.puc_cod = rpad(movctb_det_YYYY.lmov_cta, 20, '0')"
    " and mae_puc.puc_ano = year(movctb_cab_YYYY.mov_fec)"
    " left outer join vterceros on movctb_det_YYYY.lmov_ter = vterceros.TER_NIT"
    " left outer join mae_sucursales on mae_sucursales.empresa = movctb_cab_YYYY.empresa"
    " and mae_sucursales.cod = movctb_det_YYYY.lmov_suc"
    " left outer join mae_centros on mae_centros.empresa = movctb_cab_YYYY.empresa"
    " and mae_centros.cod = movctb_det_YYYY.lmov_cen"
    " left outer join mae_proyectos on mae_proyectos.empresa = movctb_cab_YYYY.empresa"
    " and mae_proyectos.cod = movctb_det_YYYY.lmov_proy"
    " left outer join movctb_doc_YYYY on movctb_doc_YYYY.mov_id = movctb_det_YYYY.mov_id"
    " and movctb_doc_YYYY.lmov_id = movctb_det_YYYY.lmov_id"
    " left outer join movctb_bas_YYYY on movctb_bas_YYYY.mov_id = movctb_det_YYYY.mov_id"
    " and movctb_bas_YYYY.lmov_id = movctb_det_YYYY.lmov_id"
    " left outer join movctb_bco_YYYY on movctb_bco_YYYY.mov_id = movctb_det_YYYY.mov_id"
    " and movctb_bco_YYYY.lmov_id = movctb_det_YYYY.lmov_id"
    " where movctb_cab_YYYY.empresa = ? and movctb_cab_YYYY.mov_fec between ? and ?";
// The id comes before the account so that two vouchers of the same date, type and number do not
// mix their lines. escribirComprobantes opens a voucher at each change of id and would otherwise
// split them into several.
constexpr const char* kOrdenComprobantes =
    " order by movctb_cab_YYYY.mov_fec, movctb_cab_YYYY.mov_tipo, movctb_cab_YYYY.mov_num,"
    " movctb_cab_YYYY.id, movctb_det_YYYY.lmov_cta, movctb_det_YYYY.lmov_id";

// The statement of a listing with the type's condition when one was chosen.
std::string sentenciaListado(const char* base, const char* fin,
                             const reporting::PeriodoInforme& per, const TipoComprobante& tipo,
                             std::vector<data::Value>& valores) {
  std::string sql = base;
  // The values follow the order of the question marks in both statements: company, first date,
  // last date.
  valores = {linkageEmpresa().codigo.value(), per.inicial, per.final_};
  // The condition and its value are added together, as the fourth mark and the fourth value. An
  // empty code adds neither, since comparing with a blank type would filter the vouchers instead
  // of listing every type.
  if (!tipo.codigo.empty()) {
    sql += " and movctb_cab_YYYY.mov_tipo = ?";
    valores.emplace_back(tipo.codigo);
  }
  // The year goes in last, over the joined text, because the added condition and the closing
  // clauses name the year's tables too.
  return data::substituteYear(sql + fin, per.ano);
}

// The first record of both listings: the company, the two dates and the type's entry at its full
// width. Without a type, March 2024 gives |EMPRESA|DEMO SAS|2024/03/01|2024/03/31|, then 120
// blanks and a closing bar.
RegistroInforme registroPeriodoTipo(const reporting::PeriodoInforme& per,
                                    const TipoComprobante& tipo) {
  RegistroInforme r = registroEmpresaCtb();
  r.agregar("|").agregar(per.inicial).agregar("|").agregar(per.final_).agregar("|");
  r.agregar(tipo.entrada).agregar("|");
  return r;
}

// Writes the heading, one record for each account and the report's total, and returns the number
// of accounts. The query must already be open on its first row; listadoCtb does not call this
// without rows, so a total never stands alone.
std::size_t escribirTotales(common::ArchivoInforme& a, ventas::ConsultaVentas& q,
                            const reporting::PeriodoInforme& per, const TipoComprobante& tipo) {
  a.escribir(registroPeriodoTipo(per, tipo));
  Decimal totDebito, totCredito, totDiferencia;
  std::size_t filas = 0;
  for (; !q.fin(); q.siguiente(), ++filas) {
    const std::string cuenta = q.texto("lmov_cta", 20);
    std::string nombre = q.texto("puc_nom", 100);
    // This has to be known before puc_ma is looked at: an account without a chart row brings an
    // empty puc_ma, which also differs from "Aux" and would replace the error name.
    const bool sinPlan = q.numero("sin_plan").isZero() == false;
    // An account the chart lacks keeps its error: it is no summary account.
    if (!sinPlan && q.texto("puc_ma", 3) != "Aux") nombre = "*** Cuenta Mayor ***";
    const Decimal debito = q.numero("tdeb"), credito = q.numero("tcre"),
                  diferencia = q.numero("dif");
    totDebito += debito;
    totCredito += credito;
    totDiferencia += diferencia;
    a.escribir(reporting::registroTotalCuenta(cuenta, nombre, debito, credito, diferencia));
  }
  a.escribir(reporting::registroTotalMovimientos(totDebito, totCredito, totDiferencia));
  return filas;
}

// An empty text counts as blank too, since nothing other than a blank is found in it.
bool blancoCtb(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

struct LineaComprobante : reporting::MovimientoComprobante {
  std::string segunda;  // the second line's fields, empty when none is due
};

// Turns the current row into a line without moving the query; the caller advances it. With
// conSegunda false, segunda stays empty and the second line's columns are not read.
LineaComprobante leerLinea(ventas::ConsultaVentas& q, bool conSegunda) {
  LineaComprobante l;
  l.id = static_cast<std::uint64_t>(q.numero("id").toInt64());
  l.tipo = q.texto("mov_tipo", 5);
  l.numero = q.texto("mov_num", 18);
  l.fecha = q.texto("mov_fec", 10);
  l.cuenta = q.texto("lmov_cta", 20);
  l.nombreCuenta = q.texto("puc_nom", 100);
  const bool sinPlan = q.numero("sin_plan").isZero() == false;
  if (!sinPlan && q.texto("puc_ma", 3) != "Aux") l.nombreCuenta = "*** Cuenta Mayor **";
  // The flag is compared with 1 exactly, as the statement does when it decides whether to give the
  // third party's id and name.
  const bool pideTercero = q.numero("puc_ter") == Decimal(1);
  const Decimal tercero = q.numero("lmov_ter");
  l.nombreTercero = q.texto("ter_nom", 100);
  l.concepto = q.texto("lmov_concepto", 100);
  // Debit and credit lose their sign here, so the voucher's totals add sizes as well: a debit of
  // -50 is listed and added as 50.
  l.debito = q.numero("lmov_debito").abs();
  l.credito = q.numero("lmov_credito").abs();
  // Fifteen blanks keep the column's width in the two cases below that put no id in it.
  l.tercero = std::string(15, ' ');
  // An account that asks for no third party shows neither id nor name. One that asks for it on a
  // line with id 0 shows asterisks in place of the statement's name, and any other id is edited to
  // 15 positions.
  if (!pideTercero)
    l.nombreTercero.clear();
  else if (tercero.isZero())
    l.nombreTercero = "*****";
  else
    l.tercero = records::formatMask(tercero.truncate(0), "Z(15)");
  if (!conSegunda) return l;
  // The blank widths match what the filled fields take: 6 + 21 + 10 = 37 for document and bank,
  // and 1 + 18 + 7 = 26 for the base and its percentage.
  std::string documento(37, ' '), base(26, ' '), banco(37, ' ');
  const std::string suc = q.texto("lmov_suc", 5), sucNom = q.texto("suc_nom", 30),
                    cen = q.texto("lmov_cen", 5), cenNom = q.texto("cen_nom", 30),
                    proy = q.texto("lmov_proy", 5), proyNom = q.texto("proy_nom", 30);
  // A line without a document row still brings the voucher's date as its due date, so an account
  // that asks for documents gets a second line even then. An invoice reads "FV" in 6 positions,
  // "77" in 21 and then 2024/04/05.
  if (q.numero("puc_doc").isZero() == false)
    documento = q.texto("ldoc_tipdoc", 6) + q.texto("ldoc_num", 21) + q.texto("ldoc_vence", 10);
  // The base and percentage default to 0 and the masks print a zero, so this field is not blank
  // either once the account asks for it.
  if (q.numero("puc_bp").isZero() == false)
    base = " " + records::formatMask(q.numero("lbas_base"), "ZZZ,ZZZ,ZZZ,ZZ9.99") +
           records::formatMask(q.numero("lbas_por"), "ZZ9.999");
  if (q.numero("puc_tipo_banco").isZero() == false)
    banco = q.texto("lbco_tipo", 6) + q.texto("lbco_num", 21) + q.texto("lbco_fec", 10);
  const std::string todo = suc + sucNom + cen + cenNom + proy + proyNom + documento + base + banco;
  // Tested on the fields before the bars are added; with them the text would never be blank and
  // every line would get a second one.
  if (blancoCtb(todo)) return l;
  // All nine fields go out in this fixed order, blank ones included, so that each keeps its place
  // in the record.
  for (const std::string& s : {suc, sucNom, cen, cenNom, proy, proyNom, documento, base, banco})
    l.segunda.append(s).append("|");
  return l;
}

// Writes each voucher as a header, its lines and its totals, in a single pass that relies on the
// statement's order. The count returned is of lines, not of vouchers.
std::size_t escribirComprobantes(common::ArchivoInforme& a, ventas::ConsultaVentas& q,
                                 const reporting::PeriodoInforme& per, const TipoComprobante& tipo,
                                 bool conSegunda) {
  a.escribir(registroPeriodoTipo(per, tipo));
  std::uint64_t previo = 0;
  // Tells the first row from the rest, so previo's initial 0 is never taken for a voucher already
  // open.
  bool abierto = false;
  Decimal debitos, creditos;
  // Holds the sums by reference, so each call writes what they have reached at that moment.
  auto totales = [&] { a.escribir(reporting::registroTotalComprobante(debitos, creditos)); };
  std::size_t filas = 0;
  for (; !q.fin(); q.siguiente(), ++filas) {
    const LineaComprobante l = leerLinea(q, conSegunda);
    // The break is on the header's id alone: two equal numbers are two vouchers.
    if (!abierto || l.id != previo) {
      // The previous voucher is closed before the new header is written and before the sums return
      // to zero; in another order its totals would land under the wrong header or come out as
      // zero.
      if (abierto) totales();
      a.escribir(reporting::registroCabeceraComprobante(l));
      debitos = creditos = Decimal();
      previo = l.id;
      abierto = true;
    }
    // A voided voucher adds nothing, because the statement already gives its debits and credits as
    // 0.
    debitos += l.debito;
    creditos += l.credito;
    a.escribir(reporting::registroLineaComprobante(l));
    if (!l.segunda.empty()) a.escribir(RegistroInforme().agregar("|linmov2|").agregar(l.segunda));
  }
  // No further change of id closes the last voucher, so its totals are written here.
  if (abierto) totales();
  return filas;
}

// The path both listings share: it reads the panel, builds the statement and hands the frame a
// callback that runs it. The callback uses this function's locals by reference, so it has to run
// before the function returns.
template <class Escribir>
bool listadoCtb(reporting::PanelInformes& p, const char* metodo, const char* plantilla,
                const char* base, const char* fin, Escribir escribir) {
  const reporting::PeriodoInforme per = reporting::leerPeriodo(p);
  const TipoComprobante tipo = tipoDelPanel(p);
  std::vector<data::Value> valores;
  const std::string sql = sentenciaListado(base, fin, per, tipo, valores);
  return reporting::ejecutarInforme(p, informeListadoCtb(metodo, plantilla),
                                    [&](common::ArchivoInforme& a) {
                                      ventas::ConsultaVentas q;
                                      // Opened inside the callback, so a statement that fails, as
                                      // on a year without tables, does so within the frame's run.
                                      q.abrir(p.conexion(), sql, valores);
                                      std::size_t n = 0;
                                      // Without rows nothing is written, not even the heading, and
                                      // the count stays 0.
                                      if (!q.fin()) n = escribir(a, q, per, tipo);
                                      q.cerrar();
                                      return n;
                                    });
}

}  // namespace

bool reporteMovTotales(reporting::PanelInformes& p) {
  return listadoCtb(p, "REPORTE-MOV-TOTALES", "CTBMOVRS", kSqlTotales, kAgruparTotales,
                    escribirTotales);
}

bool reporteMovComprobantes(reporting::PanelInformes& p) {
  // Read once before the run and copied into the callback, so every line of the listing gets the
  // same treatment.
  const bool conSegunda = p.check("ChkLinea2Mov").value() == 1;
  // The callback fits escribirComprobantes, which takes one argument more, to the four that
  // listadoCtb passes.
  return listadoCtb(
      p, "REPORTE-MOV-COMPROBANTES", "CTBMOVD1", kSqlComprobantes, kOrdenComprobantes,
      [conSegunda](common::ArchivoInforme& a, ventas::ConsultaVentas& q,
                   const reporting::PeriodoInforme& per, const TipoComprobante& tipo) {
        return escribirComprobantes(a, q, per, tipo, conSegunda);
      });
}

}  // namespace teskal::pos::reportes::contabilidad
