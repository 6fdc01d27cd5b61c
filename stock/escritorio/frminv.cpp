/*
 * Shows the inventory vouchers, physical counts or kits of one company in a single grid, for the
 * class, date and voucher type the user picks. The constructor builds the controls and their
 * handlers; opening the form then connects, asks the user's rights, fills the type selector and
 * lists purchases. Choosing a class sets clase_, whose row in kClases gives the rights group, the
 * titles and the SQL conditions. The listing routines start by taking the calendar's date into
 * fechaFiltro_, and the voucher one ends by looking up the period's lock. The command buttons
 * follow derechos_ and bloqueado_ together, while abriendo_ keeps controls filled by code from
 * starting a listing.
 */
#include "stock/escritorio/frminv.h"

#include <cstdio>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/comprobante/mes_bloqueado.h"
#include "common/comprobante/tablas_anio.h"
#include "common/comprobante/tipos_permitidos.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/menu_archivo.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/capture_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/permiso_opcion.h"
#include "common/session/session_records.h"
#include "common/session/user_id.h"
#include "common/session/version_programa.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/objects/object.h"

namespace teskal::stock {

using namespace forms;

namespace {

// Twenty seconds, in milliseconds. The timer runs from the moment abrir has its connection until
// the form closes.
constexpr int kKeepAliveMs = 20000;

// Headers in column order, parallel to kAnchos; both need as many entries as the grid has columns.
// Column 4 is only a starting text, since each listing puts its own header there, and column 6
// carries the voucher's or count's cab_id.
constexpr const char* kTitulos[] = {"Fila",    "Tipo Doc",          "Número", "Fecha",
                                    "Cliente", "Costo Comprobante", "ID"};
constexpr int kAnchos[] = {705, 825, 1500, 1125, 4500, 1800, 945};

// One row for each class button, in the order the buttons are stacked. The two condition texts are
// pasted into SQL as they stand, so they must be constant text without parameters and must name
// the voucher type table by the alias m.
struct Clase {
  const char* codigo;
  const char* boton;
  const char* ayuda;
  const char* grupo;  // option group of its rights; none for the kits
  // Null for counts and kits. MOSTRAR_MOVINV tests this field before it uses encabezado too, so
  // the two must be null or filled together.
  const char* titulo;
  const char* encabezado;  // header of column 4
  const char* tipos;       // voucher types the selector offers
  const char* lista;       // voucher types the list shows
};

// The selector's and the list's conditions differ for returns and issues.
constexpr Clase kClases[] = {
    {"COM", "AMCBCOM", "Mantenimiento de Compras de Mercancía", "41", "COMPRAS DE MERCANCIA",
     "Proveedor",
     "m.com_inv_compra = 1 AND m.com_inv_tip_doc = 'Entrada' AND m.com_inv_odp = 0 AND "
     "m.com_inv_edp = 0 AND m.com_inv_sdp = 0",
     "m.com_inv_compra = 1 AND m.com_inv_tip_doc = 'Entrada' AND m.com_inv_odp = 0 AND "
     "m.com_inv_edp = 0 AND m.com_inv_sdp = 0"},
    {"DCM", "AMCBDCOMP", "Devoluciones en Compras", "42", "DEVOLUCIONES EN COMPRAS DE MERCANCIA",
     "Proveedor",
     "m.com_inv_compra = 1 AND m.com_inv_tip_doc = 'Salida' AND m.com_inv_odp = 0 AND "
     "m.com_inv_edp = 0 AND m.com_inv_sdp = 0",
     "m.com_notp = 1 AND m.com_inv_tip_doc = 'Salida' AND m.com_inv_odp = 0 AND "
     "m.com_inv_edp = 0 AND m.com_inv_sdp = 0"},
    {"ENT", "AMCBENT", "Otras entradas al Inventario", "43", "OTRAS ENTRADAS AL INVENTARIO",
     "Bodega Origen",
     "m.com_inv_compra = 0 AND m.com_inv_tip_doc = 'Entrada' AND m.com_inv_odp = 0 AND "
     "m.com_inv_sdp = 0",
     "m.com_inv_compra = 0 AND m.com_inv_tip_doc = 'Entrada' AND m.com_inv_odp = 0 AND "
     "m.com_inv_sdp = 0"},
    {"SAL", "AMCBSAL", "Otras salidas del Inventario", "44", "OTRAS SALIDAS DEL INVENTARIO",
     "Bodega Destino",
     "m.com_inv_compra = 0 AND m.com_inv_tip_doc = 'Salida' AND m.com_inv_odp = 0 AND "
     "m.com_inv_edp = 0",
     "m.com_inv_compra = 0 AND m.com_notp = 0 AND m.com_inv_tip_doc = 'Salida' AND "
     "m.com_inv_odp = 0 AND m.com_inv_edp = 0"},
    {"FIS", "AMCBFIS", "Control Visual de Saldos - Conteos y diferencias", "45", nullptr, nullptr,
     nullptr, nullptr},
    {"KIT", "AMCBKIT", "Administración de productos en KIT - Cliente Especial", nullptr, nullptr,
     nullptr, nullptr, nullptr},
};

// Gives a pointer into the constant table, valid for the whole run, or null for an unknown code.
// derechosDe's callers and MOSTRAR_CBOCOM use the result without a test, so clase_ must hold one
// of the table's codes by then.
const Clase* claseDe(std::string_view codigo) {
  for (const auto& c : kClases)
    if (codigo == c.codigo) return &c;
  return nullptr;
}

// Pads to the form MySQL reads as a date: 2024, 3, 7 gives "2024-03-07". Nothing is checked, so a
// day of 0, which stands for the whole month in this form, has to be turned into 1 before the
// call.
std::string fecha(int anio, int mes, int dia) {
  char t[40];
  std::snprintf(t, sizeof t, "%04d-%02d-%02d", anio, mes, dia);
  return t;
}

using common::alinear;

// The calendar's place in the left column, below the class buttons.
constexpr int kCalendarioIzq = 7, kCalendarioArriba = 315;

// Today as the hidden date box shows it: dd/mm/yyyy.
std::string hoy() {
  // Cuts by position from yyyy-mm-dd: "2024-03-07" becomes "07/03/2024". valorHoy cuts the same
  // layout back, so the two must change together.
  const std::string t = Date::today().text();
  return t.substr(8, 2) + "/" + t.substr(5, 2) + "/" + t.substr(0, 4);
}

// The voucher and count lists pass a server warning (code 1) over and go on
// with their next step.
constexpr common::DbErrorReport kListado{.passOverCode1 = true};

// A year table the query names that does not exist (for a session account: a
// year table it has no rights on, which for it means one never made).
bool faltaTablaDelAnio(const data::DbError& e, int anio, std::string_view base) {
  return common::faltaTablaDelAno(e, anio, {base});
}

}  // namespace

// Controls are created before the code that looks them up by name, and handlers are attached last.
// Nothing here touches the database; that waits for the Opened event.
FRMINV::FRMINV() : Form("FRMINV") {
  setCaption("Mantenimiento de Invetarios");
  setIcon("ICO-INV");
  setSize(989, 665);

  common::menuArchivo(*this, {common::kItemNuevo}, common::TeclaSalir::CtrlX);
  // Hidden for the form's whole life: the legalisation is opened by name.
  addMenu("MnuBodCons", "Legalizar Entradas a Bodegas en Consignación", "MNU-ARCHIVO")
      .setVisible(false);
  addMenu("Separator2", "-", "MNU-ARCHIVO");
  addMenu("MnuBodCons2", "Compra Mercancías en Consignación", "MNU-ARCHIVO");
  common::menuEditar(*this, {{"MNU-BORRAR", "&Borrar"},
                             {"MnuRefresh", "Actualizar Lista", forms::vk::kF5},
                             {"mnu-Anular", "Anular"}});
  addMenu("MnuHerra", "Herramientas", "CfMenu1");
  addMenu("MnuCostos", "Regenerar Costos de Mercancías", "MnuHerra");
  addMenu("MnuModCompras", "Liquidar Costo de Importaciones", "MnuCostos");
  addMenu("MnuRecostear", "Ejecutar proceso de Recosteo", "MnuCostos");
  // Hidden for the form's whole life: the reconciliation is opened by name.
  addMenu("MnuConcilia", "Conciliación Inventarios-Contabilidad", "MnuHerra").setVisible(false);
  // Hidden at first; elegirClase shows it only while the class is "SAL".
  addMenu("mnurevleg", "Reversar Legalización de Inventario en Consignación", "MnuHerra")
      .setVisible(false);
  addMenu("mnuFecSys", "Usar solo fecha del sistema", "MnuHerra").setChecked(true);
  addMenu("Menu1", "-", "MnuHerra");
  addMenu("mnuMonitor", "Monitor Entrega de Productos", "MnuHerra");

  // The header band across the top; the class buttons down the left column,
  // each a plate with the class's name (tools/make_masters_pictures.cpp).
  add<Shape>("CmShape2", {0, 0, 981, 60});
  // Buttons 38 high at a step of 40: the six tops run from 66 to 266, so the last one ends at 304,
  // just above the calendar at 315. Another class in the table would run into the calendar.
  int top = 66;
  for (const auto& c : kClases) {
    auto& b = add<PictureButton>(c.boton, {7, top, 174, 38});
    b.setToolTip(c.ayuda);
    top += 40;
  }
  for (const auto& [boton, dibujo] : {std::pair{"AMCBCOM", "inv_compras"},
                                      {"AMCBDCOMP", "inv_devcompras"},
                                      {"AMCBENT", "inv_entradas"},
                                      {"AMCBSAL", "inv_salidas"},
                                      {"AMCBFIS", "inv_conteos"}})
    pictureButton(boton).setPictures(common::picture(std::string(dibujo) + ".png"), {}, {},
                                     common::picture(std::string(dibujo) + "_gris.png"));
  // The kits' button alone shows a caption instead of pictures.
  pictureButton("AMCBKIT").setCaption("Mantener Kit");
  // Stays hidden until abrir has read the company's type and finds the one that works with kits.
  pictureButton("AMCBKIT").setVisible(false);

  add<Label>("LBL-MAE", {181, 62, 827, 29}).setCaption("COMPROBANTES DE MOVIMIENTO EN INVENTARIOS");
  add<Frame>("Grp-Cat", {5, 511, 176, 140});
  add<Label>("LBL-CAT", {7, 509, 164, 22}).setCaption("Comprobante");
  add<ComboBox>("CBO-COMP", {7, 531, 170, 21});
  auto& chkMes = add<CheckBox>("ChkMes", {7, 489, 173, 17});
  chkMes.setCaption("Mes Completo");
  chkMes.setToolTip("Marque si desea ver movimiento contable de mes completo");
  add<MonthCalendar>("Calendario", {kCalendarioIzq, kCalendarioArriba, 176, 154})
      .setToolTip("Seleccione la fecha a filtrar movimientos o chequee Mes Completo");
  add<Label>("txtMensaje", {458, 583, 170, 19});
  // This hidden box holds the date on which the form was built, and abrir takes its first filter
  // date from it through valorHoy.
  auto& txtHoy = add<TextBox>("TxtHoy", {689, 19, 100, 18});
  txtHoy.setText(hoy());
  txtHoy.setVisible(false);
  add<TextBox>("TxtId", {657, 40, 100, 15}).setNumeric("zz,zzz,zzz,zzz");
  add<TextBox>("TxtOrigen", {689, 0, 102, 16}).setVisible(false);
  add<Label>("LBLREG", {644, 633, 142, 19}).setCaption("XXXXXXX");
  label("LBLREG").setVisible(false);
  // Hidden until VERIFICAR_BLOQUEADO finds the listed period locked.
  auto& bloqueado = add<Label>("LblBloqueado", {188, 7, 759, 47});
  bloqueado.setCaption("PERIODO BLOQUEADO");
  bloqueado.setVisible(false);
  // Never shown, but not idle: abrir reads the start of the window title from this caption.
  auto& version = add<Label>("lblversion", {528, 633, 76, 19});
  version.setCaption(common::kVersionPrograma);
  version.setVisible(false);
  // Starts the report program on a report data file.
  auto& dde = add<DataExchange>("CmDDE1");
  dde.setFormat("CF_UNICODETEXT");
  dde.setVisible(false);
  // The count beside the list, which no procedure writes.
  add<Label>("LblRegistros", {194, 631, 125, 20}).setCaption("Registros en la Lista");
  add<Label>("TxtRegistros", {322, 631, 102, 20}).setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");

  // The five commands in the header band, icons in 48 x 48 squares.
  for (const auto& [nombre, ayuda, izq, arriba] :
       {std::tuple{"CMD-NUEVO", "Adicionar Nuevo Comprobante", 8, 8},
        {"CMD-IMPRIMIR", "Imprimir copia del comprobante seleccionado", 60, 8},
        {"CMD-ANULAR", "Anula Comprobante", 112, 9},
        {"CMD-BORRAR", "Eliminar - Borra comprobante seleccionado", 164, 9},
        {"CMD-ETIQUETA", "Imprime etiquetas de productos en el comprobante", 216, 8}})
    add<PictureButton>(nombre, {izq, arriba, 48, 48}).setToolTip(ayuda);
  pictureButton("CMD-NUEVO").setPictures(common::picture("nuevo.png"));
  pictureButton("CMD-IMPRIMIR").setPictures(common::picture("reportes.png"));
  pictureButton("CMD-ANULAR").setPictures(common::picture("candado.png"));
  pictureButton("CMD-ETIQUETA")
      .setPictures(common::picture("inv_etiquetas_icono.png"), {}, {},
                   common::picture("inv_etiquetas_icono_gris.png"));
  pictureButton("CMD-BORRAR")
      .setPictures(common::picture("inv_borrar_icono.png"), {}, {},
                   common::picture("inv_borrar_icono_gris.png"));

  auto& tabinv = add<Grid>("tabinv", {191, 93, 787, 523});
  tabinv.setCols(7);
  // Row 0 is the header, so one row means an empty list. The listings use this same call to clear
  // the grid, and their data starts at row 1.
  tabinv.setRows(1);
  tabinv.setEditable(false);
  tabinv.setSelectionMode(Grid::SelectionMode::ByRow);
  for (int c = 0; c < 7; ++c) {
    tabinv.setHeader(c, kTitulos[c]);
    tabinv.setColWidth(c, kAnchos[c]);
  }
  for (int c : {0, 2, 5, 6}) tabinv.setColAlignment(c, Align::Right);
  tabinv.setColAlignment(3, Align::Center);
  tabinv.setColFormat(5, "#,###.##");

  on(Event::Opened, &FRMINV::abrir);
  on(Event::Closed, [this] {
    // The timer stops before the connection closes, so it is no longer running when there is
    // nothing left to keep alive.
    keepAlive_.stop();
    conexion_.close();
  });
  // Coming back to this window lists again, so changes made meanwhile in another form show up.
  on(Event::Activated, &FRMINV::activar);
  on("MNU-NUEVO", Event::Click, &FRMINV::nuevoDelMenu);
  on("CMD-NUEVO", Event::Click, &FRMINV::nuevo);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("MnuBodCons", Event::Click, [this] { common::callForm(*this, "FRMCONSIGNA"); });
  on("MnuBodCons2", Event::Click, [this] { common::callForm(*this, "FRMCONSIGNA2"); });
  on("MNU-BORRAR", Event::Click, &FRMINV::ELIMINAR_COMPROBANTE);
  on("CMD-BORRAR", Event::Click, &FRMINV::ELIMINAR_COMPROBANTE);
  on("MnuRefresh", Event::Click, &FRMINV::listar);
  on("MnuModCompras", Event::Click, [this] { common::callForm(*this, "FRMMODCOMPRAS"); });
  on("MnuRecostear", Event::Click, [this] { common::callForm(*this, "FRMRECOSTEA"); });
  on("MnuConcilia", Event::Click, [this] { common::callForm(*this, "FRMCONCILIA"); });
  on("mnurevleg", Event::Click, &FRMINV::REVERSA_LEGALIZACION);
  on("mnuFecSys", Event::Click,
     [this] { menu("mnuFecSys").setChecked(!menu("mnuFecSys").checked()); });
  on("mnuMonitor", Event::Click, [this] { common::openForm(*this, "FrmMonitor1"); });
  for (const auto& c : kClases) {
    // The pointer is copied into the handler because the loop variable ends with the loop; the
    // text it points to is a literal and lasts for the whole run.
    const char* codigo = c.codigo;
    on(c.boton, Event::Click, [this, codigo] { elegirClase(codigo); });
  }
  // Filling the selector in code can raise this event as well. abriendo_ is true during that time,
  // so only a choice made outside the filling starts a listing.
  on("CBO-COMP", Event::SelChange, [this] {
    if (!abriendo_) MOSTRAR_MOVINV();
  });
  // The month box and the calendar list the vouchers in every class but the
  // count's, the kits' too (whose view hides them).
  const auto listarMes = [this] {
    if (clase_ == "FIS")
      MOSTRAR_MOVFIS();
    else
      MOSTRAR_MOVINV();
  };
  on("ChkMes", Event::Click, listarMes);
  // The lambda keeps its own copy of listarMes, since the handlers outlive the constructor. The
  // guard is needed because abrir sets the calendar's date in code before the form is ready to
  // list.
  for (Event e : {Event::DateClick, Event::Click})
    on("Calendario", e, [this, listarMes] {
      if (!abriendo_) listarMes();
    });
  on("CMD-IMPRIMIR", Event::Click, &FRMINV::IMPRIMIR_COMPROBANTE);
  on("CMD-ANULAR", Event::Click, &FRMINV::ANULA_COMPROBANTE);
  on("CMD-ETIQUETA", Event::Click, &FRMINV::imprimirEtiquetas);
  on("tabinv", Event::DblClick, &FRMINV::MODIFICAR_COMPROBANTE);
  on("tabinv", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode == vk::kDelete) ELIMINAR_COMPROBANTE();
  });
}

