// The invoice form's hand-off to the electronic documents' pipeline
// (common/fe/proceso.h) after the save's commit: the XML, then, once the
// print data file is written, signing, sending, the authority's answer, QR,
// PDF and mail. The invoice is stored whatever happens there: a signing that
// failed or an answer that never came leaves the document pending for the
// electronic-invoicing desk, and the printout goes on; only a rejection by
// the authority stops it.
#include <string>

#include "common/forms/db_error_message.h"
#include "platform/forms/backend.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

void FRMFACTURA::entregaFe(fe::Entrega& e) {
  e.documento = "La factura " + st.grabada.tipo + " " + st.grabada.numero;
  e.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  e.ano = st.grabada.fecha / 10000;
  e.cabId = st.grabada.cabId;
  e.cliente = st.grabada.nit;
  e.registro = st.fe;
  e.pendiente = st.fePendiente;
  e.progreso = [this](const char* t) { progreso(t); };
  // The answer and the mailing outcome are shown at their fields' widths,
  // and a failed read is the save's failure: one raised before the server
  // answered ends the save (the invoice closes, being stored; the travel
  // invoice stays open); one whose code word is 1, or of a table that does
  // not exist, is passed over unsaid; any other is told; the steps go on.
  e.respuestaAncha = true;
  e.fallaDeDatos = [this](const std::string& metodo, const data::DbError& falla) {
    if (!metodo.empty()) st.metodo = metodo;
    if (!falla.isClientKind() && (falla.code() == 1 || falla.status() == data::kStatusTableMissing))
      return true;
    forms::msgBox(mensajeFallaGrabacion(st.metodo, falla), common::kTituloBaseDatos,
                  forms::mb::kCritical);
    if (falla.isClientKind() && viajes()) st.feTerminada = true;
    return !falla.isClientKind();
  };
  if (viajes()) {
    // The travel invoice's chain: its runs waited on through the record,
    // GENXML's outcome not looked at (a signing without XML leaves no ZIP,
    // which is told).
    e.esperaEnRegistro = true;
    e.cmdde = &get<forms::DataExchange>("CmDDE1");
    e.pendienteSinXml = false;
    e.nombresConReporte = true;
    e.soloValidez = true;
  }
}

bool FRMFACTURA::PREPARAR_DOCUMENTO_ELECTRONICO() {
  st.metodo = "nomfe.xml";
  st.feTerminada = false;
  fe::Entrega e;
  entregaFe(e);
  fe::preparar(conexion_, e);
  st.fePendiente = e.pendiente;
  return !st.feTerminada;
}

bool FRMFACTURA::ENTREGAR_DOCUMENTO_ELECTRONICO(std::string& archivo) {
  fe::Entrega e;
  entregaFe(e);
  const bool sigue = fe::entregar(conexion_, e, archivo);
  st.fePendiente = e.pendiente;
  if (!sigue && st.feTerminada) return false;
  if (!sigue) {
    label("lblEstadoProc").setVisible(false);
    close();
  }
  return sigue;
}

}  // namespace teskal::sales
