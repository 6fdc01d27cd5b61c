// The delivery note written in one transaction: nothing of it stays when any
// step fails or is refused, and a retry stores it once.
#include "sales/documento/remision_grabar.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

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
using common::recortar;
using common::textoJson;

constexpr const char* kTablasAno[] = {"movinv_cab_",       "movinv_det_", "movinv_ven_",
                                      "movinv_ser_",       "movinv_lot_", "movinv_ent_",
                                      "movinv_quorvantis_"};

// The invoice's legalisation and patient steps read these fields.
Factura comoFactura(const Remision& r) {
  Factura f;
  f.empresa = r.empresa;
  f.tipo = r.tipo;
  f.fecha = r.fecha;
  f.legaliza = r.legaliza;
  f.paciente = r.paciente;
  return f;
}

// What only a delivery note writes besides the kernel's document.
struct Remisiones {
  data::Connection& conn;
  const Remision& r;
  std::string& contexto;
  int ano;

  std::string tabla(const char* prefijo) const { return data::yearTable(prefijo, ano); }

  void capturaVigente() { common::capturaVigente(conn, contexto, r.tmpId); }

  // The goods leave: issued quantity and cost negative, sale values and lot
  // quantities as captured.
  common::Documento documento() const {
    common::Documento d = common::documentoDeCaptura(r);
    d.numero = r.numero;
    d.numerar = r.numerar;
    // A counter of 0 gives a blank number and moves to 1; a blank typed
    // number is stored as typed.
    d.numeroEnBlanco = true;
    d.ctrlVence = r.fecha;
    // Its header's stamps and its lines' carry the date only.
    d.fechaSola = true;
    d.fechaSolaLineas = true;
    d.otros = {{"cab_zon", r.zon}, {"cab_ven", r.vendedor}};
    // The customer's delivery branch and the work order legalised are the
    // travel agency's note's alone.
    if (r.viajes) {
      d.otros.push_back({"cab_nit_suc", r.nitSuc});
      d.otros.push_back({"cab_leg_tip", r.legTip});
      d.otros.push_back({"cab_leg_num", r.legNum});
    }
    d.token = r.token;
    // The delivery note's rows are each one insert: a failure is named by
    // the last column its row sets.
    if (!r.viajes) {
      d.pasos.cabeza = "modif_usuario";
      d.pasos.lineas = "modif_usuario";
      d.pasos.series = "ser_anom";
      d.pasos.lotes = "lot_cantidad";
    }
    // Only the travel agency's note asks for the customer's purchase order;
    // it stores its payment form blank.
    if (!r.odcFec.empty()) {
      d.otros.push_back({"cab_odc", common::primeros(r.odc, 20)});
      d.otros.push_back({"cab_odc_fec", r.odcFec});
    }
    if (r.viajes) d.otros.push_back({"cab_forma_pago", std::string()});
    if (auto e = filasEntrega(r.entrega)) d.laterales.push_back(std::move(*e));
    if (auto p = pasos::filasPaciente(comoFactura(r))) d.laterales.push_back(std::move(*p));
    contexto = "ALMACENAR-DETALLE-IN";
    std::vector<Linea> lineas = r.lineas;
    if (!r.moneda.empty())
      for (Linea& l : lineas) l.mon = r.moneda;
    lineasDelDocumento(conn, destino(), lineas, d, contexto);
    return d;
  }

  DestinoLineas destino() const {
    return {.empresa = r.empresa,
            .ano = ano,
            .tmpId = r.tmpId,
            .signo = -1,
            .loteSinSigno = true,
            .usaKwx = r.usaKwx,
            .anchoKwx = r.anchoKwx,
            // The note's line keeps its whole comment; the travel note's, 150.
            .anchoComentario = r.viajes ? 150u : 500u,
            .columnas = r.viajes ? kColumnasRemisionViajes : kColumnasRemision,
            // The travel note writes its sales row and print lines under
            // the sales row's update; the note names its sales row by the
            // column it sets last.
            .pasos = r.viajes ? kPasosLineasViajes : PasosLineas{.ventas = "ven_concepto"}};
  }

  // The electronic sending counter moves with the type's own counter.
  void envio() {
    if (!r.avanzaEnvio || !r.numerar) return;
    contexto = "SACAR-PROXIMO-COMPRO";
    conn.execute(
        "UPDATE mae_comprobantes SET com_fe_envio = com_fe_envio + 1 WHERE empresa = ? AND "
        "com_cod = ?",
        {r.empresa, r.tipo});
  }

  // The source of a moved line has no step name of its own: a failure there
  // is named by the last column the line's own rows set (its last lot row,
  // its last serial, else its sales row), or by the lot or serial step that
  // found no row.
  static const char* pasoDeLaLinea(const common::Documento& d, const Linea& l, std::size_t i) {
    const auto tiene = [i](const auto& filas) {
      return std::any_of(filas.begin(), filas.end(), [i](const auto& f) { return f.linea == i; });
    };
    if (l.lot == 1) return tiene(d.lotes) ? "lot_cantidad" : "ALMACENAR-DETALLE-LO";
    if (l.ser == 1) return tiene(d.series) ? "ser_anom" : "ALMACENAR-DETALLE-SE";
    return "ven_concepto";
  }

