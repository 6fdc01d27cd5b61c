// The masters behind the purchase's boxes: the branch, cost-centre and
// project checks, the master search (F7), the previous line's project
// (Ctrl+V) and the product's price list.
#include <string>

#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "stock/captura_inventario.h"
#include "stock/compras/frmcompra.h"

namespace teskal::stock {

using namespace forms;

void FRMCOMPRA::VALIDA_SUCURSAL() {
  if (campo_ == "SUC" && validarOrganizacion(*this, campo_)) guardarCabecera();
}

void FRMCOMPRA::VALIDA_CENTRO() {
  if (campo_ == "CEN" && validarOrganizacion(*this, campo_)) guardarCabecera();
}

void FRMCOMPRA::VALIDA_PROYECTO() {
  if (campo_ == "PROY" && validarOrganizacion(*this, campo_)) guardarCabecera();
}

// F7: the master of the box last entered; the pick goes into it, a search
// closed without a choice its blank and zero, and its check runs when the
// box is confirmed or left.
void FRMCOMPRA::buscarMaestro() {
  struct Busqueda {
    const char* campo;
    const char* caja;
    const char* nombre;
  };
  static constexpr Busqueda kBusquedas[] = {
      {"TER", "TxtIDProvee", "LblNomProvee"}, {"ART", "TxtCod", "LblNomArt"},
      {"BOD", "TxtBod", "LblNomBod"},         {"SUC", "txtSuc", "LblNomSuc"},
      {"CEN", "txtCen", "LblNomCen"},         {"PROY", "TxtProy", "LblNomProy"}};
  const Busqueda* b = nullptr;
  for (const Busqueda& k : kBusquedas)
    if (campo_ == k.campo) b = &k;
  if (!b) return;
  const std::string campo = campo_;
  seekformEntrada().tipo = campo;
  seekformEntrada().ano = static_cast<unsigned>(text("TXTANO").value().abs().toInt64() % 10000);
  auto& salida = seekformSalida();
  salida.clear();
  const bool mostrada = common::callForm(*this, "SEEKFORM", "SEEKFORM.dll");
  campo_ = campo;
  if (!mostrada) return;
  std::string valor;
  if (campo == "TER")
    valor = std::to_string(salida.nit.value());
  else if (campo == "BOD")
    valor = salida.bodega.str();
  else
    valor = salida.codigo.trimmed();
  text(b->caja).setText(valor);
  label(b->nombre).setCaption(salida.nombre.trimmed());
}

// Ctrl+V in the project box: the project of the last line added. The
// command's other boxes are left alone, and Ctrl+Z copies nothing: what they
// would copy lands in the hidden boxes holding the product's stock, serial
// and lot marks (a supplier's id, a branch or a centre code), and the line
// would be stored with those in place of its product's.
void FRMCOMPRA::copiarDatoAnterior() {
  if (campo_ == "PROY") text("TxtProy").setText(proyectoAnterior_);
}

// The six sale prices of the product last accepted; nothing comes back.
void FRMCOMPRA::listaPrecios() {
  auto& lp = lkListaPreciosInv();
  lp.producto = codigoRevisado_;
  lp.lista = 1u;
  lp.precio = 0u;
  if (lp.producto.isBlank()) return;
  common::callForm(*this, "frmlistaprecios");
}

}  // namespace teskal::stock
