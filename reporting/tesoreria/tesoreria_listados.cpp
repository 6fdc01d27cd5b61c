// The voucher listings: disbursements and payables (one logic, template
// TESCONCDE) and cash receipts (TESRDCRES), each payment line of the
// vouchers of the chosen kind in the period with its voucher, third party
// and amount, and one grand total.
#include <algorithm>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/panel_informes.h"
#include "reporting/tesoreria/tesoreria.h"
#include "reporting/ventas/ventas.h"

namespace teskal::reporting {
namespace {

// The voucher type, the period and the third parties, bound in that order.
std::string condicionesListado(bool conTipo, std::size_t terceros) {
  std::string c;
  // This clause and its value in PanelListado::valores must come and go together. If one were
  // present without the other, the remaining values would no longer match their question marks.
  if (conTipo) c += " AND movctb_cab_YYYY.mov_tipo = ?";
  c += " AND movctb_cab_YYYY.mov_fec BETWEEN ? AND ?";
  // One question mark per third party: two of them give " AND ( ...mov_ter_id = ? OR ...mov_ter_id
  // = ?)", and none adds nothing, which lists everybody.
  for (std::size_t i = 0; i < terceros; ++i)
    c += (i == 0 ? " AND ( movctb_cab_YYYY.mov_ter_id = ?" : " OR movctb_cab_YYYY.mov_ter_id = ?");
  // The parentheses matter because AND binds tighter than OR: without them the second third party
  // would bring in rows of other companies, types and dates.
  if (terceros > 0) c += ")";
  return c;
}

// What the panel gives a listing: its values bound in the statement's order.
struct PanelListado {
  PeriodoInforme periodo;
  std::string textoTipo;  // 250
  std::vector<std::string> terceros;
  std::vector<data::Value> valores() const {
    // The company comes first because both statements open their WHERE with it; the rest follows
    // the order of condicionesListado.
    std::vector<data::Value> v{linkageEmpresa().codigo.value()};
    // The type code is the first five characters of the list's text. The blank test is the same
    // one the reports use to choose conTipo, which keeps the statement and its values in step.
    if (!enBlanco(textoTipo)) v.emplace_back(enMinusculas(textoTipo.substr(0, 5)));
    v.emplace_back(periodo.inicial);
    v.emplace_back(periodo.final_);
    for (const std::string& t : terceros) v.emplace_back(t);
    return v;
  }
};

// Gathers the choices once, so that the statement, its values and the heading all come from the
// same reading of the panel. soloNumeros is handed on to idsTerceros for the third parties typed.
PanelListado leerPanel(PanelInformes& f, bool soloNumeros) {
  PanelListado p;
  p.periodo = leerPeriodo(f);
  p.textoTipo = enAncho(f.combo("CboTipoCom").text(), 250);
  p.terceros = idsTerceros(f.text("TxtTer").text(), soloNumeros);
  return p;
}

// Used by the payments, whose separator is fixed. The receipts build their own heading because
// their separator and fields change with the form.
RegistroInforme cabezaListado(const PanelListado& p) {
  RegistroInforme r;
  r.agregar("|EMPRESA|")
      .agregar(nombreEmpresaInforme())
      .agregar("|")
      .agregar(p.periodo.inicial)
      .agregar("|")
      .agregar(p.periodo.final_)
      .agregar("|");
  return r;
}

data::Recordset abrirListado(PanelInformes& f, const std::string& sentencia,
                             const PanelListado& p) {
  const std::vector<data::Value> valores = p.valores();
  data::Recordset rs;
  // The year goes in first, since lower-casing would alter the YYYY mark itself. A single year,
  // the period's, names every table, so the rows come from that year's tables alone. The readers
  // ask for columns in lower case, such as ter_nombre, to agree with the lowered text.
  rs.openForwardOnly(f.conexion(), enMinusculas(data::substituteYear(sentencia, p.periodo.ano)),
                     valores);
  // Set before any row is read, because fechaInforme is later given date columns from this
  // recordset.
  rs.setDateOrder(data::dateOrderFrom(linkageFormatoFec().orden.trimmed()));
  return rs;
}

}  // namespace

// Brings every line of the matching vouchers, not just the payment ones; reporteTesPagos does that
// sorting. A voucher that is not 'Activo' still appears, with an amount of 0. The test on com_cde
// or com_cxp drops vouchers whose type has no match, although that join is an outer one, while a
// missing third party, bank record or account leaves its columns null.
std::string sentenciaPagos(ListadoPagos listado, bool conTipo, std::size_t terceros) {
  // Accounts are matched on 20 characters filled with zeros, so 110505 is looked up as
  // 11050500000000000000, in the chart of the voucher's own year.
  return std::string(
             "SELECT movctb_det_YYYY.lmov_tiplin, movctb_cab_YYYY.mov_tipo, "
             "movctb_cab_YYYY.mov_num, movctb_cab_YYYY.mov_fec, movctb_cab_YYYY.mov_ter_id, "
             "vterceros.TER_NOMBRE, movctb_cab_YYYY.mov_estado, movctb_det_YYYY.lmov_cta, "
             "mae_puc.puc_nom, IF(movctb_cab_YYYY.mov_estado = 'Activo', "
             "movctb_det_YYYY.lmov_credito, 0) AS total, movctb_bco_YYYY.lbco_tipo, "
             "movctb_bco_YYYY.lbco_num, movctb_bco_YYYY.lbco_fec, movctb_det_YYYY.lmov_suc, "
             "movctb_det_YYYY.lmov_cen, movctb_det_YYYY.lmov_proy, movctb_det_YYYY.lmov_concepto "
             "FROM movctb_det_YYYY INNER JOIN movctb_cab_YYYY ON movctb_det_YYYY.mov_id = "
             "movctb_cab_YYYY.id "
             "LEFT OUTER JOIN vterceros ON movctb_cab_YYYY.mov_ter_id = vterceros.TER_NIT "
             "LEFT OUTER JOIN movctb_bco_YYYY ON movctb_cab_YYYY.id = movctb_bco_YYYY.mov_id AND "
             "movctb_det_YYYY.lmov_id = movctb_bco_YYYY.lmov_id "
             "LEFT OUTER JOIN mae_comprobantes ON movctb_cab_YYYY.mov_tipo = "
             "mae_comprobantes.com_cod AND movctb_cab_YYYY.empresa = mae_comprobantes.empresa "
             "LEFT OUTER JOIN mae_puc ON movctb_cab_YYYY.empresa = mae_puc.empresa AND "
             "year(movctb_cab_YYYY.mov_fec) = mae_puc.puc_ano AND "
             "rpad(movctb_det_YYYY.lmov_cta,20,'0') = mae_puc.puc_cod "
             "WHERE movctb_cab_YYYY.empresa = ?") +
         (listado == ListadoPagos::Egresos ? " AND mae_comprobantes.com_cde = TRUE"
                                           : " AND mae_comprobantes.com_cxp = TRUE") +
         condicionesListado(conTipo, terceros) +
         " ORDER BY movctb_cab_YYYY.mov_tipo, movctb_cab_YYYY.mov_num";
}

// Unlike the payments, this statement itself keeps to the 'PAG' lines, and it takes the debit
// instead of the credit. Both shapes bind the same values in the same order, so porId changes how
// rows are reached and sorted, not what has to be bound.
std::string sentenciaRecibos(bool conTipo, std::size_t terceros, bool porId) {
  // In the order they were made: the vouchers first, sorted alone, each
  // one's lines through its key after it, so a voucher's lines come in their
  // order and each row is sent as it is made.
  const std::string desde =
      porId ? "FROM movctb_cab_YYYY INNER JOIN movctb_det_YYYY FORCE INDEX (ix_movctb_det_mov) "
              "ON movctb_det_YYYY.mov_id = movctb_cab_YYYY.id "
              "INNER JOIN mae_comprobantes ON movctb_cab_YYYY.mov_tipo = "
              "mae_comprobantes.com_cod AND movctb_cab_YYYY.empresa = mae_comprobantes.empresa "
            : "FROM movctb_det_YYYY INNER JOIN movctb_cab_YYYY ON movctb_det_YYYY.mov_id = "
              "movctb_cab_YYYY.id ";
  // STRAIGHT_JOIN makes the server join the tables as written, vouchers first, which the order of
  // lines within a voucher relies on. With porId the voucher types are already joined in desde, so
  // the outer join further down is left out; naming the table twice without an alias would be an
  // error.
  return std::string(porId ? "SELECT STRAIGHT_JOIN " : "SELECT ") +
         "movctb_cab_YYYY.mov_tipo, movctb_cab_YYYY.mov_num, movctb_cab_YYYY.mov_fec, "
         "movctb_cab_YYYY.mov_ter_id, vterceros.TER_NOMBRE, movctb_cab_YYYY.mov_estado, "
         "movctb_det_YYYY.lmov_cta, IF(movctb_cab_YYYY.mov_estado = 'Activo', "
         "movctb_det_YYYY.lmov_debito, 0) AS total, ref_tipo_pago.tpago_nombre " +
         desde +
         "LEFT OUTER JOIN vterceros ON movctb_cab_YYYY.mov_ter_id = vterceros.TER_NIT "
         "LEFT OUTER JOIN ref_tipo_pago ON movctb_det_YYYY.lmov_fpago = ref_tipo_pago.tpago_id " +
         (porId ? ""
                : "LEFT OUTER JOIN mae_comprobantes ON movctb_cab_YYYY.mov_tipo = "
                  "mae_comprobantes.com_cod AND movctb_cab_YYYY.empresa = "
                  "mae_comprobantes.empresa ") +
         "WHERE movctb_cab_YYYY.empresa = ? AND movctb_det_YYYY.lmov_tiplin = 'PAG' AND "
         "mae_comprobantes.com_rdc = TRUE" +
         condicionesListado(conTipo, terceros) + " ORDER BY movctb_cab_YYYY.mov_tipo, " +
         (porId ? "movctb_cab_YYYY.id"
                : "movctb_cab_YYYY.mov_num, movctb_det_YYYY.lmov_id");  // lines as written
}

bool reporteTesPagos(PanelInformes& f, ListadoPagos listado) {
  const PanelListado panel = leerPanel(f, true);
  auto& metodo = camposInformes().metodoError;
  // Rows without a payment line leave their whole file, total $0, behind.
  common::Informe informe = informeTesoreria("OpenRS", "TESCONCDE");
  informe.conservarArchivo = true;
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs = abrirListado(
        f, sentenciaPagos(listado, !enBlanco(panel.textoTipo), panel.terceros.size()), panel);
    // No rows at all ends here with nothing written. Rows without a payment line go on and get the
    // heading and a zero total.
    if (rs.eof()) return 0;
    a.escribir(cabezaListado(panel));
    a.escribir(registroNit());
    // Reads a text column at a given width, first leaving its name in the shared error field.
    auto texto = [&](const char* nombre, std::size_t largo) {
      metodo = nombre;
      return rs[nombre].str(largo);
    };
    auto fecha = [&](const char* nombre) {
      metodo = nombre;
      return fechaInforme(rs[nombre]);
    };
    std::size_t pagos = 0;
    Decimal total;
    while (!rs.eof()) {
      // Every row is read whole; only the payment lines are listed.
      const std::string tiplin = texto("lmov_tiplin", 5);
      const std::string tipo = texto("mov_tipo", 5);
      const std::string num = texto("mov_num", 18);
      const std::string fec = fecha("mov_fec");
      metodo = "mov_ter_id";
      const std::int64_t tercero = rs["mov_ter_id"].int64();
      const std::string nombre = texto("ter_nombre", 100);
      metodo = "total";
      const Decimal valor = rs["total"].decimal();
      const std::string cta = texto("lmov_cta", 20);
      const std::string cuenta = texto("puc_nom", 100);
      const std::string estado = texto("mov_estado", 10);
      const std::string tbco = texto("lbco_tipo", 5);
      const std::string nbco = texto("lbco_num", 20);
      const std::string fbco = fecha("lbco_fec");
      // Compares the first three characters, so the rest of the five-wide field does not matter.
      // The comparison is case-sensitive: the stored kind has to be in lower case.
      if (tiplin.compare(0, 3, "pag") == 0) {
        ++pagos;
        a.escribir(RegistroInforme()
                       .agregar("|detalle|")
                       .agregar(tipo)
                       .agregar("|")
                       .agregar(num)
                       .agregar("|")
                       .agregar(fec, 10)
                       .agregar("|")
                       .agregar(idImpreso(static_cast<std::uint64_t>(tercero)))
                       .agregar("|")
                       .agregar(nombre, 30)
                       .agregar("|")
                       .agregar(montoEntero(valor))
                       .agregar("|")
                       .agregar(cta)
                       .agregar("|")
                       .agregar(cuenta, 30)
                       .agregar("|")
                       .agregar(estado)
                       .agregar("|")
                       .agregar(tbco)
                       .agregar("|")
                       .agregar(nbco)
                       .agregar("|")
                       .agregar(fbco, 10)
                       .agregar("|"));
        // Amounts of 200 and -500 therefore total 700, not -300.
        total += valor.abs();  // the amount is held without its sign
      }
      // Replaces lbco_fec as the current step, so a failure while fetching the next row is told as
      // the move's.
      metodo = "NoveNext";
      common::filaSiguiente(rs);
    }
    a.escribir(RegistroInforme().agregar("|total|").agregar(montoEntero(total)).agregar("|"));
    // The number of lines listed, not of rows read.
    return pagos;
  });
}

