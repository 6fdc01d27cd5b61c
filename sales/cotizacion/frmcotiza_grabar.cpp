// The quotation written in one unit of work: nothing of it stays when any
// step fails, and a retry stores it once.
#include "sales/cotizacion/frmcotiza_grabar.h"

#include <errmsg.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/comprobante/token_grabacion.h"
#include "common/documento/documento_captura.h"
#include "common/documento/documento_inventario.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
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
using common::textoJson;

// A line row keeps the whole comment of the capture's line (its 500 characters).
constexpr std::size_t kAnchoComentario = 500;
// The last column a line's sale row sets: what a failure of its taxes names.
constexpr const char* kUltimaColumnaVenta = "ven_concepto";
constexpr const char* kLegalizada =
    "Una línea de la cotización ya pedida o facturada no puede retirarse, cambiar de producto ni "
    "quedar con menos de lo pedido o facturado";

// The terms' columns in the grid's order, with their widths.
struct Columna {
  const char* nombre;
  std::size_t ancho;
};
constexpr Columna kColumnas[kCondiciones] = {
    {"ccm_att", 100},          {"ccm_trm", 50},    {"ccm_iva", 50},       {"ccm_fpago", 50},
    {"ccm_cuota_inicial", 50}, {"ccm_cuotas", 50}, {"ccm_val_cuota", 50}, {"ccm_garantia", 50},
    {"ccm_entrega", 50},       {"ccm_validez", 50}};

// What only a quotation writes besides the kernel's document: the stored
// lines of a change rewritten in place, and the patient row.
struct Cotizaciones {
  data::Connection& conn;
  const Cotizacion& c;
  std::string& contexto;
  int ano;
  bool numerar = false;  // its type numbers automatically and the quotation is new
  int hoy = 0;           // yyyymmdd of the server: the header's control date
  std::vector<grabar::Linea> nuevas{};
  std::string cambiadas = "[";  // [tmp_id_det, det_id] of the stored lines kept
  std::size_t nCambiadas = 0;

  std::string tabla(const char* prefijo) const { return data::yearTable(prefijo, ano); }

  // The capture locked; whether its type numbers automatically.
  void capturaVigente() {
    contexto = "LEER-TMP-CABEZA";
    {
      data::Recordset rs(
          conn, "SELECT tmp_id FROM tmp_cabeza WHERE tmp_id = ? AND tmp_empresa = ? FOR UPDATE",
          {c.tmpId, c.empresa});
      if (rs.eof()) throw ComprobanteRechazado("La captura ya fue grabada o eliminada");
    }
    data::Recordset rs(conn,
                       "SELECT com_controla, DATE_FORMAT(CURDATE(), '%Y%m%d') AS hoy FROM "
                       "mae_comprobantes WHERE empresa = ? AND com_cod = ?",
                       {c.empresa, c.tipo});
    if (rs.eof()) throw ComprobanteRechazado("Debe seleccionar un Comprobante de la lista");
    numerar = rs["com_controla"].int64() == 1 && c.cabId == 0;
    hoy = std::stoi(rs["hoy"].str());
  }

  // What an order or an invoice took of a stored line stays its own: a
  // change may raise the line, not take it off, change its product or leave
  // it below what was taken, which voiding that document gives back.
  void legalizadasIntactas() {
    contexto = "LEER-LEGALIZADAS";
    data::Recordset rs(conn,
                       "SELECT d.det_id, d.det_cod, d.det_cantidad_leg, t.tmp_cod, t.tmp_cantidad "
                       "FROM " +
                           data::yearTable("movinv_det_", ano) +
                           " d LEFT JOIN tmp_detalle_inv t ON t.tmp_id = ? AND t.tmp_id_ldet = "
                           "d.det_id WHERE d.cab_id = ? AND d.det_cantidad_leg <> 0 FOR UPDATE",
                       {c.tmpId, c.cabId});
    for (; !rs.eof(); rs.moveNext()) {
      const auto det = static_cast<std::uint32_t>(rs["det_id"].int64());
      const bool quitada = std::find(c.borrados.begin(), c.borrados.end(), det) != c.borrados.end();
      const bool menos =
          !rs["tmp_cod"].isNull() &&
          (common::sinBlancosFinales(rs["tmp_cod"].str()) !=
               common::sinBlancosFinales(rs["det_cod"].str()) ||
           rs["tmp_cantidad"].decimal().abs() < rs["det_cantidad_leg"].decimal().abs());
      if (quitada || menos) throw ComprobanteRechazado(kLegalizada);
    }
  }

