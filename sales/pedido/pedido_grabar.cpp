// A customer order written in one transaction from its capture's work rows.
#include "sales/pedido/pedido_grabar.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/origenes.h"
#include "common/comprobante/token_grabacion.h"
#include "common/documento/captura_vigente.h"
#include "common/documento/documento_captura.h"
#include "common/documento/documento_inventario.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "sales/documento/documento_venta_grabar_pasos.h"

namespace teskal::sales::grabar {
namespace {

using common::ComprobanteRechazado;
using common::textoFecha;
using common::textoJson;

constexpr const char* kModificado = "El pedido fue modificado por otro usuario";
constexpr const char* kLegalizada =
    "Una línea del pedido ya facturada o remitida no puede retirarse, cambiar de producto ni "
    "quedar con menos de lo facturado o remitido";

// A work line and the stored rows it stands for.
struct LineaTrabajo {
  Linea linea;
  std::uint32_t detId = 0, venId = 0;
};

// [tmp_id_det, det_id] pairs as JSON for the server's JSON_TABLE.
std::string pares(const std::vector<std::pair<long long, std::uint64_t>>& p) {
  std::string j = "[";
  for (const auto& [tmp, det] : p)
    j += std::string(j.size() > 1 ? ",[" : "[") + std::to_string(tmp) + "," + std::to_string(det) +
         "]";
  return j + "]";
}

bool conLote(const Linea& l) { return l.lot == 1; }
bool conMedidas(const Linea& l) { return l.ser == 1; }

// What only an order writes besides the kernel's document.
struct Pedidos {
  data::Connection& conn;
  const Pedido& p;
  std::string& contexto;
  int ano;
  PedidoGrabado g;

  std::string tabla(const char* prefijo) const { return data::yearTable(prefijo, ano); }

  void capturaVigente() { common::capturaVigente(conn, contexto, p.tmpId); }

  // The order moves no stock and carries no cost: its new lines carry the
  // sale values and tax codes and the production flags of the capture; a change replaces the
  // delivery row when one is given. The state and the production state keep the table's defaults. A
  // number the year already holds for the type, typed or counted, is refused: orders are found,
  // viewed and taken by type and number, and a second one would hide the first.
  common::Documento documento(const std::vector<Linea>& nuevas) const {
    common::Documento d = common::documentoDeCaptura(p);
    d.numero = p.numero;
    d.numerar = p.numerar && p.cabId == 0;
    d.numeroLibre = true;
    d.numeroEnBlanco = true;   // a counter of 0 gives a blank number, a blank one is kept
    d.fechaSolaLineas = true;  // its lines' stamps carry the save's date alone
    d.otros = {{"cab_zon", p.zon}, {"cab_ven", p.vendedor}};
    if (p.cabId == 0) d.token = p.token;
    // A change rewrites the stored delivery row under its own id.
    if (auto e = filasEntrega(p.entrega)) {
      if (p.cabId != 0 && p.entId != 0)
        e->filas.front().campos.push_back({"ena_id", static_cast<long long>(p.entId)});
      d.laterales.push_back(std::move(*e));
    }
    // Each save adds its patient row; those of earlier saves stay. The order
    // names no patient, so the name column keeps the table's default.
    if (auto paciente = pasos::filasPaciente(comoFactura())) {
      paciente->agregar = true;
      std::erase_if(paciente->filas.front().campos, [](const common::Campo& c) {
        return std::string_view(c.columna) == "quov_paciente_nom";
      });
      d.laterales.push_back(std::move(*paciente));
    }
    contexto = "ALMACENAR-DETALLE-IN";
    lineasDelDocumento(conn, destino(), nuevas, d, contexto);
    produccionNueva(nuevas, d);
    return d;
  }

  DestinoLineas destino() const {
    return {.empresa = p.empresa,
            .ano = ano,
            .tmpId = p.tmpId,
            .signo = 1,
            .seriesLotes = false,
            .columnas = p.lineasDeRutina ? kColumnasPedido : kColumnasPedido2};
  }

