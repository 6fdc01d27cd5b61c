// The quotation written in one unit of work: nothing of it stays when any
// step fails, and a retry stores it once.
#include "sales/cotizacion/frmcotiza_grabar.h"

#include <string>
#include <vector>

#include "common/comprobante_contable.h"
#include "common/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "sales/documento/documento_venta_grabar_pasos.h"
#include "sales/documento/precio_linea.h"

namespace teskal::sales::cotizacion {

namespace {

using common::ComprobanteRechazado;
using common::primeros;
using common::textoFecha;

constexpr const char* kModificada = "La cotización fue modificada por otro usuario";

// The terms' columns in the grid's order, with their widths.
struct Columna {
  const char* nombre;
  std::size_t ancho;
};
constexpr Columna kColumnas[kCondiciones] = {
    {"ccm_att", 100},          {"ccm_trm", 50},    {"ccm_iva", 50},       {"ccm_fpago", 50},
    {"ccm_cuota_inicial", 50}, {"ccm_cuotas", 50}, {"ccm_val_cuota", 50}, {"ccm_garantia", 50},
    {"ccm_entrega", 50},       {"ccm_validez", 50}};

struct Escritura {
  data::Connection& conn;
  const Cotizacion& c;
  std::string& contexto;
  int ano;
  Grabada g;

  std::string tabla(const char* prefijo) const { return data::yearTable(prefijo, ano); }

  // The capture locked; whether its type numbers automatically.
  bool capturaVigente() {
    contexto = "LEER-TMP-CABEZA";
    {
      data::Recordset rs(
          conn, "SELECT tmp_id FROM tmp_cabeza WHERE tmp_id = ? AND tmp_empresa = ? FOR UPDATE",
          {c.tmpId, c.empresa});
      if (rs.eof()) throw ComprobanteRechazado("La captura ya fue grabada o eliminada");
    }
    data::Recordset rs(
        conn, "SELECT com_controla FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?",
        {c.empresa, c.tipo});
    if (rs.eof()) throw ComprobanteRechazado("Debe seleccionar un Comprobante de la lista");
    return rs["com_controla"].int64() != 0;
  }

  void cabeza(data::Transaction& tx, bool numerar) {
    contexto = "ESCRIBIR-CABEZA";
    const std::vector<data::Value> datos{
        c.tipo, textoFecha(c.fecha), c.nit,     c.concepto, c.zon,   c.suc, c.cen,
        c.proy, c.vendedor,          c.elaboro, c.reviso,   c.aprobo};
    if (c.cabId != 0) {
      {
        data::Recordset rs(conn,
                           "SELECT cab_id FROM " + tabla("movinv_cab_") +
                               " WHERE empresa = ? AND cab_id = ? FOR UPDATE",
                           {c.empresa, c.cabId});
        if (rs.eof()) throw ComprobanteRechazado("No Existe registro Cab para actualizar");
      }
      g.cabId = c.cabId;
      g.numero = c.numero;
      std::vector<data::Value> v{g.numero};
      v.insert(v.end(), datos.begin(), datos.end());
      for (data::Value x : {data::Value(c.usuario), data::Value(c.empresa), data::Value(c.cabId)})
        v.push_back(std::move(x));
      conn.execute("UPDATE " + tabla("movinv_cab_") +
                       " SET cab_num = ?, cab_tip = ?, cab_fec = ?, cab_hor = CURTIME(), "
                       "cab_nit = ?, cab_comenta = ?, cab_zon = ?, cab_suc = ?, cab_cen = ?, "
                       "cab_proy = ?, cab_ven = ?, cab_bod1 = 0, cab_ctrl_ven = CURDATE(), "
                       "cab_elaboro = ?, cab_reviso = ?, cab_aprobo = ?, modif_fecha = CURDATE(), "
                       "modif_usuario = ? WHERE empresa = ? AND cab_id = ?",
                   v);
      return;
    }
    g.numero = c.numero;
    if (numerar) {
      contexto = "SACAR-PROXIMO-COMPRO";
      g.numero = common::siguienteNumero(tx, c.empresa, c.tipo);
      contexto = "ESCRIBIR-CABEZA";
    }
    std::vector<data::Value> v{c.empresa, g.numero};
    v.insert(v.end(), datos.begin(), datos.end());
    v.push_back(c.usuario);
    v.push_back(c.usuario);
    conn.execute("INSERT INTO " + tabla("movinv_cab_") +
                     " (empresa, cab_num, cab_tip, cab_fec, cab_nit, cab_comenta, cab_zon, "
                     "cab_suc, cab_cen, cab_proy, cab_ven, cab_elaboro, cab_reviso, cab_aprobo, "
                     "crea_usuario, modif_usuario, cab_hor, cab_bod1, cab_ctrl_ven, crea_fecha, "
                     "modif_fecha) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     "CURTIME(), 0, CURDATE(), CURDATE(), CURDATE())",
                 v);
    g.cabId = static_cast<std::uint32_t>(conn.lastIdentity());
  }

