// FRMMAE: the controls and their events, the start-up, the activation after a
// record form has closed, and the close.
#include "masters/frmmae.h"

#include <ctime>
#include <exception>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/session/version_programa.h"
#include "platform/data/recordset.h"
#include "platform/data/server_clock.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/objects/object.h"

using namespace teskal;
using forms::Event;
using masters::Categoria;

namespace {

// A category or command button: its place, its picture and its tip.
struct Boton {
  const char* nombre;
  int left, top;
  const char* imagen;  // under pictures/, with a grey twin "<imagen>_gris.png"
  const char* tip = "";
  bool visible = true;
};
constexpr int kAncho = 150, kAlto = 30;
const Boton kBotones[] = {
    {"AMCButton1", 10, 95, "mae_puc"},
    {"AMCButton2", 10, 130, "mae_comctb"},
    {"AMCButton3", 10, 165, "mae_terceros"},
    {"AMCButton4", 10, 200, "mae_sucursales"},
    {"AMCButton5", 10, 235, "mae_centros"},
    {"AMCButton11", 10, 270, "mae_proyectos"},
    {"AMCButton6", 10, 330, "mae_adicionar", "Adicionar Nuevo Registro"},
    {"AMCButton7", 10, 365, "mae_editar", "Editar Registro"},
    {"AMCButton8", 10, 400, "mae_eliminar", "Eliminar registro"},
    {"CMD-PUCLEG", 10, 445, "mae_pucleg", "Puc Estándar", false},
    {"CMD-INMWIZ", 10, 480, "mae_inmwiz", "Asistente creación de inmuebles", false},
    {"AMCButton9", 800, 95, "mae_cominv"},
    {"AMCButton10", 800, 130, "mae_comfac"},
    {"AMCButton12", 800, 165, "mae_bodegas"},
    {"AMCButton13", 800, 200, "mae_zonas"},
    {"AMCButton14", 800, 235, "mae_familias"},
    {"AMCButton15", 800, 270, "mae_grupos"},
    {"AMCButton16", 800, 305, "mae_subgrupos"},
    {"AMCButton17", 800, 340, "mae_productos"},
    {"AMCButton18", 800, 375, "mae_iva"},
    {"AMCButton22", 800, 410, "mae_ico", "Tarifas Impuesto Nacional al Consumo"},
    {"AMCButton30", 800, 445, "mae_tributos", "Trbutos"},
    // Placed by the start-up, by company kind.
    {"AMCButton26", 800, 480, "mae_estados", "Administración de estados de producción", false},
    {"AMCButton19", 800, 515, "mae_puntosventa", "", false},
    {"AMCButton20", 800, 515, "mae_contratos", "", false},
    {"AMCButton21", 800, 515, "mae_instrumental", "", false},
    {"AMCButton27", 800, 515, "mae_gds", "Sistemas Globales de Distribución", false},
    {"AMCButton28", 800, 550, "mae_tiposviaje", "Tipos de Viaje", false},
    {"AMCButton29", 800, 585, "mae_destinos", "Destinos", false},
    // Condominium and tax forms: shown by design, below every button the
    // start-up may place.
    {"AMCButton23", 800, 620, "mae_coeficientes", "Maestro de Modelos de Inmuebles y Coeficientes"},
    {"AMCButton24", 800, 655, "mae_inmuebles", "Maestro de Inmuebles"},
    {"AMCButton25", 800, 690, "mae_tributaria", "Maestro de parámetros y formularios tributarios"},
};

// The access asked at start-up for each category button (blank action).
struct Acceso {
  const char* opcion;
  std::initializer_list<const char*> botones;
};
const Acceso kAccesos[] = {
    {"11", {"AMCButton1"}},  {"12", {"AMCButton2"}},  {"13", {"AMCButton3"}},
    {"14", {"AMCButton4"}},  {"15", {"AMCButton5"}},  {"16", {"AMCButton11"}},
    {"17", {"AMCButton9"}},  {"18", {"AMCButton10"}}, {"19", {"AMCButton12"}},
    {"1A", {"AMCButton13"}}, {"1B", {"AMCButton14"}}, {"1C", {"AMCButton15"}},
    {"1D", {"AMCButton16"}}, {"1E", {"AMCButton17"}}, {"1F", {"AMCButton18", "AMCButton30"}},
    {"1H", {"AMCButton25"}}, {"1I", {"AMCButton19"}}, {"1K", {"AMCButton26"}},
};

struct Menu {
  const char* nombre;
  const char* caption;
  const char* padre;
};
const Menu kMenu[] = {
    {"MNU-ARCHIVO", "&Archivo", "CfMenu1"},
    {"MNU-NUEVO", "&Nuevo", "MNU-ARCHIVO"},
    {"MNU-ABRIR", "&Abrir", "MNU-ARCHIVO"},
    {"Separator1", "-", "MNU-ARCHIVO"},
    {"MNU-SALIR", "&Salir", "MNU-ARCHIVO"},
    {"MNU-EDITAR", "&Editar", "CfMenu1"},
    {"MNU-BORRAR", "&Borrar", "MNU-EDITAR"},
    {"MnuHerra", "Herramientas", "CfMenu1"},
    {"MnuBarras", "Captura Códigos de Barras", "MnuHerra"},
    {"Menu1", "", "MnuHerra"},
    {"MnuLumbWeb", "Generar Contratos para WEB", "MnuHerra"},
    {"MnuActPV", "Actualiza Precios de Venta", "MnuHerra"},
    {"MnuMargen", "Márgen sobre costo última compra", "MnuActPV"},
    {"MnuPreXls", "Toma precios de archivo Excel", "MnuActPV"},
    {"mnuCopPuc", "Copia Cuentas a otro año", "MnuHerra"},
    {"MnuCopParam", "Copia parámetros puc año", "MnuHerra"},
};

}  // namespace