  // A change keeps its number, date, time, cost centre, zone and creation
  // stamp. FRMPEDIDO2 deletes the line rows taken off alone, their sale,
  // production and measure rows staying; FRMPEDIDO's go with their rows.
  common::CambioDocumento cambio() const {
    common::CambioDocumento k{.cabId = p.cabId,
                              .cabeza = {{"cab_nit", p.nit},
                                         {"cab_suc", p.suc},
                                         {"cab_ven", p.vendedor},
                                         {"cab_comenta", p.concepto},
                                         {"cab_elaboro", p.elaboro},
                                         {"cab_reviso", p.reviso},
                                         {"cab_aprobo", p.aprobo}},
                              .noExiste = kModificado,
                              .modificado = kModificado};
    for (auto id : p.borrar)
      if (id != 0) k.quitadas.push_back(id);
    k.quitadasSinFilas = !p.lineasDeRutina;
    k.fechaSolaLineas = true;  // as a new order's lines
    return k;
  }

  // Each column is read under its own name, so that a failed read names it.
  std::vector<LineaTrabajo> leerLineas() {
    contexto = "ESCRIBIR-DETALLES";
    std::vector<LineaTrabajo> v;
    data::Recordset rs =
        p.lineasDeRutina
            ? data::Recordset(conn, "CALL sp_totales_tmplinea(?, ?, 'I')", {p.empresa, p.tmpId})
            : data::Recordset(
                  conn,
                  "SELECT tmp_id_det, tmp_id_ldet, tmp_id_lven, tmp_cod, "
                  "tmp_mon, tmp_cantidad, tmp_cosuni, tmp_total, tmp_codiva, tmp_poriva, "
                  "tmp_inciva, tmp_codico, tmp_porico, tmp_incico, tmp_baseimp, "
                  "tmp_comenta, tmp_lot, tmp_ser FROM tmp_detalle_inv WHERE "
                  "tmp_id = ? ORDER BY tmp_id_det",
                  {p.tmpId});
    const auto col = [&](const char* nombre) {
      contexto = nombre;
      return rs[nombre];
    };
    for (; !rs.eof(); rs.moveNext()) {
      LineaTrabajo t;
      Linea& l = t.linea;
      l.idTmp = col("tmp_id_det").int64();
      t.detId = static_cast<std::uint32_t>(col("tmp_id_ldet").int64());
      t.venId = static_cast<std::uint32_t>(col("tmp_id_lven").int64());
      l.cod = col("tmp_cod").str();
      l.mon = col("tmp_mon").str();
      l.cantidad = col("tmp_cantidad").decimal();
      // The order's prices are in its sale rows; its lines carry no cost.
      l.valoru = col("tmp_cosuni").decimal();
      l.valort = col("tmp_total").decimal();
      l.codiva = col("tmp_codiva").str();
      l.poriva = col("tmp_poriva").decimal();
      l.inciva = static_cast<int>(col("tmp_inciva").int64());
      l.codico = col("tmp_codico").str();
      l.porico = col("tmp_porico").decimal();
      l.incico = static_cast<int>(col("tmp_incico").int64());
      l.baseimp = col(p.lineasDeRutina ? "base_imp" : "tmp_baseimp").decimal();
      l.comenta = col("tmp_comenta").str();
      l.lot = static_cast<int>(col("tmp_lot").int64());
      l.ser = static_cast<int>(col("tmp_ser").int64());
      contexto = "ESCRIBIR-DETALLES";
      v.push_back(std::move(t));
    }
    return v;
  }

