// The purchase written in one transaction: nothing of it stays when any step
// fails, and a retry stores it once. Rows of one kind go in one statement
// each, so a long purchase costs about what a short one does.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/comprobante/origenes.h"
#include "common/comprobante/token_grabacion.h"
#include "common/documento/documento_captura.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "stock/captura_inventario.h"
#include "stock/compras/frmcompra_grabar.h"

namespace teskal::stock::grabar {
namespace {

using common::ComprobanteRechazado;

constexpr std::size_t kPorSentencia = 1000;  // rows per multi-row statement

using common::textoFecha;

using common::primeros;

// The purchase as the kernel writes it, and what a purchase adds: its
// serials as workshop equipment and the products' last cost.
struct Compras {
  data::Connection& conn;
  const Compra& c;
  std::string& contexto;
  std::vector<Linea> lineas;

  // The capture is locked for the save: a second save of it waits, then
  // finds it gone.
  void capturaVigente() {
    lineas = lineasDeCaptura(conn, contexto, c.tmpId, c.empresa, &leerLineas);
  }

  // A freight line keeps only its totals, and brings no serials nor lots.
  common::Documento documento(std::vector<common::LineaComprobante> asiento) {
    common::Documento d = common::documentoDeCaptura(c);
    d.numero = c.numero;
    d.numerar = c.numerar;
    d.numeroLibre = true;          // a number the year holds is refused
    d.numeroEnBlanco = c.numerar;  // a counter of 0: a blank number, moved to 1
    d.ctrlTipo = c.ctrlTipo;
    d.ctrlNumero = c.ctrlNum;
    d.ctrlPropio = true;
    d.ctrlVence = c.ctrlVence ? c.ctrlVence : c.fecha;
    d.otros = {{"cab_trm", c.tasa}};
    // The voucher's header and its lines are named apart.
    d.pasos.asiento = "ACTUALIZAR-CABECERA-";
    d.pasos.asientoLineas = "ACTUALIZAR-DETALLE-C";
    // Lines of no value stand as they are: goods received at no cost post
    // their payable of 0.
    d.asiento = common::AsientoDocumento{.origen = common::origen::kCompras,
                                         .tercero = c.nit,
                                         .concepto = c.concepto,
                                         .lineas = std::move(asiento),
                                         .sinLineas = true};
    const Decimal cero;
    for (const Linea& l : lineas) {
      common::LineaDocumento x = common::lineaDeCaptura(l);
      if (c.flete) x.cantidad = x.cosuni = cero;
      x.comenta = primeros(l.comenta, 500);
      // The foreign cost as captured, not multiplied by the quantity, rounded
      // to cents as the column would; the import liquidation reads and
      // rewrites it as the line's foreign total.
      x.otros = {{"det_total_us", l.costoex.round(2)},
                 {"det_desc_por", l.pordesc},
                 {"det_desc_val", l.valdesc}};
      d.lineas.push_back(std::move(x));
    }
    if (!c.flete) {
      contexto = "ALMACENAR-DETALLE-SE";
      d.series = seriesDeCaptura(conn, c.tmpId, lineasMarcadas(lineas, &Linea::ser));
      contexto = "ALMACENAR-DETALLE-LO";
      d.lotes = lotesDeCaptura(conn, c.tmpId, lineasMarcadas(lineas, &Linea::lot));
    }
    return d;
  }

