// The purchase written in one transaction: nothing of it stays when any step
// fails, and a retry stores it once. Rows of one kind go in one statement
// each, so a long purchase costs about what a short one does.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/origenes.h"
#include "common/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "stock/captura_inventario.h"
#include "stock/frmcompra_grabar.h"

namespace teskal::stock::grabar {
namespace {

using common::ComprobanteRechazado;

// The cost update is cut by this: 2500 different products take three statements, of 1000, 1000 and
// 500.
constexpr std::size_t kPorSentencia = 1000;  // rows per multi-row statement

using common::textoFecha;

using common::primeros;

using common::sinBlancosFinales;

// The state of one run of the save. The steps hand results on through these fields, so their order
// matters: the heading needs the number, the lines need the heading's id, and serials and lots
// need the line ids.
struct Escritura {
  data::Connection& conn;
  const Compra& c;
  // The caller's own string, set to the step under way, so that after an exception it still tells
  // where the save stopped.
  std::string& contexto;
  std::string sello;  // the server's clock, for every audit column
  std::string hora;
  std::vector<Linea> lineas;
  // Runs parallel to lineas: detIds[i] belongs to lineas[i], so neither may be reordered or
  // filtered alone.
  std::vector<std::uint32_t> detIds;  // det_id of each line, in order
  CompraGrabada g;

  // The date is a yyyymmdd number: 20250318 / 10000 gives 2025, and the purchase goes to that
  // year's tables whatever the current year is.
  std::string tabla(const char* prefijo) const {
    return data::substituteYear(std::string(prefijo) + "YYYY", c.fecha / 10000);
  }

  // Read once per run, so the creation and change stamps of the rows written here are equal.
  void reloj() {
    const SelloServidor r = relojServidor(conn);
    sello = r.sello;
    hora = r.hora;
  }

  // The capture is locked for the save: a second save of it waits, then
  // finds it gone.
  void capturaVigente() {
    lineas = lineasDeCaptura(conn, contexto, c.tmpId, c.empresa, &leerLineas);
  }

  // A purchase that brings its number keeps it. Otherwise the next one for the company and type is
  // drawn through the save's own transaction.
  void numerar(data::Transaction& tx) {
    g.numero = c.numero;
    if (!c.numerar) return;
    contexto = "SACAR-PROXIMO-COMPRO";
    g.numero = common::siguienteNumero(tx, c.empresa, c.tipo);
  }

  void cabeza() {
    contexto = "ESCRIBIR-CABEZA";
    // Type and number fall back separately: without a control document, the purchase stands as its
    // own. The fallback uses g.numero, so numerar must have run. A due date of 0 becomes the
    // purchase's date.
    const std::string ctrlTipo = c.ctrlTipo.empty() ? c.tipo : c.ctrlTipo;
    const std::string ctrlNum = c.ctrlNum.empty() ? g.numero : c.ctrlNum;
    conn.execute("INSERT INTO " + tabla("movinv_cab_") +
                     " (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_comenta, "
                     "cab_ctrl_doc, cab_ctrl_num, cab_ctrl_ven, cab_suc, cab_cen, cab_proy, "
                     "cab_trm, cab_elaboro, cab_reviso, cab_aprobo, crea_fecha, crea_usuario, "
                     "modif_fecha, modif_usuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     "?, ?, ?, ?, ?, ?, ?, ?)",
                 {c.empresa,  c.tipo,
                  g.numero,   textoFecha(c.fecha),
                  hora,       c.nit,
                  c.concepto, ctrlTipo,
                  ctrlNum,    textoFecha(c.ctrlVence ? c.ctrlVence : c.fecha),
                  c.suc,      c.cen,
                  c.proy,     c.tasa,
                  c.elaboro,  c.reviso,
                  c.aprobo,   sello,
                  c.usuario,  sello,
                  c.usuario});
    // Read right after the insert, before another insert on this connection can replace the
    // identity.
    g.cabId = static_cast<std::uint32_t>(conn.lastIdentity());
  }

