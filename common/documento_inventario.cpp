/*
 * Saves, changes, annuls and deletes inventory documents kept in tables per year: a header, its
 * lines, their serials and lots, and side rows. Saving and changing share one path: once the
 * header is written or locked, lines are inserted, their det_id values are read back, and the
 * dependent rows are tied to them by line position. Annulling and deleting lock the header before
 * touching anything else. Functions that take a Transaction work inside the caller's, while the
 * sales overloads open their own. `paso` is updated as the work advances, so after a failure it
 * names the step that was running.
 */
#include "common/documento_inventario.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <optional>
#include <string_view>
#include <utility>

#include "common/origenes.h"
#include "common/periodo_contable.h"
#include "common/text_routines.h"
#include "platform/data/next_number.h"
#include "platform/data/recordset.h"
#include "platform/data/server_clock.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"

namespace teskal::common {
namespace {

// The header locked until the transaction ends, with the vouchers it posted;
// none when the header is not there.
std::optional<ComprobantePosteado> bloquear(data::Connection& conn,
                                            const DocumentoInventario& doc) {
  data::Recordset cab(conn,
                      data::substituteYear("SELECT cab_tip, cab_num FROM movinv_cab_YYYY WHERE "
                                           "empresa = ? AND cab_id = ? FOR UPDATE",
                                           doc.anio),
                      {doc.empresa, doc.id});
  if (cab.eof()) return std::nullopt;
  ComprobantePosteado c;
  c.empresa = doc.empresa;
  c.ano = doc.anio;
  if (doc.origen) c.origen = doc.origen;
  c.origenId = doc.id;
  // Type and number come from the locked row and not from the caller, so they are the ones the
  // header holds now.
  if (doc.porTipoYNumero) {
    c.tipo = cab["cab_tip"].str();
    c.numero = cab["cab_num"].str();
  }
  return c;
}

constexpr std::size_t kPorSentencia = 1000;  // rows per multi-row statement

// A column name of the program's own: lower case letters, digits and '_'.
const char* columna(const char* nombre) {
  // Column names are joined into the SQL text, where a placeholder can't stand, so a name with any
  // other character is refused: `cab_nit` passes, `Cab Nit` does not. A null name counts as empty
  // and is refused too.
  const std::string_view n(nombre ? nombre : "");
  if (n.empty() || n.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != n.npos)
    throw ComprobanteRechazado("Columna no válida en el documento: " + std::string(n));
  return nombre;
}

// `n` rows of the year's `tabla` with `columnas`, a thousand to a statement
// so that one stays well inside the server's packet; `fila` appends the
// values of row i.
void insertar(data::Connection& conn, const std::string& tabla,
              const std::vector<std::string>& columnas, std::size_t n,
              const std::function<void(std::size_t, std::vector<data::Value>&)>& fila) {
  // Neither the table nor the columns are checked here: callers pass literals, names out of
  // kTablasHijas or names that went through columna. Values travel only as parameters; three
  // columns give the marks "(?, ?, ?)", repeated for each row.
  std::string cabeza = "INSERT INTO " + tabla + " (";
  std::string marcas = "(";
  for (std::size_t i = 0; i < columnas.size(); ++i) {
    cabeza += (i ? ", " : "") + columnas[i];
    marcas += i ? ", ?" : "?";
  }
  cabeza += ") VALUES ";
  marcas += ")";
  // 2500 rows go out as statements of 1000, 1000 and 500, and n = 0 sends none. If a later block
  // throws, the earlier ones have already run, so the caller's transaction has to undo them.
  for (std::size_t desde = 0; desde < n; desde += kPorSentencia) {
    const std::size_t hasta = std::min(n, desde + kPorSentencia);
    std::string sql = cabeza;
    sql.reserve(cabeza.size() + (hasta - desde) * (marcas.size() + 2));
    std::vector<data::Value> valores;
    valores.reserve((hasta - desde) * columnas.size());
    for (std::size_t i = desde; i < hasta; ++i) {
      if (i > desde) sql += ", ";
      sql += marcas;
      fila(i, valores);
    }
    // The parameters form one flat list without row boundaries, so a total that doesn't fit the
    // marks is stopped before the statement is sent.
    if (valores.size() != (hasta - desde) * columnas.size())
      throw ComprobanteRechazado("Las filas del documento no tienen todas las mismas columnas");
    conn.execute(sql, valores);
  }
}

// The columns of its kind, the same ones on every row: those of the first.
std::vector<std::string> columnasDe(const std::vector<Campo>& campos) {
  std::vector<std::string> r;
  for (const Campo& c : campos) r.emplace_back(columna(c.columna));
  return r;
}

// Appends a row's own values after checking that its columns match the first row's in number, name
// and order. The insert has a single column list, so a row giving (b, a) where the first gave (a,
// b) would otherwise be written crosswise.
void valoresDe(const std::vector<Campo>& campos, const std::vector<std::string>& columnas,
               std::vector<data::Value>& valores) {
  if (campos.size() != columnas.size())
    throw ComprobanteRechazado("Las filas del documento no tienen todas las mismas columnas");
  for (std::size_t i = 0; i < campos.size(); ++i) {
    if (columnas[i] != campos[i].columna)
      throw ComprobanteRechazado("Las filas del documento no tienen todas las mismas columnas");
    valores.push_back(campos[i].valor);
  }
}

// Looks the name up in kTablasHijas, which is the list of tables a document may name. A null name,
// an unknown one or one keyed by Llave::Registro throws. Callers build their SQL with the name in
// the returned entry, not with the argument.
const TablaHija& tablaHija(const char* tabla) {
  for (const TablaHija& h : kTablasHijas)
    if (tabla && std::strcmp(h.tabla, tabla) == 0 && h.llave != Llave::Registro) return h;
  throw ComprobanteRechazado("Tabla no válida en el documento: " + std::string(tabla ? tabla : ""));
}

// The det_id of each line just written, in line order: one insert numbers
// its rows in ascending order, after every line the document had (`desde`
// the highest of those, 0 for a new document).
std::vector<std::uint32_t> idsDeLineas(data::Connection& conn, int ano, std::uint32_t cabId,
                                       std::size_t lineas, std::uint32_t desde) {
  std::vector<std::uint32_t> ids;
  ids.reserve(lineas);
  data::Recordset rs(conn,
                     data::substituteYear("SELECT det_id FROM movinv_det_YYYY WHERE cab_id = ? "
                                          "AND det_id > ? ORDER BY det_id",
                                          ano),
                     {cabId, desde});
  for (; !rs.eof(); rs.moveNext()) ids.push_back(static_cast<std::uint32_t>(rs[0].int64()));
  if (ids.size() != lineas)
    throw ComprobanteRechazado("Las líneas grabadas no corresponden a las de la captura");
  return ids;
}

// `linea` is a zero-based position among the lines just written, not a det_id. One past the end
// throws instead of reading outside the vector.
std::uint32_t idDeLinea(const std::vector<std::uint32_t>& ids, std::size_t linea) {
  if (linea >= ids.size())
    throw ComprobanteRechazado("Una fila del documento no corresponde a ninguna de sus líneas");
  return ids[linea];
}

// The header columns of its kind, and its save token when it has one.
std::vector<Campo> otrosDeCabeza(const Documento& d) {
  std::vector<Campo> otros = d.otros;
  // Without a token the column is left out of the insert altogether, so the table's own default
  // applies.
  if (!d.token.empty()) otros.push_back({"cab_token", data::Value(d.token)});
  return otros;
}

// The document's own lines with their serials and lots.
void escribirLineas(data::Connection& conn, const Documento& d, DocumentoGrabado& g, int ano,
                    const std::string& sello, std::string& paso, std::uint32_t desde = 0) {
  const PasosDocumento& pasos = d.pasos;
  const auto tabla = [&](const char* base) { return data::substituteYear(base, ano); };
  paso = pasos.lineas;
  {
    std::vector<std::string> columnas = {
        "cab_id",     "det_cod",      "det_bod",     "det_cantidad", "det_cosuni", "det_total",
        "det_codiva", "det_poriva",   "det_comenta", "det_inv",      "det_ser",    "det_lot",
        "crea_fecha", "crea_usuario", "modif_fecha", "modif_usuario"};
    // front() needs at least one line, and both callers make sure of it. The fixed columns come
    // first and those of the document's kind after them, the same order in which the row function
    // below pushes its values.
    const std::vector<std::string> otras = columnasDe(d.lineas.front().otros);
    columnas.insert(columnas.end(), otras.begin(), otras.end());
    insertar(conn, tabla("movinv_det_YYYY"), columnas, d.lineas.size(),
             [&](std::size_t i, std::vector<data::Value>& v) {
               const LineaDocumento& l = d.lineas[i];
               // A new line gets the same stamp and user for its creation and its modification.
               // The order must follow the column list above, since only the number of values is
               // checked later.
               for (data::Value x :
                    {data::Value(g.cabId), data::Value(l.cod), data::Value(l.bod),
                     data::Value(l.cantidad), data::Value(l.cosuni), data::Value(l.total),
                     data::Value(l.codiva), data::Value(l.poriva), data::Value(l.comenta),
                     data::Value(l.inv), data::Value(l.ser), data::Value(l.lot), data::Value(sello),
                     data::Value(d.usuario), data::Value(sello), data::Value(d.usuario)})
                 v.push_back(std::move(x));
               valoresDe(l.otros, otras, v);
             });
  }
  paso = pasos.idsLineas;
  // This has to come before the serials and lots, which store the det_id of their line. The ids
  // stay in `g` because escribirLaterales looks them up later as well.
  g.lineas = idsDeLineas(conn, ano, g.cabId, d.lineas.size(), desde);

  if (!d.series.empty()) {
    paso = pasos.series;
    insertar(
        conn, tabla("movinv_ser_YYYY"),
        {"cab_id", "det_id", "ser_serie", "ser_marca", "ser_motor", "ser_chasis", "ser_color",
         "ser_anof", "ser_anom"},
        d.series.size(), [&](std::size_t i, std::vector<data::Value>& v) {
          const SerieDocumento& s = d.series[i];
          for (data::Value x : {data::Value(g.cabId), data::Value(idDeLinea(g.lineas, s.linea)),
                                data::Value(s.serie), data::Value(s.marca), data::Value(s.motor),
                                data::Value(s.chasis), data::Value(s.color), data::Value(s.anof),
                                data::Value(s.anom)})
            v.push_back(std::move(x));
        });
  }
  if (!d.lotes.empty()) {
    paso = pasos.lotes;
    insertar(
        conn, tabla("movinv_lot_YYYY"),
        {"cab_id", "det_id", "lot_lote", "lot_fecprod", "lot_fecven", "lot_cantidad"},
        d.lotes.size(), [&](std::size_t i, std::vector<data::Value>& v) {
          const LoteDocumento& l = d.lotes[i];
          for (data::Value x : {data::Value(g.cabId), data::Value(idDeLinea(g.lineas, l.linea)),
                                data::Value(l.lote), l.fecprod, l.fecven, data::Value(l.cantidad)})
            v.push_back(std::move(x));
        });
  }
}

// The side rows of its kind; with `reemplazar`, a stored document's rows of
// each of those tables go first, but those of a line: they are the new
// lines' (g.lineas), added beside the kept lines' own. A table of all years
// names the document by its year too.
void escribirLaterales(data::Connection& conn, const Documento& d, const DocumentoGrabado& g,
                       int ano, bool reemplazar, std::string& paso) {
  const auto tabla = [&](const char* base) { return data::substituteYear(base, ano); };
  for (const FilasLaterales& lat : d.laterales) {
    paso = lat.paso;
    const bool deAnios = tablaHija(lat.tabla).llave == Llave::AnioCabId;
    // Rows in a table of all years are tied to the document as a whole by year and cab_id, so a
    // request to tie them to lines is refused.
    if (deAnios && lat.porLinea)
      throw ComprobanteRechazado("Tabla no válida en el documento: " + std::string(lat.tabla));
    // In a change, rows of a line can only be added for lines inserted by that same change; with
    // no new lines they would have nothing to belong to.
    if (reemplazar && lat.porLinea && d.lineas.empty())
      throw ComprobanteRechazado("Las filas de una línea no se reemplazan en un cambio");
    // The delete runs even when `filas` is empty, so listing a table without rows clears it for
    // this document. A table not listed in d.laterales keeps the rows it had.
    if (reemplazar && !lat.porLinea) {
      if (deAnios)
        conn.execute(std::string("DELETE FROM ") + tablaHija(lat.tabla).tabla +
                         " WHERE cab_ano = ? AND cab_id = ?",
                     {static_cast<long long>(ano), g.cabId});
      else
        conn.execute("DELETE FROM " + tabla(tablaHija(lat.tabla).tabla) + " WHERE cab_id = ?",
                     {g.cabId});
    }
    if (lat.filas.empty()) continue;
    // The optional columns are added here in the same order as their values in the row function
    // below: cab_id, year, line, number, then the row's own fields. A condition changed in one
    // place must change in the other.
    std::vector<std::string> columnas = {"cab_id"};
    if (deAnios) columnas.emplace_back("cab_ano");
    if (lat.porLinea) columnas.emplace_back("det_id");
    if (lat.columnaNumero) columnas.emplace_back(columna(lat.columnaNumero));
    const std::vector<std::string> suyas = columnasDe(lat.filas.front().campos);
    columnas.insert(columnas.end(), suyas.begin(), suyas.end());
    insertar(conn, tabla(tablaHija(lat.tabla).tabla), columnas, lat.filas.size(),
             [&](std::size_t i, std::vector<data::Value>& v) {
               const FilaLateral& f = lat.filas[i];
               v.emplace_back(g.cabId);
               if (deAnios) v.emplace_back(static_cast<long long>(ano));
               if (lat.porLinea) v.emplace_back(idDeLinea(g.lineas, f.linea));
               if (lat.columnaNumero) v.emplace_back(g.numero);
               valoresDe(f.campos, suyas, v);
             });
  }
}

// The server's instant in Colombian legal time, whatever the session's zone:
// the audit stamp (yyyy-mm-dd hh:mm:ss) and the header's time (hh:mm:ss).
std::pair<std::string, std::string> selloLegal(data::Connection& conn) {
  // Both texts come from a single reading of the clock, so stamp and time always agree. The stamp
  // takes 19 characters and the time 8, plus the terminator, which the buffers hold with room to
  // spare.
  const std::tm t = data::horaLegalDelServidor(conn);
  char sello[24], hora[12];
  std::strftime(sello, sizeof sello, "%Y-%m-%d %H:%M:%S", &t);
  std::strftime(hora, sizeof hora, "%H:%M:%S", &t);
  return {sello, hora};
}

// Either an origin or the type and number identifies a voucher. A document with neither skips the
// accounting step when it is annulled or deleted.
bool contabiliza(const DocumentoInventario& doc) { return doc.origen || doc.porTipoYNumero; }

// These are the two classes whose entries devolverLegalizado removes from movinv_rel_facturas.
bool factura(const DocumentoVenta& doc) { return doc.clase == "FAC" || doc.clase == "DFC"; }

// The document for the kernel, with the origin its save posts its voucher
// under: an invoice's, a return's or an order's advance; none for the
// other kinds.
DocumentoInventario documento(const DocumentoVenta& doc) {
  // Only origen depends on the class. porTipoYNumero and fechaCambio are not set, so they keep the
  // defaults of DocumentoInventario.
  DocumentoInventario d;
  d.empresa = doc.empresa;
  d.anio = doc.anio;
  d.id = doc.id;
  d.usuario = doc.usuario;
  if (doc.clase == "FAC") d.origen = origen::kVentas;
  if (doc.clase == "DFC") d.origen = origen::kDevolucionVentas;
  if (doc.clase == "PED") d.origen = origen::kPedidos;
  return d;
}

// What it took of delivery notes, orders and quotations goes back to them
// (a delivery note gives back the orders it took, as an invoice does), a
// return gives back to its invoice's units what it returned of them, and an
// invoice leaves the registry of invoiced documents.
void devolverLegalizado(data::Connection& conn, const DocumentoVenta& doc, std::string& paso) {
  // Runs as the `propio` step, inside the transaction that annuls or deletes the document. In a
  // deletion that is before its lines and movinv_leg rows go, so the procedures can still read
  // them.
  paso = "Reversa Remisiones";
  conn.execute("CALL sp_ventas_deslegaliza(?, ?, ?)",
               {doc.empresa, static_cast<long long>(doc.anio), doc.id});
  if (doc.clase == "DFC")
    conn.execute("CALL sp_nc_devuelto(?, ?, ?, 0)", {doc.empresa, doc.anio, doc.id});
  // The registry is matched by type and number, not by cab_id; TRIM drops the blanks around both
  // values before they are compared.
  if (factura(doc))
    conn.execute(
        "DELETE FROM movinv_rel_facturas WHERE empresa = ? AND tfac = TRIM(?) AND nfac = TRIM(?)",
        {doc.empresa, doc.tipo, doc.numero});
}

}  // namespace

// Gives the number to save under: the next one of the type when `numerar` is set, otherwise the
// typed one without its trailing blanks. With `libre`, a number already taken in that year throws
// NumeroUsado with the date found. The caller should write the header in this same transaction,
// because the lock on the counter protects the number only until it ends.
std::string numerarDocumento(data::Transaction& tx, std::uint32_t empresa, const std::string& tipo,
                             const std::string& numero, bool numerar, bool libre, int ano) {
  std::string n;
  if (numerar) {
    n = siguienteNumero(tx, empresa, tipo);
  } else {
    // The type's counter is locked as a numbered save locks it, so two saves
    // of one typed number are checked one after the other.
    {
      // An unknown type is refused before its counter is asked for. The inner block ends this
      // Recordset before the CALL opens another one on the same connection.
      data::Recordset rs(tx.connection(),
                         "SELECT 1 FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?",
                         {empresa, tipo});
      if (rs.eof())
        throw ComprobanteRechazado("El comprobante " + sinBlancosFinales(tipo) +
                                   " no existe en la empresa");
    }
    // The result is not read, as the call is made for its lock. It must stay ahead of the check
    // below: otherwise two saves of one typed number could both find it free.
    data::Recordset contador(tx.connection(), "CALL SP_NUMERO_COMPROBANTE(?, ?)", {empresa, tipo});
    n = sinBlancosFinales(numero);
    if (enBlanco(n)) throw ComprobanteRechazado("** Debe dar un número de comprobante **");
  }
  if (libre)
    if (const auto fecha =
            fechaDeNumero(tx.connection(), empresa, tipo, n, ano, kDocumentosInventario))
      throw NumeroUsado(*fecha);
  return n;
}

// Saves a new document in an order where each step feeds the next: the header stores the number,
// lines and side rows need the cabId its insert generates, and the voucher carries both. Refusals
// are thrown and nothing is rolled back here, so the caller must undo whatever was already
// written.
DocumentoGrabado grabarDocumento(data::Transaction& tx, const Documento& d, std::string& paso) {
  data::Connection& conn = tx.connection();
  const PasosDocumento& pasos = d.pasos;
  // The date is yyyymmdd: 20240131 / 10000 = 2024, the year that selects the tables.
  const int ano = d.fecha / 10000;
  const auto tabla = [&](const char* base) { return data::substituteYear(base, ano); };
  // Without lines or a callback to write them, escribirLineas would call front() on an empty
  // vector.
  if (d.lineas.empty() && !d.escribirLineas)
    throw ComprobanteRechazado("Faltan datos para completar la grabación");

  // The period comes before the number, so a closed one is refused without locking the type's
  // counter.
  paso = pasos.periodo;
  const Periodo periodo = periodoContable(conn, d.empresa, d.fecha);
  if (periodo != Periodo::Abierto) throw PeriodoCerrado(mensajePeriodo(periodo, d.fecha));

  DocumentoGrabado g;
  paso = pasos.numero;
  g.numero = numerarDocumento(tx, d.empresa, d.tipo, d.numero, d.numerar, d.numeroLibre, ano);

  // Read once, so the header and the lines written by escribirLineas carry the same audit stamp.
  const auto [sello, hora] = selloLegal(conn);
  const std::string fecha = textoFecha(d.fecha);

  paso = pasos.cabeza;
  {
    std::vector<std::string> columnas = {
        "empresa",    "cab_tip",     "cab_num",      "cab_fec",      "cab_hor",
        "cab_nit",    "cab_comenta", "cab_ctrl_doc", "cab_ctrl_num", "cab_ctrl_ven",
        "cab_suc",    "cab_cen",     "cab_proy",     "cab_elaboro",  "cab_reviso",
        "cab_aprobo", "crea_fecha",  "crea_usuario", "modif_fecha",  "modif_usuario"};
    const std::vector<Campo> otros = otrosDeCabeza(d);
    for (std::string& c : columnasDe(otros)) columnas.push_back(std::move(c));
    insertar(conn, tabla("movinv_cab_YYYY"), columnas, 1,
             [&](std::size_t, std::vector<data::Value>& v) {
               // With ctrlPropio, an empty control type or number falls back to the document's
               // own: number 00012 with no ctrlNumero stores 00012 in cab_ctrl_num. A ctrlVence of
               // 0 is stored as null.
               for (data::Value x :
                    {data::Value(d.empresa),
                     data::Value(d.tipo),
                     data::Value(g.numero),
                     data::Value(fecha),
                     data::Value(hora),
                     data::Value(d.nit),
                     data::Value(d.comenta),
                     data::Value(d.ctrlPropio && d.ctrlTipo.empty() ? d.tipo : d.ctrlTipo),
                     data::Value(d.ctrlPropio && d.ctrlNumero.empty() ? g.numero : d.ctrlNumero),
                     d.ctrlVence ? data::Value(textoFecha(d.ctrlVence)) : data::Value(),
                     data::Value(d.suc),
                     data::Value(d.cen),
                     data::Value(d.proy),
                     data::Value(d.elaboro),
                     data::Value(d.reviso),
                     data::Value(d.aprobo),
                     data::Value(sello),
                     data::Value(d.usuario),
                     data::Value(sello),
                     data::Value(d.usuario)})
                 v.push_back(std::move(x));
               for (const Campo& c : otros) v.push_back(c.valor);
             });
    // Must be read right after the header's insert, since a later insert on this connection would
    // replace the identity.
    g.cabId = static_cast<std::uint32_t>(conn.lastIdentity());
  }

  // The callback takes the place of escribirLineas entirely, so d.lineas, d.series and d.lotes are
  // not written in that case. The ids it returns must be in line order, because side rows of a
  // line are matched against them by position.
  if (d.escribirLineas) {
    paso = pasos.lineas;
    g.lineas = d.escribirLineas(g.cabId);
  } else {
    escribirLineas(conn, d, g, ano, sello, paso);
  }
  escribirLaterales(conn, d, g, ano, false, paso);

  if (d.asiento) {
    Comprobante v;
    v.empresa = d.empresa;
    // Origin and cabId together tie the voucher to its document, and bloquear fills in the same
    // pair for annulling and deleting. A posting without an origin is therefore refused.
    if (!d.asiento->origen) throw ComprobanteRechazado("El documento no tiene origen contable");
    v.origen = d.asiento->origen;
    v.origenId = g.cabId;
    v.tipo = d.tipo;
    v.numero = g.numero;
    v.fecha = d.fecha;
    v.usuario = d.usuario;
    v.tercero = d.asiento->tercero;
    v.concepto = d.asiento->concepto;
    v.elaboro = d.elaboro;
    v.reviso = d.reviso;
    v.aprobo = d.aprobo;
    v.lineas = d.asiento->lineas;
    // An entry that refers to a document without giving its number means this one, whose number
    // was only settled above. Entries with a number keep it. The change is made on the voucher's
    // copy, so d.asiento stays as it was.
    for (auto& l : v.lineas)
      if (l.documento && l.documento->numero.empty()) l.documento->numero = g.numero;
    paso = pasos.asiento;
    g.movId = grabarComprobante(tx, v).id;
  }
  return g;
}

// Changes a stored document in place: updates the given header columns, removes the lines in
// cambio.quitadas, adds d.lineas as new ones and replaces the listed side rows. Lines that stay
// are not rewritten. The year of d.fecha selects the tables, so it must be the year the document
// is stored under.
DocumentoGrabado cambiarDocumento(data::Transaction& tx, const Documento& d,
                                  const CambioDocumento& cambio, std::string& paso) {
  data::Connection& conn = tx.connection();
  const PasosDocumento& pasos = d.pasos;
  const int ano = d.fecha / 10000;
  const auto tabla = [&](const std::string& sql) { return data::substituteYear(sql, ano); };
  // Refused before anything is written, so a voucher passed by mistake is not silently ignored.
  if (d.asiento) throw ComprobanteRechazado("El cambio de un documento no contabiliza");

  DocumentoGrabado g;
  g.cabId = cambio.cabId;
  paso = pasos.cabeza;
  {
    // The lock makes two changes of one document run one after the other. Side rows take the
    // stored number read here, not d.numero.
    data::Recordset rs(conn,
                       tabla("SELECT cab_num FROM movinv_cab_YYYY WHERE empresa = ? AND cab_id = "
                             "? FOR UPDATE"),
                       {d.empresa, g.cabId});
    if (rs.eof()) throw ComprobanteRechazado(cambio.noExiste);
    g.numero = rs["cab_num"].str();
  }
  paso = pasos.periodo;
  const Periodo periodo = periodoContable(conn, d.empresa, d.fecha);
  if (periodo != Periodo::Abierto) throw PeriodoCerrado(mensajePeriodo(periodo, d.fecha));

  paso = pasos.cabeza;
  {
    // Each column ends in a comma because modif_fecha always follows, so the statement is valid
    // even with no header columns: "SET cab_nit = ?, modif_fecha = ?" or just "SET modif_fecha =
    // ?". Values are pushed in the order of the marks, with those of the WHERE last.
    std::string sets;
    std::vector<data::Value> v;
    for (const Campo& c : cambio.cabeza) {
      sets += std::string(columna(c.columna)) + " = ?, ";
      v.push_back(c.valor);
    }
    for (data::Value x : {data::Value(selloLegal(conn).first), data::Value(d.usuario),
                          data::Value(d.empresa), data::Value(g.cabId)})
      v.push_back(std::move(x));
    conn.execute(tabla("UPDATE movinv_cab_YYYY SET " + sets +
                       "modif_fecha = ?, modif_usuario = ? WHERE empresa = ? AND cab_id = ?"),
                 v);
  }

  if (!cambio.quitadas.empty()) {
    paso = "BORRAR-DETALLES";
    std::string marcas;
    // cab_id goes first because its mark precedes the IN list; the same vector then serves each
    // delete below.
    std::vector<data::Value> v{g.cabId};
    for (std::uint32_t id : cambio.quitadas) {
      marcas += marcas.empty() ? "?" : ", ?";
      v.emplace_back(id);
    }
    const std::string donde = " WHERE cab_id = ? AND det_id IN (" + marcas + ")";
    // The number of rows deleted reveals a change made meanwhile: three ids and two rows deleted
    // means one line is no longer in this document. An id given twice fails as well, since its row
    // can be deleted only once.
    if (conn.execute(tabla("DELETE FROM movinv_det_YYYY" + donde), v) != cambio.quitadas.size())
      throw ComprobanteRechazado(cambio.modificado);
    // The other tables with rows per line are cleared with the same condition. Their counts are
    // not compared, as a line need not have rows in them.
    for (const TablaHija& h : kTablasHijas)
      if (h.porLinea && std::strcmp(h.tabla, "movinv_det_YYYY") != 0)
        conn.execute(tabla(std::string("DELETE FROM ") + h.tabla + donde), v);
  }

  if (d.escribirLineas) {
    paso = pasos.lineas;
    g.lineas = d.escribirLineas(g.cabId);
  } else if (!d.lineas.empty()) {
    paso = pasos.lineas;
    // The highest det_id among the lines that stay, read before the insert so that escribirLineas
    // picks up only the new ids. With no lines left it is 0.
    std::uint32_t desde = 0;
    {
      data::Recordset rs(
          conn, tabla("SELECT IFNULL(MAX(det_id), 0) FROM movinv_det_YYYY WHERE cab_id = ?"),
          {g.cabId});
      desde = static_cast<std::uint32_t>(rs[0].int64());
    }
    escribirLineas(conn, d, g, ano, selloLegal(conn).first, paso, desde);
  }
  escribirLaterales(conn, d, g, ano, true, paso);
  return g;
}

// Marks the header 'Anulado' without deleting any lines, then annuls the voucher if there is one,
// and runs `propio` last when given. Returns false, having written nothing, when the header is not
// there.
bool anularDocumento(data::Transaction& tx, const DocumentoInventario& doc, std::string& paso,
                     const PasoPropio& propio) {
  data::Connection& conn = tx.connection();
  paso = "Anula Comprobante";
  const auto posteado = bloquear(conn, doc);
  if (!posteado) return false;
  // An empty fechaCambio is sent as null, and IFNULL then puts the server's NOW() in its place.
  const data::Value cambio = doc.fechaCambio.empty() ? data::Value() : data::Value(doc.fechaCambio);
  conn.execute(data::substituteYear("UPDATE movinv_cab_YYYY SET cab_estado = 'Anulado', "
                                    "modif_usuario = ?, modif_fecha = IFNULL(?, NOW()) WHERE "
                                    "empresa = ? AND cab_id = ?",
                                    doc.anio),
               {doc.usuario, cambio, doc.empresa, doc.id});
  if (contabiliza(doc)) {
    paso = "Anula Contabilidad";
    anularComprobante(tx, *posteado, doc.usuario);
  }
  if (propio) propio();
  return true;
}

// Removes the document from the outside in: `propio` first, while all its rows still exist, then
// the links in movinv_leg, the voucher, the child tables and the header last. Returns false,
// before `propio` has run, when the header is not there.
bool eliminarDocumento(data::Transaction& tx, const DocumentoInventario& doc, std::string& paso,
                       const PasoPropio& propio) {
  data::Connection& conn = tx.connection();
  paso = "Borra Comprobante";
  const auto posteado = bloquear(conn, doc);
  if (!posteado) return false;
  if (propio) propio();
  // What other documents took of it names lines that go now.
  paso = "Borra Detalles";
  conn.execute("DELETE FROM movinv_leg WHERE empresa = ? AND leg_ano = ? AND leg_cab_id = ?",
               {doc.empresa, static_cast<long long>(doc.anio), doc.id});
  if (contabiliza(doc)) {
    paso = "Borra Contabilidad";
    borrarComprobante(tx, *posteado);
  }
  paso = "Borra Detalles";
  // The key of each entry decides how its rows are found: by cab_id in the year's table, through a
  // stored procedure for Llave::Registro, or by year and cab_id in a table of all years. A table
  // added to kTablasHijas is emptied here without touching this loop.
  for (const TablaHija& hija : kTablasHijas) {
    if (hija.llave == Llave::CabId)
      conn.execute(data::substituteYear(
                       std::string("DELETE FROM ") + hija.tabla + " WHERE cab_id = ?", doc.anio),
                   {doc.id});
    else if (hija.llave == Llave::Registro)
      conn.execute("CALL sp_fe_borrar_documento(?, ?)", {static_cast<long long>(doc.anio), doc.id});
    else
      conn.execute(std::string("DELETE FROM ") + hija.tabla + " WHERE cab_ano = ? AND cab_id = ?",
                   {static_cast<long long>(doc.anio), doc.id});
  }
  paso = "Borra Comprobante";
  conn.execute(data::substituteYear("DELETE FROM movinv_cab_YYYY WHERE empresa = ? AND cab_id = ?",
                                    doc.anio),
               {doc.empresa, doc.id});
  return true;
}

// Annuls a sales document in a transaction of its own. devolverLegalizado goes in as the `propio`
// step, so what it gives back belongs to the same transaction as the header and the voucher.
// `hallado` is captured by reference to carry the result out of the lambda.
bool anularDocumento(data::Connection& conn, const DocumentoVenta& doc, std::string& paso) {
  bool hallado = false;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    hallado =
        anularDocumento(tx, documento(doc), paso, [&] { devolverLegalizado(conn, doc, paso); });
    // With no header there is nothing to keep, so the transaction is rolled back and the caller
    // learns of it through false, not an exception.
    if (!hallado) tx.rollback();
  });
  return hallado;
}

// The deleting counterpart, with the same wrapper. Here devolverLegalizado runs before the voucher
// and the lines are removed, whereas in an annulment it runs after the voucher is annulled.
bool eliminarDocumento(data::Connection& conn, const DocumentoVenta& doc, std::string& paso) {
  bool hallado = false;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    hallado =
        eliminarDocumento(tx, documento(doc), paso, [&] { devolverLegalizado(conn, doc, paso); });
    if (!hallado) tx.rollback();
  });
  return hallado;
}

}  // namespace teskal::common
