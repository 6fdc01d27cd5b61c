/*
 * Turns one station sale into an invoice, a delivery note or an inventory issue, all inside a
 * single unit of work. The sale's row is locked and read first, then the settings, products,
 * customer and year tables are checked, and one of two paths stores the document: the sales
 * library for the first two classes, the inventory writer for the issue. Marking the sale comes
 * last, so document and mark are kept or dropped together. The step name is updated along the way,
 * and a refusal reaches the caller as VentaRechazada.
 */
#include "fuel/convertir_ventas.h"

#include <map>
#include <span>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/origenes.h"
#include "common/comprobante/tipos_permitidos.h"
#include "common/documento/documento_inventario.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/records/decimal.h"
#include "sales/contract/documento_venta_llamada.h"

namespace teskal::fuel {
namespace {

using common::recortar;

// Indexed by the numeric value of Conversion, like kColumnas, kNombres and kConceptos below, so
// the four lists must keep the same order.
constexpr const char* kClases[] = {"FAC", "REM", "SAL"};

struct Venta {
  int fecha = 0;  // yyyymmdd
  std::uint64_t nit = 0;
  Decimal total;
  std::string pagoCodigo, pagoNombre;
  Decimal pagoValor;
};

struct LineaVenta {
  std::string ref, cod;
  Decimal cantidad, precio, total;
};

struct Ajustes {
  std::string tipo;
  int bodega = 0;
};

// Converts one sale within one transaction. It holds references to the transaction, the user and
// the step text, so it must not outlive the call that made it.
class Conversor {
 public:
  Conversor(data::Transaction& tx, std::uint32_t empresa, const std::string& usuario,
            std::uint64_t venta, Conversion c, std::string& paso)
      : tx_(tx),
        conn_(tx.connection()),
        empresa_(empresa),
        usuario_(usuario),
        venta_(venta),
        clase_(c),
        paso_(paso) {}

  // The lock comes before every other read, so two conversions of the same sale cannot both find
  // it free. The date divided by 10000 is the year that picks the movement tables: 20240315 gives
  // 2024.
  VentaConvertida convertir() {
    const Venta v = bloquear();
    const Ajustes a = ajustes();
    const std::vector<LineaVenta> lineas = leerLineas();
    tercero(v.nit);
    tablasDelAno(v.fecha / 10000);
    VentaConvertida hecha =
        clase_ == Conversion::Salida ? salida(v, a, lineas) : documentoDeVentas(v, a, lineas);
    paso_ = "MARCAR-VENTA";
    // Once teskalid is above 0, bloquear refuses the sale, so this mark is what stops a second
    // document. Outside the writer's transaction, a failure between the two could leave a stored
    // document with its sale still open to conversion.
    conn_.execute(
        "UPDATE eds_sales_cab SET teskalid = ?, teskal_ano = ?, teskal_tipo = ?, "
        "teskal_numero = ?, teskal_clase = ?, remisiones = ? WHERE empresa = ? AND id = ?",
        {hecha.cabId, v.fecha / 10000, hecha.tipo, hecha.numero, kClases[static_cast<int>(clase_)],
         hecha.tipo + " " + hecha.numero, empresa_, venta_});
    return hecha;
  }

 private:
  // The sale's row, locked until the unit ends.
  Venta bloquear() {
    paso_ = "LEER-VENTA";
    data::Recordset rs(conn_,
                       "SELECT DATE_FORMAT(date_sale, '%Y%m%d') AS f, customer_document, total, "
                       "teskalid, teskal_tipo, teskal_numero, remisiones, default_payment_code, "
                       "default_payment_name, default_payment_value FROM eds_sales_cab WHERE "
                       "empresa = ? AND id = ? FOR UPDATE",
                       {empresa_, venta_});
    if (rs.eof()) throw VentaRechazada("La venta ya no existe");
    if (rs["teskalid"].int64() > 0) {
      const std::string doc =
          recortar(rs["teskal_tipo"].str()) + " " + recortar(rs["teskal_numero"].str());
      std::string motivo = "La venta ya tiene documento ";
      // With type and number both blank, doc is a single space that trims to nothing, and the text
      // in remisiones is shown instead.
      motivo.append(recortar(doc).empty() ? recortar(rs["remisiones"].str()) : doc);
      throw VentaRechazada(motivo);
    }
    Venta v;
    v.fecha = static_cast<int>(rs["f"].int64());
    v.nit = static_cast<std::uint64_t>(rs["customer_document"].int64());
    v.total = rs["total"].decimal();
    v.pagoCodigo = recortar(rs["default_payment_code"].str());
    v.pagoNombre = recortar(rs["default_payment_name"].str());
    v.pagoValor = rs["default_payment_value"].decimal();
    return v;
  }