  // The lines in one statement per batch, then their ids.
  void detalles() {
    contexto = "ALMACENAR-DETALLE-IN";
    insertarFilas(
        conn, tabla("movinv_det_"),
        {"cab_id",        "det_cod",      "det_bod",      "det_cantidad", "det_cosuni",
         "det_cosuni_us", "det_total_us", "det_total",    "det_codiva",   "det_poriva",
         "det_desc_por",  "det_desc_val", "det_comenta",  "det_inv",      "det_ser",
         "det_lot",       "crea_fecha",   "crea_usuario", "modif_fecha",  "modif_usuario"},
        lineas.size(), [&](std::size_t i, std::vector<data::Value>& filas) {
          const Linea& l = lineas[i];
          // The foreign unit cost, and the line's total in that currency cut to
          // cents; a freight line keeps only its totals.
          const Decimal totalUs = l.cantidad.mul(l.costoex, Decimal::kScale).truncate(2);
          const Decimal cero;
          // The values follow the column list above one for one. The total is cut after
          // multiplying by the full unit cost: 3 at 1.235 gives 3.705, stored as 3.70, while the
          // unit is stored as 1.23. The two stored figures therefore need not multiply out. A
          // freight line's total still uses its real quantity, though zero is stored for it.
          for (data::Value v : {data::Value(g.cabId),
                                data::Value(l.cod),
                                data::Value(l.bod),
                                data::Value(c.flete ? cero : l.cantidad),
                                data::Value(c.flete ? cero : l.cosuni),
                                data::Value(c.flete ? cero : l.costoex.truncate(2)),
                                data::Value(totalUs),
                                data::Value(l.total),
                                data::Value(l.codiva),
                                data::Value(l.poriva),
                                data::Value(l.pordesc),
                                data::Value(l.valdesc),
                                data::Value(primeros(l.comenta, 500)),
                                data::Value(l.inv),
                                data::Value(l.ser),
                                data::Value(l.lot),
                                data::Value(sello),
                                data::Value(c.usuario),
                                data::Value(sello),
                                data::Value(c.usuario)})
            filas.push_back(std::move(v));
        });
    // One insert of many rows does not hand back an id for each, so they are read back by the
    // heading's id.
    detIds = idsDeLineas(conn, tabla("movinv_det_"), g.cabId, lineas.size());
  }

