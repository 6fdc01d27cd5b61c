// CMD-SALVAR, the legalisation voucher: the checks, which write nothing; then
// the voucher, the entry lines' marks, the sales moved and re-costed and
// their cost differences on their own vouchers, in one transaction, so a
// failure anywhere leaves nothing and the counter as it was; only then does
// the form close.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/comprobante/causa_costo.h"
#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/periodo_contable.h"
#include "common/documento/documento_inventario.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "stock/consignacion/frmconsigna.h"

namespace teskal::stock {

using namespace forms;
using common::ComprobanteRechazado;

namespace {

constexpr const char* kTituloInformacion = "Teskal - Valida Información";
constexpr const char* kComenta = "LEGALIZA ENTRADAS PROVISIONALES/CONSIGNACION POR PROCESO";
constexpr const char* kConcepto = "CAUSA COSTO PROCESO LEGALIZA PROVISIONALES";
constexpr const char* kExcede = "La cantidad a legalizar NO puede ser mayor al saldo por legalizar";

struct Fila {
  std::string producto;
  Decimal cantidad;  // to legalise, positive, 3 decimals
  Decimal cosuni;
  Decimal total;  // of the issue line, negative, whole units
  Decimal costoPr;
  std::string codiva;
  Decimal poriva;
  int inciva = 0;
  long long idDet = 0;
  int inv = 0, lot = 0, ser = 0;
  std::string lote;
  long long fecLote = 0, fecVence = 0;
};

struct Legalizacion {
  std::uint32_t empresa = 0;
  std::string usuario;
  std::string tipo;
  bool numerar = false;
  std::string numero;  // typed, when the type does not number itself
  int fecha = 0;       // yyyymmdd
  int consigna = 0, legaliza = 0;
  std::vector<Fila> filas;
};

std::string textoOcho(long long f) { return common::textoFecha(static_cast<int>(f)); }

// The legalisation: an issue out of the consignment warehouse through the
// inventory document kernel, the entries' marks, the sales moved and
// re-costed, and the cost differences of those sales on their own vouchers.
class Legalizaciones {
 public:
  Legalizaciones(data::Transaction& tx, const Legalizacion& l, std::string& paso)
      : tx_(tx), conn_(tx.connection()), l_(l), paso_(paso) {}

  void escribir() {
    numero_ = common::grabarDocumento(tx_, documento(), paso_).numero;
    for (const Fila& f : l_.filas) {
      marcarEntrada(f);
      legalizarVentas(f);
    }
  }

 private:
  int ano() const { return l_.fecha / 10000; }
  std::string tabla(const char* prefijo) const {
    return data::substituteYear(std::string(prefijo) + "YYYY", ano());
  }

  // Its own control document; each line leaves the consignment warehouse
  // naming the entry line it legalises, with its lot.
  common::Documento documento() const {
    common::Documento d{.empresa = l_.empresa,
                        .usuario = l_.usuario,
                        .tipo = l_.tipo,
                        .numero = l_.numero,
                        .numerar = l_.numerar,
                        // A counter of 0 gives a blank number and moves to 1.
                        .numeroEnBlanco = l_.numerar,
                        .fecha = l_.fecha,
                        .comenta = kComenta,
                        .ctrlPropio = true,
                        .ctrlVence = l_.fecha,
                        .elaboro = "SYS",
                        .otros = {{"cab_bod1", 0}}};
    for (const Fila& f : l_.filas) {
      if (f.lot == 1)
        d.lotes.push_back({.linea = d.lineas.size(),
                           .lote = f.lote,
                           .fecprod = textoOcho(f.fecLote),
                           .fecven = textoOcho(f.fecVence),
                           .cantidad = f.cantidad});
      d.lineas.push_back({.cod = f.producto,
                          .bod = l_.consigna,
                          .cantidad = -f.cantidad,
                          .cosuni = f.cosuni,
                          .total = f.total,
                          .codiva = f.codiva,
                          .poriva = f.poriva,
                          .comenta = kComenta,
                          .inv = f.inv,
                          .ser = f.ser,
                          .lot = f.lot,
                          .otros = {{"det_inciva", f.inciva}, {"det_id_leg", f.idDet}}});
    }
    return d;
  }

