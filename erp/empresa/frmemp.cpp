/*
 * Builds the company maintenance form, loads it when it opens and checks the company code before
 * saving. The constructor lays out the controls and binds the events; opened then connects, fills
 * the lists and, for a company that has a code, shows its record, in that order. The code in
 * linkageEmpresa decides the mode: 0 means a new company, both when loading and in SALVAR.
 * Messages go through mensaje, which takes its title from tituloMensaje_ and keeps the last style
 * in estiloMensaje_, so the error reporters set the title before they call it.
 */
#include "erp/empresa/frmemp.h"

#include "common/forms/pictures.h"
#include "common/session/session_records.h"
#include "erp/empresa/frmemp_detalle.h"
#include "erp/erp_forms.h"
#include "platform/data/connection_text.h"
#include "platform/forms/backend.h"

using namespace teskal;
using forms::Event;

namespace {
// The form's own background: the connection boxes of a local company take it,
// so that they look inactive.
constexpr int kFondo = 0xF0F0F0;

// The form's own database report names the failing operation in 50
// characters.
std::string mensajeError(std::string_view metodo, const data::DbError& error) {
  std::string texto = "Se generó error en el Método " + records::Text<50>(metodo).str();
  // A client error is told with its number and description; any other gives the description alone,
  // put through a 256-character field and trimmed.
  if (error.isClientKind())
    return texto + "-  Error No. " + std::to_string(error.number()) + " " + error.description();
  return texto + "-  Error Id. " + records::Text<256>(error.description()).trimmed();
}
}  // namespace

