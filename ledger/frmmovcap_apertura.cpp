// Opening and closing the capture form, its voucher types and the offer to
// resume a capture left unsaved.
#include <string>
#include <vector>

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "ledger/frmmovcap.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/objects/object.h"

namespace teskal::ledger {

using namespace forms;

namespace {

// What column 22 offers as a drop-down.
constexpr const char* kTiposLinea =
    "#CS;Costo de Venta|#CXC;Pago Venta|#CX;cambiar a CXC|#CXP;Pago Inv|#det;Detalle CTB|"
    "#DS;Descuento|#DSC;Descuento Cond|#dt1;Detalle 1|#IC;INC|#II;ICUI|#IN;Inventario|#IV;IVA|"
    "#pag;Cab Tesorería|#RA;Anticipo Cree|#RC;Rfte ICA|#RF;Rfte Renta|#RR;Retención Cree|"
    "#RV;Rfte IVA|#ST;Sub Total|";

}  // namespace

void FRMMOVCAP::abrir() {
  setCaption("Captura/Modifica Comprobantes de Movimiento Contable - " +
             linkageEmpresa().nombre.str() + linkageEmpresa().texto.str());
  clicsSalvar_ = 0;
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    conexion_.setDateOrder(linkageFormatoFec().orden.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError("Conecta al Servidor", e);
    close();
    return;
  }
  keepAlive_.start(2000);
  try {
    validador_ = objects::create("MASTERCHECK.CLSVALMAE");
    if (validador_) validador_->invoke("CONECTA", {conexionAdo()});
  } catch (const std::exception&) {
    validador_.reset();  // the line checks then refuse every code
  }

  // A list of a whole month (day "00") lets the user type the day, from the
  // 1st; a day listed stays. The date kept is the 1st too, never a day 00.
  LINKAGE_FRMMOVCAP_T& l = linkageFrmmovcap();
  fecha_ = l.fecha.str();
  const bool mesEntero = fecha_.substr(6, 2) == "00";
  if (mesEntero) fecha_.replace(6, 2, "01");
  text("TXTANO").setValue(std::stoi(fecha_.substr(0, 4)));
  text("TXTMES").setValue(std::stoi(fecha_.substr(4, 2)));
  text("TXTDIA").setValue(std::stoi(fecha_.substr(6, 2)));
  bloquearDia(!mesEntero);

  grid("TABMOVCTB").setRows(1);
  grid("TABMOVCTB").setColComboList(22, kTiposLinea);
  CARGAR_CBOCOM();

  if (l.modo.str() != "N") {
    MODIFICAR_MOVIMIENTO();
    return;
  }

  const long long pendientes = capturasPendientes();
  if (pendientes > 0) {
    std::string cuenta = std::to_string(pendientes);
    cuenta.insert(0, 14 - std::min<std::size_t>(14, cuenta.size()), '0');
    const int r =
        msgBox("Hay " + cuenta + " comprobantes por recuperar. Desea hacerlo en este momento ?",
               "Teskal - Valida Temporales de Intercambio", mb::kYesNo + mb::kQuestion);
    if (r == mb::kYes) {
      lkSalidaTempabierto().id = 0;
      common::callForm(*this, "FRMVERTMP");
      CARGAR_TEMPORALES();
      return;
    }
  }
  l.id = 0;
  combo("CboCom").setFocus();
}

void FRMMOVCAP::bloquearDia(bool bloqueado) {
  TextBox& dia = text("TXTDIA");
  dia.setReadOnly(bloqueado);
  dia.setTransparent(bloqueado);
  dia.setTabStop(!bloqueado);
  if (bloqueado) dia.setForeColor(text("TXTANO").foreColor());
}

// Accounting, invoicing and inventory types of the company; an ordinary user
// only those granted to him. A failure lists none: rights fail closed.
void FRMMOVCAP::CARGAR_CBOCOM() {
  ComboBox& cbo = combo("CboCom");
  cbo.clear();
  try {
    data::Recordset rs;
    common::cabecera::leerTipos(rs, conexion_, "com_cod, com_nom, com_controla",
                                "(com_ctb = 1 OR com_fac = 1 OR com_inv = 1)");
    for (; !rs.eof(); rs.moveNext()) {
      // The header reads the code (1-5) and the numbering flag (70) back.
      cbo.addItem(common::itemFijo({{1, rs["com_cod"].str(5)},
                                    {7, "|"},
                                    {9, rs["com_nom"].str(60)},
                                    {70, rs["com_controla"].str(1)}}));
    }
  } catch (const data::DbError&) {
    cbo.clear();
  }
}

// The user's captures of the company never stored; a failure counts none.
long long FRMMOVCAP::capturasPendientes() {
  try {
    data::Recordset rs(conexion_, "CALL sp_consulta_tmpabierto(?, ?, 'conta', 'A', 0)",
                       {linkageEmpresa().codigo.value(), linkageUsuario().usuario.trimmed()});
    if (rs.eof()) return 0;
    // The hourglass while the count is read.
    forms::setMousePointer(forms::pointer::kHourglass);
    const long long registros = rs["registros"].decimal().toInt64();
    forms::setMousePointer(forms::pointer::kDefault);
    return registros;
  } catch (const data::DbError&) {
    forms::setMousePointer(forms::pointer::kDefault);
    return 0;
  }
}

void FRMMOVCAP::cerrar() {
  keepAlive_.stop();
  ELIMINAR_TEMPORAL();
  conexion_.close();
  if (validador_) {
    try {
      validador_->invoke("DESCONECTA", {});
    } catch (const std::exception&) {
    }
    validador_.reset();
  }
}

// The capture's lines go with its header. A failure leaves them for the
// chooser to offer again.
void FRMMOVCAP::ELIMINAR_TEMPORAL() {
  const std::int64_t id = capturaId();
  if (id == 0 || !conexion_.isOpen()) return;
  try {
    conexion_.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {id});
  } catch (const data::DbError&) {
  }
}

}  // namespace teskal::ledger
