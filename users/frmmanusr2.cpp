/*
 * Builds the user editing form, loads one user's data into it and manages the lock left by wrong
 * passwords. On opening it connects, fills the six lists and, in mode "E", loads the user's row,
 * from which the lock notice and the list marks follow. An id typed by hand goes through the same
 * loading method, with a flag that changes how the id box looks and what an unknown id does. Marks
 * are found by comparing keys cut from the item texts, so the lists must be filled before a user
 * is shown. The id of the user on screen is kept in mostrado_, which the lock query and the unlock
 * call rely on.
 */
#include "users/frmmanusr2.h"

#include <set>
#include <utility>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::users {

using namespace forms;

namespace {

constexpr int kFondo = 0xE8ECF2;   // the form's back colour
constexpr int kBlanco = 0xFFFFFF;  // the boxes' back colour
constexpr int kTitulo = 0x1F3F7F;  // the titles' text colour

// The lists that tipoUsuario switches on and off. LstAlerta is left out, so the alerts can be
// chosen for an administrator too.
constexpr const char* kListasPermisos[] = {"LstOpciones", "LstComprobantes", "LstBodegas",
                                           "LstPucRdc", "LstPucRdc1"};

struct Menu {
  const char* nombre;
  const char* caption;
  const char* padre;
};
// Added in this order, so a parent must stand before the entries that name it; CfMenu1 is the bar
// itself.
constexpr Menu kMenu[] = {
    {"MNU-ARCHIVO", "&Archivo", "CfMenu1"},
    {"MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO"},
    {"Separator1", "-", "MNU-ARCHIVO"},
    {"MNU-SALIR", "&Salir", "MNU-ARCHIVO"},
};

// A box with its label before it.
struct Caja {
  const char* etiqueta;
  const char* texto;
  const char* caja;
  const char* tip;
  int largo;  // characters kept
  int ancho;
};
constexpr Caja kCajas[] = {
    {"LBL-COD", "ID Usuario", "TXT-ID",
     "Digite el ID del usuario con que ingresará al sistema. Máximo 16 caracteres.", 16, 170},
    {"LBL-NOM", "Nombre del Usuario", "TXT-NOM", "Nombre del usuario", 100, 330},
    {"LBL-nit", "No. Identificación", "TXT-NIT",
     "Número de cédula o identificación contable del usuario", 0, 170},
    {"LBL-pwd", "Contraseña", "TXT-PWD", "Contraseña del usuario para el acceso al sistema", 20,
     170},
    {"LBL-SUC", "Sucursal Facturación", "TXT-SUC", "Sucursal fija para facturación", 5, 80},
};

// A marked list under its title.
struct Lista {
  const char* titulo;
  const char* texto;
  const char* lista;
  const char* tip;
  Rect rect;
};
constexpr const char* kTipCuentas =
    "Marque las cuentas autorizadas a detalle en recibos de caja. Si no tiene restricciones no "
    "marque ninguna";
// The list names here are also looked up by the LISTA_ methods, marcar and, for the permission
// lists, tipoUsuario; renaming one means changing it in all of them.
const Lista kListas[] = {
    {"LBL-ALERTA",
     "Alertas a Informar",
     "LstAlerta",
     "Marque las alertas que desea mostrar al usuario",
     {540, 36, 450, 206}},
    {"CmStatic2",
     "Permisos a Opciones del Sistema",
     "LstOpciones",
     "Marque las opciones permitidas al usuario",
     {20, 286, 500, 300}},
    {"CmStatic3",
     "Permisos a Comprobantes de la compañía",
     "LstComprobantes",
     "Marque los comprobantes a los que se permite el mantenimiento",
     {540, 302, 220, 126}},
    {"CmStatic4",
     "Permisos a Bodegas",
     "LstBodegas",
     "Marque las bodegas a las que permite la afectación y consulta",
     {770, 302, 220, 126}},
    {"CmStatic5",
     "Cuentas autorizadas Detalles Recibos de Caja",
     "LstPucRdc",
     kTipCuentas,
     {540, 470, 220, 116}},
    {"CmStatic6",
     "Cuentas autorizadas ingreso Recibos de Caja",
     "LstPucRdc1",
     kTipCuentas,
     {770, 470, 220, 116}},
};

}  // namespace