// A frame is added before the controls placed in it, and their rectangles count from the frame's
// corner: CHK-IVA has top 22 inside FRA-TRIBUTARIA, whose own top is 323. The frames are stacked 6
// apart: FRA-GENERAL ends at 52 + 265 = 317 and the next row starts at 323, ends at 438 and is
// followed by FRA-CONEXION at 444. Making one taller means moving those under it.
FRMEMP::FRMEMP() : Form("FRMEMP") {
  using namespace forms;
  setLibrary(erp::kLibrary);
  setCaption("Mantenimiento de Empresas");
  setSize(820, 592);
  setResizable(false);
  setBackColor(kFondo);

  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "Actualizar &Tablas", "MNU-ARCHIVO");

  // Top band.
  auto& salvar = add<PictureButton>("AMCButton1", {10, 2, 130, 46});
  salvar.setCaption("Actualizar Tablas");
  salvar.setPictures(common::picture("guardar.png"));
  add<Label>("LBL-TIPEMP1", {520, 18, 100, 18}).setCaption("Modelo Empresa");
  add<ComboBox>("CBO-TIPEMP", {620, 14, 190, 22});

  // INFORMACION GENERAL
  add<Frame>("FRA-GENERAL", {10, 52, 800, 265}).setCaption("INFORMACION GENERAL");
  const Place g("FRA-GENERAL");
  auto etiqueta = [&](const char* name, Rect r, const char* caption) {
    add<Label>(name, r, g).setCaption(caption);
  };
  auto caja = [&](const char* name, Rect r, int largo) -> TextBox& {
    auto& t = add<TextBox>(name, r, g);
    t.setMaxLength(largo);
    return t;
  };
  etiqueta("LBL-COD", {10, 24, 125, 18}, "Código Compañía");
  auto& cod = caja("TXT-COD", {135, 20, 75, 21}, 9);
  cod.setNumeric("ZZZZZZZZ9");
  // The box starts at 0, the code of a new company. SALVAR lets that 0 through only while the
  // session's company code is 0 as well.
  cod.setText("0");
  etiqueta("LBL-NORMA", {240, 24, 100, 18}, "Norma Contable");
  add<OptionButton>("RBT-PCGA", {340, 20, 60, 20}, g).setCaption("PCGA");
  add<OptionButton>("RBT-NIIF", {405, 20, 60, 20}, g).setCaption("NIIF");
  etiqueta("LBL-EMPCGA", {480, 24, 90, 18}, "Empresa PCGA");
  auto& pcga = add<ComboBox>("CBO-EMPCGA", {570, 20, 220, 22}, g);
  pcga.setToolTip("Seleccione la empresa PCGA que sincroniza con esta NIIF");
  // The label and its list start hidden as a pair, so code that shows one has to show the other.
  label("LBL-EMPCGA").setVisible(false);
  pcga.setVisible(false);

  etiqueta("LBL-TIPO", {10, 52, 125, 18}, "Tipo de Identificación");
  add<ComboBox>("CBO-TIPO", {135, 48, 245, 22}, g);
  etiqueta("LBL-NIT", {400, 52, 130, 18}, "No. Identificación / DV");
  auto& nit = caja("TXT-NIT", {530, 48, 130, 21}, 14);
  nit.setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  nit.setText("0");
  auto& dv = caja("TXT-DV", {665, 48, 30, 21}, 1);
  dv.setNumeric("9");
  dv.setText("0");

  etiqueta("LBL-1AP", {10, 80, 125, 18}, "Primer Apellido");
  caja("TXT-1AP", {135, 76, 255, 21}, 60);
  etiqueta("LBL-2AP", {400, 80, 120, 18}, "Segundo Apellido");
  caja("TXT-2AP", {520, 76, 270, 21}, 60);
  etiqueta("LBL-1N", {10, 106, 125, 18}, "Primer Nombre");
  caja("TXT-1N", {135, 102, 255, 21}, 60);
  etiqueta("LBL-2N", {400, 106, 120, 18}, "Otros Nombres");
  caja("TXT-2N", {520, 102, 270, 21}, 60);
  etiqueta("LBL-RAZONS", {10, 132, 125, 18}, "Razón Social");
  caja("TXT-RAZONS", {135, 128, 655, 21}, 100);
  etiqueta("LBL-DIR", {10, 158, 125, 18}, "Dirección");
  caja("TXT-DIR", {135, 154, 255, 21}, 50);
  etiqueta("LBL-TEL", {400, 158, 120, 18}, "Teléfono");
  caja("TXT-TEL", {520, 154, 120, 21}, 20);
  etiqueta("LBL-FAX", {650, 158, 30, 18}, "Fax");
  caja("TXT-FAX", {680, 154, 110, 21}, 20);
  etiqueta("LBL-CIU", {10, 184, 125, 18}, "Departamento");
  add<ComboBox>("CBO-CIU", {135, 180, 255, 22}, g);
  etiqueta("LBL-MUNI", {400, 184, 120, 18}, "Municipio");
  add<ComboBox>("CBO-MUNI", {520, 180, 270, 22}, g);
  etiqueta("LBL-EMAIL", {10, 210, 125, 18}, "e-Mail");
  caja("TXT-EMAIL", {135, 206, 255, 21}, 60);
  etiqueta("LBL-WWW", {400, 210, 120, 18}, "www");
  caja("TXT-WWW", {520, 206, 270, 21}, 60);
  etiqueta("LBL-ACTIV", {10, 236, 125, 18}, "Actividad Económica");
  caja("TXT-ACTIV", {135, 232, 65, 21}, 6);
  etiqueta("LBL-REGMER", {215, 236, 115, 18}, "Registro Mercantil");
  caja("TXT-REGMER", {330, 232, 150, 21}, 15)
      .setToolTip("Número de Registro Mercantil en Cámara de Comercio");
  etiqueta("LBL-LOGO", {490, 236, 100, 18}, "Archivo Logotipo");
  caja("TXT-LOGO", {590, 232, 200, 21}, 256)
      .setToolTip("<F7> para buscar archivo de imagen para logotipo en informes y otros");

  // INFORMACION TRIBUTARIA
  add<Frame>("FRA-TRIBUTARIA", {10, 323, 390, 115}).setCaption("INFORMACION TRIBUTARIA");
  const Place t("FRA-TRIBUTARIA");
  add<CheckBox>("CHK-IVA", {10, 22, 60, 20}, t).setCaption("IVA");
  add<Label>("LBL-REG", {80, 25, 60, 18}, t).setCaption("Régimen");
  add<OptionButton>("RBT-COMUN", {140, 22, 80, 20}, t).setCaption("Común");
  add<OptionButton>("RBT-SIMPLIF", {225, 22, 110, 20}, t).setCaption("Simplificado");
  for (const char* n : {"LBL-REG", "RBT-COMUN", "RBT-SIMPLIF"}) control(n).setEnabled(false);
  add<CheckBox>("CHK-RETENEDOR", {10, 52, 170, 20}, t).setCaption("Agente Retenedor");
  add<CheckBox>("CHK-ICA", {190, 52, 170, 20}, t).setCaption("Responsable ICA");
  add<CheckBox>("CHK-GRANC", {10, 80, 170, 20}, t).setCaption("Gran Contribuyente");
  add<CheckBox>("CHK-AUTOR", {190, 80, 170, 20}, t).setCaption("Autoretenedor");

  // IMAGEN LOGOTIPO
  add<Frame>("FRA-LOGO", {410, 323, 400, 115}).setCaption("IMAGEN LOGOTIPO");
  const Place l("FRA-LOGO");
  add<ComboBox>("CBO-IMG", {10, 22, 250, 22}, l)
      .setToolTip("Seleccione una imágen de la lista que guarde la proporción de 800x480 pixeles");
  auto& img = add<Image>("ImgLogo", {270, 18, 120, 72}, l);
  img.setStretch(true);
  add<Label>("LBL-COLOR", {10, 60, 130, 18}, l).setCaption("Color del Escritorio");
  // The colour picker: the button's colour is the company's desktop colour.
  add<CommandButton>("COLORPIK", {140, 56, 60, 24}, l).setBackColor(0xFFFFFF);

  // Datos de Conexión
  add<Frame>("FRA-CONEXION", {10, 444, 800, 112}).setCaption("Datos de Conexión");
  const Place c("FRA-CONEXION");
  add<Label>("LBL-TIPOCONEX", {10, 24, 90, 18}, c).setCaption("Tipo Conexión");
  add<OptionButton>("RBT-local", {100, 20, 70, 20}, c).setCaption("Local");
  add<OptionButton>("RBT-remota", {175, 20, 80, 20}, c).setCaption("Remota");
  option("RBT-remota")
      .setToolTip(
          "Marque si el servidor de bases de datos está en un servidor remoto (conexión WAN)");
  add<Label>("LBL-DIRSVR", {270, 24, 180, 18}, c).setCaption("Dirección IP o Nombre Servidor");
  add<TextBox>("TXT-DIRSVR", {450, 20, 200, 21}, c).setMaxLength(90);
  add<Label>("LBL-PUERTO", {660, 24, 50, 18}, c).setCaption("Puerto");
  auto& puerto = add<TextBox>("TXT-PUERTO", {710, 20, 80, 21}, c);
  puerto.setMaxLength(10);
  // The standard MySQL port, to be changed only for a server that listens on another.
  puerto.setText("3306");
  add<Label>("LBL-BASEDATOS", {10, 54, 160, 18}, c).setCaption("Nombre de la base de datos");
  add<TextBox>("TXT-BASEDATOS", {170, 50, 220, 21}, c).setMaxLength(100);
  add<Label>("LBL-USUARIO", {400, 54, 60, 18}, c).setCaption("Usuario");
  add<TextBox>("TXT-USUARIO", {460, 50, 130, 21}, c).setMaxLength(20);
  add<Label>("LBL-CLAVE", {600, 54, 80, 18}, c).setCaption("Contraseña");
  auto& clave = add<TextBox>("TXT-CLAVE", {680, 50, 110, 21}, c);
  clave.setMaxLength(20);
  clave.setPasswordChar('*');
  add<Label>("LBL-EMPREMOTA", {10, 82, 160, 18}, c).setCaption("Empresa Remota");
  add<ComboBox>("CBO-EMPREMOTA", {170, 78, 420, 22}, c);

  on(Event::Opened, &FRMEMP::opened);
  on(Event::Closed, &FRMEMP::closed);
  // The menu entry and the button share one handler, so the code checks apply whichever is used.
  on("MNU-SALVAR", Event::Click, &FRMEMP::SALVAR);
  on("AMCButton1", Event::Click, &FRMEMP::SALVAR);
  on("CBO-TIPO", Event::SelChange, &FRMEMP::CBO_TIPO_Click);
  // The check digit is worked out when the user reaches its box.
  on("TXT-DV", Event::GotFocus, &FRMEMP::TXT_DV_Calcular);
  on("CBO-CIU", Event::SelChange, &FRMEMP::CBO_CIU_Click);
  on("CHK-IVA", Event::Click, &FRMEMP::CHK_IVA_Click);
  on("RBT-local", Event::Click, &FRMEMP::RBT_local_Click);
  on("RBT-remota", Event::Click, &FRMEMP::RBT_remota_Click);
  on("CBO-EMPREMOTA", Event::GotFocus, &FRMEMP::CBO_EMPREMOTA_GotFocus);
  on("TXT-LOGO", Event::KeyUp, &FRMEMP::TXT_LOGO_KeyUp);
  on("RBT-PCGA", Event::Click, &FRMEMP::RBT_PCGA_Click);
  on("RBT-NIIF", Event::Click, &FRMEMP::RBT_NIIF_Click);
  on("CBO-EMPCGA", Event::SelChange, &FRMEMP::CBO_EMPCGA_Click);
  on("CBO-IMG", Event::SelChange, &FRMEMP::CBO_IMG_Click);
  on("COLORPIK", Event::Click, &FRMEMP::COLORPIK_Click);
}

