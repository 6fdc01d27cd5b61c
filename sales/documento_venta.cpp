#include "sales/documento_venta.h"

#include "common/comprobante_contable.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"

namespace teskal::sales {
namespace {

// The module word the sales saves post their vouchers with (mov_origen).
constexpr const char* kOrigenVentas = "ven";

// The accounting voucher the document posted.
common::ComprobantePosteado comprobante(const DocumentoVenta& doc) {
  common::ComprobantePosteado c;
  c.empresa = doc.empresa;
  c.ano = doc.anio;
  c.origen = kOrigenVentas;
  c.origenId = doc.id;
  return c;
}

bool contabiliza(const DocumentoVenta& doc) { return doc.clase == "FAC" || doc.clase == "DFC"; }

void deslegalizar(data::Connection& conn, const DocumentoVenta& doc, std::string& paso) {
  paso = "Reversa Remisiones";
  conn.execute("CALL sp_ventas_deslegaliza(?, ?, ?)",
               {doc.empresa, static_cast<long long>(doc.anio), doc.id});
}

void quitarRegistro(data::Connection& conn, const DocumentoVenta& doc, std::string& paso) {
  paso = "Reversa Remisiones";
  conn.execute(
      "DELETE FROM movinv_rel_facturas WHERE empresa = ? AND tfac = TRIM(?) AND nfac = TRIM(?)",
      {doc.empresa, doc.tipo, doc.numero});
}

}  // namespace

bool anularDocumento(data::Connection& conn, const DocumentoVenta& doc, std::string& paso) {
  bool hallado = false;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    paso = "Anula Comprobante";
    hallado = conn.execute(data::substituteYear(
                               "UPDATE movinv_cab_YYYY SET cab_estado = 'Anulado', modif_fecha = "
                               "DATE_FORMAT(NOW(), '%Y/%m/%d') WHERE empresa = ? AND cab_id = ?",
                               doc.anio),
                           {doc.empresa, doc.id}) > 0;
    if (!hallado) {
      tx.rollback();
      return;
    }
    // What an order took of a quotation goes back to it as well.
    if (!contabiliza(doc)) return deslegalizar(conn, doc, paso);
    paso = "Anula Contabilidad";
    common::anularComprobante(tx, comprobante(doc), doc.usuario);
    deslegalizar(conn, doc, paso);
    quitarRegistro(conn, doc, paso);
  });
  return hallado;
}

bool eliminarDocumento(data::Connection& conn, const DocumentoVenta& doc, std::string& paso) {
  bool hallado = false;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    paso = "Borra Comprobante";
    data::Recordset cab(conn,
                        data::substituteYear("SELECT cab_id FROM movinv_cab_YYYY WHERE empresa = ? "
                                             "AND cab_id = ? FOR UPDATE",
                                             doc.anio),
                        {doc.empresa, doc.id});
    hallado = !cab.eof();
    cab.close();
    if (!hallado) {
      tx.rollback();
      return;
    }
    deslegalizar(conn, doc, paso);
    if (contabiliza(doc)) quitarRegistro(conn, doc, paso);
    // What invoices took of it (a delivery note, order or quotation) names
    // lines that go now.
    conn.execute("DELETE FROM movinv_leg WHERE empresa = ? AND leg_ano = ? AND leg_cab_id = ?",
                 {doc.empresa, static_cast<long long>(doc.anio), doc.id});

    paso = "Borra Contabilidad";
    common::borrarComprobante(tx, comprobante(doc));

    paso = "Borra Detalles";
    for (const TablaHija& hija : kTablasHijas) {
      if (hija.llave == Llave::CabId)
        conn.execute(data::substituteYear(
                         std::string("DELETE FROM ") + hija.tabla + " WHERE cab_id = ?", doc.anio),
                     {doc.id});
      else
        conn.execute(std::string("DELETE FROM ") + hija.tabla + " WHERE cab_ano = ? AND cab_id = ?",
                     {static_cast<long long>(doc.anio), doc.id});
    }
    paso = "Borra Comprobante";
    conn.execute(data::substituteYear(
                     "DELETE FROM movinv_cab_YYYY WHERE empresa = ? AND cab_id = ?", doc.anio),
                 {doc.empresa, doc.id});
  });
  return hallado;
}

}  // namespace teskal::sales
