// A sales document's lines and delivery data as every sales save stores
// them, inside the save's transaction.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/comprobante_contable.h"
#include "common/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "sales/documento/documento_venta_grabar.h"
#include "sales/documento/documento_venta_grabar_pasos.h"

namespace teskal::sales::grabar {

using common::primeros;

std::vector<std::uint64_t> escribirLineas(data::Connection& conn, const DestinoLineas& d,
                                          const std::vector<Linea>& lineas, std::string& contexto) {
  const auto tabla = [&](const char* prefijo) { return data::yearTable(prefijo, d.ano); };
  contexto = "ALMACENAR-DETALLE-IN";
  if (lineas.empty()) return {};
  const auto conSigno = [&](const Decimal& v) { return d.signo < 0 ? -v : v; };
  // Stamped in the INSERT itself: an UPDATE of the new lines afterwards would
  // be an audit row more for every line.
  data::Value creadas;
  if (!d.autor.empty()) {
    data::Recordset rs(conn, "SELECT NOW()");
    creadas = rs[0].str();
  }
  const std::vector<bool> deRemision = lineasDeRemision(conn, d, lineas);
  std::vector<data::Value> filas;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const Linea& l = lineas[i];
    for (data::Value v : {data::Value(d.cabId),
                          data::Value(l.cod),
                          data::Value(l.bod),
                          data::Value(conSigno(l.cantidad)),
                          data::Value(l.cosuni),
                          data::Value(conSigno(l.total)),
                          data::Value(l.valdesc),
                          data::Value(l.codiva),
                          data::Value(l.poriva),
                          data::Value(l.inciva),
                          data::Value(l.codico),
                          data::Value(l.porico),
                          data::Value(l.incico),
                          data::Value(primeros(l.comenta, 150)),
                          data::Value(l.inv),
                          data::Value(l.ser),
                          data::Value(l.lot),
                          data::Value(l.peso),
                          data::Value(l.proy),
                          data::Value(l.kit),
                          data::Value(l.numKit),
                          data::Value(l.mandante),
                          data::Value(l.stockId),
                          data::Value(l.stockIata),
                          data::Value(l.stockSerie),
                          data::Value(l.stockNum),
                          data::Value(deRemision[i] ? 1 : 0),
                          creadas,
                          data::Value(d.autor),
                          creadas,
                          data::Value(d.autor)})
      filas.push_back(std::move(v));
  }
  conn.insertRows(
      tabla("movinv_det_"),
      {"cab_id",        "det_cod",         "det_bod",      "det_cantidad",   "det_cosuni",
       "det_total",     "det_desc_val",    "det_codiva",   "det_poriva",     "det_inciva",
       "det_codico",    "det_porico",      "det_incico",   "det_comenta",    "det_inv",
       "det_ser",       "det_lot",         "det_peso",     "det_proy",       "det_kit",
       "det_num_kit",   "det_mandante",    "det_stock_id", "det_stock_iata", "det_stock_serie",
       "det_stock_num", "det_de_remision", "crea_fecha",   "crea_usuario",   "modif_fecha",
       "modif_usuario"},
      filas);
  // One statement for all the lines: their ids, from the first it generated
  // on (lines the document already had are older), are read back in their
  // order and paired with the work lines.
  std::vector<std::uint64_t> ids;
  {
    const std::uint64_t primero = conn.lastIdentity();
    data::Recordset rs(conn,
                       "SELECT det_id FROM " + tabla("movinv_det_") +
                           " WHERE cab_id = ? AND det_id >= ? ORDER BY det_id",
                       {d.cabId, primero});
    for (; !rs.eof(); rs.moveNext()) ids.push_back(static_cast<std::uint64_t>(rs[0].int64()));
  }
  if (ids.size() != lineas.size())
    throw common::ComprobanteRechazado(
        "Las líneas guardadas del documento no corresponden a la captura");

