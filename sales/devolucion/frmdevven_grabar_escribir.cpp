// The note written in one transaction: nothing of it stays when any step
// fails, the counters included.
#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/comprobante/origenes.h"
#include "common/comprobante/token_grabacion.h"
#include "common/documento/documento_captura.h"
#include "common/documento/documento_inventario.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/valpuc.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/data/year.h"
#include "sales/devolucion/frmdevven_grabar.h"

namespace teskal::sales::grabar {
namespace {

using common::ComprobanteRechazado;
using common::LineaComprobante;
using common::primeros;
using common::recortar;
using common::textoFecha;

// The engine's posting totals by the preview's line types.
struct Clase {
  const char* total;
  const char* tipo;
};
constexpr Clase kClases[] = {
    {"Subtotal", "ST"},
    {"IVA", "IV"},
    {"INC", "IC"},
    {"ICUI", "II"},
    {"Descarga Inventario", "IN"},
    {"Causa Costo de Ventas", "CS"},
};

// Whether a line of type `tipo` is a debit of a credit note: sales, taxes and
// stock come back; withholdings and cost of sales go out. A debit note posts
// the other way. Unknown for a type the table does not know.
std::optional<bool> debitoEnCredito(const std::string& tipo) {
  for (const char* t : {"ST", "IV", "IC", "II", "IN"})
    if (tipo == t) return true;
  for (const char* t : {"RF", "RV", "RC", "RR", "CS", "CXC"})
    if (tipo == t) return false;
  return std::nullopt;
}

std::string fechaSql(int yyyymmdd) {
  if (yyyymmdd < 10000101) return {};
  char t[16];
  std::snprintf(t, sizeof t, "%04d-%02d-%02d", yyyymmdd / 10000, yyyymmdd / 100 % 100,
                yyyymmdd % 100);
  return t;
}

// What only a credit or debit note does besides the kernel's document.
struct Notas {
  data::Connection& conn;
  const Nota& n;
  const std::string& conexion;
  std::string& contexto;
  int ano;
  long long tmpId = 0;
  std::vector<Linea> lineas;
  NotaGrabada g;
  std::uint64_t envio = 0;  // the type's sending counter as read

  std::string tabla(const char* prefijo) const { return data::yearTable(prefijo, ano); }

  void tipoComprobante() {
    contexto = "SACAR-PROXIMO-COMPRO";
    data::Recordset rs(conn,
                       "SELECT com_fac_tiponot, com_fe_envio FROM mae_comprobantes WHERE "
                       "empresa = ? AND com_cod = ? FOR UPDATE",
                       {n.empresa, n.tipo});
    if (rs.eof()) throw ComprobanteRechazado("Debe seleccionar un Comprobante de la lista");
    const std::string tiponot = recortar(rs["com_fac_tiponot"].str());
    g.clase = tiponot == "C" ? "C" : "D";
    g.claseXml = tiponot == "D" ? 'D' : 'C';
    // The note's files carry the sending counter as it was read.
    envio = static_cast<std::uint64_t>(rs["com_fe_envio"].int64());
    // Every note is issued electronically, the travel note's too, whatever
    // its type's technical key.
    facturaElectronica();
  }

  // An electronic note of an invoice names that invoice's electronic
  // document: one the authority never received could never be named, so it
  // is refused before it takes a number. A note without invoice is issued
  // as any other.
  void facturaElectronica() {
    if (n.facNumero == "SINFAC" || n.facId == 0) return;
    bool tiene = false;
    if (n.facFecha.size() >= 4) {
      contexto = "movinv_cab_fe";
      data::Recordset rs(conn,
                         "SELECT fe_cufe FROM movinv_cab_fe WHERE id = (SELECT MAX(id) FROM "
                         "movinv_cab_fe WHERE cab_ano = ? AND cab_id = ?)",
                         {std::stoi(n.facFecha.substr(0, 4)), n.facId});
      tiene = !rs.eof() && !recortar(rs["fe_cufe"].str()).empty();
    }
    if (!tiene)
      throw ComprobanteRechazado(
          std::string(g.clase == "C" ? "La nota crédito" : "La nota débito") +
          " no tiene la factura electrónica que afecta");
  }

