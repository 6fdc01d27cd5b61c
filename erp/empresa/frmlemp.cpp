/*
 * Fills a grid with the companies the session's user may enter and copies the selected row into
 * the linkage records that other forms read. Opening connects to the main database and the image
 * bank, loads the list and, for a restricted user with a branch, the branch combo; a later
 * activation loads the list again. The grid cells are the source of a choice: the buttons first
 * move the selected row into the member fields and records, then act. Accepting marks the record
 * "S", rebuilds the session's connection text for a "Remota" company and closes the form.
 */
#include "erp/empresa/frmlemp.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "common/forms/image_bank.h"
#include "common/forms/item_fijo.h"
#include "common/forms/pictures.h"
#include "common/session/session_records.h"
#include "common/session/user_id.h"
#include "erp/erp_forms.h"
#include "erp/menu/leer_conexion.h"
#include "platform/data/connection_text.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/os/paths.h"
#include "platform/os/secret_box.h"
#include "platform/records/mask.h"

using namespace teskal;
using forms::Align;
using forms::Event;

namespace {

constexpr int kAltoConSucursal = 5300;  // twips
constexpr int kAltoSinSucursal = 6600;

// An entry's position is the column number that llenarLista writes and MOVER_DATOS_EMPRESA reads,
// so moving or inserting an entry means changing those numbers too. The fourth value hides the
// column; a hidden cell such as 8 (Servidor) still carries data for the move.
constexpr forms::GridColumn kColumnas[] = {
    {"Código", 825, "", false, Align::Right},
    {"Nombre de la Compañía", 5595, "", false, Align::Left},
    {"Nit", 1605, "", false, Align::Right},
    {"DV", 285, "", false, Align::Center},
    {"Tipo", 1125, "", false, Align::Left},
    {"Norma", 840, "", false, Align::Left},
    {"logoid", 660, "", true, Align::Left},
    {"Tipocon", 1275, "", false, Align::Left},
    {"Servidor", 1800, "", true, Align::General},
    {"Puerto", 960, "", true, Align::General},
    {"Database", 960, "", true, Align::General},
    {"UID", 960, "", true, Align::General},
    {"PWD", 975, "", true, Align::General},
    {"Codremoto", 960, "", true, Align::General},
    {"Color", 960, "", false, Align::General},
    {"Imagen", 4005, "", false, Align::General},
};

void mostrarError(const char* metodo, const data::DbError& e) {
  forms::msgBox(data::errorMessage(metodo, e), std::string(data::kErrorTitle),
                forms::mb::kCritical);
}

// Cuts to N characters through a fixed-width field, then drops the padding. The widths match the
// members the cells are later moved into: a 78-character name leaves corto<70> as its first 70.
template <std::size_t N>
std::string corto(const std::string& s) {
  return records::Text<N>(s).trimmed();
}

}  // namespace