  contexto = "ALMACENAR-DETALLE-VE";
  filas.clear();
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const Linea& l = lineas[i];
    for (data::Value v :
         {data::Value(d.cabId), data::Value(ids[i]), data::Value(l.cod), data::Value(l.cantidad),
          data::Value(l.valoru), data::Value(l.valoru), data::Value(l.valoru),
          data::Value(l.valort), data::Value(l.valort), data::Value(l.pordesc),
          data::Value(l.valdesc), data::Value(l.baseimp),
          data::Value(l.baseimp.mul(l.poriva, 6).div(Decimal(100), 2)),
          data::Value(l.concepto.empty() ? l.comenta : l.concepto), data::Value(l.mon)})
      filas.push_back(std::move(v));
  }
  conn.insertRows(tabla("movinv_ven_"),
                  {"cab_id", "det_id", "ven_cod", "ven_cantidad", "ven_preuni", "ven_valuni",
                   "ven_valuni_mon", "ven_total", "ven_total_mon", "ven_desc_por", "ven_desc_val",
                   "ven_baseimp", "ven_iva_val", "ven_concepto", "ven_mon"},
                  filas);

  // [tmp_id_det, det_id] of the lines `cual` picks, as JSON for the server.
  const auto pares = [&](auto cual) {
    std::string j = "[";
    for (std::size_t i = 0; i < lineas.size(); ++i)
      if (cual(lineas[i]))
        j += std::string(j.size() > 1 ? ",[" : "[") + std::to_string(lineas[i].idTmp) + "," +
             std::to_string(ids[i]) + "]";
    return j + "]";
  };
  const std::string todas = pares([](const Linea&) { return true; });
  contexto = "ALMACENAR-IMPUESTOS-";
  conn.execute("CALL sp_kernel_impuestos_documento(?, ?, ?, ?, ?, 'V')",
               {d.empresa, d.ano, d.tmpId, d.cabId, todas});
  // The work rows of each picked line in the lines' order, then their own.
  const auto copiar = [&](const std::string& destino, const char* columnas, const char* origen,
                          const std::string& valores, const std::string& cuales) {
    conn.execute("INSERT INTO " + destino + " (cab_id, det_id, " + columnas +
                     ") SELECT ?, p.det, " + valores +
                     " FROM JSON_TABLE(?, '$[*]' COLUMNS (orden FOR ORDINALITY, tmp "
                     "BIGINT UNSIGNED PATH '$[0]', det INT UNSIGNED PATH '$[1]')) p "
                     "JOIN " +
                     origen +
                     " t ON t.tmp_id = ? AND t.tmp_id_det = p.tmp ORDER BY p.orden, "
                     "t.tmp_reg",
                 {d.cabId, cuales, d.tmpId});
  };
  contexto = "ALMACENAR-DETALLE-PR";
  copiar(tabla("movinv_man_"), "man_cuenta, man_proy, man_ter, man_valor", "tmp_detalle_proy",
         "t.tmp_cuenta, t.tmp_cod_proy, t.tmp_nit, t.tmp_valor", todas);
  if (d.usaKwx) pasos::comentarios(conn, d.ano, d.cabId, lineas, d.anchoKwx, ids);
  if (!d.seriesLotes) return ids;
  if (std::any_of(lineas.begin(), lineas.end(), [](const Linea& l) { return l.ser == 1; })) {
    contexto = "ALMACENAR-DETALLE-SE";
    copiar(tabla("movinv_ser_"),
           "ser_serie, ser_marca, ser_motor, ser_chasis, ser_color, ser_anof, ser_anom",
           "tmp_detalle_ser",
           "t.tmp_serie, t.tmp_marca, t.tmp_motor, t.tmp_chasis, t.tmp_color, t.tmp_anof, "
           "t.tmp_anom",
           pares([](const Linea& l) { return l.ser == 1; }));
  }
  if (std::any_of(lineas.begin(), lineas.end(), [](const Linea& l) { return l.lot == 1; })) {
    contexto = "ALMACENAR-DETALLE-LO";
    const std::string cantidad = d.loteSinSigno ? std::string("ABS(t.tmp_cantidad)")
                                 : d.signo < 0  ? "-t.tmp_cantidad"
                                                : "t.tmp_cantidad";
    copiar(tabla("movinv_lot_"), "lot_lote, lot_fecprod, lot_fecven, lot_cantidad",
           "tmp_detalle_lot", "t.tmp_lote, t.tmp_fecprod, t.tmp_fecven, " + cantidad,
           pares([](const Linea& l) { return l.lot == 1; }));
  }
  return ids;
}

