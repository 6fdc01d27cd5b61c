#include "sales/navegador/frmliberafac.h"

#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTituloLibera = "TeskalERP - Valida Datos";

// The first n characters of the text, without its trailing blanks (leading
// ones count: the registry has none).
std::string campo(const std::string& texto, size_t n) {
  std::string s = texto.substr(0, n);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace

FrmLiberaFac::FrmLiberaFac() : Form("FrmLiberaFac") {
  setCaption("Liberar número de factura");
  setIcon("ICOVEN");
  setSize(360, 170);
  // Escape has no course of its own here: the window stays.
  setKeyPreview(true);
  on(Event::KeyDown, [](EventArgs& a) {
    if (a.keyCode == vk::kEscape) a.keyCode = 0;
  });
  add<Shape>("CmShape1", {8, 8, 344, 100});
  add<Label>("LblCOM", {20, 24, 130, 17}).setCaption("Prefijo de Factura");
  auto& tipos = add<ComboBox>("CBOCOM", {160, 20, 180, 21});
  tipos.setToolTip("Seleccione el código de comprobante");
  add<Label>("LblNUM", {20, 64, 130, 17}).setCaption("Número de Factura");
  auto& numero = add<TextBox>("TxtNUM", {160, 60, 180, 21});
  numero.setToolTip("Digite el número de la factura a liberar");
  // The two commands are pictures alone, without caption or tool tip.
  add<PictureButton>("CMD-ACEPTAR", {228, 118, 56, 40}).setPictures(common::picture("guardar.png"));
  add<PictureButton>("CMD-SALIR", {292, 118, 56, 40}).setPictures(common::picture("salir.png"));

  on(Event::Opened, &FrmLiberaFac::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-ACEPTAR", Event::Click, &FrmLiberaFac::SALVAR_DATOS);
  on("CMD-SALIR", Event::Click, [this] { close(); });
}

void FrmLiberaFac::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  auto& tipos = combo("CBOCOM");
  tipos.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT com_cod FROM mae_comprobantes WHERE empresa = ? AND com_fac = 1 "
                       "ORDER BY empresa, com_cod",
                       {static_cast<long long>(linkageEmpresa().codigo.value())});
    for (; !rs.eof(); rs.moveNext()) {
      std::string codigo = rs["com_cod"].str().substr(0, 20);
      codigo.resize(20, ' ');
      tipos.addItem(codigo);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lee Comprobantes", e);
  }
  text("TxtNUM").setText(std::string(18, ' '));
}

void FrmLiberaFac::SALVAR_DATOS() {
  const std::string tipo = campo(combo("CBOCOM").text(), 20);
  const std::string numero = campo(text("TxtNUM").text(), 18);
  if (tipo.empty() || numero.empty()) {
    msgBox("Verifique la información dada.", kTituloLibera, mb::kCritical);
    return;
  }
  try {
    // The invoice's own rows only, by the kernel's operation: a credit or
    // debit note's link to the invoice it corrects stays. A number not
    // registered releases nothing and is not told either.
    data::Recordset rs(conexion_, "CALL sp_kernel_liberar_factura(?, ?, ?)",
                       {static_cast<long long>(linkageEmpresa().codigo.value()), tipo, numero});
  } catch (const data::DbError& e) {
    common::reportDbError("Libera Factura", e);
    return;
  }
  close();
}

}  // namespace teskal::sales