  // The entry line, locked: what it still has pending must cover the row
  // (another user may have legalised it since it was listed); what it
  // legalised accumulates.
  void marcarEntrada(const Fila& f) {
    data::Recordset rs(conn_,
                       "SELECT d.det_cantidad - d.det_cantidad_leg AS pendiente FROM " +
                           tabla("movinv_det_") + " d JOIN " + tabla("movinv_cab_") +
                           " c ON c.cab_id = d.cab_id WHERE d.det_id = ? AND c.empresa = ? AND "
                           "c.cab_estado = 'Activo' AND d.det_bod = ? FOR UPDATE",
                       {f.idDet, l_.empresa, l_.consigna});
    if (rs.eof() || rs["pendiente"].decimal() < f.cantidad) throw ComprobanteRechazado(kExcede);
    rs.close();
    data::Recordset marca(conn_, "CALL sp_kernel_legalizar_entrada(?, ?, ?, ?, ?, ?)",
                          {l_.empresa, ano(), f.idDet, l_.tipo, numero_, f.cantidad});
  }

  struct Cuentas {
    std::string inv, cos;
  };

  // The cost and inventory accounts of the product: the subgroup's when its
  // flag is 1, else the group's when its flag is 1, else the family's. None
  // when a master is missing: such a product's sales are not legalised.
  std::optional<Cuentas> cuentas(const std::string& producto) {
    data::Recordset rs(conn_,
                       "SELECT f.puc_inv AS fam_inv, f.puc_cos AS fam_cos, g.contab AS gru_ctb, "
                       "g.puc_inv AS gru_inv, g.puc_cos AS gru_cos, s.contab AS sub_ctb, "
                       "s.puc_inv AS sub_inv, s.puc_cos AS sub_cos FROM mae_productos p "
                       "JOIN mae_prod_fam f ON f.empresa = p.empresa AND f.cod = p.art_fam "
                       "JOIN mae_prod_gru g ON g.empresa = p.empresa AND g.cod = p.art_gru "
                       "JOIN mae_prod_sub s ON s.empresa = p.empresa AND s.cod = p.art_sub "
                       "WHERE p.empresa = ? AND p.art_codigo = ?",
                       {l_.empresa, producto});
    if (rs.eof()) return std::nullopt;
    const auto t = [&](const char* c) { return common::sinBlancosFinales(rs[c].str()); };
    if (rs["sub_ctb"].int64() == 1) return Cuentas{t("sub_inv"), t("sub_cos")};
    if (rs["gru_ctb"].int64() == 1) return Cuentas{t("gru_inv"), t("gru_cos")};
    return Cuentas{t("fam_inv"), t("fam_cos")};
  }

  // A sale moved into the legalising warehouse, to be costed there.
  struct Movida {
    const Fila* fila = nullptr;
    Cuentas cuentas;
    long long detId = 0;
    Decimal cantidad, total;
    int fecha = 0;
    std::string tip, num;
    long long nit = 0;
    std::string suc, cen, proy;
  };

