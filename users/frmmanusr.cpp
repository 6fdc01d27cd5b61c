#include "users/frmmanusr.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::users {

using namespace forms;

namespace {

constexpr const char* kTituloBorrar = "Teskal - Eliminar Registro";
constexpr const char* kTituloComando = "Teskal - Valida Comando";

struct Menu {
  const char* nombre;
  const char* caption;
  const char* padre;
};
constexpr Menu kMenu[] = {
    {"MNU-ARCHIVO", "&Archivo", "CfMenu1"},
    {"MNU-NUEVO", "&Nuevo", "MNU-ARCHIVO"},
    {"MNU-ABRIR", "&Abrir", "MNU-ARCHIVO"},
    {"MnuSepArchivo", "-", "MNU-ARCHIVO"},
    {"MNU-SALIR", "&Salir", "MNU-ARCHIVO"},
    {"MNU-EDITAR", "&Editar", "CfMenu1"},
    {"MNU-BORRAR", "&Borrar.", "MNU-EDITAR"},
    {"MnuHerra", "Herramientas", "CfMenu1"},
    {"MnuUsrBd", "Pasar Usuarios BD", "MnuHerra"},
    {"MnuClavesProc", "Claves de Procesos", "MnuHerra"},
};

struct Boton {
  const char* nombre;
  const char* dibujo;
  const char* tip;
};
constexpr Boton kBotones[] = {
    {"AniGIF1", "mae_adicionar.png", "Presione para adicionar un nuevo registro"},
    {"AniGIF2", "mae_editar.png", "Presione editar el registro seleccionado"},
    {"AniGIF3", "mae_eliminar.png", "Presione eliminar el registro seleccionado"},
    {"AniGIF4", "mae_comctb.png", "Copiar el registro seleccionado"},
};

// The user id of a list line (positions 62-81).
std::string idDeLinea(const std::string& linea) {
  return records::Text<20>(common::posiciones(linea, 62, 20)).trimmed();
}

}  // namespace

FRMMANUSR::FRMMANUSR() : Form("FRMMANUSR") {
  setCaption("ADMINISTRACION DE USUARIOS");
  setIcon("ICOUSER");
  setSize(700, 520);
  setResizable(false);
  add<MenuBar>("CfMenu1");
  for (const Menu& m : kMenu) addMenu(m.nombre, m.caption, m.padre);

  auto& titulo = add<Label>("LBL-MAE", {10, 8, 560, 24});
  titulo.setCaption("USUARIOS");
  titulo.setAlignment(Align::Center);
  titulo.setFont({"Arial", 12, true});
  titulo.setForeColor(0x1F3F7F);
  // The heads over the columns of the lines: the name from position 1, the id from 62.
  add<Label>("LBL-NOM", {12, 36, 200, 18}).setCaption("Nombre");
  add<Label>("LBL-COD", {12 + 61 * 7, 36, 100, 18}).setCaption("ID");
  auto& lista = add<ListBox>("LST-MAE", {10, 56, 560, 444});
  lista.setFont({"Courier New", 9, false});

  add<Shape>("CmShape2", {580, 56, 110, 182}).setBorderColor(0x1F3F7F);
  int top = 62;
  for (const Boton& b : kBotones) {
    auto& boton = add<PictureButton>(b.nombre, {586, top, 98, 38});
    boton.setPictures(common::picture(b.dibujo));
    boton.setToolTip(b.tip);
    top += 44;
  }

  on(Event::Opened, &FRMMANUSR::abrir);
  on(Event::Closed, &FRMMANUSR::cerrar);
  on(Event::Activated, &FRMMANUSR::activado);
  on("LST-MAE", Event::SelChange, &FRMMANUSR::seleccion);
  on("LST-MAE", Event::DblClick, &FRMMANUSR::abrirUsuario);
  on("LST-MAE", Event::KeyUp, [this](EventArgs& e) {
    if (e.keyCode == vk::kDelete) MENSAJE_BORRAR_REGISTRO();
  });
  for (const char* n : {"MNU-NUEVO", "AniGIF1"}) on(n, Event::Click, &FRMMANUSR::nuevo);
  for (const char* n : {"MNU-ABRIR", "AniGIF2"}) on(n, Event::Click, &FRMMANUSR::abrirUsuario);
  for (const char* n : {"MNU-BORRAR", "AniGIF3"})
    on(n, Event::Click, &FRMMANUSR::MENSAJE_BORRAR_REGISTRO);
  on("AniGIF4", Event::Click, &FRMMANUSR::copiar);
  on("MnuUsrBd", Event::Click, &FRMMANUSR::pasarUsuarios);
  on("MnuClavesProc", Event::Click, [this] { common::callForm(*this, "FRMCLAVEPROCESO"); });
  on("MNU-SALIR", Event::Click, [this] { close(); });
}

void FRMMANUSR::abrir() {
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError("Conecta al Servidor", e);
    close();
    return;
  }
  // The protected tools' passwords are the administrators' (the database
  // refuses anybody else too).
  menu("MnuClavesProc").setVisible(linkageUsuario().tipo == "A");
  const auto& empresa = linkageEmpresa();
  setCaption("ADMINISTRACION DE USUARIOS - " + empresa.sub(2, 150) + "(" + empresa.codigo.str() +
             ")");
  MOSTRAR_LUSR();
}

void FRMMANUSR::cerrar() { conexion_.close(); }