  // What an invoice or a delivery note took of a stored line stays its own:
  // a change may raise the line, not take it off, change its product or
  // leave it below what was taken, which voiding that document gives back.
  void legalizadasIntactas(const std::vector<LineaTrabajo>& todas) {
    contexto = "LEER-LEGALIZADAS";
    data::Recordset rs(conn,
                       "SELECT det_id, det_cod, det_cantidad_leg FROM " + tabla("movinv_det_") +
                           " WHERE cab_id = ? AND det_cantidad_leg <> 0 FOR UPDATE",
                       {p.cabId});
    for (; !rs.eof(); rs.moveNext()) {
      const auto det = static_cast<std::uint32_t>(rs["det_id"].int64());
      if (std::find(p.borrar.begin(), p.borrar.end(), det) != p.borrar.end())
        throw ComprobanteRechazado(kLegalizada);
      const auto t = std::find_if(todas.begin(), todas.end(),
                                  [det](const LineaTrabajo& x) { return x.detId == det; });
      if (t != todas.end() && (common::sinBlancosFinales(t->linea.cod) !=
                                   common::sinBlancosFinales(rs["det_cod"].str()) ||
                               t->linea.cantidad.abs() < rs["det_cantidad_leg"].decimal().abs()))
        throw ComprobanteRechazado(kLegalizada);
    }
  }

  // A production row of the capture (a lot row's attributes, a measure): a
  // new line's side row for the kernel, or a kept line's for the operation.
  struct FilaProduccion {
    std::vector<common::Campo> campos;
    std::string json;  // its columns as JSON members, without its line
  };
  enum class Tipo { Texto, Cifra, Entero };
  struct Columna {
    const char* destino;
    const char* origen;
    Tipo tipo;
  };

  // The work rows of `origen` of each work line, in their order, with the
  // columns `fijas` give every row besides.
  std::map<long long, std::vector<FilaProduccion>> filasProduccion(
      const char* origen, const char* orden, std::initializer_list<Columna> columnas,
      const std::vector<std::pair<const char*, std::string>>& fijas) const {
    std::string sql = "SELECT tmp_id_det";
    for (const Columna& c : columnas) sql += std::string(", ") + c.origen;
    sql += std::string(" FROM ") + origen + " WHERE tmp_id = ? ORDER BY " + orden;
    std::map<long long, std::vector<FilaProduccion>> filas;
    for (data::Recordset rs(conn, sql, {p.tmpId}); !rs.eof(); rs.moveNext()) {
      FilaProduccion f;
      for (const auto& [columna, valor] : fijas) {
        f.campos.push_back({columna, valor});
        f.json += std::string(",\"") + columna + "\":" + textoJson(valor);
      }
      for (const Columna& c : columnas) {
        const data::Field v = rs[c.origen];
        if (c.tipo == Tipo::Texto) {
          f.campos.push_back({c.destino, v.str()});
          f.json += std::string(",\"") + c.destino + "\":" + textoJson(v.str());
        } else if (c.tipo == Tipo::Entero) {
          f.campos.push_back({c.destino, v.int64()});
          f.json += std::string(",\"") + c.destino + "\":" + std::to_string(v.int64());
        } else {
          f.campos.push_back({c.destino, v.decimal()});
          f.json += std::string(",\"") + c.destino + "\":" + v.decimal().toString();
        }
      }
      filas[rs["tmp_id_det"].int64()].push_back(std::move(f));
    }
    return filas;
  }

  // The lot rows' attributes of the lines with lot 1 and the measures of the
  // lines with serial 1, by work line.
  std::map<long long, std::vector<FilaProduccion>> atributos() const {
    const std::string fecha = textoFecha(p.fecha);
    return filasProduccion("tmp_detalle_lot", "tmp_reg",
                           {{"lot_famp1_id", "tmp_famp1_id", Tipo::Entero},
                            {"lot_famp1_tip", "tmp_famp1_tip", Tipo::Texto},
                            {"lot_famp1_texto", "tmp_famp1_texto", Tipo::Texto},
                            {"lot_famp1_check", "tmp_famp1_check", Tipo::Entero},
                            {"lot_famp1_combo", "tmp_famp1_combo", Tipo::Texto},
                            {"lot_famp1_idimg", "tmp_famp1_idimg", Tipo::Entero}},
                           {{"lot_fecven", fecha}, {"lot_fecprod", fecha}});
  }
  std::map<long long, std::vector<FilaProduccion>> medidas() const {
    return filasProduccion("tmp_detalle_med", "tmp_id_med",
                           {{"med_cantidad", "tmp_cantidad", Tipo::Cifra},
                            {"med_ancho", "tmp_ancho", Tipo::Cifra},
                            {"med_ancho_min", "tmp_ancho_min", Tipo::Cifra},
                            {"med_alto", "tmp_alto", Tipo::Cifra},
                            {"med_alto_min", "tmp_alto_min", Tipo::Cifra},
                            {"med_m2", "tmp_m2", Tipo::Cifra},
                            {"med_mando", "tmp_mando", Tipo::Texto},
                            {"med_apertura", "tmp_apertura", Tipo::Texto},
                            {"med_nlam", "tmp_nlam", Tipo::Entero},
                            {"med_clam", "tmp_clam", Tipo::Texto},
                            {"med_colorr", "tmp_colorr", Tipo::Texto},
                            {"med_observa", "tmp_observa", Tipo::Texto}},
                           {});
  }