  // LEGALIZAR-VENTAS-PRO: the product's sales from the consignment warehouse,
  // locked, oldest first while the row's quantity lasts; a sale larger than
  // what is left stays for a later legalisation. Each one taken is marked and
  // moved and costed at once, within the row's step (costearVenta).
  void legalizarVentas(const Fila& f) {
    paso_ = "LEGALIZAR-VENTAS-PRO";
    const auto ctas = cuentas(f.producto);
    if (!ctas) return;
    std::vector<Movida> ventas;
    {
      data::Recordset rs(
          conn_,
          "SELECT c.cab_tip, c.cab_num, DATE_FORMAT(c.cab_fec, '%Y%m%d') AS cab_fec, c.cab_nit, "
          "c.cab_suc, c.cab_cen, c.cab_proy, d.det_cantidad, d.det_total, d.det_id FROM " +
              tabla("movinv_det_") + " d JOIN " + tabla("movinv_cab_") +
              " c ON c.cab_id = d.cab_id WHERE d.det_bod = ? AND d.det_cod = ? AND c.empresa = ? "
              "AND c.cab_estado = 'Activo' AND c.cab_tip IN (SELECT com_cod FROM "
              "mae_comprobantes WHERE empresa = ? AND com_fac = 1) ORDER BY d.det_id FOR UPDATE",
          {l_.consigna, f.producto, l_.empresa, l_.empresa});
      // Each column is the step while it is read.
      const auto campo = [&](const char* columna) {
        paso_ = columna;
        return rs[columna];
      };
      for (; !rs.eof(); rs.moveNext()) {
        Movida v;
        v.fila = &f;
        v.cuentas = *ctas;
        v.tip = campo("cab_tip").str();
        v.num = campo("cab_num").str();
        v.fecha = static_cast<int>(campo("cab_fec").int64());
        v.nit = campo("cab_nit").int64();
        v.suc = campo("cab_suc").str();
        v.cen = campo("cab_cen").str();
        v.proy = campo("cab_proy").str();
        // A sale is an issue, stored negative: its size is what it takes.
        v.cantidad = campo("det_cantidad").decimal().abs();
        v.total = campo("det_total").decimal();
        v.detId = campo("det_id").int64();
        ventas.push_back(std::move(v));
      }
    }
    Decimal resto = f.cantidad;
    for (Movida& v : ventas) {
      if (v.cantidad > resto) continue;
      // The last column read names the move and its costing.
      paso_ = "ctb_id";
      if (const auto p = common::periodoContable(conn_, l_.empresa, v.fecha);
          p != common::Periodo::Abierto)
        throw ComprobanteRechazado(common::mensajePeriodo(p, v.fecha));
      {
        data::Recordset movida(
            conn_, "CALL sp_kernel_mover_venta(?, ?, ?, ?, ?, ?, ?)",
            {l_.empresa, ano(), v.detId, l_.tipo, numero_, v.cantidad, l_.legaliza});
      }
      // Costs changed by other means make the month-end snapshots stale.
      conn_.execute(
          "DELETE FROM inv_costo_saldo WHERE empresa = ? AND art_codigo = ? AND bod IN (?, ?) "
          "AND periodo >= ?",
          {l_.empresa, f.producto, l_.consigna, l_.legaliza, v.fecha / 100});
      resto -= v.cantidad;
      costearVenta(v);
    }
  }

  // A sale moved is re-costed at its row's "Costo Unit Pr" (to the cent,
  // cut), its total that cost times its quantity, cut to the cent; then its
  // cost difference.
  void costearVenta(const Movida& v) {
    const Decimal cosuni = v.fila->costoPr;
    const Decimal total = -cosuni.mul(v.cantidad, Decimal::kScale).truncate(2);
    {
      data::Recordset costo(conn_, "CALL sp_kernel_costo_venta(?, ?, ?, ?, ?)",
                            {l_.empresa, ano(), v.detId, cosuni, total});
    }
    causarCosto(v.tip, v.num, v.fecha, v.nit, v.suc, v.cen, v.proy, v.cuentas,
                total.abs() - v.total.abs());
  }

  // The cost difference of a re-costed sale: the cost account against the
  // inventory account, with the sale's third party and organisation,
  // appended to the sale's own voucher (the one of its company, type, number
  // and date) as its lines 98 and 99. A sale without a voucher gets none, as
  // it posted no cost.
  void causarCosto(const std::string& tip, const std::string& num, int fecha, long long nit,
                   const std::string& suc, const std::string& cen, const std::string& proy,
                   const Cuentas& c, const Decimal& diferencia) {
    if (diferencia.isZero()) return;
    paso_ = "ACTUALIZAR-DETALLE-C";
    common::CostoCausado causa{.empresa = l_.empresa, .ano = ano(), .usuario = l_.usuario};
    {
      data::Recordset rs(conn_,
                         "SELECT id FROM " + tabla("movctb_cab_") +
                             " WHERE empresa = ? AND mov_tipo = ? AND mov_num = ? AND mov_fec = "
                             "? ORDER BY mov_estado <> 'Activo', id LIMIT 1",
                         {l_.empresa, tip, num, common::textoFecha(fecha)});
      if (rs.eof()) return;
      causa.comprobante = static_cast<std::uint32_t>(rs["id"].int64());
    }
    const bool sube = !diferencia.isNegative();
    common::LineaComprobante l{.cuenta = sube ? c.cos : c.inv,
                               .tercero = static_cast<std::uint64_t>(nit),
                               .sucursal = suc,
                               .centro = cen,
                               .proyecto = proy,
                               .concepto = kConcepto,
                               .debito = diferencia.abs(),
                               .tipoLinea = sube ? "CS" : "IN"};
    causa.lineas.push_back(l);
    l.cuenta = sube ? c.inv : c.cos;
    l.tipoLinea = sube ? "IN" : "CS";
    std::swap(l.debito, l.credito);
    causa.lineas.push_back(std::move(l));
    common::causarCostoVenta(tx_, causa);
  }