void FRMEMP::opened() {
  // Stays "S" while the form connects and fills, and turns to "N" only when loading reaches its
  // end. The early returns leave it at "S", on a form already told to close.
  cargando_ = "S";
  const std::string texto = conexionAdo().texto.str();
  try {
    conexion_.open(texto);
  } catch (const data::DbError& e) {
    // Without its connection the form can do nothing.
    errorBaseDatos("Form_Load", e);
    close();
    // close() does not leave this method; without the return, loading would go on over a
    // connection that never opened.
    return;
  }
  // The driver clause, for the remote server's connection.
  driver_ = texto.substr(0, texto.find(';'));
  // driver_ holds the text up to the first semicolon, or the whole text if there is none. A
  // leading "DRIVER=" is 7 characters and is cut off, so "DRIVER=abc;SERVER=x" gives "abc"; a text
  // that starts otherwise leaves driver_ empty.
  if (driver_.size() >= 7 && forms::sameName(driver_.substr(0, 7), "DRIVER="))
    driver_ = driver_.substr(7);
  else
    driver_.clear();
  try {
    conexionImg_.open(conexionImg().texto.str());
  } catch (const data::DbError& e) {
    // The image bank is a help, not a need: the form goes on without logos.
    errorBaseDatos("Form_Load", e);
  }
  try {
    // These lists are filled before MOSTRAR_REGISTRO runs, so the record is shown over complete
    // lists. A failure in any of them closes the form, unlike one in the image bank.
    COMBOTIPEMP();
    COMBOTIPOID();
    COMBODEPTO();
  } catch (const data::DbError& e) {
    errorBaseDatos("Form_Load", e);
    close();
    return;
  }
  // The image connection may have failed above without ending the load, so it is tested before its
  // list is read.
  if (conexionImg_.isOpen()) COMBOLOGOS();
  // A new company (code zero, or a code no company has) keeps every box as
  // designed, with no choice made: its code is given on saving.
  if (linkageEmpresa().codigo.value() != 0) {
    try {
      // Reported under its own method name, so the message tells a record that failed to load from
      // a failed connection or list, which both say Form_Load.
      MOSTRAR_REGISTRO();
    } catch (const data::DbError& e) {
      errorBaseDatos("MOSTRAR-REGISTRO", e);
      close();
      return;
    }
  }
  cargando_ = "N";
}