  // The number before the header, a typed one refused when the year holds
  // it: the capture and the voucher carry it. The sending counter moves only
  // with a number of the type's.
  void numerar(data::Transaction& tx) {
    if (n.numerar) {
      contexto = "com_fe_envio";
      conn.execute(
          "UPDATE mae_comprobantes SET com_fe_envio = com_fe_envio + 1 WHERE empresa = ? AND "
          "com_cod = ?",
          {n.empresa, n.tipo});
    }
    contexto = "com_prox";
    // A number the year holds is refused, typed or counted (a counter behind
    // a number typed earlier would repeat it).
    // The travel note's typed number keeps its leading blanks, and one left
    // blank is stored blank.
    // A counter at 0 gives a blank number, and the save moves it to 1.
    g.numero =
        common::numerarDocumento(tx, n.empresa, n.tipo, n.viajes ? n.numero : recortar(n.numero),
                                 n.numerar, true, ano, common::CeroDelContador::enBlanco, n.viajes);
  }

  // The note names the invoice it corrects as its control document; the
  // goods come back (a credit note) or go out (a debit note) at the
  // returned lines' cost, lot quantities unsigned.
  common::Documento documento(std::vector<LineaComprobante> asiento) const {
    const bool sinFactura = n.facNumero == "SINFAC";
    common::Documento d = common::documentoDeCaptura(n);
    d.numero = g.numero;
    d.numeroLibre = false;
    // The note's stamps, its lines' too, carry the save's date alone.
    d.fechaSola = d.fechaSolaLineas = true;
    // A blank number the counter at 0 gave: the kernel moves it to 1. The
    // travel note keeps a typed one blank.
    d.numerar = n.numerar && g.numero.empty();
    d.numeroEnBlanco = g.numero.empty() && (n.numerar || n.viajes);
    d.ctrlTipo = sinFactura ? std::string() : n.facTipo;
    d.ctrlNumero = n.facNumero;
    // The travel note controlled by an invoice of blank number is its own.
    d.ctrlPropio = n.viajes && !sinFactura && recortar(n.facNumero).empty();
    d.ctrlVence = n.fecha;
    // The signatures as their columns hold them.
    for (std::string* firma : {&d.elaboro, &d.reviso, &d.aprobo}) *firma = primeros(*firma, 20);
    d.otros = {{"cab_nit_suc", n.nitSuc},
               {"cab_odc", sinFactura ? 0U : n.facId},
               {"cab_odc_fec", sinFactura ? textoFecha(n.fecha) : n.facFecha},
               {"cab_zon", n.zon},
               {"cab_ven", n.vendedor},
               {"cab_banco_recaudo", primeros(n.motivo, 100)}};
    d.asiento = common::AsientoDocumento{.origen = common::origen::kDevolucionVentas,
                                         .tercero = n.nit,
                                         .concepto = primeros(n.concepto, 100),
                                         .lineas = std::move(asiento)};
    d.pasos = {.numero = "com_prox", .asiento = "CONTABILIZAR-FORMA-D"};
    // The notes' rows are each one insert: a failure is named by the last
    // column the row sets, the sales row's by its update; the travel note's
    // header keeps the step's name.
    if (!n.viajes) d.pasos.cabeza = "modif_usuario";
    d.pasos.lineas = "modif_usuario";
    d.pasos.series = "ser_anom";
    d.pasos.lotes = "lot_cantidad";
    d.token = n.token;
    d.laterales.push_back(relacion());
    contexto = "ALMACENAR-DETALLE-IN";
    lineasDelDocumento(conn, destino(), lineas, d, contexto);
    return d;
  }

  DestinoLineas destino() const {
    return {.empresa = n.empresa,
            .ano = ano,
            .tmpId = tmpId,
            .signo = g.clase == "C" ? 1 : -1,
            .loteSinSigno = true,
            // The travel note's line keeps the product's name whole.
            .anchoComentario = n.viajes ? 500u : 150u,
            .columnas = n.viajes ? kColumnasNotaViajes : kColumnasNota,
            .pasos = PasosLineas{.ventas = "Update-ALMACENAR-DET"}};
  }

  void grabar(data::Transaction& tx, std::vector<LineaComprobante> asiento) {
    const common::DocumentoGrabado h =
        grabarDocumentoVenta(tx, documento(std::move(asiento)), contexto);
    impuestosDeLineas(conn, destino(), h.cabId, lineas, h.lineas, contexto);
    g.cabId = h.cabId;
    g.movId = h.movId;
  }

