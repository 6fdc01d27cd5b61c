// The issue written in one transaction, with the counterpart of a transfer:
// nothing of either stays when any step fails, and a retry stores them once.
// Rows of one kind go in one statement each, so a long issue costs about
// what a short one does.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/origenes.h"
#include "common/periodo_contable.h"
#include "common/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "stock/captura_inventario.h"
#include "stock/frmsalida_grabar.h"

namespace teskal::stock::salida {
namespace {

using common::ComprobanteRechazado;
using common::primeros;
using common::sinBlancosFinales;
using common::textoFecha;

std::string relleno(std::string t, std::size_t n) {
  t = primeros(t, n);
  if (t.size() < n) t.append(n - t.size(), ' ');
  return t;
}

// One of the two documents: the issue leaving the lines' warehouses, or the
// counterpart entering the destination.
struct Documento {
  bool automatico = false;
  std::string tipo, numero, concepto;
  std::uint64_t nit = 0;
  int bodega = 0;   // cab_bod1
  int destino = 0;  // the counterpart's: the warehouse every line enters
  std::uint32_t cabId = 0;
  std::vector<std::uint32_t> detIds;  // det_id of each line, in order
  std::uint32_t movId = 0;
};

struct Escritura {
  data::Connection& conn;
  const Salida& s;
  std::string& contexto;
  std::string sello;  // the server's clock, for every audit column
  std::string hora;
  std::vector<Linea> lineas;

  int ano() const { return s.fecha / 10000; }
  std::string tabla(const char* prefijo) const { return data::yearTable(prefijo, ano()); }

  void reloj() {
    const SelloServidor r = relojServidor(conn);
    sello = r.sello;
    hora = r.hora;
  }

  // The capture is locked for the save: a second save of it waits, then
  // finds it gone.
  // The lines leave at their cost in force, whatever the capture was
  // shown; the voucher is built from them.
  void capturaVigente() {
    contexto = "COSTO-VIGENTE";
    conn.execute("CALL sp_costear_captura(?)", {s.tmpId});
    lineas = lineasDeCaptura(conn, contexto, s.tmpId, s.empresa, &leerLineas);
  }

  // The counterpart's type must be one of the company's: checked before the
  // first write.
  void tipoAutomatico() {
    if (!s.contrapartida) return;
    contexto = "SACAR-TIPO-AUTOMATIC";
    const std::string tipo = sinBlancosFinales(s.tipoAutomatico);
    bool existe = false;
    if (!common::enBlanco(tipo)) {
      data::Recordset rs(conn, "SELECT 1 FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?",
                         {s.empresa, tipo});
      existe = !rs.eof();
    }
    if (!existe) throw ComprobanteRechazado("Tipo de comprobante automático no existe: " + tipo);
  }

  void periodo() {
    contexto = "ESCRIBIR-CABEZA";
    const common::Periodo p = common::periodoContable(conn, s.empresa, s.fecha);
    if (p != common::Periodo::Abierto)
      throw ComprobanteRechazado("PERIODO BLOQUEADO. " + common::mensajePeriodo(p, s.fecha));
  }

  // The counter's number, or the one typed, which must be free in the type.
  std::string numerar(data::Transaction& tx, const std::string& tipo, const std::string& typed) {
    if (s.numerar) {
      contexto = "SACAR-PROXIMO-COMPRO";
      return common::siguienteNumero(tx, s.empresa, tipo);
    }
    contexto = "ESCRIBIR-CABEZA";
    if (common::enBlanco(typed))
      throw ComprobanteRechazado("** Debe dar un número de comprobante **");
    if (const auto fecha = common::fechaDeNumero(conn, s.empresa, tipo, typed, ano(),
                                                 common::kDocumentosInventario))
      throw ComprobanteRechazado("El Tipo y Número de comprobante " + tipo + " " + typed +
                                 " ya existe en el año de proceso con fecha " + *fecha);
    return typed;
  }

