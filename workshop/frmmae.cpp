#include "workshop/frmmae.h"

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::workshop {

using namespace forms;

namespace {

const FRMMAE::Categoria kCategorias[] = {
    {'G', "GRUPOS DE PRODUCTOS", "Nombre", "taller_grupos", "gru_id", "gru_nombre, gru_id",
     "FRMGRUTAL", "BTN-GRU", "taller_grupos",
     "SELECT 1 FROM taller_equipos WHERE empresa = ? AND CAST(NULLIF(eq_grupo, '') AS UNSIGNED) = "
     "? "
     "LIMIT 1",
     "MOSTRAR-LGRU"},
    {'M', "MOTIVOS DE INGRESO A TALLER", "Motivo", "taller_motivos", "mot_id", "mot_motivo, mot_id",
     "FRMMOTIVO", "BTN-MOT", "taller_motivos",
     "SELECT 1 FROM taller_movimiento WHERE empresa = ? AND mov_motivo = ? LIMIT 1",
     "MOSTRAR-LMOT"},
    {'E', "MOTOS/EQUIPOS REGISTRADOS EN TALLER", "Motor / Placa / Serie", "taller_equipos", "eq_id",
     "eq_placa, eq_id", "FRMEQUIPO", "BTN-EQU", "taller_motos",
     "SELECT 1 FROM taller_movimiento WHERE empresa = ? AND mov_placa = ? LIMIT 1", "MOSTRAR-LEQU"},
    {'P', "PARTES DE VEHICULOS/EQUIPOS PARA CONTROL DEL ESTADO",
     "Parte / Elemento del vehiculo o equipo", "taller_partes_estado", "epar_id", "epar_id",
     "FRMESTPAR", "", "",
     "SELECT 1 FROM taller_lestpar WHERE empresa = ? AND lepar_cod = ? LIMIT 1", "MOSTRAR-LEPAR"},
};

constexpr const char* kTituloBuscar = "Teskal - Valida código a buscar";

std::string imagenPlana(const FRMMAE::Categoria& c) {
  return common::picture(std::string(c.imagen) + ".png");
}
std::string imagenSobre(const FRMMAE::Categoria& c) {
  return common::picture(std::string(c.imagen) + "_over.png");
}

// A list row: the description in 1-60, a blank, the code in 62-81, a blank.
std::string filaMaestro(const std::string& descripcion, const std::string& codigo) {
  return records::Text<60>(descripcion).str() + " " + records::Text<20>(codigo).str() + " ";
}
std::string codigoDeFila(const std::string& fila) {
  return records::Text<20>(records::Text<82>(fila).sub(62, 20)).trimmed();
}

// The record is named by work orders: deleting it would leave them naming none.
struct EnUso {};

}  // namespace

FRMMAE::FRMMAE() : Form("FRMMAE") {
  setCaption("Maestros");
  setIcon("Icotaller");
  setSize(900, 560);
  add<Image>("CmImage1", {0, 0, 900, 560}).setPicture("FONDOTALLER3");
  add<Shape>("CmShape1", {190, 4, 700, 520});
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-NUEVO", "&Nuevo", "MNU-ARCHIVO");
  addMenu("MNU-ABRIR", "&Abrir", "MNU-ARCHIVO");
  addMenu("MNU-SEP1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SEP2", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  addMenu("MnuGru", "Grupos de Productos", "MNU-ARCHIVO");
  addMenu("MnuMot", "Motivos de Ingreso", "MNU-ARCHIVO");
  addMenu("MnuEqu", "Motos y Equipos", "MNU-ARCHIVO");
  addMenu("mnuEpar", "&Partes y Estado", "MNU-ARCHIVO");
  addMenu("MNU-EDITAR", "&Editar", "CfMenu1");
  addMenu("MNU-BORRAR", "&Borrar", "MNU-EDITAR");

  add<Label>("LBL-MAE", {200, 10, 560, 24}).setFont({"Arial", 12, true});
  add<Label>("LBL-COD", {200, 44, 100, 20}).setCaption("Código");
  add<Label>("LBL-NOM", {300, 44, 460, 20}).setCaption("Nombre");
  add<ListBox>("LST-MAE", {200, 66, 680, 380}).setFont({"Courier New", 9, false});
  int top = 66;
  for (const auto& [nombre, tip] :
       {std::pair{"BTN-GRU", ""}, std::pair{"BTN-MOT", "Motivos de Ingreso a Taller"},
        std::pair{"BTN-EQU", "Motos y Equipos registrados en Taller"}}) {
    auto& b = add<PictureButton>(nombre, {20, top, 160, 60});
    if (*tip) b.setToolTip(tip);
    top += 70;
  }
  // The category buttons are their pictures alone.
  for (const Categoria& c : kCategorias)
    if (*c.boton) get<PictureButton>(c.boton).setPictures(imagenPlana(c));
  auto& partes = add<CommandButton>("BTN-PARTES", {20, top, 160, 40});
  partes.setCaption("Partes y Estado");
  partes.setToolTip("Partes componentes de equipos y estado de las mismas");

  add<Label>("LblCodigo", {200, 460, 60, 20}).setCaption("Buscar");
  add<Label>("LBL-CODAB", {260, 460, 60, 20}).setCaption("Código");
  add<TextBox>("TXT-CODAB", {320, 458, 160, 22}).setMaxLength(20);
  for (const auto& [nombre, left, tip, imagen] :
       {std::tuple{"CMD-CODAB", 490, "Buscar Registro", "taller_buscar.png"},
        {"CMD-NUEVO", 560, "Nuevo Registro", "taller_nuevo.png"},
        {"CMD-EDITAR", 630, "Editar Registro", "taller_editar.png"},
        {"CMD-BORRAR", 700, "Eliminar Registro", "taller_borrar.png"}}) {
    auto& b = add<PictureButton>(nombre, {left, 452, 60, 40});
    b.setToolTip(tip);
    b.setPictures(common::picture(imagen));
  }
  add<ProgressBar>("pbmae", {200, 500, 680, 14}).setVisible(false);
  add<Label>("LblRegistros", {200, 520, 160, 20}).setCaption("Registros en la Lista");
  add<TextBox>("TxtRegistros", {360, 518, 120, 22}).setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");

  on(Event::Opened, &FRMMAE::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  for (const auto& [boton, menu, letra] : {std::tuple{"BTN-GRU", "MnuGru", 'G'},
                                           {"BTN-MOT", "MnuMot", 'M'},
                                           {"BTN-EQU", "MnuEqu", 'E'},
                                           {"BTN-PARTES", "mnuEpar", 'P'}}) {
    const char l = letra;
    on(boton, Event::Click, [this, l] { cambiarCategoria(l); });
    on(menu, Event::Click, [this, l] { cambiarCategoria(l); });
  }
  for (const char* b : {"BTN-GRU", "BTN-MOT", "BTN-EQU"})
    on(b, Event::MouseMove, [this, b] { VALIDAR_MOUSE_OVER(b); });
  for (const char* c : {"LBL-COD", "LBL-NOM", "LST-MAE", "CmImage1"})
    on(c, Event::MouseMove, [this] { VALIDAR_MOUSE_OVER(""); });
  on("LST-MAE", Event::SelChange, &FRMMAE::seleccion);
  on("LST-MAE", Event::Click, &FRMMAE::seleccion);
  on("LST-MAE", Event::DblClick, [this] { editar(false); });
  on("CMD-EDITAR", Event::Click, [this] { editar(false); });
  on("MNU-ABRIR", Event::Click, [this] { editar(true); });
  on("CMD-NUEVO", Event::Click, [this] { nuevo(false); });
  on("MNU-NUEVO", Event::Click, [this] { nuevo(true); });
  on("CMD-CODAB", Event::Click, &FRMMAE::abrirCodigo);
  on("CMD-BORRAR", Event::Click, &FRMMAE::MENSAJE_BORRAR_REGISTRO);
  on("MNU-BORRAR", Event::Click, &FRMMAE::MENSAJE_BORRAR_REGISTRO);
  on("LST-MAE", Event::KeyDown, [this](EventArgs& e) {
    if (e.keyCode == vk::kDelete) MENSAJE_BORRAR_REGISTRO();
  });
  on("MNU-SALIR", Event::Click, [this] { close(); });
}

const FRMMAE::Categoria& FRMMAE::actual() const {
  for (const Categoria& c : kCategorias)
    if (c.letra == categoria_) return c;
  return kCategorias[0];
}

void FRMMAE::abrir() {
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  if (!common::abrirConexion(*this, conexion_)) return;
  button("BTN-GRU").setFocus();
  cambiarCategoria('G');
}

void FRMMAE::cambiarCategoria(char letra) {
  categoria_ = letra;
  const Categoria& c = actual();
  label("LBL-COD").setCaption("Código");
  label("LBL-NOM").setCaption(c.encabezado);
  label("LBL-MAE").setCaption(c.titulo);
  // The current category's button stays lit; the others keep their pictures
  // until the pointer next moves (VALIDAR_MOUSE_OVER).
  if (*c.boton) get<PictureButton>(c.boton).setPictures(imagenSobre(c));
  llenarLista();
}

void FRMMAE::olvidarSeleccion() {
  posicion_ = 0;
  codigo_.clear();
}

void FRMMAE::llenarLista() {
  auto& lista = list("LST-MAE");
  lista.clear();
  olvidarSeleccion();
  const Categoria& c = actual();
  auto& barra = progress("pbmae");
  barra.setVisible(true);
  try {
    data::Recordset n(conexion_,
                      std::string("SELECT COUNT(*) FROM ") + c.tabla + " WHERE empresa = ?",
                      {empresa_});
    barra.setRange(0, static_cast<int>(std::max<std::int64_t>(1, n[0].int64())));
    barra.setValue(0);
    n.close();
    data::Recordset rs(
        conexion_,
        std::string("SELECT * FROM ") + c.tabla + " WHERE empresa = ? ORDER BY " + c.orden,
        {empresa_});
    for (int i = 1; !rs.eof(); rs.moveNext(), ++i) {
      std::string descripcion;
      switch (c.letra) {
        case 'G':
          descripcion = rs["gru_nombre"].str();
          break;
        case 'M':
          descripcion = rs["mot_motivo"].str();
          break;
        case 'E':
          descripcion = records::Text<20>(rs["eq_motor"].str()).str() + " / " +
                        records::Text<20>(rs["eq_placa"].str()).str();
          break;
        default:
          descripcion = rs["epar_nom"].str();
      }
      lista.addItem(filaMaestro(descripcion, rs[c.clave].str()));
      barra.setValue(i);
    }
  } catch (const data::DbError& e) {
    common::reportDbError(c.listar, e);
  }
  barra.setVisible(false);
}

void FRMMAE::seleccion() {
  const auto& lista = list("LST-MAE");
  if (lista.listIndex() < 0) {
    olvidarSeleccion();
    return;
  }
  posicion_ = lista.position();
  codigo_ = codigoDeFila(lista.list(lista.listIndex()));
}

void FRMMAE::nuevo(bool /*menu*/) { llamar("N", "", 0); }

void FRMMAE::editar(bool /*menu*/) {
  if (posicion_ == 0) return;
  llamar("E", codigo_, posicion_);
}

void FRMMAE::abrirCodigo() {
  const std::string codigo = records::Text<20>(text("TXT-CODAB").text()).trimmed();
  text("TXT-CODAB").setText("");
  if (codigo.empty() || codigo.find_first_not_of('0') == std::string::npos) {
    msgBox("El valor a buscar debe ser diferente de 0 y diferente de espacios", kTituloBuscar,
           mb::kCritical);
    return;
  }
  llamar("E", codigo, 0);
}

void FRMMAE::llamar(const std::string& modo, const std::string& codigo, int fila) {
  variablesAEnviar().modo = modo;
  variablesAEnviar().codigo = codigo;
  variablesAEnviar().ano = fila;
  variablesExternas().clear();
  if (!common::callForm(*this, actual().forma)) return;
  const ResultadoRegistro r(variablesExternas(), ResultadoRegistro::Forma::Maestro);
  const std::string resultado = r.resultado();
  if (resultado != "S" && resultado != "E") return;
  const std::string nueva = records::Text<82>(variablesExternas().sub(1, 82)).str();
  auto& lista = list("LST-MAE");
  if (resultado == "S") {
    lista.addItem(nueva);
    return;
  }
  // A changed record: the row at the position sent goes (none for position
  // 0, a record opened by its code), the answered row goes last, and that
  // position is selected again, now the row that followed.
  const std::string digitos = variablesExternas().sub(84, 4);
  const int n =
      digitos.find_first_not_of("0123456789") == std::string::npos ? std::stoi(digitos) : 0;
  if (n >= 1 && n <= lista.listCount()) lista.removeItem(n - 1);
  lista.addItem(nueva);
  if (n >= 1 && n <= lista.listCount()) {
    lista.setListIndex(n - 1);
    seleccion();
  }
}

void FRMMAE::MENSAJE_BORRAR_REGISTRO() {
  if (posicion_ == 0) return;
  if (msgBox("Está seguro de Borrar el registro ?", "Teskal - Eliminar Registro",
             mb::kYesNo + mb::kQuestion) != mb::kYes)
    return;
  const Categoria& c = actual();
  const std::int64_t clave = std::stoll(codigo_);
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      data::Recordset rs(conexion_,
                         std::string("SELECT 1 FROM ") + c.tabla + " WHERE empresa = ? AND " +
                             c.clave + " = ? FOR UPDATE",
                         {empresa_, clave});
      // Deleted meanwhile: nothing to delete, and its row goes as after a delete.
      if (rs.eof()) return;
      rs.close();
      data::Recordset uso(conexion_, c.enUso, {empresa_, clave});
      if (!uso.eof()) throw EnUso{};
      uso.close();
      conexion_.execute(
          std::string("DELETE FROM ") + c.tabla + " WHERE empresa = ? AND " + c.clave + " = ?",
          {empresa_, clave});
    });
  } catch (const EnUso&) {
    msgBox("El registro está siendo utilizado en órdenes de trabajo y no se puede eliminar",
           "TeskalERP - Valida información", mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    common::reportDbError("PROCESO-BORRAR-REGISTRO", e);
    return;
  }
  list("LST-MAE").removeItem(posicion_ - 1);
  list("LST-MAE").setListIndex(-1);
  olvidarSeleccion();
}

void FRMMAE::VALIDAR_MOUSE_OVER(const char* sobre) {
  // Only the current category's button and the one under the pointer are lit.
  for (const Categoria& c : kCategorias) {
    if (!*c.boton) continue;
    const bool lit = c.letra == categoria_ || std::string_view(sobre) == c.boton;
    get<PictureButton>(c.boton).setPictures(lit ? imagenSobre(c) : imagenPlana(c));
  }
}

}  // namespace teskal::workshop
