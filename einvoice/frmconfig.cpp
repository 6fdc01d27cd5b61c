/*
 * Shows a company's row of fe_config in a form and writes it back with one insert-or-update. The
 * constructor lays the boxes out from a table and ties the events; opening the form connects with
 * the session's connection text and then fills the boxes, and closing it closes that connection.
 * Reading and saving both walk kCajas, which pairs a box with its column, kept width and class, so
 * the SQL text and the conversions come from one list. Waits become whole numbers, paths are
 * stored with "/" and shown with "\", and secrets are sealed on the way in and opened on the way
 * out.
 */
#include "einvoice/frmconfig.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/session_records.h"
#include "einvoice/texto.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/number_text.h"
#include "platform/os/secret_box.h"
#include "platform/records/utf8.h"

namespace teskal::einvoice {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Valida Datos";
// The waits show this until a row is loaded, so a company without a row saves 100000 unless the
// user types another number.
constexpr const char* kEsperaInicial = "100000";
// MySQL's answer when the user lacks the right to a column. MOSTRAR_REGISTRO takes this one code
// as "no secrets for this user" and treats any other as a failure.
constexpr unsigned kColumnaSinPermiso = 1143;  // ER_COLUMNACCESS_DENIED_ERROR

// Secreto: a password or a software PIN, kept sealed
// (platform/os/secret_box.h) and read only by administrators.
enum class Clase { Texto, Entero, Ruta, Secreto };

// A box, the column it shows and the characters the column keeps.
struct Caja {
  // Must be the name of a text box the constructor adds, since text() looks the box up by it.
  const char* caja;
  // Joined into the SQL text as it stands, so it has to be a fixed name from this list; what the
  // user types travels as bound values instead.
  const char* columna;
  std::size_t ancho;  // 0 for the waits
  Clase clase;
};
// In the order the row is written.
constexpr Caja kCajas[] = {
    {"TxtMailUsr", "fe_mail_user", 255, Clase::Texto},
    {"TxtMailPwd", "fe_mail_pwd", 255, Clase::Secreto},
    {"Txtsmtp", "fe_mail_host", 255, Clase::Texto},
    {"TxtPuerto", "fe_mail_port", 5, Clase::Texto},
    {"TxtMailEmail2", "fe_mail_pru", 255, Clase::Texto},
    {"TxtMailEmail1", "fe_mail_cop", 255, Clase::Texto},
    {"Txtswnom", "fe_sw_nom", 512, Clase::Texto},
    {"Txtswpin", "fe_sw_pin", 64, Clase::Secreto},
    {"Txtswid", "fe_sw_id", 512, Clase::Texto},
    {"Txtswurl", "fe_sw_url", 550, Clase::Texto},
    {"Txtswsetpru", "fe_sw_setpru", 550, Clase::Texto},
    {"Txtswamb", "fe_sw_amb", 1, Clase::Texto},
    {"Txtcertnom", "fe_cert_ruta", 1024, Clase::Ruta},
    {"Txtcertpwd1", "fe_cert_pwdpri", 64, Clase::Secreto},
    {"Txtcertpwd2", "fe_cert_pwdpub", 64, Clase::Secreto},
    {"TxtTiempoFirma", "fe_espera_firma", 0, Clase::Entero},
    {"TxtTiempoDian", "fe_espera_dian", 0, Clase::Entero},
    {"TxtTiempoMail", "fe_espera_mail", 0, Clase::Entero},
    {"Txtswidnom", "fe_sw_id_nom", 512, Clase::Texto},
    {"TxtswsetpruNom", "fe_sw_setpru_nom", 550, Clase::Texto},
    {"TxtswambNom", "fe_sw_amb_nom", 1, Clase::Texto},
    {"TxtNav", "fe_navegador", 512, Clase::Ruta},
};

// The order the record is shown in.
constexpr const char* kOrdenMostrar[] = {
    "TxtMailUsr",    "TxtMailPwd",   "Txtsmtp",     "TxtPuerto",      "TxtMailEmail1",
    "TxtMailEmail2", "Txtswnom",     "Txtswpin",    "Txtswid",        "Txtswidnom",
    "Txtswurl",      "Txtswsetpru",  "Txtswamb",    "TxtswsetpruNom", "TxtswambNom",
    "TxtNav",        "Txtcertnom",   "Txtcertpwd1", "Txtcertpwd2",    "TxtTiempoFirma",
    "TxtTiempoDian", "TxtTiempoMail"};

// Ties kOrdenMostrar to kCajas by name. A name missing from kCajas ends in std::logic_error, which
// the DbError handler of MOSTRAR_REGISTRO does not catch, so lists that disagree show up at the
// first row displayed.
const Caja& cajaDe(std::string_view nombre) {
  for (const Caja& c : kCajas)
    if (nombre == c.caja) return c;
  throw std::logic_error("FRMCONFIG: caja sin columna");
}

// Works on its own copy and changes each occurrence: "C:\certs\a.p12" is stored as
// "C:/certs/a.p12", and the opposite call restores it for the box. A "/" typed in a path therefore
// comes back as "\".
std::string cambiar(std::string s, char de, char a) {
  std::replace(s.begin(), s.end(), de, a);
  return s;
}

// A box's number as the row keeps it: whole part, no sign, last 11 digits.
std::optional<long long> entero(const std::string& texto) {
  // "1,500" gives 1500, "99.9" gives 99 and "-2500" gives 2500; 123456789012 keeps 23456789012. A
  // text such as "1.500,5" has no value and yields nullopt, which the caller must turn into a
  // message.
  const NumberText n = readNumber(texto);
  if (!n.value) return std::nullopt;
  return std::abs(n.value->toInt64()) % 100000000000LL;
}

struct Linea {
  const char* etiqueta;
  Rect r;
};

}  // namespace

