// SALESDESK.GRABARVENTA: an invoice or a delivery note another library hands
// over (sales/contract/documento_venta_llamada.h), stored by the capture's
// own save: its work rows are written as a capture writes its lines, then
// read back, taxed and saved exactly as the form saves them.
#include "sales/contract/documento_venta_llamada.h"

#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/objects/object.h"
#include "platform/records/fields.h"
#include "sales/documento/documento_venta_fe.h"
#include "sales/documento/documento_venta_grabar.h"
#include "sales/documento/documento_venta_llamada.h"
#include "sales/documento/precio_linea.h"
#include "sales/documento/remision_grabar.h"

namespace teskal::sales {
namespace {

using common::ComprobanteRechazado;

// What leerTipo reads from the document type. The delivery note uses only numerar; the invoice
// takes the other values too.
struct Tipo {
  bool numerar = false;
  bool usaKwx = false;
  Decimal anchoKwx;
  bool electronica = false;
};

// Also checks that the type suits the document: the query asks for com_fac or com_rem equal to 1,
// so a delivery note type given for an invoice finds no row and is rejected. d.paso is set before
// the work, here and in the later steps, so that after an exception the record still names the
// step that was running.
Tipo leerTipo(data::Connection& conn, DocumentoVentaLlamada& d, bool factura) {
  d.paso = "SACAR-CONFIG-COMPROB";
  data::Recordset rs(conn,
                     std::string("SELECT com_controla, com_use_kwx, com_kwx_ancho, com_fe_cltec "
                                 "FROM mae_comprobantes "
                                 "WHERE empresa = ? AND com_cod = ? AND ") +
                         (factura ? "com_fac = 1" : "com_rem = 1"),
                     {d.empresa, d.tipo});
  if (rs.eof())
    throw ComprobanteRechazado("El comprobante " + d.tipo + " no es de " +
                               (factura ? "facturación" : "remisiones"));
  // A NULL setting counts as 0, which leaves its flag false.
  const auto entero = [&](const char* c) { return rs[c].isNull() ? 0 : rs[c].int64(); };
  Tipo t;
  t.numerar = entero("com_controla") == 1;
  t.usaKwx = entero("com_use_kwx") == 1;
  t.anchoKwx = rs["com_kwx_ancho"].isNull() ? Decimal() : rs["com_kwx_ancho"].decimal();
  // The type is electronic when com_fe_cltec holds anything but blanks.
  t.electronica = !common::enBlanco(rs["com_fe_cltec"].str());
  return t;
}

// The capture's header row and one work row per line, with each line's
// figures as the line capture works them out from the product's taxes.
long long crearCaptura(data::Connection& conn, DocumentoVentaLlamada& d, bool factura) {
  // Returns the id of the new header row, by which the lines are later read back.
  d.paso = "CREAR-TEMPORAL";
  conn.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
      "tmp_fecha, tmp_nit, tmp_conc) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {d.empresa, factura ? "ven" : "rem", d.usuario, d.tipo, common::cortar(d.numero, 18),
       common::textoFecha(d.fecha), d.nit, common::primeros(d.concepto, 500)});
  // Taken before any other insert on this connection can change it.
  const auto tmpId = static_cast<long long>(conn.lastIdentity());
  // One flat list for all the lines, fourteen values each: two lines give 28 values, which
  // insertRows is given along with the fourteen column names.
  std::vector<data::Value> filas;
  for (const LineaLlamada& l : d.lineas) {
    // The tax table is joined on the left, so a product with a blank or unknown tax code still
    // comes back, with a rate of 0.
    data::Recordset p(conn,
                      "SELECT p.art_controlex, p.art_serie, p.art_lote, p.art_iva, "
                      "p.art_inc_iva, IFNULL(i.por, 0) AS por FROM mae_productos p LEFT JOIN "
                      "mae_iva i ON i.empresa = p.empresa AND i.cod = p.art_iva AND p.art_iva "
                      "<> '' WHERE p.empresa = ? AND p.art_codigo = ?",
                      {d.empresa, l.cod});
    if (p.eof()) throw ComprobanteRechazado("El producto " + l.cod + " no existe");
    // No picker here to choose them from.
    if (p["art_serie"].int64() == 1 || p["art_lote"].int64() == 1)
      throw ComprobanteRechazado("El producto " + l.cod + " maneja series o lotes");
    // The rate loses its sign and any decimals past the second, and this same figure serves both
    // the calculation and the stored row.
    const Decimal poriva = p["por"].decimal().abs().truncate(2);
    EntradaLinea entrada;
    entrada.cantidad = l.cantidad;
    entrada.valorUnitario = l.valoru;
    entrada.porIva = poriva;
    entrada.incluyeIva = p["art_inc_iva"].int64() == 1;
    const PrecioLinea precio = precioLinea(entrada);
    // Must keep the order of the column list given to insertRows below. The quantity, unit value,
    // gross value and tax base are those precioLinea returns, not the caller's own figures; the
    // discount is always zero.
    for (data::Value v :
         {data::Value(tmpId), data::Value(l.cod), data::Value(l.bod), data::Value(precio.cantidad),
          data::Value(precio.valorUnitario), data::Value(precio.valorBruto),
          data::Value(common::recortar(p["art_iva"].str())), data::Value(poriva),
          data::Value(p["art_inc_iva"].int64()), data::Value(common::primeros(l.comenta, 1500)),
          data::Value(p["art_controlex"].int64()), data::Value(precio.baseImponible),
          data::Value(porcentajeEditado(Decimal())), data::Value(1)})
      filas.push_back(std::move(v));
  }
  // A call without lines is rejected here, before insertRows would be given an empty list.
  if (d.lineas.empty()) throw ComprobanteRechazado("Faltan datos para completar la grabación");
  // Rows of this save, gone at its commit: no stock is kept for them.
  conn.insertRows("tmp_detalle_inv",
                  {"tmp_id", "tmp_cod", "tmp_bod", "tmp_cantidad", "tmp_valoru", "tmp_valort",
                   "tmp_codiva", "tmp_poriva", "tmp_inciva", "tmp_comenta", "tmp_inv",
                   "tmp_baseimp", "tmp_pordesc", "tmp_grabacion"},
                  filas);
  // Runs after the insert because it gets only the document id and has to find the lines already
  // stored.
  conn.execute("CALL sp_totales_grupos_captura(?)", {tmpId});
  return tmpId;
}

