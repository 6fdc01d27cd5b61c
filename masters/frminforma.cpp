#include "masters/frminforma.h"

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/records/utf8.h"

namespace teskal::masters {

using namespace forms;

namespace {

// The first 8192 characters (not bytes: an accented letter is one).
std::string primeros8192(std::string_view texto) {
  std::u32string c = records::decodeUtf8(texto);
  if (c.size() > 8192) c.resize(8192);
  return records::encodeUtf8(c);
}

}  // namespace

void informarProceso(Form& caller, std::string_view clave) {
  linkageAyuda().clave = std::string(clave);
  common::callForm(caller, "FRMINFORMA");
}

FRMINFORMA::FRMINFORMA() : Form("FRMINFORMA") {
  setCaption("Información de Procesos");
  setSize(640, 460);
  setBackColor(0xF0F0F0);
  auto& titulo = add<Label>("LblTitulo", {12, 10, 610, 24});
  titulo.setCaption("TITULO");
  titulo.setFont({"Arial", 10, true});
  auto& info = add<TextBox>("TxtInfo", {12, 40, 610, 380});
  info.setMultiLine(true);
  info.setScrollBars(true);
  info.setReadOnly(true);
  on(Event::Opened, &FRMINFORMA::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
}

void FRMINFORMA::abrir() {
  std::string titulo, texto;
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    data::Recordset rs(conexion_,
                       "SELECT inf_titulo, inf_informa FROM ref_informa WHERE inf_cod = ?",
                       {linkageAyuda().clave.trimmed()});
    for (; !rs.eof(); rs.moveNext()) {
      titulo = primeros8192(rs["inf_titulo"].str());
      texto = primeros8192(rs["inf_informa"].str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Consulta Información", e);
    titulo.clear();
    texto.clear();
  }
  label("LblTitulo").setCaption(titulo);
  text("TxtInfo").setText(texto);
}

}  // namespace teskal::masters
