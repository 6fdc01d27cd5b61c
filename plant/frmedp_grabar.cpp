// The posting of the production entry: the form's checks, the one unit of
// work that legalises the order (grabar_edp.h), then the closing message,
// the offer of the entry's print and the form's close.
#include <optional>
#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "plant/comprobantes_produccion.h"
#include "plant/frmedp.h"
#include "plant/grabar_edp.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/objects/object.h"
#include "platform/records/fields.h"

namespace teskal::plant {

using namespace forms;

void FRMEDP::GENERAR_MOVIMIENTO_INVENTARIOS() {
  const auto rechazar = [&](const char* mensaje, const char* control) {
    msgBox(mensaje, kTituloEntrada, mb::kCritical);
    this->control(control).setFocus();
  };
  const auto elegidos = comprobantesElegidos(*this);
  if (!elegidos) return;
  EntradaProduccion e;
  e.tipoEntrada = elegidos->tipoEntrada;
  e.bodegaProductos = elegidos->bodegaEntrada;
  e.tipoSalida = elegidos->tipoSalida;
  e.bodegaMaterias = elegidos->bodegaSalida;
  const auto& tab = grid("TABMOV");
  for (int r = 1; r < tab.rows(); ++r) {
    const std::string fab = common::recortar(tab.textMatrix(r, 5));
    if (fab != "1" && fab != "-1") continue;
    e.productos.push_back({.fila = r,
                           .codigo = common::sinBlancosFinales(tab.textMatrix(r, 1)),
                           .cantidad = tab.value(r, 4),
                           .costo = tab.value(r, 7)});
  }
  if (e.productos.empty() || ordenId_ == 0)
    return rechazar(
        "No hay producción en la entrada. Revise cantidad producida y existencias en materias "
        "primas",
        "TABMOV");

  e.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  e.usuario = linkageUsuario().usuario.trimmed();
  e.ordenId = ordenId_;
  e.ordenAno = anoOrden_;
  e.ordenTipo = tipoOrden_;
  e.ordenNumero = numeroOrden_;
  e.fecha = fechaDelSelector();
  e.concepto = common::sinBlancosFinales(text("TxtConcepto").text());

  std::string paso;
  EntradaGrabada g;
  std::optional<std::string> cambiada;  // the order changed under the entry: why
  if (!grabarProduccion(paso, {e.fecha / 10000, e.ordenAno}, {"movinv_cab_", "movinv_det_"}, [&] {
        try {
          g = grabarEntradaProduccion(conexion_, e, paso);
        } catch (const OrdenCambiada& x) {
          cambiada = x.what();
        }
      }))
    return;
  if (cambiada) {
    msgBox(*cambiada, kTituloEntrada, mb::kCritical);
    // The list shows again only what is still to legalise.
    CARGAR_CBOODP();
    MOSTRAR_ORDENPRODUCCION();
    return;
  }
  ordenId_ = 0;

  std::string hecho = "Entrada de producción " + e.tipoEntrada + " " + g.entradaNumero +
                      " y salida de materias primas " + e.tipoSalida + " " + g.salidaNumero +
                      " grabadas.";
  if (!g.sinFormula.empty()) {
    hecho += " Productos sin fórmula, entrados sin consumo de materias primas:";
    for (const std::string& p : g.sinFormula) hecho += " " + p;
    hecho += ".";
  }
  msgBox(hecho, kTituloEntrada, mb::kInformation);
  if (msgBox("Desea imprimir la entrada de producción ?", kTituloEntrada,
             mb::kYesNo | mb::kQuestion | mb::kDefaultButton2) == mb::kYes)
    imprimirEntrada(e.tipoEntrada, g.entradaNumero, e.fecha);
  close();
}

void FRMEDP::imprimirEntrada(const std::string& tipo, const std::string& numero, int fecha) {
  records::Text<5> t(tipo);
  records::Text<18> n(numero);
  records::Digits<8> f;
  f = static_cast<unsigned long long>(fecha);
  records::Digits<11> id;
  records::Text<256> kwd;
  const char* falla = "La entrada quedó grabada, pero no se pudo imprimir: ";
  auto objeto = objects::create("PRINTKIT.CLSIMPDOC");
  if (!objeto || !objeto->hasMethod("IMPPRODEDP")) {
    msgBox(std::string(falla) + "no existe IMPPRODEDP en PRINTKIT.CLSIMPDOC", kTituloEntrada,
           mb::kCritical);
    return;
  }
  try {
    objeto->invoke("IMPPRODEDP", {conexionAdo().texto, linkageEmpresa().codigo, t, n, f,
                                  linkageLogoEmpresa(), id, kwd});
  } catch (const objects::ObjectError& x) {
    msgBox(falla + std::string(x.what()), kTituloEntrada, mb::kCritical);
    return;
  }
  common::iniciarProgramaReportes(kwd.trimmed());
}

}  // namespace teskal::plant