FRMLEMP::FRMLEMP() : Form("FRMLEMP") {
  using namespace forms;
  setLibrary(erp::kLibrary);
  setCaption("Usuario : ");
  setSize(860, 530);
  setResizable(false);

  add<Label>("STXT-EMP", {10, 8, 400, 18}).setCaption("EMPRESAS EN EL SISTEMA");
  auto& tabla = add<Grid>("TABMOV", {10, 30, 840, kAltoSinSucursal / kTwipsPerPixel});
  setColumns(tabla, kColumnas);
  // The header row alone is the empty state of the grid. Companies start at row 1, hence the row()
  // < 1 tests below.
  tabla.setRows(1);
  tabla.setFixedRows(1);
  tabla.setSelectionMode(Grid::SelectionMode::ByRow);
  tabla.setEditable(false);

  add<Label>("LblSuc", {10, 395, 130, 18}).setCaption("Seleccione Sucursal");
  auto& suc = add<ComboBox>("CboSuc", {140, 392, 360, 24});
  suc.setToolTip("Seleccione la sucursal fija para procesos de ventas");

  struct Boton {
    const char* nombre;
    const char* dibujo;
    const char* ayuda;
  };
  const Boton botones[] = {
      {"CMD-MANTENER", "empresa_ingresar.png", "Ingresa al sistema con la compañía seleccionada"},
      {"CMD-NUEVO", "linea_adicionar.png", "Crear nueva compañía"},
      {"CMD-EDITAR", "linea_modificar.png", "Modificar información de la compañía seleccionada"},
      {"CMD-BORRAR", "linea_retirar.png", "Eliminar la compañía seleccionada"},
      {"CMD-USUARIOS", "empresa_usuarios.png", "Mantenimiento de Usuarios y permisos"},
      {"CMD-CLAVE", "candado.png", "Cambiar su contraseña"},
  };
  // Buttons are 40 wide and step by 48, so they stand at 10, 58, 106, 154, 202 and 250.
  int left = 10;
  for (const auto& b : botones) {
    auto& boton = add<PictureButton>(b.nombre, {left, 482, 40, 34});
    boton.setPictures(common::picture(b.dibujo));
    boton.setToolTip(b.ayuda);
    left += 48;
  }
  // Decoration around the list.
  add<Label>("LBL-ESTADO", {520, 395, 330, 18});
  add<Shape>("CmShape1", {6, 26, 848, 2});
  add<Shape>("CmShape2", {6, 474, 848, 2});
  // The form deletes no company: the button is laid out but not offered.
  button("CMD-BORRAR").setEnabled(false);

  on(Event::Opened, &FRMLEMP::opened);
  on(Event::Activated, &FRMLEMP::activado);
  on(Event::Closed, &FRMLEMP::closed);
  // Both ways of accepting meet in aceptar; the flag decides whether the row is checked before or
  // after its data is moved.
  on("TABMOV", Event::DblClick, [this] { aceptar(true); });
  on("CMD-MANTENER", Event::Click, [this] { aceptar(false); });
  on("CMD-NUEVO", Event::Click, &FRMLEMP::nuevo);
  on("CMD-EDITAR", Event::Click, &FRMLEMP::editar);
  on("CMD-USUARIOS", Event::Click, &FRMLEMP::usuarios);
  on("CMD-CLAVE", Event::Click, &FRMLEMP::clave);
  on("CboSuc", Event::SelChange, &FRMLEMP::CboSuc_Click);
}

// Looks at the branch copied at opening, since CboSuc_Click overwrites the one in the linkage.
bool FRMLEMP::conSucursal() const {
  return linkageUsuario().tipo == "U" && !sucursalUsuario_.isBlank();
}

void FRMLEMP::opened() {
  try {
    conexion_.open(conexionAdo().str());
    conexionImg_.open(conexionImg().str());
  } catch (const data::DbError& e) {
    // Without its connections the form has nothing to offer: no company is chosen.
    mostrarError("Conecta al Servidor", e);
    linkageEmpresa().elegida = "N";
    close();
    return;
  }
  sucursalUsuario_ = linkageDefaultInv().sucursal;
  // Stays "N" until aceptar changes it, so closing the window any other way reports that no
  // company was chosen.
  linkageEmpresa().elegida = "N";
  const auto& usuario = linkageUsuario();
  // The id is a padded field, cut at its first blank; when there is none, find gives npos and
  // substr keeps the whole id.
  const std::string id = usuario.usuario.str();
  setCaption("Usuario : " + id.substr(0, id.find(' ')) + " - " + usuario.nombre.str());

  // Has to come before the branch combo is filled: it puts the first company's code in the
  // linkage, and the branch query reads it there.
  MOSTRAR_LISTA_EMPRESAS();

  auto& tabla = grid("TABMOV");
  if (usuario.tipo == "U") {
    for (const char* b : {"CMD-NUEVO", "CMD-EDITAR", "CMD-BORRAR", "CMD-USUARIOS"})
      button(b).setVisible(false);
  }
  const bool sucursal = conSucursal();
  tabla.setHeight((sucursal ? kAltoConSucursal : kAltoSinSucursal) / forms::kTwipsPerPixel);
  label("LblSuc").setVisible(sucursal);
  combo("CboSuc").setVisible(sucursal);
  // Once, for the first company listed, whichever company is entered later.
  if (sucursal) MOSTRAR_CBOSUCURSALES();
}

// Runs again when a called form returns, so its changes show in the list. The selection goes back
// to row 1. The test skips the reading when opening the connections failed.
void FRMLEMP::activado() {
  if (conexion_.isOpen()) MOSTRAR_LISTA_EMPRESAS();
}

void FRMLEMP::closed() {
  conexion_.close();
  conexionImg_.close();
}

