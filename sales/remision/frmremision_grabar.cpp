// The delivery note written in one transaction: nothing of it stays when any
// step fails or is refused, and a retry stores it once.
#include "sales/remision/frmremision_grabar.h"

#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "common/comprobante_contable.h"
#include "common/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "sales/documento/documento_venta_grabar_pasos.h"

namespace teskal::sales::grabar {
namespace {

using common::ComprobanteRechazado;
using common::textoFecha;

// The pattern fechaDeNumero uses to look for an earlier note with the same type and number, and
// the column it takes that note's date from.
constexpr common::TablaNumeros kRemisiones{"movinv_cab_YYYY", "cab_tip", "cab_num", "cab_fec"};
// Prefixes of the year tables a save depends on. tablasDelAno requires every one, so adding a
// prefix here refuses notes in any year that lacks that table.
constexpr const char* kTablasAno[] = {"movinv_cab_",       "movinv_det_", "movinv_ven_",
                                      "movinv_ser_",       "movinv_lot_", "movinv_ent_",
                                      "movinv_quorvantis_"};

// The invoice's legalisation and patient steps read these fields.
Factura comoFactura(const Remision& r) {
  // Only these fields are filled and the rest of the Factura keeps its defaults, so a shared step
  // that starts reading another field needs it copied here first.
  Factura f;
  f.empresa = r.empresa;
  f.tipo = r.tipo;
  f.fecha = r.fecha;
  f.legaliza = r.legaliza;
  f.paciente = r.paciente;
  return f;
}

// State of one attempt at the save. It is built inside the unit of work, so a rerun after a
// deadlock starts with a fresh number, clock and header id.
struct Escritura {
  data::Connection& conn;
  const Remision& r;
  // The caller's own string: when an exception leaves the save, it still names the step that was
  // reached.
  std::string& contexto;
  int ano;
  std::string sello;  // the server's clock: audit columns
  std::string hora;   // and the header's time
  RemisionGrabada g;

  std::string tabla(const char* prefijo) const { return data::yearTable(prefijo, ano); }

  // Locks the capture's header row until the transaction ends. A second save of the same capture
  // waits here, then finds the row deleted by borrarTemporal and is refused.
  void capturaVigente() {
    contexto = "LEER-TMP-CABEZA";
    data::Recordset rs(conn, "SELECT tmp_id FROM tmp_cabeza WHERE tmp_id = ? FOR UPDATE",
                       {r.tmpId});
    if (rs.eof()) throw ComprobanteRechazado("La captura ya fue grabada o eliminada");
  }

  // The counter moves inside the transaction, so a rollback gives the number back: with 457 next,
  // the note takes 457 and leaves 458, or 457 again if a later step fails. A typed number passes
  // through unchanged, and both kinds are checked against the notes of the year.
  void numerar(data::Transaction& tx) {
    contexto = "SACAR-PROXIMO-COMPRO";
    g.numero = r.numero;
    if (r.numerar) g.numero = common::siguienteNumero(tx, r.empresa, r.tipo);
    if (const auto fecha =
            common::fechaDeNumero(conn, r.empresa, r.tipo, g.numero, ano, kRemisiones))
      throw ComprobanteRechazado(
          "El Tipo y Número de comprobante ya existe en el año de proceso con fecha " + *fecha);
  }

  void cabeza() {
    contexto = "ESCRIBIR-CABEZA";
    const std::string fecha = textoFecha(r.fecha);
    // Two columns take the literal '', so the values do not pair one to one with the column list.
    // The document date is bound twice (cab_fec, cab_ctrl_ven), as are the clock and the user for
    // creation and modification.
    conn.execute("INSERT INTO " + tabla("movinv_cab_") +
                     " (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_comenta, "
                     "cab_ctrl_doc, cab_ctrl_num, cab_ctrl_ven, cab_suc, cab_cen, cab_proy, "
                     "cab_zon, cab_ven, cab_elaboro, cab_reviso, cab_aprobo, crea_fecha, "
                     "crea_usuario, modif_fecha, modif_usuario) VALUES (?, ?, ?, ?, ?, ?, ?, '', "
                     "'', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {r.empresa, r.tipo,   g.numero, fecha,     hora,  r.nit,      r.concepto,
                  fecha,     r.suc,    r.cen,    r.proy,    r.zon, r.vendedor, r.elaboro,
                  r.reviso,  r.aprobo, sello,    r.usuario, sello, r.usuario});
    // Read before any other insert on this connection, since the lines, delivery, legalisation and
    // patient rows all hang from this id.
    g.cabId = static_cast<std::uint32_t>(conn.lastIdentity());
  }