FRMMANUSR2::FRMMANUSR2() : Form("FRMMANUSR2") {
  // Replaced in abrir by the company's caption once the connection is open.
  setCaption("Comprobantes de Contabilidad");
  setIcon("ICOUSER");
  setSize(1010, 650);
  setResizable(false);
  setBackColor(kFondo);
  declararControles();

  on(Event::Opened, &FRMMANUSR2::abrir);
  on(Event::Closed, &FRMMANUSR2::cerrar);
  // Return and the loss of focus both run the lookup, so one typed id can arrive twice; tecleado_
  // stops the second query.
  on("TXT-ID", Event::Return, &FRMMANUSR2::cargarIdTecleado);
  on("TXT-ID", Event::LostFocus, &FRMMANUSR2::cargarIdTecleado);
  on("Optadmin", Event::Click, [this] { tipoUsuario(false); });
  on("OptUsr", Event::Click, [this] { tipoUsuario(true); });
  for (const char* n : {"MNU-SALVAR", "AniGIF1"})
    on(n, Event::Click, &FRMMANUSR2::SALVAR_COMPROBANTE);
  // The result record goes back from the closed event, whichever way the form closes.
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("CMD-DESBLOQUEAR", Event::Click, &FRMMANUSR2::desbloquear);
}

void FRMMANUSR2::declararControles() {
  add<MenuBar>("CfMenu1");
  for (const Menu& m : kMenu) addMenu(m.nombre, m.caption, m.padre);

  auto& marco = add<Shape>("CmShape1", {10, 10, 515, 245});
  marco.setBorderColor(kTitulo);
  auto& general = add<Label>("CmStatic1", {20, 14, 300, 18});
  general.setCaption("Información General");
  general.setFontBold(true);
  general.setForeColor(kTitulo);
  int top = 40;
  for (const Caja& c : kCajas) {
    add<Label>(c.etiqueta, {20, top + 3, 150, 18}).setCaption(c.texto);
    auto& caja = add<TextBox>(c.caja, {175, top, c.ancho, 22});
    caja.setToolTip(c.tip);
    caja.setBackColor(kBlanco);
    // A largo of 0 sets no limit here. TXT-NIT uses it, since its numeric picture below gives it
    // 15 digit positions.
    if (c.largo > 0) caja.setMaxLength(c.largo);
    top += 30;
  }
  text("TXT-NIT").setNumeric("ZZZ,ZZZ,ZZZ,ZZZ,ZZ9");
  text("TXT-PWD").setPasswordChar('*');
  // The five boxes leave top at 40 + 5 * 30 = 190, so this label sits at 193 and the unlock button
  // runs from 222 to 248, inside the frame that ends at 255. One more row in kCajas would push the
  // button past that edge.
  add<Label>("LBL-TIPO", {20, top + 3, 150, 18}).setCaption("Tipo de Usuario");
  auto& admin = add<OptionButton>("Optadmin", {175, top + 2, 130, 18});
  admin.setCaption("Administrador");
  admin.setToolTip("Marque si el usuario no tiene restricciones de acceso al sistema");
  auto& usuario = add<OptionButton>("OptUsr", {315, top + 2, 160, 18});
  usuario.setCaption("Con Restricciones");
  usuario.setToolTip("Marque si el usuario va a tener restricciones de acceso");
  // A user locked by wrong passwords: shown, and the administrator lifts it.
  auto& bloqueo = add<Label>("LBL-BLOQUEO", {20, top + 36, 370, 18});
  bloqueo.setForeColor(0x0000C0);
  bloqueo.setVisible(false);
  auto& desbloquear = add<CommandButton>("CMD-DESBLOQUEAR", {400, top + 32, 115, 26});
  desbloquear.setCaption("Desbloquear");
  desbloquear.setToolTip(
      "Permite de nuevo el ingreso del usuario bloqueado por contraseñas inválidas");
  desbloquear.setVisible(false);

  add<Shape>("CmShape2", {10, 262, 515, 334}).setBorderColor(kTitulo);
  add<Shape>("CmShape3", {530, 262, 470, 334}).setBorderColor(kTitulo);
  for (const Lista& l : kListas) {
    // The narrow lists' titles take two lines.
    const int alto = l.rect.width < 300 ? 32 : 18;
    // The title ends two pixels above its list: for LstComprobantes, at 302 and 220 wide, it
    // starts at 302 - 32 - 2 = 268 and ends at 300.
    auto& titulo = add<Label>(l.titulo, {l.rect.left, l.rect.top - alto - 2, l.rect.width, alto});
    titulo.setCaption(l.texto);
    titulo.setWordWrap(true);
    titulo.setFontBold(true);
    titulo.setForeColor(kTitulo);
    auto& lista = add<ListBox>(l.lista, l.rect);
    // Several rows must be able to stay selected together, because marcar selects them one by one.
    lista.setMultiSelect(true);
    lista.setCheckBoxes(true);
    lista.setToolTip(l.tip);
    lista.setBackColor(kBlanco);
    lista.setFont({"Courier New", 9, false});
  }

  add<Shape>("CmShape4", {880, 602, 120, 40}).setBorderColor(kTitulo);
  auto& salvar = add<PictureButton>("AniGIF1", {885, 605, 110, 34});
  salvar.setPictures(common::picture("actualizar.png"));
  salvar.setToolTip("Presione para actualizar los datos");
}

