// The user's side of the search: F6/F7 search, Enter or a double click in the
// grid picks, Esc leaves; "Nuevo Registro" opens the third parties' form.
#include "common/records/lookup_records.h"
#include "lookups/seekform.h"
#include "platform/forms/backend.h"

namespace teskal::lookups {

// Key preview: the form sees every key first.
void SEEKFORM::teclaAbajo(forms::EventArgs& e) {
  if (e.keyCode != forms::vk::kEscape) return;
  e.keyCode = 0;
  close();
}

// The key alone decides, whatever Shift, Ctrl or Alt is held with it.
void SEEKFORM::buscarPorTecla(int tecla) {
  if (tecla != forms::vk::kF6 && tecla != forms::vk::kF7) return;
  TIPO_BUSQUEDA = tecla == forms::vk::kF6 ? 'I' : 'C';
  EJECUTAR_BUSQUEDA();
}

// Every release the form sees ends the just-opened state first.
void SEEKFORM::teclaArriba(forms::EventArgs& e) {
  RECIEN_ABIERTO = 'N';
  buscarPorTecla(e.keyCode);
}

void SEEKFORM::controlTeclaArriba(forms::EventArgs& e) {
  if (RECIEN_ABIERTO == 'N') buscarPorTecla(e.keyCode);
}

void SEEKFORM::tablaTeclaArriba(forms::EventArgs& e) {
  if (e.keyCode == forms::vk::kReturn) RETORNO_BUSQUEDA();
}

void SEEKFORM::EJECUTAR_BUSQUEDA() {
  buscando_ = true;
  grid("TABMOV").setRows(1);
  if (mode_) (this->*mode_->query)();
  buscando_ = false;
  buscado_ = true;
}

bool SEEKFORM::modoTerceros() const { return mode_ && mode_->layout == Layout::Terceros; }

bool SEEKFORM::modoPopup() const {
  return mode_ && mode_->layout == Layout::Productos && MODO_BUSQUEDA != "EQU";
}

void SEEKFORM::RETORNO_BUSQUEDA() {
  const forms::Grid& tabla = grid("TABMOV");
  const int fila = tabla.row();
  if (fila < 1 || fila > tabla.rows() - 1 || !mode_) return;

  SEEKFORM_LINKAGE_SALIDA_T& salida = seekformSalida();
  salida.tipo = MODO_BUSQUEDA;
  switch (mode_->layout) {
    case Layout::Cuentas:
      salida.nombre = tabla.textMatrix(fila, 1);
      salida.codigo = tabla.textMatrix(fila, 0);
      break;
    case Layout::Terceros:
      salida.nombre = tabla.textMatrix(fila, 0);
      salida.nit = tabla.value(fila, 1);
      break;
    case Layout::Bodegas:
    case Layout::BodegasSaldo:
      salida.nombre = tabla.textMatrix(fila, 0);
      salida.bodega = tabla.value(fila, 1);
      break;
    default:
      salida.nombre = tabla.textMatrix(fila, 0);
      salida.codigo = tabla.textMatrix(fila, 1);
  }
  elegido_ = true;
  close();
}

// A new third party from the search; it is listed at the next F6 or F7. The
// workshop's "TAL" shows the button but makes nothing.
void SEEKFORM::nuevoRegistro() {
  if (!modoTerceros() || MODO_BUSQUEDA == "TAL") return;
  // The master form of third parties starts from whatever its input record
  // holds; what it answers, or that it could not open, is not looked at.
  call("PARTYFORM", "PARTYFORM.dll");
}

// The current row is the one a double click, Enter or the pop-up acts on;
// the heading row is never current while data rows exist.
void SEEKFORM::filaCambiada(forms::EventArgs& e) {
  forms::Grid& tabla = grid("TABMOV");
  if (e.row == 0 && tabla.rows() > 1) {
    tabla.setRow(1);
    return;
  }
  if (buscando_ || !buscado_ || !mode_ || mode_->layout != Layout::Productos) return;
  if (modoPopup()) llenarSaldo();
}

}  // namespace teskal::lookups
