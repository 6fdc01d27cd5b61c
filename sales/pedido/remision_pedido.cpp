// The delivery note of a dispatched customer order, written by the sales
// documents' own writers inside the advance's unit of work.
#include "sales/pedido/remision_pedido.h"

#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/documento/documento_inventario.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "sales/documento/documento_venta_grabar.h"
#include "sales/documento/documento_venta_grabar_pasos.h"

namespace teskal::sales::grabar {
namespace {

using common::ComprobanteRechazado;

// Every refusal of this unit leaves through here, so all of them carry the same prefix. As it
// never returns, the callers go on without a return of their own after a failed check.
[[noreturn]] void rechazar(const std::string& motivo) {
  throw ComprobanteRechazado(kSinRemision + motivo);
}

// The order's header, as the note takes it over.
struct Pedido {
  std::string tipo, numero, suc, cen, proy, zon, comenta, estado, numFac;
  std::uint64_t nit = 0, nitSuc = 0, vendedor = 0;
};

// FOR UPDATE keeps the header locked until the caller's transaction ends, so the state checked
// afterwards can't change while the note is written. The company is part of the search: an id of
// another company's order is refused as not existing.
Pedido leerPedido(data::Connection& conn, int ano, std::uint32_t empresa, std::uint32_t cabId) {
  data::Recordset rs(conn,
                     "SELECT cab_tip, cab_num, cab_nit, cab_nit_suc, cab_suc, cab_cen, cab_proy, "
                     "cab_zon, cab_ven, IFNULL(cab_comenta, '') AS cab_comenta, cab_estado, "
                     "cab_num_fac FROM " +
                         data::yearTable("movinv_cab_", ano) +
                         " WHERE cab_id = ? AND empresa = ? FOR UPDATE",
                     {cabId, empresa});
  if (rs.eof()) rechazar("el pedido no existe");
  Pedido p;
  p.tipo = rs["cab_tip"].str();
  p.numero = rs["cab_num"].str();
  p.nit = static_cast<std::uint64_t>(rs["cab_nit"].int64());
  p.nitSuc = static_cast<std::uint64_t>(rs["cab_nit_suc"].int64());
  p.suc = rs["cab_suc"].str();
  p.cen = rs["cab_cen"].str();
  p.proy = rs["cab_proy"].str();
  p.zon = rs["cab_zon"].str();
  p.vendedor = static_cast<std::uint64_t>(rs["cab_ven"].int64());
  p.comenta = rs["cab_comenta"].str();
  p.estado = rs["cab_estado"].str();
  p.numFac = rs["cab_num_fac"].str();
  return p;
}

// The first row a query answers, as text; empty when it answers none.
std::string primero(data::Connection& conn, const std::string& sql, std::uint32_t empresa) {
  data::Recordset rs(conn, sql, {empresa});
  return rs.eof() ? std::string() : rs[0].str();
}

// Kept in step with the note's lines: entry i belongs to nota.lineas[i], and the taxes are tied to
// their line by that index.
struct PendientePedido {
  std::uint32_t det = 0;
  Decimal fraccion;  // of the order line still pending
};

// The order's lines with what is still to deliver, locked until the end, as
// the note's lines and their legalisation sources; each with the fraction of
// its order line still pending.
std::vector<PendientePedido> pendientesDelPedido(data::Connection& conn, std::uint32_t empresa,
                                                 int anoPedido, std::uint32_t cabId,
                                                 const std::string& bodega, Factura& nota) {
  const std::string detPed = data::yearTable("movinv_det_", anoPedido);
  std::vector<PendientePedido> pendientes;
  // Quantities are compared by absolute value, so the sign they are stored with doesn't matter.
  // The left joins keep a line that has no sale row or product, with zeros for its amounts and the
  // line's own comment as its concept. The first parameter is the company of the product join,
  // which stands before the order's id in the text.
  data::Recordset rs(
      conn,
      "SELECT d.det_id, d.det_cod, ABS(d.det_cantidad) AS cantidad, "
      "ABS(d.det_cantidad) - ABS(d.det_cantidad_leg) AS pendiente, d.det_cosuni, "
      "d.det_codiva, d.det_poriva, d.det_inciva, d.det_codico, d.det_porico, d.det_incico, "
      "d.det_comenta, IFNULL(p.art_controlex, 0) AS inv, "
      "IFNULL(v.ven_valuni, 0) AS valuni, IFNULL(v.ven_total, 0) AS vtotal, "
      "IFNULL(v.ven_desc_val, 0) AS desc_val, "
      "IFNULL(v.ven_baseimp, 0) AS baseimp, IFNULL(v.ven_concepto, d.det_comenta) AS concepto "
      "FROM " +
          detPed + " d LEFT JOIN " + data::yearTable("movinv_ven_", anoPedido) +
          " v ON v.cab_id = d.cab_id AND v.det_id = d.det_id "
          "LEFT JOIN mae_productos p ON p.empresa = ? AND p.art_codigo = d.det_cod "
          "WHERE d.cab_id = ? AND ABS(d.det_cantidad) > ABS(d.det_cantidad_leg) "
          "ORDER BY d.det_id FOR UPDATE",
      {empresa, cabId});
  for (; !rs.eof(); rs.moveNext()) {
    const Decimal cantidad = rs["cantidad"].decimal();
    const Decimal pendiente = rs["pendiente"].decimal();
    // The divisor can't be zero, as the query only answers lines whose quantity is greater than
    // what was legalised. With 10 ordered and 4 delivered, 6 are pending and the fraction is 0.6.
    const Decimal fraccion = pendiente.div(cantidad, 6);
    // For amounts stored for the whole order line: a sale total of 1000.00 with 0.6 pending gives
    // 600.00. Unit prices and percentages are copied unscaled.
    const auto parte = [&](const char* c) { return rs[c].decimal().mul(fraccion, 2); };
    Linea l;
    l.cod = rs["det_cod"].str();
    l.bod = std::stoi(bodega);
    l.cantidad = pendiente;
    l.cosuni = rs["det_cosuni"].decimal();
    // The cost is worked out again from the unit cost and the pending quantity, so it needs no
    // fraction.
    l.total = l.cosuni.mul(pendiente, 2);
    l.valoru = rs["valuni"].decimal();
    l.valort = parte("vtotal");
    l.codiva = rs["det_codiva"].str();
    l.poriva = rs["det_poriva"].decimal();
    l.inciva = static_cast<int>(rs["det_inciva"].int64());
    l.codico = rs["det_codico"].str();
    l.porico = rs["det_porico"].decimal();
    l.incico = static_cast<int>(rs["det_incico"].int64());
    l.valdesc = parte("desc_val");
    l.baseimp = parte("baseimp");
    l.comenta = rs["concepto"].str();
    l.inv = static_cast<int>(rs["inv"].int64());
    // The line, its fraction and its legalisation source are added in the same turn, which keeps
    // the three lists in the same order. Skipping a line in only one of them would give taxes to
    // the wrong line.
    nota.lineas.push_back(std::move(l));
    const auto det = static_cast<std::uint32_t>(rs["det_id"].int64());
    pendientes.push_back({det, fraccion});
    // The source names the order's year as well as its ids, since the order may lie in another
    // year's tables than the note.
    nota.legaliza.fuentes.push_back({anoPedido, cabId, det, pendiente});
  }
  return pendientes;
}

// No capture: each line's taxes are its order line's, in the part still to
// deliver.
common::FilasLaterales impuestosPendientes(data::Connection& conn, int anoPedido,
                                           std::uint32_t cabId,
                                           const std::vector<PendientePedido>& pendientes) {
  common::FilasLaterales impuestos{
      .tabla = "movinv_imp_YYYY", .paso = "ALMACENAR-IMPUESTOS-", .porLinea = true};
  for (std::size_t i = 0; i < pendientes.size(); ++i) {
    // Base and value are scaled by the database to four decimals, the percentage stays. A base of
    // 1000 with a tax of 190 and 0.6 pending gives 600 and 114. The fraction is passed twice, once
    // for each product, before the two ids.
    data::Recordset rs(conn,
                       "SELECT imp_origen, imp_tipotot, imp_codimp, imp_porimp, "
                       "ROUND(imp_baseimp * ?, 4) AS base, ROUND(imp_valor * ?, 4) AS valor, "
                       "imp_cuenta FROM " +
                           data::yearTable("movinv_imp_", anoPedido) +
                           " WHERE cab_id = ? AND det_id = ? ORDER BY imp_id",
                       {pendientes[i].fraccion, pendientes[i].fraccion, cabId, pendientes[i].det});
    for (; !rs.eof(); rs.moveNext())
      impuestos.filas.push_back({.linea = i,
                                 .campos = {{"imp_origen", rs["imp_origen"].str()},
                                            {"imp_tipotot", rs["imp_tipotot"].str()},
                                            {"imp_codimp", rs["imp_codimp"].str()},
                                            {"imp_porimp", rs["imp_porimp"].decimal()},
                                            {"imp_baseimp", rs["base"].decimal()},
                                            {"imp_valor", rs["valor"].decimal()},
                                            {"imp_cuenta", rs["imp_cuenta"].str()}}});
  }
  return impuestos;
}

}  // namespace

RemisionDePedido remisionDePedido(data::Transaction& tx, std::uint32_t empresa, int anoPedido,
                                  int fechaSesion, std::uint32_t cabId) {
  data::Connection& conn = tx.connection();
  // 20240315 / 10000 gives 2024. This is the note's year; what is read of the order goes by
  // anoPedido.
  const int ano = fechaSesion / 10000;
  // The header is locked first and its state judged from that read.
  const Pedido ped = leerPedido(conn, anoPedido, empresa, cabId);
  if (ped.estado == "Anulado") rechazar("el pedido está anulado");

  Factura nota;  // what the writers and the legalisation read of the note
  nota.empresa = empresa;
  nota.fecha = fechaSesion;
  nota.tipo = primero(conn,
                      "SELECT com_cod FROM mae_comprobantes WHERE empresa = ? AND com_rem = 1 "
                      "ORDER BY com_cod LIMIT 1",
                      empresa);
  if (nota.tipo.empty()) rechazar("la empresa no tiene un tipo de comprobante de remisión");
  const std::string bodega =
      primero(conn, "SELECT cod FROM mae_bodegas WHERE empresa = ? ORDER BY cod LIMIT 1", empresa);
  if (bodega.empty()) rechazar("la empresa no tiene bodegas");

  // Fills nota.lineas and nota.legaliza.fuentes besides the list it returns.
  const std::vector<PendientePedido> pendientes =
      pendientesDelPedido(conn, empresa, anoPedido, cabId, bodega, nota);
  // An order already delivered in full stops here, before the note is numbered or written.
  if (nota.lineas.empty()) rechazar("el pedido no tiene productos pendientes por despachar");

  // The note through the inventory document kernel, numbered by its type's
  // counter: its header, its lines with their sale values and the order's
  // delivery row.
  common::Documento doc{.empresa = empresa,
                        .tipo = nota.tipo,
                        .numerar = true,
                        .fecha = fechaSesion,
                        .nit = ped.nit,
                        .comenta = ped.comenta,
                        .suc = ped.suc,
                        .cen = ped.cen,
                        .proy = ped.proy,
                        .otros = {{"cab_nit_suc", ped.nitSuc},
                                  {"cab_zon", ped.zon},
                                  {"cab_ven", ped.vendedor},
                                  {"cab_leg_tip", ped.tipo},
                                  {"cab_leg_num", ped.numero}}};
  {
    // An order without a delivery row gives a note without one; of several, the one with the
    // lowest ena_id is taken.
    data::Recordset rs(conn,
                       "SELECT ena_emp, ena_nom, ena_dir, ena_tel, ena_ciu, ena_fec, ena_hor, "
                       "ena_com, ena_conduc, ena_placa FROM " +
                           data::yearTable("movinv_ent_", anoPedido) +
                           " WHERE cab_id = ? ORDER BY ena_id LIMIT 1",
                       {cabId});
    if (!rs.eof()) {
      Entrega e;
      // The fields are taken by position, so the order of the columns in the SELECT is the order
      // of Entrega's campos and can't be changed on its own.
      for (std::size_t c = 0; c < rs.fieldCount(); ++c) e.campos.push_back(rs.field(c).str());
      doc.laterales.push_back(std::move(*filasEntrega(e)));
    }
  }
  std::string contexto;
  lineasDelDocumento(conn, {.empresa = empresa, .ano = ano, .columnas = kColumnasRemision},
                     nota.lineas, doc, contexto);
  // Each tax row names its line by index, so nota.lineas must reach the document in the order it
  // was read.
  doc.laterales.push_back(impuestosPendientes(conn, anoPedido, cabId, pendientes));
  common::DocumentoGrabado g;
  // A refusal by the kernel is thrown again with this unit's prefix before its reason. Only
  // ComprobanteRechazado is caught: a database error passes to the caller unchanged.
  try {
    // Has to come before the legalisation, which needs the id and the number given here.
    g = common::grabarDocumento(tx, doc, contexto);
  } catch (const ComprobanteRechazado& e) {
    rechazar(e.what());
  }
  RemisionDePedido r{.tipo = nota.tipo,
                     .numero = g.numero,
                     .cabId = g.cabId,
                     .fecha = common::textoFecha(fechaSesion)};

  // A delivery note delivers the order, it does not invoice it: the order's
  // lines take what it delivers, its header state and invoice number stay
  // what they were (an order whose invoice number was typed in is still
  // open to deliver).
  nota.legaliza.cierraFuentes = false;
  // The note is already written when a refusal comes from here. Nothing in this function commits
  // or rolls back, so the caller must let the exception end its unit of work; catching it inside
  // and going on would keep a note that doesn't legalise the order.
  try {
    pasos::legalizar(conn, nota, r.cabId, r.numero);
  } catch (const ComprobanteRechazado& e) {
    rechazar(e.what());
  }
  return r;
}

}  // namespace teskal::sales::grabar