  // The control document of both documents is the issue itself.
  void cabeza(Documento& d, const Documento& salida) {
    contexto = "ESCRIBIR-CABEZA";
    conn.execute("INSERT INTO " + tabla("movinv_cab_") +
                     " (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_bod1, "
                     "cab_comenta, cab_ctrl_doc, cab_ctrl_num, cab_ctrl_ven, cab_suc, cab_cen, "
                     "cab_proy, cab_odc, cab_elaboro, cab_reviso, cab_aprobo, crea_fecha, "
                     "crea_usuario, modif_fecha, modif_usuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                     "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {s.empresa,
                  d.tipo,
                  d.numero,
                  textoFecha(s.fecha),
                  hora,
                  d.nit,
                  d.bodega,
                  d.concepto,
                  salida.tipo,
                  salida.numero,
                  textoFecha(s.fecha),
                  s.suc,
                  s.cen,
                  s.proy,
                  s.odc,
                  s.elaboro,
                  s.reviso,
                  s.aprobo,
                  sello,
                  s.usuario,
                  sello,
                  s.usuario});
    d.cabId = static_cast<std::uint32_t>(conn.lastIdentity());
  }

  void entrega(const Documento& d) {
    if (s.entrega.vacia()) return;
    contexto = "ESCRIBIR-ENTREGA";
    const Entrega& e = s.entrega;
    conn.execute("INSERT INTO " + tabla("movinv_ent_") +
                     " (cab_id, ena_emp, ena_nom, ena_dir, ena_tel, ena_ciu, ena_fec, ena_com) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {d.cabId, e.empresa, e.nombre, e.direccion, e.telefono, e.ciudad,
                  textoFecha(s.fecha), e.comentarios});
  }

  // The lines leave their warehouses (quantity and cost value
  // negated); the counterpart's enter the destination as captured. Their ids
  // come back in the order of the rows, since one insert numbers its rows in
  // ascending order.
  void detalles(Documento& d) {
    contexto = "ALMACENAR-DETALLE-IN";
    const bool sale = !d.automatico;
    insertarFilas(conn, tabla("movinv_det_"),
                  {"cab_id",       "det_cod",      "det_cantidad", "det_cosuni",  "det_total",
                   "det_desc_por", "det_desc_val", "det_codiva",   "det_poriva",  "det_comenta",
                   "det_bod",      "det_inv",      "det_ser",      "det_lot",     "det_kit",
                   "det_num_kit",  "crea_fecha",   "crea_usuario", "modif_fecha", "modif_usuario"},
                  lineas.size(), [&](std::size_t i, std::vector<data::Value>& filas) {
                    const Linea& l = lineas[i];
                    for (data::Value v : {data::Value(d.cabId),
                                          data::Value(l.cod),
                                          data::Value(sale ? -l.cantidad : l.cantidad),
                                          data::Value(l.cosuni),
                                          data::Value(sale ? -l.total : l.total),
                                          data::Value(l.valoru),
                                          data::Value(l.valort),
                                          data::Value(l.codiva),
                                          data::Value(l.poriva),
                                          data::Value(l.comenta),
                                          data::Value(sale ? l.bod : d.destino),
                                          data::Value(l.inv),
                                          data::Value(l.ser),
                                          data::Value(l.lot),
                                          data::Value(l.kit),
                                          data::Value(l.numKit),
                                          data::Value(sello),
                                          data::Value(s.usuario),
                                          data::Value(sello),
                                          data::Value(s.usuario)})
                      filas.push_back(std::move(v));
                  });
    contexto = "TRAE-PROXIMO-ID DETA";
    d.detIds = idsDeLineas(conn, tabla("movinv_det_"), d.cabId, lineas.size());
  }

  void series(const Documento& d) {
    contexto = "ALMACENAR-DETALLE-SE";
    escribirSeries(conn, contexto, s.tmpId, d.cabId, tabla("movinv_ser_"),
                   lineasMarcadas(lineas, &Linea::ser), d.detIds);
  }

