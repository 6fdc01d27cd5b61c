// ACTUALIZAR-TABLAS of the delivery note: the checks, which write nothing;
// the note written in one transaction; then, once it is committed, the
// printout, the surgical instruments of a health company and the closing.
#include <cstdlib>
#include <string>

#include "common/comprobante_capturado.h"
#include "common/comprobante_contable.h"
#include "common/db_error_message.h"
#include "common/document_records.h"
#include "common/open_form.h"
#include "common/report_launcher.h"
#include "common/sales_dialog_records.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/remision/frmremision.h"

namespace teskal::sales {

using namespace forms;
using common::enBlanco;
using common::recortar;

namespace {

constexpr const char* kFaltan = "Faltan datos para completar la grabación";
constexpr const char* kTituloImpresion = "Teskal - Impresión de Remisión";

}  // namespace

void FRMREMISION::ACTUALIZAR_TABLAS() {
  grabar::Remision rem;
  if (!LEER_TMP_CABEZA(rem) || !VALIDA_CAPTURA(rem)) return;
  std::string contexto = "ESCRIBIR-DETALLES";  // the work lines are read first
  grabar::RemisionGrabada hecha;
  try {
    leerDocumento(rem);
    hecha = grabar::escribirRemision(conexion_, rem, contexto);
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloAdicion, mb::kCritical);
    pictureButton("CMD-SALVAR").setEnabled(true);
    return;
  } catch (const data::DbError& e) {
    common::reportDbError(contexto, e);
    pictureButton("CMD-SALVAR").setEnabled(true);
    return;
  }
  // What this note took over is done with: a later capture of the session
  // must not take it again.
  lkLegaliza().clear();
  lkLegalizaGrurem().clear();
  grupo_ = false;
  IMPRIMIR_COMPROBANTE(rem, hecha);
  despacharInstrumental(rem, hecha);
  close();
}

// LEER-TMP-CABEZA: the capture's header row with its voucher type's
// numbering; the header boxes the checks do not take.
bool FRMREMISION::LEER_TMP_CABEZA(grabar::Remision& r) {
  r.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  r.tmpId = tmpId();
  r.usuario = linkageUsuario().usuario.trimmed();
  r.elaboro = text("TxtElaboro").text().substr(0, 20);
  r.reviso = text("TxtReviso").text().substr(0, 20);
  r.aprobo = text("TxtAprobo").text().substr(0, 20);
  if (r.tmpId == 0) return true;  // no line stored yet: the checks refuse it
  try {
    data::Recordset rs(
        conexion_,
        "SELECT t.tmp_comp, t.tmp_numero, DATE_FORMAT(t.tmp_fecha, '%Y%m%d') AS f, t.tmp_suc, "
        "t.tmp_cen, c.com_cod, c.com_controla FROM tmp_cabeza t LEFT JOIN mae_comprobantes c "
        "ON c.empresa = t.tmp_empresa AND c.com_cod = t.tmp_comp WHERE t.tmp_id = ?",
        {r.tmpId});
    if (rs.eof()) {
      msgBox("La captura ya fue grabada o eliminada", kTituloAdicion, mb::kCritical);
      return false;
    }
    if (rs["com_cod"].isNull()) {
      common::exigirComprobante(*this, false);
      return false;
    }
    r.tipo = recortar(rs["tmp_comp"].str());
    r.numero = recortar(rs["tmp_numero"].str());
    r.fecha = rs["f"].isNull() ? 0 : static_cast<int>(rs["f"].int64());
    r.suc = rs["tmp_suc"].str();
    r.cen = rs["tmp_cen"].str();
    r.numerar = rs["com_controla"].int64() == 1;
  } catch (const data::DbError& e) {
    common::reportDbError("LEER-TMP-CABEZA", e);
    return false;
  }
  return true;
}

// VALIDA-CAPTURA: the header as the form shows it, each missing field
// refused in turn with the focus on it.
bool FRMREMISION::VALIDA_CAPTURA(grabar::Remision& r) {
  const auto rehusar = [this](const char* foco) {
    msgBox(kFaltan, kTituloAdicion, mb::kCritical);
    control(foco).setFocus();
    return false;
  };
  r.nit = static_cast<std::uint64_t>(text("TxtIDCliente").value().abs().truncate(0).toInt64() %
                                     100'000'000'000'000LL);
  r.concepto = text("TxtConcepto").text();
  r.zon = recortar(text("txtSuc").text().substr(0, 5));
  r.vendedor = static_cast<std::uint64_t>(text("txtVen").value().abs().truncate(0).toInt64() %
                                          100'000'000'000'000LL);
  r.proy = text("TxtProy").text().substr(0, 5);
  if (enBlanco(r.tipo)) return rehusar("CboCom");
  if (r.nit == 0) return rehusar("TxtIDCliente");
  if (enBlanco(r.zon) && text("txtSuc").enabled()) return rehusar("txtSuc");
  if (recortar(r.proy) == "0" && text("TxtProy").enabled()) return rehusar("TxtProy");
  r.proy = recortar(r.proy);
  if (grid("TABMOV").rows() <= 1) return rehusar("TxtCod");
  // A typed number is the one the box shows; none at all is missing too.
  if (!r.numerar) {
    r.numero = recortar(text("TxtNum").text().substr(0, 18));
    if (r.numero.empty()) return rehusar("TxtNum");
  }
  pictureButton("CMD-SALVAR").setEnabled(false);
  return true;
}