// The users who may work in the company: an administrator with access to any
// company, once for each company it reaches; any other user with access to
// this one. By the rights rows' key.
void FRMMANUSR::MOSTRAR_LUSR() {
  auto& lista = list("LST-MAE");
  lista.clear();
  posicion_ = 0;
  linea_.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT p.empresa, u.id, u.nombre, p.op_tipo, u.tipo FROM usu_permisos p "
                       "RIGHT OUTER JOIN usuarios u ON p.id = u.id "
                       "WHERE p.op_tipo = 'emp' AND (u.tipo = 'A' OR p.empresa = ?) "
                       "ORDER BY p.empresa, p.id, p.op_tipo, p.op_id_1, p.op_id_2, p.op_com",
                       {static_cast<std::int64_t>(linkageEmpresa().codigo.value())});
    for (; !rs.eof(); rs.moveNext()) {
      common::Item<87> linea;
      linea.poner(1, 58, rs["nombre"].str()).poner(59, 1, rs["tipo"].str());
      linea.poner(62, 20, rs["id"].str());
      lista.addItem(linea.texto());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Usuarios", e);
  }
}

void FRMMANUSR::seleccion() {
  const auto& lista = list("LST-MAE");
  posicion_ = lista.position();
  linea_ = lista.item(posicion_);
}

// A position below 0 leaves the record's position digits as the last call
// set them (a new user's call names none).
void FRMMANUSR::llamar(const char* forma, const char* modo, const std::string& id, int posicion) {
  auto& enviar = variablesAEnviar();
  enviar.modo = modo;
  enviar.codigo = id;
  if (posicion >= 0) enviar.ano = posicion;
  // Only what this call saves comes back: an answer left by another form,
  // or one already applied, finds the flag blank.
  variablesExternas().clear();
  common::callForm(*this, forma);
}

void FRMMANUSR::nuevo() { llamar("FRMMANUSR2", "N", "", -1); }

void FRMMANUSR::abrirUsuario() {
  const std::string id = usuarioSeleccionado();
  if (!id.empty()) llamar("FRMMANUSR2", "E", id, posicion_);
}

void FRMMANUSR::copiar() {
  const std::string id = usuarioSeleccionado();
  if (!id.empty()) llamar("FRMCOPUSER", "U", id, posicion_);
}

// The id of the selected line; none while no line is selected.
std::string FRMMANUSR::usuarioSeleccionado() const {
  if (posicion_ <= 0) return {};
  return idDeLinea(linea_);
}

int FRMMANUSR::lineaDe(const std::string& id) const {
  const auto& lista = list("LST-MAE");
  for (int i = 0; i < lista.listCount(); ++i)
    if (idDeLinea(lista.list(i)) == id) return i;
  return -1;
}

void FRMMANUSR::quitarLinea(int indice) {
  if (indice < 0) return;
  list("LST-MAE").removeItem(indice);
  posicion_ = 0;
  linea_.clear();
  list("LST-MAE").setListIndex(-1);
}

// The line a called form saved: a new user's appended; for a changed user the
// line at its old position goes, the returned one is appended, and the old
// position is selected. Applied once: the flag is blanked after, since the
// activation also comes when the user only switches back to this window.
void FRMMANUSR::activado() {
  auto& externas = variablesExternas();
  const std::string flag = externas.sub(83, 1);
  if (flag != "S" && flag != "E") return;
  const std::string linea = records::Text<82>(externas.sub(1, 82)).trimmed();
  const int posicion = std::atoi(externas.sub(84, 4).c_str());
  externas.clear();
  auto& lista = list("LST-MAE");
  if (flag == "S") {
    lista.addItem(linea);
    return;
  }
  if (posicion >= 1 && posicion <= lista.listCount()) lista.removeItem(posicion - 1);
  lista.addItem(linea);
  lista.setListIndex(-1);
  if (posicion >= 1 && posicion <= lista.listCount()) lista.setListIndex(posicion - 1);
}

void FRMMANUSR::MENSAJE_BORRAR_REGISTRO() {
  if (posicion_ <= 0) return;  // no line selected: nothing to delete
  const std::string id = idDeLinea(linea_);
  if (msgBox("Está seguro de Borrar el registro ?", kTituloBorrar, mb::kYesNo + mb::kQuestion) !=
      mb::kYes)
    return;
  // Row, rights, alerts, grants and, when nothing else needs it, the account:
  // one definer call.
  try {
    conexion_.execute("CALL SP_MANTENER_USUARIO('D', ?, '', '', '')", {id});
  } catch (const data::DbError& e) {
    common::reportDbError("Borra Usuario", e);
    return;
  }
  quitarLinea(lineaDe(id));
}

// The users' existing accounts get what a session needs; those without one
// are named, since they need a password from their form.
void FRMMANUSR::pasarUsuarios() {
  std::vector<std::string> sinCuenta;
  try {
    data::Recordset rs(conexion_, "CALL SP_CREA_USUARIOS()");
    for (; !rs.eof(); rs.moveNext()) sinCuenta.push_back(rs["id"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("Pasar Usuarios BD", e);
    return;
  }
  if (sinCuenta.empty()) return;
  std::string nombres;
  for (const auto& id : sinCuenta) nombres += (nombres.empty() ? "" : ", ") + id;
  msgBox(
      "Estos usuarios no tienen cuenta en el servidor de base de datos; déles una contraseña "
      "en su ficha: " +
          nombres,
      kTituloComando, mb::kExclamation);
}

}  // namespace teskal::users
