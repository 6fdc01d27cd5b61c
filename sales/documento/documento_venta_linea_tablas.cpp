/*
 * Stores the work lines of a sales document in tmp_detalle_inv, and each line's chosen series and
 * lots in tmp_detalle_ser and tmp_detalle_lot. A FilaTmp carries a line's values in both
 * directions: adicionar inserts it, leer reads it back, and the two forms of modificar update one
 * line or many. Chosen series and lots wait in tmp_sel_ser and tmp_sel_lot under a text key until
 * a line is saved, and copiarSeleccion then moves them to that line. The line and its selection
 * are written in one transaction, with the commit last, so they are stored together.
 */
#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/data/value.h"
#include "sales/documento/documento_venta_linea.h"

namespace teskal::sales::linea {

namespace {

using data::Connection;
using data::Value;

// The order is a contract with both forms of modificar: the single update binds these twenty
// values by position, and the batch update reads value k at JSON path $[k], so baseimp, the
// eighteenth, is $[18]. Moving or adding a value here means changing both statements.
std::vector<Value> valores(const FilaTmp& f) {
  return {f.cod,    f.cantidad, f.cosuni, f.total,   f.valoru,  f.valort,  f.codiva,
          f.poriva, f.inciva,   f.codico, f.porico,  f.incico,  f.comenta, f.bod,
          f.inv,    f.ser,      f.lot,    f.baseimp, f.pordesc, f.valdesc};
}

// The first two marks stand in the SELECT list, so every copied row gets the same document and
// line ids; the third picks the selection by its key.
constexpr const char* kCopiaSeries =
    "INSERT INTO tmp_detalle_ser (tmp_id, tmp_id_det, tmp_serie, tmp_marca, tmp_motor, "
    "tmp_chasis, tmp_color, tmp_anof, tmp_anom) SELECT ?, ?, tmp_serie, tmp_marca, tmp_motor, "
    "tmp_chasis, tmp_color, tmp_anof, tmp_anom FROM tmp_sel_ser WHERE tmp_sel = ? ORDER BY "
    "tmp_id";
// Takes its marks in the same order as kCopiaSeries, because copiar binds both statements alike.
constexpr const char* kCopiaLotes =
    "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_lote, tmp_fecprod, tmp_fecven, "
    "tmp_cantidad) SELECT ?, ?, tmp_lote, tmp_fecprod, tmp_fecven, tmp_cantidad FROM "
    "tmp_sel_lot WHERE tmp_sel = ? ORDER BY tmp_id";

// Replaces a line's rows in one detail table with those waiting under the key. The table names are
// joined into the SQL text, so they must stay fixed names from the code, as copiarSeleccion passes
// them.
void copiar(Connection& conn, std::int64_t tmpId, std::int64_t idDet, const std::string& clave,
            const char* tabla, const char* copia, const char* seleccion) {
  // An empty key means no new selection was made. Returning before the delete keeps the rows the
  // line already has.
  if (clave.empty()) return;
  // Without this delete, choosing again for an existing line would add to its earlier rows instead
  // of replacing them.
  conn.execute(std::string("DELETE FROM ") + tabla + " WHERE tmp_id = ? AND tmp_id_det = ?",
               {tmpId, idDet});
  conn.execute(copia, {tmpId, idDet, clave});
  // The selection is used up once copied, so the same key cannot fill a second line.
  conn.execute(std::string("DELETE FROM ") + seleccion + " WHERE tmp_sel = ?", {clave});
}

// The two keys are independent: with a series key and an empty lot key, the series are replaced
// and the lots stay as they were.
void copiarSeleccion(Connection& conn, std::int64_t tmpId, std::int64_t idDet,
                     const std::string& claveSerie, const std::string& claveLote) {
  copiar(conn, tmpId, idDet, claveSerie, "tmp_detalle_ser", kCopiaSeries, "tmp_sel_ser");
  copiar(conn, tmpId, idDet, claveLote, "tmp_detalle_lot", kCopiaLotes, "tmp_sel_lot");
}

}  // namespace

// A tmpId of 0 means the document has no header yet, and crearCabeza then supplies its id inside
// this transaction. The result carries that id with the new line's, so the caller can use it for
// the next line.
Guardado adicionar(Connection& conn, std::int64_t tmpId,
                   const std::function<std::int64_t()>& crearCabeza, const FilaTmp& f,
                   const std::string& claveSerie, const std::string& claveLote,
                   const std::function<void(const Guardado&)>& ademas) {
  data::Transaction tx(conn);
  Guardado g{tmpId, 0};
  if (g.tmpId == 0) g.tmpId = crearCabeza();
  // Values and column names run in parallel, seventeen of each to begin with. Whatever is appended
  // to one below must be appended to the other in the same step.
  std::vector<Value> v{g.tmpId,   f.idLdet, f.cod,    f.cantidad, f.cosuni, f.total,
                       f.codiva,  f.poriva, f.inciva, f.codico,   f.porico, f.incico,
                       f.comenta, f.bod,    f.inv,    f.ser,      f.lot};
  std::string columnas =
      "tmp_id, tmp_id_ldet, tmp_cod, tmp_cantidad, tmp_cosuni, tmp_total, tmp_codiva, "
      "tmp_poriva, tmp_inciva, tmp_codico, tmp_porico, tmp_incico, tmp_comenta, tmp_bod, "
      "tmp_inv, tmp_ser, tmp_lot";
  // Columns written only when f.columnas names them; for those left out, the table's default
  // applies.
  const std::pair<const char*, Value> propias[] = {
      {"tmp_valoru", f.valoru},        {"tmp_valort", f.valort},   {"tmp_baseimp", f.baseimp},
      {"tmp_pordesc", f.pordesc},      {"tmp_valdesc", f.valdesc}, {"tmp_peso", f.peso},
      {"tmp_nit_mandante", f.mandante}};
  for (const char* c : f.columnas) {
    const auto it = std::find_if(std::begin(propias), std::end(propias),
                                 [c](const auto& p) { return std::string_view(p.first) == c; });
    // The name goes into the SQL text, so only one found in propias is accepted; any other stops
    // the save before the insert.
    if (it == std::end(propias))
      throw std::logic_error(std::string("Columna de trabajo desconocida: ") + c);
    columnas += std::string(", ") + c;
    v.push_back(it->second);
  }
  // The line's project and currency only where the form gives them: a form
  // without them leaves both columns to the table.
  for (const auto& [columna, valor] : {std::pair{", tmp_dproy", &f.dproy}, {", tmp_mon", &f.mon}})
    if (!valor->empty()) {
      columnas += columna;
      v.emplace_back(*valor);
    }
  // One mark per value, counted after the optional columns are in: with two of them, nineteen
  // marks.
  std::string marcas;
  for (std::size_t i = 0; i < v.size(); ++i) marcas += i ? ", ?" : "?";
  conn.execute("INSERT INTO tmp_detalle_inv (" + columnas + ") VALUES (" + marcas + ")", v);
  // Read straight after the insert, because copiarSeleccion can insert rows into other tables on
  // this same connection.
  g.idDet = static_cast<std::int64_t>(conn.lastIdentity());
  if (f.legDet != 0)
    conn.execute(
        "UPDATE tmp_detalle_inv SET tmp_leg_ano = ?, tmp_leg_cab_id = ?, tmp_leg_det_id = ?, "
        "tmp_leg_lot_id = ? WHERE tmp_id = ? AND tmp_id_det = ?",
        {f.legAno, f.legCab, f.legDet, f.legLot, g.tmpId, g.idDet});
  if (!f.kit.empty())
    conn.execute(
        "UPDATE tmp_detalle_inv SET tmp_kit = ?, tmp_num_kit = ? WHERE tmp_id = ? AND "
        "tmp_id_det = ?",
        {f.kit, f.numKit, g.tmpId, g.idDet});
  copiarSeleccion(conn, g.tmpId, g.idDet, claveSerie, claveLote);
  // Extra work of the caller's, run before the commit with both ids known. If it throws, the
  // commit is not reached.
  if (ademas) ademas(g);
  tx.commit();
  return g;
}

// Both ids must match; when no row does, the answer is nullopt rather than an empty FilaTmp.
std::optional<FilaTmp> leer(Connection& conn, std::int64_t tmpId, std::int64_t idDet) {
  data::Recordset rs(conn, "SELECT * FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_id_det = ?",
                     {tmpId, idDet});
  if (rs.eof()) return std::nullopt;
  FilaTmp f;
  f.idLdet = rs["tmp_id_ldet"].int64();
  f.cod = rs["tmp_cod"].str();
  f.cantidad = rs["tmp_cantidad"].decimal();
  f.cosuni = rs["tmp_cosuni"].decimal();
  f.total = rs["tmp_total"].decimal();
  f.valoru = rs["tmp_valoru"].decimal();
  f.valort = rs["tmp_valort"].decimal();
  f.pordesc = rs["tmp_pordesc"].str();
  f.valdesc = rs["tmp_valdesc"].decimal();
  f.codiva = rs["tmp_codiva"].str();
  f.poriva = rs["tmp_poriva"].decimal();
  f.inciva = static_cast<int>(rs["tmp_inciva"].int64());
  f.comenta = rs["tmp_comenta"].str();
  f.bod = static_cast<int>(rs["tmp_bod"].int64());
  f.inv = static_cast<int>(rs["tmp_inv"].int64());
  f.ser = static_cast<int>(rs["tmp_ser"].int64());
  f.lot = static_cast<int>(rs["tmp_lot"].int64());
  f.codico = rs["tmp_codico"].str();
  f.porico = rs["tmp_porico"].decimal();
  f.incico = static_cast<int>(rs["tmp_incico"].int64());
  f.baseimp = rs["tmp_baseimp"].decimal();
  f.peso = rs["tmp_peso"].decimal();
  f.dproy = rs["tmp_dproy"].str();
  f.mandante = static_cast<std::uint64_t>(rs["tmp_nit_mandante"].int64());
  return f;
}

// Columns outside the SET list, such as tmp_peso and tmp_id_ldet, keep their stored values.
void modificar(Connection& conn, std::int64_t tmpId, std::int64_t idDet, const FilaTmp& f,
               const std::string& claveSerie, const std::string& claveLote) {
  data::Transaction tx(conn);
  std::vector<Value> v = valores(f);
  // These follow the twenty of valores in the order of the last three marks: tmp_nit_mandante,
  // then the two ids of the WHERE.
  v.push_back(f.mandante);
  v.push_back(tmpId);
  v.push_back(idDet);
  conn.execute(
      "UPDATE tmp_detalle_inv SET tmp_cod = ?, tmp_cantidad = ?, tmp_cosuni = ?, tmp_total = ?, "
      "tmp_valoru = ?, tmp_valort = ?, tmp_codiva = ?, tmp_poriva = ?, tmp_inciva = ?, "
      "tmp_codico = ?, tmp_porico = ?, tmp_incico = ?, tmp_comenta = ?, tmp_bod = ?, "
      "tmp_inv = ?, tmp_ser = ?, tmp_lot = ?, tmp_baseimp = ?, tmp_pordesc = ?, "
      "tmp_valdesc = ?, tmp_nit_mandante = ? WHERE tmp_id = ? AND tmp_id_det = ?",
      v);
  copiarSeleccion(conn, tmpId, idDet, claveSerie, claveLote);
  tx.commit();
}

// Signs are dropped and the unit value is cut, not rounded, to two decimals: 10.559 becomes 10.55.
// The total comes from the cost already stored in the row, so the quantity is bound twice: -3 at a
// cost of 1250.50 stores 3 and 3751.50.
void reescribirEditada(Connection& conn, std::int64_t tmpId, std::int64_t idDet, const Editada& e) {
  conn.execute(
      "UPDATE tmp_detalle_inv SET tmp_cantidad = ?, tmp_valoru = ?, tmp_valort = ?, "
      "tmp_total = ROUND(tmp_cosuni * ?, 2), tmp_baseimp = ?, tmp_comenta = ?, "
      "tmp_nit_mandante = ? WHERE tmp_id = ? AND tmp_id_det = ?",
      {e.cantidad.abs(), e.valoru.abs().truncate(2), e.valort.abs(), e.cantidad.abs(),
       e.baseimp.abs(), e.comenta, e.mandante, tmpId, idDet});
}

// Updates all the lines with one statement by sending them as a JSON array that JSON_TABLE turns
// back into rows.
void modificar(Connection& conn, std::int64_t tmpId,
               const std::vector<std::pair<std::int64_t, FilaTmp>>& filas,
               const std::vector<SeleccionLinea>& selecciones) {
  // Without lines nothing is done, and the selections are not looked at either.
  if (filas.empty()) return;
  // Each line as [id, then the values in valores' order], every value a text.
  std::string j = "[";
  for (const auto& [idDet, f] : filas) {
    j += j.size() > 1 ? ",[" : "[";
    j += std::to_string(idDet);
    for (const Value& v : valores(f)) {
      j += ',';
      j += common::textoJson(v.kind() == Value::Kind::Integer ? std::to_string(v.integer())
                                                              : v.text());
    }
    j += "]";
  }
  j += "]";
  data::Transaction tx(conn);
  // The join skips an id that has no row, and the WHERE keeps the update within this document.
  conn.execute(
      "UPDATE tmp_detalle_inv d JOIN JSON_TABLE(?, '$[*]' COLUMNS (id BIGINT PATH '$[0]', "
      "cod VARCHAR(20) PATH '$[1]', cantidad DECIMAL(30,10) PATH '$[2]', "
      "cosuni DECIMAL(30,10) PATH '$[3]', total DECIMAL(30,10) PATH '$[4]', "
      "valoru DECIMAL(30,10) PATH '$[5]', valort DECIMAL(30,10) PATH '$[6]', "
      "codiva VARCHAR(20) PATH '$[7]', poriva DECIMAL(30,10) PATH '$[8]', "
      "inciva INT PATH '$[9]', codico VARCHAR(20) PATH '$[10]', "
      "porico DECIMAL(30,10) PATH '$[11]', incico INT PATH '$[12]', "
      "comenta VARCHAR(1500) PATH '$[13]', bod INT PATH '$[14]', inv INT PATH '$[15]', "
      "ser INT PATH '$[16]', lot INT PATH '$[17]', baseimp DECIMAL(30,10) PATH '$[18]', "
      "pordesc VARCHAR(20) PATH '$[19]', valdesc DECIMAL(30,10) PATH '$[20]')) v "
      "ON d.tmp_id_det = v.id SET d.tmp_cod = v.cod, d.tmp_cantidad = v.cantidad, "
      "d.tmp_cosuni = v.cosuni, d.tmp_total = v.total, d.tmp_valoru = v.valoru, "
      "d.tmp_valort = v.valort, d.tmp_codiva = v.codiva, d.tmp_poriva = v.poriva, "
      "d.tmp_inciva = v.inciva, d.tmp_codico = v.codico, d.tmp_porico = v.porico, "
      "d.tmp_incico = v.incico, d.tmp_comenta = v.comenta, d.tmp_bod = v.bod, "
      "d.tmp_inv = v.inv, d.tmp_ser = v.ser, d.tmp_lot = v.lot, d.tmp_baseimp = v.baseimp, "
      "d.tmp_pordesc = v.pordesc, d.tmp_valdesc = v.valdesc WHERE d.tmp_id = ?",
      {j, tmpId});
  for (const SeleccionLinea& s : selecciones)
    copiarSeleccion(conn, tmpId, s.idDet, s.claveSerie, s.claveLote);
  tx.commit();
}

// A line id belonging to another document deletes nothing, since both ids must match.
void eliminar(Connection& conn, std::int64_t tmpId, std::int64_t idDet) {
  conn.execute("DELETE FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_id_det = ?", {tmpId, idDet});
}

// Clears the key in both selection tables; rows already copied to a line stay. An empty key does
// nothing.
void descartarSeleccion(Connection& conn, const std::string& clave) {
  if (clave.empty()) return;
  conn.execute("DELETE FROM tmp_sel_ser WHERE tmp_sel = ?", {clave});
  conn.execute("DELETE FROM tmp_sel_lot WHERE tmp_sel = ?", {clave});
}

}  // namespace teskal::sales::linea
