/*
 * Builds a small fixed-size window and fills it when it opens. The constructor places the labels
 * with stand-by captions and binds the Opened event; the handler then replaces them from the
 * session's version and connection records, so what is shown is the state at opening.
 */
#include "erp/menu/frmacercade.h"

#include "common/forms/pictures.h"
#include "common/session/session_records.h"
#include "erp/erp_forms.h"
#include "platform/data/connection_text.h"
#include "platform/data/db_error.h"
#include "platform/records/fields.h"

using namespace teskal;
using forms::Event;

FRMACERCADE::FRMACERCADE() : Form("FRMACERCADE") {
  using namespace forms;
  setLibrary(erp::kLibrary);
  setCaption("Acerca de TeskalERP");
  setSize(500, 200);
  setResizable(false);

  add<PictureButton>("CMD-MOVCTB", {20, 20, 160, 160}).setPictures(common::picture("acercade.png"));
  add<Label>("TxtVer", {200, 30, 290, 20}).setCaption("VERSION");
  add<Label>("LblServidor", {200, 70, 290, 18}).setCaption("Servidor");
  add<Label>("TxtServidor", {200, 90, 290, 18}).setCaption("txtservidor");
  add<Label>("LblBase", {200, 125, 290, 18}).setCaption("Base de Datos");
  add<Label>("Txtbase", {200, 145, 290, 18}).setCaption("TxtBase");

  on(Event::Opened, &FRMACERCADE::opened);
}

void FRMACERCADE::opened() {
  label("TxtVer").setCaption(linkageVer().version.trimmed());
  // The items are shown with their keys; only the server and the database are
  // taken from the connection text.
  data::ConnectionText ct;
  // A connection text that cannot be parsed does not stop the window: ct stays empty and the
  // labels show just "SERVER=" and "DATABASE=".
  try {
    ct = data::parseConnectionText(conexionAdo().texto.trimmed());
  } catch (const data::DbError&) {
  }
  label("TxtServidor").setCaption(records::Text<90>("SERVER=" + ct.server).trimmed());
  label("Txtbase").setCaption(records::Text<100>("DATABASE=" + ct.database).trimmed());
}