  // The returned lines as work rows of a capture of this connection, so that
  // the sales line writer and the tax engine see them as an invoice's.
  void captura() {
    contexto = "ESCRIBIR-DETALLES";
    conn.execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
        "tmp_fecha, tmp_nit, tmp_conc, tmp_suc, tmp_cen, tmp_proy, tmp_zon, tmp_ven) VALUES (?, "
        "'dvc', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {n.empresa, n.usuario, n.tipo, primeros(g.numero, 18), textoFecha(n.fecha), n.nit,
         n.concepto, n.suc, n.cen, n.proy, n.zon, n.vendedor});
    tmpId = static_cast<long long>(conn.lastIdentity());
    if (n.lineas.empty()) return;
    // One statement per table; the new capture holds only these lines, so
    // their ids come back in their order.
    std::vector<data::Value> filas;
    for (const LineaNota& ln : n.lineas) {
      const Linea& l = ln.linea;
      for (data::Value v :
           {data::Value(tmpId), data::Value(l.cod), data::Value(l.cantidad), data::Value(l.cosuni),
            data::Value(l.total), data::Value(l.valoru), data::Value(l.valort),
            data::Value(l.codiva), data::Value(l.poriva), data::Value(l.inciva),
            data::Value(primeros(l.comenta, n.viajes ? 500 : 150)), data::Value(l.bod),
            data::Value(l.inv), data::Value(l.ser), data::Value(l.lot), data::Value(l.baseimp)})
        filas.push_back(std::move(v));
    }
    conn.insertRows("tmp_detalle_inv",
                    {"tmp_id", "tmp_cod", "tmp_cantidad", "tmp_cosuni", "tmp_total", "tmp_valoru",
                     "tmp_valort", "tmp_codiva", "tmp_poriva", "tmp_inciva", "tmp_comenta",
                     "tmp_bod", "tmp_inv", "tmp_ser", "tmp_lot", "tmp_baseimp"},
                    filas);
    {
      data::Recordset rs(conn,
                         "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ? ORDER BY "
                         "tmp_id_det",
                         {tmpId});
      for (const LineaNota& ln : n.lineas) {
        if (rs.eof())
          throw ComprobanteRechazado("Las líneas de la nota no corresponden a la captura");
        lineas.push_back(ln.linea);
        lineas.back().idTmp = rs[0].int64();
        rs.moveNext();
      }
    }
    std::vector<data::Value> series, lotes;
    for (std::size_t i = 0; i < n.lineas.size(); ++i) {
      const LineaNota& ln = n.lineas[i];
      const Linea& l = lineas[i];
      if (l.ser == 1)
        for (data::Value v : {data::Value(tmpId), data::Value(l.idTmp), data::Value(ln.serie),
                              data::Value(ln.marca), data::Value(ln.motor), data::Value(ln.chasis),
                              data::Value(ln.color), data::Value(ln.anof), data::Value(ln.anom)})
          series.push_back(std::move(v));
      if (l.lot == 1) {
        const std::string vence = fechaSql(ln.venceLote);
        const data::Value fecha = vence.empty() ? data::Value() : data::Value(vence);
        for (data::Value v : {data::Value(tmpId), data::Value(l.idTmp), data::Value(ln.lote), fecha,
                              fecha, data::Value(l.cantidad.abs())})
          lotes.push_back(std::move(v));
      }
    }
    if (!series.empty())
      conn.insertRows("tmp_detalle_ser",
                      {"tmp_id", "tmp_id_det", "tmp_serie", "tmp_marca", "tmp_motor", "tmp_chasis",
                       "tmp_color", "tmp_anof", "tmp_anom"},
                      series);
    if (!lotes.empty())
      conn.insertRows(
          "tmp_detalle_lot",
          {"tmp_id", "tmp_id_det", "tmp_lote", "tmp_fecprod", "tmp_fecven", "tmp_cantidad"}, lotes);
  }