  // The work lines: the stored ones a change keeps, and the new ones. Each
  // column is read under its own name, in the row's order, so that a failed
  // read names the column.
  void leerLineas() {
    contexto = "ESCRIBIR-DETALLES";
    data::Recordset rs(conn,
                       "SELECT tmp_id_det, tmp_id_ldet, tmp_id_lven, tmp_cod, tmp_mon, "
                       "tmp_cantidad, tmp_cosuni, tmp_total, tmp_codiva, tmp_poriva, tmp_inciva, "
                       "tmp_comenta FROM tmp_detalle_inv WHERE tmp_id = ? ORDER BY tmp_id_det",
                       {c.tmpId});
    const auto col = [&](const char* nombre) {
      contexto = nombre;
      return rs[nombre];
    };
    for (; !rs.eof(); rs.moveNext()) {
      grabar::Linea l;
      l.idTmp = col("tmp_id_det").int64();
      const auto det = col("tmp_id_ldet").int64();
      col("tmp_id_lven");
      l.cod = col("tmp_cod").str();
      l.mon = col("tmp_mon").str();
      l.cantidad = col("tmp_cantidad").decimal();
      // A quotation's price lives in its sale row; the line keeps no cost.
      l.valoru = col("tmp_cosuni").decimal();
      l.valort = col("tmp_total").decimal();
      l.codiva = col("tmp_codiva").str();
      l.poriva = col("tmp_poriva").decimal();
      l.inciva = static_cast<int>(col("tmp_inciva").int64());
      l.comenta = col("tmp_comenta").str();
      contexto = "ESCRIBIR-DETALLES";
      if (det != 0) {
        cambiadas += std::string(nCambiadas++ ? ",[" : "[") + std::to_string(l.idTmp) + "," +
                     std::to_string(det) + "]";
        continue;
      }
      nuevas.push_back(std::move(l));
    }
    cambiadas += "]";
  }

  // The header's columns of a quotation, new or changed.
  std::vector<common::Campo> columnas() const {
    return {{"cab_zon", c.zon}, {"cab_ven", c.vendedor}, {"cab_bod1", 0}};
  }

  // A quotation moves no stock: its lines carry no cost, no warehouse and
  // the quantity as quoted. Its terms are one row of the document.
  common::Documento documento() const {
    common::Documento d = common::documentoDeCaptura(c);
    d.numero = c.numero;
    d.numerar = numerar;
    d.numeroLibre = false;    // the number is kept, whether the year holds it or not
    d.numeroEnBlanco = true;  // a counter of 0 gives a blank number, a blank one is kept
    d.fechaSola = true;       // its header's stamps carry the date only
    d.sinLineas = true;       // a capture without work lines saves its header and terms
    d.ctrlVence = hoy;
    d.otros = columnas();
    if (c.cabId == 0) d.token = c.token;
    common::FilaLateral terminos;
    for (int i = 0; i < kCondiciones; ++i)
      terminos.campos.push_back(
          {kColumnas[i].nombre, primeros(c.condiciones[i], kColumnas[i].ancho)});
    terminos.campos.push_back({"ccm_vence", textoFecha(c.fecha)});
    terminos.campos.push_back({"ccm_dias", 0});
    d.laterales.push_back(
        {.tabla = "movinv_ccm_YYYY", .paso = "ALMACENAR-OTROS-CABE", .filas = {terminos}});
    if (auto p = paciente()) d.laterales.push_back(std::move(*p));
    contexto = "ALMACENAR-DETALLE-IN";
    grabar::lineasDelDocumento(conn, destino(), nuevas, d, contexto);
    return d;
  }

  grabar::DestinoLineas destino() const {
    return {.empresa = c.empresa,
            .ano = ano,
            .tmpId = c.tmpId,
            .signo = 1,
            .anchoComentario = kAnchoComentario,
            .columnas = grabar::kColumnasCotizacion,
            // The taxes run under the last column the sale row sets.
            .pasos = {.impuestos = kUltimaColumnaVenta}};
  }

  // A change keeps its id and number; the header takes the form's fields
  // and the time of the change again, the removed lines go with their rows.
  common::CambioDocumento cambio() const {
    std::vector<common::Campo> cabeza = {{"cab_tip", c.tipo},
                                         {"cab_fec", textoFecha(c.fecha)},
                                         {"cab_hor", grabar::selloDelServidor(conn).hora},
                                         {"cab_nit", c.nit},
                                         {"cab_comenta", c.concepto},
                                         {"cab_suc", c.suc},
                                         {"cab_cen", c.cen},
                                         {"cab_proy", c.proy},
                                         {"cab_ctrl_ven", textoFecha(hoy)},
                                         {"cab_elaboro", c.elaboro},
                                         {"cab_reviso", c.reviso},
                                         {"cab_aprobo", c.aprobo}};
    for (common::Campo& k : columnas()) cabeza.push_back(std::move(k));
    return {.cabId = c.cabId,
            .cabeza = std::move(cabeza),
            .quitadas = c.borrados,
            .noExiste = "No Existe registro Cab para actualizar",
            // Each line taken off is deleted with no check of what was found.
            .modificado = nullptr};
  }