FRMCONFIG::FRMCONFIG() : Form("FRMCONFIG") {
  setCaption("Configuración Facturación Electrónica");
  setSize(976, 763);
  setPosition(301, 101);
  setResizable(false);

  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO");
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");

  auto& salvar = add<CommandButton>("CMD-SALVAR", {8, 4, 48, 48});
  salvar.setPicture(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
  // Holds the fe_id of the row shown, or 0 when there is none. Saving reads it back to choose the
  // closing message, so the user must not be able to edit it.
  auto& id = add<TextBox>("txtid", {585, 27, 87, 22});
  id.setNumeric("9(10)");
  id.setReadOnly(true);
  id.setTabStop(false);

  add<Shape>("CmShape1", {12, 86, 949, 664});
  const struct {
    const char *forma, *etiqueta, *texto;
    int arriba;
  } bandas[] = {{"CmShape2", "LblGen", "DATOS PARA ENVIO DE DOCUMENTOS", 58},
                {"CmShape3", "LblGen1", "DATOS DE REGISTRO DEL SOFTWARE", 260},
                {"CmShape4", "LblGen2", "DATOS PARA USO WEBSERVICES", 430},
                {"CmShape5", "LblGen3", "DATOS CERTIFICADO DIGITAL", 589}};
  for (const auto& b : bandas) {
    auto& s = add<Shape>(b.forma, {13, b.arriba, 947, 32});
    s.setFilled(true);
    s.setBackColor(0x1F4E79);
    auto& l = add<Label>(b.etiqueta, {20, b.arriba + 8, 600, 18});
    l.setCaption(b.texto);
    l.setFontBold(true);
    l.setForeColor(0xFFFFFF);
    l.setTransparent(true);
  }

  // One entry makes a box, its label and its help. A max of 0 sets no length limit, clave masks
  // the text, and numero adds the numeric picture, the starting wait and a "milisegundos" label.
  // The max here limits typing, while Caja::ancho cuts what is saved; a new box that must be
  // stored needs an entry in kCajas and in kOrdenMostrar too.
  const struct {
    const char *caja, *etiqueta, *ayuda;
    int izq, arriba, ancho, max;
    bool clave, numero;
  } cajas[] = {
      {"Txtsmtp", "Servidor SMTP", "Nombre del servidor de correo saliente", 185, 100, 300, 255,
       false, false},
      {"TxtPuerto", "Puerto", "Puerto del servidor", 560, 100, 39, 5, false, false},
      {"TxtMailUsr", "Nombre de usuario", "Nombre del usuario despachador del mensaje", 185, 125,
       415, 255, false, false},
      {"TxtMailPwd", "Contraseña", "Contraseña de la cuenta de correo saliente", 185, 150, 415, 255,
       true, false},
      {"TxtMailEmail2", "Email Pruebas", "Cuenta de correo para recepción en período de prueba",
       185, 175, 415, 255, false, false},
      {"TxtMailEmail1", "Email Copia", "Cuenta de correo para enviar copia del mensaje original",
       185, 200, 415, 255, false, false},
      {"TxtTiempoMail", "Tiempo de espera",
       "Digite un tiempo de espera para el envío del mensaje en Milisegundos.", 185, 225, 80, 0,
       false, true},
      {"Txtswnom", "Nombre del Software",
       "Nombre de registro del software de facturación electrónica", 185, 304, 730, 50, false,
       false},
      {"Txtswpin", "PIN", "PIN de registro", 185, 329, 300, 20, true, false},
      {"Txtswid", "Identificador", "Identificador del Software para Facturación Electrónica", 185,
       354, 730, 150, false, false},
      {"Txtswidnom", "Identificador Nómina", "Identificador del Software para Nómina Electrónica",
       185, 379, 730, 150, false, false},
      {"Txtswurl", "URL Ambiente", "URL web services", 185, 474, 730, 550, false, false},
      {"Txtswsetpru", "ID Set de Pruebas FE", "ID Set de pruebas Facturación Electrónica", 185, 499,
       329, 550, false, false},
      {"TxtswsetpruNom", "Nómina", "ID Set de pruebas Nómina Electrónica", 585, 499, 329, 550,
       false, false},
      {"Txtswamb", "Ambiente FE (1/2)", "Ambiente actual del sistema (1=Producción / 2=Pruebas)",
       185, 524, 24, 1, false, false},
      {"TxtswambNom", "Ambiente Nom (1/2)",
       "Ambiente actual del sistema Nómina Electrónica (1=Producción / 2=Pruebas)", 395, 524, 24, 1,
       false, false},
      {"TxtTiempoDian", "Tiempo de espera",
       "Digite un tiempo de espera para el envío del ZIP a la Dian", 730, 524, 80, 0, false, true},
      {"TxtNav", "Navegador Web",
       "Ruta y programa ejecutable que corresponda al navegador a utilizar para consultas DIAN",
       185, 549, 730, 550, false, false},
      {"Txtcertnom", "Archivo Contenedor",
       "Ruta y nombre del archivo contenedor del certificado digital (p12/pfx)", 185, 633, 730, 550,
       false, false},
      {"Txtcertpwd1", "Contraseña Privada", "Contraseña privada del certificado", 185, 658, 192,
       550, true, false},
      {"Txtcertpwd2", "Contraseña Pública", "Contraseña pública del certificado", 626, 658, 192,
       550, true, false},
      {"TxtTiempoFirma", "Tiempo de espera",
       "Digite un tiempo de espera parala firma de documento XML y creación del ZIP", 185, 684, 80,
       0, false, true},
  };
  // Numbers the labels by position in the table: TxtTiempoMail is the seventh box, so it gets Lbl7
  // and LblMs7. Inserting a box renames the labels after it, which is why the maps below find them
  // by box.
  int n = 0;
  std::map<std::string, Label*> etiquetaDe, milisegundosDe;
  for (const auto& c : cajas) {
    // The label starts 165 to the left of its box and 3 lower: a box at 185, 100 has its label at
    // 20, 103.
    auto& l = add<Label>("Lbl" + std::to_string(++n), {c.izq - 165, c.arriba + 3, 160, 18});
    etiquetaDe[c.caja] = &l;
    l.setCaption(c.etiqueta);
    l.setTransparent(true);
    auto& t = add<TextBox>(c.caja, {c.izq, c.arriba, c.ancho, 22});
    t.setToolTip(c.ayuda);
    if (c.max) t.setMaxLength(c.max);
    if (c.clave) t.setPasswordChar('*');
    if (c.numero) {
      t.setNumeric("ZZ,ZZZ,ZZZ,ZZ9");
      t.setText(kEsperaInicial);
      auto& m = add<Label>("LblMs" + std::to_string(n), {c.izq + 85, c.arriba + 3, 90, 18});
      m.setCaption("milisegundos");
      m.setTransparent(true);
      milisegundosDe[c.caja] = &m;
    }
  }
  // The labels that stand beside a box rather than at the left edge, found by
  // their box so that a box added to the list moves none of them.
  const struct {
    const char* caja;
    int izq, ancho;
  } alLado[] = {{"TxtPuerto", 500, 55}, {"TxtswsetpruNom", 516, 65}, {"TxtswambNom", 230, 160}};
  // Without this, the label of TxtPuerto would start at 560 - 165 = 395, inside the SMTP box that
  // runs from 185 to 485. The at() calls throw if a box named here is not in the table above.
  for (const auto& a : alLado) {
    etiquetaDe.at(a.caja)->setLeft(a.izq);
    etiquetaDe.at(a.caja)->setWidth(a.ancho);
  }
  milisegundosDe.at("TxtTiempoFirma")->setLeft(271);
  // Stands for a company without a row; a loaded row replaces it, even with an empty port.
  text("TxtPuerto").setText("465");

  on(Event::Opened, &FRMCONFIG::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-SALVAR", Event::Click, &FRMCONFIG::SALVAR_REGISTRO);
  on("MNU-SALVAR", Event::Click, &FRMCONFIG::SALVAR_REGISTRO);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  // Only the key code is tested, so F7 opens the picker with Shift or Ctrl held as well.
  on("TxtNav", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode == vk::kF7) BUSCAR_ARCHIVO();
  });
}