Decimal FRMLEMP::numero(int row, int col) const {
  return Decimal::parse(grid("TABMOV").textMatrix(row, col)).value_or(Decimal()).truncate(0);
}

void FRMLEMP::MOSTRAR_LISTA_EMPRESAS() {
  try {
    llenarLista();
  } catch (const data::DbError& e) {
    mostrarError("Lista de Empresas", e);
  }
}

// Rebuilds the grid from nothing, clears the fields of the former selection and selects the first
// company. Database errors pass up to MOSTRAR_LISTA_EMPRESAS, which shows them.
void FRMLEMP::llenarLista() {
  auto& tabla = grid("TABMOV");
  tabla.setRows(1);
  const auto& usuario = linkageUsuario();
  data::Recordset rs;
  if (usuario.tipo == "U") {
    // The condition on usu_permisos drops companies without an 'emp' right for this user, in spite
    // of the left join. Each matching right gives a row, so two rights for one company list it
    // twice.
    rs.open(conexion_,
            "select vempresas.* from vempresas left join usu_permisos on vempresas.cod = "
            "usu_permisos.empresa where usu_permisos.op_tipo = 'emp' and usu_permisos.id = ?",
            {common::normalUserId(usuario.usuario.str())});
  } else {
    rs.open(conexion_, "select * from vempresas");
  }
  const auto carpetaLogos = os::sharedTempFolder("teskalimg");
  int fila = 0;
  for (; !rs.eof(); rs.moveNext()) {
    ++fila;
    tabla.setRows(fila + 1);
    auto poner = [&](int col, std::string texto) { tabla.setTextMatrix(fila, col, texto); };
    poner(0, std::to_string(rs["cod"].int64()));
    poner(1, corto<70>(rs["nombre"].str()));
    // The tax id read as 18 digits, shown by its last 14.
    poner(2, std::to_string(rs["nit"].int64() % 100000000000000LL));
    poner(3, std::to_string(rs["dv"].int64()));
    poner(4, corto<20>(rs["tipo"].str()));
    poner(5, corto<5>(rs["tipo_ctb"].str()));
    poner(6, std::to_string(rs["emp_logoid"].int64()));
    poner(7, corto<10>(rs["tipoconex"].str()));
    poner(8, corto<90>(rs["servidor"].str()));
    poner(9, corto<10>(rs["puerto"].str()));
    poner(10, corto<50>(rs["basedatos"].str()));
    poner(11, corto<20>(rs["usuario"].str()));
    // The remote password is never listed: CAMBIAR_CONEXION_ADO asks for it.
    poner(13, std::to_string(rs["codremota"].int64()));
    // Narrowed to 32 signed bits, so a negative colour such as -2 keeps its sign in the cell and
    // in the later move.
    const auto color = static_cast<std::int32_t>(rs["emp_color"].int64());
    poner(14, std::to_string(color));
    const std::string logotipo = common::imageFileName(rs["logotipo"].str());
    // Without a file name the cell stays empty rather than naming the folder itself. The file is
    // written there by SACAR_LOGO_EMPRESA, once the row is moved.
    poner(15, logotipo.empty() ? std::string() : corto<512>((carpetaLogos / logotipo).string()));
    // The colour cell is a swatch of the company colour.
    tabla.setCellBackColor(fila, 14, forms::fromBgr(color));
    tabla.setCellForeColor(fila, 14, forms::fromBgr(color));
  }
  rs.close();

  // These held a row of the former list. Left at blank and zero, they let editar see that nothing
  // is selected when the new list is empty.
  nombre_.clear();
  nit_.clear();
  dv_.clear();
  codigo_.clear();
  tipo_.clear();
  tipoConexion_.clear();
  servidor_.clear();
  puerto_.clear();
  baseDatos_.clear();
  usuarioBd_.clear();
  codigoRemoto_.clear();
  tipoCtb_.clear();
  logoId_.clear();
  color_ = 0;
  logo_.clear();

  // An empty list leaves the code already in the linkage as it was.
  if (fila > 0) {
    tabla.setRow(1);
    linkageEmpresa().codigo = numero(1, 0);
  }
}

