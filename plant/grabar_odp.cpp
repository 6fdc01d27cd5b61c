#include "plant/grabar_odp.h"

#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/documento/documento_inventario.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/records/fields.h"

namespace teskal::plant {
namespace {

using common::ComprobanteRechazado;

constexpr const char* kFaltanDatos = "Faltan datos para completar la grabación";

using Comentario = records::Text<1500>;

struct LineaOdp {
  std::string cod;
  Decimal cantidad;
  std::string codiva;
  Decimal poriva;
  long long inciva = 0;
  Comentario comentario;
};

}  // namespace

std::string empacarComentario(const std::string& comentario, const std::string& sucursal,
                              const std::string& nombre, const std::string& pedido) {
  Comentario c;
  c.setSub(1, 500, comentario);
  c.setSub(600, 70, sucursal);
  c.setSub(700, 100, nombre);
  c.setSub(800, 20, pedido);
  return c.str();
}

FaltanDatos::FaltanDatos(const char* control)
    : ComprobanteRechazado(kFaltanDatos), control_(control) {}

OdpGrabada grabarOdp(data::Connection& conn, std::uint32_t empresa, long long tmpId,
                     int filasGrilla, const std::string& usuario, std::string& paso) {
  OdpGrabada g;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    g = {};
    // The capture is locked for the save: a second save of it waits, then
    // finds it gone, and its read fails.
    paso = "LEER-TMP-CABEZA";
    int controla = 0;
    std::string numeroCapturado;
    long long nit = 0;
    std::string vence, concepto;
    {
      data::Recordset rs(
          conn,
          "SELECT c.tmp_comp, c.tmp_numero, DATE_FORMAT(c.tmp_fecha, '%Y%m%d') AS fecha, "
          "c.tmp_nit, DATE_FORMAT(c.tmp_tven, '%Y-%m-%d') AS vence, c.tmp_conc, m.com_controla "
          "FROM tmp_cabeza c JOIN mae_comprobantes m ON m.empresa = c.tmp_empresa AND "
          "m.com_cod = c.tmp_comp WHERE c.tmp_id = ? AND c.tmp_empresa = ? FOR UPDATE",
          {tmpId, empresa});
      // No header work row (no line was ever added) fails the read itself.
      g.tipo = common::sinBlancosFinales(rs["tmp_comp"].str());
      // The number as captured: leading blanks are part of it.
      numeroCapturado = common::sinBlancosFinales(rs["tmp_numero"].str());
      g.fecha = static_cast<int>(rs["fecha"].int64());
      nit = rs["tmp_nit"].int64();
      vence = rs["vence"].str();
      concepto = rs["tmp_conc"].str();
      controla = static_cast<int>(rs["com_controla"].int64());
    }
    if (common::enBlanco(g.tipo)) throw FaltanDatos("CboCom");
    if (nit == 0) throw FaltanDatos("TxtIDCliente");
    if (filasGrilla <= 1) throw FaltanDatos("TxtCod");
    // A header without its date names year 0, whose tables no server has:
    // the save stops as on any year without them.
    if (g.fecha == 0) throw ComprobanteRechazado("Año Sin Tablas de Movimiento");

    paso = "ESCRIBIR-DETALLES";
    std::vector<LineaOdp> lineas;
    {
      data::Recordset rs(conn,
                         "SELECT tmp_cod, tmp_cantidad, tmp_codiva, tmp_poriva, tmp_inciva, "
                         "tmp_comenta FROM tmp_detalle_inv WHERE tmp_id = ? ORDER BY tmp_id_det",
                         {tmpId});
      for (; !rs.eof(); rs.moveNext()) {
        LineaOdp l;
        l.cod = rs["tmp_cod"].str();
        l.cantidad = rs["tmp_cantidad"].decimal();
        l.codiva = rs["tmp_codiva"].str();
        l.poriva = rs["tmp_poriva"].decimal();
        l.inciva = rs["tmp_inciva"].int64();
        l.comentario = Comentario(rs["tmp_comenta"].str());
        lineas.push_back(std::move(l));
      }
    }
    if (lineas.empty()) throw ComprobanteRechazado(kFaltanDatos);

    // The lines go at cost zero; the production data of each (the branch,
    // who asks and the customer order packed in its comment) beside it.
    common::Documento doc{
        .empresa = empresa,
        .usuario = usuario,
        .tipo = g.tipo,
        .numero = numeroCapturado,
        .numerar = controla == 1,
        // A counter of 0 gives a blank number and moves to 1; a typed number
        // is stored as captured, blank too.
        .numeroEnBlanco = true,
        .fecha = g.fecha,
        .nit = static_cast<std::uint64_t>(nit),
        .comenta = concepto,
        .ctrlVence = vence.empty()
                         ? 0
                         : std::stoi(vence.substr(0, 4) + vence.substr(5, 2) + vence.substr(8, 2)),
        .laterales = {{.tabla = "movinv_odp_YYYY",
                       .paso = "ALMACENAR-DETALLE-OD",
                       .porLinea = true}},
        .pasos = {.periodo = "CONSULTAR-PERIODO"}};
    for (std::size_t i = 0; i < lineas.size(); ++i) {
      const LineaOdp& l = lineas[i];
      const Comentario& c = l.comentario;
      doc.lineas.push_back({.cod = l.cod,
                            .cantidad = l.cantidad,
                            .codiva = l.codiva,
                            .poriva = l.poriva,
                            .comenta = common::sinBlancosFinales(c.sub(1, 500)),
                            .otros = {{"det_inciva", l.inciva}}});
      doc.laterales.front().filas.push_back(
          {.linea = i,
           .campos = {{"odp_suc", common::sinBlancosFinales(c.sub(663, 5))},
                      {"odp_nom", common::sinBlancosFinales(c.sub(700, 100))},
                      {"odp_ped", common::sinBlancosFinales(c.sub(800, 20))}}});
    }
    const common::DocumentoGrabado hecho = common::grabarDocumento(tx, doc, paso);
    g.cabId = hecho.cabId;
    g.numero = hecho.numero;
  });
  return g;
}

}  // namespace teskal::plant