void FRMMANUSR2::abrir() {
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    // The opening stops there; the form stays open, and what it then tries
    // on the closed connection is reported in turn.
    common::reportDbError("Conecta al Servidor", e);
    return;
  }
  const auto& empresa = linkageEmpresa();
  setCaption("ADMINISTRACION DE PERMISOS - " + empresa.sub(2, 150) + "(" + empresa.codigo.str() +
             ")");
  // Copied at opening, so a later call that refills the shared record does not change the mode or
  // id this form works with.
  enviado_ = variablesAEnviar();

  // Filled before any user is shown, because marcar only selects items already present. Each
  // method reports its own database error, so one list that fails does not keep the others from
  // loading.
  LISTA_OPCIONES();
  LISTA_ALERTAS();
  LISTA_COMPROBANTES();
  LISTA_BODEGAS();
  LISTA_CUENTAS_RDC();
  LISTA_CUENTAS_RDC1();

  // A loaded id becomes read-only, so the cursor goes to the name; in any other mode the id is the
  // first thing to type.
  if (enviado_.modo == "E") {
    MOSTRAR_DATOS_USUARIO(common::posiciones(enviado_.codigo.str(), 1, 16));
    text("TXT-NOM").setFocus();
  } else {
    text("TXT-ID").setFocus();
  }
}

void FRMMANUSR2::cerrar() {
  conexion_.close();
  // Copied on every close, saved or not. The user list reads this record when its window becomes
  // active again and leaves its lines alone if the flag is neither "S" nor "E".
  variablesExternas() = resultado_;
}

void FRMMANUSR2::avisar(const std::string& texto) {
  msgBox(texto, "Teskal Valida campos del registro", mb::kCritical);
}

