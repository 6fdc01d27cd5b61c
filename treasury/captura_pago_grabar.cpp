// The save of a disbursement or a payable and the loader of a stored one.
// The save posts the work rows with the form's counterpart line in one
// transaction through grabarRecibo; the loader turns a stored voucher back
// into work rows that keep the stored line ids, its counterpart line kept
// aside in txtdetcab. Both refuse before they write.
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/token_grabacion.h"
#include "common/report/imprimir_documento.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "treasury/captura_pago.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/grabar_recibo.h"
#include "treasury/textos_impresion.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

void CapturaPago::ACTUALIZAR_TABLAS() {
  auto reintentar = [this] { button("CMD-SALVAR").setEnabled(true); };
  if (sinLineas()) return reintentar();
  const int fecha = fechaCaptura();

  ReciboCaptura r;
  leerCabecera(r, fecha);
  if (!contrapartida(r)) return reintentar();
  r.contrapartida->id =
      static_cast<std::uint32_t>(std::stoll("0" + sinBlancosFinales(label("txtdetcab").caption())));
  r.contrapartida->tipoLinea = "pag";
  if (fecha == 0) {
    msgBox("Día fuera del rango permitido", "Teskal - Valida Campos Registro", mb::kCritical);
    return reintentar();
  }
  // A stored voucher finds its own number: going on rewrites it.
  // A failed look-up is told and leaves the button off, as any failure.
  if (!numeroParaGrabar()) {
    if (!numeroFallo_) reintentar();
    return;
  }
  r.numeroRepetido = !cambio_ && numeroRepetido_;
  if (textos_.ordenDeLaFila) r.orden = filaTrabajada_;
  fecha_ = fecha;
  tokenDelIntento(r);

  common::ComprobanteGrabado grabado;
  common::GrabadoConToken hecho;
  const auto trabajo = [&](data::Transaction& tx) {
    grabado = grabarRecibo(tx, r);
    trasGrabar(tx, r);
  };
  if (!ejecutarGrabacion(r, trabajo, hecho)) return;
  if (hecho.antes) grabado = {.id = hecho.id, .numero = hecho.numero, .lineas = {}};
  if (terminarGrabacion(grabado, r.tipo, hecho.antes || hecho.trasPerdida,
                        textos_.preguntaImprimir)) {
    const common::ArranqueReportes arranque = arranqueTesoreria(*this, textos_.avisaSiNoInicia);
    const bool iniciado = common::imprimirComprobante(
        textos_.impresion, linkageEmpresa().codigo.value(), r.tipo, grabado.numero,
        static_cast<unsigned long long>(fecha), static_cast<unsigned long long>(grabado.id),
        textos_.logoRuta ? common::Logo::Ruta : common::Logo::Registro, textosImpresion(arranque));
    // The voucher is stored; a print that failed and was told ends the save
    // with the form open.
    if (!iniciado && textos_.avisaSiNoInicia) return;
  }
  close();
}

void CapturaPago::cerrarGuardado(const std::string& mensaje) {
  if (!mensaje.empty()) msgBox(mensaje, kTituloComprobante, mb::kCritical);
  montando_ = false;
  eliminarTemporal(*this, conexion_, temporal());
  close();
}

// A stored voucher of this form's module as work rows; its counterpart line
// fills the general box. A voucher that cannot be shown as it was saved is
// told and closes the form before anything is written. A failure while the
// lines load is told and ends the load there: what was written stays, the
// form stays open and still loading, so its grid rows answer no click.
void CapturaPago::MODIFICAR_MOVIMIENTO() {
  const long long id = static_cast<long long>(linkageFrmmovtes().id.value());
  const int ano = fecha_ / 10000;
  try {
    const auto lineas = leerGuardado(id, ano);
    if (!lineas) return;
    combo("CboCom").setEnabled(false);
    text("TxtNum").setEnabled(false);
    cargarLineas(id, ano, *lineas);
  } catch (const std::exception& e) {
    reportarFalla(contexto_.c_str(), e);
    return;
  }
  causacion();
  if (textos_.focoTrasCargar) setFocus(&text("TxtRecDe"));
  montando_ = false;
}

std::optional<std::vector<CapturaTesoreria::LineaGuardada>> CapturaPago::leerGuardado(long long id,
                                                                                      int ano) {
  data::Recordset cab(
      conexion_,
      data::substituteYear("SELECT c.mov_origen, c.mov_tipo, c.mov_num, "
                           "DATE_FORMAT(c.mov_fec, '%Y%m%d') AS f, c.mov_ter_id, t.TER_NOMBRE, "
                           "c.mov_concepto, c.mov_elaboro, c.mov_reviso, c.mov_aprobo FROM "
                           "movctb_cab_YYYY c LEFT JOIN vterceros t ON t.TER_NIT = c.mov_ter_id "
                           "WHERE c.id = ? AND c.empresa = ?",
                           ano),
      {id, static_cast<long long>(linkageEmpresa().codigo.value())});
  const auto cerrarCon = [this](const std::string& mensaje) {
    cerrarGuardado(mensaje);
    return std::nullopt;
  };
  if (cab.eof()) return cerrarCon(textos_.noExiste);
  if (sinBlancosFinales(cab["mov_origen"].str()) != modulo_) return cerrarCon(textos_.otroOrigen);
  const std::string tipo = sinBlancosFinales(cab["mov_tipo"].str());
  if (!elegirTipoGuardado(tipo))
    return cerrarCon("El tipo de comprobante " + tipo + textos_.tipoNoOfrecido);

  auto lineas = leerLineasGuardadas(id, ano);
  const LineaGuardada* k = nullptr;
  for (const auto& l : lineas)
    if (l.tipoLinea == "pag") {
      k = &l;
      break;
    }
  if (!k) return cerrarCon(textos_.sinContrapartida);

  mostrarCabeceraGuardada(id, cab);
  // The day stays; the year and month boxes are left as they were (the save
  // refuses a change of year).
  text("TXTDIA").setReadOnly(true);
  text("TXTDIA").setTabStop(false);
  text("TXTDIA").setForeColor(text("TXTANO").foreColor());
  if (!mostrarContrapartida(*k, cab["mov_concepto"].str()))
    return cerrarCon(textos_.cuentaNoOfrecida);
  label("txtdetcab").setCaption(std::to_string(k->lmov));
  return lineas;
}

// The lines but the counterpart as work rows under one capture header, each
// stored as it is added and shown in the grid as it is written.
void CapturaPago::cargarLineas(long long id, int ano, const std::vector<LineaGuardada>& lineas) {
  const std::string tipo = sinBlancosFinales(combo("CboCom").selectedCode().substr(0, 5));
  text("TxtTmpId").setText(std::to_string(insertarCabeceraGuardada(id, ano, tipo)));
  for (const auto& l : lineas) {
    if (l.tipoLinea == "pag") continue;
    // From the first line on, a failure is the line step's.
    contexto_ = "ADICIONAR-A-DETTEMPO";
    const long long idDet = insertarLineaGuardada(temporal(), id, l, "det", l.tercero, l.debito);
    // Its value: the debit when there is one, else the credit negated.
    const Decimal valor = l.debito > Decimal() ? l.debito : -l.credito;
    fila_ = filaTrabajada_ = mostrarLineaGuardada(l, valor, idDet);
    sumarAPagar(rdc::montoDe(grid("TABMOV").textMatrix(fila_, 9)));
  }
}

}  // namespace teskal::treasury