  data::Transaction& tx_;
  data::Connection& conn_;
  const Legalizacion& l_;
  std::string& paso_;
  std::string numero_;
};

}  // namespace

void FRMCONSIGNA::GENERAR() {
  const std::string com = combo("CboCom").selectedCode();
  if (common::recortar(com).empty()) {
    msgBox("Debe seleccionar un comprobante para legalización", kTituloInformacion, mb::kCritical);
    return;
  }
  auto& num = text("TxtNum");
  if (num.enabled() && common::recortar(num.text()).empty()) {
    msgBox("Debe dar un número al comprobante", kTituloInformacion, mb::kCritical);
    return;
  }
  auto& g = grid("VSFlex");
  bool alguna = false;
  for (int r = 1; r < g.rows(); ++r) alguna = alguna || g.value(r, kLeg) == Decimal(-1);
  if (!alguna) {
    msgBox("Debe marcar al menos un registro para generar transacción", kTituloInformacion,
           mb::kCritical);
    return;
  }

  Legalizacion l;
  l.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  l.usuario = linkageUsuario().usuario.trimmed();
  l.tipo = common::recortar(com.substr(0, 5));
  l.numerar = com.size() >= 112 && com[111] == '1';
  l.numero = common::recortar(common::primeros(num.text(), 18));
  const Date f = datePicker("DtFec").date();
  l.fecha = f.year * 10000 + f.month * 100 + f.day;
  l.consigna = codigoBodega(combo("CboBod").text());
  l.legaliza = codigoBodega(combo("CboBod1").text());
  for (int r = 1; r < g.rows(); ++r) {
    if (g.value(r, kLeg) != Decimal(-1)) continue;
    Fila x;
    x.producto = common::recortar(common::primeros(g.textMatrix(r, kProducto), 20));
    x.cantidad = g.value(r, kCantLeg).truncate(3);
    x.cosuni = g.value(r, kCosto).abs().truncate(2);
    // The total: the value rounded half up to whole units, negative.
    x.total = -(x.cantidad.mul(x.cosuni, Decimal::kScale).truncate(2) + Decimal::fromString("0.5"))
                   .truncate(0);
    x.costoPr = g.value(r, kCostoPr).abs().truncate(2);
    x.codiva = common::primeros(common::recortar(g.textMatrix(r, kCodiva)), 2);
    x.poriva = g.value(r, kPoriva).abs().truncate(2);
    x.inciva = static_cast<int>(g.value(r, kInciva).abs().toInt64() % 10);
    x.idDet = g.value(r, kIdDet).abs().toInt64();
    x.inv = static_cast<int>(g.value(r, kInv).abs().toInt64() % 10);
    x.lot = static_cast<int>(g.value(r, kLot).abs().toInt64() % 10);
    x.ser = static_cast<int>(g.value(r, kSer).abs().toInt64() % 10);
    x.lote = common::primeros(common::recortar(g.textMatrix(r, kLote)), 30);
    x.fecLote = g.value(r, kFecLote).abs().toInt64();
    x.fecVence = g.value(r, kFecVence).abs().toInt64();
    l.filas.push_back(std::move(x));
  }

  setMousePointer(pointer::kHourglass);
  try {
    data::runUnitOfWork(conexion_,
                        [&](data::Transaction& tx) { Legalizaciones(tx, l, paso_).escribir(); });
  } catch (const ComprobanteRechazado& e) {
    setMousePointer(pointer::kDefault);
    msgBox(e.what(), kTituloInformacion, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    // A missing table ends the click without a message; any other failure is
    // told with the step in progress (a client failure by its whole record).
    setMousePointer(pointer::kDefault);
    common::reportDbError({.silentMissingTable = true, .wholeRecord = true}, paso_, e);
    return;
  }
  setMousePointer(pointer::kDefault);
  close();
}

}  // namespace teskal::stock