// The connection uses the session user's own rights, which decide whether the secrets can be read
// and the row written. On failure it returns before the display, which needs an open connection,
// and the form stays up with its starting values.
void FRMCONFIG::abrir() {
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError("Conexion-ado", e);
    return;
  }
  MOSTRAR_REGISTRO();
}

void FRMCONFIG::MOSTRAR_REGISTRO() {
  // Reset first, so that an empty or failed read leaves the 0 that means "no row shown".
  text("txtid").setText("0");
  try {
    const long long empresa = static_cast<long long>(linkageEmpresa().codigo.value());
    std::string columnas = "fe_id", secretos;
    // Builds two column lists. The open one already starts with fe_id, so each name gets a comma
    // before it; the secret one starts empty, so its first name, fe_mail_pwd, gets none.
    for (const Caja& c : kCajas)
      (c.clase == Clase::Secreto ? secretos : columnas) +=
          std::string(c.clase == Clase::Secreto && secretos.empty() ? "" : ", ") + c.columna;
    data::Recordset rs(conexion_, "SELECT " + columnas + " FROM fe_config WHERE empresa = ?",
                       {empresa});
    // No row yet: the starting port and waits stay in the boxes, ready to be saved as the first
    // row.
    if (rs.eof()) return;
    // The passwords and the PIN are not granted to users who are not
    // administrators: their boxes stay blank.
    data::Recordset claves;
    // MySQL refuses a whole SELECT when one of its columns is denied. Asking for the secrets apart
    // lets the other settings show; the denial leaves claves closed, and other errors go on to the
    // outer handler.
    try {
      claves.open(conexion_, "SELECT " + secretos + " FROM fe_config WHERE empresa = ?", {empresa});
    } catch (const data::DbError& e) {
      if (e.code() != kColumnaSinPermiso) throw;
    }
    text("txtid").setText(std::to_string(rs["fe_id"].int64()));
    for (const char* nombre : kOrdenMostrar) {
      const Caja& c = cajaDe(nombre);
      if (c.clase == Clase::Secreto) {
        // Without a readable row of secrets the box is skipped and stays as it was.
        if (!claves.isOpen() || claves.eof()) continue;
        const std::string guardado = claves[c.columna].str();
        text(c.caja).setText(corte(os::openSecret(guardado).value_or(""), c.ancho));
        continue;
      }
      // A null wait shows as 0, not as the starting 100000.
      const data::Field f = rs[c.columna];
      if (c.clase == Clase::Entero)
        text(c.caja).setText(std::to_string(f.isNull() ? 0 : f.int64() % 100000000000LL));
      else if (c.clase == Clase::Ruta)
        text(c.caja).setText(cambiar(corte(f.str(), c.ancho), '/', '\\'));
      else
        text(c.caja).setText(corte(f.str(), c.ancho));
    }
    text("Txtsmtp").setFocus();
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-REGISTRO", e);
  }
}

