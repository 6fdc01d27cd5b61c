/*
 * Turns a payroll settlement into the lines of a ledger voucher and hands them to the common
 * voucher writer. The settlement's header gives the date and the text, a grouped query gives the
 * amounts and accounts, and each account is checked against the chart before its line is added.
 * Once the lines are complete, they are matched with those of a voucher posted earlier for the
 * same settlement, so that posting again becomes a change of that voucher. Both kinds of posting
 * share this path and differ in the query, the origin and how a row becomes lines.
 */
#include "payroll/contabilizar_nomina.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "payroll/periodos.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"

namespace teskal::payroll {

namespace {

// Lines by employee and concept: earnings to the debit account of their
// cost centre and kind, deductions and the net pay to its credit account;
// without such an account, the concept's own.
constexpr const char* kLineasNomina =
    "SELECT d.det_nitempl AS tercero, d.det_suc AS suc, d.det_cenc AS cenc, "
    "CAST(d.det_conc AS CHAR) AS codigo, IFNULL(c.nconc_nom, '') AS nombre, "
    "IFNULL(d.det_tmov, 'T') AS tmov, SUM(d.det_valtot) AS valor, "
    "IF(IFNULL(d.det_tmov, 'T') = 'S', IFNULL(NULLIF(RTRIM(cc.cen_ctb_deb), ''), c.nconc_cta), "
    "IFNULL(NULLIF(RTRIM(cc.cen_ctb_cre), ''), c.nconc_cta)) AS cuenta, "
    "IFNULL(t.TER_NOMBRE, '') AS empleado "
    "FROM nom_liqempl_det d "
    "LEFT JOIN nom_mae_conc c ON c.empresa = ? AND c.nconc_cod = d.det_conc "
    "LEFT JOIN nom_mae_ctbcen cc ON cc.empresa = c.empresa AND cc.cen_cod = d.det_cenc "
    "AND cc.cen_tnom = c.nconc_tnom "
    "LEFT JOIN mae_terceros t ON t.TER_NIT = d.det_nitempl "
    "WHERE d.cab_id = ? "
    "GROUP BY d.det_nitempl, d.det_suc, d.det_cenc, d.det_conc, IFNULL(d.det_tmov, 'T') "
    "ORDER BY d.det_nitempl, MIN(d.det_id)";

// Provisions and contributions by employee and rate: the expense to the
// debit account of the cost centre and kind, the liability to its credit.
constexpr const char* kLineasProvisiones =
    "SELECT a.appf_nitempl AS tercero, '' AS suc, a.appf_cenc AS cenc, a.appf_codigo AS codigo, "
    "a.appf_codigo AS nombre, SUM(a.appf_valor) AS valor, cc.cen_ctb_deb AS debito, "
    "cc.cen_ctb_cre AS credito, IFNULL(t.TER_NOMBRE, '') AS empleado "
    "FROM nom_liqempl_appf a "
    "LEFT JOIN nom_mae_ctbcen cc ON cc.empresa = ? AND cc.cen_cod = a.appf_cenc "
    "AND cc.cen_tnom = a.appf_tnom "
    "LEFT JOIN mae_terceros t ON t.TER_NIT = a.appf_nitempl "
    "WHERE a.cab_id = ? "
    "GROUP BY a.appf_nitempl, a.appf_cenc, a.appf_codigo, a.appf_tnom "
    "ORDER BY a.appf_nitempl, MIN(a.appf_id)";

// `rs` must stand on a row with codigo, nombre, tercero and empleado; both line queries give these
// names. It never returns, so callers go on knowing the account is filled.
[[noreturn]] void sinCuenta(const data::Recordset& rs) {
  throw common::ComprobanteRechazado(
      "No hay cuenta contable para el concepto " + rs["codigo"].str() + " " + rs["nombre"].str() +
      " del empleado " + rs["tercero"].str() + " " + rs["empleado"].str());
}

using common::enBlanco;

// An account of the settlement's lines must be in the chart of the voucher's
// year (stored as typed by the cost-centre accounts form, unchecked there).
void enElPlan(data::Connection& conn, std::uint32_t empresa, int ano, const std::string& cuenta,
              const data::Recordset& rs) {
  // Blanks are taken out and the code is filled with zeros to 20 characters before comparing:
  // "5105 06" is looked up as "51050600000000000000".
  data::Recordset p(conn,
                    "SELECT 1 FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND puc_cod = "
                    "RPAD(REPLACE(?, ' ', ''), 20, '0')",
                    {empresa, ano, cuenta});
  if (p.eof())
    throw common::ComprobanteRechazado(
        "La cuenta " + cuenta + " del concepto " + rs["codigo"].str() + " " + rs["nombre"].str() +
        " del empleado " + rs["tercero"].str() + " " + rs["empleado"].str() +
        " no está en el plan de cuentas de " + std::to_string(ano));
}

// What a line stores but its place and stamps, to find a stored line a new
// one may take.
std::string contenido(const std::string& cuenta, std::uint64_t tercero, const std::string& suc,
                      const std::string& cen, const std::string& proy, const std::string& concepto,
                      const Decimal& debito, const Decimal& credito, const std::string& tiplin,
                      std::int64_t fpago, std::uint64_t beneficiario) {
  // The zero byte after each field keeps neighbours apart: without it, branch "A" with centre "BC"
  // would give the same key as branch "AB" with centre "C".
  std::string c;
  for (const std::string& t :
       {cuenta, std::to_string(tercero), suc, cen, proy, concepto, debito.toString(),
        credito.toString(), tiplin, std::to_string(fpago), std::to_string(beneficiario)}) {
    c += t;
    c += '\0';
  }
  return c;
}

}  // namespace

// The date, origin, origin id and lines of `k` must be filled in before the call, since the search
// and the matching read them. On either early return `k` is left as it came.
bool reescribirContabilizado(data::Connection& conn, common::Comprobante& k, bool mismoTipo) {
  // The date is a number in the form yyyymmdd: 20240630 / 10000 = 2024, the year whose tables are
  // read below.
  const int ano = k.fecha / 10000;
  data::Recordset v(conn,
                    data::substituteYear("SELECT id, mov_tipo, mov_num, DATE_FORMAT(mov_fec, "
                                         "'%Y%m%d') AS f FROM movctb_cab_YYYY WHERE empresa = ? "
                                         "AND mov_origen = ? AND mov_origen_id = ? AND "
                                         "mov_estado <> 'Anulado' ORDER BY id LIMIT 1",
                                         ano),
                    {k.empresa, k.origen, k.origenId});
  if (v.eof()) return true;
  // Trailing blanks are dropped on both sides, so a padded code and the same code unpadded count
  // as one type.
  if (mismoTipo &&
      common::sinBlancosFinales(v["mov_tipo"].str()) != common::sinBlancosFinales(k.tipo))
    return false;
  k.id = static_cast<std::uint32_t>(v["id"].int64());
  k.tipo = v["mov_tipo"].str();
  k.numero = v["mov_num"].str();
  // The stored number was taken over just above, so no new one is to be given.
  k.numerar = false;
  k.fechaOriginal = static_cast<int>(v["f"].int64());
  k.todasAlPlan = true;
  // Each line posted again takes a stored line of the same content, at its
  // place if one is there: the kernel leaves a line given as it is stored
  // untouched, so a settlement posted again rewrites only what changed. The
  // stored lines no new line takes are taken out.
  struct Guardada {
    std::uint32_t id;
    std::int64_t orden;
    bool tomada = false;
  };
  std::vector<Guardada> guardadas;
  // Maps a content key to positions in `guardadas`, not to ids. Equal lines share a key, so each
  // key holds a list, in lmov_id order.
  std::unordered_map<std::string, std::vector<std::size_t>> porContenido;
  data::Recordset l(conn,
                    data::substituteYear(
                        "SELECT lmov_id, lmov_orden, lmov_cta, lmov_ter, "
                        "lmov_suc, lmov_cen, lmov_proy, lmov_concepto, "
                        "lmov_debito, lmov_credito, lmov_tiplin, lmov_fpago, "
                        "lmov_beneficiario FROM movctb_det_YYYY WHERE mov_id = ? ORDER BY lmov_id",
                        ano),
                    {k.id});
  for (; !l.eof(); l.moveNext()) {
    // The position is noted before the line itself is added, so guardadas.size() is the index it
    // is about to get.
    porContenido[contenido(l["lmov_cta"].str(), static_cast<std::uint64_t>(l["lmov_ter"].int64()),
                           l["lmov_suc"].str(), l["lmov_cen"].str(), l["lmov_proy"].str(),
                           l["lmov_concepto"].str(), l["lmov_debito"].decimal(),
                           l["lmov_credito"].decimal(), l["lmov_tiplin"].str(),
                           l["lmov_fpago"].int64(),
                           static_cast<std::uint64_t>(l["lmov_beneficiario"].int64()))]
        .push_back(guardadas.size());
    guardadas.push_back(
        {static_cast<std::uint32_t>(l["lmov_id"].int64()), l["lmov_orden"].int64()});
  }
  // Keys are built once here for both passes below. The pointers stay good because the map is not
  // changed after this.
  std::vector<std::vector<std::size_t>*> candidatas(k.lineas.size(), nullptr);
  for (std::size_t i = 0; i < k.lineas.size(); ++i) {
    const common::LineaComprobante& n = k.lineas[i];
    // A negative formaPago is compared as 0. The fields must go in the same order as for the
    // stored lines, or nothing would match.
    const auto c = porContenido.find(
        contenido(n.cuenta, n.tercero, n.sucursal, n.centro, n.proyecto, n.concepto, n.debito,
                  n.credito, n.tipoLinea, std::max(n.formaPago, 0), n.beneficiario));
    if (c != porContenido.end()) candidatas[i] = &c->second;
  }
  // At its place first, then any of the same content.
  for (const bool mismaPlaza : {true, false})
    for (std::size_t i = 0; i < k.lineas.size(); ++i) {
      // Two passes keep a line from taking another's exact match. With equal lines stored at
      // places 2 and 3 and new ones at 1 and 2, the first pass gives the stored place 2 to the new
      // place 2, and the second gives place 3 to the new place 1. A single pass would move both.
      if (k.lineas[i].id != 0 || candidatas[i] == nullptr) continue;
      // A line without an explicit place stands at its position counted from 1, so index 0 is
      // place 1.
      const std::int64_t plaza = k.lineas[i].orden ? *k.lineas[i].orden : std::int64_t(i + 1);
      for (const std::size_t g : *candidatas[i])
        if (!guardadas[g].tomada && (!mismaPlaza || guardadas[g].orden == plaza)) {
          guardadas[g].tomada = true;
          k.lineas[i].id = guardadas[g].id;
          break;
        }
    }
  for (const Guardada& g : guardadas)
    if (!g.tomada) k.quitadas.push_back(g.id);
  return true;
}

// Up to the last call it only reads and locks, so a refusal thrown on the way comes before any
// voucher line is written here.
common::ComprobanteGrabado contabilizarLiquidacion(data::Transaction& tx, std::uint32_t empresa,
                                                   std::uint32_t cabId, Asiento asiento,
                                                   const std::string& usuario) {
  data::Connection& conn = tx.connection();
  common::Comprobante k;
  k.empresa = empresa;
  k.origen = asiento == Asiento::Nomina ? kOrigenNomina : kOrigenProvisiones;
  k.origenId = cabId;
  k.numerar = true;
  k.usuario = usuario;
  {
    // FOR UPDATE holds the header row until the transaction ends, so a second posting of the same
    // settlement waits here.
    data::Recordset cab(conn,
                        "SELECT DATE_FORMAT(cab_fecha, '%Y%m%d') AS f, cab_frecuencia, "
                        "cab_periodo FROM nom_liqempl_cab WHERE empresa = ? AND cab_id = ? "
                        "FOR UPDATE",
                        {empresa, cabId});
    if (cab.eof())
      throw common::ComprobanteRechazado("La liquidación de nómina seleccionada ya no existe");
    k.fecha = static_cast<int>(cab["f"].int64());
    const std::string frecuencia = cab["cab_frecuencia"].str();
    // The text carries the whole frequency, while the period's name is looked up by its first
    // character alone.
    k.concepto = std::string(asiento == Asiento::Nomina ? "Liquidación de nómina "
                                                        : "Provisiones y aportes ") +
                 frecuencia + " " +
                 nombrePeriodoLiquidacion(frecuencia.substr(0, 1), cab["cab_periodo"].int64());
  }
  {
    // With several types marked, the lowest code is taken. It counts for a first posting only, as
    // a voucher already stored keeps its own type.
    data::Recordset tipo(conn,
                         "SELECT com_cod FROM mae_comprobantes WHERE empresa = ? AND "
                         "com_nom_liq = 1 ORDER BY com_cod LIMIT 1",
                         {empresa});
    if (tipo.eof())
      throw common::ComprobanteRechazado(
          "No hay un tipo de comprobante marcado para liquidación de nómina");
    k.tipo = tipo["com_cod"].str();
  }
  // Both queries take the company first and the settlement second, so one parameter list serves
  // either.
  data::Recordset rs(conn, asiento == Asiento::Nomina ? kLineasNomina : kLineasProvisiones,
                     {empresa, cabId});
  for (; !rs.eof(); rs.moveNext()) {
    // The lines keep mills; the ledger keeps cents, rounded as its table
    // rounds them.
    const Decimal valor = rs["valor"].decimal().round(2);
    // Tested after rounding, so a sum of 0.004 gives no line. It also comes before the account
    // checks, so a zero amount without an account does not stop the posting.
    if (valor == Decimal(0)) continue;
    common::LineaComprobante l;
    l.tercero = static_cast<std::uint64_t>(rs["tercero"].int64());
    l.sucursal = rs["suc"].str();
    l.centro = rs["cenc"].str();
    // Cut at 60 characters first and trimmed after, since the cut itself can leave a blank at the
    // end.
    l.concepto = common::sinBlancosFinales(common::posiciones(rs["nombre"].str(), 1, 60));
    // A payroll row gives one line: kind "S" goes to the debit and any other to the credit,
    // including a null kind, which the query reads as 'T'.
    if (asiento == Asiento::Nomina) {
      l.cuenta = rs["cuenta"].isNull() ? "" : rs["cuenta"].str();
      if (enBlanco(l.cuenta)) sinCuenta(rs);
      enElPlan(conn, empresa, k.fecha / 10000, l.cuenta, rs);
      (rs["tmov"].str() == "S" ? l.debito : l.credito) = valor;
      k.lineas.push_back(std::move(l));
    } else {
      // A provision row gives two lines, so both accounts must be filled and in the chart before
      // either line is added.
      const std::string debito = rs["debito"].isNull() ? "" : rs["debito"].str();
      const std::string credito = rs["credito"].isNull() ? "" : rs["credito"].str();
      if (enBlanco(debito) || enBlanco(credito)) sinCuenta(rs);
      enElPlan(conn, empresa, k.fecha / 10000, debito, rs);
      enElPlan(conn, empresa, k.fecha / 10000, credito, rs);
      // Copied while `l` has neither account nor amount; copied later, the credit line would carry
      // the debit too. Both sides take the same rounded amount, so each pair balances.
      common::LineaComprobante c = l;
      l.cuenta = debito;
      l.debito = valor;
      c.cuenta = credito;
      c.credito = valor;
      k.lineas.push_back(std::move(l));
      k.lineas.push_back(std::move(c));
    }
  }
  // Needs the complete list of lines, because stored lines that none of them takes are removed.
  // With `false` a stored voucher of any type is accepted, so the result is always true and is not
  // looked at.
  reescribirContabilizado(conn, k, false);
  return common::grabarComprobante(tx, k);
}

}  // namespace teskal::payroll