  void condiciones() {
    contexto = "ALMACENAR-OTROS-CABE";
    std::vector<data::Value> v;
    for (int i = 0; i < kCondiciones; ++i)
      v.emplace_back(primeros(c.condiciones[i], kColumnas[i].ancho));
    v.emplace_back(textoFecha(c.fecha));
    std::string columnas;
    for (const Columna& k : kColumnas) columnas += std::string(k.nombre) + ", ";
    if (c.ccmId == 0) {
      v.insert(v.begin(), data::Value(g.cabId));
      conn.execute("INSERT INTO " + tabla("movinv_ccm_") + " (cab_id, " + columnas +
                       "ccm_vence, ccm_dias) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                   v);
      return;
    }
    {
      data::Recordset rs(conn,
                         "SELECT ccm_id FROM " + tabla("movinv_ccm_") +
                             " WHERE ccm_id = ? AND cab_id = ? FOR UPDATE",
                         {c.ccmId, g.cabId});
      if (rs.eof()) throw ComprobanteRechazado(kModificada);
    }
    std::string sets;
    for (const Columna& k : kColumnas) sets += std::string(k.nombre) + " = ?, ";
    v.push_back(c.ccmId);
    conn.execute("UPDATE " + tabla("movinv_ccm_") + " SET " + sets +
                     "ccm_vence = ?, ccm_dias = 0 WHERE ccm_id = ?",
                 v);
  }

  void lineas() {
    contexto = "ESCRIBIR-DETALLES";
    std::vector<grabar::Linea> nuevas;
    std::string cambiadas = "[";
    std::size_t nCambiadas = 0;
    {
      data::Recordset rs(conn,
                         "SELECT tmp_id_det, tmp_id_ldet, tmp_cod, tmp_mon, tmp_cantidad, "
                         "tmp_valoru, tmp_valort, tmp_codiva, tmp_poriva, tmp_inciva, "
                         "tmp_comenta, tmp_baseimp FROM tmp_detalle_inv WHERE tmp_id = ? "
                         "ORDER BY tmp_id_det",
                         {c.tmpId});
      for (; !rs.eof(); rs.moveNext()) {
        if (const auto det = rs["tmp_id_ldet"].int64(); det != 0) {
          cambiadas += std::string(nCambiadas++ ? ",[" : "[") +
                       std::to_string(rs["tmp_id_det"].int64()) + "," + std::to_string(det) + "]";
          continue;
        }
        grabar::Linea l;
        l.idTmp = rs["tmp_id_det"].int64();
        l.cod = rs["tmp_cod"].str();
        l.mon = rs["tmp_mon"].str();
        l.cantidad = rs["tmp_cantidad"].decimal();
        l.valoru = rs["tmp_valoru"].decimal();
        l.valort = rs["tmp_valort"].decimal();
        l.codiva = rs["tmp_codiva"].str();
        l.poriva = rs["tmp_poriva"].decimal();
        l.inciva = static_cast<int>(rs["tmp_inciva"].int64());
        l.comenta = rs["tmp_comenta"].str();
        l.baseimp = rs["tmp_baseimp"].decimal();
        nuevas.push_back(std::move(l));
      }
    }
    cambiadas += "]";
    if (nCambiadas > 0) enSuLugar(cambiadas, nCambiadas);
    // A quotation moves no stock: its lines carry no cost, no warehouse and
    // the quantity as quoted.
    grabar::DestinoLineas d;
    d.empresa = c.empresa;
    d.ano = ano;
    d.cabId = g.cabId;
    d.tmpId = c.tmpId;
    d.signo = 1;
    d.autor = c.usuario;
    grabar::escribirLineas(conn, d, nuevas, contexto);
  }

  // The loaded lines rewritten over their stored line and sale rows, and
  // their taxes taken again; a stored row gone meanwhile refuses the save.
  void enSuLugar(const std::string& pares, std::size_t n) {
    contexto = "ALMACENAR-DETALLE-IN";
    {
      data::Recordset rs(
          conn,
          "SELECT COUNT(*) AS n FROM tmp_detalle_inv t JOIN " + tabla("movinv_det_") +
              " d ON d.cab_id = ? AND d.det_id = t.tmp_id_ldet JOIN " + tabla("movinv_ven_") +
              " v ON v.cab_id = d.cab_id AND v.det_id = d.det_id AND v.ven_id = "
              "t.tmp_id_lven WHERE t.tmp_id = ? AND t.tmp_id_ldet <> 0 FOR UPDATE",
          {g.cabId, c.tmpId});
      if (static_cast<std::size_t>(rs["n"].int64()) != n) throw ComprobanteRechazado(kModificada);
    }
    conn.execute("UPDATE " + tabla("movinv_det_") +
                     " d JOIN tmp_detalle_inv t ON t.tmp_id = ? AND t.tmp_id_ldet = d.det_id "
                     "SET d.det_cod = t.tmp_cod, d.det_cantidad = t.tmp_cantidad, "
                     "d.det_cosuni = 0, d.det_total = 0, d.det_codiva = t.tmp_codiva, "
                     "d.det_poriva = t.tmp_poriva, d.det_inciva = t.tmp_inciva, "
                     "d.det_comenta = LEFT(t.tmp_comenta, 150), d.modif_fecha = NOW(), "
                     "d.modif_usuario = ? WHERE d.cab_id = ?",
                 {c.tmpId, c.usuario, g.cabId});
    contexto = "ALMACENAR-DETALLE-VE";
    conn.execute("UPDATE " + tabla("movinv_ven_") +
                     " v JOIN tmp_detalle_inv t ON t.tmp_id = ? AND t.tmp_id_ldet = v.det_id "
                     "AND t.tmp_id_lven = v.ven_id SET v.ven_cod = t.tmp_cod, "
                     "v.ven_cantidad = t.tmp_cantidad, v.ven_mon = t.tmp_mon, "
                     "v.ven_preuni = t.tmp_valoru, v.ven_valuni = t.tmp_valoru, "
                     "v.ven_valuni_mon = t.tmp_valoru, v.ven_total = t.tmp_valort, "
                     "v.ven_total_mon = t.tmp_valort, v.ven_baseimp = t.tmp_baseimp, "
                     "v.ven_iva_val = ROUND(t.tmp_baseimp * t.tmp_poriva / 100, 2), "
                     "v.ven_concepto = t.tmp_comenta WHERE v.cab_id = ?",
                 {c.tmpId, g.cabId});
    contexto = "ALMACENAR-IMPUESTOS-";
    conn.execute("DELETE i FROM " + tabla("movinv_imp_") +
                     " i JOIN tmp_detalle_inv t ON t.tmp_id = ? AND t.tmp_id_ldet = i.det_id "
                     "WHERE i.cab_id = ?",
                 {c.tmpId, g.cabId});
    conn.execute("CALL sp_add_documento_taxes(?, ?, ?, ?, ?, 'V')",
                 {c.empresa, ano, c.tmpId, g.cabId, pares});
  }

  // One patient row per quotation: a change replaces the stored one.
  void paciente() {
    if (!c.paciente) return;
    contexto = "ALMACENAR-DATOS-PACI";
    conn.execute("DELETE FROM " + tabla("movinv_quorvantis_") + " WHERE cab_id = ? AND cab_ano = ?",
                 {g.cabId, ano});
    grabar::Factura f;
    f.fecha = c.fecha;
    f.tipo = c.tipo;
    grabar::Paciente p = *c.paciente;
    if (p.cirugia == 0) p.cirugia = c.fecha;
    f.paciente = p;
    grabar::pasos::paciente(conn, f, g.cabId, g.numero);
  }

  // The stored lines the user removed, with their sale and tax rows.
  void borrados() {
    if (c.borrados.empty()) return;
    contexto = "BORRAR-DETALLES";
    std::string marcas;
    std::vector<data::Value> v{g.cabId};
    for (std::uint32_t id : c.borrados) {
      marcas += marcas.empty() ? "?" : ", ?";
      v.emplace_back(id);
    }
    for (const char* t : {"movinv_imp_", "movinv_ven_", "movinv_det_"})
      conn.execute("DELETE FROM " + tabla(t) + " WHERE cab_id = ? AND det_id IN (" + marcas + ")",
                   v);
  }
};

}  // namespace

Grabada grabar(data::Connection& conn, const Cotizacion& c, std::string& contexto) {
  Grabada hecha;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    Escritura e{conn, c, contexto, c.fecha / 10000, {}};
    const bool numerar = e.capturaVigente() && c.cabId == 0;
    e.cabeza(tx, numerar);
    e.condiciones();
    e.lineas();
    e.paciente();
    e.borrados();
    contexto = "ELIMINAR-TEMPORAL";
    conn.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {c.tmpId});
    hecha = e.g;
  });
  return hecha;
}

std::optional<Decimal> valorLinea(const Decimal& cantidad, const Decimal& unitario, bool pesos) {
  Decimal v =
      cantidad.abs().truncate(3).mul(unitario.abs().truncate(2), Decimal::kScale).truncate(2);
  if (pesos) v = (v + Decimal::fromScaled(50, 2)).truncate(0);
  if (v >= Decimal(1'000'000'000'000LL)) return std::nullopt;
  return v;
}

Decimal baseLinea(const Decimal& valor, const Decimal& poriva, bool incluyeIva) {
  EntradaLinea e;
  e.cantidad = 1;
  e.valorUnitario = valor;
  e.porIva = poriva;
  e.incluyeIva = incluyeIva;
  return precioLinea(e).baseImponible;
}

}  // namespace teskal::sales::cotizacion
