#include "erp/cierres/frmrenumctb.h"

#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "erp/cierres/ano_herramienta.h"
#include "erp/erp_forms.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/decimal.h"

namespace teskal::erp {

using namespace forms;

FRMRENUMCTB::FRMRENUMCTB() : Form("FRMRENUMCTB") {
  setLibrary(kLibrary);
  setCaption("Renumera comprobantes de Contabilidad");
  setIcon("ICOCTB");
  setSize(470, 230);
  setResizable(false);
  add<Shape>("RECT2", {10, 40, 450, 130});
  add<Label>("CmStatic1", {16, 12, 440, 18})
      .setCaption("Renumera comprobantes contables en un año a partir de un número dado");
  add<Label>("LblAno", {24, 56, 130, 18}).setCaption("Año");
  auto& ano = add<TextBox>("TxtAno", {160, 52, 60, 24});
  ano.setMaxLength(4);
  ano.setEditMask("9999");
  ano.setToolTip("Año de los movimientos");
  add<Label>("LblAno1", {24, 92, 130, 18}).setCaption("Tipo Comprobantes");
  add<ComboBox>("CboCom", {160, 88, 290, 24}).setToolTip("Seleccione el comprobante");
  add<Label>("LblAno2", {24, 128, 130, 18}).setCaption("Número Inicial");
  auto& num = add<TextBox>("TxtNum", {160, 124, 140, 24});
  num.setMaxLength(14);
  num.setNumeric("ZZZZZZZZZZZZZZ");
  num.setToolTip("Número inicial para el primer comprobante del año");
  num.setText("1");
  add<PictureButton>("CMD-ACEPTAR", {370, 184, 90, 32})
      .setPictures(common::picture("aceptar.png"), common::picture("aceptar_sobre.png"));
  on(Event::Opened, &FRMRENUMCTB::abrir);
  on(Event::Closed, &FRMRENUMCTB::cerrar);
  on("CMD-ACEPTAR", Event::Click, &FRMRENUMCTB::aceptar);
}

void FRMRENUMCTB::abrir() {
  if (common::abrirConexion(*this, conexion_)) CARGA_COMPROBANTES();
}

void FRMRENUMCTB::cerrar() { conexion_.close(); }

// The company's accounting voucher types that are neither stock nor invoice
// types: code (5 characters), a blank and the name, in the server's order.
void FRMRENUMCTB::CARGA_COMPROBANTES() {
  auto& lista = combo("CboCom");
  try {
    data::Recordset rs(conexion_,
                       "SELECT com_cod, com_nom FROM mae_comprobantes WHERE empresa = ? "
                       "AND com_ctb = 1 AND com_inv = 0 AND com_fac = 0",
                       {linkageEmpresa().codigo.value()});
    if (rs.eof()) return;
    lista.clear();
    for (; !rs.eof(); rs.moveNext())
      lista.addItem(rs["com_cod"].str(5) + " " + rs["com_nom"].str(50));
  } catch (const data::DbError& e) {
    common::reportDbError("CARGA-COMPROBANTES", e);
  }
}

// Only the year is checked here, and that a type was chosen; the renumbering
// refuses what it cannot do (rights, a year outside the four-digit ones, a
// locked year, a start below 1) and that is reported as a database failure.
void FRMRENUMCTB::aceptar() {
  const std::string tipo = combo("CboCom").text().substr(0, 5);
  const char* falla = text("TxtAno").text().find_first_not_of(' ') == std::string::npos
                          ? "Debe digitar el año de los movimientos"
                      : tipo.find_first_not_of(' ') == std::string::npos
                          ? "Debe seleccionar el tipo de comprobante"
                          : nullptr;
  if (falla)
    msgBox(falla, kTituloValidaProceso, mb::kCritical);
  else if (msgBox("Desea renumerar los comprobantes ?", kTituloValidaProceso,
                  mb::kYesNo | mb::kQuestion) == mb::kYes)
    PROCESO_RENUMERA(static_cast<int>(text("TxtAno").value().abs().toInt64() % 10000), tipo,
                     text("TxtNum").value().truncate(0).toInt64());
  close();
}

// One unit: the vouchers renumbered, the counter of a numbered type held and
// moved past the last number (never back).
void FRMRENUMCTB::PROCESO_RENUMERA(int ano, const std::string& tipo, long long inicio) {
  const std::uint32_t empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  const std::string codigo = tipo.substr(0, tipo.find_last_not_of(' ') + 1);
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      std::int64_t ultimo = 0, cantidad = 0;
      {
        data::Recordset rs(conexion_, "CALL sp_kernel_renumerar(?, ?, ?, ?)",
                           {empresa, ano, codigo, static_cast<std::int64_t>(inicio)});
        cantidad = rs["cantidad"].int64();
        if (cantidad > 0) ultimo = rs["ultimo"].int64();
      }
      // A type that numbers its vouchers keeps its counter past the last.
      bool numerado = false;
      {
        data::Recordset t(conexion_,
                          "SELECT com_prox FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?",
                          {empresa, codigo});
        numerado = !t.eof() && t["com_prox"].int64() != 0;
      }
      if (numerado) {
        common::siguienteNumero(tx, empresa, codigo);
        if (cantidad > 0)
          conexion_.execute("CALL SP_AVANZAR_COMPROBANTE(?, ?, ?)",
                            {empresa, codigo, std::to_string(ultimo)});
      }
    });
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloValidaProceso, mb::kCritical);
  } catch (const data::DbError& e) {
    common::reportDbError("PROCESO-RENUMERA", e);
  }
}

}  // namespace teskal::erp