FRMMAE::FRMMAE() : Form("FRMMAE") {
  setCaption("Maestros");
  setIcon("ICOMAE");
  setSize(960, 730);
  setResizable(false);
  declararControles();
  declararMenu();

  on(Event::Opened, &FRMMAE::abierto);
  on(Event::Activated, &FRMMAE::activado);
  on(Event::Closed, &FRMMAE::cerrado);
  for (const Categoria& c : masters::categorias()) {
    if (c.especial)
      on(std::string(c.boton), Event::Click, [this, &c] { elegirEspecial(c); });
    else
      on(std::string(c.boton), Event::Click, [this, &c] { elegir(c); });
  }
  for (const char* n : {"AMCButton6", "MNU-NUEVO"}) on(n, Event::Click, &FRMMAE::adicionar);
  for (const char* n : {"AMCButton7", "MNU-ABRIR"}) on(n, Event::Click, &FRMMAE::editar);
  on("TAB-MAE", Event::DblClick, &FRMMAE::editar);
  // A click on the heading row sorts the list by that column, ascending (the
  // grid setting the heading's click turns on).
  on("TAB-MAE", Event::Click, [this] {
    auto& g = grid("TAB-MAE");
    if (g.row() == 0) g.sort(g.col(), true);
  });
  on("CMD-CODAB", Event::Click, &FRMMAE::abrirCodigo);
  on("CMD-PUCLEG", Event::Click, &FRMMAE::pucEstandar);
  for (const char* n : {"AMCButton8", "MNU-BORRAR"})
    on(n, Event::Click, &FRMMAE::MENSAJE_BORRAR_REGISTRO);
  on("TAB-MAE", Event::KeyUp, [this](forms::EventArgs& e) {
    if (e.keyCode == forms::vk::kDelete) MENSAJE_BORRAR_REGISTRO();
  });
  for (const char* n : {"OptCod", "OptNom"}) on(n, Event::Click, &FRMMAE::listarActual);
  on("CBO-CAT", Event::SelChange, &FRMMAE::cambioCboCat);
  for (const char* n : {"CBO-CAT1", "CBO-CAT2"}) on(n, Event::SelChange, &FRMMAE::MOSTRAR_LPRO);
  on("TXT-ANO", Event::Return, &FRMMAE::salidaAno);
  on("TXT-CODAB", Event::Return, &FRMMAE::salidaCodigo);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("MnuLumbWeb", Event::Click, &FRMMAE::exportarContratos);
  on("MnuBarras", Event::Click, [this] { common::callForm(*this, "FRMMAEBARRAS"); });
  on("MnuMargen", Event::Click, [this] { common::callForm(*this, "FRMPRECIOSMARGEN"); });
  on("MnuPreXls", Event::Click, [this] { common::callForm(*this, "FRMPRECIOSEXCEL"); });
  on("CMD-INMWIZ", Event::Click, [this] { common::callForm(*this, "FRMMAEINMWZ"); });
  for (const char* n : {"mnuCopPuc", "MnuCopParam"}) {
    const char* modo = std::string_view(n) == "mnuCopPuc" ? "cpc" : "cpp";
    on(n, Event::Click, [this, modo] {
      linkageCopiaPuc().modo = modo;
      linkageAnoPuc().ano = anoDeLaCaja();
      common::callForm(*this, "FRMCOPPUC");
    });
  }
}