  // The lots of the lines; `porLinea` receives each line's lots, for the kit
  // rows.
  void lotes(const Documento& d, std::map<std::size_t, std::vector<std::string>>* porLinea) {
    contexto = "ALMACENAR-DETALLE-LO";
    escribirLotes(conn, contexto, s.tmpId, d.cabId, tabla("movinv_lot_"),
                  lineasMarcadas(lineas, &Linea::lot), d.detIds,
                  [&](std::size_t linea, const std::string& lote) {
                    if (porLinea) (*porLinea)[linea].push_back(lote);
                  });
  }

  // Each kit component moves to the issue header's warehouse: the row of its
  // kit, kit number, product and the line's own lot (blank without lots).
  void kits(const Documento& d, const std::map<std::size_t, std::vector<std::string>>& lotesDe) {
    contexto = "ESCRIBIR-DETALLES";
    for (std::size_t i = 0; i < lineas.size(); ++i) {
      const Linea& l = lineas[i];
      if (common::enBlanco(l.kit) || common::enBlanco(l.numKit)) continue;
      std::vector<std::string> suyos{""};
      if (l.lot == 1)
        if (auto it = lotesDe.find(i); it != lotesDe.end()) suyos = it->second;
      for (const std::string& lote : suyos)
        conn.execute(
            "UPDATE movinv_kit SET bod = ? WHERE empresa = ? AND codkit = ? AND numkit = ? AND "
            "art_codigo = ? AND lote = ?",
            {d.bodega, s.empresa, l.kit, l.numKit, l.cod, lote});
    }
  }

  void contabilizar(data::Transaction& tx, Documento& d, const Documento& salida,
                    std::vector<common::LineaComprobante> asiento) {
    common::Comprobante v;
    v.empresa = s.empresa;
    v.origen = common::origen::kSalidas;
    v.origenId = d.cabId;
    v.tipo = d.tipo;
    v.numero = d.numero;
    v.fecha = s.fecha;
    v.usuario = s.usuario;
    v.tercero = d.nit;
    v.concepto = d.concepto;
    v.elaboro = s.elaboro;
    v.reviso = s.reviso;
    v.aprobo = s.aprobo;
    // Every line carries the document's third party, organisation and
    // concept; the counterpart's sides are the swapped, so goods that
    // only moved are not credited to inventory twice.
    for (auto& l : asiento) {
      l.tercero = d.nit;
      l.sucursal = s.suc;
      l.centro = s.cen;
      l.proyecto = s.proy;
      l.concepto = primeros(d.concepto, 100);
      if (l.documento) l.documento->numero = salida.numero;
      if (l.banco) l.banco->tipo = d.tipo;
      if (d.automatico) std::swap(l.debito, l.credito);
    }
    v.lineas = std::move(asiento);
    contexto = "ACTUALIZAR-DETALLE-C";
    d.movId = common::grabarComprobante(tx, v).id;
  }

  void borrarTemporal() { borrarCapturaGrabada(conn, contexto, s.tmpId); }
};

}  // namespace

bool Entrega::vacia() const {
  for (const std::string* t : {&empresa, &nombre, &direccion, &telefono, &ciudad})
    if (!common::enBlanco(*t)) return false;
  return true;
}

std::string conceptoAutomatico(const std::string& tipo, const std::string& numero,
                               const std::string& concepto) {
  return sinBlancosFinales("AUT-" + relleno(tipo, 5) + " " + relleno(numero, 18) + "-" +
                           primeros(concepto, 221));
}

