// The posting of the raw-material transformation: the form's checks, the one
// unit of work that writes its three vouchers (grabar_mpedp.h), then the
// offer of the labels and the form's close.
#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "plant/comprobantes_produccion.h"
#include "plant/frmmpedp.h"
#include "plant/grabar_mpedp.h"
#include "plant/impprodetiq.h"
#include "platform/data/db_error.h"
#include "platform/data/fixed_text.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::plant {

using namespace forms;

void FRMMPEDP::GENERAR_MOVIMIENTO_INVENTARIOS() {
  const auto rechazar = [&](const char* mensaje, const char* control) {
    msgBox(mensaje, kTituloEntrada, mb::kCritical);
    this->control(control).setFocus();
  };
  const auto elegidos = comprobantesElegidos(*this);
  if (!elegidos) return;
  Transformacion t;
  t.tipoEntrada = elegidos->tipoEntrada;
  t.bodegaEntrada = elegidos->bodegaEntrada;
  t.tipoSalida = elegidos->tipoSalida;
  t.bodegaMaterias = elegidos->bodegaSalida;
  // The boxes as they stand: a material edited last leaves the products' box
  // at its former sum until a product's quantity is edited again.
  if (text("txtTotMP").value().truncate(2) != text("txtTotPF").value().truncate(2))
    return rechazar(
        "Verifique entrada de producción. El costo de Materias Primas y Productos fabricados debe "
        "ser el mismo.",
        "TABMOV");
  const auto& tab = grid("TABMOV");
  bool produce = false;
  for (int r = 1; r < tab.rows(); ++r) {
    // A row at zero gets no line in any of the vouchers.
    const Decimal cantidad = tab.value(r, 3).abs().truncate(4);
    if (cantidad.isZero()) continue;
    produce = true;
    t.productos.push_back({.codigo = common::sinBlancosFinales(tab.textMatrix(r, 0)),
                           .nombre = tab.textMatrix(r, 1),
                           .presentacion = tab.textMatrix(r, 7),
                           .tipo = common::primeros(tab.textMatrix(r, 9), 2),
                           .cantidad = cantidad,
                           .cosuni = tab.value(r, 4).truncate(2),
                           .total = tab.value(r, 5).truncate(2),
                           .duracion = static_cast<int>(tab.value(r, 8).abs().toInt64() % 1000),
                           .cuenta = common::primeros(tab.textMatrix(r, 6), 20)});
  }
  if (!produce)
    return rechazar(
        "No hay producción en la entrada. Revise cantidad producida y existencias en materias "
        "primas",
        "TABMOV");
  const auto& mp = grid("TABMP");
  for (int r = 1; r < mp.rows(); ++r) {
    const Decimal cantidad = mp.value(r, 4).truncate(4);
    if (cantidad.isZero()) continue;
    t.materias.push_back({.fila = r,
                          .codigo = common::sinBlancosFinales(mp.textMatrix(r, 0)),
                          .nombre = mp.textMatrix(r, 1),
                          .presentacion = mp.textMatrix(r, 2),
                          .cantidad = cantidad,
                          .lote = records::Text<30>(mp.textMatrix(r, 6)).str(),
                          .fecprod = mp.textMatrix(r, 7),
                          .fecven = mp.textMatrix(r, 8),
                          .cosuni = mp.value(r, 10).abs().truncate(2),
                          .total = mp.value(r, 11).truncate(2),
                          .bodega = static_cast<int>(mp.value(r, 13).abs().toInt64() % 10000),
                          .cuenta = common::primeros(mp.textMatrix(r, 12), 20)});
  }
  t.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  t.usuario = linkageUsuario().usuario.trimmed();
  t.fecha = fecha_;

  std::string paso;
  TransformacionGrabada g;
  if (!grabarProduccion(paso, [&] { g = grabarTransformacion(conexion_, t, paso); })) return;
  if (msgBox("Desea imprimir las etiquetas del producto fabricado ?", kTituloEntrada,
             mb::kYesNo | mb::kQuestion | mb::kDefaultButton2) == mb::kYes)
    imprimirEtiquetas(g.entradaId);
  close();
}

// The labels of the entry just posted. A failure is told as every failure of
// the posting; the vouchers stay written and the form closes, so a second
// save cannot post them again.
void FRMMPEDP::imprimirEtiquetas(unsigned entradaId) {
  records::Digits<4> ano;
  ano = static_cast<unsigned long long>(fecha_ / 10000);
  records::Digits<11> id;
  id = entradaId;
  records::Text<256> ruta;
  const EtiquetasResultado r =
      IMPPRODETIQ(conexionAdo().texto, linkageEmpresa().codigo, ano, id, ruta);
  // The routine's own failure is told (a year without its tables without a
  // word), and the program starts all the same on what the file holds.
  if (r.estado == EtiquetasResultado::Estado::Fallo)
    msgBox(r.mensaje, "Teskal - Valida Base de Datos", mb::kCritical);
  // "KWX " and the path through the form's control, looked at no more: a
  // blank path starts the program with no file. A control that does not
  // start it fails as every step of the posting, under the accounting
  // lines' context, which is still in force.
  common::ArranqueReportes arranque = common::porControl(get<DataExchange>("CmDDE1"));
  arranque.alFallar = [](const std::string& causa) {
    msgBox("Se generó error en el Método " + data::fitText("ALMACENAR-DETCTB", 20) +
               "-  Error Id. " + causa,
           "Teskal - Valida Base de Datos", mb::kCritical);
  };
  common::iniciarProgramaReportes(ruta.str(), arranque);
}

}  // namespace teskal::plant
