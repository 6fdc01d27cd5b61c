// MNUPOS: the commands of the entry area, the searches, the seller's name and
// the payment grid's Delete key.
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/types.h"
#include "pos/columna_paso.h"
#include "pos/mnupos.h"

namespace teskal::pos {

using forms::Event;
using forms::mb::kCritical;

void MNUPOS::conectarComandos() {
  on("CMD-CLIENTE", Event::Click, [this] { buscarTercero("TER", "txtidcliente", "TxtCliente"); });
  on("CMD-VENDEDOR", Event::Click, [this] { buscarTercero("VEN", "txtven", "TxtVendedor"); });
  on("CMD-PRODUCTO", Event::Click, &MNUPOS::buscarProducto);
  on("TxtProducto", Event::Return, [this] {
    if (text("TxtProducto").text().find_first_not_of(' ') != std::string::npos) VALIDA_ARTICULO();
  });
  on("CMD-CANTIDAD", Event::Click, [this] {
    text("TxtCantidad").setReadOnly(false);
    text("TxtCantidad").setFocus();
    // The quantity shown (1 after every sale) is typed over: 2 is 2, not 12.
    text("TxtCantidad").selectAll();
  });
  on("TxtCantidad", Event::Return, [this] {
    // A quantity that is no number keeps the focus, told by the box: left
    // open, so the cashier mends it rather than scanning on it as zero.
    if (!text("TxtProducto").setFocus()) return;
    text("TxtCantidad").setReadOnly(true);
  });
  on("CMD-DESCUENTO", Event::Click, [this] {
    filaSel_ = static_cast<int>(
        Decimal::parse(text("TxtRow").text()).value_or(Decimal()).truncate(0).toInt64());
    if (filaSel_ > 0) {
      text("TxtDesc").setReadOnly(false);
      text("TxtDesc").setFocus();
      return;
    }
    forms::msgBox("Debe seleccionar un producto ya ingresado para aplicar descuento",
                  "Teskal Valida Descuento", kCritical);
    text("TxtProducto").setFocus();
  });
  on("TxtDesc", Event::Return, [this] {
    APLICAR_DESCUENTO();
    text("TxtProducto").setFocus();
    text("TxtDesc").setReadOnly(true);
  });
  on("CMD-BORRAR", Event::Click, [this] {
    if (grid("TABMOV").row() > 0) ELIMINAR_REGISTRO_TABMOV();
  });
  on("TABMOV", Event::Click, [this] {
    if (grid("TABMOV").row() > 0) MOSTRAR_DATOS_DETALLE();
  });
  on("VSFPago", Event::KeyUp, [this](forms::EventArgs& e) {
    if (e.keyCode != forms::vk::kDelete) return;
    auto& pago = grid("VSFPago");
    if (pago.row() > 0) pago.removeRow(pago.row());
    TOTALIZAR_PAGOS();
  });
  on(Event::Click, [this] {
    if (!SACAR_NOMBRE_VENDEDOR()) cerrar();
  });
}

void MNUPOS::buscarTercero(const char* tipo, const char* caja, const char* nombre) {
  auto& entrada = seekformEntrada();
  entrada.tipo = tipo;
  entrada.ano = fechaTrabajo_.value() / 10000;
  auto& salida = seekformSalida();
  salida.clear();
  // Closed without a pick, the search leaves the boxes as they were.
  if (common::callForm(*this, "SEEKFORM", "SEEKFORM.dll") && !salida.tipo.isBlank()) {
    text(caja).setText(std::to_string(salida.nit.value()));
    text(nombre).setText(salida.nombre.trimmed());
  }
  text("TxtProducto").setFocus();
}

void MNUPOS::buscarProducto() {
  auto& entrada = seekformEntrada();
  entrada.tipo = "ART";
  entrada.ano = fechaTrabajo_.value() / 10000;
  auto& salida = seekformSalida();
  salida.clear();
  if (common::callForm(*this, "SEEKFORM", "SEEKFORM.dll") && !salida.tipo.isBlank()) {
    text("TxtProducto").setText(salida.codigo.trimmed());
    text("TxtNomProducto").setText(salida.nombre.trimmed());
    if (!salida.codigo.isBlank()) VALIDA_ARTICULO();
  }
  text("TxtProducto").setFocus();
}

bool MNUPOS::SACAR_NOMBRE_VENDEDOR() {
  paso_ = "vterceros";
  try {
    data::Recordset rs(conexion_, "SELECT TER_NOMBRE FROM vterceros WHERE TER_NIT = ?",
                       {static_cast<long long>(linkageUsuario().nit.value())});
    if (rs.eof()) {
      forms::msgBox("No Existe el vendedor en el maestro de terceros",
                    "TeskalPOS - Valida nombre vendedor usuario", kCritical);
      return true;
    }
    text("TxtVendedor")
        .setText(records::Text<100>(columnaNombrada(rs, paso_, "TER_NOMBRE").str()).trimmed());
  } catch (const data::DbError& e) {
    // As every procedure of the screen: short code 1 and a missing table
    // pass silently, a failure before the server answered is told and the
    // screen goes on; any other is told and ends it (the caller closes).
    if (!e.isClientKind() && (e.code() == 1 || e.status() == data::kStatusTableMissing))
      return true;
    common::reportDbError(paso_, e);
    return e.isClientKind();
  }
  return true;
}

void MNUPOS::TOTALIZAR_PAGOS() {
  auto& pago = grid("VSFPago");
  Decimal total;
  for (int r = 1; r < pago.rows(); ++r) {
    if (pago.textMatrix(r, 3).find_first_not_of(' ') == std::string::npos ||
        pago.textMatrix(r, 0).find_first_not_of(' ') == std::string::npos)
      continue;
    total += pago.value(r, 3).truncate(2);
  }
  text("TxtTotalRec").setValue(total);
}

}  // namespace teskal::pos
