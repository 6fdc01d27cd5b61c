#include "plant/avance_produccion.h"

#include <algorithm>
#include <optional>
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

constexpr const char* kComentarioOdp = "ODP GENERADA EN MONITOR PRODUCCION ";
constexpr const char* kConcepto = "CONTABILIZA ENTRADA DE PRODUCCION";

// The codes among `codigos` the product master holds, in one statement; a
// code it does not hold is left to VALART "INV", which says why.
std::set<std::string> existentes(data::Connection& conn, std::uint32_t empresa,
                                 const std::vector<std::string>& codigos) {
  std::string sql = "SELECT art_codigo FROM mae_productos WHERE empresa = ? AND art_codigo IN (";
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

// The account of a product's accounts record as VALART "PUC" leaves it, its
// answer not examined; a blank one is refused, as the ledger takes no line
// without an account.
std::string cuentaDe(data::Connection& conn, std::uint32_t empresa, const std::string& que,
                     const std::string& codigo, records::Text<20> CUENTAS_ART_T::*campo,
                     const char* nombreCuenta) {
  records::Digits<9> emp;
  emp = empresa;
  records::Text<20> cod(codigo);
  records::Text<500> resultado;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALART(records::Text<3>("PUC"), conn, emp, cod, resultado, valido, mensaje);
  CUENTAS_ART_T c;
  c.assign(resultado.str());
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

// Its first `n` characters, blank-filled to `n`.
std::string aAncho(const std::string& texto, std::size_t n) {
  std::string t = common::primeros(texto, n);
  std::size_t caracteres = 0;
  for (unsigned char c : t)
    if ((c & 0xC0) != 0x80) ++caracteres;
  t.append(n - caracteres, ' ');
  return t;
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

// What a finished line posts: its product entering and the components it
// consumed, read (and locked) from the work rows.
struct Consumido {
  std::uint64_t id;  // its work row's
  std::string codigo, lote, lotf, lotv;
  int bodega;
  Decimal cantidad, total;
  bool simp;
};
struct Terminada {
  const AvanceLinea* l = nullptr;
  std::string producto{}, lote{}, fecprod{}, fecven{}, tipoOdp{}, numeroOdp{};
  Decimal cantidad{}, costo{};
  std::vector<Consumido> consumidos{};
};

// The finished goods of a line and what it consumed; none when the line is
// not there or its rows were recorded under another year than the posting's.
std::optional<Terminada> leerTerminada(data::Connection& conn, const AvanceLinea& l) {
  const int anoPosteo = l.fecha / 10000;
  if (l.ano != anoPosteo) return std::nullopt;
  Terminada t{.l = &l};
  const std::string fechaTexto = common::textoFecha(l.fecha);
  {
    data::Recordset rs(conn, "CALL sp_proceso_fab_entprod(?, ?, ?, ?)",
                       {l.empresa, anoPosteo, l.idDet, fechaTexto});
    if (rs.eof()) return std::nullopt;
    t.producto = common::sinBlancosFinales(rs["tmp_cod_pf"].str());
    // Quantities are read in cents, as the posting's field holds them.
    t.cantidad = rs["tmp_can_mp"].decimal().truncate(2);
    t.costo = rs["tmp_costo"].decimal().truncate(2);
    t.lote = rs["tmp_lote"].str();
    t.fecprod = rs["tmp_lotf"].str();
    t.fecven = rs["tmp_lotv"].str();
    t.tipoOdp = common::sinBlancosFinales(rs["tmp_cab_tip"].str());
    t.numeroOdp = common::recortar(rs["tmp_cab_num"].str());
  }
  data::Recordset rs(conn,
                     "SELECT tmp_id, tmp_cod_mp, tmp_bod, tmp_can_mp, tmp_cost_mp, tmp_lot, "
                     "tmp_lotf, tmp_lotv, tmp_simp FROM tmp_fab_monitor WHERE empresa = ? AND "
                     "tmp_cab_ano = ? AND tmp_id_det = ? AND tmp_terminado = 0 ORDER BY tmp_id "
                     "FOR UPDATE",
                     {l.empresa, anoPosteo, l.idDet});
  for (; !rs.eof(); rs.moveNext()) {
    Consumido c{.id = static_cast<std::uint64_t>(rs["tmp_id"].int64()),
                .codigo = common::sinBlancosFinales(rs["tmp_cod_mp"].str()),
                .lote = rs["tmp_lot"].str(),
                .lotf = rs["tmp_lotf"].str(),
                .lotv = rs["tmp_lotv"].str(),
                .bodega = static_cast<int>(rs["tmp_bod"].int64()),
                .cantidad = rs["tmp_can_mp"].decimal().truncate(2),
                .total = rs["tmp_cost_mp"].decimal().truncate(2),
                .simp = rs["tmp_simp"].int64() == 1};
    // A component of no quantity has no unit cost: it is left out.
    if (c.cantidad.isZero()) continue;
    t.consumidos.push_back(std::move(c));
  }
  return t;
}

// The lines an advance finished, posted together: one entry of the finished
// goods (a line and a lot each), one issue of every component they consumed
// (a line and a lot row each) and one accounting voucher for both.
void postear(data::Connection& conn, data::Transaction& tx, const std::vector<AvanceLinea>& lineas,
             AvanceHecho& hecho, std::string& paso) {
  // The numbering names every failure up to the first line written.
  paso = "SACAR-PROXIMO-COMPRO";
  std::vector<Terminada> terminadas;
  for (const AvanceLinea& l : lineas)
    if (auto t = leerTerminada(conn, l)) terminadas.push_back(std::move(*t));
  const AvanceLinea& primera = lineas.front();
  std::vector<std::string> codigos;
  for (const Terminada& t : terminadas) {
    codigos.push_back(t.producto);
    for (const Consumido& c : t.consumidos) codigos.push_back(c.codigo);
  }
  const std::set<std::string> conocidos =
      codigos.empty() ? std::set<std::string>{} : existentes(conn, primera.empresa, codigos);

  // The finished goods enter at what their components cost.
  common::Documento entrada =
      comprobanteProduccion(primera.empresa, primera.usuario, primera.tipoEntrada, primera.fecha);
  // A counter of 0 gives a blank number; the comment fills its 255.
  entrada.numeroEnBlanco = true;
  entrada.comenta = comentarioCabeza("Entrada de producto fabricado");
  entrada.otros.push_back({"cab_bod1", data::Value(primera.bodegaProceso)});
  entrada.otros.push_back({"cab_leg_tip", data::Value(std::string("pf2"))});
  entrada.pasos = {.periodo = "SACAR-PROXIMO-COMPRO",
                   .numero = "SACAR-PROXIMO-COMPRO",
                   .cabeza = "SACAR-PROXIMO-COMPRO",
                   .lineas = "ALMACENAR-DETALLE-PT",
                   .idsLineas = "ALMACENAR-DETALLE-PT",
                   .lotes = "ALMACENAR-LOTE-PT"};
  // The voucher carries the type and number as they are, whatever
  // other voucher carries them, and its concept on the lines alone.
  common::AsientoDocumento asiento{.origen = common::origen::kFabricacion, .numeroRepetido = true};
  for (const Terminada& t : terminadas) {
    if (!conocidos.count(t.producto))
      consultarArticulo(conn, primera.empresa, "INV", "Producto", t.producto);
    asiento.lineas.push_back({.cuenta = cuentaDe(conn, primera.empresa, "Producto", t.producto,
                                                 &CUENTAS_ART_T::puc_fab_pt, "producto terminado"),
                              .concepto = kConcepto,
                              .debito = t.costo.abs()});
    entrada.lotes.push_back({.linea = entrada.lineas.size(),
                             .lote = hastaBlanco(t.lote, 20) + "-" + hastaBlanco(t.numeroOdp, 18),
                             .fecprod = fechaLote(t.fecprod),
                             .fecven = fechaLote(t.fecven),
                             .cantidad = t.cantidad});
    entrada.lineas.push_back(
        {.cod = t.producto,
         .bod = t.l->bodegaPt,
         .cantidad = t.cantidad,
         // A product of no quantity enters at no unit cost.
         .cosuni = t.cantidad.isZero() ? Decimal()
                                       : t.costo.div(t.cantidad, Decimal::kScale).truncate(2).abs(),
         .total = t.costo,
         .lot = 1,
         .otros = {{"det_com_leg", data::Value(t.tipoOdp)},
                   {"det_num_leg", data::Value(t.numeroOdp)}}});
  }
  // No finished goods to enter: the entry keeps its header alone.
  entrada.sinLineas = entrada.lineas.empty();
  const common::DocumentoGrabado e = common::grabarDocumento(tx, entrada, paso);
  hecho.entradaId = e.cabId;
  hecho.entradaNumero = e.numero;
  // Every issue line names the order of the last finished product entered.
  const std::string tipoLeg = terminadas.empty() ? std::string() : terminadas.back().tipoOdp;
  const std::string numeroLeg = terminadas.empty() ? std::string() : terminadas.back().numeroOdp;

  // The components leave from where they were taken, each lot as recorded.
  paso = "SACAR-PROXIMO-COMPRO";
  common::Documento salida =
      comprobanteProduccion(primera.empresa, primera.usuario, primera.tipoSalida, primera.fecha);
  salida.numeroEnBlanco = true;
  salida.comenta = comentarioCabeza("Salida productos en proceso");
  salida.otros.push_back({"cab_bod1", data::Value(primera.bodegaPt)});
  salida.otros.push_back({"cab_leg_tip", data::Value(std::string("mp2"))});
  // The entry it belongs to, by its id in eleven digits.
  records::Digits<11> entradaId;
  entradaId = e.cabId;
  salida.otros.push_back({"cab_leg_num", data::Value(entradaId.str())});
  salida.pasos = {.periodo = "SACAR-PROXIMO-COMPRO",
                  .numero = "SACAR-PROXIMO-COMPRO",
                  .cabeza = "SACAR-PROXIMO-COMPRO",
                  .lineas = "ALMACENAR-DETALLE-PP",
                  .idsLineas = "ALMACENAR-DETALLE-PP",
                  .lotes = "ALMACENAR-LOTE-PT",
                  .asiento = "CONTABILIZAR REGISTR",
                  .asientoLineas = "ALMACENAR-DETCTB"};
  // The work rows of all the finished lines in their key's order, as one
  // query of them gives them.
  std::vector<const Consumido*> componentes;
  for (const Terminada& t : terminadas)
    for (const Consumido& c : t.consumidos) componentes.push_back(&c);
  std::sort(componentes.begin(), componentes.end(),
            [](const Consumido* a, const Consumido* b) { return a->id < b->id; });
  for (const Consumido* pc : componentes) {
    const Consumido& c = *pc;
    if (!conocidos.count(c.codigo))
      consultarArticulo(conn, primera.empresa, "INV", "Materia prima", c.codigo);
    // Every line has its lot row: a material shared by weight, kept by no
    // lot, gets one with a blank lot and blank dates.
    salida.lotes.push_back({.linea = salida.lineas.size(),
                            .lote = c.lote,
                            .fecprod = fechaLote(c.lotf),
                            .fecven = fechaLote(c.lotv),
                            .cantidad = c.cantidad.abs()});
    salida.lineas.push_back({.cod = c.codigo,
                             .bod = c.bodega,
                             .cantidad = -c.cantidad,
                             .cosuni = c.total.div(c.cantidad, Decimal::kScale).truncate(2).abs(),
                             .total = -c.total,
                             .lot = 1,
                             .otros = {{"det_com_leg", data::Value(tipoLeg)},
                                       {"det_num_leg", data::Value(numeroLeg)}}});
    asiento.lineas.push_back(
        {.cuenta = cuentaDe(conn, primera.empresa, "Materia prima", c.codigo,
                            c.simp ? &CUENTAS_ART_T::puc_fab_mp : &CUENTAS_ART_T::puc_fab_pp,
                            c.simp ? "materia prima" : "producto en proceso"),
         .concepto = kConcepto,
         .credito = c.total.abs()});
  }
  // Nothing consumed: the issue stands without lines. The voucher is posted
  // as its lines stand: with none, its header alone; a production that cost
  // nothing, its lines of no value.
  if (salida.lineas.empty()) salida.sinLineas = true;
  asiento.sinLineas = true;
  salida.asiento = std::move(asiento);
  const common::DocumentoGrabado s = common::grabarDocumento(tx, salida, paso);
  hecho.salidaId = s.cabId;
  hecho.salidaNumero = s.numero;

  // The lines' work rows are closed under the lots' step, as it always was.
  paso = "ALMACENAR-LOTE-PT";
  for (const AvanceLinea& l : lineas)
    conn.execute(
        "UPDATE tmp_fab_monitor SET tmp_terminado = 1 WHERE empresa = ? AND tmp_cab_ano = ? AND "
        "tmp_id_det = ? AND tmp_terminado = 0",
        {l.empresa, l.fecha / 10000, l.idDet});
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
    // Each product is read under its line's code. A row the kernel fails to
    // write is named by the last column set before it is stored: the
    // header's "modif_usuario", a line's "crea_fecha", an order-data row's
    // "odp_ped" (a value refused there, by its column).
    paso = "det_cod";
    common::Documento doc{.empresa = o.empresa,
                          .usuario = o.usuario,
                          .tipo = o.tipo,
                          .numerar = o.numerar,
                          // An order of a type that takes no number is not
                          // refused for the blank number another one has.
                          .numeroLibre = o.numerar,
                          // A counter of 0 gives a blank number and moves to 1.
                          .numeroEnBlanco = true,
                          .fecha = o.fecha,
                          .nit = o.nitUsuario,
                          .comenta = comentarioCabeza(kComentarioOdp),
                          .ctrlVence = o.fecha,
                          .otros = {{"cab_estado", data::Value(std::string("Proceso"))},
                                    {"cab_odc", data::Value(std::string(20, ' '))}},
                          .laterales = {{.tabla = "movinv_odp_YYYY",
                                         .paso = "odp_ped",
                                         .porLinea = true,
                                         .pasoFilas = "odp_ped"}},
                          .pasos = {.cabeza = "modif_usuario", .lineas = "crea_fecha"}};
    for (const ProductoOdp& p : o.productos) {
      ARTICULO_VAL_T a;
      a.assign(consultarArticulo(conn, o.empresa, "INV", "Producto", p.codigo));
      const std::size_t i = doc.lineas.size();
      doc.lineas.push_back(
          {.cod = common::cortar(p.codigo, 20),
           .cantidad = p.cantidad.truncate(4),
           .codiva = a.art_iva.str(),
           .poriva = Decimal::fromScaled(static_cast<std::int64_t>(a.por.value()), 2),
           .comenta = comentarioCabeza(kComentarioOdp),
           .otros = {{"det_inciva", static_cast<long long>(a.art_inc_iva.value())}}});
      // The order number is known only once numbered: the kernel's rows take
      // the user's name; the number is written after.
      doc.laterales.front().filas.push_back(
          {.linea = i,
           .campos = {{"odp_suc", std::string(5, ' ')},
                      {"odp_nom", aAncho(o.nombreUsuario, 50) + std::string(50, ' ')}}});
    }
    const common::DocumentoGrabado hecho = common::grabarDocumento(tx, doc, paso);
    g.cabId = hecho.cabId;
    g.tipo = o.tipo;
    g.numero = hecho.numero;
    g.fecha = o.fecha;
    paso = "odp_ped";
    data::Recordset rs(conn, "CALL sp_kernel_numero_orden(?, ?, ?, ?)",
                       {o.empresa, o.fecha / 10000, hecho.cabId, hecho.numero});
  });
  return g;
}

namespace {

// The line locked and its state read again, its consumption rows and its
// history row.
void registrarAvance(data::Connection& conn, const AvanceLinea& l, std::string& paso) {
  {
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

    // Each advance records what the line took on leaving its state, a row
    // for each needs row, under the line's own order.
    paso = "REGISTRAR-CONSUMO-MP";
    for (const ConsumoLinea& c : l.consumos)
      conn.execute(
          "INSERT INTO tmp_fab_monitor (empresa, tmp_cab_ano, tmp_id_det, tmp_cod_pf, tmp_cod_mp, "
          "tmp_bod, tmp_can_mp, tmp_cosu_mp, tmp_cost_mp, tmp_lot, tmp_lotf, tmp_lotv, tmp_simp, "
          "tmp_cab_tip, tmp_cab_num, tmp_terminado, crea_usuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
          "?, ?, ?, ?, ?, ?, ?, 0, ?)",
          {l.empresa, l.ano, l.idDet, l.producto, c.codigo, c.bodega, c.cantidad, c.cosuni, c.costo,
           c.lote, c.fecprod, c.fecven, c.simp, common::sinBlancosFinales(l.tipoPedido),
           common::sinBlancosFinales(l.numeroPedido), l.usuario});

    paso = "GRABAR-HISTORIA-ESTADO";
    conn.execute(
        "INSERT INTO movinv_fab_estados (empresa, estp_ano, estp_id_det, estp_tip_odp, "
        "estp_num_odp, estp_est_ant, estp_est_act, estp_comenta, estp_usuario) VALUES (?, ?, ?, "
        "?, ?, ?, ?, '', ?)",
        {l.empresa, l.ano, l.idDet, common::sinBlancosFinales(l.tipoOdp),
         common::sinBlancosFinales(l.numeroOdp), l.estadoGrid, l.siguiente.estado, l.usuario});
  }
}

}  // namespace

void avanzarLinea(data::Connection& conn, const AvanceLinea& l, std::string& paso) {
  data::runUnitOfWork(conn, [&](data::Transaction&) { registrarAvance(conn, l, paso); });
}

AvanceHecho REGISTRAR_SALIDA_PRODUCCION(data::Connection& conn,
                                        const std::vector<AvanceLinea>& lineas, std::string& paso) {
  AvanceHecho hecho;
  if (lineas.empty()) return hecho;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    hecho = {};
    for (const AvanceLinea& l : lineas) registrarAvance(conn, l, paso);
    postear(conn, tx, lineas, hecho, paso);
  });
  return hecho;
}

}  // namespace teskal::plant
