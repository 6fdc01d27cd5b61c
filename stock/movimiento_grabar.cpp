// An inventory document written in one unit of work: nothing of it stays
// when any step fails, and a retry after a deadlock stores it once. Rows of
// one kind go in one statement per batch, so a long document costs about
// what a short one does.
#include "stock/movimiento_grabar.h"

#include <map>
#include <string>
#include <vector>

#include "common/comprobante/token_grabacion.h"
#include "common/documento/captura_vigente.h"
#include "common/documento/documento_captura.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/records/fields.h"
#include "stock/captura_inventario.h"

namespace teskal::stock::movimiento {
namespace {

using common::ComprobanteRechazado;
using common::primeros;
using common::sinBlancosFinales;

// The receipt or issue as the kernel writes it; the counterpart's lines take
// the goods out of `origen`.
struct Movimiento {
  data::Connection& conn;
  const Documento& d;
  std::string& contexto;
  std::vector<Linea> lineas;
  std::vector<common::SerieDocumento> series;
  std::vector<common::LoteDocumento> lotes;
  std::string automatico;  // the counterpart's type

  // A second save of the same capture waits on its header, then finds it gone.
  void capturaVigente() {
    common::capturaVigente(conn, contexto, d.tmpId);
    contexto = "ESCRIBIR-DETALLES";
    lineas = leerLineas(conn, d.tmpId);
    if (lineas.empty()) throw ComprobanteRechazado("Faltan datos para completar la grabación");
    series = seriesDeCaptura(conn, d.tmpId, lineasMarcadas(lineas, &Linea::ser));
    lotes = lotesDeCaptura(conn, d.tmpId, lineasMarcadas(lineas, &Linea::lot));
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

  common::Documento documento(const std::string& tipo, const std::string& numero, std::uint64_t nit,
                              int bodega1, const std::string& comenta, bool salida,
                              int origen) const {
    common::Documento doc = common::movimientoDeCaptura(d, tipo, numero, nit, comenta);
    // A type numbered by hand (or by no rule) stores the number the work
    // header holds, blank when none was typed; a blank number names no
    // document, so it is not looked for among the year's.
    doc.numeroEnBlanco = true;
    doc.numeroLibre = doc.numerar || !sinBlancosFinales(numero).empty();
    doc.otros = {{"cab_bod1", bodega1}};
    doc.series = series;
    doc.lotes = lotes;
    doc.pasos = {.lineas = "ESCRIBIR-DETALLES",
                 .idsLineas = "ESCRIBIR-DETALLES",
                 .asiento = "ACTUALIZAR-CABECERA-",
                 .asientoLineas = "ACTUALIZAR-DETALLE-C"};
    for (const Linea& l : lineas) {
      common::LineaDocumento x = common::lineaDeCaptura(l, salida);
      if (salida) x.bod = origen;
      x.comenta = primeros(l.comenta, 500);
      doc.lineas.push_back(std::move(x));
    }
    return doc;
  }

  // The voucher and each of its lines carry the first 100 characters of
  // the concept its inventory header stores whole.
  common::AsientoDocumento asiento(std::vector<common::LineaComprobante> lineasAsiento,
                                   const std::string& comenta) const {
    const std::string concepto = primeros(comenta, 100);
    for (auto& l : lineasAsiento) l.concepto = concepto;
    // A receipt that cost nothing posts its voucher of no value all the same.
    return {.origen = d.origen.c_str(),
            .tercero = d.nit,
            .concepto = concepto,
            .lineas = std::move(lineasAsiento),
            .sinLineas = true};
  }

  Hecho grabar(data::Transaction& tx, const common::Documento& doc) {
    const common::DocumentoGrabado g = common::grabarDocumento(tx, doc, contexto);
    return {g.cabId, doc.tipo, g.numero, g.movId};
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
    leerLineaCaptura(rs, l);
    lineas.push_back(std::move(l));
  }
  return lineas;
}

std::string conceptoAutomatico(const std::string& tipo, const std::string& numero,
                               const std::string& concepto) {
  return records::Text<250>("AUT-" + records::Text<5>(tipo).str() + " " +
                            records::Text<18>(numero).str() + "-" + primeros(concepto, 221))
      .str();
}

Grabado escribir(data::Connection& conn, const Documento& d, std::string& contexto,
                 const Asiento& asiento) {
  Grabado g;
  const auto trabajo = [&](data::Transaction& tx) {
    Movimiento m{conn, d, contexto, {}, {}, {}, {}};
    g = {};
    m.capturaVigente();
    m.tipoAutomatico();
    // The voucher is built and its accounts checked before the first write.
    std::vector<common::LineaComprobante> lineasAsiento;
    if (asiento) {
      contexto = "ACTUALIZAR-DETALLE-C";
      lineasAsiento = asiento(m.lineas);
    }
    common::Documento doc = m.documento(d.tipo, d.numero, d.nit, d.bodega1, d.concepto, false, 0);
    doc.token = d.token;
    if (asiento) doc.asiento = m.asiento(lineasAsiento, d.concepto);
    g.documento = m.grabar(tx, doc);
    const Hecho& h = g.documento;
    if (d.contraparte) {
      // The counterpart's header names the warehouse of the receipt's last
      // line; its lines take the goods out of the other warehouse, under the
      // receipt's number unless its type numbers itself.
      const std::string comenta = conceptoAutomatico(h.tipo, h.numero, d.concepto);
      common::Documento c =
          m.documento(m.automatico, h.numero, 0, m.lineas.back().bod, comenta, true, d.bodega1);
      c.ctrlTipo = h.tipo;
      c.ctrlNumero = h.numero;
      if (asiento) {
        // The same lines with the sides swapped: the goods leave the origin.
        // A bank row names the counterpart's own type and number.
        for (auto& l : lineasAsiento) {
          if (l.documento && l.documento->numero.empty()) l.documento->numero = h.numero;
          if (l.banco) l.banco->tipo = m.automatico;
          std::swap(l.debito, l.credito);
        }
        c.asiento = m.asiento(std::move(lineasAsiento), comenta);
      }
      g.contraparte = m.grabar(tx, c);
    }
    borrarCapturaGrabada(conn, contexto, d.tmpId);
  };
  const auto hecho = common::grabarConToken(
      conn, {common::kTokenDocumento, d.empresa, d.fecha / 10000, d.token}, trabajo);
  if (hecho.antes)
    g = Grabado{.documento = {hecho.id, d.tipo, hecho.numero, 0},
                .contraparte = {},
                .trasPerdida = false,
                .antes = true};
  g.trasPerdida = hecho.trasPerdida;
  return g;
}

}  // namespace teskal::stock::movimiento
