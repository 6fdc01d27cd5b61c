/*
 * Shows one event and writes it, with the edited comment, as a database row when the form closes.
 * On opening, abrir connects and fills the boxes from the shared event record; SALVAR_EVENTO,
 * bound to the closing, inserts the row and disconnects. Only the comment is read back from its
 * box: type, table and code come from the record again, so it must not change while the form is
 * open. Database errors are reported and stop neither step.
 */
#include "lookups/noteform/noteform.h"

#include "common/forms/db_error_message.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/records/utf8.h"

namespace teskal::noteform {

using namespace forms;

std::string comentario(std::string_view texto) {
  // Decoded first so that the limit counts characters, not bytes; a cut in the bytes could split a
  // letter such as "ñ".
  std::u32string c = records::decodeUtf8(texto);
  if (c.size() > 8192) c.resize(8192);
  // Done after the cut, so blanks that the cut leaves at the end go too. An all-blank comment
  // becomes empty, since npos + 1 is 0.
  c.erase(c.find_last_not_of(U' ') + 1);
  return records::encodeUtf8(c);
}

NOTEFORM::NOTEFORM() : Form("NOTEFORM") {
  setCaption("Eventos TeskalERP");
  setSize(520, 400);
  setResizable(false);

  add<Shape>("CmShape1", {8, 8, 504, 96}).setBorderColor(0x7F9DB9);
  const struct {
    const char *rotulo, *texto, *caja, *ayuda;
    int ancho;
  } filas[] = {
      {"LBLtipo", "Tipo", "txttipo", "Tipo de evento a registrar", 160},
      {"LBLtabla", "Tabla", "txttabla", "Tabla sobre la que registra el evento", 380},
      {"LBLcod", "Código", "txtcodigo", "Código o referencia a registrar evento", 160},
  };
  int top = 16;
  for (const auto& f : filas) {
    add<Label>(f.rotulo, {18, top + 3, 90, 18}).setCaption(f.texto);
    auto& caja = add<TextBox>(f.caja, {110, top, f.ancho, 22});
    caja.setReadOnly(true);
    caja.setToolTip(f.ayuda);
    top += 28;
  }
  auto& titulo = add<Label>("LBLcod1", {10, 112, 200, 18});
  titulo.setCaption("Comentarios");
  titulo.setFontBold(true);
  auto& evento = add<TextBox>("txtevento", {8, 132, 504, 260});
  evento.setMultiLine(true);
  evento.setScrollBars(true);
  evento.setMaxLength(65000);
  evento.setToolTip("Información sobre el evento");

  on(Event::Opened, &NOTEFORM::abrir);
  on(Event::Closed, &NOTEFORM::SALVAR_EVENTO);
}

void NOTEFORM::abrir() {
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& err) {
    // The boxes are still filled after a failed connection, because the closing tries to connect
    // again.
    common::reportDbError("Conecta al Servidor", err);
  }
  // The record's fields as they stand, blank-padded: the comment box starts
  // with the event text's 255 characters, which the closing cuts back.
  const auto& e = linkageEventos();
  text("txttipo").setText(e.tipo.str());
  text("txttabla").setText(e.tabla.str());
  text("txtcodigo").setText(e.codigo.str());
  text("txtevento").setText(e.evento.str());
}

// Every closing records the event; the values go in as parameters, so any
// apostrophe or other character of theirs is stored as it stands.
void NOTEFORM::SALVAR_EVENTO() {
  const auto& e = linkageEventos();
  try {
    if (!conexion_.isOpen()) conexion_.open(conexionAdo().texto.trimmed());
    conexion_.execute(
        "INSERT INTO Teskal_eventos (tipo, empresa, tabla, codigo, evento, usuario) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {e.tipo.trimmed(), static_cast<long long>(linkageEmpresa().codigo.value()),
         e.tabla.trimmed(), e.codigo.trimmed(), comentario(text("txtevento").text()),
         linkageUsuario().usuario.trimmed()});
  } catch (const data::DbError& err) {
    common::reportDbError("SALVAR-EVENTO", err);
  }
  // Reached after a failed insert too, since the error is caught above.
  conexion_.close();
}

}  // namespace teskal::noteform
