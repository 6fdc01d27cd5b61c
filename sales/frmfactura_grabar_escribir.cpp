// The invoice written in one transaction: nothing of it stays when any step
// fails, and a retry stores it once.
#include <cstdio>
#include <string>
#include <vector>

#include "common/periodo_contable.h"
#include "platform/data/next_number.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "sales/frmfactura_grabar.h"
#include "sales/frmfactura_grabar_pasos.h"

namespace teskal::sales::grabar {
namespace {

using common::ComprobanteRechazado;

constexpr data::Counter kNumeracion{"mae_comprobantes", "com_prox", "empresa = ? AND com_cod = ?"};

std::string textoFecha(int fecha) {
  char t[16];
  std::snprintf(t, sizeof t, "%04d/%02d/%02d", fecha / 10000, fecha / 100 % 100, fecha % 100);
  return t;
}

std::string primeros(const std::string& t, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t c = 0; i < t.size() && c < n; ++c) {
    ++i;
    while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
  }
  return t.substr(0, i);
}

struct Escritura {
  data::Connection& conn;
  const Factura& f;
  std::string& contexto;
  int ano;
  std::string sello;  // the server's time stamp of every audit column
  std::string hora;
  FacturaGrabada g;

  std::string tabla(const char* prefijo) const { return prefijo + std::to_string(ano); }

  void capturaVigente() {
    contexto = "LEER-TMP-CABEZA";
    data::Recordset rs(conn, "SELECT tmp_id FROM tmp_cabeza WHERE tmp_id = ? FOR UPDATE",
                       {f.tmpId});
    if (rs.eof()) throw ComprobanteRechazado("La captura ya fue grabada o eliminada");
  }

  void periodo() {
    contexto = "PERIODO-CONTABLE";
    const common::Periodo p = common::periodoContable(conn, f.empresa, f.fecha);
    if (p != common::Periodo::Abierto)
      throw ComprobanteRechazado("PERIODO BLOQUEADO. " + common::mensajePeriodo(p, f.fecha));
  }

  void numerar(data::Transaction& tx) {
    contexto = "SACAR-CONFIG-COMPROB";
    conn.execute(
        "UPDATE mae_comprobantes SET com_fe_envio = com_fe_envio + 1 WHERE empresa = ? AND "
        "com_cod = ?",
        {f.empresa, f.tipo});
    g.numero = f.numero;
    if (f.numerar) {
      contexto = "NUMERAR-FACTURA";
      g.numero = std::to_string(data::nextNumber(tx, kNumeracion, {f.empresa, f.tipo}));
    }
    if (const std::string no = revisarNumero(conn, f, g.numero); !no.empty())
      throw ComprobanteRechazado(no);
  }

  void cabeza() {
    contexto = "ESCRIBIR-CABEZA";
    conn.execute(
        "INSERT INTO " + tabla("movinv_cab_") +
            " (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_nit_suc, cab_comenta, "
            "cab_ctrl_doc, cab_ctrl_num, cab_ctrl_ven, cab_suc, cab_cen, cab_proy, cab_zon, "
            "cab_ven, cab_odc, cab_odc_fec, cab_leg_tip, cab_leg_num, cab_elaboro, cab_reviso, "
            "cab_aprobo, cab_banco_recaudo, cab_forma_pago, crea_fecha, modif_fecha, "
            "crea_usuario, modif_usuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', '', ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {f.empresa,
         f.tipo,
         g.numero,
         textoFecha(f.fecha),
         hora,
         f.nit,
         f.nitSuc,
         f.concepto,
         textoFecha(f.fecha),
         f.suc,
         f.cen,
         f.proy,
         f.zon,
         f.vendedor,
         primeros(f.odc, 20),
         f.odcFec,
         f.legTip,
         f.legNum,
         f.elaboro,
         f.reviso,
         f.aprobo,
         primeros(f.banco, 50),
         f.formaPago,
         sello,
         sello,
         f.usuario,
         f.usuario});
    g.cabId = static_cast<std::uint32_t>(conn.lastIdentity());
  }

