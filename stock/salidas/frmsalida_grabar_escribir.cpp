// The issue written in one transaction, with the counterpart of a transfer:
// nothing of either stays when any step fails, and a retry stores them once.
// Rows of one kind go in one statement each, so a long issue costs about
// what a short one does.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/comprobante/origenes.h"
#include "common/comprobante/token_grabacion.h"
#include "common/documento/documento_captura.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "stock/captura_inventario.h"
#include "stock/salidas/frmsalida_grabar.h"

namespace teskal::stock::salida {
namespace {

using common::ComprobanteRechazado;
using common::primeros;
using common::sinBlancosFinales;
using common::textoFecha;

// The issue leaving the lines' warehouses, or the counterpart entering the
// destination, as the kernel writes them.
struct Salidas {
  data::Connection& conn;
  const Salida& s;
  std::string& contexto;
  std::vector<Linea> lineas;
  std::vector<common::SerieDocumento> series;
  std::vector<common::LoteDocumento> lotes;

  // The capture is locked for the save: a second save of it waits, then
  // finds it gone. The lines leave at the cost the capture shows
  // them with, and the voucher is built from them.
  void capturaVigente() {
    contexto = "ESCRIBIR-DETALLES";
    lineas = lineasDeCaptura(conn, contexto, s.tmpId, s.empresa, &leerLineas);
    contexto = "ALMACENAR-DETALLE-SE";
    series = seriesDeCaptura(conn, s.tmpId, lineasMarcadas(lineas, &Linea::ser));
    contexto = "ALMACENAR-DETALLE-LO";
    lotes = lotesDeCaptura(conn, s.tmpId, lineasMarcadas(lineas, &Linea::lot));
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

  // The lines leave their warehouses (quantity and cost value
  // negated); the counterpart's enter `destino` as captured. The control
  // document of both is the issue itself.
  common::Documento documento(const std::string& tipo, const std::string& numero,
                              const std::string& concepto, std::uint64_t nit, int bodega,
                              bool automatico, int destino) const {
    const bool sale = !automatico;
    common::Documento d = common::movimientoDeCaptura(s, tipo, numero, nit, concepto);
    d.numeroEnBlanco = true;  // a blank typed number is stored blank
    d.pasos.cabezaPorNumero = true;
    d.pasos.asiento = "ACTUALIZAR-CABECERA-";
    d.pasos.asientoLineas = "ACTUALIZAR-DETALLE-C";
    d.otros = {{"cab_bod1", bodega}, {"cab_odc", s.odc}};
    d.series = series;
    d.lotes = lotes;
    for (const Linea& l : lineas) {
      common::LineaDocumento x = common::lineaDeCaptura(l, sale);
      if (!sale) x.bod = destino;
      x.otros = {{"det_desc_por", l.valoru},
                 {"det_desc_val", l.valort},
                 {"det_kit", l.kit},
                 {"det_num_kit", l.numKit}};
      d.lineas.push_back(std::move(x));
    }
    return d;
  }

  void entrega(common::Documento& d) const {
    if (s.entrega.vacia()) return;
    const Entrega& e = s.entrega;
    d.laterales.push_back({.tabla = "movinv_ent_YYYY",
                           .paso = "ESCRIBIR-ENTREGA",
                           .filas = {{.campos = {{"ena_emp", e.empresa},
                                                 {"ena_nom", e.nombre},
                                                 {"ena_dir", e.direccion},
                                                 {"ena_tel", e.telefono},
                                                 {"ena_ciu", e.ciudad},
                                                 {"ena_fec", textoFecha(s.fecha)},
                                                 {"ena_com", e.comentarios}}}},
                           .pasoFilas = "Update-FPAGO"});
  }

  // Every line carries the document's third party, organisation and
  // concept; the counterpart's sides are the swapped, so goods that
  // only moved are not credited to inventory twice.
  void contabilizar(common::Documento& d, std::vector<common::LineaComprobante> asiento,
                    const std::string& numeroSalida, bool automatico) const {
    for (auto& l : asiento) {
      l.tercero = d.nit;
      l.sucursal = s.suc;
      l.centro = s.cen;
      l.proyecto = s.proy;
      l.concepto = primeros(d.comenta, 100);
      if (l.documento) l.documento->numero = numeroSalida;
      if (l.banco) l.banco->tipo = d.tipo;
      if (automatico) std::swap(l.debito, l.credito);
    }
    // The voucher holds the first 100 characters of the concept; the
    // inventory header keeps it whole. Refusing a longer one would leave the
    // capture unsaveable: the save reads the concept from the work header,
    // which the first line wrote and the concept box no longer changes.
    // Lines of no value stand as they are: an issue of goods that cost
    // nothing posts its header and its debit of 0.
    d.asiento = common::AsientoDocumento{.origen = common::origen::kSalidas,
                                         .tercero = d.nit,
                                         .concepto = primeros(d.comenta, 100),
                                         .lineas = std::move(asiento),
                                         .sinLineas = true};
  }

  // The period and the number worded as the issue words them.
  common::DocumentoGrabado grabar(data::Transaction& tx, const common::Documento& d) {
    try {
      return common::grabarDocumento(tx, d, contexto);
    } catch (const common::PeriodoCerrado& e) {
      throw ComprobanteRechazado(std::string("PERIODO BLOQUEADO. ") + e.what());
    } catch (const common::NumeroUsado& e) {
      throw ComprobanteRechazado("El Tipo y Número de comprobante " + d.tipo + " " +
                                 sinBlancosFinales(d.numero) +
                                 " ya existe en el año de proceso con fecha " + e.fecha());
    }
  }

  // Each kit component moves to the issue header's warehouse: the row of its
  // kit, kit number, product and the line's own lot (blank without lots).
  // Its update is named by the last step of its line: its lots, else its
  // serials (read, or written when it had any), else the read of its id.
  void kits(int bodega) {
    std::map<std::size_t, std::vector<std::string>> lotesDe;
    for (const common::LoteDocumento& l : lotes) lotesDe[l.linea].push_back(l.lote);
    std::set<std::size_t> conSeries;
    for (const common::SerieDocumento& x : series) conSeries.insert(x.linea);
    for (std::size_t i = 0; i < lineas.size(); ++i) {
      const Linea& l = lineas[i];
      if (common::enBlanco(l.kit) || common::enBlanco(l.numKit)) continue;
      contexto = l.lot == 1   ? (lotesDe.count(i) ? "ALMACENAR-LOTES" : "ALMACENAR-DETALLE-LO")
                 : l.ser == 1 ? (conSeries.count(i) ? "ALMACENAR-SERIE" : "ALMACENAR-DETALLE-SE")
                              : "TRAE-PROXIMO-ID DETA";
      std::vector<std::string> suyos{""};
      if (l.lot == 1)
        if (auto it = lotesDe.find(i); it != lotesDe.end()) suyos = it->second;
      for (const std::string& lote : suyos)
        conn.execute(
            "UPDATE movinv_kit SET bod = ? WHERE empresa = ? AND codkit = ? AND numkit = ? AND "
            "prod = ? AND lote = ?",
            {bodega, s.empresa, l.kit, l.numKit, l.cod, lote});
    }
  }
};

}  // namespace

bool Entrega::vacia() const {
  for (const std::string* t : {&empresa, &nombre, &direccion, &telefono, &ciudad})
    if (!common::enBlanco(*t)) return false;
  return true;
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
    leerLineaCaptura(rs, l);
    l.valoru = rs["tmp_valoru"].decimal().abs();
    l.valort = rs["tmp_valort"].decimal().abs();
    l.kit = sinBlancosFinales(rs["tmp_kit"].str());
    l.numKit = sinBlancosFinales(rs["tmp_num_kit"].str());
    lineas.push_back(std::move(l));
  }
  return lineas;
}

SalidaGrabada escribirSalida(data::Connection& conn, const Salida& s, std::string& contexto,
                             const Asiento& asiento) {
  SalidaGrabada hecha;
  const auto trabajo = [&](data::Transaction& tx) {
    Salidas e{conn, s, contexto, {}, {}, {}};
    e.capturaVigente();
    e.tipoAutomatico();
    // The voucher is built and checked before the first write.
    std::vector<common::LineaComprobante> lineasAsiento;
    if (s.contable) {
      contexto = "ACTUALIZAR-DETALLE-C";
      lineasAsiento = asiento(e.lineas);
    }

    // "Nit": the third party; "Bodega": the destination warehouse.
    const int bodega = s.destino == "Bodega" ? static_cast<int>(s.nit % 10000) : 0;
    common::Documento salida =
        e.documento(s.tipo, s.numero, s.concepto, s.destino == "Nit" ? s.nit : 0, bodega, false, 0);
    salida.token = s.token;
    e.entrega(salida);
    if (s.contable) e.contabilizar(salida, lineasAsiento, {}, false);
    const common::DocumentoGrabado hecho = e.grabar(tx, salida);
    e.kits(bodega);
    hecha = {};
    hecha.cabId = hecho.cabId;
    hecha.numero = hecho.numero;
    hecha.movId = hecho.movId;

    if (s.contrapartida) {
      // The header names the warehouse of the last line; the lines
      // enter the destination, under the number unless the type
      // numbers itself.
      const std::string tipo = sinBlancosFinales(s.tipoAutomatico);
      common::Documento automatico =
          e.documento(tipo, s.numerar ? std::string() : hecho.numero,
                      movimiento::conceptoAutomatico(s.tipo, hecho.numero, s.concepto), 0,
                      e.lineas.back().bod, true, bodega);
      automatico.ctrlTipo = s.tipo;
      automatico.ctrlNumero = hecho.numero;
      if (s.contable) e.contabilizar(automatico, lineasAsiento, hecho.numero, true);
      const common::DocumentoGrabado aut = e.grabar(tx, automatico);
      hecha.cabIdAutomatico = aut.cabId;
      hecha.numeroAutomatico = aut.numero;
      hecha.movIdAutomatico = aut.movId;
    }
    borrarCapturaGrabada(conn, contexto, s.tmpId);
  };
  const auto t = common::grabarConToken(
      conn, {common::kTokenDocumento, s.empresa, s.fecha / 10000, s.token}, trabajo);
  common::tomarGrabacion(hecha, t);
  return hecha;
}

}  // namespace teskal::stock::salida