  CUENTA_VAL_T validarCuenta(const std::string& cuenta) {
    records::Text<1> grupo, valido("S");
    CUENTA_VAL_T resultado;
    common::Mensaje mensaje;
    records::Digits<9> empresa;
    empresa = n.empresa;
    VALPUC(records::Text<3>("MOV"), records::Text<200>(conexion), empresa,
           records::Text<4>(std::to_string(ano)), records::Text<20>(cuenta), grupo, resultado,
           valido, mensaje);
    if (!(valido == "S")) throw ComprobanteRechazado("Cuenta " + cuenta + ": " + mensaje.trimmed());
    return resultado;
  }

  // The engine's amount of each account and line type for the returned lines.
  std::map<std::pair<std::string, std::string>, Decimal> totalesMotor() {
    std::map<std::pair<std::string, std::string>, Decimal> t;
    data::Recordset rs(conn, "CALL sp_totales_tmpven(?, ?, ?, 'V', 'C', 0, 0, 0)",
                       {n.empresa, ano, tmpId});
    for (; !rs.eof(); rs.moveNext()) {
      const std::string total = rs["tmp_tipotot"].str();
      for (const Clase& c : kClases)
        if (total == c.total)
          t[{recortar(rs["tmp_cuenta"].str()), c.tipo}] += rs["tmp_valor"].decimal().abs();
    }
    return t;
  }

  // The side of a type the table does not give: opposite to the invoice's
  // own line of that account and type (the preview keeps the type's first
  // letters); a note without one reverses a sale.
  bool debitoSinTabla(const std::string& cuenta, const std::string& tipo) {
    if (n.facId != 0) {
      data::Recordset rs(conn,
                         "SELECT IFNULL(SUM(d.lmov_debito), 0) AS db, IFNULL(SUM(d.lmov_credito), "
                         "0) AS cr FROM " +
                             tabla("movctb_det_") + " d JOIN " + tabla("movctb_cab_") +
                             " c ON c.id = d.mov_id WHERE c.empresa = ? AND c.mov_origen = "
                             "'ven' AND c.mov_origen_id = ? AND d.lmov_cta = ? AND "
                             "d.lmov_tiplin LIKE CONCAT(?, '%')",
                         {n.empresa, n.facId, cuenta, tipo});
      const Decimal db = rs["db"].decimal(), cr = rs["cr"].decimal();
      if (db != cr) return cr > db;
    }
    return g.clase == "C";
  }