// The order matters: the connection comes first, then the calendar's date, which the listing
// reads, then the class and its selector, and the first listing last. If the connection fails,
// abriendo_ stays true, so the calendar and the type selector go on listing nothing.
void FRMINV::abrir() {
  // Cut or blank-filled to exactly 11 characters, so the rest of the title starts at the same
  // position whatever the version's length.
  std::string inicio = label("lblversion").caption().substr(0, 11);
  inicio.resize(11, ' ');
  setCaption(inicio + " - Comprobantes de Inventario - " + linkageEmpresa().nombre.str() +
             linkageEmpresa().texto.str());
  abriendo_ = true;
  if (!common::abrirConexion(*this, conexion_)) return;
  keepAlive_.start(kKeepAliveMs);
  pictureButton("AMCBKIT").setVisible(linkageEmpresa().tipo.trimmed() == "Quorvantis");

  auto& calendario = calendar("Calendario");
  calendario.setLeft(kCalendarioIzq);
  calendario.setTop(kCalendarioArriba);
  // The filter date is one number, yyyymmdd. 20240307 splits into 2024 by / 10000, 3 by / 100 %
  // 100 and 7 by % 100; the listings split it the same way.
  fechaFiltro_ = valorHoy();
  calendario.setDate({static_cast<int>(fechaFiltro_ / 10000),
                      static_cast<int>(fechaFiltro_ / 100 % 100),
                      static_cast<int>(fechaFiltro_ % 100)});
  calendario.setBackColor(label("LBL-MAE").backColor());
  calendario.setForeColor(label("LBL-MAE").foreColor());
  // The other colours from the title's back colour and the background's, as
  // the treasury browser gives its calendar.
  calendario.setTitleBackColor(shape("CmShape2").backColor());
  calendario.setTitleForeColor(label("LBL-MAE").backColor());
  calendario.setMonthBackColor(label("LBL-MAE").backColor());
  calendario.setTrailingForeColor(shape("CmShape2").backColor());

  // Only users of kind "U" are asked; the administrator account keeps every
  // class.
  if (linkageUsuario().usuario.trimmed() != common::usuarioAdmin() &&
      linkageUsuario().tipo.str() == "U") {
    // A blank action asks about the class as a whole, not one of its commands. A refused class
    // keeps its button in view but disabled; the kits have no group and are passed over.
    for (const auto& c : kClases)
      if (c.grupo && !VALIDA_PERMISO(c.grupo, " ")) pictureButton(c.boton).setEnabled(false);
  }
  // Must be set before MOSTRAR_CBOCOM, which takes the rights group and the selector's conditions
  // from this class's row.
  clase_ = "COM";
  refrescar_ = true;
  MOSTRAR_CBOCOM();
  DATOS_EMPRESA();
  abriendo_ = false;
  MOSTRAR_MOVINV();
}

