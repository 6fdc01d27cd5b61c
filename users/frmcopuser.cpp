/*
 * Copies one user's rights to the users marked in a list, one transaction for each. On opening,
 * the form connects, takes the source user from the calling program's record and lists the
 * candidates. The list text is also the data: PROCESAR_COPIA reads each user's id back from the
 * columns LISTA_USUARIOS wrote. The form closes once all marked users are done and stays open
 * after a failure.
 */
#include "users/frmcopuser.h"

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::users {

using namespace forms;

FRMCOPUSER::FRMCOPUSER() : Form("FRMCOPUSER") {
  setCaption("Copiar permisos a usuarios");
  setIcon("ICOUSER");
  setSize(640, 470);
  setResizable(false);
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO");
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");

  add<Shape>("CmShape1", {10, 10, 620, 400}).setBorderColor(0x1F3F7F);
  auto& titulo = add<Label>("CmStatic1", {20, 16, 400, 18});
  titulo.setCaption("Usuarios a copiar permisos");
  titulo.setFontBold(true);
  titulo.setForeColor(0x1F3F7F);
  auto& lista = add<ListBox>("LstUsuarios", {20, 40, 600, 360});
  lista.setMultiSelect(true);
  lista.setCheckBoxes(true);
  lista.setToolTip("Marque los usuarios a asignar permisos copiados");
  // A fixed-width font keeps the id and name columns aligned, since each entry is one padded
  // string.
  lista.setFont({"Courier New", 9, false});
  add<Shape>("CmShape2", {510, 418, 120, 44}).setBorderColor(0x1F3F7F);
  auto& copiar = add<PictureButton>("AniGIF1", {515, 422, 110, 36});
  copiar.setPictures(common::picture("actualizar.png"));
  copiar.setToolTip("Actualizar Registros");

  on(Event::Opened, &FRMCOPUSER::abrir);
  on(Event::Closed, &FRMCOPUSER::cerrar);
  for (const char* n : {"MNU-SALVAR", "AniGIF1"}) on(n, Event::Click, &FRMCOPUSER::PROCESAR_COPIA);
  on("MNU-SALIR", Event::Click, [this] { close(); });
}

// If the connection fails, the form stays open with its first caption and an empty list.
void FRMCOPUSER::abrir() {
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError("Conecta al Servidor", e);
    return;
  }
  setCaption("COPIAR PERMISOS A USUARIOS - " +
             records::Text<58>(linkageEmpresa().nombre.str()).trimmed());
  // Must be set before the list is loaded, because the query leaves this user out.
  origen_ = variablesAEnviar().codigo.trimmed();
  LISTA_USUARIOS();
}

void FRMCOPUSER::cerrar() {
  conexion_.close();
  // Whichever way it closes, the user list finds nothing to apply.
  variablesExternas().clear();
}

// Every user but the source and the administrators, by id:
// the id (20), a blank and the name, 87 characters in all.
void FRMCOPUSER::LISTA_USUARIOS() {
  auto& lista = list("LstUsuarios");
  lista.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT id, nombre FROM usuarios WHERE id <> ? AND tipo <> 'A' ORDER BY id",
                       {origen_});
    for (; !rs.eof(); rs.moveNext()) {
      common::Item<87> linea;
      // The id fills positions 1 to 20, 21 stays blank and the name takes 22 to 87, which is 66
      // characters; a longer name is cut.
      linea.poner(1, 20, rs["id"].str()).poner(22, 66, rs["nombre"].str());
      lista.addItem(linea.texto());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Usuarios", e);
  }
}

// With nobody marked the loop does nothing and the form simply closes.
void FRMCOPUSER::PROCESAR_COPIA() {
  const auto& lista = list("LstUsuarios");
  const std::string base = linkageBd().basedatos.trimmed();
  for (int i = 0; i < lista.listCount(); ++i) {
    if (!lista.selected(i)) continue;
    // The width of 20 must match the one used when the entry was built, or the id would be cut or
    // would run into the name.
    const std::string destino =
        records::Text<20>(common::posiciones(lista.list(i), 1, 20)).trimmed();
    // No password goes with the copy: the procedure needs none for it.
    try {
      // Both calls go through conexion_, the connection the transaction was opened on; on another
      // one they would not be undone together.
      data::runUnitOfWork(conexion_, [&](data::Transaction&) {
        // Clearing has to come before copying; in the other order the rights just copied would be
        // wiped.
        conexion_.execute("CALL SP_MANTENER_USUARIO('B', ?, '', ?, ?)", {origen_, base, destino});
        conexion_.execute("CALL SP_MANTENER_USUARIO('C', ?, '', ?, ?)", {origen_, base, destino});
      });
    } catch (const data::DbError& e) {
      // The users before this one have their copy; this one and the rest keep
      // what they had. The form stays open to try again.
      common::reportDbError("Copia Permisos", e);
      // The marks are left as they are, so another attempt also repeats the users already done.
      // Their rights are cleared and copied again, with the same result.
      return;
    }
  }
  close();
}

}  // namespace teskal::users
