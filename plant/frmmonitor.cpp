#include "plant/frmmonitor.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/capture_records.h"
#include "common/records/production_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "plant/comprobantes_produccion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::plant {

using namespace forms;

namespace {

constexpr const char* kTituloTipos = "TeskalERP - Valida información para producción";

constexpr forms::GridColumn kColsPedidos[] = {{"ID", 900},
                                              {"Tipo", 600},
                                              {"Número", 765},
                                              {"Fecha", 960},
                                              {"Hora", 720},
                                              {"Suc", 570},
                                              {"Codigo", 1185},
                                              {"Nombre del Producto", 4005},
                                              {"Cantidad", 765, "#,##0.00"},
                                              {"Estado", 960},
                                              {"Fec Entrega", 1035},
                                              {"Hora Entr", 720},
                                              {"Marcar", 555},
                                              {"Valor", 1140, "#,###.##"},
                                              {"Cliente", 3000},
                                              {"Comentarios", 7005},
                                              {"Vendedor", 4005},
                                              {"SI ODP", 960},
                                              {"NUM ODP", 960},
                                              {"Filtro", 960},
                                              {"ID Cab", 960},
                                              {"Ctrl MP", 960},
                                              {"Peso", 960, "#,##0.000000"}};
constexpr forms::GridColumn kColsMaterias[] = {{"Código", 1395, "", false, Align::Left},
                                               {"Nombre", 3495},
                                               {"Cant Formula", 1200},
                                               {"Cant Real", 1200},
                                               {"Lote", 960},
                                               {"Fec Vence", 960},
                                               {"Saldo", 960, "#,###.##"},
                                               {"Costo", 960, "#,###.##"},
                                               {"PP", 420},
                                               {"Valida Real", 960},
                                               {"Valida Lote", 960},
                                               {"lot fecf", 960}};
constexpr forms::GridColumn kColsOrden[] = {
    {"Código", 1395, "", false, Align::Left}, {"Nombre", 4500}, {"Cantidad", 960}};
constexpr forms::GridColumn kColsFiltros[] = {
    {"Código", 615, "", false, Align::Left}, {"Nombre", 1695}, {"Valor", 1995}};
constexpr forms::GridColumn kColsContables[] = {{"COD", 1395, "", false, Align::Left},
                                                {"NOMBRE", 960},
                                                {"UNIDAD", 960},
                                                {"CUENTA", 960},
                                                {"DEBITO", 960},
                                                {"CREDITO", 960}};
constexpr forms::GridColumn kColsTerminados[] = {{"id", 1395, "", false, Align::Left}};

// A grid of the monitor: its columns with their own alignments (general
// unless given: numbers right, text left), a header row whose titles are
// centred but for the columns named in `titulosGenerales`, which show as
// text does.
Grid& rejillaMonitor(Form& f, const char* nombre, Rect r, std::span<const forms::GridColumn> cols,
                     std::initializer_list<int> titulosGenerales = {}) {
  auto& g = f.add<Grid>(nombre, r);
  common::cabecera::columnas(g, cols);
  g.setFixedRows(1);
  g.setFixedCols(0);
  g.setFontSize(9);
  for (int c = 0; c < g.cols(); ++c) g.setCellAlignment(0, c, Align::Center);
  for (int c : titulosGenerales) g.setCellAlignment(0, c, Align::Left);
  return g;
}

std::uint32_t empresaMonitor() {
  return static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
}

// A family's or a group's item: its name in 80 characters, "|" and its code
// in 20, read back from characters 82 to 101.
void agregarEntrada(ComboBox& cbo, const std::string& nombre, const std::string& codigo) {
  cbo.addItem(
      common::Item<101>().poner(1, 80, nombre).poner(81, 1, "|").poner(82, 20, codigo).texto());
}

std::string nombreSlot(const char* prefijo, int n) { return prefijo + std::to_string(n); }

// A typed number, without its decimals and sign; 0 when it is none.
int enteroMonitor(const std::string& texto) {
  const auto d = Decimal::parse(common::recortar(texto));
  if (!d) return 0;
  return static_cast<int>(d->abs().toInt64() % 10000);
}

}  // namespace

