#include "common/documento_inventario.h"

#include <optional>

#include "common/comprobante_contable.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"

namespace teskal::common {
namespace {

// The header locked until the transaction ends, with the vouchers it posted;
// none when the header is not there.
std::optional<ComprobantePosteado> bloquear(data::Connection& conn,
                                            const DocumentoInventario& doc) {
  data::Recordset cab(conn,
                      data::substituteYear("SELECT cab_tip, cab_num FROM movinv_cab_YYYY WHERE "
                                           "empresa = ? AND cab_id = ? FOR UPDATE",
                                           doc.anio),
                      {doc.empresa, doc.id});
  if (cab.eof()) return std::nullopt;
  ComprobantePosteado c;
  c.empresa = doc.empresa;
  c.ano = doc.anio;
  if (doc.origen) c.origen = doc.origen;
  c.origenId = doc.id;
  if (doc.porTipoYNumero) {
    c.tipo = cab["cab_tip"].str();
    c.numero = cab["cab_num"].str();
  }
  return c;
}

bool contabiliza(const DocumentoInventario& doc) { return doc.origen || doc.porTipoYNumero; }

}  // namespace

bool anularDocumento(data::Transaction& tx, const DocumentoInventario& doc, std::string& paso,
                     const PasoPropio& propio) {
  data::Connection& conn = tx.connection();
  paso = "Anula Comprobante";
  const auto posteado = bloquear(conn, doc);
  if (!posteado) return false;
  const data::Value cambio = doc.fechaCambio.empty() ? data::Value() : data::Value(doc.fechaCambio);
  conn.execute(data::substituteYear("UPDATE movinv_cab_YYYY SET cab_estado = 'Anulado', "
                                    "modif_usuario = ?, modif_fecha = IFNULL(?, NOW()) WHERE "
                                    "empresa = ? AND cab_id = ?",
                                    doc.anio),
               {doc.usuario, cambio, doc.empresa, doc.id});
  if (contabiliza(doc)) {
    paso = "Anula Contabilidad";
    anularComprobante(tx, *posteado, doc.usuario);
  }
  if (propio) propio();
  return true;
}

bool eliminarDocumento(data::Transaction& tx, const DocumentoInventario& doc, std::string& paso,
                       const PasoPropio& propio) {
  data::Connection& conn = tx.connection();
  paso = "Borra Comprobante";
  const auto posteado = bloquear(conn, doc);
  if (!posteado) return false;
  if (propio) propio();
  // What other documents took of it names lines that go now.
  paso = "Borra Detalles";
  conn.execute("DELETE FROM movinv_leg WHERE empresa = ? AND leg_ano = ? AND leg_cab_id = ?",
               {doc.empresa, static_cast<long long>(doc.anio), doc.id});
  if (contabiliza(doc)) {
    paso = "Borra Contabilidad";
    borrarComprobante(tx, *posteado);
  }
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
  conn.execute(data::substituteYear("DELETE FROM movinv_cab_YYYY WHERE empresa = ? AND cab_id = ?",
                                    doc.anio),
               {doc.empresa, doc.id});
  return true;
}

}  // namespace teskal::common
