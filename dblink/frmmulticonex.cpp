#include "dblink/frmmulticonex.h"

#include <map>

#include "common/forms/pictures.h"
#include "common/session/conexion_settings.h"
#include "common/text/text_routines.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"

namespace teskal::dblink {

using namespace forms;

namespace {

enum Columna { kFila, kActiva, kNombre, kDriver, kServidor, kPuerto, kBaseDatos, kUsuario, kClave };

struct Titulo {
  const char* texto;
  int ancho;  // twips
};
constexpr Titulo kTitulos[] = {
    {"Fila", 495},           {"Activa", 960},    {"Nombre de Conexión", 2445},
    {"Driver", 2700},        {"Servidor", 2280}, {"Puerto", 1125},
    {"Base de Datos", 3105}, {"Usuario", 1755},  {"Contraseña", 1650}};

std::string listaDe(const std::vector<std::string>& items) {
  std::string lista;
  for (const auto& i : items) lista += (lista.empty() ? "" : "|") + i;
  return lista;
}

CamposConexion camposDe(const Grid& g, int fila) {
  return {g.textMatrix(fila, kDriver),  g.textMatrix(fila, kServidor),
          g.textMatrix(fila, kPuerto),  g.textMatrix(fila, kBaseDatos),
          g.textMatrix(fila, kUsuario), g.textMatrix(fila, kClave)};
}

}  // namespace

frmMultiConex::frmMultiConex() : Form("FRMMULTICONEX") {
  setCaption("Conexiones a Bases de Datos TeskalERP - V2.0");
  setSize(940, 420);
  setResizable(false);
  add<Shape>("CmShape1", {8, 8, 924, 44});
  auto& titulo = add<Label>("CmStatic1", {16, 18, 700, 24});
  titulo.setCaption("CONEXIONES A BASES DE DATOS TeskalERP");
  titulo.setFontSize(12);
  titulo.setFontBold(true);
  add<Shape>("CmShape2", {8, 60, 924, 300});

  auto& g = add<Grid>("TABMOV", {16, 68, 908, 284});
  g.setCols(9);
  g.setRows(1);
  g.setEditable(true);
  for (int c = 0; c < 9; ++c) {
    g.setHeader(c, kTitulos[c].texto);
    g.setColWidth(c, kTitulos[c].ancho);
  }
  g.setColType(kFila, Grid::ColType::Number);
  g.setColEditable(kFila, false);
  g.setColType(kActiva, Grid::ColType::CheckBox);
  g.setColAlignment(kServidor, Align::Left);
  // The list offers the drivers; the cell takes any typed one.
  g.setColComboList(kDriver, listaDe({kDrivers.begin(), kDrivers.end()}));
  g.setColComboTyped(kDriver, true);
  g.setColHidden(kUsuario, true);
  g.setColHidden(kClave, true);
  g.setColEditable(kUsuario, false);
  g.setColEditable(kClave, false);

  auto& salvar = add<PictureButton>("CMD-SALVAR", {16, 368, 44, 44});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Guardar conexiones registradas");
  auto& importar = add<PictureButton>("CMD-IMPORTAR", {68, 368, 44, 44});
  importar.setPictures(common::picture("linea_adicionar.png"));
  importar.setToolTip("Importar Conexiones V1.0");
  addMenu("popup1", "");
  addMenu("mnuUsr", "Actualizar Usuario y Contraseña", "popup1");

  on(Event::Opened, &frmMultiConex::CARGAR);
  on("CMD-SALVAR", Event::Click, &frmMultiConex::SALVAR);
  on("CMD-IMPORTAR", Event::Click, &frmMultiConex::IMPORTAR);
  on("mnuUsr", Event::Click, &frmMultiConex::USUARIO);
  on("TABMOV", Event::MouseUp, [this](EventArgs& e) {
    if (e.button == mouse::kRight) popupMenu("Popup1");
  });
  on("TABMOV", Event::AfterEdit, &frmMultiConex::cambiada);
  on("TABMOV", Event::KeyUp, &frmMultiConex::tecla);
}

// The file the main program reads; a missing one is made empty, one that
// cannot be used is told and the program ends, so nothing unseen is
// written over.
void frmMultiConex::CARGAR() {
  Grid& g = grid("TABMOV");
  g.setRows(1);
  activa_ = 0;
  archivo_ = common::archivoDeConexiones(common::carpetasDeConexion());
  std::vector<common::TeskalCONEXV2_T> registros;
  std::string error;
  os::FileStatus st = common::leerRegistros(archivo_, registros, error);
  if (st == "35" && common::escribirRegistros(archivo_, {}, error, os::Existing::Keep))
    st = common::leerRegistros(archivo_, registros, error);
  if (!st.ok()) {
    msgBox(error, kTitulo, mb::kCritical);
    close();
    return;
  }
  for (const auto& r : registros) {
    const int fila =
        agregar(r.activo.str(), common::sinBlancosFinales(r.nombre.str()), decodificar(r));
    if (r.activo == "1") activa_ = fila;
  }
}

int frmMultiConex::agregar(const std::string& activa, const std::string& nombre,
                           const CamposConexion& c) {
  Grid& g = grid("TABMOV");
  const int fila = g.rows();
  g.setRows(fila + 1);
  g.setTextMatrix(fila, kFila, std::to_string(fila));
  g.setTextMatrix(fila, kActiva, activa);
  g.setTextMatrix(fila, kNombre, nombre);
  g.setTextMatrix(fila, kDriver, c.driver);
  g.setTextMatrix(fila, kServidor, c.servidor);
  g.setTextMatrix(fila, kPuerto, c.puerto);
  g.setTextMatrix(fila, kBaseDatos, c.basedatos);
  g.setTextMatrix(fila, kUsuario, c.usuario);
  g.setTextMatrix(fila, kClave, c.clave);
  return fila;
}

// Every row, by its number (a later row with the same number replaces the
// earlier), written whole: the old file stays as it was on any failure.
void frmMultiConex::SALVAR() {
  const Grid& g = grid("TABMOV");
  if (g.rows() <= 1) return;
  std::map<std::string, common::TeskalCONEXV2_T> porFila;
  for (int fila = 1; fila < g.rows(); ++fila) {
    const CamposConexion c = camposDe(g, fila);
    if (std::string problema = revisar(c); !problema.empty()) {
      msgBox("Conexión de la fila " + std::to_string(fila) + ": " + problema, kTitulo,
             mb::kCritical);
      return;
    }
    common::TeskalCONEXV2_T r;
    records::Digits<9> numero;
    numero = g.value(fila, kFila);
    r.llave = numero.str();
    r.activo = std::to_string(g.value(fila, kActiva).abs().truncate(0).toInt64() % 10);
    r.nombre = g.textMatrix(fila, kNombre);
    codificar(c, r);
    porFila[r.llave.str()] = r;
  }
  std::vector<common::TeskalCONEXV2_T> registros;
  for (auto& [fila, r] : porFila) registros.push_back(r);
  std::string error;
  if (!common::escribirRegistros(archivo_, registros, error)) {
    msgBox(error, kTitulo, mb::kCritical);
    return;
  }
  msgBox("Se ha actualizado el archivo de conexiones", "Teskal - Valida actualización de registros",
         mb::kInformation);
}

// A first-generation file as a new row, unnamed and inactive; it reaches
// the settings file with the next save.
void frmMultiConex::IMPORTAR() {
  const std::string nombre = openFileDialog("", kFiltro, archivo_.parent_path().string());
  if (nombre.empty()) return;
  common::TeskalCONEX_T v1;
  std::string error;
  os::FileStatus st = common::leerRegistroV1(nombre, v1, error);
  if (st == "23") return;
  if (!st.ok()) {
    msgBox(error, kTitulo, mb::kCritical);
    return;
  }
  agregar("0", "", decodificar(v1));
}

// The dialog starts from the row's own values, so closing it by its frame
// leaves the row as it was.
void frmMultiConex::USUARIO() {
  Grid& g = grid("TABMOV");
  const int fila = g.row();
  if (fila < 1 || fila > g.rows() - 1) return;
  LK_USUARIOS_T& lk = lkUsuarios();
  lk.usuario = g.textMatrix(fila, kUsuario);
  lk.clave = g.textMatrix(fila, kClave);
  call("FRMUSR", kLibrary);
  g.setTextMatrix(fila, kUsuario, lk.usuario.trimmed());
  g.setTextMatrix(fila, kClave, lk.clave.trimmed());
}

// The user's change of any cell (ticking or clearing a box too) makes its
// row the active one, and the one remembered before no longer.
void frmMultiConex::cambiada(EventArgs& e) {
  Grid& g = grid("TABMOV");
  if (e.row < 1 || e.row > g.rows()) return;
  if (activa_ > 0) g.setTextMatrix(activa_, kActiva, "0");
  g.setTextMatrix(e.row, kActiva, "1");
  activa_ = e.row;
}

void frmMultiConex::tecla(EventArgs& e) {
  Grid& g = grid("TABMOV");
  if (e.keyCode == vk::kInsert) {
    const int fila = agregar("0", "", {"", "", "", "", usuarioPorDefecto(), clavePorDefecto()});
    g.setRow(fila);
  } else if (e.keyCode == vk::kDelete) {
    borrar();
  }
}

// The current row goes without asking; the rows are numbered again and the
// last one still ticked is remembered as the active one.
void frmMultiConex::borrar() {
  Grid& g = grid("TABMOV");
  const int fila = g.row();
  if (fila < 1 || fila >= g.rows()) return;
  if (fila == activa_) activa_ = 0;
  g.removeRow(fila);
  for (int i = 1; i < g.rows(); ++i) {
    if (g.textMatrix(i, kActiva) == "1") activa_ = i;
    g.setTextMatrix(i, kFila, std::to_string(i));
  }
}

}  // namespace teskal::dblink
