// The ledgers of the point of sale: the general ledger ("Auxiliar General",
// CTBAUXG) on the same roll-up by the chart's levels as TeskalERP's
// (reporting::balancePorNiveles) and the ledger by third party ("Auxiliar
// por Tercero", CTBAUXTER) on the report builder's SP-BALPRU-TER. Both walk
// their accounts with the core's headings and group totals
// (reporting::escribirNivelesAuxGen); each posting account's lines are one
// bound statement on the start date's year tables.
#include <map>
#include <vector>

#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "pos/reportes/contabilidad/contabilidad.h"
#include "pos/reportes/contabilidad/contabilidad_comun.h"
#include "reporting/balance_niveles.h"
#include "reporting/condicion_terceros.h"
#include "reporting/corrida_reporte.h"

namespace teskal::pos::reportes::contabilidad {
namespace {

using common::RegistroInforme;
using reporting::diferenciaMostrada;
using reporting::FilaBalance;
using reporting::montoMostrado;

// Every line of the account up to the end date that its figures count, the
// opening ones included (they sum into each third party's opening balance),
// the closing vouchers' too; a type the company has no row for is a movement.
constexpr const char* kLineasAuxTer =
    "select movctb_cab_YYYY.mov_tipo, ifnull(mae_comprobantes.com_ctb_mov, '') as com_ctb_mov,"
    " movctb_cab_YYYY.mov_num, date_format(movctb_cab_YYYY.mov_fec, '%Y/%m/%d') as mov_fec,"
    " movctb_det_YYYY.lmov_ter,"
    " ifnull(vterceros.TER_NOMBRE, if(movctb_det_YYYY.lmov_ter = 0, '',"
    " '** No Existe Tercero en Maestro **')) as ter_nombre,"
    " if(movctb_cab_YYYY.mov_estado = 'Activo', movctb_det_YYYY.lmov_concepto,"
    " '**** Anulado ****') as lmov_concepto,"
    " if(movctb_cab_YYYY.mov_estado = 'Activo', movctb_det_YYYY.lmov_debito, 0) as lmov_debito,"
    " if(movctb_cab_YYYY.mov_estado = 'Activo', movctb_det_YYYY.lmov_credito, 0) as lmov_credito,"
    " ifnull(movctb_doc_YYYY.ldoc_tipdoc, '') as ldoc_tipdoc,"
    " ifnull(movctb_doc_YYYY.ldoc_num, '') as ldoc_num,"
    " ifnull(date_format(movctb_doc_YYYY.ldoc_vence, '%Y/%m/%d'), '') as ldoc_vence"
    " from movctb_cab_YYYY inner join movctb_det_YYYY on movctb_cab_YYYY.id = "
    "movctb_det_YYYY.mov_id"
    " left outer join mae_comprobantes on mae_comprobantes.empresa = movctb_cab_YYYY.empresa"
    " and mae_comprobantes.com_cod = movctb_cab_YYYY.mov_tipo"
    " left outer join vterceros on movctb_det_YYYY.lmov_ter = vterceros.TER_NIT"
    " left outer join movctb_doc_YYYY on movctb_doc_YYYY.mov_id = movctb_det_YYYY.mov_id"
    " and movctb_doc_YYYY.lmov_id = movctb_det_YYYY.lmov_id"
    " where movctb_cab_YYYY.empresa = ? and movctb_cab_YYYY.mov_fec <= ?"
    " and ifnull(mae_comprobantes.com_ctb_mov, 'M') in ('M', 'S', 'C')"
    " and movctb_det_YYYY.lmov_cta = ?";
// Lines of one third party must come together, because tercerosAuxTer starts a new group whenever
// lmov_ter changes. The number follows the name so that different third parties under one name,
// such as all those absent from the master, do not interleave. The text is joined after the
// optional "in (...)" condition, so it begins with a blank.
constexpr const char* kOrdenAuxTer =
    " order by ter_nombre, movctb_det_YYYY.lmov_ter, movctb_cab_YYYY.mov_fec,"
    " movctb_cab_YYYY.mov_tipo, movctb_cab_YYYY.mov_num, movctb_det_YYYY.lmov_id";

// Only the accounts' own rows (temp_ter = -1): the detail by third party is read again from the
// vouchers. Code order puts each prefix before the codes below it, as the walk by levels needs.
constexpr const char* kCuentasAuxTer =
    "SELECT temp_cod, temp_nom, temp_nat, temp_ma, temp_niv, temp_doc, temp_sa, temp_db, temp_cr,"
    " temp_sf FROM rep_balpru_ter WHERE corrida = ? AND temp_ter = -1 ORDER BY temp_cod";

// The account boxes' first 20 characters.
std::string cuentaAuxiliar(reporting::PanelInformes& p, const char* caja) {
  return anchoCtb(p.text(caja).text(), 20);
}

RegistroInforme registroPeriodoAux(const reporting::PeriodoInforme& per) {
  RegistroInforme r = registroEmpresaCtb();
  r.agregar("|").agregar(per.inicial).agregar("|").agregar(per.final_).agregar("|");
  return r;
}

// The unused column keeps its place in the record as 23 blanks.
std::string montoOBlanco(bool lleno, const Decimal& v) {
  return lleno ? montoMostrado(v) : std::string(23, ' ');
}

// A third party's figures while its lines are read.
struct GrupoTercero {
  // Means nothing until a group is open: its initial zero is also the number of lines without a
  // third party.
  Decimal id;
  std::string nombre;  // up to its last non-blank, at most 100
  // anterior is signed by the account's nature; debito and credito gather the period's lines only.
  Decimal anterior, debito, credito;
};

// The closing balance follows the account's nature. A "Deb" account with 500 before, 300 debit and
// 150 credit closes at 650; a "Cre" one with 1500 before and 150 credit closes at 1650.
void escribirTotalTercero(common::ArchivoInforme& a, const GrupoTercero& g, bool deb) {
  const Decimal final_ =
      deb ? g.anterior + g.debito - g.credito : g.anterior + g.credito - g.debito;
  a.escribir(RegistroInforme()
                 .agregar("|totalter|")
                 .agregar(recorteCtb(anchoCtb(g.nombre, 80)))
                 .agregar("|")
                 .agregar(diferenciaMostrada(g.anterior))
                 .agregar("|")
                 .agregar(montoMostrado(g.debito))
                 .agregar("|")
                 .agregar(montoMostrado(g.credito))
                 .agregar("|")
                 .agregar(diferenciaMostrada(final_))
                 .agregar("|"));
}

// Prints one account's lines as a control break on the third party: heading, period lines, total.
// Lines before the period print nothing but still open their group, so a third party with no
// movement in the period shows its heading and total.
void tercerosAuxTer(reporting::PanelInformes& p, common::ArchivoInforme& a, const std::string& sql,
                    const std::vector<data::Value>& ids, const reporting::PeriodoInforme& per,
                    const FilaBalance& cuenta, bool documentos) {
  // The values follow the order of the statement's placeholders: company, end date, account, then
  // the ids of the optional condition, which comes last.
  std::vector<data::Value> valores = {linkageEmpresa().codigo.value(), per.final_, cuenta.codigo};
  valores.insert(valores.end(), ids.begin(), ids.end());
  const bool deb = cuenta.naturaleza == "Deb";
  ventas::ConsultaVentas q;
  q.abrir(p.conexion(), sql, valores);
  // Comparing ids alone would miss the heading of a first group whose third party is 0.
  bool abierto = false;
  GrupoTercero g;
  for (; !q.fin(); q.siguiente()) {
    const Decimal tercero = q.numero("lmov_ter");
    if (!abierto || tercero != g.id) {
      // The previous total must be written before g is reset for the new third party.
      if (abierto) escribirTotalTercero(a, g, deb);
      g = GrupoTercero{};
      g.id = tercero;
      g.nombre = recorteCtb(q.texto("ter_nombre", 100));
      // Drops the mask's left padding: 1001 gives "(1,001)", and third party 0 gives "()".
      std::string numero;
      for (char c : terceroCtb(tercero))
        if (c != ' ') numero += c;
      a.escribir(
          RegistroInforme().agregar("|titter|").agregar(g.nombre).agregar("(" + numero + ")|"));
      abierto = true;
    }
    const std::string clase = q.texto("com_ctb_mov", 1);
    const std::string fecha = q.texto("mov_fec", 10);
    const Decimal debito = q.numero("lmov_debito"), credito = q.numero("lmov_credito");
    // Opening vouchers (class S) go to the previous balance even when dated inside the period. The
    // dates compare as text, which works only while per.inicial has the query's year/month/day
    // form with leading zeros.
    if (clase == "S" || fecha < per.inicial) {
      g.anterior += deb ? debito - credito : credito - debito;
      continue;
    }
    // Blanks of each field's width, for accounts that do not keep documents.
    std::string tipoDoc(5, ' '), numDoc(20, ' '), vence(10, ' ');
    if (documentos) {
      tipoDoc = q.texto("ldoc_tipdoc", 5);
      numDoc = q.texto("ldoc_num", 20);
      // A line against the account's nature settles a document, so it shows the payment mark
      // instead of a due date: on a "Deb" account a credit of 150 prints [PAGO], a debit of 300
      // its due date.
      const bool contraNaturaleza = deb ? credito > Decimal() : debito > Decimal();
      vence = contraNaturaleza ? "  [PAGO]  " : q.texto("ldoc_vence", 10);
    }
    // One column: the nature's 0.00 when nothing moved, else the debit when
    // there is one, the credit otherwise.
    const bool nada = debito.isZero() && credito.isZero();
    // A voided line arrives with both amounts at zero, so on a "Deb" account it prints its zero in
    // the debit column.
    const bool enDebito = nada ? deb : !debito.isZero();
    a.escribir(RegistroInforme()
                   .agregar("|auxiliarm|")
                   .agregar(q.texto("mov_tipo", 5))
                   .agregar("|")
                   .agregar(justificadoCtb(q.texto("mov_num", 20)))
                   .agregar("|")
                   .agregar(fecha)
                   .agregar("|")
                   .agregar(q.texto("lmov_concepto", 80))
                   .agregar("|")
                   .agregar(tipoDoc)
                   .agregar("|")
                   .agregar(numDoc)
                   .agregar("|")
                   .agregar(vence)
                   .agregar("|")
                   .agregar(montoOBlanco(enDebito, debito))
                   .agregar("|")
                   .agregar(montoOBlanco(!enDebito, credito))
                   .agregar("|"));
    g.debito += debito.abs();
    g.credito += credito.abs();
  }
  // No change of third party follows the last group, so it is closed here; an account without
  // lines writes nothing.
  if (abierto) escribirTotalTercero(a, g, deb);
  q.cerrar();
}

FilaBalance filaDeTrabajo(ventas::ConsultaVentas& q) {
  FilaBalance f;
  f.codigo = recorteCtb(q.texto("temp_cod", 20));
  f.nombre = q.texto("temp_nom", 100);
  // Whatever is not exactly "Deb" counts as "Cre", and below, whatever is not "May" counts as
  // "Aux".
  f.naturaleza = q.texto("temp_nat", 3) == "Deb" ? "Deb" : "Cre";
  f.mayor = q.texto("temp_ma", 3) == "May" ? "May" : "Aux";
  f.nivel = static_cast<int>(q.numero("temp_niv").abs().toInt64());
  f.anterior = q.numero("temp_sa");
  f.debito = q.numero("temp_db").abs();
  f.credito = q.numero("temp_cr").abs();
  f.final_ = q.numero("temp_sf");
  return f;
}

// The STOREPROC condition of the ids: "AND lmov_ter in (1, 2)".
std::string condicionAuxTer(const std::vector<std::string>& ids) {
  if (ids.empty()) return {};
  std::string c = "AND lmov_ter in (";
  for (std::size_t i = 0; i < ids.size(); ++i) c.append(i ? ", " : "").append(ids[i]);
  return c + ")";
}

}  // namespace

// The procedure leaves the accounts in the work table under the run's key; the report then reads
// them and queries the vouchers account by account. The same id list filters both, as text for the
// procedure and as bound values for the lines.
bool reporteMovAuxTer(reporting::PanelInformes& p) {
  const reporting::IdsTerceros lista =
      reporting::idsTerceros(p.text("TxtTer").text(), reporting::EntradasNoNumericas::Omitir);
  const std::string condicion = condicionAuxTer(lista.ids);
  // Checked before the procedure runs. The fixed text takes 18 characters, so fifteen ids of ten
  // digits fit (196) and sixteen do not (208).
  if (condicion.size() > 200) {
    forms::msgBox(
        "La lista de terceros es demasiado larga para el informe; consulte menos terceros",
        kTituloBalance, forms::mb::kCritical);
    return false;
  }
  const std::string ctaIni = cuentaAuxiliar(p, "TxtCtaIni");
  const std::string ctaFin = cuentaAuxiliar(p, "TxtCtaFin");
  const reporting::PeriodoInforme per = reporting::leerPeriodo(p);
  std::vector<data::Value> ids;
  std::string sql = kLineasAuxTer;
  if (!lista.ids.empty()) {
    sql += " and movctb_det_YYYY.lmov_ter in (";
    for (std::size_t i = 0; i < lista.ids.size(); ++i) {
      sql += i ? ", ?" : "?";
      ids.emplace_back(Decimal::fromString(lista.ids[i]));
    }
    sql += ")";
  }
  // The year is replaced once all parts are joined, since the condition and the order also name
  // year tables.
  sql = data::substituteYear(sql + kOrdenAuxTer, per.ano);

  // Lives outside the lambda because its key is still needed while the report is written.
  reporting::CorridaReporte corrida(p, kTituloBalance);
  if (!corrida.correr("SP-BALPRU-TER", per.inicial, per.final_, ctaIni, ctaFin, condicion))
    return false;
  return reporting::ejecutarInforme(
      p, informeBalanceCtb("REPORTE-MOV-AUXTER", "CTBAUXTER"),
      [&](common::ArchivoInforme& a) -> std::size_t {
        // The accounts are loaded whole and their query closed before the walk, which opens one
        // query per posting account on the same connection.
        std::vector<FilaBalance> filas;
        std::map<std::string, bool> documentos;
        ventas::ConsultaVentas q;
        q.abrir(p.conexion(), kCuentasAuxTer, {corrida.clave()});
        for (; !q.fin(); q.siguiente()) {
          filas.push_back(filaDeTrabajo(q));
          // Kept apart because the balance row has no field for it; any value but "N" turns
          // documents on.
          documentos[filas.back().codigo] = q.texto("temp_doc", 1) != "N";
        }
        q.cerrar();
        // Leaves before the company record is written; zero rows is the "no records" case.
        if (filas.empty()) return 0;
        a.escribir(registroPeriodoAux(per));
        reporting::escribirNivelesAuxGen(a, filas, [&](const FilaBalance& c) {
          tercerosAuxTer(p, a, sql, ids, per, c, documentos[c.codigo]);
        });
        // Counts accounts, headings included, not printed lines.
        return filas.size();
      });
}

}  // namespace teskal::pos::reportes::contabilidad