FRMMONITOR::FRMMONITOR() : Form("FRMMONITOR") {
  setCaption("Monitor pedidos y órdenes de producción");
  setIcon("ICO-INV");
  setSize(1353, 730);
  codEstadoBoton_.fill(kSinEstado);
  controles();
  eventos();
}

void FRMMONITOR::controles() {
  const auto etiqueta = [&](const char* nombre, const char* texto, Rect r) {
    add<Label>(nombre, r).setCaption(texto);
  };
  const auto boton = [&](const char* nombre, int x, const char* dibujo, const char* ayuda) {
    auto& b = add<PictureButton>(nombre, {x, 67, 65, 65});
    b.setPictures(common::picture(dibujo));
    b.setToolTip(ayuda);
  };

  // The family and the actions.
  etiqueta("LBL-FAM", "Familias de Productos a Fabricar", {27, 7, 300, 17});
  add<ComboBox>("cbofam", {27, 30, 400, 21})
      .setToolTip("Seleccione la familia de productos a controlar producción");
  boton("CMD-SALVAR", 37, "actualizar.png",
        "Avanzar elementos marcados a siguiente estado de proceso de producción");
  boton("CMD-VER", 107, "ven_pedido.png",
        "Ver detalles del producto a fabricar según pedido de cliente");
  boton("CMD-MP", 177, "produccion.png", "Consumo de materias primas y producción base pedidos");
  rejillaMonitor(*this, "TABPF", {309, 63, 113, 73}, kColsTerminados);

  // The list's filter.
  etiqueta("LBL-FAM2", "Filtrar la Lista", {450, 7, 150, 17});
  add<Shape>("CmShape7", {448, 27, 585, 111});
  etiqueta("LBL-fecha", "Fecha de Entrega", {458, 30, 135, 17});
  etiqueta("LBL-fecha1", "Desde", {600, 30, 45, 17});
  add<DatePicker>("FecEnt1", {650, 30, 85, 25});
  etiqueta("LBL-fecha2", "Hasta", {743, 31, 45, 17});
  add<DatePicker>("FecEnt2", {793, 31, 85, 25});
  etiqueta("LBL-fecha3", "Grupo de Producción", {458, 55, 135, 17});
  add<ComboBox>("cbogru", {601, 55, 400, 21}).setToolTip("Seleccione el grupo de productos");
  etiqueta("LBL-PEDIDO", "Número de Pedido", {458, 80, 135, 17});
  add<TextBox>("TxtPedido", {600, 80, 100, 21})
      .setToolTip("Digite el número de pedido para filtrar lista");
  auto& sin = add<CheckBox>("ChkVerPed", {458, 105, 260, 22});
  sin.setCaption("Ver pedidos sin procesar");
  sin.setToolTip("Marque si desea ver pedidos solicitados sin proceso productivo");
  // The filter grid keeps no header row: row 0 is the first parameter.
  auto& filtros = rejillaMonitor(*this, "TABCBOX", {733, 83, 265, 50}, kColsFiltros);
  filtros.setFixedRows(0);
  filtros.setRows(0);
  // Any cell of a row is edited with the row's list; "Valor" is the one read.
  filtros.setEditable(true);
  filtros.setColHidden(0, true);
  filtros.setVisible(false);

  // The order list.
  etiqueta("CmStatic3", "Pedidos en Proceso de Producción", {25, 145, 300, 17});
  etiqueta("LBL-PEDIDO1", "Tiempo Display (Minutos)", {807, 144, 165, 17});
  auto& timer = add<TextBox>("TxtTimer", {975, 144, 48, 21});
  timer.setNumeric("ZZ9");
  timer.setText(" 10");
  timer.setToolTip(
      "Digite la frecuencia en minutos en que se refresca la información en el monitor de "
      "pedidos");
  add<Shape>("CmShape5", {11, 140, 1027, 584});
  // "Comentarios" has its title on the left, "Cliente" as text shows.
  auto& mov = rejillaMonitor(*this, "TABMOV", {21, 168, 1002, 340}, kColsPedidos, {14, 15});
  mov.setEditable(true);
  for (int c : {kColMarcar, 17}) mov.setColType(c, Grid::ColType::CheckBox);
  for (int c : {kColId, 1, kColCodigo, kColIdCab}) mov.setColHidden(c, true);
  mov.setColAlignment(kColId, Align::Right);
  mov.setColAlignment(3, Align::Center);
  mov.setColAlignment(4, Align::Left);
  mov.setColAlignment(10, Align::Center);
  mov.setColAlignment(11, Align::Left);
  mov.setColAlignment(13, Align::Right);

  // The production order and the raw materials.
  etiqueta("LblCompo", "Orden de Producción", {32, 512, 300, 17});
  rejillaMonitor(*this, "TABODP", {21, 533, 481, 76}, kColsOrden).setEditable(false);
  etiqueta("LblCompo1", "Materia Prima", {525, 512, 300, 17});
  auto& mp = rejillaMonitor(*this, "TABMP", {518, 533, 507, 181}, kColsMaterias, {9, 10});
  mp.setEditable(true);
  mp.setColType(8, Grid::ColType::CheckBox);
  auto& peso = add<TextBox>("TxtPeso", {881, 512, 100, 21});
  peso.setNumeric("zzzzzzzz9.999999");
  peso.setText("0.000000");
  peso.setVisible(false);
  // The colour that marks the column the user types into.
  auto& codcol = add<Shape>("codcol", {995, 512, 26, 18});
  codcol.setFilled(true);
  codcol.setBackColor(0xFFFF80);
  codcol.setVisible(false);

  // The warehouses.
  add<Shape>("CmShape6", {18, 615, 490, 102});
  const auto bodega = [&](const char* lbl, const char* cbo, const char* titulo, int top,
                          const char* ayuda) {
    etiqueta(lbl, titulo, {30, top, 155, 17});
    add<ComboBox>(cbo, {190, top, 308, 21}).setToolTip(ayuda);
  };
  bodega("LBL-IDCLIENTE5", "cbobods", "Bod Materias Primas", 625,
         "Seleccione la bodega de la que se descargan las materias primas");
  bodega("LBL-IDCLIENTE7", "cbobodp", "Bod Proceso Producción", 655,
         "Seleccione la bodega de productos en proceso");
  bodega("LBL-IDCLIENTE6", "cbobode", "Bod Producto Terminado", 685,
         "Seleccione la bodega a la que se cargará el producto fabricado");

  // The state panel: slot N is TxtMPN, cmdEstN, chkEstN with EstCboN over it.
  add<Shape>("CmShape4", {1047, 69, 290, 655});
  etiqueta("LBL-FAM1", "Estados de Producción", {1054, 72, 200, 17});
  for (int n = 1; n <= kSlots; ++n) {
    const int top = n <= 12 ? 96 + (n - 1) * 42 : 598 + (n - 13) * 42;
    auto& mp = add<TextBox>(nombreSlot("TxtMP", n), {1055, top, 13, 21});
    mp.setText("0");
    mp.setVisible(false);
    auto& b = add<CommandButton>(nombreSlot("cmdEst", n), {1071, top, 40, 40});
    b.setCaption("");
    b.setToolTip("Presione para incluir pedidos con este estado");
    b.setVisible(false);
    auto& c = add<CheckBox>(nombreSlot("chkEst", n), {1111, top, 220, 40});
    c.setCaption("Estado" + std::to_string(n));
    c.setToolTip("Marque si desea incluir en la lista pedidos con este estado");
    c.setVisible(false);
    auto& e = add<Label>(nombreSlot("EstCbo", n), {1111, top, 220, 18});
    e.setCaption("cbo" + std::to_string(n));
    e.setVisible(false);
  }

  rejillaMonitor(*this, "TABCTB1", {1040, 4, 303, 64}, kColsContables, {1, 2, 3, 4, 5})
      .setVisible(false);
  add<Timer>("Timer1").setInterval(60000);
  add<DataExchange>("CmDDE1").setFormat("CF_UNICODETEXT");  // starts the report program
}