// The lines, the delivery data, the group and the patient as the capture
// holds them.
void FRMREMISION::leerDocumento(grabar::Remision& r) {
  r.moneda = moneda_;
  const auto& e = lkEntregarA();
  if (!e.empresa.isBlank() || !e.contacto.isBlank() || !e.direccion.isBlank() ||
      !e.telefono.isBlank() || !e.ciudad.isBlank())
    r.entrega.campos = {e.empresa.trimmed(),  e.contacto.trimmed(),    e.direccion.trimmed(),
                        e.telefono.trimmed(), e.ciudad.trimmed(),      e.fecha.trimmed(),
                        e.hora.trimmed(),     e.comentarios.trimmed(), e.conductor.trimmed(),
                        e.placa.trimmed()};

  if (grupo_) {
    const auto& g = lkLegalizaGrurem().datos;
    const auto ids = grabar::idsDeCondicion(g.sub(48, 18192));
    const auto anterior = grabar::idsDeCondicion(g.sub(18240, 18192));
    if (!ids || !anterior)
      throw common::ComprobanteRechazado("La selección de documentos a legalizar no es válida");
    r.legaliza.grupo = *ids;
    r.legaliza.grupoAnterior = *anterior;
  }

  r.paciente = grabar::pacienteCapturado();

  // Stock leaves at its cost in force, whatever the capture was shown.
  conexion_.execute("CALL sp_costear_captura(?)", {r.tmpId});
  data::Recordset rs(conexion_,
                     "SELECT tmp_id_det, tmp_cod, tmp_bod, tmp_cantidad, tmp_cosuni, tmp_total, "
                     "tmp_valoru, tmp_valort, tmp_codiva, tmp_poriva, tmp_inciva, tmp_comenta, "
                     "tmp_inv, tmp_ser, tmp_lot, ABS(tmp_baseimp) AS base_imp, tmp_dproy, "
                     "tmp_kit, tmp_num_kit, tmp_id_ldet FROM tmp_detalle_inv WHERE tmp_id = ? "
                     "ORDER BY tmp_id_det",
                     {r.tmpId});
  for (; !rs.eof(); rs.moveNext()) {
    grabar::Linea l;
    l.idTmp = rs["tmp_id_det"].int64();
    l.cod = recortar(rs["tmp_cod"].str());
    l.bod = static_cast<int>(rs["tmp_bod"].int64());
    l.cantidad = rs["tmp_cantidad"].decimal().truncate(3);
    l.cosuni = rs["tmp_cosuni"].decimal().abs().truncate(2);
    l.total = rs["tmp_total"].decimal().truncate(2);
    l.valoru = rs["tmp_valoru"].decimal().abs().truncate(2);
    l.valort = rs["tmp_valort"].decimal().truncate(2);
    l.codiva = recortar(rs["tmp_codiva"].str());
    l.poriva = rs["tmp_poriva"].decimal().abs();
    l.inciva = static_cast<int>(rs["tmp_inciva"].int64());
    l.comenta = rs["tmp_comenta"].str();
    l.inv = static_cast<int>(rs["tmp_inv"].int64());
    l.ser = static_cast<int>(rs["tmp_ser"].int64());
    l.lot = static_cast<int>(rs["tmp_lot"].int64());
    l.baseimp = rs["base_imp"].decimal();
    l.proy = recortar(rs["tmp_dproy"].str());
    l.kit = recortar(rs["tmp_kit"].str());
    l.numKit = recortar(rs["tmp_num_kit"].str());
    r.origenes.push_back(static_cast<std::uint64_t>(rs["tmp_id_ldet"].int64()));
    r.lineas.push_back(std::move(l));
  }
  if (r.lineas.empty()) throw common::ComprobanteRechazado(kFaltan);
}

// IMPRIMIR-COMPROBANTE: the print class writes the stored note's data file
// and the report program shows it, not waited for. The note is stored
// whatever happens here; a failure is told and the save goes on.
void FRMREMISION::IMPRIMIR_COMPROBANTE(const grabar::Remision& r,
                                       const grabar::RemisionGrabada& g) {
  std::string falla;
  const std::string ruta =
      grabar::archivoImpresionCotizacion(r.tipo, g.numero, r.fecha, g.cabId, falla);
  if (falla.empty() && !ruta.empty()) {
    common::iniciarProgramaReportes(ruta, "/ORUX:1000,1000,14000,10000");
    return;
  }
  std::string texto =
      "La remisión " + r.tipo + " " + g.numero + " quedó guardada; no se pudo imprimir";
  if (!falla.empty()) texto += "\n" + falla;
  msgBox(texto, kTituloImpresion, mb::kExclamation);
}

// A health company may dispatch surgical instruments with the note: the
// dialog is told the note by its type, number, year and header id.
void FRMREMISION::despacharInstrumental(const grabar::Remision& r,
                                        const grabar::RemisionGrabada& g) {
  if (!captura::quorvantis()) return;
  if (msgBox("Despacha Instrumental ?", "TeskalERP - Valida Información",
             mb::kQuestion | mb::kYesNo) != mb::kYes)
    return;
  auto& ins = lkInstrumental();
  ins.tipo = r.tipo;
  ins.numero = g.numero;
  // The header id names a row only within the note's own year.
  ins.anio = static_cast<unsigned>(r.fecha / 10000);
  ins.id = g.cabId;
  common::callForm(*this, "FRMDESPAINSTRUM");
}

}  // namespace teskal::sales