void FRMCONFIG::BUSCAR_ARCHIVO() {
  const std::string elegido =
      openFileDialog("Programa ejecutable Navegador Web", "Programa ejecutable EXE|*.exe", ruta_);
  // Cancelling gives an empty path: ruta_ is emptied, so the next picker starts without one, but
  // the box keeps its text.
  ruta_ = corte(elegido, 256);
  if (!elegido.empty()) text("TxtNav").setText(ruta_);
}

void FRMCONFIG::SALVAR_REGISTRO() {
  // The company goes first because columnas and marcas start with it. From here the three lists
  // must grow together, one entry per turn of the loop, or values would land in the wrong columns.
  std::vector<data::Value> valores{static_cast<long long>(linkageEmpresa().codigo.value())};
  std::string columnas = "empresa", marcas = "?", cambios;
  for (const Caja& c : kCajas) {
    const std::string texto = text(c.caja).text();
    if (c.clase == Clase::Entero) {
      const auto n = entero(texto);
      if (!n) {
        // The first wait that is not a number stops the save. The statement runs after the whole
        // loop, so nothing has been written by then.
        msgBox("El tiempo de espera debe ser un número de milisegundos", "Teskal - Valida Entrada",
               mb::kCritical);
        text(c.caja).setFocus();
        return;
      }
      valores.emplace_back(*n);
    } else if (c.clase == Clase::Secreto) {
      // Cut before sealing, because a sealed text cut short could not be opened again. An empty
      // secret is stored empty, without a seal.
      const std::string clave = corte(texto, c.ancho);
      valores.emplace_back(clave.empty() ? clave : os::sealSecret(clave));
    } else {
      valores.emplace_back(c.clase == Clase::Ruta ? cambiar(corte(texto, c.ancho), '\\', '/')
                                                  : corte(texto, c.ancho));
    }
    columnas += std::string(", ") + c.columna;
    marcas += ", ?";
    // VALUES(column) reuses the value bound for the insert, so each one is bound once and serves
    // both the new row and the update.
    cambios +=
        std::string(cambios.empty() ? "" : ", ") + c.columna + " = VALUES(" + c.columna + ")";
  }
  // Used only to choose the message; the row itself is found by company through the unique key.
  const auto id = entero(text("txtid").text());
  if (!id) {
    msgBox("El número del registro no es válido", "Teskal - Valida Entrada", mb::kCritical);
    return;
  }
  // MySQL counts 1 for an inserted row and 2 for one changed by the update. A form that opened
  // with id 0 but finds a row saved meanwhile by another session gets 2, and so reports an update.
  std::uint64_t filas = 0;
  try {
    // One statement by company: two sessions saving a company without a row
    // never make two rows, and fe_sw_cltec is never written.
    filas = conexion_.execute("INSERT INTO fe_config (" + columnas + ") VALUES (" + marcas +
                                  ") ON DUPLICATE KEY UPDATE " + cambios,
                              valores);
  } catch (const data::DbError& e) {
    common::reportDbError("SALVAR-REGISTRO", e);
    return;
  }
  // One row touched is a new row, unless the form showed one (the server
  // counts a row rewritten with its own values as one too).
  msgBox(filas == 1 && *id == 0 ? "El registro se ha guardado con éxito"
                                : "El registro se ha actualizado con éxito",
         kTitulo, mb::kInformation);
  // Reached only after a successful write; each earlier return leaves the form open with what was
  // typed.
  close();
}

}  // namespace teskal::einvoice
