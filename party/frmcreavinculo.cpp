/*
 * Asks for the name of a new link type and inserts it after a confirmation. The connection opens
 * with the form and closes with it, and CMD_ACEPTAR_Click leads to SALVAR_DATOS only on a Yes. A
 * finished save closes the form.
 */
#include "party/frmcreavinculo.h"

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/session_records.h"
#include "party/partyform.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

using namespace teskal;
using forms::Event;

FRMCREAVINCULO::FRMCREAVINCULO() : Form("FRMCREAVINCULO") {
  using namespace forms;
  setLibrary(std::string(party::kLibrary));
  setCaption("Crea Vínculos de Terceros");
  setSize(400, 120);
  setResizable(false);
  auto& marco = add<Shape>("RECT2", {10, 10, 300, 60});
  marco.setBorderColor(0x808080);
  add<Label>("LABEL5", {20, 20, 200, 18}).setCaption("Nuevo Vínculo");
  auto& nombre = add<TextBox>("TXTVINCULO", {20, 40, 280, 21});
  nombre.setToolTip("Nombre del nuevo vínculo de terceros");
  auto& aceptar = add<PictureButton>("CMD-ACEPTAR", {325, 16, 60, 52});
  aceptar.setPictures(common::picture("guardar.png"));

  on(Event::Opened, &FRMCREAVINCULO::opened);
  on(Event::Closed, &FRMCREAVINCULO::closed);
  on("CMD-ACEPTAR", Event::Click, &FRMCREAVINCULO::CMD_ACEPTAR_Click);
}

void FRMCREAVINCULO::opened() {
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError("Abre Conexion", e);
    // Without a connection nothing could be saved, so the form does not stay open.
    close();
  }
}

void FRMCREAVINCULO::closed() { conexion_.close(); }

void FRMCREAVINCULO::CMD_ACEPTAR_Click() {
  if (forms::msgBox("Está seguro de realizar los cambios ?", "Teskal - Valida proceso",
                    forms::mb::kYesNo | forms::mb::kQuestion) == forms::mb::kYes)
    SALVAR_DATOS();
}

void FRMCREAVINCULO::SALVAR_DATOS() {
  // The name is cut to 20 characters before it is tested and stored. A blank one skips the INSERT
  // and just closes the form.
  const records::Text<20> nombre(text("TXTVINCULO").text());
  if (!nombre.isBlank()) {
    try {
      conexion_.execute("INSERT INTO ref_tervinculos (vinc_nombre) VALUES (?)", {nombre.trimmed()});
    } catch (const data::DbError& e) {
      // Short code 1 counts as done; a missing table ends without a word.
      if (!e.isClientKind() && e.code() == 1) {
        close();
        return;
      }
      if (e.isClientKind() || e.status() != data::kStatusTableMissing)
        common::reportDbError("EXECUTE", e);
      // Any other failure, a missing table included, leaves the form open with the name still
      // typed.
      return;
    }
  }
  close();
}