void FRMMONITOR::eventos() {
  on(Event::Opened, &FRMMONITOR::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("cbofam", Event::SelChange, &FRMMONITOR::cambioFamilia);
  for (const char* c : {"cbogru", "FecEnt1", "FecEnt2"})
    on(c, c[0] == 'c' ? Event::SelChange : Event::Change, [this] {
      if (listo_) MOSTRAR_PEDIDOS();
    });
  on("TxtPedido", Event::Return, &FRMMONITOR::MOSTRAR_PEDIDOS);
  on("TxtTimer", Event::Return, &FRMMONITOR::cambioIntervalo);
  on("Timer1", Event::Timer, &FRMMONITOR::tickTimer);
  on("cbobods", Event::SelChange,
     [this] { bodegaMp_ = std::max(0, bodegaDeEntrada(combo("cbobods").text())); });
  for (int n = 1; n <= kSlots; ++n) {
    on(nombreSlot("chkEst", n), Event::Click, [this, n] { clicEstado(n); });
    on(nombreSlot("cmdEst", n), Event::Click, [this, n] { clicBotonEstado(n); });
  }
  on("ChkVerPed", Event::Click, [this] { porEstado(0, check("ChkVerPed").value() == 1); });

  on("TABMOV", Event::Click, [this] { filaSeleccionada_ = grid("TABMOV").row(); });
  on("TABMOV", Event::BeforeEdit, [](EventArgs& a) {
    if (a.col != kColMarcar) a.cancel = true;
  });
  on("TABMOV", Event::AfterEdit, [this](EventArgs& a) { marcarLinea(a.row); });
  on("TABODP", Event::BeforeEdit, [](EventArgs& a) { a.cancel = true; });
  on("TABMP", Event::BeforeEdit, [](EventArgs& a) {
    if (a.col != kMpReal) a.cancel = true;
  });
  on("TABMP", Event::AfterEdit, [this](EventArgs& a) { validarCantidadReal(a.row, a.col); });
  on("TABMP", Event::KeyUp, [this](EventArgs& a) { teclaMp(a.keyCode, a.shift); });
  // The filter grid keeps no selection: a block is taken back to its cell.
  on("TABCBOX", Event::SelChange, [this] {
    auto& g = grid("TABCBOX");
    const auto& s = g.selection();
    if (s.row1 != s.row2 || s.col1 != s.col2) g.setSelection(g.row(), g.col(), g.row(), g.col());
  });
  // Whichever cell of the row is edited gets the row's list.
  on("TABCBOX", Event::BeforeEdit, [this](EventArgs& a) {
    const auto r = static_cast<std::size_t>(a.row);
    grid("TABCBOX").setColComboList(a.col, r < opciones_.size() ? opciones_[r] : std::string());
  });
  on("TABCBOX", Event::AfterEdit, [this] {
    if (listo_) MOSTRAR_PEDIDOS();
  });
  on("CMD-VER", Event::Click, &FRMMONITOR::verPedido);
  on("CMD-MP", Event::Click, [this] { common::callForm(*this, "FRMMPEDP"); });
  on("CMD-SALVAR", Event::Click, &FRMMONITOR::avanzar);
}

std::string FRMMONITOR::familiaElegida() {
  return common::cortar(common::posiciones(combo("cbofam").text(), 82, 20), 20);
}

std::string FRMMONITOR::grupoElegido() const {
  return common::cortar(common::posiciones(combo("cbogru").text(), 82, 20), 20);
}

long long FRMMONITOR::estadoDeTexto(const std::string& texto) {
  const std::string t = common::sinBlancosFinales(texto);
  if (t == "Activo" || t == "Factura") return 0;
  const auto d = Decimal::parse(t);
  return d ? d->abs().toInt64() : 0;
}

// In the order of the form's first description. A list or a reading of the
// types that fails is told and ends the opening there: the form stays open,
// still loading, with no family chosen.
void FRMMONITOR::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  contadorMinutos_ = 0;
  minutosRefresco_ = enteroMonitor(text("TxtTimer").text());
  fechaTrabajo_ = static_cast<int>(linkageFrmmovcap().fecha.value());
  // The caller's day is taken as it comes, not checked; a picker shows only
  // a real date.
  const Date d{fechaTrabajo_ / 10000, fechaTrabajo_ / 100 % 100, fechaTrabajo_ % 100};
  txtFecha_ = common::textoFecha(fechaTrabajo_);
  fecDesde_ = fecHasta_ = txtFecha_;
  if (d.valid()) {
    datePicker("FecEnt1").setDate(d);
    datePicker("FecEnt2").setDate(d);
  }
  if (!CARGAR_FAMILIAS()) return;
  combo("cbogru").clear();
  if (!cargarBodegas() || !tiposDeProduccion()) return;
  listo_ = true;
  if (combo("cbofam").listCount() > 0) combo("cbofam").setListIndex(0);
}