  Ajustes ajustes() {
    paso_ = "LEER-CONFIGURACION";
    static const char* const kColumnas[] = {"tipo_factura", "tipo_remision", "tipo_salida"};
    static const char* const kNombres[] = {"facturas", "remisiones", "salidas de inventario"};
    const int k = static_cast<int>(clase_);
    data::Recordset rs(conn_,
                       std::string("SELECT c.") + kColumnas[k] +
                           " AS tipo, c.bodega, IFNULL(e.bod, 0) AS bod FROM eds_config c LEFT "
                           "JOIN empresas e ON e.cod = c.empresa WHERE c.empresa = ?",
                       {empresa_});
    Ajustes a;
    if (!rs.eof()) {
      a.tipo = recortar(rs["tipo"].str());
      // A warehouse of 0 in the station settings falls back to the company's: bodega 0 with bod 3
      // gives 3, bodega 2 gives 2.
      a.bodega = static_cast<int>(rs["bodega"].int64() ? rs["bodega"].int64() : rs["bod"].int64());
    }
    if (a.tipo.empty())
      throw VentaRechazada(std::string("Falta el comprobante de ") + kNombres[k] +
                           " en la configuración de la estación");
    // Only a type the user may work with, as the capture forms list them.
    std::string sql = "SELECT 1 FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?";
    std::vector<data::Value> valores{empresa_, a.tipo};
    common::soloTiposPermitidos(sql, valores, "com_cod");
    data::Recordset permitido;
    permitido.open(conn_, sql, std::span<const data::Value>(valores));
    if (permitido.eof())
      throw VentaRechazada("El usuario no tiene permiso para el comprobante " + a.tipo);
    return a;
  }

  // Its products, each the system product its station product is linked to.
  std::vector<LineaVenta> leerLineas() {
    paso_ = "LEER-PRODUCTOS";
    std::vector<LineaVenta> lineas;
    // The LEFT JOIN keeps a line whose station product is unknown, with an empty cod, so the sale
    // is refused below; an inner join would drop the line silently and convert a sale short of
    // goods.
    data::Recordset rs(conn_,
                       "SELECT d.product_ref, d.quantity, d.price, d.total, "
                       "IFNULL(p.edsp_teskalcod, '') AS cod FROM eds_sales_det d LEFT JOIN "
                       "eds_products p ON p.empresa = d.empresa AND p.edsp_ref = d.product_ref "
                       "WHERE d.empresa = ? AND d.sale_id = ? ORDER BY d.linea",
                       {empresa_, venta_});
    for (; !rs.eof(); rs.moveNext()) {
      LineaVenta l{recortar(rs["product_ref"].str()), recortar(rs["cod"].str()),
                   rs["quantity"].decimal(), rs["price"].decimal(), rs["total"].decimal()};
      if (l.cod.empty())
        throw VentaRechazada("El producto " + l.ref +
                             " de la estación no está enlazado a un producto");
      lineas.push_back(std::move(l));
    }
    if (lineas.empty()) throw VentaRechazada("La venta no tiene productos");
    return lineas;
  }

  void tercero(std::uint64_t nit) {
    paso_ = "LEER-CLIENTE";
    data::Recordset rs(conn_, "SELECT 1 FROM mae_terceros WHERE TER_NIT = ?", {nit});
    if (nit == 0 || rs.eof()) throw VentaRechazada("El tercero no existe");
  }

  // Counts the tables by name before the document is stored; the 5 must match the number of names
  // in the list, and one missing table refuses the sale.
  void tablasDelAno(int ano) {
    paso_ = "LEER-TABLAS";
    data::Recordset rs(conn_,
                       "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                       "DATABASE() AND table_name IN (?, ?, ?, ?, ?)",
                       {data::yearTable("movinv_cab_", ano), data::yearTable("movinv_det_", ano),
                        data::yearTable("movinv_ven_", ano), data::yearTable("movinv_fpg_", ano),
                        data::yearTable("movctb_cab_", ano)});
    if (rs[0].int64() != 5) throw VentaRechazada("Año Sin Tablas de Movimiento");
  }

  // Gives SALIDA VENTA EDS 512 for an issue of sale 512; the document and its cost entry carry the
  // same text.
  std::string concepto() const {
    static const char* const kConceptos[] = {"FACTURA", "REMISION", "SALIDA"};
    return std::string(kConceptos[static_cast<int>(clase_)]) + " VENTA EDS " +
           std::to_string(venta_);
  }

