/*
 * Saves an accounting voucher, new or modified, inside the caller's transaction. Checks come first
 * (date, year tables, period, contents, accounts), then numbering, the header, the removed lines,
 * the remaining lines and their document, retention and bank details. Last, the debits and credits
 * just stored are summed and must be equal. A refusal is thrown as an exception, possibly after
 * rows were written, and nothing here commits or rolls back, so the transaction's owner must undo
 * the work. Movement tables are kept per year, and one year, fixed at the start, picks the tables
 * for the whole save.
 */
#include "common/comprobante_contable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <span>
#include <tuple>
#include <vector>

#include "common/origenes.h"
#include "common/periodo_contable.h"
#include "common/tablas_anio.h"
#include "common/text_routines.h"
#include "platform/data/next_number.h"
#include "platform/data/recordset.h"
#include "platform/data/refused_value.h"
#include "platform/data/year.h"

namespace teskal::common {
namespace {

// Table, counter column and row condition for nextNumber. The two placeholders are filled by
// position, so callers pass the company first and the voucher type second.
constexpr data::Counter kNumeracion{"mae_comprobantes", "com_prox", "empresa = ? AND com_cod = ?"};

// Dates travel as yyyymmdd integers: 20240230 splits into 2024, 2 and 30, and ok() rejects it
// because February has no day 30. The lower bound also turns away zero and negative numbers.
bool fechaValida(int fecha) {
  using namespace std::chrono;
  const year_month_day f{year{fecha / 10000}, month{static_cast<unsigned>(fecha / 100 % 100)},
                         day{static_cast<unsigned>(fecha % 100)}};
  return fecha >= 19000101 && f.ok();
}

// Third parties are keyed by their tax id, at most 14 digits.
constexpr std::uint64_t kTerceroMaximo = 99999999999999;

// A number typed by hand: all digits (a sign allowed) must make at least 1;
// a number with letters is the type's own form and is kept as it stands.
bool numeroMenorQueUno(const std::string& numero) {
  // Blanks on both sides are dropped before the sign is looked for, so "  -5 " is read as "-5".
  std::string n = sinBlancosFinales(numero);
  n.erase(0, n.find_first_not_of(' '));
  const std::size_t desde = !n.empty() && (n[0] == '-' || n[0] == '+') ? 1 : 0;
  // Nothing left, or a lone sign, is not a number and gives false, so a blank number is not
  // refused by this test.
  if (n.size() == desde) return false;
  for (std::size_t i = desde; i < n.size(); ++i)
    if (n[i] < '0' || n[i] > '9') return false;
  // Works on the text, so a long number cannot overflow. A minus sign is enough to be below one;
  // otherwise the digits must all be zeros: "000" and "+0" give true, "+7" and "0012" give false.
  return n[0] == '-' || n.find_first_not_of('0', desde) == std::string::npos;
}

// What the voucher carries, checked before anything is written: its third
// parties, its number, and the sign and total of its values.
void exigirContenido(data::Connection& conn, const Comprobante& c, bool numerar) {
  if (c.tercero > kTerceroMaximo)
    throw ComprobanteRechazado("El tercero del comprobante está fuera del rango permitido");
  // `numerar` means the number is still to be drawn from the counter, so there is nothing typed to
  // check yet.
  if (!numerar && numeroMenorQueUno(c.numero))
    throw ComprobanteRechazado("El número de comprobante debe ser mayor que cero");
  Decimal debitos, creditos;
  for (std::size_t i = 0; i < c.lineas.size(); ++i) {
    const LineaComprobante& l = c.lineas[i];
    const std::string linea = std::to_string(i + 1);
    if (l.tercero > kTerceroMaximo)
      throw ComprobanteRechazado("El tercero de la línea " + linea +
                                 " está fuera del rango permitido");
    // Negatives are refused line by line before they are added. That is what lets the zero test
    // below mean that no line carries a value: a 50 and a -50 can't cancel out.
    if (l.debito.isNegative() || l.credito.isNegative())
      throw ComprobanteRechazado("La línea " + linea + " tiene un valor negativo");
    debitos += l.debito;
    creditos += l.credito;
  }
  if (debitos.isZero() && creditos.isZero()) {
    // Only the opening balances and the year-end closing may come to nothing.
    data::Recordset rs(conn,
                       "SELECT com_ctb_mov FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?",
                       {c.empresa, c.tipo});
    // A type missing from the table is treated as "M", an ordinary movement, so a voucher without
    // values is refused for it too.
    const std::string clase = rs.eof() ? "M" : rs["com_ctb_mov"].str();
    if (clase != "S" && clase != "C")
      throw ComprobanteRechazado("El comprobante no tiene valores en Débitos ni en Créditos");
  }
}

// An account as the chart keys it: its digits with blanks read as zeros,
// filled with zeros to twenty, as the ledger reads a line's account.
std::string codigoPlan(const std::string& cuenta) {
  // Trailing blanks go before the inner ones become zeros: "1105  " gives 1105 and sixteen zeros,
  // while "11 05" gives 11005 and fifteen zeros. A code longer than twenty characters is left at
  // its length.
  std::string codigo = sinBlancosFinales(cuenta);
  std::replace(codigo.begin(), codigo.end(), ' ', '0');
  if (codigo.size() < 20) codigo.resize(20, '0');
  return codigo;
}

// Every line posts to a movement account of the chart of the voucher's year:
// neither a major account nor one that year's chart lacks, read in one go for
// the accounts the voucher names. A stored line kept as it was loaded (same
// account and values) is not refused again: its voucher reopens and saves
// unchanged even when its account left the chart since; a new line, or one
// whose account or values change, must post to the chart.
void exigirCuentas(data::Connection& conn, const Comprobante& c, int ano) {
  // The stored lines' account and values, by line id.
  std::map<std::uint32_t, std::tuple<std::string, Decimal, Decimal>> guardadas;
  // A new voucher leaves the map empty, so each of its lines has to pass the chart check.
  if (c.id != 0) {
    data::Recordset rs(conn,
                       data::substituteYear("SELECT lmov_id, lmov_cta, lmov_debito, lmov_credito "
                                            "FROM movctb_det_YYYY WHERE mov_id = ?",
                                            ano),
                       {c.id});
    for (; !rs.eof(); rs.moveNext())
      guardadas[static_cast<std::uint32_t>(rs["lmov_id"].int64())] = {
          sinBlancosFinales(rs["lmov_cta"].str()), rs["lmov_debito"].decimal(),
          rs["lmov_credito"].decimal()};
  }
  // True when the line has a stored id and its account, debit and credit all equal what the table
  // holds. The account must arrive without trailing blanks, because the stored one was trimmed
  // when the map was filled.
  const auto comoSeCargo = [&](const LineaComprobante& l, const std::string& cuenta) {
    const auto g = l.id != 0 ? guardadas.find(l.id) : guardadas.end();
    return g != guardadas.end() && g->second == std::tie(cuenta, l.debito, l.credito);
  };

  struct Pedida {
    std::size_t linea;  // the first line that names it, from 1
    std::string cuenta, codigo;
  };
  // One entry per distinct chart code, in line order. The account is kept as typed for the
  // message, and the code is what the query looks up.
  std::vector<Pedida> pedidas;
  std::set<std::string> codigos;
  for (std::size_t i = 0; i < c.lineas.size(); ++i) {
    const std::string cuenta = sinBlancosFinales(c.lineas[i].cuenta);
    // A blank account is refused ahead of the stored-line exemption, so an unchanged stored line
    // does not get past it.
    if (enBlanco(cuenta)) {
      const std::string linea = std::to_string(i + 1);
      throw ComprobanteRechazado("La línea " + linea + " no tiene cuenta");
    }
    if (comoSeCargo(c.lineas[i], cuenta)) continue;
    std::string codigo = codigoPlan(cuenta);
    if (codigos.insert(codigo).second) pedidas.push_back({i + 1, cuenta, std::move(codigo)});
  }
  // With no account left to check, the query below would end in an empty IN (), which is not valid
  // SQL.
  if (pedidas.empty()) return;

  std::string sql =
      "SELECT puc_cod FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND puc_ma NOT LIKE 'M%' "
      "AND puc_cod IN (";
  std::vector<data::Value> valores{c.empresa, ano};
  for (const Pedida& p : pedidas) {
    // The list starts with two values, company and year, so a size of 2 marks the first
    // placeholder, the one without a comma. Text and values grow together, which keeps the
    // bindings in step.
    sql += valores.size() == 2 ? "?" : ", ?";
    valores.emplace_back(p.codigo);
  }
  sql += ')';
  std::set<std::string> movimiento;
  data::Recordset rs;
  for (rs.open(conn, sql, std::span<const data::Value>(valores)); !rs.eof(); rs.moveNext())
    movimiento.insert(sinBlancosFinales(rs["puc_cod"].str()));
  const std::string anio = std::to_string(ano);
  for (const Pedida& p : pedidas) {
    if (movimiento.count(p.codigo) != 0) continue;
    // Run just when an account failed, to tell a year with no chart at all from a chart that lacks
    // this movement account. Both branches throw, so it runs at most once.
    data::Recordset plan(conn, "SELECT 1 FROM mae_puc WHERE empresa = ? AND puc_ano = ? LIMIT 1",
                         {c.empresa, ano});
    if (plan.eof()) throw ComprobanteRechazado("No existe el plan de cuentas de " + anio);
    const std::string linea = std::to_string(p.linea);
    throw ComprobanteRechazado("La cuenta " + p.cuenta + " de la línea " + linea +
                               " no es una cuenta de movimiento del plan de cuentas de " + anio);
  }
}

// The field of the voucher a column holds, as the capture shows it.
std::string rotuloComprobante(const std::string& columna) {
  static const std::pair<const char*, const char*> rotulos[] = {
      {"mov_tipo", "Comprobante"},
      {"mov_num", "Número"},
      {"mov_ter_id", "Tercero"},
      {"mov_concepto", "Concepto"},
      {"mov_elaboro", "Elaboró"},
      {"mov_reviso", "Revisó"},
      {"mov_aprobo", "Aprobó"},
      {"lmov_cta", "Cuenta"},
      {"lmov_ter", "Tercero de la línea"},
      {"lmov_suc", "Sucursal"},
      {"lmov_cen", "Centro de costo"},
      {"lmov_proy", "Proyecto"},
      {"lmov_concepto", "Concepto de la línea"},
      {"lmov_debito", "Débito"},
      {"lmov_credito", "Crédito"},
      {"ldoc_tipdoc", "Tipo de documento"},
      {"ldoc_num", "Número de documento"},
      {"lbas_base", "Base de retención"},
      {"lbas_por", "Porcentaje de retención"},
      {"lbco_tipo", "Tipo de pago"},
      {"lbco_num", "Número del pago"},
      {"lbco_beneficiario", "Beneficiario"},
  };
  // A column that is not in the table gives an empty caption, which grabarComprobante takes as the
  // signal to use the error's own description.
  for (const auto& [c, r] : rotulos)
    if (columna == c) return r;
  return {};
}

// The year-end closing and the opening balances are written once the months
// are locked: only the year's closing flag refuses them.
void exigirPeriodo(data::Connection& conn, std::uint32_t empresa, int fecha,
                   const std::string& origen) {
  const Periodo p = periodoContable(conn, empresa, fecha);
  // A closing or opening-balance voucher dated in a locked month passes, but in a closed year it
  // is refused like the others.
  const bool deCierre = origen == origen::kCierre || origen == origen::kSaldos;
  if (p == Periodo::AnoCerrado || (p == Periodo::MesBloqueado && !deCierre))
    throw PeriodoCerrado(mensajePeriodo(p, fecha));
}

// Writes (an upsert, at most one row per line) or removes one kind of detail
// row of a stored line: `valores` empty removes it.
void detalle(data::Connection& conn, int ano, const char* tabla, const char* escribir,
             const std::vector<data::Value>& valores, std::uint32_t movId, std::uint32_t lmovId) {
  // `escribir` and `tabla` must name the same table, and `valores` must follow the placeholders of
  // `escribir`. Deleting a detail that was not there is harmless, so a line that never had one
  // needs no separate case.
  if (!valores.empty())
    conn.execute(data::substituteYear(escribir, ano), valores);
  else
    conn.execute(
        data::substituteYear(
            std::string("DELETE FROM ") + tabla + " WHERE mov_id = ? AND lmov_id = ?", ano),
        {movId, lmovId});
}

void borrarDetalles(data::Connection& conn, int ano, std::uint32_t movId, std::uint32_t lmovId) {
  // Both ids are in the condition, so a line id that belongs to another voucher removes nothing.
  for (const char* t : {"movctb_doc_YYYY", "movctb_bas_YYYY", "movctb_bco_YYYY"})
    conn.execute(data::substituteYear(
                     std::string("DELETE FROM ") + t + " WHERE mov_id = ? AND lmov_id = ?", ano),
                 {movId, lmovId});
}

}  // namespace

std::string siguienteNumero(data::Transaction& tx, std::uint32_t empresa, const std::string& tipo) {
  const std::string sinNumeracion =
      "El comprobante " + sinBlancosFinales(tipo) + " no tiene numeración automática";
  {
    // The counter row is looked at before it is locked: a locking read of a
    // missing row would take gap locks.
    data::Recordset rs(tx.connection(),
                       "SELECT com_prox FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?",
                       {empresa, tipo});
    // A type whose counter is 0 has no automatic numbering and gets the same message as a type
    // that does not exist.
    if (rs.eof() || rs["com_prox"].int64() == 0) throw ComprobanteRechazado(sinNumeracion);
  }
  const std::int64_t n = data::nextNumber(tx, kNumeracion, {empresa, tipo});
  // Tested again because the first look took no lock, and the counter could have changed between
  // the two reads.
  if (n == 0) throw ComprobanteRechazado(sinNumeracion);
  return std::to_string(n);
}

std::string numerarComprobante(data::Transaction& tx, std::uint32_t empresa,
                               const std::string& tipo, int ano) {
  std::string numero = siguienteNumero(tx, empresa, tipo);
  // The counter can run into a number that was already used that year. The save is then refused
  // with that voucher's date; it does not skip ahead to the next free number.
  if (const auto fecha = fechaDeNumero(tx.connection(), empresa, tipo, numero, ano))
    throw ComprobanteRechazado(
        "El Tipo y Número de comprobante ya existe en el año de proceso con fecha " + *fecha);
  return numero;
}

std::optional<std::string> fechaDeNumero(data::Connection& conn, std::uint32_t empresa,
                                         const std::string& tipo, const std::string& numero,
                                         int ano, const TablaNumeros& en) {
  // Table and column names can't be bound as parameters, so they are joined into the text from
  // `en`, while company, type and number are bound. The year goes in last, over the finished text,
  // so a YYYY inside the table name is replaced too.
  data::Recordset rs(
      conn,
      data::substituteYear(std::string("SELECT DATE_FORMAT(") + en.fecha +
                               ", '%Y/%m/%d') AS f FROM " + en.tabla + " WHERE empresa = ? AND " +
                               en.tipo + " = ? AND " + en.numero + " = ? LIMIT 1",
                           ano),
      {empresa, tipo, numero});
  if (rs.eof()) return std::nullopt;
  return rs["f"].str();
}

// The save itself; grabarComprobante puts the capture's captions on what the
// server refused.
static ComprobanteGrabado escribirComprobante(data::Transaction& tx, const Comprobante& c) {
  data::Connection& conn = tx.connection();
  if (enBlanco(c.tipo)) throw ComprobanteRechazado("Debe seleccionar un Comprobante de la lista");
  if (c.lineas.empty()) throw ComprobanteRechazado("La grilla debe contener al menos un registro");
  if (!fechaValida(c.fecha)) throw ComprobanteRechazado("Día fuera del rango permitido");
  const bool nuevo = c.id == 0;
  // A stored voucher lives in the tables of its original year, so that date picks them. A new date
  // in another year would need the rows moved to other tables, and is refused.
  const int ano = nuevo ? c.fecha / 10000 : c.fechaOriginal / 10000;
  if (!nuevo && c.fecha / 10000 != ano)
    throw ComprobanteRechazado("Un comprobante modificado no puede cambiar de año");
  // Must come before the statements that name a year table, which would otherwise fail on a table
  // that does not exist.
  if (!hayTablas(conn, ano, {"movctb_cab_"}))
    throw ComprobanteRechazado("Año Sin Tablas de Movimiento");
  exigirPeriodo(conn, c.empresa, c.fecha, c.origen);
  if (!nuevo) {
    // Locks the header row until the transaction ends, so two saves of the same voucher go one
    // after the other. The date comes from the row and not from the caller, and its period must be
    // open as well: a voucher can't be moved out of a locked month into an open one.
    data::Recordset rs(conn,
                       data::substituteYear("SELECT DATE_FORMAT(mov_fec, '%Y%m%d') AS f FROM "
                                            "movctb_cab_YYYY WHERE id = ? AND empresa = ? "
                                            "FOR UPDATE",
                                            ano),
                       {c.id, c.empresa});
    if (rs.eof()) throw ComprobanteRechazado("No existe el comprobante que se está modificando");
    exigirPeriodo(conn, c.empresa, static_cast<int>(rs["f"].int64()), c.origen);
  }
  exigirContenido(conn, c, c.numerar && enBlanco(c.numero));
  exigirCuentas(conn, c, ano);

  ComprobanteGrabado g;
  // The number is drawn after the checks above, so a voucher they refuse does not touch the
  // counter or wait for its lock. A number already filled in is kept even when `numerar` is set.
  g.numero =
      c.numerar && enBlanco(c.numero) ? numerarComprobante(tx, c.empresa, c.tipo, ano) : c.numero;
  // The database's clock, read once, so the header and the lines written in this save carry the
  // same stamp.
  std::string sello;
  {
    data::Recordset rs(conn, "SELECT DATE_FORMAT(NOW(), '%Y/%m/%d %H:%i:%s') AS s");
    sello = rs["s"].str();
  }
  const std::string fecha = textoFecha(c.fecha);

  if (nuevo) {
    conn.execute(
        data::substituteYear("INSERT INTO movctb_cab_YYYY (empresa, mov_origen, mov_origen_id, "
                             "mov_tipo, mov_num, mov_fec, mov_ter_id, mov_concepto, mov_elaboro, "
                             "mov_reviso, mov_aprobo, crea_fecha, crea_usuario, modif_fecha, "
                             "modif_usuario, mov_token) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?)",
                             ano),
        {c.empresa, c.origen, c.origenId, c.tipo, g.numero, fecha, c.tercero, c.concepto, c.elaboro,
         c.reviso, c.aprobo, sello, c.usuario, sello, c.usuario,
         c.token.empty() ? data::Value() : data::Value(c.token)});
    // Has to be read before the line inserts on this connection, which would replace the last
    // identity with their own.
    g.id = static_cast<std::uint32_t>(conn.lastIdentity());
  } else {
    // The creation stamp, the origin id and the token are left as first stored.
    conn.execute(data::substituteYear(
                     "UPDATE movctb_cab_YYYY SET mov_origen = ?, mov_tipo = ?, mov_num = ?, "
                     "mov_fec = ?, mov_ter_id = ?, mov_concepto = ?, mov_elaboro = ?, "
                     "mov_reviso = ?, mov_aprobo = ?, modif_fecha = ?, modif_usuario = ? "
                     "WHERE id = ? AND empresa = ?",
                     ano),
                 {c.origen, c.tipo, g.numero, fecha, c.tercero, c.concepto, c.elaboro, c.reviso,
                  c.aprobo, sello, c.usuario, c.id, c.empresa});
    g.id = c.id;
  }

  if (!nuevo)
    for (std::uint32_t quitada : c.quitadas) {
      // An id of 0 is a line that was added and removed before being stored, so there is no row to
      // delete.
      if (quitada == 0) continue;
      borrarDetalles(conn, ano, g.id, quitada);
      conn.execute(
          data::substituteYear("DELETE FROM movctb_det_YYYY WHERE lmov_id = ? AND mov_id = ?", ano),
          {quitada, g.id});
    }

  // Stored lines are rewritten one by one; new lines and their details go in
  // with one statement per table, their ids read back by their order number,
  // which is unique within the voucher once the removed lines are gone.
  const auto tabla = [&](const char* prefijo) { return data::yearTable(prefijo, ano); };
  // Values of the new lines, one row after another in a single flat list. Their order must match
  // the sixteen columns named in the insert below.
  std::vector<data::Value> nuevas;
  std::vector<std::size_t> indicesNuevas;
  for (std::size_t i = 0; i < c.lineas.size(); ++i) {
    const LineaComprobante& l = c.lineas[i];
    // The order number is the position in the list, from 1, and stored lines are renumbered along
    // with the new ones.
    const int orden = static_cast<int>(i) + 1;
    if (!nuevo && l.id != 0) {
      const auto filas =
          conn.execute(data::substituteYear(
                           "UPDATE movctb_det_YYYY SET lmov_cta = ?, lmov_ter = ?, lmov_suc = ?, "
                           "lmov_cen = ?, lmov_proy = ?, lmov_concepto = ?, lmov_debito = ?, "
                           "lmov_credito = ?, lmov_orden = ?, lmov_tiplin = ?, lmov_fpago = ?, "
                           "modif_fecha = ?, modif_usuario = ? WHERE lmov_id = ? AND mov_id = ?",
                           ano),
                       {l.cuenta, l.tercero, l.sucursal, l.centro, l.proyecto, l.concepto, l.debito,
                        l.credito, orden, l.tipoLinea, l.formaPago, sello, c.usuario, l.id, g.id});
      // No row updated is taken to mean that the id is not a line of this voucher, and the save
      // stops.
      if (filas == 0)
        throw ComprobanteRechazado("No existe la línea " + std::to_string(l.id) +
                                   " del comprobante");
      g.lineas.push_back(l.id);
      continue;
    }
    // `g.lineas` runs parallel to `c.lineas`, with 0 holding the place of an id not known yet.
    // Lines with ids 7, new and 9 give {7, 0, 9}; the new row is stored with order 2, and its id
    // later goes into position 1.
    g.lineas.push_back(0);
    indicesNuevas.push_back(i);
    for (data::Value v :
         {data::Value(g.id), data::Value(l.cuenta), data::Value(l.tercero), data::Value(l.sucursal),
          data::Value(l.centro), data::Value(l.proyecto), data::Value(l.concepto),
          data::Value(l.debito), data::Value(l.credito), data::Value(orden),
          data::Value(l.tipoLinea), data::Value(l.formaPago), data::Value(sello),
          data::Value(c.usuario), data::Value(sello), data::Value(c.usuario)})
      nuevas.push_back(std::move(v));
  }
  if (!nuevas.empty()) {
    conn.insertRows(tabla("movctb_det_"),
                    {"mov_id", "lmov_cta", "lmov_ter", "lmov_suc", "lmov_cen", "lmov_proy",
                     "lmov_concepto", "lmov_debito", "lmov_credito", "lmov_orden", "lmov_tiplin",
                     "lmov_fpago", "crea_fecha", "crea_usuario", "modif_fecha", "modif_usuario"},
                    nuevas);
    data::Recordset rs(conn,
                       data::substituteYear(
                           "SELECT lmov_id, lmov_orden FROM movctb_det_YYYY WHERE mov_id = ?", ano),
                       {g.id});
    for (; !rs.eof(); rs.moveNext()) {
      const auto orden = rs["lmov_orden"].int64();
      // The range test protects the index, and the zero test keeps the ids already known from
      // being overwritten.
      if (orden >= 1 && orden <= static_cast<std::int64_t>(g.lineas.size()) &&
          g.lineas[orden - 1] == 0)
        g.lineas[orden - 1] = static_cast<std::uint32_t>(rs["lmov_id"].int64());
    }
  }

  std::vector<data::Value> documentos, bases, bancos;
  for (std::size_t i = 0; i < c.lineas.size(); ++i) {
    const LineaComprobante& l = c.lineas[i];
    const std::uint32_t lmovId = g.lineas[i];
    const bool guardada = !nuevo && l.id != 0;
    std::vector<data::Value> doc, bas, bco;
    // A due or issue date of 0 falls back to the voucher's date.
    if (l.documento)
      doc = {g.id,
             lmovId,
             l.documento->tipo,
             l.documento->numero,
             textoFecha(l.documento->vence ? l.documento->vence : c.fecha),
             l.documento->emision ? textoFecha(l.documento->emision) : fecha};
    if (l.base) bas = {g.id, lmovId, l.base->base, l.base->porcentaje};
    // For a voucher numbered 120, a payment of the same type with a blank number is stored as 120.
    // A payment of another type keeps its blank, and a number already given is kept in both cases.
    if (l.banco) {
      // A payment with the voucher's own type is numbered by the voucher.
      const bool propio = sinBlancosFinales(l.banco->tipo) == sinBlancosFinales(c.tipo) &&
                          enBlanco(l.banco->numero);
      bco = {g.id,
             lmovId,
             l.banco->tipo,
             propio ? g.numero : l.banco->numero,
             textoFecha(l.banco->fecha ? l.banco->fecha : c.fecha),
             l.banco->beneficiario};
    }
    // A line just inserted has no details yet, so plain bulk inserts do. A stored line goes
    // through `detalle`, which also deletes a detail the voucher no longer carries.
    if (!guardada) {
      documentos.insert(documentos.end(), doc.begin(), doc.end());
      bases.insert(bases.end(), bas.begin(), bas.end());
      bancos.insert(bancos.end(), bco.begin(), bco.end());
      continue;
    }
    detalle(conn, ano, "movctb_doc_YYYY",
            "INSERT INTO movctb_doc_YYYY (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence, "
            "ldoc_fecemi) VALUES (?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE "
            "ldoc_tipdoc = VALUES(ldoc_tipdoc), ldoc_num = VALUES(ldoc_num), "
            "ldoc_vence = VALUES(ldoc_vence), ldoc_fecemi = VALUES(ldoc_fecemi)",
            doc, g.id, lmovId);
    detalle(conn, ano, "movctb_bas_YYYY",
            "INSERT INTO movctb_bas_YYYY (mov_id, lmov_id, lbas_base, lbas_por) "
            "VALUES (?, ?, ?, ?) ON DUPLICATE KEY UPDATE lbas_base = VALUES(lbas_base), "
            "lbas_por = VALUES(lbas_por)",
            bas, g.id, lmovId);
    detalle(conn, ano, "movctb_bco_YYYY",
            "INSERT INTO movctb_bco_YYYY (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_fec, "
            "lbco_beneficiario) VALUES (?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE "
            "lbco_tipo = VALUES(lbco_tipo), lbco_num = VALUES(lbco_num), "
            "lbco_fec = VALUES(lbco_fec), lbco_beneficiario = VALUES(lbco_beneficiario)",
            bco, g.id, lmovId);
  }
  if (!documentos.empty())
    conn.insertRows(tabla("movctb_doc_"),
                    {"mov_id", "lmov_id", "ldoc_tipdoc", "ldoc_num", "ldoc_vence", "ldoc_fecemi"},
                    documentos);
  if (!bases.empty())
    conn.insertRows(tabla("movctb_bas_"), {"mov_id", "lmov_id", "lbas_base", "lbas_por"}, bases);
  if (!bancos.empty())
    conn.insertRows(tabla("movctb_bco_"),
                    {"mov_id", "lmov_id", "lbco_tipo", "lbco_num", "lbco_fec", "lbco_beneficiario"},
                    bancos);

  // The balance of what is now stored, not of what the caller added up.
  data::Recordset suma(conn,
                       data::substituteYear("SELECT IFNULL(SUM(lmov_debito), 0) AS d, "
                                            "IFNULL(SUM(lmov_credito), 0) AS c "
                                            "FROM movctb_det_YYYY WHERE mov_id = ?",
                                            ano),
                       {g.id});
  // The sum covers every row the voucher has, including a stored line the caller left out of both
  // `lineas` and `quitadas`: such a line stays in the table and still counts.
  if (suma["d"].decimal() != suma["c"].decimal())
    throw ComprobanteRechazado("El comprobante debe tener sumas iguales en Débitos y Créditos");
  return g;
}

ComprobanteGrabado grabarComprobante(data::Transaction& tx, const Comprobante& c) {
  try {
    // Only a value refused by the server is reworded here. The refusals thrown by the checks
    // already carry their final text and pass through unchanged.
    return escribirComprobante(tx, c);
  } catch (const data::RefusedValue& e) {
    const std::string r = rotuloComprobante(e.column());
    throw ComprobanteRechazado(r.empty() ? e.description() : e.text(r));
  }
}

}  // namespace teskal::common