FormaRecibos formaRecibosPuntoDeVenta() { return FormaRecibos{true}; }

bool reporteTesRecibos(PanelInformes& f, const FormaRecibos& forma) {
  // Decides the separator, the kind of run, the order of the rows, the extra heading field and tax
  // record, the date's form and the width of the name. The columns and their order in a detail
  // line are the same for both.
  const bool pos = forma.puntoDeVenta;
  const PanelListado panel = leerPanel(f, !pos);
  auto& metodo = camposInformes().metodoError;
  const std::string sep = pos ? "¬" : "|";
  return ejecutarInforme(
      f, pos ? informeTesoreria("", "TESRDCRES") : corridaTesoreria("OpenRS", "TESRDCRES"),
      [&](ArchivoInforme& a) -> std::size_t {
        const std::vector<data::Value> valores = panel.valores();
        LecturaVentas rs(pos);
        // The type test and the count of third parties come from the same panel that gave valores,
        // so the question marks and the values agree in number.
        rs.abrir(f.conexion(),
                 enMinusculas(data::substituteYear(
                     sentenciaRecibos(!enBlanco(panel.textoTipo), panel.terceros.size(), pos),
                     panel.periodo.ano)),
                 valores);
        if (rs.fin()) return 0;
        // Needed only where dates pass through fechaInforme; the register takes the column's text
        // directly and has no use for a company order.
        if (!pos) rs.ordenFechas(data::dateOrderFrom(linkageFormatoFec().orden.trimmed()));
        RegistroInforme cabeza;
        cabeza.agregar(sep).agregar("EMPRESA").agregar(sep).agregar(nombreEmpresaInforme());
        cabeza.agregar(sep).agregar(panel.periodo.inicial).agregar(sep);
        cabeza.agregar(panel.periodo.final_).agregar(sep);
        if (!pos) cabeza.agregar(panel.textoTipo).agregar(sep);
        a.escribir(cabeza);
        if (!pos) a.escribir(registroNit());
        auto texto = [&](const char* nombre, std::size_t largo) {
          metodo = nombre;
          return rs[nombre].str(largo);
        };
        std::size_t filas = 0;
        Decimal total;
        while (!rs.fin()) {
          const std::string tipo = texto("mov_tipo", 5);
          const std::string num = texto("mov_num", 18);
          metodo = "mov_fec";
          // For the register, a date read as 2024-03-15 is printed as 2024/03/15 after the
          // replacement below.
          std::string fec = pos ? rs["mov_fec"].str() : fechaInforme(rs["mov_fec"]);
          // The register's receipts date year/month/day, whatever the company's order.
          if (pos) std::replace(fec.begin(), fec.end(), '-', '/');
          metodo = "mov_ter_id";
          const std::int64_t tercero = rs["mov_ter_id"].int64();
          const std::string nombre = texto("ter_nombre", 100);
          metodo = "total";
          // Held without its sign, as the listing of payments holds it.
          const Decimal valor = rs["total"].decimal().truncate(2).abs();
          const std::string pago = texto("tpago_nombre", 10);
          const std::string cta = texto("lmov_cta", 20);
          const std::string estado = texto("mov_estado", 10);
          // Every row counts, with no test on its kind, since the statement has already kept to
          // payment lines. Receipts that are not 'Activo' count too, though they add 0.
          ++filas;
          RegistroInforme r;
          r.agregar(sep).agregar("detalle").agregar(sep);
          r.agregar(tipo).agregar(sep).agregar(num).agregar(sep).agregar(fec, 10).agregar(sep);
          r.agregar(idImpreso(static_cast<std::uint64_t>(tercero))).agregar(sep);
          // The register prints the whole 100 characters read; the other form cuts the name to 50.
          r.agregar(nombre, pos ? 100 : 50).agregar(sep);
          r.agregar(montoEntero(valor)).agregar(sep);
          r.agregar(pago).agregar(sep).agregar(cta).agregar(sep).agregar(estado).agregar(sep);
          a.escribir(r);
          // Adds the amount already cut to two decimals and without its sign, so 10.129 adds 10.12
          // and the total is the sum of the held amounts.
          total += valor;
          metodo = "NoveNext";
          rs.siguiente();
        }
        rs.cerrar();
        a.escribir(RegistroInforme()
                       .agregar(sep)
                       .agregar("total")
                       .agregar(sep)
                       .agregar(montoEntero(total))
                       .agregar(sep));
        return filas;
      });
}

}  // namespace teskal::reporting
