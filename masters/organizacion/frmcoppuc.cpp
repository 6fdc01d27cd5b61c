/*
 * Runs one dialog in two modes, told apart by the text in linkageCopiaPuc().modo, which the opener
 * must set beforehand: it chooses the captions, the question and the procedure's first argument.
 * The copy itself happens in the database; this code gathers the company, the source year and the
 * typed year. The connection lives from the Opened event to the Closed one.
 */
#include "masters/organizacion/frmcoppuc.h"

#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

using namespace teskal;
using namespace teskal::forms;

FRMCOPPUC::FRMCOPPUC() : Form("FRMCOPPUC") {
  setCaption("Copia Cuentas a otro año");
  setSize(360, 150);
  setResizable(false);
  setBackColor(0xF0F0F0);
  add<Shape>("RECT2", {10, 10, 340, 100}).setBorderColor(0x7F7F7F);
  add<Label>("LABEL7", {25, 48, 150, 20}).setCaption("Año del nuevo PUC");
  add<TextBox>("TXT-ANO", {180, 45, 60, 22}).setNumeric("9999");
  text("TXT-ANO").setMaxLength(4);
  auto& aceptar = add<PictureButton>("CMD-ACEPTAR", {280, 35, 42, 42});
  aceptar.setPictures(common::picture("guardar.png"));
  on(Event::Opened, &FRMCOPPUC::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-ACEPTAR", Event::Click, &FRMCOPPUC::aceptar);
}

void FRMCOPPUC::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  const std::string modo = linkageCopiaPuc().modo.str();
  if (modo == "cpc") {
    setCaption("Copia cuentas a otro año");
    label("LABEL7").setCaption("Año del nuevo PUC");
  } else if (modo == "cpp") {
    setCaption("Copia parámetros de cuentas");
    label("LABEL7").setCaption("Año del puc que recibe");
  }
}

void FRMCOPPUC::aceptar() {
  const std::string modo = linkageCopiaPuc().modo.str();
  const char* pregunta = modo == "cpp"
                             ? "Desea copiar parámetros del PUC actual al PUC en el año dado ?"
                             : "Desea copiar el PUC del año en edición al año dado ?";
  if (msgBox(pregunta, "Teskal - Valida proceso", mb::kYesNo + mb::kQuestion) != mb::kYes) return;
  // The typed number passes through a four-digit field, so the year sent has the four positions
  // the box allows.
  records::Digits<4> ano;
  ano = text("TXT-ANO").value();
  PROCESAR_COPIA_PUC(static_cast<int>(ano.value()));
  close();
}

void FRMCOPPUC::PROCESAR_COPIA_PUC(int ano) {
  const std::string modo = linkageCopiaPuc().modo.str();
  // Any mode but these two stops before the database is reached; aceptar closes the form all the
  // same.
  if (modo != "cpc" && modo != "cpp") return;
  const auto empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  try {
    // Parameters bind by position: mode, the company twice, the source year, then the typed year.
    conexion_.execute(
        "CALL sp_copia_maestros(?, ?, ?, ?, ?)",
        {modo, empresa, empresa, static_cast<std::int64_t>(linkageAnoPuc().ano.value()), ano});
  } catch (const data::DbError& e) {
    if (e.code() != 1 && e.status() != data::kStatusTableMissing)
      common::reportDbError("Execute", e);
  }
}