// Copies the selected row to the member fields, from there to the three linkage records, and
// exports the logo. Without a selected row the fields and records keep what they had.
void FRMLEMP::MOVER_DATOS_EMPRESA() {
  std::error_code ec;
  os::makeSharedTempFolders(ec);  // a folder that cannot be made is passed over

  const auto& tabla = grid("TABMOV");
  const int fila = tabla.row();
  if (fila < 1) return;
  auto celda = [&](int col) { return tabla.textMatrix(fila, col); };
  nombre_ = celda(1);
  codigo_ = numero(fila, 0);
  tipo_ = celda(4);
  records::Digits<14> nit;
  // The mask is 20 characters wide with zeros suppressed: 1234567 becomes eleven blanks and
  // "1,234,567", and zero becomes all blanks.
  nit = numero(fila, 2);
  nit_ =
      records::formatMask(Decimal(static_cast<std::int64_t>(nit.value())), "ZZZZ,ZZZ,ZZZ,ZZZ,ZZZ");
  dv_ = numero(fila, 3);
  tipoCtb_ = celda(5);
  logoId_ = numero(fila, 6);
  tipoConexion_ = celda(7);
  servidor_ = celda(8);
  puerto_ = celda(9);
  baseDatos_ = celda(10);
  usuarioBd_ = celda(11);
  codigoRemoto_ = numero(fila, 13);
  color_ = static_cast<std::int32_t>(numero(fila, 14).toInt64());
  logo_ = celda(15);

  auto& logo = linkageLogoEmpresa();
  logo.ruta = logo_;
  logo.color = color_;
  auto& empresa = linkageEmpresa();
  empresa.nombre = nombre_;
  empresa.texto.clear();
  empresa.codigo = codigo_;
  empresa.tipo = tipo_;
  empresa.tipo_ctb = tipoCtb_;
  auto& otros = linkageOtrosEmpresa();
  otros.nit = nit_;
  otros.dv = dv_;

  SACAR_LOGO_EMPRESA();
}

void FRMLEMP::SACAR_LOGO_EMPRESA() {
  const int fila = grid("TABMOV").row();
  if (fila < 1) return;
  records::Digits<9> id;  // the picture's id is the last nine digits of the logo id
  // An eleven-digit logo id such as 12345678901 is looked up as 345678901.
  id = numero(fila, 6);
  common::exportImage(conexionImg().str(), os::sharedTempFolder("teskalimg"),
                      static_cast<std::uint32_t>(id.value()));
}

void FRMLEMP::MOSTRAR_CBOSUCURSALES() {
  try {
    llenarSucursales();
  } catch (const data::DbError& e) {
    mostrarError("Lista de Sucursales", e);
  }
}

// Fills the combo and selects the user's present branch. It relies on LINKAGE-EMPRESA already
// holding the code of the company wanted.
void FRMLEMP::llenarSucursales() {
  auto& suc = combo("CboSuc");
  suc.clear();
  // The company in LINKAGE-EMPRESA: at the opening, the first one listed.
  data::Recordset rs(conexion_, "SELECT * FROM mae_sucursales WHERE empresa = ?",
                     {static_cast<std::int64_t>(linkageEmpresa().codigo.value())});
  int cuenta = 0;
  // A position counted from 1, not an index; it stays 0 when no branch has the user's code.
  int elegida = 0;
  // The branch's name in 1-100 and its code in 101-105; the code is kept
  // with the item too, for the choice.
  for (; !rs.eof(); rs.moveNext()) {
    const records::Text<5> cod(rs["cod"].str());
    suc.addNamed(
        common::itemFijo({{1, records::Text<100>(rs["nombre"].str()).str()}, {101, cod.str()}}),
        cod.str());
    ++cuenta;
    // Both sides are padded to five characters, so a shorter code still compares equal.
    if (cod.str() == linkageDefaultInv().sucursal.str()) elegida = cuenta;
  }
  rs.close();
  if (cuenta > 0) suc.select(elegida);
}

void FRMLEMP::CboSuc_Click() {
  auto& suc = combo("CboSuc");
  if (suc.listIndex() < 0) return;
  linkageDefaultInv().sucursal = suc.selectedCode();
}

