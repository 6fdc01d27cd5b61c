#include "einvoice/importar_facturas.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/origenes.h"
#include "common/documento/documento_inventario.h"
#include "common/fe/proceso.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"

namespace teskal::einvoice::importacion {

using common::Campo;
using common::ComprobanteRechazado;
using common::LineaComprobante;

namespace {

// The taxes of one invoice gathered by account and rate.
struct Impuesto {
  std::string cuenta;
  Decimal por{}, base{}, valor{};
  std::string rechazo{};  // why a tax line of no account would not be written
};

std::string cuentaIva(data::Connection& conn, std::uint32_t empresa, const std::string& cod) {
  data::Recordset rs(conn, "SELECT puc_gen FROM mae_iva WHERE empresa = ? AND cod = ?",
                     {empresa, cod});
  return rs.eof() ? std::string() : common::sinBlancosFinales(rs["puc_gen"].str());
}

// The voucher of the invoice: its receivable, one line per income, discount
// or third-party row, and the taxes gathered by account and rate, each on
// the running base of the own income since the tax before it.
common::AsientoDocumento asiento(data::Connection& conn, const Destino& d, const Factura& f,
                                 Decimal& total) {
  common::AsientoDocumento a{
      .origen = common::origen::kVentas, .tercero = f.nit, .concepto = f.comenta};
  std::vector<Impuesto> impuestos;
  Decimal base{}, suma{};
  // A tax code's account read once an invoice, not once a line.
  std::map<std::string, std::string> cuentas;
  const auto juntar = [&](const Linea& l, const Decimal& valor) {
    auto [leida, nueva] = cuentas.try_emplace(l.codiva);
    if (nueva) leida->second = cuentaIva(conn, d.empresa, l.codiva);
    const std::string& cuenta = leida->second;
    Impuesto* e = nullptr;
    for (Impuesto& i : impuestos)
      if (i.cuenta == cuenta && i.por == l.poriva) e = &i;
    if (!e) e = &impuestos.emplace_back(Impuesto{cuenta, l.poriva});
    if (cuenta.empty() && e->rechazo.empty())
      e->rechazo = "El código de IVA \"" + l.codiva +
                   "\" no tiene cuenta en la tabla de impuestos (producto " + l.producto + ")";
    e->base += base;
    e->valor += valor;
    base = Decimal{};
  };
  std::vector<LineaComprobante> lineas;
  for (const Linea& l : f.lineas) {
    suma += l.total;
    const bool propio = l.ingTer == 0;
    if (propio && l.clase == 1 && !f.hoja) {
      juntar(l, l.total.isNegative() ? Decimal{} : l.total);
      continue;
    }
    // The workbook posts no line of zero; the origin database's is posted at zero.
    if (l.total.isZero() && f.hoja) continue;
    if (l.cuenta.empty())
      throw ComprobanteRechazado("El producto " + l.producto +
                                 " no tiene cuenta de ingresos en el año");
    LineaComprobante v{.cuenta = l.cuenta, .tercero = l.tercero != 0 ? l.tercero : f.nit};
    if (l.total.isNegative())
      v.debito = l.total.abs();
    else
      v.credito = l.total;
    // A third party's row of another kind keeps its own text, whatever its sign.
    if (l.total.isNegative() && (propio || l.clase == 0)) {
      v.tipoLinea = "DSC";
      v.concepto = "DESCUENTO APLICADO";
    } else {
      v.tipoLinea = "ST";
      v.concepto = l.clase != 0 ? l.comenta : propio ? "INGRESOS PROPIOS" : "INGRESOS DE TERCEROS";
    }
    // The workbook's line names the party its income was received for.
    if (f.hoja) {
      v.concepto = l.comenta;
      v.beneficiario = l.mandante;
    }
    lineas.push_back(std::move(v));
    if (propio && l.clase == 0 && !l.total.isNegative()) {
      base += l.total;
      if (f.hoja && l.poriva > Decimal{}) juntar(l, l.total);
    }
  }
  Decimal impuesto{};
  for (Impuesto& i : impuestos) {
    // An entry of no tax writes nothing, whatever its code; one that would
    // be written without an account refuses the invoice.
    if (!(i.valor > Decimal{})) continue;
    if (i.cuenta.empty()) throw ComprobanteRechazado(i.rechazo);
    if (f.hoja) i.valor = impuestoHoja(i.base, i.por);
    impuesto += i.valor;
    lineas.push_back({.cuenta = i.cuenta,
                      .tercero = f.nit,
                      .concepto = "IVA INGRESOS PROPIOS",
                      .credito = i.valor.truncate(0),
                      // The origin database's base row takes the whole part.
                      .base = common::BaseRetencion{f.hoja ? i.base : i.base.truncate(0), i.por},
                      .tipoLinea = "IV"});
  }
  total = f.hoja ? (suma + impuesto).abs() : f.total;
  LineaComprobante cxc{.cuenta = d.cxc,
                       .tercero = f.nit,
                       .concepto = f.comenta,
                       .debito = total,
                       .documento = common::DocumentoControl{f.tipo, "", f.vence},
                       .tipoLinea = "CXC"};
  // The receivable is line 1, the income lines follow; one number is left
  // out before each tax line.
  cxc.orden = 1;
  int orden = 1;
  for (LineaComprobante& l : lineas) {
    if (l.tipoLinea == "IV") ++orden;
    l.orden = ++orden;
  }
  a.lineas.push_back(std::move(cxc));
  Decimal diferencia{};
  for (LineaComprobante& l : lineas) a.lineas.push_back(std::move(l));
  for (const LineaComprobante& l : a.lineas) diferencia += l.debito - l.credito;
  // The writer refuses it too; the difference tells the user what to mend.
  if (!diferencia.isZero())
    throw ComprobanteRechazado("El comprobante no cuadra: diferencia de " +
                               diferencia.abs().toString(2) + " entre débitos y créditos");
  return a;
}

// The sales lines: own income of an income row, and every row of a product
// received for third parties (art_ing_ter 1).
common::Documento documento(const Destino& d, const Factura& f, const common::AsientoDocumento& a,
                            const Decimal& total) {
  common::Documento doc{
      .empresa = d.empresa,
      .usuario = d.usuario,
      .tipo = f.tipo,
      .numero = f.numero,
      .numerar = f.numero.empty(),
      .numeroLibre = true,
      .fecha = f.fecha,
      .nit = f.nit,
      .comenta = f.comenta,
      .ctrlVence = f.vence,
      .otros = {{"cab_nit_suc", f.suc}, {"cab_trm", f.trm}, {"cab_ven", f.vendedor}},
      .asiento = a};
  common::FilasLaterales ventas{
      .tabla = "movinv_ven_YYYY", .paso = "PROCESAR-DET", .porLinea = true};
  for (const Linea& l : f.lineas) {
    if (!(l.ingTer == 1 || (l.ingTer == 0 && l.clase == 0))) continue;
    char kit[16];
    std::snprintf(kit, sizeof kit, "%06d", l.clase % 1000000);
    doc.lineas.push_back({.cod = l.producto,
                          .cantidad = Decimal{-1},
                          .total = l.total,
                          .codiva = l.codiva,
                          .poriva = l.poriva,
                          .comenta = l.comenta,
                          .inv = 0,
                          .otros = {{"det_num_kit", std::string(kit)},
                                    {"det_inciva", l.incIva},
                                    {"det_mandante", l.mandante},
                                    {"det_stock_iata", l.iata},
                                    {"det_stock_serie", l.serie},
                                    {"det_stock_num", l.numero}}});
    ventas.filas.push_back({.linea = doc.lineas.size() - 1,
                            .campos = {{"ven_mon", std::string(f.hoja ? "COP" : "US")},
                                       {"ven_valuni", l.total},
                                       {"ven_valuni_mon", l.totalMon},
                                       {"ven_total", l.total},
                                       {"ven_total_mon", l.totalMon},
                                       {"ven_baseimp", l.total},
                                       {"ven_concepto", l.concepto}}});
  }
  // An invoice whose rows give no sales line is still the header, its
  // payment and its voucher.
  if (doc.lineas.empty())
    doc.sinLineas = true;
  else
    doc.laterales.push_back(std::move(ventas));
  if (!f.paso.empty()) doc.pasos.periodo = doc.pasos.cabeza = f.paso.c_str();
  // The origin database's invoice is cash when it falls due on its own date;
  // the workbook's when it gives no days.
  const bool contado = f.hoja ? f.dias == 0 : f.vence == f.fecha;
  doc.laterales.push_back(
      {.tabla = "movinv_fpg_YYYY",
       .paso = f.paso.empty() ? "FORMA-PAGO" : f.paso.c_str(),
       .filas = {{.campos = {{"fpg_fpago", std::string(contado ? "Contado" : "Crédito")},
                             {"fpg_puc", d.cxc},
                             {"fpg_tipo", std::string()},
                             {"fpg_dias", f.dias},
                             {"fpg_descr", std::string()},
                             {"fpg_fecchq", common::textoFecha(f.vence)},
                             {"fpg_valor", total}}}}});
  return doc;
}

}  // namespace

Decimal impuestoHoja(const Decimal& base, const Decimal& por) {
  return (base.mul(por, 6).div(Decimal{100}, 6).truncate(2) + Decimal::fromScaled(50, 2))
      .truncate(0);
}

std::string cuentaPorCobrar(data::Connection& conn, std::uint32_t empresa, int ano) {
  data::Recordset rs(conn,
                     "SELECT puc_cod, puc_desc FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND "
                     "puc_tipo_cxc = 1 AND puc_tipo_antc <> 1 AND puc_tipo_fpago = 1 AND "
                     "puc_ma = 'aux' LIMIT 1",
                     {empresa, ano});
  if (rs.eof()) return {};
  std::size_t n = 0;
  for (char c : rs["puc_desc"].str().substr(0, 20))
    if (c >= '0' && c <= '9') n += static_cast<std::size_t>(c - '0');
  return common::sinBlancosFinales(rs["puc_cod"].str().substr(0, std::min<std::size_t>(n, 20)));
}

Resultado grabar(data::Connection& conn, const Destino& d, const Factura& f, std::string& paso,
                 std::string* numero, const std::function<void(const char*)>& progreso) {
  Resultado r = Resultado::Importada;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    r = Resultado::Importada;
    paso = "SACAR-PROXIMO-NUMERO";
    // The sending number the files are named by, read before the counter
    // moves on.
    std::uint64_t envio = 0;
    {
      data::Recordset rs(conn,
                         "SELECT com_fe_envio FROM mae_comprobantes WHERE empresa = ? AND "
                         "com_cod = ? FOR UPDATE",
                         {d.empresa, f.tipo});
      if (rs.eof())
        throw ComprobanteRechazado("El comprobante " + f.tipo + " no existe en la empresa");
      paso = "com_fe_envio";
      envio = static_cast<std::uint64_t>(rs["com_fe_envio"].int64());
    }
    // The type's row written back with its counters, under the last column
    // the numbering set.
    paso = "com_prox";
    conn.execute(
        "UPDATE mae_comprobantes SET com_fe_envio = com_fe_envio + 1 WHERE "
        "empresa = ? AND com_cod = ?",
        {d.empresa, f.tipo});
    Decimal total{};
    // The voucher's lines and taxes are the line step's.
    paso = "PROCESAR-DET";
    const common::AsientoDocumento a = asiento(conn, d, f, total);
    common::DocumentoGrabado g;
    try {
      g = common::grabarDocumento(tx, documento(d, f, a, total), paso);
    } catch (const common::NumeroUsado& e) {
      if (f.hoja)
        throw ComprobanteRechazado("El número " + f.numero + " del tipo " + f.tipo +
                                   " ya existe en el año con fecha " + e.fecha());
      r = Resultado::Existente;
      tx.rollback();
      return;
    }
    const int ano = f.fecha / 10000;
    if (progreso) progreso("Creando nombre FE");
    paso = "nomfe.gif";
    char base[40];
    std::snprintf(base, sizeof base, "fv%010llu000%02d%08llu",
                  static_cast<unsigned long long>(d.nitEmpresa % 10000000000ULL), ano % 100,
                  static_cast<unsigned long long>(envio % 100000000ULL));
    if (progreso) progreso("Creando registro inicial FE");
    common::fe::crearRegistro(conn, d.empresa, ano, g.cabId, "", "", base);
    paso = "com_prox";
    conn.execute("CALL SP_AVANZAR_COMPROBANTE(?, ?, ?)", {d.empresa, f.tipo, g.numero});
    if (numero) *numero = g.numero;
  });
  return r;
}

}  // namespace teskal::einvoice::importacion