// The production types, each the first of its kind by its key; the
// raw-material types the last of their kind by name. Missing raw-material
// types are told and the form asked to close, the opening still running to
// its end; false when a reading fails.
bool FRMMONITOR::tiposDeProduccion() {
  const auto uno = [&](const char* bandera, int* controla) {
    std::string sql = "SELECT com_cod, com_controla FROM mae_comprobantes WHERE empresa = ? AND ";
    sql += bandera;
    sql += " = 1 ORDER BY empresa, com_cod LIMIT 1";
    data::Recordset rs(conexion_, sql, {empresaMonitor()});
    if (rs.eof()) return std::string();
    if (controla) *controla = static_cast<int>(rs["com_controla"].int64());
    return common::sinBlancosFinales(rs["com_cod"].str());
  };
  try {
    controlaOdp_ = 0;
    numeroOdp_.clear();
    tipoOdp_ = tipoEdp_ = tipoSdp_ = std::string();
    tipoOdp_ = uno("com_inv_odp", &controlaOdp_);
    tipoEdp_ = uno("com_inv_edp", nullptr);
    tipoSdp_ = uno("com_inv_sdp", nullptr);
  } catch (const data::DbError& e) {
    common::reportDbError("SACAR-TIPOS-COMPROBANTES", e);
    return false;
  }
  tipoEntradaMp_.clear();
  tipoSdp_.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT com_cod, com_inv_tip_doc FROM mae_comprobantes WHERE empresa = ? "
                       "AND com_inv_sdp = 1 ORDER BY com_nom, com_cod",
                       {empresaMonitor()});
    for (; !rs.eof(); rs.moveNext())
      (common::sinBlancosFinales(rs["com_inv_tip_doc"].str()) == "Entrada" ? tipoEntradaMp_
                                                                           : tipoSdp_) =
          common::sinBlancosFinales(rs["com_cod"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("SACAR-TIPOS-COMMP", e);
    return false;
  }
  // Without an order or entry type the field stays blank and nothing is
  // said here: the order or the entry that needs it is refused then.
  if (tipoEntradaMp_.empty() || tipoSdp_.empty()) {
    msgBox("Falta comprobante para consumo y/o entrada de materias primas", kTituloTipos,
           mb::kCritical);
    close();
  }
  return true;
}