// Ends the choice. The button moves the data before checking the row, the double click after it,
// so with no row only the button touches the company record.
void FRMLEMP::aceptar(bool dobleClick) {
  auto& empresa = linkageEmpresa();
  if (!dobleClick) {
    MOVER_DATOS_EMPRESA();
    // With no row selected the move returned early, and these lines then put the blank name and
    // zero code in the record.
    empresa.nombre = nombre_;
    empresa.texto.clear();
    empresa.codigo = codigo_;
  }
  if (grid("TABMOV").row() < 1) {
    forms::msgBox("Debe seleccionar una empresa", "Teskal - Valida Entrada", forms::mb::kCritical);
    return;
  }
  empresa.elegida = "S";
  if (dobleClick) MOVER_DATOS_EMPRESA();
  // Must follow the move, which sets the connection fields and the local code that the switch
  // replaces. The comparison heeds case: "REMOTA" does not switch.
  if (tipoConexion_ == "Remota") CAMBIAR_CONEXION_ADO();
  close();
}

// With a library name the form is opened beside this one; without it, the form is called from this
// form's own library.
void FRMLEMP::llamar(const char* form, const char* library) {
  // A form that cannot be opened leaves the choice as it was, without a word.
  if (*library)
    open(form, library);
  else
    call(form);
}

void FRMLEMP::nuevo() {
  MOVER_DATOS_EMPRESA();
  // Set after the move, which has just written the selected company's code. Zero tells the company
  // form that there is no company to load yet.
  linkageEmpresa().codigo = 0;
  llamar("FRMEMP");
}

void FRMLEMP::editar() {
  MOVER_DATOS_EMPRESA();
  // Repeats the move's own assignment when a row is selected; with none, it puts the zero code in
  // the record before the refusal.
  linkageEmpresa().codigo = codigo_;
  if (codigo_.value() == 0) {
    forms::msgBox("Debe seleccionar una empresa a Editar datos", "Teskal - Valida Entrada",
                  forms::mb::kCritical);
    return;
  }
  llamar("FRMEMP");
}

void FRMLEMP::usuarios() {
  MOVER_DATOS_EMPRESA();
  llamar("FRMMANUSR", "USERDESK.DLL");
}

void FRMLEMP::clave() {
  MOVER_DATOS_EMPRESA();
  llamar("FRMCAMBIOCLAVE");
}

// Replaces the session's connection text, so connections opened from it afterwards reach the
// company's server. This form's own connection was opened earlier and still serves the password
// query below.
void FRMLEMP::CAMBIAR_CONEXION_ADO() {
  // The session's driver clause, then the remote company's values in their
  // order, each one value of the text whatever it holds, and "OPTION=3" last.
  const std::string sesion = conexionAdo().str();
  std::string clausula;
  try {
    const data::ConnectionText actual = data::parseConnectionText(sesion);
    if (!actual.driver.empty()) clausula = data::formatDriver(actual);
  } catch (const data::DbError&) {
    // Not a text the writer wrote: its start is taken as it stands.
  }
  if (clausula.empty()) {
    constexpr std::size_t kLargoClausula = 100;
    // A text without a semicolon makes find return npos, and min then takes the whole of it.
    // "SERVER=otro;PORT=1" gives "SERVER=otro;" as the clause.
    const std::string inicio = sesion.substr(0, std::min(sesion.find(';'), sesion.size()));
    clausula = records::Text<kLargoClausula>(inicio).trimmed() + ";";
  }
  // From here the record carries the company's code on the remote server, while codigo_ keeps the
  // local one, which the password query needs.
  linkageEmpresa().codigo = codigoRemoto_;
  std::string clave;
  // Kept sealed, readable only by those who may enter the company.
  try {
    data::Recordset rs(conexion_, "CALL SP_CLAVE_EMPRESA(?)",
                       {static_cast<std::int64_t>(codigo_.value())});
    // No row, or a secret that does not open, leaves the password empty.
    if (!rs.eof()) clave = os::openSecret(rs[0].str()).value_or("");
  } catch (const data::DbError& e) {
    mostrarError("Clave de la Empresa", e);
  }
  // The fields are padded, so each is trimmed first. formatKeyword encloses a value holding a
  // semicolon in braces, which keeps it from starting another keyword.
  conexionAdo().texto = clausula + data::formatKeyword("SERVER", servidor_.trimmed()) +
                        data::formatKeyword("PORT", puerto_.trimmed()) +
                        data::formatKeyword("DATABASE", baseDatos_.trimmed()) +
                        data::formatKeyword("UID", usuarioBd_.trimmed()) +
                        data::formatKeyword("PWD", clave) + "OPTION=3";
}
