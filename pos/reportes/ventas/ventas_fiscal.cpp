// The daily fiscal sales report of the register (VENFISCAL), in four
// sections over the start date's year tables: the voucher number ranges, the
// sales by family and product, the sales and VAT summary, and the payment
// means of sp_rep_fiscal. Records are separated by "¬". The data file is
// opened before the first section, with the template and company records, so
// every section writes into it; the payment means alone decide whether the
// report is shown.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/informe_comun.h"
#include "common/pos_records.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "pos/reportes/ventas/consulta_ventas.h"
#include "pos/reportes/ventas/ventas.h"
#include "reporting/formato_fiscal.h"
#include "reporting/registro_reportes.h"

namespace teskal::pos::reportes::ventas {
namespace {

using common::RegistroInforme;

// The record tags below spell the separator out inside their literals, as in "¬EMPRESA¬", so a
// change of this constant has to go together with those literals or a record would mix two
// separators.
constexpr const char* kSep = kSepVentas;

// --- the statements, written for the year tables "YYYY"

constexpr const char* kSqlRangos =
    "select movinv_cab_YYYY.cab_tip, mae_comprobantes.com_nom,"
    " min(cast(movinv_cab_YYYY.cab_num as decimal(18, 0))) as minimo,"
    " max(cast(movinv_cab_YYYY.cab_num as decimal(18, 0))) as maximo,"
    " empresas.nit as nit_emp, empresas.dv as dv_emp"
    " from movinv_det_YYYY"
    " inner join movinv_cab_YYYY on movinv_det_YYYY.cab_id = movinv_cab_YYYY.cab_id"
    " left outer join mae_comprobantes on movinv_cab_YYYY.empresa = mae_comprobantes.empresa"
    " and movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod"
    " left outer join empresas on movinv_cab_YYYY.empresa = empresas.cod"
    " where movinv_cab_YYYY.empresa = ? and movinv_cab_YYYY.cab_comenta = ?"
    " and movinv_cab_YYYY.cab_fec between ? and ?"
    " group by movinv_cab_YYYY.cab_tip, mae_comprobantes.com_nom, empresas.nit, empresas.dv"
    " order by movinv_cab_YYYY.cab_tip";

// A line's amount without the VAT it includes.
#define TESKAL_NETO_FISCAL(c)                             \
  "if(movinv_det_YYYY.det_inciva = 1, movinv_ven_YYYY." c \
  " / (1 + movinv_det_YYYY.det_poriva / 100), movinv_ven_YYYY." c ")"

// Grouping by det_poriva as well as by product gives a product sold at two VAT rates two rows,
// which lets the section put a row wholly under exempt or taxed. The order by art_fam is required:
// seccionFamilias starts a new family whenever the code changes between rows. The where clause
// tests voucher columns, so a product without a matching sale does not appear in spite of the
// right join.
constexpr const char* kSqlFamilias =
    "select mae_productos.art_fam, mae_prod_fam.nombre as fam_nombre, movinv_det_YYYY.det_cod,"
    " mae_productos.art_nombre, sum(movinv_det_YYYY.det_cantidad) as cantidad,"
    " movinv_det_YYYY.det_poriva,"
    " round(sum(" TESKAL_NETO_FISCAL("ven_total") "), 2) as total,"
    " round(sum(" TESKAL_NETO_FISCAL("ven_desc_val") "), 2) as descuentos"
    " from movinv_det_YYYY"
    " inner join movinv_cab_YYYY on movinv_det_YYYY.cab_id = movinv_cab_YYYY.cab_id"
    " left outer join movinv_ven_YYYY on movinv_ven_YYYY.cab_id = movinv_det_YYYY.cab_id"
    " and movinv_det_YYYY.det_id = movinv_ven_YYYY.det_id"
    " left outer join mae_comprobantes on movinv_cab_YYYY.empresa = mae_comprobantes.empresa"
    " and movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod"
    " right outer join mae_productos on movinv_cab_YYYY.empresa = mae_productos.empresa"
    " and movinv_det_YYYY.det_cod = mae_productos.art_codigo"
    " left outer join mae_prod_fam on movinv_cab_YYYY.empresa = mae_prod_fam.empresa"
    " and mae_productos.art_fam = mae_prod_fam.cod"
    " where mae_comprobantes.com_fac = 1 and movinv_cab_YYYY.empresa = ?"
    " and movinv_cab_YYYY.cab_comenta = ? and movinv_cab_YYYY.cab_fec between ? and ?"
    " and movinv_cab_YYYY.cab_estado = 'Activo'"
    " group by movinv_det_YYYY.det_cod, movinv_det_YYYY.det_poriva, mae_prod_fam.nombre,"
    " mae_productos.art_nombre, mae_productos.art_fam"
    " order by mae_productos.art_fam, mae_productos.art_nombre";

// Headers without their lines, so that count() counts vouchers. Joined to movinv_det_YYYY, an
// invoice of two products would count twice.
#define TESKAL_CABECERA_FISCAL                             \
  " from movinv_cab_YYYY left outer join mae_comprobantes" \
  " on movinv_cab_YYYY.empresa = mae_comprobantes.empresa" \
  " and movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod"
// The header's FROM widened to one row per product line, for the amounts. The sale row is matched
// on both cab_id and det_id; on cab_id alone a line would be paired with the sale rows of the
// other lines and its amount summed several times.
#define TESKAL_LINEAS_FISCAL                                                                \
  " from movinv_det_YYYY"                                                                   \
  " inner join movinv_cab_YYYY on movinv_det_YYYY.cab_id = movinv_cab_YYYY.cab_id"          \
  " left outer join movinv_ven_YYYY on movinv_ven_YYYY.cab_id = movinv_cab_YYYY.cab_id"     \
  " and movinv_det_YYYY.det_id = movinv_ven_YYYY.det_id"                                    \
  " left outer join mae_comprobantes on movinv_cab_YYYY.empresa = mae_comprobantes.empresa" \
  " and movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod"
// The argument carries the operator together with the value ("= 'Activo'" or "<> 'Activo'"), so
// one clause serves both valid and voided invoices. com_fac = 1 keeps out vouchers that are not
// invoices. The placeholders run company, start, end, register, an order seccionResumen has to
// follow.
#define TESKAL_DONDE_FISCAL(estado)                                                     \
  " where movinv_cab_YYYY.empresa = ? and mae_comprobantes.com_fac = 1"                 \
  " and movinv_cab_YYYY.cab_fec between ? and ? and movinv_cab_YYYY.cab_estado " estado \
  " and movinv_cab_YYYY.cab_comenta = ?"
// VAT of one line, taken on the amount left after the discount. With VAT included, both amounts
// are first divided by 1 + rate: 2380.00 at 19 % gives 2000.00, and 380 of VAT. Without it the
// rate applies directly: 1000.00 less 100.00 at 5 % gives 45. Just the first branch rounds to
// whole units.
#define TESKAL_IVA_LINEA_FISCAL                                                  \
  "if(movinv_det_YYYY.det_poriva = 0, 0, if(movinv_det_YYYY.det_inciva = 1,"     \
  " round((movinv_ven_YYYY.ven_total / (1 + (movinv_det_YYYY.det_poriva / 100))" \
  " - movinv_ven_YYYY.ven_desc_val / (1 + (movinv_det_YYYY.det_poriva / 100)))"  \
  " * (movinv_det_YYYY.det_poriva / 100), 0),"                                   \
  " (movinv_ven_YYYY.ven_total - movinv_ven_YYYY.ven_desc_val)"                  \
  " * (movinv_det_YYYY.det_poriva / 100)))"

// Seven SELECTs by their line kind; each binds company, dates and register.
constexpr const char* kSqlResumen =
    "select 1 as titlin, 0 as porcen, 0 as valor1, count(movinv_cab_YYYY.cab_tip) as valor2"
    TESKAL_CABECERA_FISCAL TESKAL_DONDE_FISCAL("= 'Activo'")
    " union select 2, 0, 0, count(movinv_cab_YYYY.cab_tip)"
    TESKAL_CABECERA_FISCAL TESKAL_DONDE_FISCAL("<> 'Activo'")
    " union select 3, 0, 0, round(sum(" TESKAL_NETO_FISCAL("ven_total") "), 0)"
    TESKAL_LINEAS_FISCAL TESKAL_DONDE_FISCAL("= 'Activo'")
    " union select 4, 0, round(sum(if(movinv_det_YYYY.det_poriva = 0,"
    " movinv_ven_YYYY.ven_total, 0)), 0), 0"
    TESKAL_LINEAS_FISCAL TESKAL_DONDE_FISCAL("= 'Activo'")
    " union select 5, movinv_det_YYYY.det_poriva, round(sum(if(movinv_det_YYYY.det_poriva = 0,"
    " 0, " TESKAL_NETO_FISCAL("ven_total") ")), 0), 0"
    TESKAL_LINEAS_FISCAL TESKAL_DONDE_FISCAL("= 'Activo'")
    " and movinv_det_YYYY.det_poriva <> 0 group by movinv_det_YYYY.det_poriva"
    " union select 6, 0, 0, round(sum(" TESKAL_NETO_FISCAL("ven_desc_val") "), 0)"
    TESKAL_LINEAS_FISCAL TESKAL_DONDE_FISCAL("= 'Activo'")
    " union select 7, movinv_det_YYYY.det_poriva, 0, sum(" TESKAL_IVA_LINEA_FISCAL ")"
    TESKAL_LINEAS_FISCAL TESKAL_DONDE_FISCAL("= 'Activo'")
    " and movinv_det_YYYY.det_poriva <> 0 group by movinv_det_YYYY.det_poriva"
    " order by titlin, porcen";

// There is no YYYY to replace here: the procedure gets company, register, start and end, in the
// order valoresFiscal gives them.
constexpr const char* kSqlMediosPago = "call sp_rep_fiscal(?, ?, ?, ?)";

#undef TESKAL_NETO_FISCAL
#undef TESKAL_CABECERA_FISCAL
#undef TESKAL_LINEAS_FISCAL
#undef TESKAL_DONDE_FISCAL
#undef TESKAL_IVA_LINEA_FISCAL

// --- the report's parameters and its reads

struct ParametrosFiscal {
  std::string ano;      // ANO-MOVIMIENTO, the start date's year
  std::string inicial;  // FECHA-INICIAL, yyyy/mm/dd
  std::string final_;   // FECHA-FINAL
  std::string caja;     // LINKAGE-CAJA, its 20 characters
  std::string cajaSql;  // the same lower-cased, as bound
  std::uint64_t empresa = 0;
};

// Besides returning the parameters, this stores the year and both dates in the shared report
// fields, so a call replaces what a previous report left there.
ParametrosFiscal leerParametros(reporting::PanelInformes& p) {
  ParametrosFiscal r;
  r.inicial = fechaVentas(p.datePicker("DTPicker1"));
  r.final_ = fechaVentas(p.datePicker("DTPicker2"));
  // The first four characters of yyyy/mm/dd: "2024/03/05" gives "2024". The end date has no part
  // in it, so a range from 2023/12/30 to 2024/01/02 reads the 2023 tables.
  r.ano = r.inicial.substr(0, 4);
  r.caja = linkageCaja().caja.str();
  r.cajaSql = common::enMinusculas(r.caja);
  r.empresa = linkageEmpresa().codigo.value();
  auto& campos = reporting::camposInformes();
  campos.ano = r.ano;
  campos.fechaInicial = r.inicial;
  campos.fechaFinal = r.final_;
  return r;
}

// The fiscal statements go lower-cased, as the register's server was first
// given them.
class ConsultaFiscal : public ConsultaVentas {
 public:
  void abrir(data::Connection& c, const std::string& sql, const std::vector<data::Value>& v) {
    // The whole text is lowered, quoted literals included, so 'Activo' is sent as 'activo' and its
    // match with the stored value rests on a collation that ignores case. The year has to be
    // substituted before this call, since afterwards the placeholder would read yyyy.
    ConsultaVentas::abrir(c, common::enMinusculas(sql), v);
  }
};

// Matches the placeholders of kSqlFamilias and kSqlMediosPago, where the register comes before the
// dates. kSqlResumen has the register last and cannot use this list.
std::vector<data::Value> valoresFiscal(const ParametrosFiscal& p) {
  return {p.empresa, p.cajaSql, p.inicial, p.final_};
}

// --- the number formats of the sections

// Unsigned, leading zeros blank up to the tens digit.
std::string cantidadFiscal(const Decimal& v) {
  // Sold quantities are stored negative, so the sign is dropped for printing: -2 units come out as
  // 2.00.
  return records::formatMask(v.abs(), "ZZZ,ZZZ,ZZ9.99");
}
std::string valorFiscal(const Decimal& v) {
  return records::formatMask(v.abs(), "ZZZ,ZZZ,ZZZ,ZZ9.99");
}
std::string descuentoFiscal(const Decimal& v) {
  return records::formatMask(v.abs(), "ZZZ,ZZZ,ZZZ,ZZ9");
}

// --- the four sections

void seccionRangos(common::ArchivoInforme& a, data::Connection& c, const ParametrosFiscal& p) {
  ConsultaFiscal q;
  // The numbers are compared as decimals because cab_num can hold text: as text "14" would sort
  // before "7". The statement filters neither on status nor on com_fac, so voided vouchers and
  // non-invoice types have ranges too. With invoices 7, 8, 14 and a voided 15, the range is 7 to
  // 15.
  q.abrir(c, data::substituteYear(kSqlRangos, p.ano), {p.empresa, p.cajaSql, p.inicial, p.final_});
  const bool hayFilas = !q.fin();
  // The company's tax id: the first row's, or the company's own row.
  Decimal nit, dv;
  if (hayFilas) {
    // Reading the tax id does not advance the query, so the loop further down still starts at this
    // first row.
    nit = q.numero("nit_emp");
    dv = q.numero("dv_emp");
  } else {
    reporting::camposInformes().metodoError = "empresas";
    // Without vouchers there is no joined row to take the tax id from, yet the company record is
    // still written, so it is read directly. If the company has no row either, nit and dv keep
    // their initial zero.
    data::Recordset e(c, "SELECT nit, dv FROM empresas WHERE cod = ?", {p.empresa});
    if (!e.eof()) {
      nit = e["nit"].decimal();
      dv = e["dv"].decimal();
    }
  }
  const auto& empresa = linkageEmpresa();
  // The two fields are joined first and trimmed afterwards, so blanks at the end of nombre remain
  // when texto follows them.
  const std::string nombre = common::sinBlancosFinales(empresa.nombre.str() + empresa.texto.str());
  a.escribir(RegistroInforme()
                 .agregar("¬EMPRESA¬")
                 .agregar(nombre)
                 .agregar(kSep)
                 .agregar(records::formatMask(nit.abs(), "ZZZ,ZZZ,ZZZ,ZZZ,ZZZ,ZZ9"))
                 .agregar(kSep)
                 .agregar(records::formatMask(dv.abs(), "9"))
                 .agregar(kSep)
                 .agregar(p.inicial)
                 .agregar(kSep)
                 .agregar(p.final_)
                 .agregar(kSep)
                 .agregar(p.caja, 20)
                 .agregar(kSep));
  // One record per voucher type. The 9(18) mask keeps leading zeros, so number 7 is written as
  // 000000000000000007.
  for (; !q.fin(); q.siguiente())
    a.escribir(RegistroInforme()
                   .agregar("¬titcom¬")
                   .agregar(q.texto("cab_tip", 5))
                   .agregar(" ")
                   .agregar(q.texto("com_nom", 50))
                   .agregar(kSep)
                   .agregar(records::formatMask(q.numero("minimo").abs(), "9(18)"))
                   .agregar(kSep)
                   .agregar(records::formatMask(q.numero("maximo").abs(), "9(18)"))
                   .agregar(kSep));
  q.cerrar();
}

// Sums net of VAT but before discounts; the discount is carried beside them and is not subtracted
// from either amount.
struct TotalesFiscal {
  Decimal exento, gravado, descuento;
};

// Shared by the family totals and the grand total, so both keep the same field order. Rounding,
// where wanted, is done by the caller before the call.
RegistroInforme totalFamiliaFiscal(std::string_view etiqueta, const TotalesFiscal& t,
                                   const std::string& tasa) {
  return RegistroInforme()
      .agregar("¬lintotg¬")
      .agregar(etiqueta)
      .agregar(kSep)
      .agregar(valorFiscal(t.exento))
      .agregar(kSep)
      .agregar(valorFiscal(t.gravado))
      .agregar(kSep)
      .agregar(tasa)
      .agregar(kSep)
      .agregar(descuentoFiscal(t.descuento))
      .agregar(kSep);
}

// Writes a title when the family changes, then its product lines, then its total. For soap in ASE
// and three drinks in BEB the records are: title ASE, soap, total, title BEB, three drinks, total,
// TOTAL GENERAL.
void seccionFamilias(common::ArchivoInforme& a, data::Connection& c, const ParametrosFiscal& p) {
  ConsultaFiscal q;
  q.abrir(c, data::substituteYear(kSqlFamilias, p.ano), valoresFiscal(p));
  // Leaving here also skips the totals, so a range without invoices adds no record from this
  // section.
  if (q.fin()) {
    q.cerrar();
    return;
  }
  // familia is cleared at each change of family, while general runs through to the last row.
  TotalesFiscal familia, general;
  std::string anterior;  // none written yet
  // A separate flag, because an empty anterior could equally be the code of a product without
  // family, and its title would then be skipped on the first row.
  bool primera = true;
  std::string nombreAnterior;
  std::string tasa = reporting::tasaFiscal(Decimal());
  for (; !q.fin(); q.siguiente()) {
    const std::string fam = q.texto("art_fam", 20);
    const std::string famNombre = q.texto("fam_nombre", 50);
    if (primera || fam != anterior) {
      // The closing total has to be written before the new title and with the saved name, since
      // famNombre already belongs to the next family.
      if (!primera)
        a.escribir(totalFamiliaFiscal("TOTAL FAMILIA " + nombreAnterior, familia, tasa));
      a.escribir(RegistroInforme()
                     .agregar("¬titfam¬")
                     .agregar(fam)
                     .agregar(kSep)
                     .agregar(famNombre)
                     .agregar(kSep));
      anterior = fam;
      nombreAnterior = famNombre;
      // Cleared after the total above has been written and before the current row is added, so
      // this row counts in the new family.
      familia = {};
      primera = false;
    }
    const std::string cod = q.texto("det_cod", 20);
    const std::string nombre = q.texto("art_nombre", 50);
    const Decimal cantidad = q.numero("cantidad");
    const Decimal poriva = q.numero("det_poriva").abs();
    // The working fields hold 12 integer digits and 2 decimals, no sign.
    const Decimal total = q.numero("total").abs().truncate(2);
    const Decimal descuentos = q.numero("descuentos").abs().truncate(2);
    // The rate decides the column and the other one stays zero: soap of 5000.00 at 0 % is exempt,
    // while water of 2380.00 with 19 % included arrives net and goes to taxed as 2000.00.
    const Decimal exento = poriva.isZero() ? total : Decimal();
    const Decimal gravado = poriva.isZero() ? Decimal() : total;
    tasa = reporting::tasaFiscal(poriva);
    a.escribir(RegistroInforme()
                   .agregar("¬linart¬")
                   .agregar(cod)
                   .agregar(kSep)
                   .agregar(nombre)
                   .agregar(kSep)
                   .agregar(valorFiscal(exento))
                   .agregar(kSep)
                   .agregar(valorFiscal(gravado))
                   .agregar(kSep)
                   .agregar(tasa)
                   .agregar(kSep)
                   .agregar(descuentoFiscal(descuentos))
                   .agregar(kSep)
                   .agregar(cantidadFiscal(cantidad))
                   .agregar(kSep));
    for (TotalesFiscal* t : {&familia, &general}) {
      t->exento += exento;
      t->gravado += gravado;
      t->descuento += descuentos;
    }
  }
  // No change of family follows the last row, so its total is written after the loop. The early
  // return above guarantees that there was at least one row.
  a.escribir(totalFamiliaFiscal("TOTAL FAMILIA " + nombreAnterior, familia, tasa));
  // The grand total is rounded once, after adding the unrounded line amounts, so rounding
  // differences do not build up line by line.
  a.escribir(totalFamiliaFiscal(
      "TOTAL GENERAL",
      {reporting::redondeoFiscal(general.exento), reporting::redondeoFiscal(general.gravado),
       reporting::redondeoFiscal(general.descuento)},
      tasa));
  q.cerrar();
}

void seccionResumen(common::ArchivoInforme& a, data::Connection& c, const ParametrosFiscal& p) {
  std::vector<data::Value> v;
  // One round for each SELECT of the union, 28 values in all. Adding or removing a SELECT means
  // changing this count, and the values must keep the order of TESKAL_DONDE_FISCAL: company,
  // start, end, register.
  for (int i = 0; i < 7; ++i) {
    v.push_back(p.empresa);
    v.push_back(p.inicial);
    v.push_back(p.final_);
    v.push_back(p.cajaSql);
  }
  ConsultaFiscal q;
  q.abrir(c, data::substituteYear(kSqlResumen, p.ano), v);
  if (q.fin()) {
    q.cerrar();
    return;
  }
  a.escribir(RegistroInforme().agregar("¬TITMEDP1¬TOTAL GENERAL DE VENTAS¬"));
  Decimal ingresos;
  for (; !q.fin(); q.siguiente()) {
    // The line kind, 1 to 7, that the union puts in its first column. It selects the label and
    // decides whether the amount enters the total.
    const std::int64_t titlin = q.numero("titlin").abs().truncate(0).toInt64() % 10;
    const std::string tasa = reporting::tasaFiscal(q.numero("porcen"));
    const Decimal valor1 = q.numero("valor1").truncate(2);
    const Decimal valor2 = q.numero("valor2").truncate(2);
    // Income is net sales (3) plus the VAT of each rate (7) less discounts (6). Kinds 4 and 5
    // split the amount of 3 into exempt and taxed, so adding them would count sales twice. Sales
    // of 18000, VAT of 45 and 2280 and discounts of 1335 give 18990.
    if (titlin == 3 || titlin == 7) ingresos += valor2;
    if (titlin == 6) ingresos -= valor2;
    a.escribir(RegistroInforme()
                   .agregar("¬linmedp¬")
                   .agregar(reporting::etiquetaFiscal(titlin, tasa, true), 50)
                   .agregar("¬---->¬")
                   .agregar(reporting::montoFiscal(valor1))
                   .agregar(kSep)
                   .agregar(reporting::montoFiscal(valor2))
                   .agregar(kSep));
  }
  // The extra separators leave two fields empty, so the total falls in the fourth field, where the
  // detail lines carry valor2.
  a.escribir(RegistroInforme()
                 .agregar("¬totmedp¬TOTAL DE INGRESOS POR VENTAS¬¬¬")
                 .agregar(reporting::montoFiscal(ingresos))
                 .agregar(kSep));
  q.cerrar();
}

// Returns the number of payment rows written, which reporteVenFiscal hands on as the result of the
// whole report. Zero therefore counts as no records even when the earlier sections have written
// theirs.
std::size_t seccionMediosPago(common::ArchivoInforme& a, data::Connection& c,
                              const ParametrosFiscal& p) {
  ConsultaFiscal q;
  q.abrir(c, kSqlMediosPago, valoresFiscal(p));
  std::size_t filas = 0;
  if (q.fin()) {
    q.cerrar();
    return filas;
  }
  a.escribir(RegistroInforme().agregar("¬TITMEDP1¬TOTAL MEDIOS DE PAGO¬"));
  a.escribir(RegistroInforme().agregar("¬TITMEDP2¬Medio de Pago¬Transacciones¬Valor¬"));
  Decimal total;
  for (; !q.fin(); q.siguiente(), ++filas) {
    const std::string fpago = q.texto("tmp_fpago", 10);
    const std::string tipo = q.texto("tmp_tipo", 15);
    const Decimal transac = q.numero("tmp_transac").truncate(2);
    const Decimal valor = q.numero("tmp_valor").truncate(2);
    // The sum uses the amounts already cut to two decimals, so the total agrees with the lines
    // above it. Transactions are not added up.
    total += valor;
    a.escribir(RegistroInforme()
                   .agregar("¬linmedp¬")
                   .agregar(fpago)
                   .agregar(kSep)
                   .agregar(tipo)
                   .agregar(kSep)
                   .agregar(reporting::montoFiscal(transac))
                   .agregar(kSep)
                   .agregar(reporting::montoFiscal(valor))
                   .agregar(kSep));
  }
  a.escribir(RegistroInforme()
                 .agregar("¬totmedp¬TOTAL MEDIOS DE PAGO¬¬¬")
                 .agregar(reporting::montoFiscal(total))
                 .agregar(kSep));
  q.cerrar();
  return filas;
}

}  // namespace

bool reporteVenFiscal(reporting::PanelInformes& panel) {
  const ParametrosFiscal p = leerParametros(panel);
  common::Informe informe("REPORTE-VEN-FISCAL", "VENFISCAL");
  informe.tituloSinRegistros = "Teskal - Valida Reportes";
  informe.estiloSinRegistros = 16;
  return reporting::ejecutarInforme(panel, informe, [&](common::ArchivoInforme& a) {
    data::Connection& c = panel.conexion();
    // This section comes first because it writes the company record that heads the file, even when
    // there are no sales.
    seccionRangos(a, c, p);
    seccionFamilias(a, c, p);
    seccionResumen(a, c, p);
    // The other sections return nothing; this count is the lambda's result, so the payment means
    // have to stay last or their count be kept until the end.
    return seccionMediosPago(a, c, p);
  });
}

// The statements as templates: YYYY is still in place and the text is not lowered, unlike what the
// sections send to the server.
std::vector<std::string> sentenciasFiscal() {
  return {kSqlRangos, kSqlFamilias, kSqlResumen, kSqlMediosPago};
}

void registrarVentas() {
  struct Fila {
    const char* nombre;
    bool (*procedimiento)(reporting::PanelInformes&);
  };
  // The function pointer is copied into the lambda because f ends with its pass of the loop, while
  // the registered callable is kept for later. The procedure's bool result is dropped there.
  for (const Fila& f :
       {Fila{"REPORTE-VEN-FISCAL", reporteVenFiscal},
        Fila{"REPORTE-VEN-REFERENCIA", reporteVenReferencia},
        Fila{"REPORTE-VEN-MARGENREF", reporteVenMargenRef},
        Fila{"REPORTE-VEN-RESUMEN", reporteVenResumen}, Fila{"REPORTE-VEN-FPAGO", reporteVenFPago}})
    reporting::registrarReporte(
        f.nombre, [p = f.procedimiento](reporting::PanelInformes& panel) { p(panel); });
}

}  // namespace teskal::pos::reportes::ventas
