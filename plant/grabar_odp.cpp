#include "plant/grabar_odp.h"

#include <vector>

#include "common/comprobante_contable.h"
#include "common/periodo_contable.h"
#include "common/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/records/fields.h"

namespace teskal::plant {
namespace {

using common::ComprobanteRechazado;

constexpr const char* kFaltanDatos = "Faltan datos para completar la grabación";
constexpr std::size_t kPorSentencia = 500;  // rows per multi-row insert

using Comentario = records::Text<1500>;

struct LineaOdp {
  std::string cod;
  Decimal cantidad;
  std::string codiva;
  Decimal poriva;
  long long inciva = 0;
  Comentario comentario;
};

std::string tabla(const char* base, int ano) {
  return data::substituteYear(std::string(base) + "YYYY", ano);
}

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

OdpGrabada grabarOdp(data::Connection& conn, std::uint32_t empresa, long long tmpId,
                     const std::string& usuario, std::string& paso) {
  OdpGrabada g;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    g = {};
    // The capture is locked for the save: a second save of it waits, then
    // finds it gone.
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
      if (rs.eof()) throw ComprobanteRechazado(kFaltanDatos);
      g.tipo = common::sinBlancosFinales(rs["tmp_comp"].str());
      numeroCapturado = common::recortar(rs["tmp_numero"].str());
      g.fecha = static_cast<int>(rs["fecha"].int64());
      nit = rs["tmp_nit"].int64();
      vence = rs["vence"].str();
      concepto = rs["tmp_conc"].str();
      controla = static_cast<int>(rs["com_controla"].int64());
    }
    if (g.tipo.empty() || nit == 0 || g.fecha == 0) throw ComprobanteRechazado(kFaltanDatos);
    const int ano = g.fecha / 10000;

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

    paso = "CONSULTAR-PERIODO";
    const common::Periodo periodo = common::periodoContable(conn, empresa, g.fecha);
    if (periodo != common::Periodo::Abierto)
      throw common::PeriodoCerrado(common::mensajePeriodo(periodo, g.fecha));

    paso = "SACAR-PROXIMO-COMPRO";
    if (controla == 1) {
      g.numero = common::siguienteNumero(tx, empresa, g.tipo);
    } else {
      // A typed number: the type's counter row is locked as a numbered save
      // locks it, so two saves of one number are checked one after the other.
      data::Recordset rs(conn,
                         "SELECT com_prox FROM mae_comprobantes WHERE empresa = ? AND "
                         "com_cod = ? FOR UPDATE",
                         {empresa, g.tipo});
      if (rs.eof())
        throw ComprobanteRechazado("El comprobante " + g.tipo + " no existe en la empresa");
      if (numeroCapturado.empty())
        throw ComprobanteRechazado("** Debe dar un número de comprobante **");
      g.numero = numeroCapturado;
    }
    if (const auto usado = common::fechaDeNumero(conn, empresa, g.tipo, g.numero, ano,
                                                 common::kDocumentosInventario))
      throw ComprobanteRechazado(
          "El Tipo y Número de comprobante ya existe en el año de proceso con fecha " + *usado);

    paso = "ESCRIBIR-CABEZA";
    std::string sello, hora;
    {
      data::Recordset rs(conn,
                         "SELECT DATE_FORMAT(NOW(), '%Y-%m-%d %H:%i:%s') AS s, "
                         "DATE_FORMAT(NOW(), '%H:%i:%s') AS h");
      sello = rs["s"].str();
      hora = rs["h"].str();
    }
    const std::string fechaTexto = common::textoFecha(g.fecha);
    conn.execute("INSERT INTO " + tabla("movinv_cab_", ano) +
                     " (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_ctrl_ven, "
                     "cab_comenta, crea_fecha, crea_usuario, modif_fecha, modif_usuario) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {empresa, g.tipo, g.numero, fechaTexto, hora, nit,
                  vence.empty() ? data::Value() : data::Value(vence), concepto, sello, usuario,
                  sello, usuario});
    paso = "TRAE-PROXIMO-ID";
    g.cabId = static_cast<std::uint32_t>(conn.lastIdentity());

    paso = "ALMACENAR-DETALLE-IN";
    const Decimal cero;
    for (std::size_t desde = 0; desde < lineas.size(); desde += kPorSentencia) {
      std::vector<data::Value> filas;
      const std::size_t hasta = std::min(lineas.size(), desde + kPorSentencia);
      for (std::size_t i = desde; i < hasta; ++i) {
        const LineaOdp& l = lineas[i];
        for (data::Value v :
             {data::Value(g.cabId), data::Value(l.cod), data::Value(0), data::Value(l.cantidad),
              data::Value(cero), data::Value(cero), data::Value(l.codiva), data::Value(l.poriva),
              data::Value(l.inciva),
              data::Value(common::sinBlancosFinales(l.comentario.sub(1, 500))), data::Value(sello),
              data::Value(usuario), data::Value(sello), data::Value(usuario)})
          filas.push_back(std::move(v));
      }
      conn.insertRows(tabla("movinv_det_", ano),
                      {"cab_id", "det_cod", "det_bod", "det_cantidad", "det_cosuni", "det_total",
                       "det_codiva", "det_poriva", "det_inciva", "det_comenta", "crea_fecha",
                       "crea_usuario", "modif_fecha", "modif_usuario"},
                      filas);
    }
    paso = "TRAE-PROXIMO-ID DETA";
    std::vector<long long> detIds;
    {
      data::Recordset rs(
          conn,
          "SELECT det_id FROM " + tabla("movinv_det_", ano) + " WHERE cab_id = ? ORDER BY det_id",
          {g.cabId});
      for (; !rs.eof(); rs.moveNext()) detIds.push_back(rs[0].int64());
    }
    if (detIds.size() != lineas.size())
      throw ComprobanteRechazado("Las líneas grabadas no corresponden a las de la captura");

    paso = "ALMACENAR-DETALLE-OD";
    for (std::size_t desde = 0; desde < lineas.size(); desde += kPorSentencia) {
      std::vector<data::Value> filas;
      const std::size_t hasta = std::min(lineas.size(), desde + kPorSentencia);
      for (std::size_t i = desde; i < hasta; ++i) {
        const Comentario& c = lineas[i].comentario;
        for (data::Value v : {data::Value(g.cabId), data::Value(detIds[i]),
                              data::Value(common::sinBlancosFinales(c.sub(663, 5))),
                              data::Value(common::sinBlancosFinales(c.sub(700, 100))),
                              data::Value(common::sinBlancosFinales(c.sub(800, 20)))})
          filas.push_back(std::move(v));
      }
      conn.insertRows(tabla("movinv_odp_", ano),
                      {"cab_id", "det_id", "odp_suc", "odp_nom", "odp_ped"}, filas);
    }

    paso = "ELIMINAR-TEMPORAL";
    conn.execute("DELETE FROM tmp_detalle_inv WHERE tmp_id = ?", {tmpId});
    conn.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {tmpId});
  });
  return g;
}

}  // namespace teskal::plant