// Counts are left as they are when the window is activated; the other classes are listed again as
// long as refrescar_ is on.
void FRMINV::activar() {
  if (clase_ != "FIS" && refrescar_) listar();
}

bool FRMINV::VALIDA_PERMISO(const char* opcion, const char* accion) {
  return common::permisoDeOpcion(opcion, accion);
}

void FRMINV::elegirClase(const char* clase) {
  clase_ = clase;
  const bool kit = clase_ == "KIT";
  calendar("Calendario").setVisible(!kit);
  check("ChkMes").setVisible(!kit);
  pictureButton("CMD-ETIQUETA").setVisible(clase_ == "COM" || clase_ == "ENT");
  menu("mnurevleg").setVisible(clase_ == "SAL");
  if (clase_ == "FIS") {
    // The counts' rights (a user of kind "A" keeps the commands as the class
    // before left them); kits ask none.
    if (linkageUsuario().tipo.str() != "A") {
      // Rights first, since aplicarControles reads derechos_. Passing true leaves the period's
      // lock out of the decision, so counts can be worked on in a locked month.
      derechosDe(claseDe(clase_)->grupo);
      aplicarControles(true);
    }
    OCULTAR_CBOCOM();
    MOSTRAR_MOVFIS();
  } else if (kit) {
    OCULTAR_CBOCOM();
    MOSTRAR_MOVKIT();
  } else {
    MOSTRAR_CBOCOM();
  }
}