  void pagos() {
    contexto = "ESCRIBIR-FORMA-DEPAG";
    std::vector<data::Value> filas;
    for (const Pago& p : f.pagos)
      for (data::Value v : {data::Value(g.cabId), data::Value(p.forma), data::Value(p.cuenta),
                            data::Value(p.tipo), data::Value(p.dias), data::Value(p.valor),
                            data::Value(p.descr), data::Value(textoFecha(p.vence))})
        filas.push_back(std::move(v));
    if (filas.empty()) return;
    conn.insertRows(tabla("movinv_fpg_"),
                    {"cab_id", "fpg_fpago", "fpg_puc", "fpg_tipo", "fpg_dias", "fpg_valor",
                     "fpg_descr", "fpg_fecchq"},
                    filas);
  }

  void relacion() {
    contexto = "Inserta en movinv_re";
    conn.execute(
        "INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac, fac_fec, "
        "fac_zona, fac_vendedor, fac_suc, fac_cen, fac_proy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)",
        {f.empresa, ano, g.cabId, f.tipo, g.numero, textoFecha(f.fecha), f.zon, f.vendedor, f.suc,
         f.cen, f.proy});
  }

  void entrega() {
    if (f.entrega.vacia()) return;
    contexto = "ESCRIBIR-ENTREGA";
    std::vector<data::Value> fila{g.cabId};
    for (const std::string& c : f.entrega.campos) fila.emplace_back(c);
    conn.insertRows(tabla("movinv_ent_"),
                    {"cab_id", "ena_emp", "ena_nom", "ena_dir", "ena_tel", "ena_ciu", "ena_fec",
                     "ena_hor", "ena_com", "ena_conduc", "ena_placa"},
                    fila);
  }

  void detalles() {
    contexto = "ESCRIBIR-DETALLES";
    for (const Linea& l : f.lineas) {
      contexto = "ALMACENAR-DETALLE-IN";
      conn.execute("INSERT INTO " + tabla("movinv_det_") +
                       " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, "
                       "det_desc_val, det_codiva, det_poriva, det_inciva, det_codico, det_porico, "
                       "det_incico, det_comenta, det_inv, det_ser, det_lot, det_peso, det_proy) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {g.cabId, l.cod, l.bod, -l.cantidad, l.cosuni, -l.total, l.valdesc, l.codiva,
                    l.poriva, l.inciva, l.codico, l.porico, l.incico, primeros(l.comenta, 150),
                    l.inv, l.ser, l.lot, l.peso, l.proy});
      const auto detId = conn.lastIdentity();
      contexto = "ALMACENAR-DETALLE-VE";
      conn.execute("INSERT INTO " + tabla("movinv_ven_") +
                       " (cab_id, det_id, ven_cod, ven_cantidad, ven_preuni, ven_valuni, "
                       "ven_valuni_mon, ven_total, ven_total_mon, ven_desc_por, ven_desc_val, "
                       "ven_baseimp, ven_iva_val, ven_concepto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?)",
                   {g.cabId, detId, l.cod, l.cantidad, l.valoru, l.valoru, l.valoru, l.valort,
                    l.valort, l.pordesc, l.valdesc, l.baseimp,
                    l.baseimp.mul(l.poriva, 6).div(Decimal(100), 2), l.comenta});
      contexto = "ALMACENAR-IMPUESTOS-";
      conn.execute("CALL sp_add_detalle_taxes(?, ?, ?, ?, ?, ?, 'V')",
                   {f.empresa, ano, f.tmpId, l.idTmp, g.cabId, detId});
      contexto = "ALMACENAR-DETALLE-PR";
      conn.execute("INSERT INTO " + tabla("movinv_man_") +
                       " (cab_id, det_id, man_cuenta, man_proy, man_ter, man_valor) SELECT ?, ?, "
                       "tmp_cuenta, tmp_cod_proy, tmp_nit, tmp_valor FROM tmp_detalle_proy "
                       "WHERE tmp_id = ? AND tmp_id_det = ? ORDER BY tmp_reg",
                   {g.cabId, detId, f.tmpId, l.idTmp});
      pasos::comentarios(conn, f, l, g.cabId, detId);
      if (l.ser == 1) {
        contexto = "ALMACENAR-DETALLE-SE";
        conn.execute("INSERT INTO " + tabla("movinv_ser_") +
                         " (cab_id, det_id, ser_serie, ser_marca, ser_motor, ser_chasis, "
                         "ser_color, ser_anof, ser_anom) SELECT ?, ?, tmp_serie, tmp_marca, "
                         "tmp_motor, tmp_chasis, tmp_color, tmp_anof, tmp_anom FROM "
                         "tmp_detalle_ser WHERE tmp_id = ? AND tmp_id_det = ? ORDER BY tmp_reg",
                     {g.cabId, detId, f.tmpId, l.idTmp});
      }
      if (l.lot == 1) {
        contexto = "ALMACENAR-DETALLE-LO";
        conn.execute("INSERT INTO " + tabla("movinv_lot_") +
                         " (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, lot_cantidad) "
                         "SELECT ?, ?, tmp_lote, tmp_fecprod, tmp_fecven, -tmp_cantidad FROM "
                         "tmp_detalle_lot WHERE tmp_id = ? AND tmp_id_det = ? ORDER BY tmp_reg",
                     {g.cabId, detId, f.tmpId, l.idTmp});
      }
    }
  }

  // The invoice's own control document: its number, or for instalment k
  // the number up to its first blank, "-" and k (its last two digits from 10).
  std::string numeroDocumento(const common::LineaComprobante& l) const {
    const std::string& marca = l.documento->numero;
    if (marca.empty()) return g.numero;
    if (marca.size() < 2 || marca[0] != '-' ||
        marca.find_first_not_of("0123456789", 1) != std::string::npos || marca.size() > 4)
      return marca;
    const int k = std::stoi(marca.substr(1));
    char cuota[8];
    std::snprintf(cuota, sizeof cuota, k < 10 ? "%d" : "%02d", k % 100);
    return (g.numero.substr(0, g.numero.find(' ')) + "-" + cuota).substr(0, 20);
  }

  void contabilizar(data::Transaction& tx) {
    contexto = "CONTABILIZAR-FACTURA";
    common::Comprobante c;
    c.empresa = f.empresa;
    c.origen = "ven";
    c.tipo = f.tipo;
    c.numero = g.numero;
    c.fecha = f.fecha;
    c.usuario = f.usuario;
    c.tercero = f.nit;
    c.concepto = f.concepto;
    c.elaboro = f.elaboro;
    c.reviso = f.reviso;
    c.aprobo = f.aprobo;
    c.lineas = f.asiento;
    for (auto& l : c.lineas)
      if (l.documento && l.documento->tipo == f.tipo) l.documento->numero = numeroDocumento(l);
    const common::ComprobanteGrabado cg = common::grabarComprobante(tx, c);
    g.movId = cg.id;
    conn.execute("UPDATE " + tabla("movctb_cab_") + " SET mov_origen_id = ? WHERE id = ?",
                 {g.cabId, cg.id});
  }

  void borrarTemporal() {
    contexto = "ELIMINAR-TEMPORAL";
    conn.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {f.tmpId});
  }
};

}  // namespace

