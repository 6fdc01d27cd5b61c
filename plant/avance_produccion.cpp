#include "plant/avance_produccion.h"

#include <set>
#include <string>
#include <vector>

#include "common/comprobante/origenes.h"
#include "common/documento/documento_inventario.h"
#include "common/text/text_routines.h"
#include "common/validacion/valart.h"
#include "plant/comprobantes_produccion.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/records/fields.h"

namespace teskal::plant {
namespace {

using common::ComprobanteRechazado;

constexpr const char* kComentarioOdp = "ODP GENERADA EN MONITOR PRODUCCION";
constexpr const char* kConcepto = "CONTABILIZA ENTRADA DE PRODUCCION";

// The codes among `codigos` of products in use found by their own code, in
// one statement: VALART "INV" would pass them. Any other code is left to it,
// which says why.
std::set<std::string> enUso(data::Connection& conn, std::uint32_t empresa,
                            const std::vector<std::string>& codigos) {
  std::string sql =
      "SELECT art_codigo FROM mae_productos WHERE empresa = ? AND art_descontinuado <> 1 AND "
      "art_codigo IN (";
  std::vector<data::Value> valores{empresa};
  for (const std::string& c : codigos) {
    sql += valores.size() == 1 ? "?" : ", ?";
    valores.emplace_back(c);
  }
  sql += ")";
  std::set<std::string> hallados;
  data::Recordset rs;
  rs.open(conn, sql, valores);
  for (; !rs.eof(); rs.moveNext()) hallados.insert(rs["art_codigo"].str());
  return hallados;
}

// The account of a product's accounts record, refused when blank.
std::string cuentaDe(data::Connection& conn, std::uint32_t empresa, const std::string& que,
                     const std::string& codigo, records::Text<20> CUENTAS_ART_T::*campo,
                     const char* nombreCuenta) {
  CUENTAS_ART_T c;
  c.assign(consultarArticulo(conn, empresa, "PUC", que, codigo));
  std::string cuenta = common::sinBlancosFinales((c.*campo).str());
  if (cuenta.empty())
    throw ComprobanteRechazado(que + " " + codigo + ": no tiene cuenta de " + nombreCuenta);
  return cuenta;
}

// 'yyyy/mm/dd' as the lots store it; blank or unreadable: none.
data::Value fechaLote(const std::string& texto) {
  const std::string t = common::recortar(texto);
  if (t.size() != 10) return data::Value();
  return data::Value(t.substr(0, 4) + "-" + t.substr(5, 2) + "-" + t.substr(8, 2));
}

std::string hastaBlanco(const std::string& texto, std::size_t max) {
  const std::string t = common::recortar(texto);
  return t.substr(0, std::min(max, t.find(' ')));
}

// The state a line's history holds; none: not yet in production.
long long estadoGuardado(data::Connection& conn, int ano, std::uint32_t idDet) {
  // A line id is unique in its year's tables, whatever the company, as the
  // monitor's list reads it.
  data::Recordset rs(conn,
                     "SELECT estp_est_act FROM movinv_fab_estados WHERE estp_ano = ? AND "
                     "estp_id_det = ? ORDER BY estp_id DESC LIMIT 1",
                     {ano, idDet});
  return rs.eof() ? 0 : rs["estp_est_act"].int64();
}

void postear(data::Connection& conn, data::Transaction& tx, const AvanceLinea& l,
             AvanceHecho& hecho, std::string& paso) {
  const std::string fechaTexto = common::textoFecha(l.fecha);
  paso = "REGISTRAR-ENTRADA-PT";
  std::string producto, lote, fecprod, fecven, tipoOdp, numeroOdp;
  Decimal cantidad, costo;
  {
    data::Recordset rs(conn, "CALL sp_proceso_fab_entprod(?, ?, ?, ?)",
                       {l.empresa, l.ano, l.idDet, fechaTexto});
    if (rs.eof())
      throw ComprobanteRechazado("La línea " + std::to_string(l.idDet) +
                                 " del pedido ya no existe");
    producto = common::sinBlancosFinales(rs["tmp_cod_pf"].str());
    cantidad = rs["tmp_can_mp"].decimal().abs().truncate(4);
    costo = rs["tmp_costo"].decimal().truncate(2);
    lote = rs["tmp_lote"].str();
    fecprod = rs["tmp_lotf"].str();
    fecven = rs["tmp_lotv"].str();
    tipoOdp = common::sinBlancosFinales(rs["tmp_cab_tip"].str());
    numeroOdp = common::recortar(rs["tmp_cab_num"].str());
  }
  if (cantidad.isZero())
    throw ComprobanteRechazado("La fila " + std::to_string(l.fila) + " (" + producto +
                               ") no tiene cantidad a producir");
  // The components consumed, read (and locked) before the products are
  // checked, so the product and its components are looked up at once.
  struct Consumido {
    std::string codigo, lote, lotf, lotv;
    int bodega;
    Decimal cantidad, total;
    bool simp;
  };
  std::vector<Consumido> consumidos;
  {
    data::Recordset rs(conn,
                       "SELECT tmp_cod_mp, tmp_bod, tmp_can_mp, tmp_cost_mp, tmp_lot, tmp_lotf, "
                       "tmp_lotv, tmp_simp FROM tmp_fab_monitor WHERE empresa = ? AND "
                       "tmp_cab_ano = ? AND tmp_id_det = ? AND tmp_terminado = 0 ORDER BY "
                       "tmp_cod_mp, tmp_lot FOR UPDATE",
                       {l.empresa, l.ano, l.idDet});
    for (; !rs.eof(); rs.moveNext())
      consumidos.push_back({.codigo = common::sinBlancosFinales(rs["tmp_cod_mp"].str()),
                            .lote = rs["tmp_lot"].str(),
                            .lotf = rs["tmp_lotf"].str(),
                            .lotv = rs["tmp_lotv"].str(),
                            .bodega = static_cast<int>(rs["tmp_bod"].int64()),
                            .cantidad = rs["tmp_can_mp"].decimal().truncate(4),
                            .total = rs["tmp_cost_mp"].decimal().truncate(2),
                            .simp = rs["tmp_simp"].int64() == 1});
  }
  std::vector<std::string> codigos{producto};
  for (const Consumido& c : consumidos) codigos.push_back(c.codigo);
  const std::set<std::string> conocidos = enUso(conn, l.empresa, codigos);
  if (!conocidos.count(producto)) consultarArticulo(conn, l.empresa, "INV", "Producto", producto);
  const std::string cuentaPt = cuentaDe(conn, l.empresa, "Producto", producto,
                                        &CUENTAS_ART_T::puc_fab_pt, "producto terminado");

  // The finished goods enter at what their components cost.
  common::Documento entrada = comprobanteProduccion(l.empresa, l.usuario, l.tipoEntrada, l.fecha);
  entrada.comenta = "Entrada de producto fabricado";
  entrada.otros.push_back({"cab_bod1", data::Value(l.bodegaProceso)});
  entrada.otros.push_back({"cab_leg_tip", data::Value(std::string("pf2"))});
  entrada.pasos = {.periodo = "ESCRIBIR-CABEZA",
                   .cabeza = "ESCRIBIR-CABEZA",
                   .lineas = "ALMACENAR-DETALLE-PT",
                   .lotes = "ALMACENAR-LOTE-PT"};
  const std::vector<common::Campo> legaliza = {{"det_com_leg", data::Value(tipoOdp)},
                                               {"det_num_leg", data::Value(numeroOdp)}};
  entrada.lineas.push_back({.cod = producto,
                            .bod = l.bodegaPt,
                            .cantidad = cantidad,
                            .cosuni = costo.div(cantidad, Decimal::kScale).truncate(2).abs(),
                            .total = costo,
                            .lot = 1,
                            .otros = legaliza});
  entrada.lotes.push_back({.linea = 0,
                           .lote = hastaBlanco(lote, 20) + "-" + hastaBlanco(numeroOdp, 18),
                           .fecprod = fechaLote(fecprod),
                           .fecven = fechaLote(fecven),
                           .cantidad = cantidad});
  const common::DocumentoGrabado e = common::grabarDocumento(tx, entrada, paso);
  hecho.entradaId = e.cabId;
  hecho.entradaNumero = e.numero;

  // The components leave from where they were taken, each lot as recorded.
  paso = "REGISTRAR-SALIDA-PP";
  common::Documento salida = comprobanteProduccion(l.empresa, l.usuario, l.tipoSalida, l.fecha);
  salida.comenta = "Salida productos en proceso";
  salida.otros.push_back({"cab_bod1", data::Value(l.bodegaPt)});
  salida.otros.push_back({"cab_leg_tip", data::Value(std::string("mp2"))});
  // The entry it belongs to, by its id in eleven digits.
  records::Digits<11> entradaId;
  entradaId = e.cabId;
  salida.otros.push_back({"cab_leg_num", data::Value(entradaId.str())});
  salida.pasos = {.periodo = "ESCRIBIR-CABEZA PP",
                  .cabeza = "ESCRIBIR-CABEZA PP",
                  .lineas = "ALMACENAR-DETALLE-PP",
                  .lotes = "ALMACENAR-LOTE-PT",
                  .asiento = "CONTABILIZAR REGISTR"};
  common::AsientoDocumento asiento{.origen = common::origen::kFabricacion, .concepto = kConcepto};
  asiento.lineas.push_back({.cuenta = cuentaPt, .concepto = kConcepto, .debito = costo});
  Decimal creditos;
  for (const Consumido& c : consumidos) {
    if (c.cantidad.isZero())
      throw ComprobanteRechazado("La fila " + std::to_string(l.fila) + ": el componente " +
                                 c.codigo + " no tiene cantidad consumida");
    const std::size_t i = salida.lineas.size();
    // Every line has its lot row: a material shared by weight, kept by no
    // lot, gets one with a blank lot and blank dates.
    salida.lineas.push_back({.cod = c.codigo,
                             .bod = c.bodega,
                             .cantidad = -c.cantidad,
                             .cosuni = c.total.div(c.cantidad, Decimal::kScale).truncate(2).abs(),
                             .total = -c.total,
                             .lot = 1,
                             .otros = legaliza});
    salida.lotes.push_back({.linea = i,
                            .lote = c.lote,
                            .fecprod = fechaLote(c.lotf),
                            .fecven = fechaLote(c.lotv),
                            .cantidad = c.cantidad});
    creditos += c.total;
  }
  for (std::size_t i = 0; i < salida.lineas.size(); ++i) {
    const std::string& mp = salida.lineas[i].cod;
    if (!conocidos.count(mp)) consultarArticulo(conn, l.empresa, "INV", "Materia prima", mp);
    const bool simp = consumidos[i].simp;
    asiento.lineas.push_back(
        {.cuenta = cuentaDe(conn, l.empresa, "Materia prima", mp,
                            simp ? &CUENTAS_ART_T::puc_fab_mp : &CUENTAS_ART_T::puc_fab_pp,
                            simp ? "materia prima" : "producto en proceso"),
         .concepto = kConcepto,
         .credito = -salida.lineas[i].total});
  }
  // Nothing consumed: the issue stands without lines, and nothing is accounted.
  if (salida.lineas.empty())
    salida.sinLineas = true;
  else if (!costo.isZero() || !creditos.isZero())
    salida.asiento = std::move(asiento);
  const common::DocumentoGrabado s = common::grabarDocumento(tx, salida, paso);
  hecho.salidaId = s.cabId;
  hecho.salidaNumero = s.numero;

  paso = "ACTUALIZAR-CONSUMOS";
  conn.execute(
      "UPDATE tmp_fab_monitor SET tmp_terminado = 1 WHERE empresa = ? AND tmp_cab_ano = ? AND "
      "tmp_id_det = ? AND tmp_terminado = 0",
      {l.empresa, l.ano, l.idDet});
}

}  // namespace

EstadoSiguiente siguienteEstado(long long actual, const std::string& filtro,
                                const PanelEstados& panel) {
  // The slot after the one holding the state (the first for state 0);
  // kSlots when no slot holds it.
  const int n = static_cast<int>(panel.size());
  int desde = -1;
  if (actual == 0)
    desde = 0;
  else
    for (int k = 0; k < n; ++k)
      if (panel[k].codigo == actual) {
        desde = k + 1;
        break;
      }
  if (common::enBlanco(filtro)) {
    if (desde < 0) return {0, 0};
    if (desde < n && panel[desde].enUso) return {panel[desde].codigo, panel[desde].flag};
    return {kEstadoTerminado, 0};
  }
  // The first later slot whose filter values hold the line's.
  const std::string valor = common::sinBlancosFinales(filtro);
  for (int k = desde < 0 ? n : desde; k < n; ++k) {
    if (!panel[k].enUso) continue;
    for (std::size_t v = 0; v < panel[k].filtros.size() && v < 5; ++v)
      if (common::sinBlancosFinales(panel[k].filtros[v]) == valor)
        return {panel[k].codigo, panel[k].flag};
  }
  return {kEstadoTerminado, 0};
}

Decimal cantidadPorPeso(const Decimal& real, const Decimal& peso, const Decimal& total) {
  const auto unidades = [](const Decimal& d) {
    return static_cast<__int128>(d.truncate(4).mul(Decimal(10000), 0).toInt64());
  };
  const __int128 cociente = unidades(peso) * 100000000 / unidades(total);  // 8 decimals
  const __int128 producto = unidades(real) * cociente;                     // 12 decimals
  const __int128 mitad = producto < 0 ? -50000000 : 50000000;
  return Decimal::fromScaled(static_cast<std::int64_t>((producto + mitad) / 100000000), 4);
}

OdpGrabada crearOdpMonitor(data::Connection& conn, const OrdenMonitor& o, std::string& paso) {
  OdpGrabada g;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    g = {};
    paso = "ESCRIBIR-DETALLES";
    common::Documento doc{.empresa = o.empresa,
                          .usuario = o.usuario,
                          .tipo = o.tipo,
                          .numerar = true,
                          .fecha = o.fecha,
                          .nit = o.nitUsuario,
                          .comenta = kComentarioOdp,
                          .ctrlVence = o.fecha,
                          .otros = {{"cab_estado", data::Value(std::string("Proceso"))}},
                          .laterales = {{.tabla = "movinv_odp_YYYY",
                                         .paso = "ALMACENAR-DETALLE-OD",
                                         .porLinea = true}},
                          .pasos = {.periodo = "ESCRIBIR-CABEZA"}};
    for (const ProductoOdp& p : o.productos) {
      ARTICULO_VAL_T a;
      a.assign(consultarArticulo(conn, o.empresa, "INV", "Producto", p.codigo));
      const std::size_t i = doc.lineas.size();
      doc.lineas.push_back(
          {.cod = common::cortar(p.codigo, 20),
           .cantidad = p.cantidad.truncate(4),
           .codiva = a.art_iva.str(),
           .poriva = Decimal::fromScaled(static_cast<std::int64_t>(a.por.value()), 2),
           .comenta = kComentarioOdp,
           .otros = {{"det_inciva", static_cast<long long>(a.art_inc_iva.value())}}});
      // The order number is known only once numbered: the kernel's rows take
      // the user's name; the number is written after.
      doc.laterales.front().filas.push_back(
          {.linea = i, .campos = {{"odp_suc", std::string()}, {"odp_nom", o.nombreUsuario}}});
    }
    const common::DocumentoGrabado hecho = common::grabarDocumento(tx, doc, paso);
    g.cabId = hecho.cabId;
    g.tipo = o.tipo;
    g.numero = hecho.numero;
    g.fecha = o.fecha;
    paso = "ALMACENAR-DETALLE-OD";
    data::Recordset rs(conn, "CALL sp_kernel_numero_orden(?, ?, ?, ?)",
                       {o.empresa, o.fecha / 10000, hecho.cabId, hecho.numero});
  });
  return g;
}