  // Each serial under its line, and as workshop equipment unless the
  // company already has one with that serial.
  void series() {
    contexto = "ALMACENAR-DETALLE-SE";
    // Maps a work line's id to its index in lineas, and that same index gives the stored id in
    // detIds.
    const auto lineaDe = lineasMarcadas(lineas, &Linea::ser);
    if (lineaDe.empty()) return;
    std::vector<data::Value> filas, equipos;
    std::size_t nEquipos = 0;
    data::Recordset rs(conn,
                       "SELECT tmp_id_det, tmp_serie, tmp_marca, tmp_motor, tmp_chasis, "
                       "tmp_color, tmp_anof, tmp_anom FROM tmp_detalle_ser WHERE tmp_id = ? "
                       "ORDER BY tmp_id_det, tmp_reg",
                       {c.tmpId});
    for (; !rs.eof(); rs.moveNext()) {
      const auto it = lineaDe.find(rs["tmp_id_det"].int64());
      // Serial rows left under a line that is not marked for serials are passed over.
      if (it == lineaDe.end()) continue;
      const Linea& l = lineas[it->second];
      const std::string serie = sinBlancosFinales(rs["tmp_serie"].str());
      const std::string marca = sinBlancosFinales(rs["tmp_marca"].str());
      const std::string motor = sinBlancosFinales(rs["tmp_motor"].str());
      const std::string chasis = sinBlancosFinales(rs["tmp_chasis"].str());
      const std::string color = sinBlancosFinales(rs["tmp_color"].str());
      const auto anof = rs["tmp_anof"].int64();
      const auto anom = rs["tmp_anom"].int64();
      // One flat list, nine values to a serial, in the order of the nine columns named in the
      // insert below.
      for (data::Value v :
           {data::Value(g.cabId), data::Value(detIds[it->second]), data::Value(serie),
            data::Value(marca), data::Value(motor), data::Value(chasis), data::Value(color),
            data::Value(anof), data::Value(anom)})
        filas.push_back(std::move(v));
      // The warranty runs to the purchase's date and 20000 km, group 1.
      for (data::Value v :
           {data::Value(c.empresa), data::Value(l.cod), data::Value(motor), data::Value(""),
            data::Value(serie), data::Value(marca), data::Value(chasis), data::Value(color),
            data::Value(anom), data::Value(anof), data::Value(1), data::Value(textoFecha(c.fecha)),
            data::Value(20000), data::Value(c.nit), data::Value(textoFecha(c.fecha)),
            data::Value(c.usuario), data::Value(c.usuario), data::Value(sello)})
        equipos.push_back(std::move(v));
      // Each serial adds eighteen values to equipos, and this count decides how many groups of
      // placeholders the statement gets. Here the tmp_anom year goes before tmp_anof, the reverse
      // of the serial rows.
      ++nEquipos;
    }
    rs.close();
    // Marked lines may have no serial rows. Without this return the equipment statement would end
    // at VALUES with nothing after it.
    if (filas.empty()) return;
    contexto = "ALMACENAR-SERIE";
    conn.insertRows(tabla("movinv_ser_"),
                    {"cab_id", "det_id", "ser_serie", "ser_marca", "ser_motor", "ser_chasis",
                     "ser_color", "ser_anof", "ser_anom"},
                    filas);
    contexto = "ALMACENA EN TALLER";
    std::string sql =
        "INSERT INTO taller_equipos (empresa, eq_ref, eq_motor, eq_placa, eq_serie, eq_marca, "
        "eq_chasis, eq_color, eq_anom, eq_anof, eq_grupo, eq_fecg, eq_kmg, eq_nit, "
        "eq_fec_compra, crea_usuario, mod_usuario, crea_fecha) VALUES ";
    for (std::size_t i = 0; i < nEquipos; ++i)
      sql +=
          (i ? ", " : "") + std::string("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // An equipment already registered under the company's serial stays as
    // it is.
    sql += " ON DUPLICATE KEY UPDATE id = id";
    // The duplicate clause acts on the table's unique key; setting id to itself changes nothing,
    // so a serial already registered does not fail the purchase.
    conn.execute(sql, equipos);
  }

  // The same line map and stored ids as for serials, taken here over the lines marked for lots.
  void lotes() {
    contexto = "ALMACENAR-DETALLE-LO";
    escribirLotes(conn, contexto, c.tmpId, g.cabId, tabla("movinv_lot_"),
                  lineasMarcadas(lineas, &Linea::lot), detIds);
  }

  // Each product's cost becomes the unit cost of its last line, zero
  // included.
  void costos() {
    contexto = "ACTUALIZAR-ULTIMO-CO";
    std::map<std::string, Decimal> ultimo;
    // Later lines overwrite earlier ones: a product bought at 100 and then at 120 in the same
    // purchase ends at 120.
    for (const Linea& l : lineas) ultimo[l.cod] = l.cosuni;
    auto it = ultimo.begin();
    while (it != ultimo.end()) {
      std::string casos, lista;
      std::vector<data::Value> valores;
      std::vector<data::Value> codigos;
      // The codes go into two lists because they are bound twice, in the CASE and in the IN. For A
      // at 120 and B at 50 the parameters are A, 120, B, 50, the company, A, B.
      for (std::size_t n = 0; it != ultimo.end() && n < kPorSentencia; ++it, ++n) {
        casos += " WHEN ? THEN ?";
        lista += n ? ", ?" : "?";
        valores.emplace_back(it->first);
        valores.emplace_back(it->second);
        codigos.emplace_back(it->first);
      }
      valores.emplace_back(c.empresa);
      valores.insert(valores.end(), codigos.begin(), codigos.end());
      // Without the ELSE, a row that matched no WHEN would have its cost set to null.
      conn.execute("UPDATE mae_productos SET art_costo = CASE art_codigo" + casos +
                       " ELSE art_costo END WHERE empresa = ? AND art_codigo IN (" + lista + ")",
                   valores);
    }
  }

  // Runs after the heading is stored, since the voucher carries the heading's id as its origin and
  // the purchase's number as its own.
  void contabilizar(data::Transaction& tx, std::vector<common::LineaComprobante> asiento) {
    common::Comprobante v;
    v.empresa = c.empresa;
    v.origen = common::origen::kCompras;
    v.origenId = g.cabId;
    v.tipo = c.tipo;
    v.numero = g.numero;
    v.fecha = c.fecha;
    v.usuario = c.usuario;
    v.tercero = c.nit;
    v.concepto = c.concepto;
    v.elaboro = c.elaboro;
    v.reviso = c.reviso;
    v.aprobo = c.aprobo;
    // The entries are built before the number is drawn, so a document that is the purchase itself
    // arrives with an empty number and gets it here. A number already given is kept.
    for (auto& l : asiento)
      if (l.documento && l.documento->numero.empty()) l.documento->numero = g.numero;
    v.lineas = std::move(asiento);
    contexto = "ACTUALIZAR-DETALLE-C";
    try {
      g.movId = common::grabarComprobante(tx, v).id;
    } catch (const common::PeriodoCerrado& e) {
      // A closed period becomes the same kind of rejection as other refused vouchers, and leaving
      // by exception keeps the purchase from being committed.
      throw ComprobanteRechazado(std::string("PERIODO BLOQUEADO. ") + e.what());
    }
  }

  void borrarTemporal() { borrarCapturaGrabada(conn, contexto, c.tmpId); }
};

}  // namespace

// The order by line id is relied on further on: it decides which line of a product is the last one
// for its cost. A capture without rows gives an empty list.
std::vector<Linea> leerLineas(data::Connection& conn, long long tmpId) {
  std::vector<Linea> lineas;
  data::Recordset rs(conn,
                     "SELECT tmp_id_det, tmp_cod, tmp_bod, tmp_cantidad, tmp_cosuni, tmp_costoex, "
                     "tmp_total, tmp_codiva, tmp_poriva, tmp_pordesc, tmp_valdesc, tmp_comenta, "
                     "tmp_inv, tmp_ser, tmp_lot, tmp_cta_iva FROM tmp_detalle_inv "
                     "WHERE tmp_id = ? ORDER BY tmp_id_det",
                     {tmpId});
  for (; !rs.eof(); rs.moveNext()) {
    Linea l;
    l.idTmp = rs["tmp_id_det"].int64();
    // Trailing blanks are cut so that one product does not count as two different codes when costs
    // are gathered.
    l.cod = sinBlancosFinales(rs["tmp_cod"].str());
    l.bod = static_cast<int>(rs["tmp_bod"].int64());
    l.cantidad = rs["tmp_cantidad"].decimal().abs();
    l.cosuni = rs["tmp_cosuni"].decimal().abs();
    l.costoex = rs["tmp_costoex"].decimal().abs();
    // The total keeps its sign, unlike the quantity, costs and percentages around it, which are
    // stored unsigned.
    l.total = rs["tmp_total"].decimal();
    l.codiva = sinBlancosFinales(rs["tmp_codiva"].str());
    l.poriva = rs["tmp_poriva"].decimal().abs();
    l.pordesc = rs["tmp_pordesc"].decimal().abs();
    l.valdesc = rs["tmp_valdesc"].decimal().abs();
    l.comenta = sinBlancosFinales(rs["tmp_comenta"].str());
    l.inv = static_cast<int>(rs["tmp_inv"].int64());
    l.ser = static_cast<int>(rs["tmp_ser"].int64());
    l.lot = static_cast<int>(rs["tmp_lot"].int64());
    l.ctaIva = sinBlancosFinales(rs["tmp_cta_iva"].str());
    lineas.push_back(std::move(l));
  }
  return lineas;
}

CompraGrabada escribirCompra(data::Connection& conn, const Compra& c, std::string& contexto,
                             const Asiento& asiento) {
  CompraGrabada hecha;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    // Made inside the unit of work, so a repeated run starts without lines, ids or number from the
    // one before.
    Escritura e{conn, c, contexto, {}, {}, {}, {}, {}};
    e.reloj();
    e.capturaVigente();
    // The voucher is built and checked before the first write.
    contexto = "ACTUALIZAR-DETALLE-C";
    // Needs the lines just read from the locked capture. If it throws, no number has been drawn
    // and no row written.
    std::vector<common::LineaComprobante> lineasAsiento = asiento(e.lineas);
    e.numerar(tx);
    e.cabeza();
    e.detalles();
    // A freight purchase stores its lines with quantity and unit cost zero, so it brings in no
    // serials or lots and must leave the products' costs as they are.
    if (!c.flete) {
      e.series();
      e.lotes();
      e.costos();
    }
    e.contabilizar(tx, std::move(lineasAsiento));
    // Last of the steps and within the same transaction: the capture disappears only together with
    // a stored purchase, and a failed save leaves it to be tried again.
    e.borrarTemporal();
    hecha = e.g;
  });
  return hecha;
}

}  // namespace teskal::stock::grabar
