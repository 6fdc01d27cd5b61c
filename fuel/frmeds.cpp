/*
 * Runs the service-station desk around one piece of state, the path of the clicked tree node in
 * ruta_. The constructor creates the controls and connects their events; abrir() then fills the
 * tree, opens the connection and sets the dates. A click on a node stores its path and has
 * FORMATEA_TABLA lay out the grid before any rows are loaded. The button, the edit check and the
 * right-click menu later choose their action from that same path. Paths are compared as literal
 * text, so a node's caption and the comparisons using it must change together.
 */
#include "fuel/frmeds.h"

#include <optional>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::fuel {

using namespace forms;

namespace {

// The tree: key, text and parent, in the order the desk shows them.
constexpr const char* kNodos[][3] = {
    {"CFG", "Configuración", ""},   {"CFG-CON", "Configura Conexión EDS", "CFG"},
    {"SIA", "Servicios IA", ""},    {"SIA-PRO", "Products", "SIA"},
    {"SIA-CLI", "Clients", "SIA"},  {"SIA-SAL", "Sales", "SIA"},
    {"SIA-FES", "FeSales", "SIA"},  {"IMP", "Importados", ""},
    {"IMP-PRO", "Products", "IMP"}, {"IMP-CLI", "Clients", "IMP"},
    {"IMP-SAL", "Sales", "IMP"},
};

// A column of a layout. The data type and format are set only where given;
// otherwise the column keeps what the grid held there.
enum class Tipo { Igual, General, Marca };
struct Columna {
  const char* titulo;
  int ancho;  // twips
  Align celda;
  Tipo tipo = Tipo::Igual;
  // nullptr leaves the column's format alone, whereas "" is a real pointer, so columnas() applies
  // it as an empty format. "Category" keeps the earlier format, "Código Teskal" has it replaced by
  // an empty one, and "Total" gets "#,##0.00".
  const char* formato = nullptr;
};
constexpr Align L = Align::Left, C = Align::Center, R = Align::Right;

// An entry's position is its column number, and other code addresses cells by that number. The id
// stays first in the layouts because presentarFila() reads it from column 0.
const std::vector<Columna> kProductsConsulta = {{"ID", 500, R},
                                                {"Fecha Consulta", 2000, L},
                                                {"Resultado", 12000, L},
                                                {"Teskal", 500, C, Tipo::Marca, ""}};
const std::vector<Columna> kClientsConsulta = {{"ID", 2000, R},
                                               {"Fecha Consulta", 2000, L},
                                               {"Resultado", 12000, L},
                                               {"Teskal", 500, C, Tipo::Marca, ""}};
const std::vector<Columna> kSalesConsulta = {{"ID", 500, R},
                                             {"Fecha", 1000, C},
                                             {"Fecha Consulta", 2000, L},
                                             {"Resultado", 12000, L, Tipo::General},
                                             {"Teskal", 500, C, Tipo::Marca, ""}};
const std::vector<Columna> kFeSalesConsulta = {{"ID", 500, R},
                                               {"Fecha Ini", 1000, C},
                                               {"Fecha Fin", 1000, C},
                                               {"Fecha Consulta", 2000, L, Tipo::General},
                                               {"Resultado", 11000, L, Tipo::General},
                                               {"Teskal", 500, C, Tipo::Marca, ""}};
const std::vector<Columna> kProductsImportados = {{"ID IA", 2000, L},
                                                  {"Description", 4500, L},
                                                  {"Category", 2000, L},
                                                  {"Presentation", 1300, L, Tipo::General},
                                                  {"Código Teskal", 2000, L, Tipo::General, ""},
                                                  {"Descripción Teskal", 4500, L, Tipo::General}};
// "Nit en Teskal" is column 8, the one antesDeEditar() lets the user type in; a column inserted
// before it would move that permission to another field.
const std::vector<Columna> kClientsImportados = {{"Document", 2500, R},
                                                 {"Type", 500, L},
                                                 {"Name", 2000, L},
                                                 {"Last Name", 2500, L, Tipo::General},
                                                 {"Address", 1500, L, Tipo::General, ""},
                                                 {"Phone", 1000, L, Tipo::General},
                                                 {"City Code", 800, L},
                                                 {"Email", 1500, L},
                                                 {"Nit en Teskal", 2500, R},
                                                 {"Nombre en Teskal", 4000, L}};
// The check box "CTB Teskal" is column 13, counting from 0; the desk's tests read it by that
// number to see whether a sale has its document.
const std::vector<Columna> kSalesImportados = {{"ID IA", 1200, R},
                                               {"Prefix", 600, L},
                                               {"Document", 1100, R},
                                               {"Date_Sale", 2000, C, Tipo::General},
                                               {"Total", 1500, R, Tipo::General, "#,##0.00"},
                                               {"Plate", 1000, L, Tipo::General},
                                               {"Termina_name", 1200, L},
                                               {"Face", 500, C},
                                               {"Hose", 500, C},
                                               {"Customer ID", 1500, L},
                                               {"Customer First Name", 4000, L},
                                               {"Products", 700, C},
                                               {"Payment", 700, C},
                                               {"CTB Teskal", 700, C, Tipo::Marca},
                                               {"Comprobantes TeskalERP", 2700, L, Tipo::General}};

// Applies a layout to the header row and the columns. The grid must already have at least
// cs.size() columns, which is why rejilla() sets the count before calling this.
void columnas(Grid& g, const std::vector<Columna>& cs) {
  for (int c = 0; c < static_cast<int>(cs.size()); ++c) {
    const Columna& k = cs[c];
    g.setTextMatrix(0, c, k.titulo);
    g.setColWidth(c, k.ancho);
    g.setCellAlignment(0, c, Align::Center);
    g.setColAlignment(c, k.celda);
    if (k.formato) g.setColFormat(c, k.formato);
    if (k.tipo != Tipo::Igual)
      g.setColType(c, k.tipo == Tipo::Marca ? Grid::ColType::CheckBox : Grid::ColType::Text);
  }
}

}  // namespace

