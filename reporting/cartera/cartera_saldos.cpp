// The balances of receivables and payables at a cut-off date: per third
// party its open control documents with their balance, days past due and
// overdue flag, a total per third party and a grand total. Receivables come
// from sp_reporte_tessaldoc, payables from a fixed statement on the cut-off
// year's tables.
#include <algorithm>
#include <functional>

#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/cartera/cartera.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/entradas_lista.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {

// Reads the third-party columns of the current row once for both records of a report: cliente
// carries id, name, address, telephone and town, while detalle opens with the account and its
// name. Every field is followed by the separator, so callers append their own fields straight
// after. The id is kept as a number beside its printed text because the writers compare the number
// to find where a third party ends.
TerceroCartera leerTerceroCartera(const ColumnasInforme& c, const std::string& sep) {
  TerceroCartera t;
  const std::string cta = c.texto("lmov_cta", 20);
  const std::string nomCta = c.texto("puc_nom", 50);
  t.id = c.numero("lmov_ter");
  t.nombre = c.texto("ter_nombre", 50);
  const std::string dir = c.texto("ter_dir", 30);
  const std::string tel = c.texto("ter_tel", 20);
  const std::string mun = c.texto("ter_mun", 20);
  t.idTexto = idCartera(t.id);
  t.cliente = t.idTexto + sep + t.nombre + sep + dir + sep + tel + sep + mun + sep;
  t.detalle = cta + sep + nomCta + sep + t.idTexto + sep + t.nombre + sep;
  return t;
}

// The mask holds 16 digits, so the id loses its sign and is cut to its last 16 digits before
// printing; 900123456 gives "900,123,456" right-aligned in 20 characters, and 0 gives a single
// "0". Ids that differ only in sign print alike, so this text is no key for grouping.
std::string idCartera(std::int64_t id) {
  const std::int64_t v = id < 0 ? -id : id;
  return records::formatMask(Decimal(v % 10000000000000000LL), "ZZZZ,ZZZ,ZZZ,ZZZ,ZZ9");
}

// Prints the magnitude's last five digits: -12 gives "   12", 123456 gives "23456" and 100000
// gives "    0". The sign is lost here, and vencidoCartera carries what is left of it.
std::string diasCartera(std::int64_t dias) {
  const std::int64_t v = (dias < 0 ? -dias : dias) % 100000;
  return records::formatMask(Decimal(v), "ZZZZ9");
}

// For days not past due the mark depends on the printed text, not on the number: a leading blank
// means fewer than five digits. So 0 and -12 give "xV", -12345 gives two blanks, and -100005,
// printed as "    5", gives "xV" again.
std::string vencidoCartera(std::int64_t dias) {
  if (dias > 0) return "V ";
  return diasCartera(dias)[0] == ' ' ? "xV" : "  ";
}

