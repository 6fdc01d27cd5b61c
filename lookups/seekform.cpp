/*
 * Builds the search dialog's window, ties its events to handlers and prepares it for one mode at
 * each opening. The opening takes the starting text and mode code from shared records, connects to
 * the database, and turns the code into a table entry holding the caption, the grid layout and the
 * query to run. That entry stays in mode_, through which the key handlers later run the search and
 * the pick knows which columns to read. The connection opened here serves the searches until
 * closing, so it has to come before anything that queries.
 */
#include "lookups/seekform.h"

#include <array>
#include <ctime>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "lookups/seekform_pictures.h"
#include "platform/data/recordset.h"
#include "platform/data/server_clock.h"
#include "platform/forms/backend.h"

namespace teskal::lookups {

namespace {

using forms::Align;

// The bands across the top and down the left, and the labels on them.
constexpr int kBanda = 0xD6E3F0;
constexpr int kTinta = 0x1F3864;

// Column 0 is the name and column 1 the code, except for accounts (code first).
struct Disposicion {
  SEEKFORM::Layout layout;
  // In grid order. The searches write cells by index and RETORNO_BUSQUEDA reads them back by
  // index, so a column moved here must move there too.
  std::vector<forms::GridColumn> columnas;
};

// One entry for each Layout, looked up by layOut(). The order of columns 0 and 1 is a contract
// with the pick: for Cuentas it takes the code from column 0 and the name from column 1, for the
// other layouts the reverse. Swapping them in one entry alone would hand the caller a name where
// it expects a code.
const std::vector<Disposicion>& disposiciones() {
  using L = SEEKFORM::Layout;
  // Built on the first call and kept for the life of the library, so the returned reference stays
  // valid and later openings reuse it.
  static const std::vector<Disposicion> d = {
      {L::Cuentas,
       {{"Código", 2500, "", false, Align::Left},
        {"Nombre de la Cuenta", 14000, "", false, Align::Left}}},
      {L::Sucursales,
       {{"Nombre de la Sucursal", 14000, "", false, Align::Left},
        {"Código", 2500, "", false, Align::Left}}},
      {L::Centros,
       {{"Nombre del Centro de Costos", 14000, "", false, Align::Left},
        {"Código", 2500, "", false, Align::Left}}},
      {L::Proyectos,
       {{"Nombre del Proyecto", 14000, "", false, Align::Left},
        {"Código", 2500, "", false, Align::Left}}},
      {L::Terceros,
       {{"Nombre de la Compañía", 14000, "", false, Align::Left},
        {"Código", 2500, "", false, Align::Right}}},
      {L::Productos,
       {{"Nombre del Producto o Artículo", 5000, "", false, Align::Left},
        {"Código", 2500, "", false, Align::Left},
        {"Familia", 1800, "", false, Align::Left},
        {"Grupo", 1800, "", false, Align::Left},
        {"SubGrupo", 1800, "", false, Align::Left},
        {"Precio Vta 1", 1300, "Currency", false, Align::Right},
        {"Saldo Total", 1300, "#,##0.0000", false, Align::Right},
        {"Saldo en Bodegas", 5000, "", false, Align::Left}}},
      {L::Bodegas,
       {{"Nombre de la Bodega", 14000, "", false, Align::Left},
        {"Código", 2500, "", false, Align::Right}}},
      {L::BodegasSaldo,
       {{"Nombre de la Bodega", 11500, "", false, Align::Left},
        {"Código", 2500, "", false, Align::Right},
        {"Saldo", 2500, "", false, Align::Right}}},
      {L::Zonas,
       {{"Nombre de la Zona", 14000, "", false, Align::Left},
        {"Código", 2500, "", false, Align::Left}}},
      {L::Aeropuertos,
       {{"Nombre del Aeropuerto", 8000, "", false, Align::Left},
        {"Código", 800, "", false, Align::Left},
        {"Ciudad", 3000, "", false, Align::Left},
        {"País", 3000, "", false, Align::Left}}},
  };
  return d;
}

}  // namespace

// Gives the entry for a mode code, or null when there is none. The entries are static, so mode_
// may keep the pointer. Several codes share a layout and a query (ART, KT, EQU and MP differ in
// nothing but the code), so code that must tell them apart compares MODO_BUSQUEDA, as modoPopup()
// does with "EQU".
const SEEKFORM::Mode* SEEKFORM::findMode(std::string_view code) {
  using L = Layout;
  // Mode holds its caption as a view, so the text has to outlive the table; a literal does.
  static constexpr std::string_view kArticulos = "Buscar en Maestro de Artículos";
  // The array has 22 places and 21 are filled; the last is value-initialised, with an empty code
  // and a null query.
  static const std::array<Mode, 22> modos = {{
      {"CTA", "Buscar en Maestro de Cuentas", L::Cuentas, &SEEKFORM::MOSTRAR_CUENTAS},
      {"SUC", "Buscar en Maestro de Sucursales", L::Sucursales, &SEEKFORM::MOSTRAR_SUCURSALES},
      {"CEN", "Buscar en Maestro de Centros de Costo", L::Centros, &SEEKFORM::MOSTRAR_CENTROS},
      {"PROY", "Buscar en Maestro de Proyectos", L::Proyectos, &SEEKFORM::MOSTRAR_PROYECTOS},
      {"TER", "Buscar en Maestro de Terceros", L::Terceros, &SEEKFORM::MOSTRAR_TERCEROS},
      {"ING", "Buscar en Maestro de Terceros (Ingenieros)", L::Terceros,
       &SEEKFORM::MOSTRAR_INGENIEROS},
      {"VEN", "Buscar en Maestro de Terceros (Vendedores)", L::Terceros,
       &SEEKFORM::MOSTRAR_VENDEDORES},
      // The workshop reads the pick of "TAL" as a third party in use.
      {"TAL", "Buscar en Maestro de Terceros (Taller)", L::Terceros, &SEEKFORM::MOSTRAR_TERCEROS},
      {"ART", kArticulos, L::Productos, &SEEKFORM::MOSTRAR_ARTICULOS},
      {"KT", kArticulos, L::Productos, &SEEKFORM::MOSTRAR_ARTICULOS},
      {"EQU", kArticulos, L::Productos, &SEEKFORM::MOSTRAR_ARTICULOS},
      {"MP", kArticulos, L::Productos, &SEEKFORM::MOSTRAR_ARTICULOS},
      {"PF", "Buscar en Maestro de Artículos - Productos Fabricados", L::Productos,
       &SEEKFORM::MOSTRAR_ARTICULOS},
      {"FP", "Buscar en Maestro de Artículos - Materias primas fabricadas", L::Productos,
       &SEEKFORM::MOSTRAR_ARTICULOS},
      {"FPP", "Buscar en Maestro de Artículos - Materias Primas y Materias primas fabricadas",
       L::Productos, &SEEKFORM::MOSTRAR_ARTICULOS},
      {"FPF", "Buscar en Maestro de Artículos - Materias primas fabricadas y Productos Fabricados",
       L::Productos, &SEEKFORM::MOSTRAR_ARTICULOS},
      {"BOD", "Buscar en Maestro de Bodegas", L::Bodegas, &SEEKFORM::MOSTRAR_BODEGAS},
      {"BD1", "Buscar en Maestro de Bodegas", L::Bodegas, &SEEKFORM::MOSTRAR_BODEGAS},
      {"BDS", "Buscar en Maestro de Bodegas con Existencia del Producto", L::BodegasSaldo,
       &SEEKFORM::MOSTRAR_BODEGAS_SALDO},
      {"ZON", "Buscar en Maestro de Zonas", L::Zonas, &SEEKFORM::MOSTRAR_ZONAS},
      {"AEROP", "Buscar en Referencia Aeropuertos", L::Aeropuertos, &SEEKFORM::MOSTRAR_AEROPUERTOS},
  }};
  // All five characters count: a code in lower case or with a character
  // after it is a mode the form does not know.
  const std::size_t end = code.find_last_not_of(' ');
  // Drops the trailing blanks of a fixed-width code: "CTA  " has its last non-blank at 2, so end +
  // 1 = 3 characters stay. A code of blanks alone finds npos and becomes empty.
  const std::string_view trimmed = code.substr(0, end == std::string_view::npos ? 0 : end + 1);
  // The test for an empty code keeps a blank mode from matching the unfilled place of the table,
  // whose null query would then be called by EJECUTAR_BUSQUEDA.
  for (const Mode& m : modos)
    if (!m.code.empty() && m.code == trimmed) return &m;
  return nullptr;
}

// Creates the controls once, in their resting state; what depends on the mode waits for opened().
// The names given here are the keys by which the event map and the other methods find each
// control, so a renamed control must be renamed in those lookups as well.
SEEKFORM::SEEKFORM() : Form("SEEKFORM") {
  using namespace forms;
  setCaption("Buscar en Maestro");
  setIcon(imagen(kIconoBuscar));
  setSize(1427, 627);
  setResizable(false);
  // The form sees every key first: F6, F7 and Esc act wherever the focus is.
  setKeyPreview(true);

  auto& banda = add<Shape>("CmShape2", {0, 0, 1426, 60});
  banda.setFilled(true);
  banda.setBackColor(kBanda);
  banda.setBorderColor(kBanda);
  auto& lado = add<Shape>("CmShape3", {0, 0, 60, 705});
  lado.setFilled(true);
  lado.setBackColor(kBanda);
  lado.setBorderColor(kBanda);

  auto& rotulo = add<Label>("CmStatic1", {64, 7, 200, 18});
  rotulo.setCaption("Texto a buscar");
  rotulo.setTransparent(true);
  rotulo.setForeColor(kTinta);
  rotulo.setFontBold(true);
  auto& txt = add<TextBox>("TxtCod", {62, 28, 470, 25});
  txt.setToolTip("Digite el código o iniciales del nombre a buscar en maestros");
  auto& teclas = add<Label>("CmStatic3", {357, 7, 200, 18});
  teclas.setCaption("<F6> Inicial      |      <F7> Contenido");
  teclas.setTransparent(true);
  teclas.setForeColor(kTinta);

  auto& aplicar = add<Frame>("CmShape4", {557, 9, 207, 43});
  aplicar.setCaption(" Aplicar a... ");
  auto& cod = add<OptionButton>("rb-cod", {10, 16, 80, 20}, "CmShape4");
  cod.setCaption("Código");
  cod.setToolTip("Buscar el código según texto dado");
  auto& nom = add<OptionButton>("rb-nom", {108, 16, 80, 20}, "CmShape4");
  nom.setCaption("Nombre");
  nom.setToolTip("Buscar el Nombre según texto dado");

  auto& saldos = add<CheckBox>("chkSaldos", {774, 18, 160, 20});
  saldos.setCaption("Mostrar con Saldo");
  saldos.setToolTip("Muestra solo los productos que tienen existencia en inventario");
  // Hidden here and shown by opened() for the product layout alone.
  saldos.setVisible(false);
  // The stock is today's: the opening writes the server's day into it.
  add<TextBox>("txtFecha", {1092, 19, 70, 22}).setVisible(false);

  auto& nuevo = add<CommandButton>("CMD-NUEVO", {6, 100, 47, 47});
  nuevo.setPicture(imagen(kBotonNuevo));
  nuevo.setCaption("Nuevo Registro");
  auto& animado = add<AnimatedButton>("cmdNuevo", {4, 225, 48, 48});
  animado.setToolTip("Crear nuevo registro en el maestro");
  animado.setAnimation(imagen(kBotonNuevoAnimado), 3, 60);

  auto& tabla = add<Grid>("TABMOV", {62, 62, 1356, 556});
  tabla.setEditable(false);
  tabla.setSelectionMode(Grid::SelectionMode::ByRow);
  // These three columns are what an unknown mode leaves on view; for a known one layOut() replaces
  // them at the opening.
  tabla.setCols(3);
  tabla.setHeader(0, "Código");
  tabla.setColWidth(0, 825);
  tabla.setColAlignment(0, Align::Right);
  tabla.setHeader(1, "Nombre de la Compañía");
  tabla.setColWidth(1, 5595);
  tabla.setColAlignment(1, Align::Left);
  tabla.setHeader(2, "Nit");
  tabla.setColWidth(2, 1605);
  tabla.setColAlignment(2, Align::Right);

  addMenu("PopUpSaldo", "PopUpSaldo");
  addMenu("mnuVerSaldo", "Ver Saldos del Producto", "PopUpSaldo");
  addMenu("mnuSep", "-", "PopUpSaldo");
  addMenu("mnuEvento", "Crear Evento Solicitud", "PopUpSaldo");

  // Both run for each showing of the form, whereas the constructor runs once, so state that
  // belongs to one search is set up and released there.
  on(Event::Opened, &SEEKFORM::opened);
  on(Event::Closed, &SEEKFORM::closed);
  on(Event::KeyDown, &SEEKFORM::teclaAbajo);
  on(Event::KeyUp, &SEEKFORM::teclaArriba);
  // The controls search too once the user has acted on the form: a release
  // that reaches the form and the focused control searches once for each.
  for (const char* c : {"TxtCod", "rb-cod", "rb-nom", "chkSaldos"})
    on(c, Event::KeyUp, &SEEKFORM::controlTeclaArriba);
  // Choosing an option counts as the user's first act, after which controlTeclaArriba() lets F6
  // and F7 through.
  for (const char* c : {"TxtCod", "rb-cod", "rb-nom"})
    on(c, Event::Click, [this] { RECIEN_ABIERTO = 'N'; });
  // A character typed in the box.
  on("TxtCod", Event::Change, [this] { RECIEN_ABIERTO = 'N'; });
  on("CMD-NUEVO", Event::Click, &SEEKFORM::nuevoRegistro);
  on("cmdNuevo", Event::Click, [this] { animatedButton("cmdNuevo").play(); });
  // Same path as Enter in the grid: RETORNO_BUSQUEDA writes the current row to the output record
  // and closes, or does nothing if no data row is current.
  on("TABMOV", Event::DblClick, &SEEKFORM::RETORNO_BUSQUEDA);
  on("TABMOV", Event::KeyUp, &SEEKFORM::tablaTeclaArriba);
  on("TABMOV", Event::MouseUp, &SEEKFORM::tablaMouseUp);
  // Fires for moves by program as well as by the user, which is why filaCambiada() checks
  // buscando_ before it reads a balance.
  on("TABMOV", Event::RowColChange, &SEEKFORM::filaCambiada);
  on("mnuVerSaldo", Event::Click, &SEEKFORM::verSaldo);
  on("mnuEvento", Event::Click, &SEEKFORM::crearEvento);
}

// Order matters: text, connection and date first, then the mode, then the layout, and last the
// warehouse count, which needs both the connection and the check box. A failed connection closes
// the form before any mode is chosen.
void SEEKFORM::opened() {
  // Whatever the opening itself raises, the form starts just opened.
  struct AlFinal {
    char& recien;
    // Being a destructor, it runs on each way out, the early returns included, and after any
    // Change or Click handler that set the flag to 'N' while the controls were being filled.
    ~AlFinal() { recien = 'S'; }
  } alFinal{RECIEN_ABIERTO};
  text("TxtCod").setText(lkTextoCadena().texto.trimmed());
  try {
    // Stays open after this method, since leer() runs its queries on it; closed() releases it.
    conexion_.open(conexionAdo().texto.trimmed());
    // Today is the server's legal date, whatever the machine's clock says.
    const std::tm hoy = data::horaLegalDelServidor(conexion_);
    // std::tm counts years from 1900 and months from 0: 18 March 2025 arrives as 125, 2, 18 and
    // becomes 2025, 3, 18.
    text("txtFecha").setText(forms::Date{hoy.tm_year + 1900, hoy.tm_mon + 1, hoy.tm_mday}.text());
  } catch (const data::DbError& e) {
    // Every search needs the connection: nothing can be done without it.
    forms::msgBox(data::errorMessage("Conecta al Servidor", e), std::string(data::kErrorTitle),
                  forms::mb::kCritical);
    close();
    return;
  }
  // Kept as the form's own copy because the pick returns it in salida.tipo and some handlers
  // compare it after the opening.
  MODO_BUSQUEDA = seekformEntrada().tipo;
  // Null for an unknown code; the search, the pick and the pop-up test for that before using it.
  mode_ = findMode(MODO_BUSQUEDA.str());

  // Searching by name is the default; Cuentas turns to the code further down.
  option("rb-nom").setValue(true);
  forms::Grid& tabla = grid("TABMOV");
  // Row 0 is the heading, so one row means an empty list and data starts at row 1.
  tabla.setRows(1);
  tabla.setFixedCols(0);
  ajustesNuevo_ = "2|3|0,0";
  if (!mode_) return;  // the designed window, nothing to search

  setCaption(std::string(mode_->caption));
  // Covers TER, ING, VEN and TAL, which share the layout; nuevoRegistro() itself turns TAL away.
  button("CMD-NUEVO").setVisible(mode_->layout == Layout::Terceros);
  if (mode_->layout == Layout::Terceros) ajustesNuevo_ = "2|3|2,1";
  if (mode_->layout == Layout::Cuentas) option("rb-cod").setValue(true);
  layOut(mode_->layout);
  if (mode_->layout == Layout::Productos) {
    check("chkSaldos").setVisible(true);
    text("txtFecha").setVisible(true);
    CONTAR_BODEGAS();
  }
}

// Stops at the first entry for the layout; if there were none, the grid would keep the columns it
// had.
void SEEKFORM::layOut(Layout layout) {
  for (const Disposicion& d : disposiciones()) {
    if (d.layout != layout) continue;
    forms::setColumns(grid("TABMOV"), d.columnas);
    return;
  }
}

// Products with stock only, by default, where some warehouse keeps inventory.
void SEEKFORM::CONTAR_BODEGAS() {
  // Stays 0 if the query fails, so after the message the box is left unticked and the form remains
  // usable.
  long long bodegas = 0;
  try {
    data::Recordset rs(conexion_,
                       "SELECT count(*) as bodegas FROM mae_bodegas WHERE empresa = ? AND "
                       "controlinv = 1",
                       {linkageEmpresa().codigo.value()});
    if (!rs.eof()) bodegas = rs["bodegas"].int64();
  } catch (const data::DbError& e) {
    errorBusqueda("Cuenta Bodegas", e);
  }
  // The box takes 0 or 1, not the count: three warehouses with inventory control give 1.
  check("chkSaldos").setValue(bodegas > 0 ? 1 : 0);
}

void SEEKFORM::closed() {
  // The starting text is a shared record; emptied here, it does not reappear in the next search
  // unless a caller writes it again. The output record is left alone, as the caller reads the pick
  // after the form returns.
  lkTextoCadena().texto = "";
  conexion_.close();
}

// Shows the failure under the name of the step that met it and returns normally, so the caller
// must already have left the grid or its values in a usable state.
void SEEKFORM::errorBusqueda(std::string_view metodo, const data::DbError& error) {
  forms::msgBox(data::errorMessage(metodo, error), std::string(data::kErrorTitle),
                forms::mb::kCritical);
}

}  // namespace teskal::lookups