// The type's configuration, and the header the call gives as an invoice's
// or a delivery note's save record takes it.
template <class Registro>
Tipo cabeceraDeLaLlamada(data::Connection& conn, DocumentoVentaLlamada& d, bool factura,
                         Registro& r) {
  // Read first, so an unsuitable type is rejected before the record is filled. The settings are
  // returned because facturar needs more of them than numerar; remitir ignores the result.
  const Tipo t = leerTipo(conn, d, factura);
  r.empresa = d.empresa;
  r.tipo = d.tipo;
  r.numero = d.numero;
  r.numerar = t.numerar;
  r.fecha = d.fecha;
  r.nit = d.nit;
  r.concepto = d.concepto;
  r.usuario = d.usuario;
  return t;
}

// Fills one Factura step by step and hands it over at the end: header, customer, lines, payments,
// then the accounting entry. The transaction is the caller's, and nothing here commits it.
void facturar(data::Transaction& tx, DocumentoVentaLlamada& d) {
  data::Connection& conn = tx.connection();
  grabar::Factura f;
  const Tipo t = cabeceraDeLaLlamada(conn, d, true, f);
  f.usaKwx = t.usaKwx;
  f.anchoKwx = t.anchoKwx;
  f.odcFec = common::textoFecha(d.fecha);
  // Pairs the type's electronic flag with the company's NIT, which comes from the session's record
  // and not from the call.
  f.electronica = {t.electronica, fe::numeroNit(linkageOtrosEmpresa().nit.trimmed())};
  d.paso = "LEER-CLIENTE";
  grabar::leerCliente(conn, f, "El tercero no existe");
  f.tmpId = crearCaptura(conn, d, true);
  // The lines are read back from the work rows just stored, so crearCaptura must come first.
  f.lineas = grabar::lineasDeCaptura(conn, f.empresa, f.tmpId, d.paso);
  // Each payment becomes a cash row due on the invoice's own date. Its value is cut to two
  // decimals, not rounded: 250.999 is stored as 250.99.
  for (const PagoLlamada& p : d.pagos) {
    grabar::Pago g;
    g.forma = "Contado";
    g.cuenta = p.cuenta;
    // In its 15 characters, as the capture stores a cash row's type.
    g.tipo = records::Text<15>(p.tipo).str();
    g.valor = p.valor.truncate(2);
    g.vence = d.fecha;
    f.pagos.push_back(std::move(g));
  }
  d.paso = "CONTABILIZAR-FACTURA";
  // Built from the whole Factura, so the lines and payments have to be in it by now.
  f.asiento = grabar::asientoFactura(conn, f);
  const grabar::FacturaGrabada g = grabar::escribirFacturaEn(tx, f, d.paso);
  // The caller learns the ids and the final number through its own record; d.movId is filled for
  // invoices only.
  d.cabId = g.cabId;
  d.grabado = g.numero;
  d.movId = g.movId;
}

// The shorter path: no customer is read here, payments in the call are not used, and no accounting
// entry is built.
void remitir(data::Transaction& tx, DocumentoVentaLlamada& d) {
  data::Connection& conn = tx.connection();
  grabar::Remision r;
  cabeceraDeLaLlamada(conn, d, false, r);
  r.tmpId = crearCaptura(conn, d, false);
  // Set here because leerLineas, unlike lineasDeCaptura, is not given d.paso to update.
  d.paso = "ESCRIBIR-DETALLES";
  grabar::leerLineas(conn, r);
  const grabar::RemisionGrabada g = grabar::escribirRemisionEn(tx, r, d.paso);
  d.cabId = g.cabId;
  d.grabado = g.numero;
}

// GRABAR takes the call record by reference and writes its results into it. The 0 it returns
// carries no information; failures come out as exceptions.
class GrabadorVentas : public objects::Object {
 public:
  GrabadorVentas() {
    method("GRABAR", 1, [](const objects::Args& a) {
      auto& d = a[0].get<DocumentoVentaLlamada>();
      // The caller must have opened the transaction and still hold it active, since the save
      // becomes part of that caller's work.
      if (!d.tx || !d.tx->active())
        throw ComprobanteRechazado("El documento de venta no tiene transacción");
      // The class must be exactly FAC or REM; any other text is rejected before anything is
      // written.
      if (d.clase == "FAC")
        facturar(*d.tx, d);
      else if (d.clase == "REM")
        remitir(*d.tx, d);
      else
        throw ComprobanteRechazado("Clase de documento de venta desconocida: " + d.clase);
      return 0LL;
    });
  }
};

}  // namespace

// The class is private to this file, so callers reach it only through the id kGrabadorVentas.
void registrarGrabadorVentas() { objects::registerClass<GrabadorVentas>(kGrabadorVentas); }

}  // namespace teskal::sales
