#include "erp/herramientas/frmsql.h"

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "erp/erp_forms.h"
#include "erp/herramientas/clave_proceso.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"

namespace teskal::erp {

using namespace forms;

FRMSQL::FRMSQL() : Form("FRMSQL") {
  setLibrary(kLibrary);
  setCaption("Ejecuta Sentencias SQL");
  setIcon("ICOCTB");
  setSize(620, 360);
  setResizable(false);
  add<Shape>("RECT2", {10, 10, 600, 50});
  add<Label>("LABEL6", {24, 26, 90, 20}).setCaption("Contraseña");
  auto& clave = add<TextBox>("TXT-CLAVE", {120, 22, 200, 24});
  clave.setPasswordChar('*');
  auto& aceptar = add<PictureButton>("CMD-ACEPTAR", {510, 16, 90, 38});
  aceptar.setPictures(common::picture("aceptar.png"), common::picture("aceptar_sobre.png"));
  aceptar.setToolTip("Ejecutar la sentencia sql");
  add<Shape>("RECT3", {10, 70, 600, 280});
  auto& sql = add<TextBox>("txtSql", {18, 78, 584, 264});
  sql.setMultiLine(true);
  sql.setScrollBars(true);
  sql.setToolTip("sentencia sql a ejecutar");
  on(Event::Opened, &FRMSQL::abrir);
  on(Event::Closed, &FRMSQL::cerrar);
  on("CMD-ACEPTAR", Event::Click, &FRMSQL::aceptar);
}

void FRMSQL::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
}

void FRMSQL::cerrar() { conexion_.close(); }

namespace {

// A failure of kind "1" names the form's whole error record, as far as the
// message's 500 characters hold.
constexpr common::DbErrorReport kInforme{.wholeRecord = true, .textWidth = 500};

}  // namespace

// Every failure is shown, those the old form passed over too: a statement
// that did nothing must not look like one that did.
void FRMSQL::aceptar() {
  if (!avisarAcceso(accesoProceso(conexion_, empresa_, kProcesoSql, text("TXT-CLAVE").text())))
    return;
  if (msgBox(kConfirmaSql, "Teskal - Valida proceso", mb::kYesNo | mb::kQuestion) != mb::kYes)
    return;
  const std::string sentencia = text("txtSql").text();
  if (sentencia.size() > kLargoSql) {
    msgBox(kSqlMuyLarga, "Teskal - Valida datos", mb::kCritical);
    return;
  }
  std::uint64_t id = 0;
  try {
    id = auditarProceso(conexion_, empresa_, kProcesoSql, sentencia);
  } catch (const data::DbError& e) {
    common::reportDbError(kInforme, "Ejecutar Sentencia S", e);
    return;
  }
  std::uint64_t filas = 0;
  std::string error;
  try {
    filas = conexion_.execute(sentencia);
  } catch (const data::DbError& e) {
    error = e.description();
    common::reportDbError(kInforme, "Ejecutar Sentencia S", e);
  }
  try {
    auditarResultado(conexion_, id, filas, error);
  } catch (const data::DbError& e) {
    if (error.empty()) common::reportDbError(kInforme, "Ejecutar Sentencia S", e);
  }
}

}  // namespace teskal::erp
