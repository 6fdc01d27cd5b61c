// Opening and closing the receipt capture, its voucher types and accounts,
// the header checks, the warehouse checks, the master search and the import.
#include <string>
#include <vector>

#include "common/abrir_conexion.h"
#include "common/capture_records.h"
#include "common/db_error_message.h"
#include "common/document_records.h"
#include "common/lookup_records.h"
#include "common/open_form.h"
#include "common/pucmsk.h"
#include "common/session_records.h"
#include "common/tipos_permitidos.h"
#include "common/val_organizacion.h"
#include "common/validacion.h"
#include "common/valter.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"
#include "stock/frmentrada.h"

namespace teskal::stock {

using namespace forms;

void FRMENTRADA::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  keepAlive_.start(2000);
  fecha_ = fechaDelEscritorio(*this);
  lkAnoCom().ano = std::stoi(fecha_.substr(0, 4));
  CARGAR_CBOCOM();
  CARGAR_PUC();
  capturaLista(*this);
}

// The capture's header row goes, and its lines, serials and lots with it.
void FRMENTRADA::cerrar() {
  keepAlive_.stop();
  borrarCaptura(conexion_, capturaId());
}

// The company's receipt types, production ones aside.
void FRMENTRADA::CARGAR_CBOCOM() {
  FRMSALIDA::cargarTipos(*this, conexion_,
                         "com_inv_tip_doc = 'Entrada' AND com_inv_odp = 0 AND com_inv_edp = 0");
}

// The year's auxiliary inventory accounts, after a blank entry.
void FRMENTRADA::CARGAR_PUC() {
  cargarCuentasInventario(*this, conexion_, std::stoll(fecha_.substr(0, 4)));
}

void FRMENTRADA::tipoElegido() {
  tipo_ = FRMSALIDA::leerItem(combo("CboCom").text());
  numeracionDelTipo(*this, tipo_.controla);
  // The name stands after the box, whose width the counterpart's kind sets.
  if (tipo_.destino == "Nit") label("LblNomProvee").setLeft(265);
  if (tipo_.destino == "Bodega") label("LblNomProvee").setLeft(182);
  camposDelTipo(*this, tipo_.destino, "ID Bodega Origen", tipo_.suc, tipo_.cen, tipo_.proy,
                tipo_.contable);
  if (tipo_.destino == "na") text("TxtIDProvee").setWidth(130);
}

// Gregorian months; a month the desk could not have passed is refused too.
void FRMENTRADA::validarDia() {
  if (fechaDigitada(*this, fecha_)) guardarCabecera();
}

void FRMENTRADA::VALIDA_TERCERO() {
  if (campo_ == "TER" && validarTercero(*this)) guardarCabecera();
}

void FRMENTRADA::VALIDA_SUCURSAL() {
  if (campo_ == "SUC" && validarOrganizacion(*this, campo_)) guardarCabecera();
}

void FRMENTRADA::VALIDA_CENTRO() {
  if (campo_ == "CEN" && validarOrganizacion(*this, campo_)) guardarCabecera();
}

void FRMENTRADA::VALIDA_PROYECTO() {
  if (campo_ == "PROY" && validarOrganizacion(*this, campo_)) guardarCabecera();
}

// The line's warehouse, or the origin warehouse of a transfer with its
// documents flag.
void FRMENTRADA::VALIDA_BODEGA() {
  const bool origen = campo_ == "BD1";
  if (campo_ != "BOD" && !origen) return;
  const char* caja = origen ? "TxtIDProvee" : "TxtBod";
  BODEGA_VAL_T b;
  records::Digits<4> bodega;
  if (!validarBodega(*this, conexion_, caja, b, bodega)) return;
  label(origen ? "LblNomProvee" : "LblNomBod").setCaption(b.nombre.trimmed());
  if (!origen) return;
  check("ChkComBod").setValue(b.comprobantes.value() == 1 ? 1 : 0);
  guardarCabecera();
}

void FRMENTRADA::buscarMaestro() { buscarEnMaestros(*this, campo_, fecha_.substr(0, 4)); }

// The import form of the spreadsheet adds no line here; what it leaves for
// the user goes, so that the purchase capture's import never takes it.
void FRMENTRADA::importar() {
  common::callForm(*this, "FRMIMPOR");
  try {
    conexion_.execute("DELETE FROM tmpinvimport WHERE usuario = ? AND empresa = ?",
                      {linkageUsuario().usuario.trimmed(), linkageEmpresa().codigo.value()});
  } catch (const data::DbError& e) {
    common::reportDbError("Importa Registros", e);
  }
}

}  // namespace teskal::stock