// The placeholders stand in this order: cut-off date for the days, company, cut-off date for the
// vouchers, the two accounts, the link id, then one per third party. reporteTesSaldoCxp must bind
// its values in the same order and under the same conditions. YYYY stays in the text until the
// caller puts the year in.
std::string sentenciaSaldoCxp(bool conCuentas, bool conVinculo, std::size_t terceros,
                              bool porCodigo, bool desdeEmision, bool dimensionesDeLinea) {
  // A dimension of the line, where its account keeps it or, asked so, always.
  auto dimension = [&](const char* marca, const char* codigo, const char* tabla, const char* como,
                       const char* nombre) {
    // The code is selected as it is because the statement also groups by it; the name comes from a
    // joined table outside the grouping, so it goes through MAX.
    const std::string cod = std::string("movctb_det_YYYY.") + codigo;
    const std::string nom = std::string("IFNULL(MAX(") + tabla + ".nombre), '')";
    // Every line's dimension goes under the line's own column name.
    if (dimensionesDeLinea)
      return "IFNULL(" + cod + ", '') AS " + codigo + ", " + nom + " AS " + nombre + ", ";
    // The blank code also decides the grouping: where the account does not keep the dimension,
    // cod_suc and its like are '' for every line, so a document's lines from different branches
    // fall into one row instead of several.
    return std::string("IF(mae_puc.") + marca + " = 1, " + cod + ", '') AS " + como +
           ", IF(mae_puc." + marca + " = 1, " + nom + ", '') AS " + nombre + ", ";
  };
  // The balance is credits less debits, so a document credited 1,000 and debited 400 shows 600
  // owed. The inner join to the document table drops lines without a control document. Account
  // codes are padded with zeros to 20 characters to meet the chart, 220505 becoming 220505 and
  // fourteen zeros, and the chart row must be of the voucher's own year.
  std::string s =
      "SELECT movctb_det_YYYY.lmov_cta, MAX(mae_puc.puc_nom) AS puc_nom, movctb_det_YYYY.lmov_ter, "
      "IFNULL(MAX(vterceros.TER_NOMBRE), '') AS ter_nombre, "
      "IFNULL(MAX(vterceros.TER_DIR), '') AS ter_dir, IFNULL(MAX(vterceros.TER_TEL), '') AS "
      "ter_tel, IFNULL(MAX(vterceros.mun_nombre), '') AS ter_mun, "
      "IFNULL(MAX(vterceros.ter_bancaria), '') AS ter_bancaria, " +
      dimension("puc_suc", "lmov_suc", "mae_sucursales", "cod_suc", "suc_nombre") +
      dimension("puc_cen", "lmov_cen", "mae_centros", "cod_cen", "cen_nombre") +
      dimension("puc_proy", "lmov_proy", "mae_proyectos", "cod_proy", "proy_nombre") +
      "SUM(movctb_det_YYYY.lmov_credito - movctb_det_YYYY.lmov_debito) AS saldo, "
      "movctb_doc_YYYY.ldoc_tipdoc, movctb_doc_YYYY.ldoc_num, "
      "MIN(movctb_doc_YYYY.ldoc_fecemi) AS ldoc_fecemi, "
      // The latest due date of the credit lines and the days as the server
      // gives them: none when no credit line carries a due date.
      "REPLACE(CAST(MAX(IF(movctb_det_YYYY.lmov_credito > 0, movctb_doc_YYYY.ldoc_vence, "
      "DATE '0001-01-01')) AS CHAR(10)), '-', '/') AS ldoc_vence, "
      "DATEDIFF(?, MIN(movctb_doc_YYYY." +
      std::string(desdeEmision ? "ldoc_fecemi" : "ldoc_vence") +
      ")) AS dias "
      "FROM movctb_det_YYYY FORCE INDEX (ix_movctb_det_cta_mov) "
      "INNER JOIN movctb_cab_YYYY ON movctb_det_YYYY.mov_id = movctb_cab_YYYY.id "
      "INNER JOIN mae_puc ON movctb_cab_YYYY.empresa = mae_puc.empresa AND "
      "RPAD(movctb_det_YYYY.lmov_cta, 20, '0') = mae_puc.puc_cod "
      "INNER JOIN movctb_doc_YYYY ON movctb_det_YYYY.mov_id = movctb_doc_YYYY.mov_id AND "
      "movctb_det_YYYY.lmov_id = movctb_doc_YYYY.lmov_id "
      "LEFT OUTER JOIN vterceros ON movctb_det_YYYY.lmov_ter = vterceros.TER_NIT "
      "LEFT OUTER JOIN mae_sucursales ON movctb_cab_YYYY.empresa = mae_sucursales.empresa AND "
      "movctb_det_YYYY.lmov_suc = mae_sucursales.cod "
      "LEFT OUTER JOIN mae_centros ON movctb_cab_YYYY.empresa = mae_centros.empresa AND "
      "movctb_det_YYYY.lmov_cen = mae_centros.cod "
      "LEFT OUTER JOIN mae_proyectos ON movctb_cab_YYYY.empresa = mae_proyectos.empresa AND "
      "movctb_det_YYYY.lmov_proy = mae_proyectos.cod "
      "WHERE movctb_cab_YYYY.empresa = ? AND movctb_cab_YYYY.mov_fec <= ? AND "
      "movctb_cab_YYYY.mov_estado = 'Activo' AND mae_puc.puc_ano = YEAR(movctb_cab_YYYY.mov_fec) "
      "AND mae_puc.puc_tipo_cxp = 1";
  if (conCuentas) s += " AND movctb_det_YYYY.lmov_cta BETWEEN ? AND ?";
  // The link is tested with EXISTS rather than joined: a third party with several matching link
  // rows would otherwise have its lines repeated and its balance summed more than once.
  if (conVinculo)
    s += " AND EXISTS (SELECT 1 FROM vtercerosvinc WHERE vtercerosvinc.TER_NIT = "
         "movctb_det_YYYY.lmov_ter AND vtercerosvinc.tvinc_vincid = ?)";
  // Two ids give "AND ( ter = ? OR ter = ?" and the bracket is closed after the loop. Without the
  // brackets the OR would let lines through that fail the company, date and account conditions.
  for (std::size_t i = 0; i < terceros; ++i)
    s += i == 0 ? " AND ( movctb_det_YYYY.lmov_ter = ?" : " OR movctb_det_YYYY.lmov_ter = ?";
  if (terceros > 0) s += ")";
  // These names must follow the aliases that the dimension lambda gives in each mode.
  s += dimensionesDeLinea
           ? " GROUP BY movctb_det_YYYY.lmov_cta, movctb_det_YYYY.lmov_ter, lmov_suc, "
             "lmov_cen, lmov_proy, "
           : " GROUP BY movctb_det_YYYY.lmov_cta, movctb_det_YYYY.lmov_ter, cod_suc, "
             "cod_cen, cod_proy, ";
  // Settled documents drop out here; a negative balance, where debits exceed credits, stays in.
  s += "movctb_doc_YYYY.ldoc_tipdoc, movctb_doc_YYYY.ldoc_num HAVING saldo <> 0";
  // Either order keeps a third party's rows together, which escribirSaldos needs for its totals.
  // By name, the id comes second so that two third parties sharing a name do not interleave.
  s += porCodigo ? " ORDER BY lmov_ter, lmov_cta, ldoc_tipdoc, ldoc_num"
                 : " ORDER BY ter_nombre, lmov_ter, lmov_cta, ldoc_tipdoc, ldoc_num";
  return s;
}