common::EscritorLineas escritorLineas(data::Connection& conn, DestinoLineas d,
                                      const std::vector<Linea>& lineas, std::string& contexto) {
  return [&conn, d, &lineas, &contexto](std::uint32_t cabId) mutable {
    d.cabId = cabId;
    const std::vector<std::uint64_t> ids = escribirLineas(conn, d, lineas, contexto);
    return std::vector<std::uint32_t>(ids.begin(), ids.end());
  };
}

std::optional<common::FilasLaterales> filasEntrega(const Entrega& e) {
  static constexpr const char* kColumnasEntrega[] = {"ena_emp",    "ena_nom",  "ena_dir", "ena_tel",
                                                     "ena_ciu",    "ena_fec",  "ena_hor", "ena_com",
                                                     "ena_conduc", "ena_placa"};
  if (e.vacia()) return std::nullopt;
  if (e.campos.size() != std::size(kColumnasEntrega))
    throw common::ComprobanteRechazado("Los datos de entrega no están completos");
  common::FilaLateral fila;
  for (std::size_t i = 0; i < e.campos.size(); ++i)
    fila.campos.push_back({kColumnasEntrega[i], e.campos[i]});
  return common::FilasLaterales{
      .tabla = "movinv_ent_YYYY", .paso = "ESCRIBIR-ENTREGA", .filas = {std::move(fila)}};
}

std::vector<Linea> lineasDeCaptura(data::Connection& conn, std::uint32_t empresa, long long tmpId,
                                   std::string& contexto) {
  using common::recortar;
  // Stock leaves at its cost in force, whatever the capture was shown: the
  // lines and the cost postings read it from the work rows.
  contexto = "COSTO-VIGENTE";
  conn.execute("CALL sp_costear_captura(?)", {tmpId});
  contexto = "ESCRIBIR-DETALLES";
  std::vector<Linea> lineas;
  data::Recordset rs(conn, "CALL sp_totales_tmplinea(?, ?, 'F')", {empresa, tmpId});
  for (; !rs.eof(); rs.moveNext()) {
    Linea l;
    l.idTmp = rs["tmp_id_det"].int64();
    l.cod = recortar(rs["tmp_cod"].str());
    l.bod = static_cast<int>(rs["tmp_bod"].int64());
    l.cantidad = rs["tmp_cantidad"].decimal();
    l.cosuni = rs["tmp_cosuni"].decimal();
    l.total = rs["tmp_total"].decimal();
    l.valoru = rs["tmp_valoru"].decimal();
    l.valort = rs["tmp_valort"].decimal();
    l.codiva = recortar(rs["tmp_codiva"].str());
    l.poriva = rs["tmp_poriva"].decimal();
    l.pordesc = Decimal::parse(rs["tmp_pordesc"].str()).value_or(Decimal());
    l.valdesc = rs["tmp_valdesc"].decimal();
    l.inciva = static_cast<int>(rs["tmp_inciva"].int64());
    l.comenta = rs["tmp_comenta"].str();
    l.inv = static_cast<int>(rs["tmp_inv"].int64());
    l.ser = static_cast<int>(rs["tmp_ser"].int64());
    l.lot = static_cast<int>(rs["tmp_lot"].int64());
    l.codico = recortar(rs["tmp_codico"].str());
    l.porico = rs["tmp_porico"].decimal();
    l.incico = static_cast<int>(rs["tmp_incico"].int64());
    l.baseimp = rs["base_imp"].decimal();
    l.peso = rs["tmp_peso"].decimal();
    l.proy = recortar(rs["tmp_dproy"].str());
    lineas.push_back(std::move(l));
  }
  return lineas;
}

}  // namespace teskal::sales::grabar