// Runs for a form that gave up while loading too, so either connection may never have been opened
// when it is closed here.
void FRMEMP::closed() {
  conexion_.close();
  conexionImg_.close();
}

void FRMEMP::SALVAR() {
  const std::string& cod = text("TXT-COD").text();
  // A blank code is refused for new and existing companies alike, and before the zero test below,
  // so blanks get their own message.
  if (cod.find_first_not_of(' ') == std::string::npos) {
    estiloMensaje_ = forms::mb::kCritical;
    mensaje("El Código de la compañía debe ser Diferente de espacios", estiloMensaje_);
    text("TXT-COD").setFocus();
    return;
  }
  // Code 0 means "a new company" to every form: a row under it could never be
  // edited again.
  if (linkageEmpresa().codigo.value() != 0 && frmemp::numero(cod) == 0) {
    estiloMensaje_ = forms::mb::kCritical;
    mensaje("El Código de la compañía debe ser Diferente de cero", estiloMensaje_);
    text("TXT-COD").setFocus();
    return;
  }
  ALMACENAR_TERCEROS();
}

// Returns true, with nothing shown, for a server error whose status is kStatusFailed or
// kStatusTableMissing, and leaves the caller to deal with it. Any other error is shown and gives
// false. Title and style are set before the test, so they are ready for the caller's own message
// in the true case as well.
bool FRMEMP::ERROR_BASE_DATOS(std::string_view metodo, const data::DbError& error) {
  tituloMensaje_ = std::string(data::kErrorTitle);
  estiloMensaje_ = forms::mb::kCritical;
  if (!error.isClientKind() &&
      (error.status() == data::kStatusFailed || error.status() == data::kStatusTableMissing))
    return true;
  mensaje(mensajeError(metodo, error), estiloMensaje_);
  return false;
}

// Unlike ERROR_BASE_DATOS it shows every error it is given and returns nothing, so the caller
// alone decides whether to close. The wording is the shared data::errorMessage, not mensajeError.
void FRMEMP::errorBaseDatos(std::string_view metodo, const data::DbError& error) {
  tituloMensaje_ = std::string(data::kErrorTitle);
  mensaje(data::errorMessage(metodo, error), forms::mb::kCritical);
}

// The title is whatever tituloMensaje_ holds at the call, and it stays set for later messages; the
// style given here replaces the stored one.
void FRMEMP::mensaje(const std::string& texto, int estilo) {
  estiloMensaje_ = estilo;
  forms::msgBox(texto, tituloMensaje_, estilo);
}
