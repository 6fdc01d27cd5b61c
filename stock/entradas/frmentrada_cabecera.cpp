// Opening and closing the receipt capture, its voucher types and accounts,
// the header checks, the warehouse checks, the master search and the import.
#include <string>
#include <vector>

#include "common/comprobante/tipos_permitidos.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/pucmsk.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/validacion.h"
#include "common/validacion/valter.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"
#include "stock/entradas/frmentrada.h"

namespace teskal::stock {

using namespace forms;

void FRMENTRADA::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  keepAlive_.start(2000);
  fecha_ = fechaDelEscritorio(*this, true);
  CARGAR_CBOCOM();
  CARGAR_PUC();
  capturaLista(*this);
}

// The company's receipt types, production ones aside.
void FRMENTRADA::CARGAR_CBOCOM() {
  cargarTipos(*this, conexion_,
              "com_inv_tip_doc = 'Entrada' AND com_inv_odp = 0 AND com_inv_edp = 0");
}

void FRMENTRADA::tipoElegido() {
  tipo_ = leerItem(combo("CboCom").text());
  numeracionDelTipo(*this, tipo_.controla);
  camposDelTipo(*this, tipo_.destino, "ID Bodega Origen", tipo_.suc, tipo_.cen, tipo_.proy,
                tipo_.contable);
}

// The line's warehouse, or the origin warehouse of a transfer with its
// documents flag.
void FRMENTRADA::VALIDA_BODEGA() {
  const bool origen = campo_ == "BD1";
  if (campo_ != "BOD" && !origen) return;
  const char* caja = origen ? "TxtIDProvee" : "TxtBod";
  BODEGA_VAL_T b;
  records::Digits<4> bodega;
  if (!common::cabecera::validarBodega(*this, conexion_, caja, b, bodega)) return;
  label(origen ? "LblNomProvee" : "LblNomBod").setCaption(b.nombre.trimmed());
  if (!origen) return;
  check("ChkComBod").setValue(b.comprobantes.value() == 1 ? 1 : 0);
}

// The import form of the spreadsheet is only called: it adds no line here,
// and what it leaves is its own.
void FRMENTRADA::importar() { common::callForm(*this, "FRMIMPOR"); }

}  // namespace teskal::stock
