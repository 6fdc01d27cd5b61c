#include "sales/documento_venta.h"

#include "common/documento_inventario.h"
#include "common/origenes.h"
#include "platform/data/unit_of_work.h"

namespace teskal::sales {
namespace {

bool factura(const DocumentoVenta& doc) { return doc.clase == "FAC" || doc.clase == "DFC"; }

// The document for the kernel, with the origin its save posts its voucher
// under: an invoice's, a return's or an order's advance; none for the
// other kinds.
common::DocumentoInventario documento(const DocumentoVenta& doc) {
  common::DocumentoInventario d;
  d.empresa = doc.empresa;
  d.anio = doc.anio;
  d.id = doc.id;
  d.usuario = doc.usuario;
  if (doc.clase == "FAC") d.origen = common::origen::kVentas;
  if (doc.clase == "DFC") d.origen = common::origen::kDevolucionVentas;
  if (doc.clase == "PED") d.origen = common::origen::kPedidos;
  return d;
}

// What it took of delivery notes, orders and quotations goes back to them
// (a delivery note gives back the orders it took, as an invoice does), and
// an invoice leaves the registry of invoiced documents.
void devolverLegalizado(data::Connection& conn, const DocumentoVenta& doc, std::string& paso) {
  paso = "Reversa Remisiones";
  conn.execute("CALL sp_ventas_deslegaliza(?, ?, ?)",
               {doc.empresa, static_cast<long long>(doc.anio), doc.id});
  if (factura(doc))
    conn.execute(
        "DELETE FROM movinv_rel_facturas WHERE empresa = ? AND tfac = TRIM(?) AND nfac = TRIM(?)",
        {doc.empresa, doc.tipo, doc.numero});
}

}  // namespace

bool anularDocumento(data::Connection& conn, const DocumentoVenta& doc, std::string& paso) {
  bool hallado = false;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    hallado = common::anularDocumento(tx, documento(doc), paso,
                                      [&] { devolverLegalizado(conn, doc, paso); });
    if (!hallado) tx.rollback();
  });
  return hallado;
}

bool eliminarDocumento(data::Connection& conn, const DocumentoVenta& doc, std::string& paso) {
  bool hallado = false;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    hallado = common::eliminarDocumento(tx, documento(doc), paso,
                                        [&] { devolverLegalizado(conn, doc, paso); });
    if (!hallado) tx.rollback();
  });
  return hallado;
}

}  // namespace teskal::sales