namespace {

// The texts are held at their panel widths with their trailing blanks, so positions can be cut
// from them; whoever needs a bare value trims it first.
struct PanelSaldos {
  std::string corte;  // yyyy/mm/dd
  std::string ano;
  std::string ctaIni, ctaFin;  // 20
  std::string txtTer;          // 500
  std::string tipTer;          // the list's text, 120
  bool porCodigo = true;
};

// The report has a single date, so the period's initial date serves as the cut-off, and the
// period's year chooses the tables of the payables statement.
PanelSaldos leerPanelSaldos(PanelInformes& f) {
  PanelSaldos p;
  const PeriodoInforme periodo = leerPeriodo(f);
  p.corte = periodo.inicial;
  p.ano = periodo.ano;
  p.ctaIni = enAncho(f.text("TxtCtaIni").text(), 20);
  p.ctaFin = enAncho(f.text("TxtCtaFin").text(), 20);
  p.txtTer = enAncho(f.text("TxtTer").text(), 500);
  p.tipTer = enAncho(f.combo("CboTipTer").text(), 120);
  p.porCodigo = f.option("OptCodigo").value();
  return p;
}

std::string sinFinales(const std::string& s) { return common::sinBlancosFinales(s); }

RegistroInforme cabezaSaldos(const PanelSaldos& p, const std::string& filtros,
                             const std::string& sep = "|") {
  return RegistroInforme()
      .agregar(sep + "EMPRESA" + sep)
      .agregar(nombreEmpresaInforme())
      .agregar(sep)
      .agregar(p.corte)
      .agregar(sep)
      .agregar(filtros)
      .agregar(sep);
}

// What one row gives the report, each field at its width.
struct FilaSaldo {
  // Compared from row to row to find the end of a group; the printed id inside the records has
  // lost its sign and any digits past sixteen.
  std::int64_t tercero = 0;
  std::string cliente;   // the "|cliente|" record's fields
  std::string bancaria;  // payables: 256, blank when none
  std::string detalle;   // the "|detalle|" record's fields
  Decimal saldo;
};

// Writes the groups by reading one row ahead: the row that ends a group is already in fila when
// the outer loop starts the next. The recordset must stand on a row at the call, since leer runs
// before any end test, and its rows must come grouped by third party. Returns the number of rows
// read.
std::size_t escribirSaldos(ArchivoInforme& a, data::Recordset& rs,
                           const std::function<FilaSaldo()>& leer, const std::string& sep = "|",
                           bool terceroCeroSinCabeza = false) {
  auto seccion = [&](const char* nombre) { return sep + nombre + sep; };
  std::size_t filas = 0;
  Decimal total;
  FilaSaldo fila = leer();
  while (true) {
    // Applies to the opening group alone, since filas is still 0 only there. The group loses its
    // heading records but still gets its detail lines and its total.
    const bool sinCabeza = terceroCeroSinCabeza && filas == 0 && fila.tercero == 0;
    // Counts the row that opens the group; the inner loop counts the others. Groups of 3 and 2
    // rows give 1 + 2 and 1 + 1, so 5.
    ++filas;
    if (!sinCabeza) a.escribir(RegistroInforme().agregar(seccion("cliente")).agregar(fila.cliente));
    if (!sinCabeza && !enBlanco(fila.bancaria))
      a.escribir(
          RegistroInforme().agregar(seccion("cliente2")).agregar(fila.bancaria).agregar(sep));
    // Copied because the read ahead overwrites fila while the group is still being written.
    const std::int64_t tercero = fila.tercero;
    Decimal totalTercero;
    bool fin = false;
    while (true) {
      a.escribir(RegistroInforme().agregar(seccion("detalle")).agregar(fila.detalle));
      // Both totals add the full balance, with no cut to a number of digits as the ageing report's
      // acumular may make; montoImpreso shapes them only when they are printed.
      totalTercero += fila.saldo;
      total += fila.saldo;
      common::filaSiguiente(rs);  // a warning (code 1) goes on
      // The end is tested before leer, which needs a current row. The flag lets the last group's
      // total be written before the outer loop stops.
      if (rs.eof()) {
        fin = true;
        break;
      }
      fila = leer();
      // Leaves without counting: this row belongs to the next group and is counted at the top of
      // the outer loop.
      if (fila.tercero != tercero) break;
      ++filas;
    }
    a.escribir(RegistroInforme()
                   .agregar(seccion("totcliente"))
                   .agregar(montoImpreso(totalTercero))
                   .agregar(sep));
    if (fin) break;
  }
  a.escribir(
      RegistroInforme().agregar(seccion("totcartera")).agregar(montoImpreso(total)).agregar(sep));
  return filas;
}

// The list's code (characters 1-5) or blank, and its heading text (7-26).
std::string codigoLista(PanelInformes& f, const char* lista) {
  return sinFinales(enAncho(f.combo(lista).text(), 5));
}

}  // namespace

