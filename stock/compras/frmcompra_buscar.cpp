// The masters behind the purchase's boxes: the branch, cost-centre and
// project checks, the master search (F7) and the product's price list.
#include <string>

#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/valcen.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "stock/compras/frmcompra.h"

namespace teskal::stock {

using namespace forms;

namespace {

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";

// One box checked by its routine: the name shown, or the routine's message
// and the focus back. A blank code goes to the routine like any other (the
// box is open only when the voucher type asks for it), so the master decides.
template <class Resultado, class Rutina>
bool validar(Form& f, const char* caja, const char* etiqueta, Rutina rutina) {
  const records::Text<5> codigo(f.text(caja).text());
  Resultado r;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  rutina(records::Text<3>("MOV"), conexionAdo().texto, linkageEmpresa().codigo, codigo, r, valido,
         mensaje);
  if (valido.str() != "S") {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    f.text(caja).setFocus();
    return false;
  }
  f.label(etiqueta).setCaption(r.nombre.trimmed());
  return true;
}

}  // namespace

void FRMCOMPRA::VALIDA_SUCURSAL() {
  if (campo_ != "SUC") return;
  if (validar<SUCURSAL_VAL_T>(*this, "txtSuc", "LblNomSuc", VALSUC)) guardarCabecera();
}

void FRMCOMPRA::VALIDA_CENTRO() {
  if (campo_ != "CEN") return;
  if (validar<CENTRO_VAL_T>(*this, "txtCen", "LblNomCen", VALCEN)) guardarCabecera();
}

void FRMCOMPRA::VALIDA_PROYECTO() {
  if (campo_ != "PROY") return;
  if (validar<PROYECTO_VAL_T>(*this, "TxtProy", "LblNomProy", VALPROY)) guardarCabecera();
}

// F7: the master of the box last entered; the pick goes into it and its
// check runs when the box is confirmed or left.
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
  seekformEntradaOd().producto = text("TxtCod").text().substr(0, 20);
  auto& salida = seekformSalida();
  salida.clear();
  const bool mostrada = common::callForm(*this, "SEEKFORM", "SEEKFORM.dll");
  campo_ = campo;
  if (!mostrada || salida.tipo.isBlank()) return;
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