  // Its payments, or its default payment when it has none, each on the
  // account of its payment form; together they are the sale's total.
  std::vector<sales::PagoLlamada> pagos(const Venta& v) {
    paso_ = "LEER-PAGOS";
    std::vector<std::pair<std::string, Decimal>> filas;
    {
      // The block ends this reader before the account lookups below start on the same connection.
      data::Recordset rs(conn_,
                         "SELECT code, value FROM eds_sales_pagos WHERE empresa = ? AND "
                         "sale_id = ? ORDER BY teskalid",
                         {empresa_, venta_});
      for (; !rs.eof(); rs.moveNext())
        filas.emplace_back(recortar(rs["code"].str()), rs["value"].decimal());
    }
    // The default payment is checked like the rest: it needs an account and must equal the total
    // on its own.
    if (filas.empty()) filas.emplace_back(v.pagoCodigo, v.pagoValor);
    std::vector<sales::PagoLlamada> pagos;
    Decimal suma;
    for (const auto& [codigo, valor] : filas) {
      data::Recordset rs(conn_,
                         "SELECT eds_nom_pago, eds_teskal_cuenta FROM eds_cuentas_fpago WHERE "
                         "empresa = ? AND eds_cod_pago = ?",
                         {empresa_, codigo});
      const std::string cuenta = rs.eof() ? std::string() : recortar(rs["eds_teskal_cuenta"].str());
      if (cuenta.empty()) throw VentaRechazada("La forma de pago " + codigo + " no tiene cuenta");
      pagos.push_back({cuenta, common::primeros(recortar(rs["eds_nom_pago"].str()), 15), valor});
      suma += valor;
    }
    // The sum is cut to two decimals after adding, not payment by payment: 60.005 and 40.005 give
    // 100.01 and match a total of 100.01, while a total of 100.00 would be refused.
    if (suma.truncate(2) != v.total.truncate(2))
      throw VentaRechazada("El total de pagos no puede ser difrente al total del comprobante");
    return pagos;
  }

  // An invoice or a delivery note, stored by SALESDESK.
  VentaConvertida documentoDeVentas(const Venta& v, const Ajustes& a,
                                    const std::vector<LineaVenta>& lineas) {
    // The sale's id is offered as the number, and the stored one is read back from grabado after
    // the call.
    sales::DocumentoVentaLlamada d{.tx = &tx_,
                                   .clase = clase_ == Conversion::Factura ? "FAC" : "REM",
                                   .empresa = empresa_,
                                   .usuario = usuario_,
                                   .tipo = a.tipo,
                                   .numero = std::to_string(venta_),
                                   .fecha = v.fecha,
                                   .nit = v.nit,
                                   .concepto = concepto()};
    for (const LineaVenta& l : lineas)
      d.lineas.push_back({l.cod, a.bodega, l.cantidad, l.precio, "EDS " + l.ref});
    // Only an invoice reads payments, so a delivery note is not refused over a payment form or
    // their sum.
    if (clase_ == Conversion::Factura) d.pagos = pagos(v);
    try {
      sales::grabarDocumentoVenta(d);
    } catch (...) {
      // The writer keeps its own step in the call's record; it is copied on failure so the caller
      // sees where inside the writer it stopped, and the exception goes on unchanged.
      paso_ = d.paso;
      throw;
    }
    return {a.tipo, d.grabado, d.cabId};
  }

  // The goods leave at the cost in force of each product in the warehouse
  // on the sale's day, or the product's own cost when it has none yet.
  Decimal costo(const std::string& cod, int bodega, int fecha) {
    paso_ = "COSTO-VIGENTE";
    // The procedure leaves its result in a session variable, so the query below has to run on this
    // same connection; a null there selects art_costo.
    conn_.execute("CALL sp_costo_vigente(?, ?, ?, ?, @eds_costo)",
                  {empresa_, cod, bodega, common::textoFecha(fecha)});
    data::Recordset rs(conn_,
                       "SELECT IFNULL(@eds_costo, p.art_costo) AS c FROM mae_productos p WHERE "
                       "p.empresa = ? AND p.art_codigo = ?",
                       {empresa_, cod});
    if (rs.eof()) throw VentaRechazada("El producto " + cod + " no existe");
    // The sign and the extra decimals are dropped, not rounded: -12.349 becomes 12.34.
    return rs["c"].decimal().abs().truncate(2);
  }