std::vector<Linea> leerLineas(data::Connection& conn, long long tmpId) {
  std::vector<Linea> lineas;
  data::Recordset rs(conn,
                     "SELECT tmp_id_det, tmp_cod, tmp_bod, tmp_cantidad, tmp_cosuni, tmp_total, "
                     "tmp_valoru, tmp_valort, tmp_codiva, tmp_poriva, tmp_comenta, tmp_inv, "
                     "tmp_ser, tmp_lot, tmp_kit, tmp_num_kit FROM tmp_detalle_inv "
                     "WHERE tmp_id = ? ORDER BY tmp_id_det",
                     {tmpId});
  for (; !rs.eof(); rs.moveNext()) {
    Linea l;
    l.idTmp = rs["tmp_id_det"].int64();
    l.cod = sinBlancosFinales(rs["tmp_cod"].str());
    l.bod = static_cast<int>(rs["tmp_bod"].int64());
    l.cantidad = rs["tmp_cantidad"].decimal();
    l.cosuni = rs["tmp_cosuni"].decimal().abs();
    l.total = rs["tmp_total"].decimal();
    l.valoru = rs["tmp_valoru"].decimal().abs();
    l.valort = rs["tmp_valort"].decimal().abs();
    l.codiva = sinBlancosFinales(rs["tmp_codiva"].str());
    l.poriva = rs["tmp_poriva"].decimal().abs();
    l.comenta = sinBlancosFinales(rs["tmp_comenta"].str());
    l.inv = static_cast<int>(rs["tmp_inv"].int64());
    l.ser = static_cast<int>(rs["tmp_ser"].int64());
    l.lot = static_cast<int>(rs["tmp_lot"].int64());
    l.kit = sinBlancosFinales(rs["tmp_kit"].str());
    l.numKit = sinBlancosFinales(rs["tmp_num_kit"].str());
    lineas.push_back(std::move(l));
  }
  return lineas;
}

SalidaGrabada escribirSalida(data::Connection& conn, const Salida& s, std::string& contexto,
                             const Asiento& asiento) {
  SalidaGrabada hecha;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    Escritura e{conn, s, contexto, {}, {}, {}};
    e.reloj();
    e.capturaVigente();
    e.tipoAutomatico();
    // The voucher is built and checked before the first write.
    std::vector<common::LineaComprobante> lineasAsiento;
    if (s.contable) {
      contexto = "ACTUALIZAR-DETALLE-C";
      lineasAsiento = asiento(e.lineas);
    }
    e.periodo();

    // "Nit": the third party; "Bodega": the destination warehouse.
    Documento salida;
    salida.tipo = s.tipo;
    salida.numero = e.numerar(tx, s.tipo, s.numero);
    salida.concepto = s.concepto;
    salida.nit = s.destino == "Nit" ? s.nit : 0;
    salida.bodega = s.destino == "Bodega" ? static_cast<int>(s.nit % 10000) : 0;
    e.cabeza(salida, salida);
    e.entrega(salida);
    e.detalles(salida);
    e.series(salida);
    std::map<std::size_t, std::vector<std::string>> lotesDe;
    e.lotes(salida, &lotesDe);
    e.kits(salida, lotesDe);
    if (s.contable) e.contabilizar(tx, salida, salida, lineasAsiento);

    Documento automatico;
    if (s.contrapartida) {
      automatico.automatico = true;
      automatico.tipo = sinBlancosFinales(s.tipoAutomatico);
      automatico.numero = s.numerar ? e.numerar(tx, automatico.tipo, {})
                                    : e.numerar(tx, automatico.tipo, salida.numero);
      automatico.concepto = conceptoAutomatico(salida.tipo, salida.numero, s.concepto);
      // The header names the warehouse of the last line; the lines
      // enter the destination.
      automatico.bodega = e.lineas.back().bod;
      automatico.destino = salida.bodega;
      e.cabeza(automatico, salida);
      e.detalles(automatico);
      e.series(automatico);
      e.lotes(automatico, nullptr);
      if (s.contable) e.contabilizar(tx, automatico, salida, lineasAsiento);
    }
    e.borrarTemporal();
    hecha = SalidaGrabada{salida.cabId,     salida.numero,     salida.movId,
                          automatico.cabId, automatico.numero, automatico.movId};
  });
  return hecha;
}

}  // namespace teskal::stock::salida