  // Each moved line's quantity back on the saved note's line it came from:
  // that line, of the note's company and year and the same product, locked
  // and kept on its side of zero, then brought towards zero by the kernel's
  // operation (sp_kernel_trasladar_remision), which a failure names as the
  // last moved line. A source no such line is changes nothing: the goods
  // leave with the new note all the same. One the move would bring past zero
  // refuses the note: a delivery line left positive would count goods come
  // back that never did.
  void origenes(const common::Documento& d) {
    const std::string det = tabla("movinv_det_");
    std::map<std::uint64_t, Decimal> movido;
    std::string lineas;
    for (std::size_t i = 0; i < r.lineas.size() && i < r.origenes.size(); ++i) {
      if (r.origenes[i] == 0) continue;
      const Linea& l = r.lineas[i];
      contexto = pasoDeLaLinea(d, l, i);
      Decimal& antes = movido[r.origenes[i]];
      {
        data::Recordset rs(conn,
                           "SELECT d.det_cantidad, d.det_cod FROM " + det + " d JOIN " +
                               tabla("movinv_cab_") +
                               " c ON c.cab_id = d.cab_id AND c.empresa = ? WHERE d.det_id = ? "
                               "FOR UPDATE",
                           {r.empresa, r.origenes[i]});
        if (rs.eof() || rs["det_cod"].str() != l.cod) continue;
        if (rs["det_cantidad"].decimal() + antes + l.cantidad > Decimal(0))
          throw ComprobanteRechazado(kOrigenSinCantidad);
      }
      antes = antes + l.cantidad;
      lineas += std::string(lineas.empty() ? "" : ",") +
                "{\"det\":" + std::to_string(r.origenes[i]) + ",\"cod\":" + textoJson(l.cod) +
                ",\"cantidad\":" + l.cantidad.toString() + "}";
    }
    if (lineas.empty()) return;
    conn.execute("CALL sp_kernel_trasladar_remision(?, ?, ?)",
                 {r.empresa, ano, "[" + lineas + "]"});
  }
};

}  // namespace

bool tablasDelAno(data::Connection& conn, int ano) {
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
  return rs[0].int64() == static_cast<long long>(std::size(kTablasAno));
}

RemisionGrabada escribirRemisionEn(data::Transaction& tx, const Remision& r,
                                   std::string& contexto) {
  data::Connection& conn = tx.connection();
  Remisiones e{conn, r, contexto, r.fecha / 10000};
  e.capturaVigente();
  if (!tablasDelAno(conn, e.ano)) throw ComprobanteRechazado(kAnoSinTablas);
  e.envio();
  const common::Documento d = e.documento();
  const common::DocumentoGrabado g = common::grabarDocumento(tx, d, contexto);
  e.origenes(d);
  const Factura f = comoFactura(r);
  contexto = "ACTUALIZAR-DETALLES-";
  pasos::legalizar(conn, f, g.cabId, g.numero, "Remisión");
  contexto = "ELIMINAR-TEMPORAL";
  conn.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {r.tmpId});
  return {g.cabId, g.numero};
}

RemisionGrabada escribirRemision(data::Connection& conn, const Remision& r, std::string& contexto) {
  RemisionGrabada hecha;
  const auto trabajo = [&](data::Transaction& tx) { hecha = escribirRemisionEn(tx, r, contexto); };
  if (r.token.empty()) {
    data::runUnitOfWork(conn, trabajo);
    return hecha;
  }
  const common::GrabadoConToken t = common::grabarConToken(
      conn, {common::kTokenDocumento, r.empresa, r.fecha / 10000, r.token}, trabajo);
  if (t.antes || t.trasPerdida) hecha = {t.id, recortar(t.numero), true};
  return hecha;
}

Captura leerCabeza(data::Connection& conn, Remision& r, bool deLaZona) {
  data::Recordset rs(
      conn,
      std::string("SELECT t.tmp_comp, t.tmp_numero, DATE_FORMAT(t.tmp_fecha, '%Y%m%d') AS f, ") +
          (deLaZona ? "IFNULL(z.sucursal, '') AS tmp_suc, IFNULL(z.centro, '') AS tmp_cen, "
                    : "t.tmp_suc, t.tmp_cen, ") +
          "t.tmp_zon, c.com_cod, c.com_controla FROM tmp_cabeza t LEFT JOIN "
          "mae_comprobantes c ON c.empresa = t.tmp_empresa AND c.com_cod = t.tmp_comp "
          "LEFT JOIN mae_zonas z ON z.empresa = t.tmp_empresa AND z.cod = t.tmp_zon "
          "WHERE t.tmp_id = ?",
      {r.tmpId});
  if (rs.eof()) return Captura::NoExiste;
  r.tipo = recortar(rs["tmp_comp"].str());
  // No type, blank included, the company does not hold.
  if (rs["com_cod"].isNull()) return Captura::SinComprobante;
  // The travel note (its header not taken from the zone) stores a typed
  // number as it stood, its leading blanks kept.
  r.numero = deLaZona ? recortar(rs["tmp_numero"].str())
                      : common::sinBlancosFinales(rs["tmp_numero"].str());
  r.fecha = rs["f"].isNull() ? 0 : static_cast<int>(rs["f"].int64());
  r.suc = rs["tmp_suc"].str();
  r.cen = rs["tmp_cen"].str();
  r.zon = recortar(rs["tmp_zon"].str());
  r.numerar = !rs["com_controla"].isNull() && rs["com_controla"].int64() == 1;
  return Captura::Leida;
}