  // The voucher's lines, from the preview and the tax engine's amounts of
  // the capture's lines.
  std::vector<LineaComprobante> asiento() {
    contexto = "CONTABILIZAR-FORMA-D";
    const bool credito = g.clase == "C";
    // The corrected invoice as the control document of every line that asks
    // for one: the note crosses what the invoice left under it. A note that
    // corrects none names itself.
    const common::DocumentoControl propio{n.tipo, g.numero, n.fecha};
    const common::DocumentoControl factura =
        n.facNumero != "SINFAC" && !n.facTipo.empty()
            ? common::DocumentoControl{n.facTipo, n.facNumero, n.fecha}
            : propio;
    const std::string concepto = primeros(n.concepto, 100);
    std::map<std::string, CUENTA_VAL_T> flags;
    const auto cuentaValida = [&](const std::string& cuenta) -> const CUENTA_VAL_T& {
      auto it = flags.find(cuenta);
      if (it == flags.end()) it = flags.emplace(cuenta, validarCuenta(cuenta)).first;
      return it->second;
    };
    const auto linea = [&](const std::string& cuenta, bool debito, const Decimal& valor,
                           const std::string& tipo) {
      const CUENTA_VAL_T& c = cuentaValida(cuenta);
      LineaComprobante l = common::lineaDelDocumento(n, cuenta, tipo, concepto);
      (debito ? l.debito : l.credito) = valor;
      if (c.puc_doc.value() != 0) l.documento = factura;
      if (c.puc_tipo_banco.value() != 0)
        l.banco = common::DatosBanco{n.tipo, g.numero, 0, primeros(n.nombreCliente, 100)};
      return std::make_pair(std::move(l), c.puc_bp.value() != 0);
    };

    std::vector<LineaComprobante> cb;
    // One line per non-zero row of the preview, in its order.
    struct Fila {
      std::string cuenta, tipo;
      Decimal valor, base, porc;
    };
    std::vector<Fila> filas;
    for (const FilaVista& v : n.vista) {
      const Decimal valor = v.valor.abs().truncate(2);
      const std::string cuenta = recortar(primeros(v.cuenta, 20)), tipo = recortar(v.tipo);
      if (valor.isZero()) continue;
      if (cuenta.empty())
        throw ComprobanteRechazado("La fila " + tipo + " de la contabilización no tiene cuenta");
      // The base and its percentage as non-negative amounts in cents: a
      // percentage shown as 0.4140 is stored as 0.41.
      filas.push_back(
          Fila{cuenta, tipo, valor, v.base.abs().truncate(2), v.porc.abs().truncate(2)});
    }
    // A kind takes the engine's amounts only when the engine puts it on the
    // preview's very accounts: the preview may post sales on the returns
    // accounts, where the engine's figures of the sale's accounts do not
    // belong. Rows of one account and kind keep their amounts but the last,
    // which takes what the engine leaves. VAT rows keep the preview's whole
    // amounts, each from its base and rate, as the form's total does.
    const auto motor = totalesMotor();
    const auto cuentas = [](const auto& filasDe, const std::string& tipo) {
      std::set<std::string> c;
      for (const auto& x : filasDe)
        if (x.tipo == tipo) c.insert(x.cuenta);
      return c;
    };
    std::vector<Fila> delMotor;
    for (const auto& [clave, valor] : motor)
      delMotor.push_back(Fila{clave.first, clave.second, valor, {}, {}});
    for (std::size_t i = 0; i < filas.size(); ++i) {
      Fila& f = filas[i];
      if (f.tipo == "IV") continue;
      const auto it = motor.find({f.cuenta, f.tipo});
      if (it == motor.end() || cuentas(filas, f.tipo) != cuentas(delMotor, f.tipo)) continue;
      Decimal otras;
      bool ultima = true;
      for (std::size_t k = 0; k < filas.size(); ++k) {
        if (k == i || filas[k].cuenta != f.cuenta || filas[k].tipo != f.tipo) continue;
        if (k > i) ultima = false;
        otras += filas[k].valor;
      }
      if (ultima) f.valor = (it->second - otras).abs().truncate(2);
    }
    std::vector<LineaComprobante> resto;
    Decimal saldo;  // debits less credits of the lines after the receivable
    const std::string cuentaDescuento = recortar(n.cuentaDescuento);
    // A full return (reason 2) copies the invoice's discount lines on the
    // accounts the invoice posted them to, which need not be the discount
    // account cut to its level: the discount is reversed there, once.
    const bool devolucionTotal = n.motivo.rfind('2', 0) == 0;
    bool descuentoEnVista = false;
    for (Fila& f : filas) {
      if (f.valor.isZero()) continue;
      const auto lado = debitoEnCredito(f.tipo);
      const bool debito = lado ? *lado == credito : debitoSinTabla(f.cuenta, f.tipo);
      auto [l, conBase] = linea(f.cuenta, debito, f.valor, f.tipo);
      if (conBase) l.base = common::BaseRetencion{f.base, f.porc};
      saldo += l.debito - l.credito;
      resto.push_back(std::move(l));
      if ((f.cuenta == cuentaDescuento || devolucionTotal) && f.tipo.rfind("DS", 0) == 0)
        descuentoEnVista = true;
    }
    contexto = "CONTABILIZAR-DESCUEN";
    std::size_t reversa = 0;  // the reversal's place in the voucher, after the receivable
    if (const Decimal d = n.condicionado.abs().truncate(2); !d.isZero() && !descuentoEnVista) {
      if (cuentaDescuento.empty())
        throw ComprobanteRechazado("Falta la cuenta de descuento condicionado");
      auto [l, conBase] = linea(cuentaDescuento, !credito, d, "DSC");
      l.concepto = "REVERSA DESCUENTO CONDICIONADO NO IVA";
      (void)conBase;
      saldo += l.debito - l.credito;
      reversa = resto.size() + 1;
      resto.push_back(std::move(l));
    }
    // The receivable: the note's total on the note kind's side (a total
    // the other lines do not balance is refused by the voucher kernel).
    contexto = "CONTABILIZAR-FORMA-D";
    auto [cxc, conBase] = linea(n.cuentaTotal, !credito, n.total.abs().truncate(2), "CXC");
    (void)conBase;
    cb.push_back(std::move(cxc));
    for (auto& l : resto) cb.push_back(std::move(l));
    // The lines in their order; the discount's reversal repeats the order
    // of the line before it.
    for (std::size_t i = 0; i < cb.size(); ++i)
      cb[i].orden = i == reversa && i > 0 ? *cb[i - 1].orden : static_cast<int>(i) + 1;
    return cb;
  }

