// An inventory document written in one unit of work: nothing of it stays
// when any step fails, and a retry after a deadlock stores it once. Rows of
// one kind go in one statement per batch, so a long document costs about
// what a short one does.
#include "stock/movimiento_grabar.h"

#include <map>
#include <string>
#include <vector>

#include "common/periodo_contable.h"
#include "common/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "stock/captura_inventario.h"

namespace teskal::stock::movimiento {
namespace {

using common::ComprobanteRechazado;
using common::primeros;
using common::sinBlancosFinales;
using common::textoFecha;

struct Escritura {
  data::Connection& conn;
  data::Transaction& tx;
  const Documento& d;
  std::string& contexto;
  std::string sello, hora;  // the server's clock, for every audit column
  std::vector<Linea> lineas;
  std::string automatico;  // the counterpart's type

  std::string tabla(const char* prefijo) const {
    return data::substituteYear(std::string(prefijo) + "YYYY", d.fecha / 10000);
  }

  void reloj() {
    data::Recordset rs(conn,
                       "SELECT DATE_FORMAT(NOW(), '%Y-%m-%d %H:%i:%s') AS s, "
                       "DATE_FORMAT(NOW(), '%H%i%s') AS h");
    sello = rs["s"].str();
    hora = rs["h"].str();
  }

  // A second save of the same capture waits on its header, then finds it gone.
  void capturaVigente() {
    contexto = "LEER-TMP-CABEZA";
    data::Recordset rs(conn, "SELECT tmp_id FROM tmp_cabeza WHERE tmp_id = ? FOR UPDATE",
                       {d.tmpId});
    if (rs.eof()) throw ComprobanteRechazado("La captura ya fue grabada o eliminada");
    rs.close();
    contexto = "ESCRIBIR-DETALLES";
    lineas = leerLineas(conn, d.tmpId);
    if (lineas.empty()) throw ComprobanteRechazado("Faltan datos para completar la grabación");
  }

  void tipoAutomatico() {
    if (!d.contraparte) return;
    contexto = "SACAR-TIPO-AUTOMATIC";
    {
      data::Recordset rs(conn,
                         "SELECT com_inv_automatica FROM mae_comprobantes WHERE empresa = ? AND "
                         "com_cod = ?",
                         {d.empresa, d.tipo});
      if (!rs.eof()) automatico = sinBlancosFinales(rs[0].str());
    }
    contexto = "com_inv_automatica";
    bool existe = false;
    if (!automatico.empty()) {
      data::Recordset rs(conn, "SELECT 1 FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?",
                         {d.empresa, automatico});
      existe = !rs.eof();
    }
    if (!existe)
      throw ComprobanteRechazado("Tipo de comprobante automático no existe: " + automatico);
  }

  void periodo() {
    contexto = "ESCRIBIR-CABEZA";
    const common::Periodo p = common::periodoContable(conn, d.empresa, d.fecha);
    if (p != common::Periodo::Abierto)
      throw ComprobanteRechazado(common::mensajePeriodo(p, d.fecha));
  }

  std::string numero(const std::string& tipo, const std::string& tecleado) {
    if (!d.numerar) {
      if (const auto f = common::fechaDeNumero(conn, d.empresa, tipo, tecleado, d.fecha / 10000,
                                               common::kDocumentosInventario))
        throw ComprobanteRechazado(
            "El Tipo y Número de comprobante ya existe en el año de proceso con fecha " + *f);
      return tecleado;
    }
    contexto = "SACAR-PROXIMO-COMPRO";
    return common::siguienteNumero(tx, d.empresa, tipo);
  }

  std::uint32_t cabeza(const Hecho& h, std::uint64_t nit, int bodega1, const std::string& comenta,
                       const Hecho& control) {
    contexto = "ESCRIBIR-CABEZA";
    conn.execute("INSERT INTO " + tabla("movinv_cab_") +
                     " (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_bod1, "
                     "cab_comenta, cab_ctrl_doc, cab_ctrl_num, cab_ctrl_ven, cab_suc, cab_cen, "
                     "cab_proy, cab_elaboro, cab_reviso, cab_aprobo, crea_fecha, crea_usuario, "
                     "modif_fecha, modif_usuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     "?, ?, ?, ?, ?, ?, ?, ?)",
                 {d.empresa,
                  h.tipo,
                  h.numero,
                  textoFecha(d.fecha),
                  hora,
                  nit,
                  bodega1,
                  comenta,
                  control.tipo,
                  control.numero,
                  textoFecha(d.fecha),
                  d.suc,
                  d.cen,
                  d.proy,
                  d.elaboro,
                  d.reviso,
                  d.aprobo,
                  sello,
                  d.usuario,
                  sello,
                  d.usuario});
    return static_cast<std::uint32_t>(conn.lastIdentity());
  }