  // The new lines' production rows as the kernel's side rows of the lines.
  void produccionNueva(const std::vector<Linea>& nuevas, common::Documento& d) const {
    const auto lateral = [&](const char* tabla, const char* paso,
                             const std::map<long long, std::vector<FilaProduccion>>& filas,
                             bool (*cual)(const Linea&)) {
      common::FilasLaterales lat{.tabla = tabla, .paso = paso, .porLinea = true};
      for (std::size_t i = 0; i < nuevas.size(); ++i)
        if (const auto f = filas.find(nuevas[i].idTmp); cual(nuevas[i]) && f != filas.end())
          for (const FilaProduccion& x : f->second)
            lat.filas.push_back({.linea = i, .campos = x.campos});
      if (!lat.filas.empty()) d.laterales.push_back(std::move(lat));
    };
    lateral("movinv_lot_YYYY", "ALMACENAR-DETALLE-PE", atributos(), conLote);
    lateral("movinv_med_YYYY", "ALMACENAR-DETALLE-ME", medidas(), conMedidas);
  }

  // The stored lines rewritten in place with their production rows by the
  // kernel's operation (sp_kernel_cambiar_lineas), beside the new ones the
  // kernel wrote (`idsNuevas`), and FRMPEDIDO's kept lines' taxes taken again.
  // Answers the det_id of every work line in the lines' order.
  std::vector<std::uint64_t> lineas(const std::vector<LineaTrabajo>& todas,
                                    const std::vector<std::uint32_t>& idsNuevas) {
    std::vector<std::uint64_t> ids;
    std::vector<std::pair<long long, std::uint64_t>> guardadas;
    std::string json, lotes, medidasJson;
    const auto deLaLinea = [](std::string& destino, std::uint32_t det,
                              const std::map<long long, std::vector<FilaProduccion>>& filas,
                              long long idTmp) {
      if (const auto f = filas.find(idTmp); f != filas.end())
        for (const FilaProduccion& x : f->second)
          destino += std::string(destino.empty() ? "" : ",") + "{\"det\":" + std::to_string(det) +
                     x.json + "}";
    };
    std::size_t k = 0;
    const auto conAtributos = atributos();
    const auto conMedida = medidas();
    for (const auto& t : todas) {
      if (t.detId == 0) {
        ids.push_back(idsNuevas[k++]);
        continue;
      }
      const Linea& l = t.linea;
      json += std::string(json.empty() ? "" : ",") + "{\"det\":" + std::to_string(t.detId) +
              ",\"ven\":" + std::to_string(t.venId) + ",\"cod\":" + textoJson(l.cod) +
              ",\"cantidad\":" + l.cantidad.toString() + ",\"codiva\":" + textoJson(l.codiva) +
              ",\"poriva\":" + l.poriva.toString() + ",\"inciva\":" + std::to_string(l.inciva) +
              ",\"codico\":" + textoJson(l.codico) + ",\"porico\":" + l.porico.toString() +
              ",\"incico\":" + std::to_string(l.incico) +
              ",\"comenta\":" + textoJson(common::primeros(l.comenta, 150)) +
              ",\"lot\":" + std::to_string(l.lot) + ",\"ser\":" + std::to_string(l.ser) +
              ",\"valoru\":" + l.valoru.toString() + ",\"valort\":" + l.valort.toString() +
              // FRMPEDIDO2's sale rows leave the currency total to the table.
              (p.lineasDeRutina ? ",\"valortm\":" + l.valort.toString() : std::string()) +
              ",\"baseimp\":" + l.baseimp.toString() +
              ",\"iva\":" + l.baseimp.mul(l.poriva, 6).div(Decimal(100), 2).toString() +
              ",\"concepto\":" + textoJson(l.comenta) + ",\"mon\":" + textoJson(l.mon) + "}";
      if (conLote(l)) deLaLinea(lotes, t.detId, conAtributos, l.idTmp);
      if (conMedidas(l)) deLaLinea(medidasJson, t.detId, conMedida, l.idTmp);
      ids.push_back(t.detId);
      guardadas.emplace_back(l.idTmp, t.detId);
    }
    if (!guardadas.empty()) {
      contexto = "ALMACENAR-DETALLE-IN";
      {
        data::Recordset rs(conn, "CALL sp_kernel_cambiar_lineas(?, ?, ?, 'PED', ?, ?, ?)",
                           {p.empresa, ano, g.cabId, p.usuario, "[" + json + "]",
                            "{\"lotes\":[" + lotes + "],\"medidas\":[" + medidasJson + "]}"});
        if (rs.eof() || static_cast<std::size_t>(rs["halladas"].int64()) != guardadas.size())
          throw ComprobanteRechazado(kModificado);
      }
      if (p.lineasDeRutina) {
        contexto = "ALMACENAR-IMPUESTOS-";
        conn.execute("CALL sp_kernel_impuestos_documento(?, ?, ?, ?, ?, 'V')",
                     {p.empresa, ano, p.tmpId, g.cabId, pares(guardadas)});
      }
    }
    return ids;
  }