  // The travel note's voucher: the note's total on the CboPuc account, then
  // each preview row of a value on the side its kind takes, a kind the
  // table does not know at zero; the conditional discount's reversal on the
  // credit side repeating the last order. Where those zero lines would leave
  // the voucher unbalanced (an Art. 114-1 withholding the total took out,
  // say), which the kernel refuses, the rows of those kinds take their value
  // on their side, and the receivable what the other lines leave if that is
  // not enough.
  std::vector<LineaComprobante> asientoViajes() {
    contexto = "CONTABILIZAR-FORMA-D";
    const bool credito = g.clase == "C";
    // The control document as the header stores it: an invoice of blank
    // number makes it the note's own number.
    const std::string numeroControl =
        n.facNumero != "SINFAC" && recortar(n.facNumero).empty() ? g.numero : n.facNumero;
    const common::DocumentoControl factura =
        n.facNumero != "SINFAC" && !n.facTipo.empty()
            ? common::DocumentoControl{n.facTipo, numeroControl, n.fecha}
            : common::DocumentoControl{"", numeroControl, n.fecha};
    const std::string concepto = primeros(n.concepto, 100);
    std::map<std::string, CUENTA_VAL_T> flags;
    const auto linea = [&](const std::string& cuenta, const std::string& tipo, int orden) {
      auto it = flags.find(cuenta);
      if (it == flags.end()) it = flags.emplace(cuenta, validarCuenta(cuenta)).first;
      LineaComprobante l = common::lineaDelDocumento(n, cuenta, tipo, concepto);
      l.orden = orden;
      if (it->second.puc_doc.value() != 0) l.documento = factura;
      if (it->second.puc_tipo_banco.value() != 0)
        l.banco = common::DatosBanco{n.tipo, g.numero, 0, primeros(n.nombreCliente, 100)};
      return std::make_pair(std::move(l), it->second.puc_bp.value() != 0);
    };
    std::vector<LineaComprobante> cb;
    int orden = 1;
    cb.push_back(linea(n.cuentaTotal, "CXC", orden).first);
    (credito ? cb.back().credito : cb.back().debito) = n.total.abs().truncate(2);
    struct SinTabla {
      std::size_t linea;
      Decimal valor;
    };
    std::vector<SinTabla> sinTabla;
    for (const FilaVista& v : n.vista) {
      const Decimal valor = v.valor.abs().truncate(2);
      const std::string tipo = recortar(v.tipo);
      if (valor.isZero() || tipo.rfind("CX", 0) == 0) continue;
      const std::string cuenta = recortar(primeros(v.cuenta, 20));
      if (cuenta.empty())
        throw ComprobanteRechazado("La fila " + tipo + " de la contabilización no tiene cuenta");
      auto [l, conBase] = linea(cuenta, tipo, ++orden);
      static const std::set<std::string> debitoEnNotaCredito{"ST", "IV", "IN"},
          creditoEnNotaCredito{"RF", "RV", "RC", "CS"};
      if (debitoEnNotaCredito.count(tipo))
        (credito ? l.debito : l.credito) = valor;
      else if (creditoEnNotaCredito.count(tipo))
        (credito ? l.credito : l.debito) = valor;
      else
        sinTabla.push_back({cb.size(), valor});
      if (conBase)
        l.base = common::BaseRetencion{v.base.abs().truncate(2), v.porc.abs().truncate(2)};
      cb.push_back(std::move(l));
    }
    contexto = "CONTABILIZAR-DESCUEN";
    if (const Decimal d = n.condicionado.abs().truncate(2); !d.isZero()) {
      if (recortar(n.cuentaDescuento).empty())
        throw ComprobanteRechazado("Falta la cuenta de descuento condicionado");
      LineaComprobante l = linea(recortar(n.cuentaDescuento), "DSC", orden).first;
      l.credito = d;
      l.concepto = "REVERSA DESCUENTO CONDICIONADO NO IVA";
      cb.push_back(std::move(l));
    }
    contexto = "CONTABILIZAR-FORMA-D";
    const auto saldo = [&] {
      Decimal s;
      for (const LineaComprobante& l : cb) s += l.debito - l.credito;
      return s;
    };
    if (saldo().isZero()) return cb;
    for (const SinTabla& x : sinTabla) {
      LineaComprobante& l = cb[x.linea];
      const auto lado = debitoEnCredito(l.tipoLinea);
      const bool debito = lado ? *lado == credito : debitoSinTabla(l.cuenta, l.tipoLinea);
      (debito ? l.debito : l.credito) = x.valor;
    }
    if (const Decimal s = saldo(); !s.isZero()) {
      LineaComprobante& cxc = cb.front();
      const Decimal resto = cxc.debito - cxc.credito - s;
      cxc.debito = resto > Decimal() ? resto : Decimal();
      cxc.credito = resto < Decimal() ? -resto : Decimal();
    }
    return cb;
  }