  // The lines, then their serials and lots under the new line ids. The
  // counterpart's lines take the goods out of `origen`.
  void detalles(std::uint32_t cabId, bool salida, int origen) {
    contexto = "ESCRIBIR-DETALLES";
    insertarFilas(conn, tabla("movinv_det_"),
                  {"cab_id", "det_cod", "det_cantidad", "det_cosuni", "det_total", "det_codiva",
                   "det_poriva", "det_comenta", "det_bod", "det_inv", "det_ser", "det_lot",
                   "crea_fecha", "crea_usuario", "modif_fecha", "modif_usuario"},
                  lineas.size(), [&](std::size_t i, std::vector<data::Value>& filas) {
                    const Linea& l = lineas[i];
                    for (data::Value v :
                         {data::Value(cabId), data::Value(l.cod),
                          data::Value(salida ? -l.cantidad : l.cantidad), data::Value(l.cosuni),
                          data::Value(salida ? -l.total : l.total), data::Value(l.codiva),
                          data::Value(l.poriva), data::Value(primeros(l.comenta, 500)),
                          data::Value(salida ? origen : l.bod), data::Value(l.inv),
                          data::Value(l.ser), data::Value(l.lot), data::Value(sello),
                          data::Value(d.usuario), data::Value(sello), data::Value(d.usuario)})
                      filas.push_back(std::move(v));
                  });
    const std::vector<std::uint32_t> detIds =
        idsDeLineas(conn, tabla("movinv_det_"), cabId, lineas.size());
    const auto conSerie = lineasMarcadas(lineas, &Linea::ser);
    const auto conLote = lineasMarcadas(lineas, &Linea::lot);
    escribirSeries(conn, contexto, d.tmpId, cabId, tabla("movinv_ser_"), conSerie, detIds);
    if (!conLote.empty()) contexto = "ESCRIBIR-DETALLES";
    escribirLotes(conn, contexto, d.tmpId, cabId, tabla("movinv_lot_"), conLote, detIds);
  }

  std::uint32_t contabilizar(const Hecho& h, std::uint32_t cabId,
                             std::vector<common::LineaComprobante> lineasAsiento) {
    common::Comprobante v;
    v.empresa = d.empresa;
    v.origen = d.origen;
    v.origenId = cabId;
    v.tipo = h.tipo;
    v.numero = h.numero;
    v.fecha = d.fecha;
    v.usuario = d.usuario;
    v.tercero = d.nit;
    v.concepto = primeros(d.concepto, 500);
    v.elaboro = d.elaboro;
    v.reviso = d.reviso;
    v.aprobo = d.aprobo;
    v.lineas = std::move(lineasAsiento);
    contexto = "ACTUALIZAR-DETALLE-C";
    return common::grabarComprobante(tx, v).id;
  }
};

}  // namespace

std::vector<Linea> leerLineas(data::Connection& conn, long long tmpId) {
  std::vector<Linea> lineas;
  data::Recordset rs(conn,
                     "SELECT tmp_id_det, tmp_cod, tmp_bod, tmp_cantidad, tmp_cosuni, tmp_total, "
                     "tmp_codiva, tmp_poriva, tmp_comenta, tmp_inv, tmp_ser, tmp_lot FROM "
                     "tmp_detalle_inv WHERE tmp_id = ? ORDER BY tmp_id_det",
                     {tmpId});
  for (; !rs.eof(); rs.moveNext()) {
    Linea l;
    l.idTmp = rs["tmp_id_det"].int64();
    l.cod = sinBlancosFinales(rs["tmp_cod"].str());
    l.bod = static_cast<int>(rs["tmp_bod"].int64());
    l.cantidad = rs["tmp_cantidad"].decimal();
    l.cosuni = rs["tmp_cosuni"].decimal().abs();
    l.total = rs["tmp_total"].decimal();
    l.codiva = sinBlancosFinales(rs["tmp_codiva"].str());
    l.poriva = rs["tmp_poriva"].decimal().abs();
    l.comenta = sinBlancosFinales(rs["tmp_comenta"].str());
    l.inv = static_cast<int>(rs["tmp_inv"].int64());
    l.ser = static_cast<int>(rs["tmp_ser"].int64());
    l.lot = static_cast<int>(rs["tmp_lot"].int64());
    lineas.push_back(std::move(l));
  }
  return lineas;
}

Grabado escribir(data::Connection& conn, const Documento& d, std::string& contexto,
                 const Asiento& asiento) {
  Grabado g;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    Escritura e{conn, tx, d, contexto, {}, {}, {}, {}};
    g = {};
    e.reloj();
    e.capturaVigente();
    e.tipoAutomatico();
    e.periodo();
    // The voucher is built and its accounts checked before the first write.
    std::vector<common::LineaComprobante> lineasAsiento;
    if (asiento) {
      contexto = "ACTUALIZAR-DETALLE-C";
      lineasAsiento = asiento(e.lineas);
    }
    Hecho& h = g.documento;
    h.tipo = d.tipo;
    h.numero = e.numero(d.tipo, d.numero);
    // A control document left without number is the receipt itself.
    for (auto& l : lineasAsiento)
      if (l.documento && l.documento->numero.empty()) l.documento->numero = h.numero;
    // The counterpart's warehouse is that of the receipt's last line.
    const int destino = e.lineas.back().bod;
    h.cabId = e.cabeza(h, d.nit, d.bodega1, d.concepto, h);
    e.detalles(h.cabId, false, 0);
    if (asiento) h.movId = e.contabilizar(h, h.cabId, lineasAsiento);
    if (d.contraparte) {
      Hecho& c = g.contraparte;
      c.tipo = e.automatico;
      c.numero = d.numerar ? e.numero(c.tipo, h.numero) : h.numero;
      const std::string comenta =
          "AUT-" + h.tipo + " " + h.numero + "-" + primeros(d.concepto, 221);
      c.cabId = e.cabeza(c, 0, destino, comenta, h);
      e.detalles(c.cabId, true, d.bodega1);
      if (asiento) {
        // The same lines with the sides swapped: the goods leave the origin.
        for (auto& l : lineasAsiento) std::swap(l.debito, l.credito);
        c.movId = e.contabilizar(c, c.cabId, std::move(lineasAsiento));
      }
    }
    borrarCapturaGrabada(conn, contexto, d.tmpId);
  });
  return g;
}

}  // namespace teskal::stock::movimiento
