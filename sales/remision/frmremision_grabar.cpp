// The delivery note written in one transaction: nothing of it stays when any
// step fails or is refused, and a retry stores it once.
#include "sales/remision/frmremision_grabar.h"

#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "common/documento_inventario.h"
#include "common/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "sales/documento/documento_venta_grabar_pasos.h"

namespace teskal::sales::grabar {
namespace {

using common::ComprobanteRechazado;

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

  void capturaVigente() {
    contexto = "LEER-TMP-CABEZA";
    data::Recordset rs(conn, "SELECT tmp_id FROM tmp_cabeza WHERE tmp_id = ? FOR UPDATE",
                       {r.tmpId});
    if (rs.eof()) throw ComprobanteRechazado("La captura ya fue grabada o eliminada");
  }

  // The goods leave: issued quantity and cost negative, sale values and lot
  // quantities as captured.
  common::Documento documento() const {
    common::Documento d{.empresa = r.empresa,
                        .usuario = r.usuario,
                        .tipo = r.tipo,
                        .numero = r.numero,
                        .numerar = r.numerar,
                        .fecha = r.fecha,
                        .nit = r.nit,
                        .comenta = r.concepto,
                        .ctrlVence = r.fecha,
                        .suc = r.suc,
                        .cen = r.cen,
                        .proy = r.proy,
                        .elaboro = r.elaboro,
                        .reviso = r.reviso,
                        .aprobo = r.aprobo,
                        .otros = {{"cab_zon", r.zon}, {"cab_ven", r.vendedor}}};
    if (auto e = filasEntrega(r.entrega)) d.laterales.push_back(std::move(*e));
    DestinoLineas destino{
        .empresa = r.empresa, .ano = ano, .tmpId = r.tmpId, .signo = -1, .loteSinSigno = true};
    d.escribirLineas = escritorLineas(conn, destino, r.lineas, contexto);
    return d;
  }

  void moneda(std::uint32_t cabId) {
    if (r.moneda.empty() || r.lineas.empty()) return;
    conn.execute("UPDATE " + tabla("movinv_ven_") + " SET ven_mon = ? WHERE cab_id = ?",
                 {r.moneda, cabId});
  }

  // Each moved line's quantity back on the saved note's line it came from:
  // that line, of the note's company and year and the same product, locked
  // and kept on its side of zero.
  void origenes() {
    contexto = "ESCRIBIR-DETALLES";
    const std::string det = tabla("movinv_det_");
    for (std::size_t i = 0; i < r.lineas.size() && i < r.origenes.size(); ++i) {
      if (r.origenes[i] == 0) continue;
      const Linea& l = r.lineas[i];
      {
        data::Recordset rs(conn,
                           "SELECT d.det_cantidad, d.det_cod FROM " + det + " d JOIN " +
                               tabla("movinv_cab_") +
                               " c ON c.cab_id = d.cab_id AND c.empresa = ? WHERE d.det_id = ? "
                               "FOR UPDATE",
                           {r.empresa, r.origenes[i]});
        if (rs.eof() || rs["det_cod"].str() != l.cod ||
            rs["det_cantidad"].decimal() + l.cantidad > Decimal(0))
          throw ComprobanteRechazado(kOrigenSinCantidad);
      }
      // The stored quantity is the captured one turned: it brings the
      // source towards zero; its total follows from its own unit cost.
      conn.execute("UPDATE " + det +
                       " SET det_cantidad = det_cantidad - ?, det_total = det_cosuni * "
                       "det_cantidad WHERE det_id = ?",
                   {-l.cantidad, r.origenes[i]});
    }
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

RemisionGrabada escribirRemision(data::Connection& conn, const Remision& r, std::string& contexto) {
  RemisionGrabada hecha;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    Remisiones e{conn, r, contexto, r.fecha / 10000};
    e.capturaVigente();
    if (!tablasDelAno(conn, e.ano)) throw ComprobanteRechazado("Año Sin Tablas de Movimiento");
    const common::DocumentoGrabado g = common::grabarDocumento(tx, e.documento(), contexto);
    e.moneda(g.cabId);
    e.origenes();
    const Factura f = comoFactura(r);
    contexto = "ACTUALIZAR-DETALLES-";
    pasos::legalizar(conn, f, g.cabId, g.numero, "Remisión");
    if (r.paciente) {
      contexto = "ALMACENAR-DATOS-PACI";
      pasos::paciente(conn, f, g.cabId, g.numero);
    }
    contexto = "ELIMINAR-TEMPORAL";
    conn.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {r.tmpId});
    hecha = {g.cabId, g.numero};
  });
  return hecha;
}

}  // namespace teskal::sales::grabar