  // The note in the registry of invoice numbers, then the invoice it
  // corrects: the electronic note's XML names that invoice from this row.
  common::FilasLaterales relacion() const {
    common::FilasLaterales r{.tabla = "movinv_rel_facturas", .paso = "Inserta en movinv_re"};
    const auto fila = [&](const std::string& tipo, const std::string& numero,
                          const std::string& fecha) {
      r.filas.push_back({.campos = {{"empresa", n.empresa},
                                    {"tfac", tipo},
                                    {"nfac", numero},
                                    {"ffac", fecha},
                                    {"fac_zona", n.zon},
                                    {"fac_vendedor", n.vendedor},
                                    {"fac_suc", n.suc},
                                    {"fac_cen", n.cen},
                                    {"fac_proy", n.proy}}});
    };
    fila(n.tipo, g.numero, textoFecha(n.fecha));
    if (n.facNumero != "SINFAC") fila(n.facTipo, n.facNumero, n.facFecha);
    return r;
  }

  void electronica() {
    g.fe =
        fe::crearRegistro(conn, n.empresa, n.tipo, n.nitEmpresa, ano, g.cabId, contexto, n.progreso,
                          g.clase == "C" ? fe::Documento::NotaCredito : fe::Documento::NotaDebito,
                          envio, false, false, std::nullopt, n.viajes);
  }

  void borrarTemporal() {
    contexto = "ELIMINAR-TEMPORAL";
    conn.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {tmpId});
  }
};

}  // namespace

std::vector<TotalNota> totalesNota(data::Connection& conn, const Nota& n) {
  std::vector<TotalNota> out;
  std::string contexto;
  const std::string sinConexion;  // no account is checked
  data::Transaction tx(conn);
  Notas e{conn, n, sinConexion, contexto, n.fecha / 10000, 0, {}, {}};
  e.captura();
  {
    data::Recordset rs(conn, "CALL sp_totales_tmpven(?, ?, ?, 'V', 'F', 0, 0, 0)",
                       {n.empresa, e.ano, e.tmpId});
    for (; !rs.eof(); rs.moveNext()) {
      if (rs["tmp_oculto"].int64() != 0) continue;
      out.push_back({rs["tmp_tipotot"].str(), recortar(rs["tmp_codimp"].str()),
                     rs["tmp_porimp"].decimal(), rs["tmp_baseimp"].decimal(),
                     rs["tmp_valor"].decimal()});
    }
  }
  tx.rollback();
  return out;
}

NotaGrabada escribirNota(data::Connection& conn, const Nota& n, const std::string& conexion,
                         std::string& contexto) {
  NotaGrabada hecha;
  const common::GrabadoConToken t = common::grabarConToken(
      conn, {common::kTokenDocumento, n.empresa, n.fecha / 10000, n.token},
      [&](data::Transaction& tx) {
        Notas e{conn, n, conexion, contexto, n.fecha / 10000, 0, {}, {}};
        e.tipoComprobante();
        e.numerar(tx);
        e.captura();
        e.grabar(tx, n.viajes ? e.asientoViajes() : e.asiento());
        conn.execute("CALL sp_kernel_marcar_devuelto(?, ?, ?, 1)", {n.empresa, e.ano, e.g.cabId});
        e.electronica();
        e.borrarTemporal();
        hecha = e.g;
      });
  common::tomarGrabacion(hecha, t);
  return hecha;
}

}  // namespace teskal::sales::grabar
