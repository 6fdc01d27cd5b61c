// ACTUALIZAR-TABLAS of the delivery note: the checks, which write nothing;
// the note written in one transaction; then, once it is committed, the
// printout, the surgical instruments of a health company and the closing.
#include <cstdlib>
#include <string>

#include "common/comprobante/comprobante_capturado.h"
#include "common/comprobante/comprobante_contable.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/document_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/remision/frmremision.h"
#include "sales/remision/remision_guardar.h"

namespace teskal::sales {

using namespace forms;
using common::enBlanco;

namespace {

constexpr const char* kFaltan = "Faltan datos para completar la grabación";
constexpr const char* kTituloImpresion = "Teskal - Impresión de Remisión";

}  // namespace

void FRMREMISION::ACTUALIZAR_TABLAS() {
  grabar::Remision rem;
  if (!LEER_TMP_CABEZA(rem) || !VALIDA_CAPTURA(rem)) return;
  // A year without its tables ends the save in silence, the button off; a
  // failure of kind "1" is told with the whole error record.
  const auto hecha = guardarRemision(
      conexion_, rem, token_, kTituloAdicion,
      [this](grabar::Remision& r, std::string& contexto) { leerDocumento(r, contexto); }, nullptr,
      true);
  if (!hecha) return;
  grupo_ = false;
  grupoIncompleto_ = false;
  // A failed print ends the save: the note is stored, the form stays open.
  if (!IMPRIMIR_COMPROBANTE(rem, *hecha)) return;
  despacharInstrumental(rem, *hecha);
  close();
}

// LEER-TMP-CABEZA: the capture's header row with its voucher type's
// numbering; the header boxes the checks do not take. A type the company
// does not hold leaves the read without its row.
bool FRMREMISION::LEER_TMP_CABEZA(grabar::Remision& r) {
  return leerCapturaRemision(*this, conexion_, r, true);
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
  r.zon = common::cortar(text("txtSuc").text(), 5);
  r.vendedor = static_cast<std::uint64_t>(text("txtVen").value().abs().truncate(0).toInt64() %
                                          100'000'000'000'000LL);
  // The project's five characters as the box holds them: "0" is "0" and four
  // blanks, not " 0".
  r.proy = common::cortar(text("TxtProy").text(), 5);
  if (enBlanco(r.tipo)) return rehusar("CboCom");
  if (r.nit == 0) return rehusar("TxtIDCliente");
  if (enBlanco(r.zon) && text("txtSuc").enabled()) return rehusar("txtSuc");
  if (r.proy == "0" && text("TxtProy").enabled()) return rehusar("TxtProy");
  if (grid("TABMOV").rows() <= 1) return rehusar("TxtCod");
  pictureButton("CMD-SALVAR").setEnabled(false);
  return true;
}

// The lines, the delivery data, the group and the patient as the capture
// holds them.
void FRMREMISION::leerDocumento(grabar::Remision& r, std::string& contexto) {
  r.moneda = moneda_;
  const auto& e = lkEntregarA();
  if (!e.empresa.isBlank() || !e.contacto.isBlank() || !e.direccion.isBlank() ||
      !e.telefono.isBlank() || !e.ciudad.isBlank())
    r.entrega.campos = {e.empresa.trimmed(),  e.contacto.trimmed(),    e.direccion.trimmed(),
                        e.telefono.trimmed(), e.ciudad.trimmed(),      e.fecha.trimmed(),
                        e.hora.trimmed(),     e.comentarios.trimmed(), e.conductor.trimmed(),
                        e.placa.trimmed()};

  if (grupo_) {
    // The save marks the orders' lines the dialog handed over: a note short
    // of one would mark as delivered what it does not carry.
    if (grupoIncompleto_)
      throw common::ComprobanteRechazado(
          "La remisión no lleva todas las líneas del grupo de pedidos. Ciérrela sin grabar y "
          "cargue el grupo de nuevo");
    const auto& g = lkLegalizaGrurem().datos;
    const auto ids = grabar::idsDeCondicion(g.sub(48, 18192));
    const auto anterior = grabar::idsDeCondicion(g.sub(18240, 18192));
    const auto lineas = grabar::lineasDeCondicion(g.sub(48, 18192));
    const auto lineasAnterior = grabar::lineasDeCondicion(g.sub(18240, 18192));
    if (!ids || !anterior || !lineas || !lineasAnterior)
      throw common::ComprobanteRechazado("La selección de documentos a legalizar no es válida");
    r.legaliza.grupo = *ids;
    r.legaliza.grupoAnterior = *anterior;
    r.legaliza.lineasGrupo = *lineas;
    r.legaliza.lineasGrupoAnterior = *lineasAnterior;
  }

  r.paciente = grabar::pacienteCapturado();

  // Each line leaves at the cost it was captured with.
  grabar::leerLineas(conexion_, r, false, &contexto);
  if (r.lineas.empty()) throw common::ComprobanteRechazado(kFaltan);
}

// IMPRIMIR-COMPROBANTE: the print class writes the stored note's data file
// and the report program shows it, not waited for: "KWX.exe ", the path's
// first 250 characters and the window switch, a blank path too. The note is
// stored whatever happens here; a failure is told as such (false).
bool FRMREMISION::IMPRIMIR_COMPROBANTE(const grabar::Remision& r,
                                       const grabar::RemisionGrabada& g) {
  std::string falla;
  const std::string ruta =
      grabar::archivoImpresionCotizacion(r.tipo, g.numero, r.fecha, g.cabId, falla);
  if (falla.empty()) {
    common::iniciarProgramaReportes(ruta, {.cmdde = &get<DataExchange>("CmDDE1"),
                                           .largoRuta = 250,
                                           .orux = common::kOrux,
                                           .avisaSiNoInicia = true});
    return true;
  }
  msgBox(
      "La remisión " + r.tipo + " " + g.numero + " quedó guardada; no se pudo imprimir\n" + falla,
      kTituloImpresion, mb::kExclamation);
  return false;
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
  // The year the form shows: its year box is never enabled, so it is the
  // year the work header was dated in.
  ins.anio = static_cast<unsigned>(text("TXTANO").value().abs().truncate(0).toInt64() % 10000);
  ins.id = g.cabId;
  common::callForm(*this, "FRMDESPAINSTRUM");
}

}  // namespace teskal::sales