// Only documentoDeVenta is looked at; no other setting of the form is passed on to either report.
bool reporteTesSaldoCxc(PanelInformes& f, const FormaCartera& forma) {
  return forma.documentoDeVenta ? reporteTesSaldoCxcPuntoDeVenta(f) : reporteTesSaldoCxc(f);
}

bool reporteTesSaldoCxc(PanelInformes& f) {
  const PanelSaldos p = leerPanelSaldos(f);
  // The typed ids are checked before the run begins, so a wrong entry ends with the message and
  // false, and no report is started. Payables take another way: idsTerceros makes a list of ids
  // there, each bound as its own value.
  if (const std::string malo = terceroNoNumerico(p.txtTer); !malo.empty()) {
    forms::msgBox("El tercero " + malo + " no es un número de identificación válido",
                  "Teskal - Valida Reportes", forms::mb::kCritical);
    return false;
  }
  const std::string condicion = condicionTerceros(p.txtTer, EntradasNoNumericas::Rechazar).texto;
  // The chosen filters, each caption, value and ten blanks, then one blank.
  std::string filtros;
  auto filtro = [&](const char* caption, const std::string& valor, bool elegido) {
    if (elegido) filtros += caption + valor + std::string(10, ' ');
  };
  filtro("Tipo de Terceros : ", common::posiciones(p.tipTer, 1, 30), !enBlanco(p.tipTer));
  for (auto [lista, caption] : {std::pair{"CboSuc", "Sucursal : "},
                                {"CboCen", "Centro de C : "},
                                {"CboProy", "Proyecto : "},
                                {"CboZon", "Zona : "}}) {
    // The 26 characters cover both parts of an entry: the heading shows the name at 7-26, while
    // codigoLista sends the code at 1-5 to the procedure.
    const std::string t = enAncho(f.combo(lista).text(), 26);
    filtro(caption, common::posiciones(t, 7, 20), !enBlanco(t));
  }
  // Taken at 120 characters so that the id at 103-118 lies within the text; the heading uses just
  // the first 40.
  const std::string ven = enAncho(f.combo("CboVen").text(), 120);
  filtro("Vendedor : ", common::posiciones(ven, 1, 40), !enBlanco(ven));
  filtros += " ";
  // The seller's id stands at characters 103-118 whatever the name's accents.
  const std::string idVen = entrada::campo(ven, 103, 16);
  // No seller chosen becomes 0, as std::stoll throws on text without digits.
  const std::int64_t vendedor =
      idVen.find_first_not_of(' ') == std::string::npos ? 0 : std::stoll(idVen);

  // No document open at the cut-off: no file, no message, nothing started.
  common::Informe informe = informeTesoreria("OpenRS", "TESCXCSALDO");
  informe.sinRegistros.clear();
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    // The twelve values go by position: company, cut-off, first and last account, third-party
    // condition, branch, centre, project, zone, seller, link kind and order, "C" by code or "N" by
    // name. The link kind goes by its name at characters 1-20, whereas payables use the id at
    // 101-120.
    rs.openForwardOnly(
        f.conexion(), "call sp_reporte_tessaldoc(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {linkageEmpresa().codigo.value(), p.corte, sinFinales(p.ctaIni), sinFinales(p.ctaFin),
         condicion, codigoLista(f, "CboSuc"), codigoLista(f, "CboCen"), codigoLista(f, "CboProy"),
         codigoLista(f, "CboZon"), vendedor, entrada::campo(p.tipTer, 1, 20),
         p.porCodigo ? "C" : "N"});
    rs.setDateOrder(data::dateOrderFrom(linkageFormatoFec().orden.trimmed()));
    // Returning before the heading leaves the report without a record, and guarantees
    // escribirSaldos its first row.
    if (rs.eof()) return 0;
    a.escribir(cabezaSaldos(p, filtros));
    a.escribir(registroNit());
    const ColumnasInforme c{rs};
    return escribirSaldos(a, rs, [&] {
      FilaSaldo r;
      const TerceroCartera t = leerTerceroCartera(c);
      r.tercero = t.id;
      std::string dimensiones;
      for (auto [col, largo] : kDimensionesCxc) dimensiones += c.texto(col, largo) + "|";
      const std::int64_t idVendedor = c.numero("cab_ven");
      const std::string nomVen = c.texto("ven_nom", 50);
      const std::string tipdoc = c.texto("ldoc_tipdoc", 5);
      const std::string numdoc = c.texto("ldoc_num", 18);
      const std::string emision = c.fecha("ldoc_fecemi");
      std::string vence = c.fecha("ldoc_vence");
      const std::int64_t dias = c.numero("dias");
      r.saldo = c.monto("saldo");
      std::string textoDias = diasCartera(dias);
      std::string vencido = vencidoCartera(dias);
      // A balance in the customer's favour is not aged.
      if (r.saldo.isZero() || r.saldo.isNegative()) {
        // The replacements keep the widths of what they replace: five characters for the days, two
        // for the mark, ten for the date. A balance of -50,000 at 45 days thus prints "    0" and
        // two blanks instead of "   45" and "V ".
        textoDias = "    0";
        vencido = "  ";
        vence = "[S/FAVOR] ";
      }
      r.cliente = t.cliente;
      r.detalle = t.detalle;
      r.detalle += dimensiones;
      // The seller's id is printed with leading zeros to 16 digits, 12345678 as 0000000012345678,
      // and the name is cut from the 50 characters read to 15.
      r.detalle += records::formatMask(Decimal(idVendedor), "9999999999999999") + "|" +
                   common::posiciones(nomVen, 1, 15) + "|" + tipdoc + "|" + numdoc + "|" + emision +
                   "|" + vence + "|" + textoDias + "|" + vencido + "|" + montoImpreso(r.saldo) +
                   "|";
      return r;
    });
  });
}