// Creates every control once, with those that belong to certain nodes hidden, and then connects
// the events. Nothing here touches the database; that waits for Opened.
FRMEDS::FRMEDS() : Form("FRMEDS") {
  setCaption("Estación de Servicio");
  setSize(1420, 800);
  auto& banner = add<Label>("LblBloqueado", {19, 8, 230, 40});
  banner.setCaption("EDS");
  add<Label>("LBLTABLA", {290, 8, 700, 24}).setCaption("CONSULTAS EDS");
  // The footer of the design: a count caption and two empty labels.
  add<Label>("LblRegistros", {290, 766, 140, 20}).setCaption("Registros en la Lista");
  add<Label>("TxtRegistros", {435, 766, 120, 20});
  add<Label>("txtMensaje", {570, 766, 600, 20});
  add<Shape>("CmShape2", {285, 58, 1115, 36});
  add<TreeView>("tvMenu", {25, 95, 238, 476});
  auto& grid = add<Grid>("TABMOV", {288, 94, 1112, 664});
  grid.setRows(1);
  grid.setCols(1);
  grid.setFixedCols(0);
  grid.setTextMatrix(0, 0, "Fila");
  // Which cell takes typing is the before-edit rule's.
  grid.setEditable(true);
  // The sales the pop-up menu's processes take are the rows chosen.
  grid.setSelectionMode(Grid::SelectionMode::ByRow);
  add<Label>("lblfecini", {290, 66, 90, 20}).setCaption("Fecha Inicial");
  add<DatePicker>("DateIni", {380, 64, 120, 22});
  add<Label>("lblfecFin", {520, 66, 90, 20}).setCaption("Fecha Final");
  add<DatePicker>("DateFin", {610, 64, 120, 22});
  auto& ejecuta = add<CommandButton>("CMD-EJECUTA", {750, 63, 150, 28});
  ejecuta.setCaption("Ejecutar Consulta");
  ejecuta.setToolTip("Ejecutar Consulta");
  ejecuta.setVisible(false);
  add<Label>("lblfiltros", {290, 100, 60, 20}).setCaption("Filtros :");
  add<Label>("lblnit", {360, 100, 30, 20}).setCaption("NIT");
  auto& nit = add<TextBox>("txtNit", {395, 98, 150, 22});
  nit.setNumeric("ZZZZZZZZZZZZZ9");
  nit.setToolTip("Digite número de nit del tercero sin digito de verificación");
  // Shown only on the imported sales, where filtro(true) also moves the grid down to make room for
  // them.
  for (const char* c : {"lblfiltros", "lblnit", "txtNit"}) control(c).setVisible(false);
  add<Label>("lblestadoproc", {579, 404, 513, 24}).setCaption("Procesando");
  add<Label>("lblLotes", {19, 630, 150, 20}).setCaption("Presentando Fila");
  add<Label>("lblConteo", {182, 630, 80, 20});
  // Progress labels, shown by estado() and presentarFila() while a process runs.
  for (const char* c : {"lblestadoproc", "lblLotes", "lblConteo"}) control(c).setVisible(false);

  // The popM entries are parents that menuGrilla() pops up by name; their children are what the
  // user sees. Renaming one means changing menuGrilla() too.
  addMenu("popM1", "popM1");
  addMenu("mnuImpor", "Importar Documentos a TeskalERP", "popM1");
  addMenu("popM2", "popM2");
  addMenu("mnuContab", "Factura de Venta", "popM2");
  addMenu("mnuInvSal", "Salida de Inventario", "popM2");
  addMenu("mnuRem", "Remisión a Cliente", "popM2");
  addMenu("mnuSep1", "-", "popM2");
  addMenu("mnuCambiaFec", "Cambiar Fecha", "popM2");
  addMenu("mnuCambiaTer", "Cambiar ID Tercero", "popM2");
  addMenu("mnuSep2", "-", "popM2");
  addMenu("mnufpago", "Forma de Pago", "popM2");
  addMenu("popM3", "popM3");
  addMenu("mnuProductos", "Importar Productos a TeskalERP", "popM3");
  addMenu("popM4", "popM4");
  addMenu("mnuClientes", "Importar Clientes a TeskalERP", "popM4");
  addMenu("popM5", "popM5");
  addMenu("mnuTercero", "Importar Terceros Seleccionados", "popM5");

  on(Event::Opened, &FRMEDS::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("tvMenu", Event::NodeClick, &FRMEDS::nodoElegido);
  on("CMD-EJECUTA", Event::Click, &FRMEDS::ejecutar);
  // Keeps the search year in step with the initial date: a date in 2025 makes it 2025. The final
  // date has no part in it.
  on("DateIni", Event::Change, [this] { anoBusqueda_ = datePicker("DateIni").year(); });
  on("txtNit", Event::KeyUp, &FRMEDS::buscarTercero);
  on("TABMOV", Event::BeforeEdit, &FRMEDS::antesDeEditar);
  on("TABMOV", Event::KeyUp, &FRMEDS::teclaGrilla);
  on("TABMOV", Event::MouseUp, &FRMEDS::menuGrilla);
  // Sales and FeSales share this menu, so the path decides which procedure imports the chosen
  // query; on any other path the click does nothing.
  on("mnuImpor", Event::Click, [this] {
    if (ruta_ == "Servicios IA\\Sales")
      importarConsulta("sp_eds_facturas", "Importando Comprobantes");
    else if (ruta_ == "Servicios IA\\FeSales")
      importarConsulta("sp_eds_facturas_fe", "Importando Comprobantes");
  });
  // No test of the path is needed, as menuGrilla() offers this item on the Products service alone;
  // the same holds for the clients' item on its own node.
  on("mnuProductos", Event::Click,
     [this] { importarConsulta("sp_eds_products", "Importando Productos"); });
  on("mnuClientes", Event::Click,
     [this] { importarConsulta("sp_eds_clients", "Importando Clientes"); });
  on("mnuTercero", Event::Click, &FRMEDS::importarTerceros);
  // The conversions and corrections of the imported sales.
  on("mnuContab", Event::Click,
     [this] { convertirVentas(Conversion::Factura, "Contabilizando Comprobantes"); });
  on("mnuInvSal", Event::Click,
     [this] { convertirVentas(Conversion::Salida, "Generando Comprobantes de Inventario"); });
  on("mnuRem", Event::Click,
     [this] { convertirVentas(Conversion::Remision, "Generando Comprobantes de Inventario"); });
  on("mnuCambiaTer", Event::Click, &FRMEDS::cambiarTercero);
  on("mnuCambiaFec", Event::Click, &FRMEDS::cambiarFecha);
  on("mnufpago", Event::Click, &FRMEDS::formaPago);
}

// Fills the tree before connecting, so the nodes are there even when the connection fails; in that
// case it returns with the dates not set.
void FRMEDS::abrir() {
  for (const char* c : {"lblfecini", "DateIni", "lblfecFin", "DateFin"})
    control(c).setVisible(false);
  auto& arbol = tree("tvMenu");
  // An empty parent text marks a root. In kNodos each parent stands before its children, so the
  // key a child refers to has already been added.
  for (const auto& n : kNodos) {
    const bool raiz = *n[2] == '\0';
    arbol.addNode(n[0], n[1], n[2], raiz ? 1 : 3, raiz ? 2 : 3, raiz ? 4 : 3);
    if (raiz) arbol.setExpanded(n[0], true);
  }
  // "Importados" stands selected; no node is chosen until a click.
  arbol.select("IMP");
  // Read once on opening; a later change of the session's company does not reach this desk through
  // this field.
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  if (!common::abrirConexion(*this, conexion_)) return;
  try {
    // Today's date is asked of the server, not of the PC. Both pickers get it, so the range starts
    // as a single day.
    data::Recordset hoy(conexion_, "SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d')");
    datePicker("DateIni").setValue(hoy[0].str());
    datePicker("DateFin").setValue(hoy[0].str());
    // Set here as well as in the Change handler, so that the year is filled in before the user
    // touches the date.
    anoBusqueda_ = datePicker("DateIni").year();
  } catch (const data::DbError& e) {
    common::reportDbError("Conecta al Servidor", e);
    // Without the server's date the desk has no starting range, so it reports the error and
    // closes.
    close();
  }
}

void FRMEDS::nodoElegido(EventArgs& a) {
  // The path joins the captions with a backslash, as in "Servicios IA\Sales". The cut at 100 bytes
  // shortens none of the paths kNodos can form, the longest being under 40. A click on a root also
  // replaces ruta_, but matches no branch below, so the grid stays as it was.
  ruta_ = tree("tvMenu").fullPath(a.nodeKey).substr(0, 100);
  if (ruta_ == "Configuración\\Configura Conexión EDS") {
    FORMATEA_TABLA();
    const OpenResult r = call("FRMEDSCONFIG");
    if (!r) msgBox(r.message, "TeskalERP - Valida Comando", mb::kCritical);
  } else if (ruta_.rfind("Servicios IA\\", 0) == 0) {
    // The prefix includes the backslash, so the four services match and their root "Servicios IA"
    // does not. The layout comes first because FORMATEA_TABLA also sets servicio_ and cuts the
    // grid to its header; run after the loading, it would remove the rows.
    FORMATEA_TABLA();
    MOSTRAR_CONSULTAS();
  } else if (ruta_ == "Importados\\Products") {
    FORMATEA_TABLA();
    MOSTRAR_Teskal_PRODUCTS();
  } else if (ruta_ == "Importados\\Clients") {
    FORMATEA_TABLA();
    MOSTRAR_Teskal_CLIENTS();
  } else if (ruta_ == "Importados\\Sales") {
    // Only the layout is made here; the sales wait for the button, so the user can set the dates
    // first.
    FORMATEA_TABLA();
  }
}

void FRMEDS::ejecutar() {
  // Acts for the services and the imported sales only. If a root was clicked after one of them,
  // the button may still be visible but does nothing.
  if (ruta_.rfind("Servicios IA\\", 0) == 0)
    EJECUTAR_CONSULTA_SERVICIO();
  else if (ruta_ == "Importados\\Sales")
    MOSTRAR_Teskal_SALES();
}

// Arranges the title, dates, button, filter and grid for the node in ruta_. The grid is cut to its
// header row, so rows of the previous node never stand under the new headings. The lambdas each
// handle one area, and the branches at the end combine them.
void FRMEDS::FORMATEA_TABLA() {
  auto& g = grid("TABMOV");
  auto& ejecuta = button("CMD-EJECUTA");
  // `fechas` is the number of dates the node needs: 0, 1 or 2. The first label is shared, reading
  // "Fecha" for one date and "Fecha Inicial" for two, so both cases set it again. The button moves
  // right as dates appear: 750, 1014, 1250.
  auto cabecera = [&](int fechas) {
    if (fechas == 1) label("lblfecini").setCaption("Fecha");
    if (fechas == 2) {
      label("lblfecini").setCaption("Fecha Inicial");
      label("lblfecFin").setCaption("Fecha Final");
    }
    ejecuta.setVisible(true);
    ejecuta.setTop(63);
    ejecuta.setLeft(fechas == 0 ? 750 : fechas == 1 ? 1014 : 1250);
    for (const char* c : {"lblfecini", "DateIni"}) control(c).setVisible(fechas > 0);
    for (const char* c : {"lblfecFin", "DateFin"}) control(c).setVisible(fechas == 2);
  };
  auto filtro = [&](bool on) {
    for (const char* c : {"lblfiltros", "lblnit", "txtNit"}) control(c).setVisible(on);
    // Top and height change by the same 420 twips, so the lower edge stays put: 1845 + 9525 and
    // 1425 + 9945 are both 11370.
    g.setTop((on ? 1845 : 1425) / kTwipsPerPixel);
    g.setHeight((on ? 9525 : 9945) / kTwipsPerPixel);
  };
  auto rejilla = [&](int n, const std::vector<Columna>& cs, bool antesUna) {
    g.setRows(1);
    // Going down to one column first removes the columns of the previous layout before the new
    // ones are added. The query layouts skip this, so columns common to both layouts stay in
    // place.
    if (antesUna) g.setCols(1);
    g.setCols(n);
    g.setFixedCols(0);
    columnas(g, cs);
  };
  auto consulta = [&](const char* titulo, const char* servicio, int fechas,
                      const std::vector<Columna>& cs) {
    label("LBLTABLA").setCaption(titulo);
    filtro(false);
    cabecera(fechas);
    // Set only for the service nodes; on the other nodes it keeps the last service chosen, so it
    // has meaning only together with ruta_.
    servicio_ = servicio;
    rejilla(static_cast<int>(cs.size()), cs, false);
  };
  if (ruta_ == "Configuración\\Configura Conexión EDS") {
    cabecera(0);
    g.setRows(1);
    g.setCols(1);
    g.setTextMatrix(0, 0, "");
    label("LBLTABLA").setCaption("CONFIGURACIÓN INTERFACE IA");
  } else if (ruta_ == "Servicios IA\\Products") {
    consulta("CONSULTAS SERVICIO PRODUCTS", "products", 0, kProductsConsulta);
  } else if (ruta_ == "Servicios IA\\Clients") {
    consulta("CONSULTAS SERVICIO CLIENTS", "clients", 0, kClientsConsulta);
  } else if (ruta_ == "Servicios IA\\Sales") {
    consulta("CONSULTAS SERVICIO SALES", "sales", 1, kSalesConsulta);
  } else if (ruta_ == "Servicios IA\\FeSales") {
    consulta("CONSULTAS SERVICIO FESALES", "fesales", 2, kFeSalesConsulta);
  } else if (ruta_ == "Importados\\Products" || ruta_ == "Importados\\Clients") {
    const bool productos = ruta_ == "Importados\\Products";
    cabecera(0);
    // Must come after cabecera(), which makes the button visible for every node. These two lists
    // load on the node's click and need no button.
    ejecuta.setVisible(false);
    filtro(false);
    label("LBLTABLA")
        .setCaption(productos ? "PRODUCTS IMPORTADOS A TeskalERP"
                              : "CLIENTS IMPORTADOS A TeskalERP");
    const auto& cs = productos ? kProductsImportados : kClientsImportados;
    rejilla(static_cast<int>(cs.size()), cs, true);
  } else if (ruta_ == "Importados\\Sales") {
    cabecera(2);
    label("LBLTABLA").setCaption("SALES IMPORTADOS A TeskalERP");
    filtro(true);
    rejilla(static_cast<int>(kSalesImportados.size()), kSalesImportados, true);
  }
}

void FRMEDS::antesDeEditar(EventArgs& a) {
  // Every edit is cancelled except in column 8 of the imported clients, and there only below the
  // header: row 3 can be typed in, row 0 cannot.
  a.cancel = !(ruta_ == "Importados\\Clients" && a.col == 8 && a.row > 0);
}

// Answers only the right button. Nodes without a process of their own, such as the imported
// products, the configuration and the roots, give nullptr and no menu.
void FRMEDS::menuGrilla(EventArgs& a) {
  if (a.button != mouse::kRight) return;
  const char* menu = ruta_ == "Servicios IA\\Products"                                    ? "popM3"
                     : ruta_ == "Servicios IA\\Clients"                                   ? "popM4"
                     : ruta_ == "Servicios IA\\Sales" || ruta_ == "Servicios IA\\FeSales" ? "popM1"
                     : ruta_ == "Importados\\Clients"                                     ? "popM5"
                     : ruta_ == "Importados\\Sales"                                       ? "popM2"
                                                                                          : nullptr;
  if (menu) popupMenu(menu);
}

// Shows a status text and draws the form at once, so the text can be seen while the calling
// process is still running. finEstado() is its counterpart and has to follow when the process
// ends.
void FRMEDS::estado(const std::string& texto) {
  auto& l = label("lblestadoproc");
  l.setVisible(true);
  l.setCaption(texto);
  drawNow(*this);
}

void FRMEDS::finEstado() { label("lblestadoproc").setVisible(false); }

// Shows which row is being processed and returns the id in its column 0, passed through
// catorceDigitos(). `r` must be a data row, from 1 up, since row 0 holds the headings. finEstado()
// hides only the status text, so whoever calls this must hide lblLotes and lblConteo.
std::uint64_t FRMEDS::presentarFila(int r) {
  label("lblLotes").setVisible(true);
  label("lblConteo").setVisible(true);
  label("lblConteo").setCaption(std::to_string(r));
  drawNow(*this);
  return static_cast<std::uint64_t>(catorceDigitos(grid("TABMOV").value(r, 0).toInt64()));
}

}  // namespace teskal::fuel