  // A Factura carrying what the shared patient and legalisation steps read.
  Factura comoFactura() const {
    Factura f;
    f.empresa = p.empresa;
    f.tipo = p.tipo;
    f.fecha = p.fecha;
    f.paciente = p.paciente;
    f.legaliza.fuentes = p.legalizadas;
    f.legaliza.cierraFuentes = false;
    return f;
  }
};

}  // namespace

PedidoGrabado escribirPedido(data::Connection& conn, const Pedido& p, std::string& contexto) {
  PedidoGrabado hecho;
  const auto trabajo = [&](data::Transaction& tx) {
    Pedidos e{conn, p, contexto, p.fecha / 10000, {}};
    e.capturaVigente();
    const auto todas = e.leerLineas();
    if (p.cabId != 0) e.legalizadasIntactas(todas);
    std::vector<Linea> nuevas;
    for (const auto& t : todas)
      if (t.detId == 0) nuevas.push_back(t.linea);
    const common::Documento d = e.documento(nuevas);
    const common::DocumentoGrabado g = p.cabId == 0
                                           ? common::grabarDocumento(tx, d, contexto)
                                           : common::cambiarDocumento(tx, d, e.cambio(), contexto);
    // FRMPEDIDO's lines record their taxes; FRMPEDIDO2's keep only their
    // tax codes and rates.
    if (p.lineasDeRutina) impuestosDeLineas(conn, e.destino(), g.cabId, nuevas, g.lineas, contexto);
    e.g.cabId = g.cabId;
    e.g.numero = g.numero;
    e.lineas(todas, g.lineas);
    if (!p.legalizadas.empty()) {
      contexto = "LEGALIZA-COTIZACION";
      pasos::legalizar(conn, e.comoFactura(), e.g.cabId, e.g.numero);
    }
    if (p.anticipo && p.anticipo->valor > Decimal(0)) {
      contexto = "Toma datos RDC";
      e.g.recibo = anticipoPedido(tx, p.empresa, e.ano, e.g.cabId, p.anticipo->cuenta,
                                  p.anticipo->fpago, p.anticipo->valor);
    }
    // The measures are in the year's table now; the capture's header and
    // lines go when the form closes.
    contexto = "ELIMINAR-TEMPORAL";
    conn.execute("DELETE FROM tmp_detalle_med WHERE tmp_id = ?", {p.tmpId});
    hecho = e.g;
  };
  if (p.token.empty() || p.cabId != 0) {
    data::runUnitOfWork(conn, trabajo);
    return hecho;
  }
  const common::GrabadoConToken t = common::grabarConToken(
      conn, {common::kTokenDocumento, p.empresa, p.fecha / 10000, p.token}, trabajo);
  if (t.antes || t.trasPerdida) hecho = {t.id, common::sinBlancosFinales(t.numero), {}, true};
  return hecho;
}

Recibo anticipoPedido(data::Transaction& tx, std::uint32_t empresa, int ano, std::uint32_t cabId,
                      const std::string& cuenta, int fpago, const Decimal& valor) {
  data::Connection& conn = tx.connection();
  constexpr const char* kSinRecibo = "No hay comprobante o cuenta para registrar el anticipo";
  std::string tipo, cuentaAnticipo;
  {
    data::Recordset rs(conn,
                       "SELECT com_cod FROM mae_comprobantes WHERE empresa = ? AND com_rdc = 1 "
                       "ORDER BY com_cod LIMIT 1",
                       {empresa});
    if (!rs.eof()) tipo = rs["com_cod"].str();
  }
  {
    data::Recordset rs(conn,
                       "SELECT teskalmskcod2(puc_cod, puc_desc) AS c FROM mae_puc WHERE empresa = "
                       "? AND puc_ano = ? AND puc_tipo_antc = 1 AND puc_ma = 'aux' ORDER BY "
                       "puc_cod LIMIT 1",
                       {empresa, ano});
    if (!rs.eof()) cuentaAnticipo = rs["c"].str();
  }
  if (tipo.empty() || cuentaAnticipo.empty()) throw ComprobanteRechazado(kSinRecibo);
  data::Recordset cab(conn,
                      "SELECT cab_tip, cab_num, cab_nit, cab_suc, cab_cen, modif_usuario, "
                      "DATE_FORMAT(cab_fec, '%Y%m%d') AS f FROM " +
                          data::yearTable("movinv_cab_", ano) + " WHERE empresa = ? AND cab_id = ?",
                      {empresa, cabId});
  if (cab.eof()) throw ComprobanteRechazado(kModificado);
  const std::string pedTipo = cab["cab_tip"].str(), pedNumero = cab["cab_num"].str();
  const std::uint64_t nit = static_cast<std::uint64_t>(cab["cab_nit"].int64());
  const std::string suc = cab["cab_suc"].str(), cen = cab["cab_cen"].str();
  const int fecha = std::stoi(cab["f"].str());
  const std::string usuario = cab["modif_usuario"].str();  // who saved the order
  cab.close();

  common::Comprobante c;
  c.empresa = empresa;
  c.origen = common::origen::kPedidos;
  c.origenId = cabId;
  c.tipo = tipo;
  c.numerar = true;
  c.fecha = fecha;
  c.usuario = usuario;
  c.tercero = nit;
  c.concepto = "Anticipo pedido " + pedTipo + " " + pedNumero;
  common::LineaComprobante debito;
  debito.cuenta = cuenta;
  debito.tercero = nit;
  debito.sucursal = suc;
  debito.centro = cen;
  debito.concepto = c.concepto;
  debito.debito = valor;
  debito.formaPago = fpago;
  // As a cash receipt: what was received is its payment line, the advance
  // the line it settles (the receipt's print reads them so).
  debito.tipoLinea = "pag";
  common::LineaComprobante credito = debito;
  credito.cuenta = cuentaAnticipo;
  credito.debito = Decimal(0);
  credito.credito = valor;
  credito.formaPago = 0;
  credito.tipoLinea = "det";
  credito.documento = common::DocumentoControl{pedTipo, pedNumero, 0};
  c.lineas = {debito, credito};
  const common::ComprobanteGrabado r = common::grabarComprobante(tx, c);
  return {tipo, r.numero, r.id};
}

}  // namespace teskal::sales::grabar