bool reporteTesSaldoCxp(PanelInformes& f) {
  // An entry of the third-party box that is no id is left out: compared as
  // a number it would list third party 0's documents.
  FormaCartera forma;
  forma.tercerosSoloNumeros = true;
  return reporteTesSaldoCxp(f, forma);
}

// Panel values become bound values and flags, and the same flags shape the statement, so text and
// values stay in step. The form decides the separator, the company id record, the bank text, the
// source of the dimensions and the look of the issue date.
bool reporteTesSaldoCxp(PanelInformes& f, const FormaCartera& forma) {
  const std::string& sep = forma.sep;
  const PanelSaldos p = leerPanelSaldos(f);
  const std::vector<std::string> terceros = idsTerceros(p.txtTer, forma.tercerosSoloNumeros);
  const std::string ini = sinFinales(p.ctaIni), fin = sinFinales(p.ctaFin);
  // An account range of 1 to twenty nines stands for all accounts, so the statement then carries
  // no account condition and no values are bound for it.
  const bool todas = ini == "1" && fin == std::string(20, '9');
  const bool conCuentas = !todas;
  // The link kind's code (characters 101-120), compared with the link's id.
  const std::string vinculo = entrada::campo(p.tipTer, 101, 20);
  // Chooses the date the days are counted from: a document issued 40 days and due 10 days before
  // the cut-off shows 40 for this kind of company and 10 for the others.
  const bool desdeEmision = linkageEmpresa().tipo.trimmed() == "Tavrelline";
  // Bound as typed: only the statement's own text goes in lower case.
  std::vector<data::Value> valores = {p.corte, linkageEmpresa().codigo.value(), p.corte};
  if (conCuentas) {
    valores.emplace_back(ini);
    valores.emplace_back(fin);
  }
  // The link id goes before the third parties here, the reverse of the ageing statement, because
  // sentenciaSaldoCxp adds its conditions in that order. The code must begin with a number, or
  // std::stoll throws.
  if (!vinculo.empty()) valores.emplace_back(static_cast<std::int64_t>(std::stoll(vinculo)));
  for (const std::string& t : terceros) valores.emplace_back(t);
  // No document open at the cut-off: no file, no message, nothing started.
  common::Informe informe = informeTesoreria(forma.metodo, "TESCXPSALDO");
  informe.sinRegistros.clear();
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    // The year goes in before the text is lower-cased. Lower-casing reaches the literals too, so
    // 'Activo' is sent as 'activo' and its match with mov_estado depends on the column's
    // collation.
    rs.openForwardOnly(f.conexion(),
                       enMinusculas(data::substituteYear(
                           sentenciaSaldoCxp(conCuentas, !vinculo.empty(), terceros.size(),
                                             p.porCodigo, desdeEmision, forma.dimensionesDeLinea),
                           p.ano)),
                       valores);
    rs.setDateOrder(data::dateOrderFrom(linkageFormatoFec().orden.trimmed()));
    if (rs.eof()) return 0;
    a.escribir(cabezaSaldos(p, common::posiciones(p.tipTer, 1, 30), sep));
    if (forma.nitEmpresa) a.escribir(registroNit());
    const ColumnasInforme c{rs};
    return escribirSaldos(
        a, rs,
        [&] {
          FilaSaldo r;
          const TerceroCartera t = leerTerceroCartera(c, sep);
          r.tercero = t.id;
          // Filled only where the form asks for it; escribirSaldos adds a cliente2 record under
          // the heading when this text is not blank.
          if (forma.cuentaBancaria) r.bancaria = c.texto("ter_bancaria", 256);
          std::string dimensiones;
          const bool deLinea = forma.dimensionesDeLinea;
          // Code and name columns alternate, so the loop below reads even positions at 5
          // characters and odd ones at 50. The code names must be the aliases that
          // sentenciaSaldoCxp gives for the same dimensionesDeLinea.
          const char* columnas[] = {deLinea ? "lmov_suc" : "cod_suc",   "suc_nombre",
                                    deLinea ? "lmov_cen" : "cod_cen",   "cen_nombre",
                                    deLinea ? "lmov_proy" : "cod_proy", "proy_nombre"};
          for (int i = 0; i < 6; ++i)
            dimensiones += c.texto(columnas[i], i % 2 == 0 ? 5 : 50) + sep;
          const std::string tipdoc = c.texto("ldoc_tipdoc", 5);
          const std::string numdoc = c.texto("ldoc_num", 18);
          std::string emision = c.fecha("ldoc_fecemi");
          if (forma.emisionConBarras) std::replace(emision.begin(), emision.end(), '-', '/');
          // Already year first: the statement formats it.
          const std::string vence = c.texto("ldoc_vence", 10);
          const std::int64_t dias = c.numero("dias");
          // The balance last: a failing move names it.
          r.saldo = c.monto("saldo");
          r.cliente = t.cliente;
          r.detalle = t.detalle + dimensiones + tipdoc + sep + numdoc + sep + emision + sep +
                      vence + sep + diasCartera(dias) + sep + vencidoCartera(dias) + sep +
                      montoImpreso(r.saldo) + sep;
          return r;
        },
        sep, forma.terceroCeroSinCabeza);
  });
}

}  // namespace teskal::reporting