void FRMMAE::declararControles() {
  using namespace forms;
  auto& version = add<Label>("lblversion", {500, 5, 100, 18});
  version.setCaption(common::kVersionPrograma);
  version.setVisible(false);
  // Decoration: the panels behind the two button columns and the controls
  // under the grid.
  add<Shape>("CmShape1", {5, 90, 160, 425}).setBorderColor(0x7F7F7F);
  add<Shape>("CmShape2", {795, 90, 160, 635}).setBorderColor(0x7F7F7F);
  add<Shape>("CmShape3", {165, 516, 630, 112}).setBorderColor(0x7F7F7F);

  auto& titulo = add<Label>("LBL-MAE", {170, 50, 620, 30});
  titulo.setAlignment(Align::Center);
  titulo.setFont({"Arial", 14, true});
  titulo.setForeColor(0x1F3F7F);

  for (const Boton& b : kBotones) {
    auto& p = add<PictureButton>(b.nombre, {b.left, b.top, kAncho, kAlto});
    p.setPictures(common::picture(std::string(b.imagen) + ".png"), {}, {},
                  common::picture(std::string(b.imagen) + "_gris.png"));
    if (*b.tip) p.setToolTip(b.tip);
    p.setVisible(b.visible);
  }
  pictureButton("AMCButton26").setCaption("Estados de Producción");
  pictureButton("AMCButton27").setCaption("GDS");
  pictureButton("AMCButton28").setCaption("Tipos de Viaje");
  pictureButton("AMCButton29").setCaption("Destinos");
  pictureButton("AMCButton30").setCaption("Otros Tributos");

  auto& tabla = add<Grid>("TAB-MAE", {170, 95, 620, 420});
  tabla.setCols(2);
  tabla.setRows(1);
  tabla.setSelectionMode(Grid::SelectionMode::ByRow);
  tabla.setToolTip("Seleccione un registro para editar o eliminar");
  // The headings a user sees before any category is listed.
  tabla.setHeader(0, "Codigo");
  tabla.setHeader(1, "Nombre / Descripción");
  tabla.setColWidth(0, 1995);
  tabla.setColWidth(1, 6405);

  // The count, the order and the year on one row under the grid: the order's
  // heading starts below the grid, so it is not drawn over by it.
  add<Label>("LblRegistros", {170, 541, 125, 20}).setCaption("Registros en la Lista");
  add<Label>("TxtRegistros", {297, 541, 90, 20}).setCaption("0");
  add<Label>("LblCodigo1", {400, 520, 210, 17}).setCaption("Orden de Lista");
  auto& cod = add<OptionButton>("OptCod", {410, 540, 80, 18});
  cod.setCaption("Código");
  cod.setValue(true);
  cod.setToolTip("Marque si desea la lista ordenada por código o ID del maestro");
  auto& nom = add<OptionButton>("OptNom", {505, 540, 80, 18});
  nom.setCaption("Nombre");
  nom.setToolTip("Marque si desea la lista ordenada por nombre o descripción");
  auto& lblAno = add<Label>("LBL-ANO", {640, 541, 35, 20});
  lblAno.setCaption("Año");
  lblAno.setVisible(false);
  // The day the administrator's opening takes the chart's year from (the
  // opening sets it from the server's clock); never shown. Any other user
  // starts on the box's own year.
  auto& fecha = add<DatePicker>("TxtFecha", {742, 538, 90, 22});
  fecha.setFormat("yyyyMMdd");
  fecha.setVisible(false);
  auto& ano = add<TextBox>("TXT-ANO", {678, 538, 60, 22});
  ano.setEditMask("9999");
  ano.setText("2008");
  ano.setVisible(false);

  add<Frame>("Grp-Cat", {170, 562, 620, 62}).setVisible(false);
  const char* combos[][2] = {
      {"LBL-CAT", "CBO-CAT"}, {"LBL-CAT1", "CBO-CAT1"}, {"LBL-CAT2", "CBO-CAT2"}};
  const char* captions[] = {"Categoría", "Familia", "Grupo"};
  for (int i = 0; i < 3; ++i) {
    auto& l = add<Label>(combos[i][0], {10 + i * 203, 14, 195, 16}, "Grp-Cat");
    l.setCaption(captions[i]);
    l.setVisible(i == 0);
    auto& c = add<ComboBox>(combos[i][1], {10 + i * 203, 32, 195, 22}, "Grp-Cat");
    c.setVisible(i == 0);
  }

  add<Label>("LblCodigo", {10, 520, 150, 18}).setCaption("Abrir Registro");
  add<Label>("LBL-CODAB", {10, 540, 150, 16}).setCaption("Código");
  add<TextBox>("TXT-CODAB", {10, 558, 98, 22});
  add<CommandButton>("CMD-CODAB", {110, 557, 50, 24})
      .setToolTip("Abrir Registro con el código dado");
}

void FRMMAE::declararMenu() {
  add<forms::MenuBar>("CfMenu1");
  for (const Menu& m : kMenu) addMenu(m.nombre, m.caption, m.padre);
  menu("MnuLumbWeb").setVisible(false);
  menu("MnuActPV").setVisible(false);
  menu("mnuCopPuc").setVisible(false);
  menu("MnuCopParam").setVisible(false);
}

