// Opening and closing the issue capture, its voucher types and accounts, the
// header checks, the warehouse check with its two layouts, the master search
// and the delivery data.
#include <string>
#include <vector>

#include "common/documento/cabecera_captura.h"
#include "common/documento/existencia_captura.h"
#include "common/documento/traesaldo.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/pucmsk.h"
#include "common/text/text_routines.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/validacion.h"
#include "common/validacion/valter.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"
#include "stock/salidas/frmsalida.h"

namespace teskal::stock {

using namespace forms;

namespace {

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";

}  // namespace

void FRMSALIDA::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  keepAlive_.start(2000);
  auto& entrega = lkEntregarA();
  entrega.cliente = 0;
  for (auto* t : {&entrega.empresa, &entrega.contacto, &entrega.direccion, &entrega.comentarios})
    *t = "";
  entrega.telefono = "";
  entrega.ciudad = "";
  // The print offer uses this object; one that cannot be made is told then.
  impresor_ = objects::create("PRINTKIT.CLSIMPDOC");

  fecha_ = fechaDelEscritorio(*this, true);
  lkAnoCom().ano = std::stoi(fecha_.substr(0, 4));
  CARGAR_CBOCOM();
  CARGAR_PUC();
  capturaLista(*this);
}

// The company's issue types. Until a type is chosen the form acts on the
// last one listed, whose attributes the load read last.
void FRMSALIDA::CARGAR_CBOCOM() {
  cargarTipos(*this, conexion_, "com_inv_tip_doc = 'Salida'");
  const ComboBox& cbo = combo("CboCom");
  if (cbo.listCount() > 0) tipo_ = leerItem(cbo.list(cbo.listCount() - 1));
}

void FRMSALIDA::tipoElegido() {
  tipo_ = leerItem(combo("CboCom").text());
  numeracionDelTipo(*this, tipo_.controla);
  camposDelTipo(*this, tipo_.destino, "ID Bodega", tipo_.suc, tipo_.cen, tipo_.proy,
                tipo_.contable);
}

void FRMSALIDA::VALIDA_BODEGA() {
  if (campo_ == "BOD") bodegaLinea();
  if (campo_ == "BD1") bodegaDestino();
}

// The line's warehouse: its name, the product's balance there and its unit
// cost. A warehouse that does not control stock shows no balance and keeps
// the cost typed.
void FRMSALIDA::bodegaLinea() {
  BODEGA_VAL_T b;
  records::Digits<4> bodega;
  if (!common::cabecera::validarBodega(*this, conexion_, "TxtBod", b, bodega)) return;
  label("LblNomBod").setCaption(b.nombre.trimmed());
  bodegaRevisada_ = static_cast<int>(bodega.value());
  bodegaControla_ = b.controlinv.value() == 1;
  if (!bodegaControla_) {
    label("LblSalArt").setCaption("");
    return;
  }
  const auto enBodega =
      common::existenciaEnBodega(conexion_, fecha_, text("TxtCod").text(), bodega);
  if (!enBodega) return;
  const Decimal s = enBodega->saldo;
  label("LblSalArt").setValue(s);
  const Decimal cantidad = text("TxtCantidad").value().truncate(3);
  if (!enBodega->hay || cantidad > s) {
    msgBox("Cantidad Insuficiente. Saldo actual = " + saldoEditado(s), kTituloCampo, mb::kCritical);
    text("TxtCod").setFocus();
    return;
  }
  text("TxtCosUni").setValue(enBodega->costoUnitario);
}

// The sending warehouse of a transfer: its name, its documents flag, and the
// layout of a delivery to a customer when it is a consignment warehouse.
void FRMSALIDA::bodegaDestino() {
  consigna_ = false;
  BODEGA_VAL_T b;
  records::Digits<4> bodega;
  if (!common::cabecera::validarBodega(*this, conexion_, "TxtIDProvee", b, bodega)) return;
  label("LblNomProvee").setCaption(b.nombre.trimmed());
  check("chkcombod").setValue(b.comprobantes.value() == 1 ? 1 : 0);
  consigna_ = b.consigna.value() == 1;
  disposicion(consigna_);
}

void FRMSALIDA::disposicion(bool entrega) {
  for (const char* n : {"LblOdc", "txtOdc", "CMDENTA"}) control(n).setVisible(entrega);
  grid("TABMOV").setHeader(7, entrega ? "Valor Unitario" : "Costo Unitario");
  grid("TABMOV").setHeader(8, entrega ? "Valor Total" : "Total Artículo");
  label("LblTotal").setCaption(entrega ? "Total Remisión a Cliente" : "Total Costo Salida");
  text("TxtCosUni").setVisible(!entrega);
  text("TxtValor").setVisible(!entrega);
  if (entrega) {
    text("TxtValUni").setRect(text("TxtCosUni").rect());
    text("TxtTotalVen").setRect(text("TxtValor").rect());
  } else {
    text("TxtValUni").setTop(100);
    text("TxtValUni").setLeft(100);
    text("TxtTotalVen").setTop(100);
    text("TxtTotalVen").setLeft(3000);
  }
  for (const char* n :
       {"TxtValUni", "TxtTotalVen", "LBLSUBTOT", "LBLTOTIVA", "TxtSubTot", "TxtTotIva"})
    control(n).setVisible(entrega);
}

// The voucher's date (its eight digits) is offered until the dialog has
// stored a company or branch; the save writes the header's date in its place.
void FRMSALIDA::datosEntrega() {
  auto& e = lkEntregarA();
  e.cliente = text("TxtIDProvee").value().abs().truncate(0);
  if (e.empresa.isBlank()) e.fecha = fecha_;
  common::callForm(*this, "FRMENTREGA");
}

}  // namespace teskal::stock