namespace {

// The travel line's base: its value, or, where its price includes a tax,
// its value less its discount over one plus the included rates (their sum
// kept in two whole digits), cut to four decimals, without sign.
Decimal baseRemisionViajes(const Linea& l) {
  const bool iva = l.poriva > Decimal() && l.inciva == 1;
  const bool ico = l.porico > Decimal() && l.incico == 1;
  if (!iva && !ico) return l.valort.abs();
  Decimal tasa =
      (iva ? l.poriva.truncate(2) : Decimal()) + (ico ? l.porico.truncate(2) : Decimal());
  tasa -= Decimal(tasa.truncate(0).toInt64() / 100 * 100);
  const Decimal divisor = Decimal(1) + tasa.div(Decimal(100), 4);
  return (l.valort - l.valdesc).div(divisor, Decimal::kScale).truncate(4).abs();
}

}  // namespace

void leerLineas(data::Connection& conn, Remision& r, bool recostear, std::string* contexto) {
  if (recostear) conn.execute("CALL sp_costear_captura(?)", {r.tmpId});
  data::Recordset rs(conn,
                     "SELECT tmp_id_det, tmp_cod, tmp_cantidad, tmp_cosuni, tmp_total, tmp_valoru, "
                     "tmp_valort, tmp_codiva, tmp_poriva, tmp_inciva, tmp_comenta, tmp_bod, "
                     "tmp_inv, tmp_ser, tmp_lot, tmp_kit, tmp_num_kit, tmp_id_ldet, tmp_pordesc, "
                     "tmp_valdesc, tmp_codico, tmp_porico, tmp_incico, ABS(tmp_baseimp) AS "
                     "base_imp, tmp_peso, tmp_dproy, tmp_nit_mandante FROM tmp_detalle_inv "
                     "WHERE tmp_id = ? ORDER BY tmp_id_det",
                     {r.tmpId});
  const auto col = [&](const char* columna) {
    if (contexto) *contexto = columna;
    return rs[columna];
  };
  for (; !rs.eof(); rs.moveNext()) {
    Linea l;
    // The note's columns first, in the work table's order; then those the
    // sale rows take besides (the taxable base the print and reports read).
    l.idTmp = col("tmp_id_det").int64();
    l.cod = recortar(col("tmp_cod").str());
    l.cantidad = col("tmp_cantidad").decimal().truncate(3);
    l.cosuni = col("tmp_cosuni").decimal().abs().truncate(2);
    l.total = col("tmp_total").decimal().truncate(2);
    l.valoru = col("tmp_valoru").decimal().abs().truncate(r.viajes ? 4 : 2);
    l.valort = col("tmp_valort").decimal().truncate(2);
    l.codiva = recortar(col("tmp_codiva").str());
    l.poriva = col("tmp_poriva").decimal().abs();
    l.inciva = static_cast<int>(col("tmp_inciva").int64());
    l.comenta = col("tmp_comenta").str();
    l.bod = static_cast<int>(col("tmp_bod").int64());
    l.inv = static_cast<int>(col("tmp_inv").int64());
    l.ser = static_cast<int>(col("tmp_ser").int64());
    l.lot = static_cast<int>(col("tmp_lot").int64());
    l.kit = recortar(col("tmp_kit").str());
    l.numKit = recortar(col("tmp_num_kit").str());
    // The travel note's tmp_id_ldet holds the work row shown when the line
    // was added, no stored line: taken as a source, it could lower a real
    // line of another note that has that id or refuse the note.
    r.origenes.push_back(r.viajes ? 0 : static_cast<std::uint64_t>(col("tmp_id_ldet").int64()));
    l.pordesc = Decimal::parse(col("tmp_pordesc").str()).value_or(Decimal()).abs();
    l.valdesc = col("tmp_valdesc").decimal().abs();
    l.codico = recortar(col("tmp_codico").str());
    l.porico = col("tmp_porico").decimal().abs();
    l.incico = static_cast<int>(col("tmp_incico").int64());
    l.baseimp = r.viajes ? baseRemisionViajes(l) : col("base_imp").decimal();
    l.peso = col("tmp_peso").decimal();
    l.proy = recortar(col("tmp_dproy").str());
    l.mandante = static_cast<std::uint64_t>(col("tmp_nit_mandante").int64());
    r.lineas.push_back(std::move(l));
  }
}

}  // namespace teskal::sales::grabar