bool FRMMANUSR2::MOSTRAR_DATOS_USUARIO(const std::string& id, bool tecleado) {
  records::Text<16> clave(id);
  try {
    // Every column but clave, the one sessions may not read: the password box
    // stays blank, and a blank password on saving keeps the user's.
    data::Recordset rs(conexion_, "SELECT id, nombre, tipo, nit, suc FROM usuarios WHERE id = ?",
                       {clave.trimmed()});
    // An id without its row is not told. Opened for a change, the lists are
    // marked from the rows found for it; a typed one stands for a new user
    // and changes nothing.
    if (rs.eof()) {
      if (!tecleado) marcar(clave.trimmed());
      return false;
    }
    records::Digits<14> nit;  // its last 14 digits
    nit = rs["nit"].str();
    text("TXT-ID").setText(rs["id"].str());
    text("TXT-NOM").setText(rs["nombre"].str());
    text("TXT-NIT").setValue(Decimal::fromString(nit.str()));
    text("TXT-PWD").setText({});
    text("TXT-SUC").setText(rs["suc"].str());
    // Any type other than "A" is shown as restricted, so an unexpected value never appears as an
    // administrator.
    if (rs["tipo"].str() == "A")
      option("Optadmin").setValue(true);
    else
      option("OptUsr").setValue(true);
    auto& caja = text("TXT-ID");
    // Besides fixing the key, this makes cargarIdTecleado return at once, so leaving the box later
    // cannot reload the row over what has been edited.
    caja.setReadOnly(true);
    if (tecleado) {
      // Shown as a caption: the name box's background as its text colour.
      const int fondo = text("TXT-NOM").backColor();
      // The default colour is a marker, not a colour to draw with, so white takes its place.
      caja.setForeColor(fondo == forms::kDefaultColor ? 0xFFFFFF : fondo);
      caja.setBackColor(backColor());
    } else {
      // Drawn like the frame's title.
      caja.setForeColor(label("CmStatic1").foreColor());
      caja.setBackColor(control("CmShape1").backColor());
    }
    // Taken from the row rather than the argument, so later statements use the id as stored. It
    // must be set before mostrarBloqueo, which queries by it.
    mostrado_ = rs["id"].str();
    mostrarBloqueo();
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Usuario", e);
    return false;
  }
  // Outside the try because marcar reports its own errors; the user counts as shown even if the
  // marks could not be read.
  marcar(mostrado_);
  return true;
}

// Has no catch of its own: a database error goes to the caller, which reports it under the title
// of the action under way.
void FRMMANUSR2::mostrarBloqueo() {
  // The lock is judged by the database server's clock. A lock until 10:30 returns a row at 10:29
  // and none at 10:30; a null lock time returns none either, so both hide the notice and button.
  data::Recordset rs(conexion_,
                     "SELECT DATE_FORMAT(clave_bloqueo, '%d/%m/%Y %H:%i') AS hasta FROM usuarios "
                     "WHERE id = ? AND clave_bloqueo > SYSDATE()",
                     {mostrado_});
  const bool bloqueado = !rs.eof();
  label("LBL-BLOQUEO")
      .setCaption(bloqueado ? "Bloqueado por contraseñas inválidas hasta " + rs["hasta"].str()
                            : "");
  label("LBL-BLOQUEO").setVisible(bloqueado);
  button("CMD-DESBLOQUEAR").setVisible(bloqueado);
}

void FRMMANUSR2::desbloquear() {
  try {
    // The procedure checks that the caller is an administrator and logs it.
    conexion_.execute("CALL SP_DESBLOQUEAR_USUARIO(?)", {mostrado_});
    // Reads the lock again instead of just hiding the notice, so the form shows what the database
    // now holds. If this query fails, the success message is skipped as well.
    mostrarBloqueo();
  } catch (const data::DbError& e) {
    common::reportDbError("Desbloquea Usuario", e);
    return;
  }
  msgBox("El usuario " + mostrado_ + " puede ingresar de nuevo", "Teskal - Desbloquea Usuario",
         mb::kInformation);
}