void FRMINV::OCULTAR_CBOCOM() {
  for (const char* c : {"Grp-Cat", "LBL-CAT", "CBO-COMP"}) control(c).setVisible(false);
}

// Starts from everything granted, so kind "A" leaves with all rights and an action that is not
// asked about stays granted, as annulment does for the counts. The action's digit is its index:
// "4" fills derechos_[4]. The group must not be null, which is why the kits never come here.
void FRMINV::derechosDe(const char* grupo) {
  derechos_.fill(true);
  if (linkageUsuario().tipo.str() == "A") return;
  // The counts have no annulment to ask about.
  const bool conteos = std::string_view(grupo) == "45";
  for (const char* accion : {"1", "3", "4", "5", "6"})
    if (!(conteos && *accion == '3')) derechos_[*accion - '0'] = VALIDA_PERMISO(grupo, accion);
}

void FRMINV::MOSTRAR_CBOCOM() {
  for (const char* c : {"Grp-Cat", "LBL-CAT", "CBO-COMP"}) control(c).setVisible(true);
  // The earlier value is kept rather than assuming false, because abrir calls this routine with
  // abriendo_ already true and needs it to stay so.
  const bool sinCambio = abriendo_;
  abriendo_ = true;  // filling the selector lists nothing
  auto& combo = this->combo("CBO-COMP");
  combo.clear();
  const Clase* clase = claseDe(clase_);
  derechosDe(clase->grupo);
  try {
    data::Recordset rs;
    common::cabecera::leerTipos(rs, conexion_, "com_cod, com_nom",
                                std::string("m.com_inv = 1 AND ") + clase->tipos);
    for (; !rs.eof(); rs.moveNext()) {
      // The code always takes five characters before the dash, so MOSTRAR_MOVINV can cut it back
      // out of the chosen text: "FC" is offered as "FC   -" and the name, and the first five
      // characters without trailing blanks give "FC" again.
      std::string cod = rs["com_cod"].str().substr(0, 5);
      cod.resize(5, ' ');
      combo.addItem(cod + "-" + common::primeros(rs["com_nom"].str(), 50));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-CBOCOM", e);
  }
  // Uses the lock of the period listed before; the listing that follows looks the lock up again
  // and sets the controls once more.
  aplicarControles();
  abriendo_ = sinCambio;
  combo.setListIndex(combo.addItem("Todos"));
}

// The defaults are written before the query, so an unknown user or a failed read leaves warehouse
// "0000" and no branch instead of the values of an earlier session.
void FRMINV::DATOS_EMPRESA() {
  auto& inv = linkageDefaultInv();
  inv.bodega = "0000";
  inv.sucursal = "";
  inv.codigo = "";
  try {
    // The outer join keeps a user whose branch is empty or unknown; the warehouse is then 1, that
    // is "0001", which differs from the "0000" of a user who was not found.
    data::Recordset rs(conexion_,
                       "SELECT IFNULL(usuarios.suc, '') AS suc, IFNULL(mae_sucursales.bodega, 1) "
                       "AS bod FROM usuarios LEFT OUTER JOIN mae_sucursales ON usuarios.suc = "
                       "mae_sucursales.cod WHERE usuarios.id = ? LIMIT 1",
                       {linkageUsuario().usuario.trimmed()});
    if (rs.eof()) return;
    char bodega[16];
    // The remainder holds the code to four digits: 7 gives "0007" and 12345 gives "2345".
    std::snprintf(bodega, sizeof bodega, "%04lld",
                  static_cast<long long>(rs["bod"].int64() % 10000));
    inv.bodega = bodega;
    inv.sucursal = rs["suc"].str();
  } catch (const data::DbError& e) {
    common::reportDbError("DATOS-EMPRESA", e);
  }
}

// Creating, annulling and deleting need both the right and an open period. Printing and the system
// date option depend on the right alone, as they stay usable in a locked month. It only reads
// derechos_ and bloqueado_, so it must run again after either changes.
void FRMINV::aplicarControles(bool sinBloqueo) {
  const bool abierto = sinBloqueo || !bloqueado_;
  menu("MNU-NUEVO").setEnabled(derechos_[1] && abierto);
  pictureButton("CMD-NUEVO").setEnabled(derechos_[1] && abierto);
  menu("mnu-Anular").setEnabled(derechos_[3] && abierto);
  pictureButton("CMD-ANULAR").setEnabled(derechos_[3] && abierto);
  menu("MNU-BORRAR").setEnabled(derechos_[4] && abierto);
  pictureButton("CMD-BORRAR").setEnabled(derechos_[4] && abierto);
  pictureButton("CMD-IMPRIMIR").setEnabled(derechos_[5]);
  menu("mnuFecSys").setEnabled(derechos_[6]);
}

long long FRMINV::valorHoy() const {
  const std::string t = text("TxtHoy").text();  // dd/mm/yyyy
  // Reorders by position: "07/03/2024" becomes "20240307" and then the number 20240307. The box
  // must hold a full dd/mm/yyyy text, since a shorter one makes substr or stoll throw.
  return std::stoll(t.substr(6, 4) + t.substr(3, 2) + t.substr(0, 2));
}

int FRMINV::anioCalendario() const { return calendar("Calendario").date().year; }

// Common first step of the listings: it drops the message and the voucher id left by the previous
// list, then fixes the period. The date also goes to the shared capture record, so the two agree
// after each listing.
void FRMINV::tomarFecha() {
  label("txtMensaje").setCaption({});
  text("TxtId").setText({});
  const Date d = calendar("Calendario").date();
  // Day 0 stands for the whole month: March 2024 with the box checked becomes 20240300. Code that
  // needs a real date must replace that 0.
  const int dia = check("ChkMes").value() == 1 ? 0 : d.day;
  fechaFiltro_ = d.year * 10000LL + d.month * 100 + dia;
  linkageFrmmovcap().fecha = fechaFiltro_;
}

void FRMINV::listar() {
  if (clase_ == "FIS")
    MOSTRAR_MOVFIS();
  else if (clase_ == "KIT")
    MOSTRAR_MOVKIT();
  else
    MOSTRAR_MOVINV();
}

// Builds one query from the period, the type selected, the class and the types the user may see,
// then fills the grid row by row. Each condition is added to sql together with its value in
// valores, in the same order, because the parameters are matched by position.
void FRMINV::MOSTRAR_MOVINV() {
  tomarFecha();
  const int anio = static_cast<int>(fechaFiltro_ / 10000);
  const int mes = static_cast<int>(fechaFiltro_ / 100 % 100);
  const int dia = static_cast<int>(fechaFiltro_ % 100);
  std::string tipo = combo("CBO-COMP").text().substr(0, 5);
  tipo.erase(tipo.find_last_not_of(' ') + 1);
  auto& tabinv = grid("tabinv");
  // Cleared before the query, so a failure leaves an empty list and not the rows of another period
  // or class.
  tabinv.setRows(1);
  const Clase* clase = claseDe(clase_);
  // False for kits, which can reach this routine through the handler shared by the month box and
  // the calendar; title and header then stay as they were, and no class condition is added below.
  if (clase && clase->titulo) {
    label("LBL-MAE").setCaption(clase->titulo);
    tabinv.setHeader(4, clase->encabezado);
  }
  const long long empresa = linkageEmpresa().codigo.value();
  const std::string desde = fecha(anio, mes, dia == 0 ? 1 : dia);
  // YYYY is a placeholder that substituteYear fills in when the query is opened. The inner join
  // with the detail means a voucher without detail lines is not listed. An annulled voucher shows
  // 0 and a mark in place of its name; otherwise cab_nit is looked up as a third party or as a
  // warehouse, depending on the voucher type.
  std::string sql =
      "SELECT c.cab_id, c.cab_tip, c.cab_num, CAST(c.cab_fec AS CHAR) AS cab_fec, c.cab_hor, "
      "CASE WHEN c.cab_estado = 'Anulado' THEN 0 ELSE SUM(d.det_total) END AS total, "
      "CASE WHEN c.cab_estado = 'Anulado' THEN '**** anulado ****' "
      "WHEN m.com_inv_tip_inf = 'Nit' THEN t.TER_NOMBRE "
      "WHEN m.com_inv_tip_inf = 'Bodega' THEN b.nombre ELSE '' END AS origen "
      "FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON d.cab_id = c.cab_id "
      "JOIN empresas e ON c.empresa = e.cod "
      "JOIN mae_comprobantes m ON c.cab_tip = m.com_cod AND c.empresa = m.empresa "
      "LEFT OUTER JOIN vterceros t ON c.cab_nit = t.TER_NIT "
      "LEFT OUTER JOIN mae_bodegas b ON c.cab_nit = b.cod AND c.empresa = b.empresa "
      "WHERE e.cod = ? AND m.com_inv = 1 AND c.cab_fec >= ? AND c.cab_fec < ";
  std::vector<data::Value> valores{empresa, desde};
  // The upper bound is exclusive and computed by the server. March 2024 runs from 2024-03-01 up to
  // but not including 2024-04-01, so month lengths need no table here and a time of day on the
  // last date still falls inside.
  if (dia == 0) {
    sql += "? + INTERVAL 1 MONTH";
    valores.emplace_back(fecha(anio, mes, 1));
  } else {
    sql += "? + INTERVAL 1 DAY";
    valores.emplace_back(desde);
  }
  if (tipo != "Todos") {
    sql += " AND c.cab_tip = ?";
    valores.emplace_back(tipo);
  }
  if (clase && clase->lista) sql += std::string(" AND ") + clase->lista;
  // Has to run while the WHERE is still open: it takes the text and the values together, and a
  // condition placed after the GROUP BY below would not be valid SQL.
  common::soloTiposPermitidos(sql, valores, "c.cab_tip");
  sql +=
      " GROUP BY c.cab_id, c.cab_tip, c.cab_num, c.cab_fec, c.cab_hor, c.cab_estado, "
      "m.com_inv_tip_inf, t.TER_NOMBRE, b.nombre ORDER BY c.cab_tip, c.cab_num, c.cab_fec";

  // A server warning (code 1) is passed over and the listing goes on with
  // its next step; the end test is told under the step before it.
  common::DbStep paso(kListado);
  int fila = 0;
  try {
    paso("Crea RS");
    data::Recordset rs;
    paso.run("Abre RS",
             [&] { rs.openForwardOnly(conexion_, data::substituteYear(sql, anio), valores); });
    while (!rs.eof()) {
      ++fila;
      // The row exists before its fields are read, so a warning passed over in the middle leaves a
      // row with the cells read so far. The id is read first, which gives such a row the best
      // chance of keeping its key.
      tabinv.setRows(fila + 1);
      tabinv.setRow(fila);
      tabinv.setValue(fila, 0, Decimal(fila));
      paso.run("Lectura Campos", [&] {
        tabinv.setValue(fila, 6, Decimal(rs["cab_id"].int64()));
        tabinv.setTextMatrix(fila, 1, rs["cab_tip"].str().substr(0, 5));
        tabinv.setTextMatrix(fila, 2, alinear(rs["cab_num"].str()));
        tabinv.setTextMatrix(fila, 3, rs["cab_fec"].str().substr(0, 10));
        tabinv.setTextMatrix(fila, 4, common::primeros(rs["origen"].str(), 25));
        // Cut, not rounded, to two decimals: 12.349 shows as 12.34.
        tabinv.setValue(fila, 5, rs["total"].decimal().truncate(2));
      });
      paso.run("MoveNext", [&] { rs.moveNext(); });
    }
  } catch (const data::DbError& e) {
    // A year without tables is an ordinary answer to a date picked on the calendar, so it gets a
    // line of text instead of an error report. Either table may be the one the server names.
    if (faltaTablaDelAnio(e, anio, "movinv_cab_") || faltaTablaDelAnio(e, anio, "movinv_det_")) {
      tabinv.setRows(1);
      label("txtMensaje").setCaption("Año Sin Tablas de Movimiento");
      return;
    }
    // Any failure not passed over ends the listing before the period's lock.
    if (paso.report(e) != common::DbErrorCourse::GoOn) return;
  }
  // Last, so the lock shown is that of the period listed.
  VERIFICAR_BLOQUEADO(anio, mes);
}

void FRMINV::VERIFICAR_BLOQUEADO(int anio, int mes) {
  // When the period cannot be consulted, the menus, the notice and the buttons stay as they were.
  if (!common::consultarPeriodo(*this, conexion_, anio, mes, bloqueado_)) return;
  for (const char* m : {"MnuBodCons", "MnuBodCons2", "MnuHerra"}) menu(m).setEnabled(!bloqueado_);
  label("LblBloqueado").setVisible(bloqueado_);
  // Run after bloqueado_ is filled, so the command buttons join the new lock with the rights of
  // the class.
  aplicarControles();
}

// The counts live in one table for all years, so the query needs no year put in. Neither the type
// selector nor the period's lock plays a part, in line with elegirClase, which sets the commands
// without the lock.
void FRMINV::MOSTRAR_MOVFIS() {
  tomarFecha();
  const int anio = static_cast<int>(fechaFiltro_ / 10000);
  const int mes = static_cast<int>(fechaFiltro_ / 100 % 100);
  const int dia = static_cast<int>(fechaFiltro_ % 100);
  label("LBL-MAE").setCaption("CONTROLES DE INVENTARIO FISICO");
  auto& tabinv = grid("tabinv");
  tabinv.setHeader(4, "Comentarios");
  tabinv.setRows(1);
  std::string sql =
      "SELECT cab_id, CAST(fis_fecha AS CHAR) AS fis_fecha, fis_comenta FROM movinv_cab_fis "
      "WHERE empresa = ? AND fis_fecha >= ? AND fis_fecha < ";
  std::vector<data::Value> valores{static_cast<long long>(linkageEmpresa().codigo.value()),
                                   fecha(anio, mes, dia == 0 ? 1 : dia)};
  sql += dia == 0 ? "? + INTERVAL 1 MONTH" : "? + INTERVAL 1 DAY";
  // The start date is also the base of the upper bound, so the last value is added again as the
  // third parameter. push_back accepts an element of the same vector even when it has to grow.
  valores.push_back(valores.back());
  // Documents of one date come in the order the table keeps them, its key.
  sql += " ORDER BY fis_fecha, cab_id";
  common::DbStep paso(kListado);
  try {
    paso("Crea RS");
    data::Recordset rs;
    paso.run("Abre RS", [&] { rs.open(conexion_, sql, valores); });
    // The end test is told under the step before it.
    while (!rs.eof()) {
      // The row's fields start blank: a read passed over leaves its cell so.
      long long id = 0;
      // Within the loop dia is the date text of the row and hides the day number used for the
      // query.
      std::string dia, comentario;
      paso.run("Lectura Campos", [&] {
        id = rs["cab_id"].int64();
        dia = rs["fis_fecha"].str().substr(0, 10);
        comentario = common::primeros(rs["fis_comenta"].str(), 25);
      });
      // The header counts as a row, so the row count is also the index of the next one: with only
      // the header present, the first count goes to row 1.
      const int fila = tabinv.rows();
      tabinv.setRows(fila + 1);
      tabinv.setValue(fila, 0, Decimal(fila));
      tabinv.setValue(fila, 6, Decimal(id));
      tabinv.setTextMatrix(fila, 3, dia);
      tabinv.setTextMatrix(fila, 4, comentario);
      paso.run("MoveNext", [&] { rs.moveNext(); });
    }
  } catch (const data::DbError& e) {
    if (e.status() == data::kStatusTableMissing)
      label("txtMensaje").setCaption("Año Sin Tablas de Movimiento");
    else
      paso.report(e);
  }
  // Puts the current row on the header, so no count is selected until the user picks one.
  tabinv.setRow(0);
}

// Lists the company's kits whatever the date; tomarFecha is still called because it clears the
// message and the id. Grid and kits_ are emptied together and grow together, so grid row n belongs
// to kits_[n - 1].
void FRMINV::MOSTRAR_MOVKIT() {
  tomarFecha();
  label("LBL-MAE").setCaption("ADMINISTRACION KIT");
  auto& tabinv = grid("tabinv");
  tabinv.setHeader(4, "Kit");
  tabinv.setRows(1);
  kits_.clear();
  // Every failure is told (a missing table on the message line) and ends the
  // listing.
  common::DbStep paso;
  try {
    paso("Crea RS");
    data::Recordset rs;
    paso.run("Abre RS", [&] {
      rs.open(conexion_,
              "SELECT k.codkit, k.numkit, k.bod, b.nombre AS bod_nom FROM movinv_kit k "
              "LEFT OUTER JOIN mae_bodegas b ON k.empresa = b.empresa AND k.bod = b.cod "
              "WHERE k.empresa = ? GROUP BY k.codkit, k.numkit, k.bod, b.nombre",
              {static_cast<long long>(linkageEmpresa().codigo.value())});
    });
    for (int fila = 1; !rs.eof(); ++fila) {
      paso("Lectura Campos");
      records::Text<20> codigo(rs["codkit"].str());
      records::Text<20> numero(rs["numkit"].str());
      char bodega[16];
      std::snprintf(bodega, sizeof bodega, "%04lld",
                    static_cast<long long>(rs["bod"].int64() % 10000));
      records::Text<50> nombre(rs["bod_nom"].str());
      // The cell shows one composed text that cannot be split back with certainty, so the trimmed
      // code and number are kept here as the row's key; column 6 holds no id for a kit.
      kits_.push_back({codigo.trimmed(), numero.trimmed()});
      tabinv.setRows(fila + 1);
      tabinv.setValue(fila, 0, Decimal(fila));
      tabinv.setValue(fila, 6, Decimal());
      tabinv.setTextMatrix(
          fila, 4, "     " + codigo.str() + " " + numero.str() + " " + bodega + "-" + nombre.str());
      // Names the step before moving on, so a failure in moveNext is reported under it and not as
      // a failed field read.
      paso("MoveNext");
      rs.moveNext();
    }
  } catch (const data::DbError& e) {
    // A table that does not exist is told on the message line.
    if (e.status() == data::kStatusTableMissing)
      label("txtMensaje").setCaption("Año Sin Tablas de Movimiento");
    else
      paso.report(e);
  }
  tabinv.setRow(0);
}

}  // namespace teskal::stock