  // The loaded lines rewritten over their stored line and sale rows by the
  // kernel's operation (sp_kernel_cambiar_lineas), and their taxes taken
  // again.
  void enSuLugar(std::uint32_t cabId) {
    if (nCambiadas == 0) return;
    contexto = "ALMACENAR-DETALLE-IN";
    std::string lineas;
    {
      data::Recordset rs(
          conn,
          "SELECT tmp_id_ldet, tmp_id_lven, tmp_cod, tmp_cantidad, tmp_codiva, tmp_poriva, "
          "tmp_inciva, LEFT(tmp_comenta, 500) AS corto, tmp_comenta, tmp_cosuni, tmp_total, "
          "tmp_mon FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_id_ldet <> 0 ORDER BY "
          "tmp_id_det",
          {c.tmpId});
      for (; !rs.eof(); rs.moveNext()) {
        const auto texto = [&](const char* c) { return textoJson(rs[c].str()); };
        const auto cifra = [&](const char* c) { return rs[c].decimal().toString(); };
        lineas += std::string(lineas.empty() ? "" : ",") +
                  "{\"det\":" + std::to_string(rs["tmp_id_ldet"].int64()) +
                  ",\"ven\":" + std::to_string(rs["tmp_id_lven"].int64()) +
                  ",\"cod\":" + texto("tmp_cod") + ",\"cantidad\":" + cifra("tmp_cantidad") +
                  ",\"codiva\":" + texto("tmp_codiva") + ",\"poriva\":" + cifra("tmp_poriva") +
                  ",\"inciva\":" + std::to_string(rs["tmp_inciva"].int64()) +
                  ",\"comenta\":" + texto("corto") + ",\"valoru\":" + cifra("tmp_cosuni") +
                  ",\"valort\":" + cifra("tmp_total") + ",\"concepto\":" + texto("tmp_comenta") +
                  ",\"mon\":" + texto("tmp_mon") + "}";
      }
    }
    {
      data::Recordset rs(conn, "CALL sp_kernel_cambiar_lineas(?, ?, ?, 'COT', ?, ?, NULL)",
                         {c.empresa, ano, cabId, c.usuario, "[" + lineas + "]"});
      // A stored row gone meanwhile fails its columns' setting as a read of
      // no row does: the database-error report of the step.
      if (rs.eof() || static_cast<std::size_t>(rs["halladas"].int64()) != nCambiadas)
        throw data::DbError::client(CR_NO_DATA,
                                    "No hay registro actual: fin del conjunto de registros");
    }
    contexto = kUltimaColumnaVenta;
    conn.execute("CALL sp_kernel_impuestos_documento(?, ?, ?, ?, ?, 'V')",
                 {c.empresa, ano, c.tmpId, cabId, cambiadas});
  }

  // One patient row per quotation: a change replaces the stored one.
  std::optional<common::FilasLaterales> paciente() const {
    if (!c.paciente) return std::nullopt;
    grabar::Factura f;
    f.fecha = c.fecha;
    f.tipo = c.tipo;
    grabar::Paciente p = *c.paciente;
    if (p.cirugia == 0) p.cirugia = c.fecha;
    f.paciente = p;
    return grabar::pasos::filasPaciente(f);
  }
};

}  // namespace

Grabada grabar(data::Connection& conn, const Cotizacion& c, std::string& contexto) {
  Grabada hecha;
  const auto trabajo = [&](data::Transaction& tx) {
    Cotizaciones e{conn, c, contexto, c.fecha / 10000};
    e.capturaVigente();
    if (c.cabId != 0) e.legalizadasIntactas();
    e.leerLineas();
    common::DocumentoGrabado g;
    if (c.cabId == 0) {
      g = common::grabarDocumento(tx, e.documento(), contexto);
    } else {
      g = common::cambiarDocumento(tx, e.documento(), e.cambio(), contexto);
      e.enSuLugar(g.cabId);
    }
    grabar::impuestosDeLineas(conn, e.destino(), g.cabId, e.nuevas, g.lineas, contexto);
    contexto = "ELIMINAR-TEMPORAL";
    conn.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {c.tmpId});
    hecha = {g.cabId, g.numero};
  };
  if (c.token.empty() || c.cabId != 0) {
    data::runUnitOfWork(conn, trabajo);
    return hecha;
  }
  const common::GrabadoConToken t = common::grabarConToken(
      conn, {common::kTokenDocumento, c.empresa, c.fecha / 10000, c.token}, trabajo);
  if (t.antes || t.trasPerdida) hecha = {t.id, common::sinBlancosFinales(t.numero)};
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