// The list rows the user holds in the company, marked; every other unmarked.
void FRMMANUSR2::marcar(const std::string& id) {
  const std::int64_t empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  // The kind is part of the key because one code may be granted under several kinds: an account
  // held as "pcr" must not mark the same account in the "pcb" list.
  std::set<std::pair<std::string, std::string>> tiene;  // (kind, code)
  // Removes padding, so a code filled out to its column width equals the same code read without
  // it.
  auto codigo = [](const std::string& s) { return records::Text<100>(s).trimmed(); };
  try {
    data::Recordset alertas(conexion_,
                            "SELECT usu_alerta FROM usu_alertas WHERE empresa = ? AND usu_id = ?",
                            {empresa, id});
    for (; !alertas.eof(); alertas.moveNext())
      tiene.insert({"alerta", codigo(alertas["usu_alerta"].str())});
    data::Recordset permisos(conexion_,
                             "SELECT op_tipo, op_id_1, op_id_2, op_com FROM usu_permisos "
                             "WHERE empresa = ? AND id = ?",
                             {empresa, id});
    for (; !permisos.eof(); permisos.moveNext()) {
      const std::string tipo = codigo(permisos["op_tipo"].str());
      if (tipo == "op") {
        // The bar keeps the two parts apart: "A1" and "2" give "A1|2", while a first-level option
        // "A" with a blank second part gives "A|".
        tiene.insert(
            {tipo, codigo(permisos["op_id_1"].str()) + "|" + codigo(permisos["op_id_2"].str())});
      } else if (tipo == "bod") {
        // Brought to four digits like the list's own items, so a stored 7 becomes "0007" and
        // matches.
        records::Digits<4> bodega;
        bodega = codigo(permisos["op_com"].str());
        tiene.insert({tipo, bodega.str()});
      } else {
        // Kinds without a list, such as "emp", also enter the set; no list asks for them, so they
        // mark nothing.
        tiene.insert({tipo, codigo(permisos["op_com"].str())});
      }
    }
  } catch (const data::DbError& e) {
    // Marking starts only after both queries have been read to the end, so a failure leaves no
    // partial set of marks.
    common::reportDbError("Muestra Permisos", e);
    return;
  }
  struct Clave {
    const char* lista;
    const char* tipo;
    // Length of the key at the start of the item, which must agree with how the LISTA_ method
    // builds the line; 0 stands for the option key, spread over positions 1, 3 and 5.
    std::size_t largo;
  };
  for (const Clave& c : {Clave{"LstAlerta", "alerta", 50}, Clave{"LstOpciones", "op", 0},
                         Clave{"LstComprobantes", "com", 5}, Clave{"LstBodegas", "bod", 4},
                         Clave{"LstPucRdc", "pcr", 20}, Clave{"LstPucRdc1", "pcb", 20}}) {
    auto& lista = list(c.lista);
    for (int i = 0; i < lista.listCount(); ++i) {
      const std::string& item = lista.list(i);
      // For an option line with "A", "1" and "2" at positions 1, 3 and 5, this gives "A1|2", the
      // same form the rights rows were stored in above.
      const std::string clave =
          c.largo == 0 ? codigo(common::posiciones(item, 1, 1) + common::posiciones(item, 3, 1)) +
                             "|" + codigo(common::posiciones(item, 5, 1))
                       : codigo(common::posiciones(item, 1, c.largo));
      if (tiene.count({c.tipo, clave}) > 0) lista.setSelected(i, true);
    }
  }
}

void FRMMANUSR2::cargarIdTecleado() {
  auto& caja = text("TXT-ID");
  if (caja.readOnly()) return;
  const std::string id = records::Text<16>(caja.text()).trimmed();
  if (id.empty() || id == tecleado_) return;
  // Remembered before the lookup, so an unknown id, or one whose query failed, is not asked for
  // again until another id is looked up.
  tecleado_ = id;
  // An id that does not exist stands for a new user: the form stays as it is.
  // One that exists is shown whole, its marks too: a save of what showed
  // unmarked would take away its rights and branch.
  MOSTRAR_DATOS_USUARIO(id, true);
}

// Changes only whether the lists respond and their colour; it does not touch the marks.
void FRMMANUSR2::tipoUsuario(bool restricciones) {
  for (const char* n : kListasPermisos) {
    auto& lista = list(n);
    lista.setEnabled(restricciones);
    // A list that is off takes the form's background; one that is on takes the name box's, so it
    // looks like the other editable fields.
    lista.setBackColor(restricciones ? text("TXT-NOM").backColor() : backColor());
  }
}

}  // namespace teskal::users