  // Builds the whole document in memory, lines first and then the entry from the costs they add
  // up, and calls the writer once at the end, so a refusal midway leaves no document half stored.
  VentaConvertida salida(const Venta& v, const Ajustes& a, const std::vector<LineaVenta>& lineas) {
    paso_ = "SACAR-CONFIG-COMPROB";
    bool numerar = false;
    {
      data::Recordset rs(conn_,
                         "SELECT com_controla FROM mae_comprobantes WHERE empresa = ? AND "
                         "com_cod = ? AND com_inv = 1",
                         {empresa_, a.tipo});
      if (rs.eof()) throw VentaRechazada("El comprobante " + a.tipo + " no es de inventario");
      numerar = rs["com_controla"].int64() == 1;
    }
    common::Documento doc{.empresa = empresa_,
                          .usuario = usuario_,
                          .tipo = a.tipo,
                          .numero = std::to_string(venta_),
                          .numerar = numerar,
                          .fecha = v.fecha,
                          .nit = v.nit,
                          .comenta = concepto(),
                          .ctrlVence = v.fecha};
    // The cost by family: its cost of sales debited, its inventory credited.
    std::vector<std::string> familias;
    // familias keeps the order in which families first appear, which the map, sorted by key, would
    // lose; the entry's lines follow it.
    std::map<std::string, Decimal> costos;
    for (const LineaVenta& l : lineas) {
      const Decimal cosuni = costo(l.cod, a.bodega, v.fecha);
      const Decimal total = cosuni.mul(l.cantidad, 2);
      paso_ = "LEER-PRODUCTO";
      // The row is read without an end check because costo has just refused a product missing
      // under the same company and code.
      data::Recordset rs(conn_,
                         "SELECT p.art_fam, p.art_controlex, p.art_serie, p.art_lote FROM "
                         "mae_productos p WHERE p.empresa = ? AND p.art_codigo = ?",
                         {empresa_, l.cod});
      if (rs["art_serie"].int64() == 1 || rs["art_lote"].int64() == 1)
        throw VentaRechazada("El producto " + l.cod + " maneja series o lotes");
      const std::string fam = recortar(rs["art_fam"].str());
      // Goods going out carry a negative quantity and total with a positive unit cost: 2.5 units
      // at 12.34 are stored as -2.5 and -30.85, while the entry uses the positive 30.85.
      doc.lineas.push_back({.cod = l.cod,
                            .bod = a.bodega,
                            .cantidad = -l.cantidad,
                            .cosuni = cosuni,
                            .total = -total,
                            .comenta = "EDS " + l.ref,
                            .inv = static_cast<int>(rs["art_controlex"].int64())});
      // Tested before the sum below, since costos[fam] creates the key and the family would then
      // never be listed.
      if (!costos.count(fam)) familias.push_back(fam);
      costos[fam] += total;
    }
    common::AsientoDocumento asiento{
        .origen = common::origen::kSalidas, .tercero = v.nit, .concepto = concepto()};
    for (const std::string& fam : familias) {
      // A family with no cost has nothing to post, so its accounts may be missing.
      if (costos[fam].isZero()) continue;
      paso_ = "LEER-CUENTAS";
      data::Recordset rs(conn_,
                         "SELECT puc_inv, puc_cos FROM mae_prod_fam WHERE empresa = ? AND cod = ?",
                         {empresa_, fam});
      const std::string inv = rs.eof() ? std::string() : recortar(rs["puc_inv"].str());
      const std::string cos = rs.eof() ? std::string() : recortar(rs["puc_cos"].str());
      if (inv.empty() || cos.empty())
        throw VentaRechazada("La familia " + fam + " no tiene cuentas de inventario y costo");
      asiento.lineas.push_back({.cuenta = cos,
                                .tercero = v.nit,
                                .concepto = "CAUSA COSTO DE VENTAS",
                                .debito = costos[fam],
                                .tipoLinea = "CS"});
      asiento.lineas.push_back({.cuenta = inv,
                                .tercero = v.nit,
                                .concepto = "DESCARGA INVENTARIO",
                                .credito = costos[fam],
                                .tipoLinea = "IN"});
    }
    // When every family costs zero the document is stored without an entry.
    if (!asiento.lineas.empty()) doc.asiento = std::move(asiento);
    const common::DocumentoGrabado g = common::grabarDocumento(tx_, doc, paso_);
    return {a.tipo, g.numero, g.cabId};
  }

  data::Transaction& tx_;
  data::Connection& conn_;
  std::uint32_t empresa_;
  const std::string& usuario_;
  std::uint64_t venta_;
  Conversion clase_;
  std::string& paso_;
};

}  // namespace

// hecha is filled inside the unit but returned only once the unit has ended without throwing. The
// writers' refusals are caught outside it and rethrown as VentaRechazada; other exceptions, such
// as a database error, pass through as they are.
VentaConvertida convertirVenta(data::Connection& conn, std::uint32_t empresa,
                               const std::string& usuario, std::uint64_t venta, Conversion c,
                               std::string& paso) {
  VentaConvertida hecha;
  try {
    data::runUnitOfWork(conn, [&](data::Transaction& tx) {
      hecha = Conversor(tx, empresa, usuario, venta, c, paso).convertir();
    });
  } catch (const common::PeriodoCerrado& e) {
    throw VentaRechazada(std::string("PERIODO BLOQUEADO. ") + e.what());
  } catch (const common::ComprobanteRechazado& e) {
    throw VentaRechazada(e.what());
  }
  return hecha;
}

}  // namespace teskal::fuel