FacturaGrabada escribirFactura(data::Connection& conn, const Factura& f, std::string& contexto,
                               const std::function<void(const char*)>& progreso) {
  const auto paso = [&](const char* texto) {
    if (progreso) progreso(texto);
  };
  FacturaGrabada hecha;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    Escritura e{conn, f, contexto, f.fecha / 10000, {}, {}, {}};
    {
      data::Recordset rs(conn,
                         "SELECT DATE_FORMAT(NOW(), '%Y-%m-%d %H:%i:%s') AS s, "
                         "DATE_FORMAT(NOW(), '%H:%i:%s') AS h");
      e.sello = rs["s"].str();
      e.hora = rs["h"].str();
    }
    e.capturaVigente();
    e.periodo();
    e.numerar(tx);
    e.cabeza();
    paso("Guardando Formas de Pago");
    e.pagos();
    e.relacion();
    if (!f.entrega.vacia()) paso("Guardando datos de Entrega");
    e.entrega();
    if (f.paciente) {
      contexto = "ALMACENAR-DATOS-PACI";
      pasos::paciente(conn, f, e.g.cabId, e.g.numero);
    }
    paso("Guardando productos");
    e.detalles();
    paso("Contabilizando Factura");
    e.contabilizar(tx);
    contexto = "ACTUALIZAR-DETALLES-";
    pasos::legalizar(conn, f, e.g.cabId, e.g.numero);
    e.borrarTemporal();
    hecha = e.g;
  });
  return hecha;
}

}  // namespace teskal::sales::grabar