AvanceHecho avanzarLinea(data::Connection& conn, const AvanceLinea& l, std::string& paso) {
  AvanceHecho hecho;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    hecho = {};
    // The line is locked: a second advance of it waits, then finds it moved.
    paso = "LEER-ESTADO-LINEA";
    {
      data::Recordset rs(conn,
                         data::substituteYear("SELECT d.det_id FROM movinv_det_YYYY d JOIN "
                                              "movinv_cab_YYYY c ON c.cab_id = d.cab_id WHERE "
                                              "d.det_id = ? AND c.empresa = ? FOR UPDATE",
                                              l.ano),
                         {l.idDet, l.empresa});
      if (rs.eof())
        throw EstadoCambiado("La línea " + std::to_string(l.idDet) + " del pedido ya no existe");
    }
    const long long guardado = estadoGuardado(conn, l.ano, l.idDet);
    if (guardado != l.estadoGrid)
      throw EstadoCambiado("El estado de la línea cambió en otra sesión; se actualiza la consulta");

    // A line already in production keeps the order it entered with.
    std::string tipoOdp = l.tipoOdp, numeroOdp = l.numeroOdp;
    if (common::enBlanco(numeroOdp)) {
      data::Recordset rs(conn,
                         "SELECT estp_tip_odp, estp_num_odp FROM movinv_fab_estados WHERE "
                         "estp_ano = ? AND estp_id_det = ? AND estp_num_odp <> '' ORDER BY "
                         "estp_id DESC LIMIT 1",
                         {l.ano, l.idDet});
      if (!rs.eof()) {
        tipoOdp = common::sinBlancosFinales(rs["estp_tip_odp"].str());
        numeroOdp = common::sinBlancosFinales(rs["estp_num_odp"].str());
      } else {
        tipoOdp.clear();
        numeroOdp.clear();
      }
    }

    // Each advance records what the line took on leaving its state.
    paso = "REGISTRAR-CONSUMO-MP";
    for (const ConsumoLinea& c : l.consumos)
      conn.execute(
          "INSERT INTO tmp_fab_monitor (empresa, tmp_cab_ano, tmp_id_det, tmp_cod_pf, tmp_cod_mp, "
          "tmp_bod, tmp_can_mp, tmp_cosu_mp, tmp_cost_mp, tmp_lot, tmp_lotf, tmp_lotv, tmp_simp, "
          "tmp_cab_tip, tmp_cab_num, tmp_terminado, crea_usuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
          "?, ?, ?, ?, ?, ?, ?, 0, ?) ON DUPLICATE KEY UPDATE tmp_can_mp = tmp_can_mp + "
          "VALUES(tmp_can_mp), tmp_cost_mp = tmp_cost_mp + VALUES(tmp_cost_mp)",
          {l.empresa, l.ano, l.idDet, l.producto, c.codigo, c.bodega, c.cantidad, c.cosuni, c.costo,
           c.lote, c.fecprod, c.fecven, c.simp, tipoOdp, numeroOdp, l.usuario});

    paso = "GRABAR-HISTORIA-ESTADO";
    conn.execute(
        "INSERT INTO movinv_fab_estados (empresa, estp_ano, estp_id_det, estp_tip_odp, "
        "estp_num_odp, estp_est_ant, estp_est_act, estp_comenta, estp_usuario) VALUES (?, ?, ?, "
        "?, ?, ?, ?, '', ?)",
        {l.empresa, l.ano, l.idDet, tipoOdp, numeroOdp, l.estadoGrid, l.siguiente.estado,
         l.usuario});

    if (l.siguiente.estado == kEstadoTerminado) {
      postear(conn, tx, l, hecho, paso);
      hecho.posteada = true;
    }
  });
  return hecho;
}

}  // namespace teskal::plant