// The three lists in turn; false when one fails, which stays empty.
bool FRMMONITOR::cargarBodegas() {
  struct Lista {
    const char* nombre;
    const char* metodo;
    RolBodega rol;
    int* codigo;
  };
  for (const Lista& l :
       {Lista{"cbobode", "CARGAR-CBOBODE", RolBodega::ProductoTerminado, &bodegaPt_},
        Lista{"cbobodp", "CARGAR-CBOBODP", RolBodega::EnProceso, &bodegaProceso_},
        Lista{"cbobods", "CARGAR-CBOBODS", RolBodega::MateriasPrimas, &bodegaMp_}}) {
    auto& cbo = combo(l.nombre);
    cbo.clear();
    *l.codigo = 0;
    try {
      // The granted raw-material warehouses come in their key's order.
      for (const std::string& e : bodegasProduccion(conexion_, empresaMonitor(), l.rol))
        cbo.addItem(e);
    } catch (const data::DbError& e) {
      cbo.clear();
      common::reportDbError(l.metodo, e);
      return false;
    }
    if (cbo.listCount() > 0) {
      cbo.setListIndex(0);
      *l.codigo = std::max(0, bodegaDeEntrada(cbo.text()));
    }
  }
  return true;
}

bool FRMMONITOR::CARGAR_FAMILIAS() {
  auto& cbo = combo("cbofam");
  cbo.clear();
  try {
    data::Recordset rs(conexion_,
                       "CALL sp_monitor_produccion(?, ?, '', '', 'F', ?, ?, '', '', 0, 0)",
                       {empresaMonitor(), anoTrabajo(), fecDesde_, fecHasta_});
    for (; !rs.eof(); rs.moveNext())
      agregarEntrada(cbo, rs["tmp_fam_nom"].str(), rs["tmp_fam"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-FAMILIAS", e);
    return false;
  }
  return true;
}

// The blank group CARGAR-GRUPOS selects raises cbogru's change, which lists
// the orders once more before the states are shown. A failed filter or
// group list ends the change there, as a failure ends any event.
void FRMMONITOR::cambioFamilia() {
  if (!listo_) return;
  if (!MOSTRAR_FILTROS() || !CARGAR_GRUPOS()) return;
  MOSTRAR_ESTADOS();
  MOSTRAR_PEDIDOS();
}

bool FRMMONITOR::MOSTRAR_FILTROS() {
  auto& g = grid("TABCBOX");
  g.setVisible(false);
  g.setRows(0);
  opciones_.clear();
  idParametroEstado_ = 0;
  codFamilia_ = familiaElegida();
  bool hecho = true;
  try {
    data::Recordset rs(conexion_,
                       "SELECT id, titulo, opciones, estprod FROM mae_prod_famp1 WHERE empresa = ? "
                       "AND fam = ? AND tipo = 'C' AND habilita = 1 AND filtrar = 1 ORDER BY id",
                       {empresaMonitor(), codFamilia_});
    for (; !rs.eof(); rs.moveNext()) {
      const long long id = rs["id"].int64();
      if (rs["estprod"].int64() == 1) idParametroEstado_ = id;
      const int fila = g.rows();
      g.setRows(fila + 1);
      g.setRow(fila);
      g.setValue(fila, 0, Decimal(id));
      g.setTextMatrix(fila, 1, rs["titulo"].str());
      g.setCellFontSize(fila, 1, 9);
      g.setCellBold(fila, 1, true);
      g.setCellFontSize(fila, 2, 9);
      g.setRowHeight(fila, 300);
      // A blank item first (no restriction), then the options as stored,
      // the list kept to 500 characters.
      std::string lista = " |" + common::primeros(rs["opciones"].str(), 8190);
      for (char& c : lista)
        if (c == ',') c = '|';
      opciones_.push_back(common::primeros(lista, 500));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-FILTROS", e);
    hecho = false;
  }
  g.setVisible(g.rows() > 0);
  return hecho;
}

bool FRMMONITOR::CARGAR_GRUPOS() {
  ponerAnoTrabajo(std::atoi(fecDesde_.substr(0, 4).c_str()));
  codFamilia_ = familiaElegida();
  auto& cbo = combo("cbogru");
  cbo.clear();
  cbo.addItem("");
  try {
    data::Recordset rs(conexion_,
                       "CALL sp_monitor_produccion(?, ?, ?, '', 'G', ?, ?, '', '', 0, 0)",
                       {empresaMonitor(), anoTrabajo(), codFamilia_, fecDesde_, fecHasta_});
    for (; !rs.eof(); rs.moveNext())
      agregarEntrada(cbo, rs["tmp_gru_nom"].str(), rs["tmp_gru"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-GRUPOS", e);
    return false;
  }
  cbo.setListIndex(0);
  return true;
}

namespace {

// A line of the order query, read whole before the grid is touched.
struct FilaPedido {
  long long cabId = 0, id = 0, ctrlMp = 0;
  std::string tip, num, fec, hor, suc, cod, nombre, estado, fecEnt, horEnt, cli, comenta, vendedor,
      estprod;
  Decimal can, valor, peso;
};

}  // namespace

void FRMMONITOR::MOSTRAR_PEDIDOS() {
  if (!conexion_.isOpen()) return;
  const std::string familia = familiaElegida();
  const std::string grupo = grupoElegido();
  const std::string pedido = common::cortar(text("TxtPedido").text(), 18);
  fecDesde_ = datePicker("FecEnt1").value();
  fecHasta_ = datePicker("FecEnt2").value();
  ponerAnoTrabajo(datePicker("FecEnt1").year());
  // The chosen values travel as data: a JSON list of parameter and value.
  const auto& filtros = grid("TABCBOX");
  std::string json = "[";
  int condiciones = 0;
  std::string ultimo;
  for (int r = 0; r < filtros.rows(); ++r) {
    ultimo = common::cortar(filtros.textMatrix(r, 2), 20);
    if (common::enBlanco(ultimo)) continue;
    if (condiciones++) json += ',';
    json += "{\"id\":" + std::to_string(filtros.value(r, 0).toInt64()) +
            ",\"valor\":" + common::textoJson(ultimo) + "}";
  }
  json += ']';
  // A failed query leaves the grid as it was; NULLs read as blanks and zeros.
  // Each text is kept to its field's width.
  std::vector<FilaPedido> filas;
  try {
    data::Recordset rs(conexion_, "CALL sp_monitor_produccion(?, ?, ?, ?, 'D', ?, ?, ?, ?, ?, ?)",
                       {empresaMonitor(), anoTrabajo(), familia, grupo, fecDesde_, fecHasta_,
                        pedido, json, condiciones, idParametroEstado_});
    for (; !rs.eof(); rs.moveNext())
      filas.push_back({.cabId = rs["tmp_cab_id"].int64(),
                       .id = rs["tmp_id"].int64(),
                       .ctrlMp = rs["tmp_ctrlmp"].int64(),
                       .tip = common::cortar(rs["tmp_tip"].str(), 5),
                       .num = common::cortar(rs["tmp_num"].str(), 12),
                       .fec = common::cortar(rs["tmp_fec"].str(), 10),
                       .hor = common::cortar(rs["tmp_hor"].str(), 8),
                       .suc = common::cortar(rs["tmp_suc"].str(), 5),
                       .cod = common::cortar(rs["tmp_cod"].str(), 20),
                       .nombre = common::cortar(rs["tmp_cod_nom"].str(), 100),
                       .estado = common::cortar(rs["tmp_estado"].str(), 20),
                       .fecEnt = common::cortar(rs["tmp_fec_ent"].str(), 20),
                       .horEnt = common::cortar(rs["tmp_hor_ent"].str(), 8),
                       .cli = common::cortar(rs["tmp_cli"].str(), 50),
                       .comenta = common::cortar(rs["tmp_comenta"].str(), 500),
                       .vendedor = common::cortar(rs["tmp_vendedor"].str(), 50),
                       .estprod = common::cortar(rs["tmp_estprod"].str(), 15),
                       .can = rs["tmp_can"].decimal(),
                       .valor = rs["tmp_valor"].decimal(),
                       .peso = rs["tmp_peso"].decimal()});
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-PEDIDOS", e);
    return;
  }
  auto& tab = grid("TABMOV");
  tab.setRows(1);
  for (const FilaPedido& p : filas) {
    const int r = tab.rows();
    tab.setRows(r + 1);
    tab.setValue(r, kColId, Decimal(p.id));
    tab.setTextMatrix(r, 1, p.tip);
    tab.setTextMatrix(r, 2, p.num);
    tab.setTextMatrix(r, kColFecha, p.fec);
    tab.setTextMatrix(r, 4, p.hor);
    tab.setTextMatrix(r, 5, p.suc);
    tab.setTextMatrix(r, kColCodigo, p.cod);
    tab.setTextMatrix(r, 7, p.nombre);
    tab.setValue(r, kColCantidad, p.can);
    tab.setTextMatrix(r, kColEstado, p.estado);
    tab.setTextMatrix(r, 10, p.fecEnt);
    tab.setTextMatrix(r, 11, p.horEnt);
    tab.setValue(r, 13, p.valor);
    tab.setTextMatrix(r, 14, p.cli);
    tab.setTextMatrix(r, 15, p.comenta);
    tab.setTextMatrix(r, 16, p.vendedor);
    // The last filter row's value, when it has one, stands for every line.
    tab.setTextMatrix(r, kColFiltro, common::enBlanco(ultimo) ? p.estprod : ultimo);
    tab.setValue(r, kColIdCab, Decimal(p.cabId));
    tab.setValue(r, 21, Decimal(p.ctrlMp));
    tab.setValue(r, 22, p.peso.truncate(4));
    COLOREAR_FILA(r);
  }
  // The marks went with the old rows, and so do their sums.
  grid("TABODP").setRows(1);
  grid("TABMP").setRows(1);
  text("TxtPeso").setText("0.000000");
}

// The counter keeps four digits, so an interval of 0 (or one below the
// counter when it was changed) is met once the counter turns past 9999.
void FRMMONITOR::tickTimer() {
  contadorMinutos_ = (contadorMinutos_ + 1) % 10000;
  if (contadorMinutos_ != minutosRefresco_) return;
  MOSTRAR_PEDIDOS();
  contadorMinutos_ = 0;
}

// The counter goes on: the new interval is compared with it from the next
// tick.
void FRMMONITOR::cambioIntervalo() { minutosRefresco_ = enteroMonitor(text("TxtTimer").text()); }

void FRMMONITOR::verPedido() {
  const auto& tab = grid("TABMOV");
  // A row the last reload took away shows nothing.
  if (filaSeleccionada_ <= 0 || filaSeleccionada_ >= tab.rows()) return;
  const int f = filaSeleccionada_;
  auto& p = linkageVerPedido();
  p.cabId = static_cast<unsigned long long>(tab.value(f, kColIdCab).abs().toInt64());
  p.detId = static_cast<unsigned long long>(tab.value(f, kColId).abs().toInt64());
  txtFecha_ = common::primeros(tab.textMatrix(f, kColFecha), 10);
  if (txtFecha_.size() == 10)
    fechaTrabajo_ = std::atoi(
        (txtFecha_.substr(0, 4) + txtFecha_.substr(5, 2) + txtFecha_.substr(8, 2)).c_str());
  p.ano = static_cast<unsigned long long>(fechaTrabajo_ / 10000);
  common::callForm(*this, "FRMVERPED");
}

}  // namespace teskal::plant