  void detalles() {
    DestinoLineas d;
    d.empresa = r.empresa;
    d.ano = ano;
    d.cabId = g.cabId;
    d.tmpId = r.tmpId;
    // Goods leave stock: 2 captured units are stored as -2, while the lot rows keep a positive 2.
    d.signo = -1;
    d.loteSinSigno = true;
    escribirLineas(conn, d, r.lineas, contexto);
    // Runs after the lines because it updates the sale rows they created; one currency goes to all
    // of them.
    if (!r.moneda.empty() && !r.lineas.empty())
      conn.execute("UPDATE " + tabla("movinv_ven_") + " SET ven_mon = ? WHERE cab_id = ?",
                   {r.moneda, g.cabId});
  }

  // Each moved line's quantity back on the saved note's line it came from:
  // that line, of the note's company and year and the same product, locked
  // and kept on its side of zero.
  void origenes() {
    contexto = "ESCRIBIR-DETALLES";
    const std::string det = tabla("movinv_det_");
    // An origin of 0 marks a line that was not moved from a note. Two lines with the same source
    // are handled in turn, so the second is checked against what the first left.
    for (std::size_t i = 0; i < r.lineas.size() && i < r.origenes.size(); ++i) {
      if (r.origenes[i] == 0) continue;
      const Linea& l = r.lineas[i];
      {
        data::Recordset rs(conn,
                           "SELECT d.det_cantidad, d.det_cod FROM " + det + " d JOIN " +
                               tabla("movinv_cab_") +
                               " c ON c.cab_id = d.cab_id AND c.empresa = ? WHERE d.det_id = ? "
                               "FOR UPDATE",
                           {r.empresa, r.origenes[i]});
        // Issued quantities are negative: a source of -10 with 3 moved gives -7 and passes, while
        // -2 with 3 moved gives 1 and refuses the whole save.
        if (rs.eof() || rs["det_cod"].str() != l.cod ||
            rs["det_cantidad"].decimal() + l.cantidad > Decimal(0))
          throw ComprobanteRechazado(kOrigenSinCantidad);
      }
      // The stored quantity is the captured one turned: it brings the
      // source towards zero; its total follows from its own unit cost.
      conn.execute("UPDATE " + det +
                       " SET det_cantidad = det_cantidad - ?, det_total = det_cosuni * "
                       "det_cantidad WHERE det_id = ?",
                   {-l.cantidad, r.origenes[i]});
    }
  }

  // Part of the same transaction, so a failed save keeps the capture for another try.
  void borrarTemporal() {
    contexto = "ELIMINAR-TEMPORAL";
    conn.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {r.tmpId});
  }
};

}  // namespace

bool tablasDelAno(data::Connection& conn, int ano) {
  // Keeps the year to four digits; a date of 0 gives year 0 and stops here without a query.
  if (ano < 1000 || ano > 9999) return false;
  std::vector<data::Value> nombres;
  std::string marcas;
  for (const char* t : kTablasAno) {
    nombres.emplace_back(data::yearTable(t, ano));
    marcas += marcas.empty() ? "?" : ", ?";
  }
  data::Recordset rs;
  rs.open(conn,
          "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = DATABASE() AND "
          "table_name IN (" +
              marcas + ")",
          std::span<const data::Value>(nombres));
  // The prefixes are distinct, so the count reaches the list's size only when no table is missing.
  return rs[0].int64() == static_cast<long long>(std::size(kTablasAno));
}

RemisionGrabada escribirRemision(data::Connection& conn, const Remision& r, std::string& contexto) {
  RemisionGrabada hecha;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    // The date is yyyymmdd, so 20240229 / 10000 gives 2024, the year of every table name built
    // below.
    Escritura e{conn, r, contexto, r.fecha / 10000, {}, {}, {}};
    e.capturaVigente();
    // Must come before numerar, which already reads the year's header table.
    if (!tablasDelAno(conn, e.ano)) throw ComprobanteRechazado("Año Sin Tablas de Movimiento");
    {
      // Both texts come from one statement, where NOW() has a single value, so the audit stamp and
      // the header's time cannot disagree.
      data::Recordset rs(conn,
                         "SELECT DATE_FORMAT(NOW(), '%Y-%m-%d %H:%i:%s') AS s, "
                         "DATE_FORMAT(NOW(), '%H:%i:%s') AS h");
      e.sello = rs["s"].str();
      e.hora = rs["h"].str();
    }
    e.numerar(tx);
    e.cabeza();
    contexto = "ESCRIBIR-DETALLES";
    e.detalles();
    e.origenes();
    escribirEntrega(conn, e.ano, e.g.cabId, r.entrega, contexto);
    const Factura f = comoFactura(r);
    contexto = "ACTUALIZAR-DETALLES-";
    // Needs the final number and header id: the orders taken are marked with the note's type and
    // number and with this state.
    pasos::legalizar(conn, f, e.g.cabId, e.g.numero, "Remisión");
    if (r.paciente) {
      contexto = "ALMACENAR-DATOS-PACI";
      pasos::paciente(conn, f, e.g.cabId, e.g.numero);
    }
    e.borrarTemporal();
    hecha = e.g;
  });
  return hecha;
}

}  // namespace teskal::sales::grabar