bool FRMMAE::esAdministrador() const { return linkageUsuario().tipo == "A"; }

std::uint32_t FRMMAE::empresa() const {
  return static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
}

// The year box as a number: its whole part, without sign, in four digits.
int FRMMAE::anoDeLaCaja() const {
  records::Digits<4> ano;
  ano = text("TXT-ANO").value();
  return static_cast<int>(ano.value());
}

void FRMMAE::abierto() {
  const std::string version = label("lblversion").caption();
  std::string titulo = version.substr(0, 11);
  titulo.resize(11, ' ');
  records::Text<150> empresaTexto(linkageEmpresa().sub(2, 150));
  setCaption(titulo + "- Maestros - " + empresaTexto.trimmed());

  keepAlive_.start(2000);
  grid("TAB-MAE").setRows(1);
  if (!common::abrirConexion(*this, conexion_, "Abre Conexión")) return;
  // Today is the server's legal date, whatever the machine's clock says.
  try {
    const std::tm hoy = data::horaLegalDelServidor(conexion_);
    datePicker("TxtFecha").setDate({hoy.tm_year + 1900, hoy.tm_mon + 1, hoy.tm_mday});
  } catch (const data::DbError& e) {
    reportar("Fecha del Servidor", e);
  }
  ubicarEspeciales();
  // Only an ordinary user is asked for the categories; only an administrator
  // starts on a list. Any other kind keeps every button and starts on none.
  if (linkageUsuario().tipo == "U") accesos();
  if (!esAdministrador()) return;
  // The administrator starts on this year's chart with its year box; the
  // chart's button and Tools entries come with its category button.
  categoria_ = "P ";
  text("TXT-ANO").setText(std::to_string(datePicker("TxtFecha").date().year));
  for (const char* n : {"LBL-ANO", "TXT-ANO"}) control(n).setVisible(true);
  MOSTRAR_LPUC();
}

// The right-hand column below the fixed buttons, by company kind.
void FRMMAE::ubicarEspeciales() {
  int posicion = 480;
  auto ubicar = [&](const char* boton) {
    auto& b = pictureButton(boton);
    b.setLeft(800);
    b.setTop(posicion);
    b.setVisible(true);
    posicion += 35;
  };
  pictureButton("AMCButton19").setVisible(false);
  ubicar("AMCButton26");
  const auto& tipo = linkageEmpresa().tipo;
  if (tipo == "Lumbrasca") {
    ubicar("AMCButton20");
  } else if (tipo == "Quorvantis") {
    ubicar("AMCButton21");
  } else if (tipo == "zaraveva") {
    for (const char* b : {"AMCButton27", "AMCButton28", "AMCButton29"}) ubicar(b);
  }
}

// The right to use each category, asked of every user but an administrator.
void FRMMAE::accesos() {
  for (const Acceso& a : kAccesos) {
    if (VALIDA_PERMISO(a.opcion, " ")) continue;
    for (const char* b : a.botones) pictureButton(b).setEnabled(false);
  }
}

bool FRMMAE::VALIDA_PERMISO(std::string_view opcion, std::string_view accion) {
  records::Text<3> modulo("op ");
  records::Text<2> op(opcion);
  records::Text<1> ac(accion);
  try {
    auto permiso = objects::create("GRANTKIT.CLSPERMISO");
    if (!permiso) return false;
    const long long respuesta = permiso->invoke(
        "SIPERMISO",
        {conexionAdo().texto, linkageEmpresa().codigo, linkageUsuario().usuario, modulo, op, ac});
    return respuesta >= 1 && respuesta <= 9;
  } catch (const std::exception&) {
    return false;
  }
}

void FRMMAE::activado() {
  if (categoria_ == "L ") {
    MOSTRAR_LPUC();
    categoria_ = "P ";
    return;
  }
  aplicarResultado();
}

void FRMMAE::cerrado() {
  conexion_.close();
  keepAlive_.stop();
}

void FRMMAE::TRAE_NUMREGS(const std::string& sql, std::span<const data::Value> params,
                          std::string_view metodo) {
  try {
    data::Recordset rs;
    rs.open(conexion_, sql, params);
    if (!rs.eof()) numRegistros_ = static_cast<std::uint64_t>(rs.field(std::size_t{0}).int64());
  } catch (const data::DbError& e) {
    // A server warning (code word 1) is not shown, as a missing table is not.
    common::reportDbError({.passOverCode1 = true, .silentMissingTable = true}, metodo, e);
  }
}

void FRMMAE::reportar(std::string_view metodo, const data::DbError& e) {
  if (e.status() == data::kStatusTableMissing) return;
  common::reportDbError(metodo, e);
}