  // Each serial as workshop equipment unless the company already has one
  // with that serial. The warranty runs to the purchase's date and 20000 km,
  // in the company's first group (none when it has no group: the ids are
  // shared by every company, so a fixed one may be another company's).
  void equipos(const std::vector<common::SerieDocumento>& series) {
    if (series.empty()) return;
    contexto = "ALMACENA EN TALLER";
    long long grupo = 0;
    try {
      data::Recordset g(conn, "SELECT IFNULL(MIN(gru_id), 0) FROM taller_grupos WHERE empresa = ?",
                        {c.empresa});
      grupo = g[0].int64();
    } catch (const data::DbError& e) {
      // A buyer without the workshop's right does not see its groups: none.
      if (e.number() != 1142) throw;
    }
    std::vector<data::Value> valores;
    std::string sql =
        "INSERT INTO taller_equipos (empresa, eq_ref, eq_motor, eq_placa, eq_serie, eq_marca, "
        "eq_chasis, eq_color, eq_anom, eq_anof, eq_grupo, eq_fecg, eq_kmg, crea_usuario, "
        "mod_usuario) VALUES ";
    for (std::size_t i = 0; i < series.size(); ++i) {
      const common::SerieDocumento& s = series[i];
      sql += (i ? ", " : "") + std::string("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
      for (data::Value v :
           {data::Value(c.empresa), data::Value(lineas[s.linea].cod), data::Value(s.motor),
            data::Value(""), data::Value(s.serie), data::Value(s.marca), data::Value(s.chasis),
            data::Value(s.color), data::Value(s.anom), data::Value(s.anof), data::Value(grupo),
            data::Value(textoFecha(c.fecha)), data::Value(20000), data::Value(c.usuario),
            data::Value(c.usuario)})
        valores.push_back(std::move(v));
    }
    sql += " ON DUPLICATE KEY UPDATE eq_id = eq_id";
    conn.execute(sql, valores);
  }

  // Each product's cost becomes the unit cost of its last line, zero
  // included.
  void costos() {
    contexto = "ACTUALIZAR-ULTIMO-CO";
    std::map<std::string, Decimal> ultimo;
    for (const Linea& l : lineas) ultimo[l.cod] = l.cosuni;
    auto it = ultimo.begin();
    while (it != ultimo.end()) {
      std::string casos, lista;
      std::vector<data::Value> valores;
      std::vector<data::Value> codigos;
      for (std::size_t n = 0; it != ultimo.end() && n < kPorSentencia; ++it, ++n) {
        casos += " WHEN ? THEN ?";
        lista += n ? ", ?" : "?";
        valores.emplace_back(it->first);
        valores.emplace_back(it->second);
        codigos.emplace_back(it->first);
      }
      valores.emplace_back(c.empresa);
      valores.insert(valores.end(), codigos.begin(), codigos.end());
      conn.execute("UPDATE mae_productos SET art_costo = CASE art_codigo" + casos +
                       " ELSE art_costo END WHERE empresa = ? AND art_codigo IN (" + lista + ")",
                   valores);
    }
  }
};

}  // namespace

std::vector<Linea> leerLineas(data::Connection& conn, long long tmpId) {
  std::vector<Linea> lineas;
  data::Recordset rs(conn,
                     "SELECT tmp_id_det, tmp_cod, tmp_bod, tmp_cantidad, tmp_cosuni, tmp_costoex, "
                     "tmp_total, tmp_codiva, tmp_poriva, tmp_pordesc, tmp_valdesc, tmp_comenta, "
                     "tmp_inv, tmp_ser, tmp_lot FROM tmp_detalle_inv "
                     "WHERE tmp_id = ? ORDER BY tmp_id_det",
                     {tmpId});
  for (; !rs.eof(); rs.moveNext()) {
    Linea l;
    leerLineaCaptura(rs, l);
    l.cantidad = l.cantidad.abs();  // a purchase's lines all come in
    l.costoex = rs["tmp_costoex"].decimal().abs();
    l.pordesc = rs["tmp_pordesc"].decimal().abs();
    l.valdesc = rs["tmp_valdesc"].decimal().abs();
    lineas.push_back(std::move(l));
  }
  return lineas;
}

CompraGrabada escribirCompra(data::Connection& conn, const Compra& c, std::string& contexto,
                             const Asiento& asiento) {
  CompraGrabada hecha;
  const auto trabajo = [&](data::Transaction& tx) {
    Compras e{conn, c, contexto, {}};
    e.capturaVigente();
    // The voucher is built and checked before the first write.
    contexto = "ACTUALIZAR-DETALLE-C";
    common::Documento d = e.documento(asiento(e.lineas));
    d.token = c.token;
    common::DocumentoGrabado g;
    try {
      g = common::grabarDocumento(tx, d, contexto);
    } catch (const common::PeriodoCerrado& p) {
      throw ComprobanteRechazado(std::string("PERIODO BLOQUEADO. ") + p.what());
    }
    e.equipos(d.series);
    if (!c.flete) e.costos();
    borrarCapturaGrabada(conn, contexto, c.tmpId);
    hecha = {g.cabId, g.numero, g.movId};
  };
  const auto t = common::grabarConToken(
      conn, {common::kTokenDocumento, c.empresa, c.fecha / 10000, c.token}, trabajo);
  common::tomarGrabacion(hecha, t);
  return hecha;
}

}  // namespace teskal::stock::grabar
