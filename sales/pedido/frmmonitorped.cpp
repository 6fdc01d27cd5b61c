/*
 * Lists customer orders in a grid and moves the chosen one through the states Listo, Despach and
 * Entrega, making its delivery note on the step to Despach. Opening sets the connection, the dates
 * and the customers, and then fills the grid; filter changes and the timer fill it again through
 * the same method. As a refill can move the rows, the chosen order is remembered by its id, while
 * the marked row and the last clicked row are plain row numbers. A step is written in one
 * transaction that first checks the state the grid shows, and only that grid row is changed
 * afterwards. Printing works from the note's columns in the grid.
 */
#include "sales/pedido/frmmonitorped.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/production_records.h"
#include "common/report/imprimir_documento.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"
#include "sales/pedido/informe_pedidos.h"
#include "sales/pedido/remision_pedido.h"

namespace teskal::sales {

using namespace forms;

namespace {

// These check boxes are both the state filter and the source of the row colours: casilla picks one
// by name and pintar copies its colours.
constexpr const char* kCasillas[] = {"chkSolP",  "chkSolN", "chkListo",
                                     "chkDespa", "chkEntr", "chkAnula"};
constexpr int kRojo = 0xFF0000;
// Where the report program is placed (left, top, width, height, twips).
constexpr const char* kLugarRemision = "/ORX:1000,1000,14000,10000";

// The position here is the column number in the grid. MOSTRAR_PEDIDOS fills each column from its
// field, and the tax id is picked out there by its position, 5, so moving an entry means changing
// that test and the kCol constants too.
constexpr forms::GridColumn kColumnas_[FRMMONITORPED::kColumnas] = {
    {.title = "ID", .width = 600, .field = "tmp_id"},
    {.title = "Tipo", .width = 960, .field = "tmp_tip"},
    {.title = "Número", .width = 765, .field = "tmp_num"},
    {.title = "Fecha", .width = 960, .field = "tmp_fec"},
    {.title = "Suc", .width = 570, .field = "tmp_suc"},
    {.title = "Nit Cliente", .width = 1185, .field = "tmp_nit"},
    {.title = "Nombre del Cliente", .width = 3000, .field = "tmp_nomcli"},
    {.title = "Estado Cab", .width = 960, .field = "tmp_estado_cab"},
    {.title = "Estado Fab", .width = 960, .field = "tmp_estado_fab"},
    {.title = "Fec Entrega", .width = 1755, .field = "tmp_fec_ent"},
    {.title = "Hora Entr", .width = 720, .field = "tmp_hor_ent"},
    {.title = "Entregar En Empresa", .width = 2505, .field = "tmp_ent_emp"},
    {.title = "Entregar A", .width = 2505, .field = "tmp_ent_nom"},
    {.title = "Dirección", .width = 2505, .field = "tmp_ent_dir"},
    {.title = "Teléfono", .width = 1500, .field = "tmp_ent_tel"},
    {.title = "Ciudad", .width = 1080, .field = "tmp_ent_ciu"},
    {.title = "Comentarios", .width = 7005, .field = "tmp_comenta"},
    {.title = "Vendedor", .width = 3495, .field = "tmp_vendedor"},
    {.title = "Num Remisión", .width = 1245, .field = "tmp_nrem"},
    {.title = "Tipo Rem", .width = 960, .field = "tmp_trem"},
    {.title = "Fecha Rem", .width = 960, .field = "tmp_frem"},
    {.title = "Num. Factura", .width = 1110, .field = "tmp_nfac"},
};

// The next production and delivery state; the same state when there is none.
std::string siguienteEstado(const std::string& estado) {
  // An empty state is an order not yet made ready. Entrega falls through to the last return and
  // gives itself, which PROCESAR_AVANCE_ESTADO takes as nothing left to do.
  if (estado.empty()) return "Listo";
  if (estado == "Listo") return "Despach";
  if (estado == "Despach") return "Entrega";
  return estado;
}

}  // namespace

FRMMONITORPED::FRMMONITORPED() : Form("FRMMONITORPED") {
  setCaption("Monitor pedidos y órdenes de producción");
  setSize(1353, 729);
  auto& avanzar = add<PictureButton>("CMD-SALVAR", {25, 20, 65, 65});
  avanzar.setPictures(common::picture("ven_remision.png"));
  avanzar.setToolTip("Mover documento seleccionado a siguiente estado");
  auto& ver = add<PictureButton>("CMD-VER", {95, 20, 65, 65});
  ver.setPictures(common::picture("ven_pedido.png"));
  ver.setToolTip("Ver detalles del producto a fabricar según pedido de cliente");

  add<Frame>("CmShape7", {230, 24, 585, 100});
  add<Label>("LBL-FAM2", {240, 16, 110, 16}).setCaption("Filtrar la Lista");
  add<Label>("LBL-fecha", {10, 16, 110, 17}, "CmShape7").setCaption("Fecha de Entrega");
  add<Label>("LBL-fecha1", {125, 16, 40, 17}, "CmShape7").setCaption("Desde");
  add<DatePicker>("FecEnt1", {165, 12, 110, 21}, "CmShape7");
  add<Label>("LBL-fecha2", {290, 16, 40, 17}, "CmShape7").setCaption("Hasta");
  add<DatePicker>("FecEnt2", {330, 12, 110, 21}, "CmShape7");
  add<Label>("LBL-PEDIDO", {10, 44, 110, 17}, "CmShape7").setCaption("Número de Pedido");
  auto& pedido = add<TextBox>("TxtPedido", {125, 40, 100, 21}, "CmShape7");
  pedido.setToolTip("Digite el número de pedido para filtrar lista");
  add<Label>("LBL-FAM", {10, 72, 110, 17}, "CmShape7").setCaption("Cliente");
  auto& cli = add<ComboBox>("cbocli", {125, 68, 400, 21}, "CmShape7");
  cli.setToolTip("Seleccione el cliente a consultar sus pedidos");

  add<Frame>("CmShape8", {821, 24, 489, 100});
  add<Label>("LBL-FAM1", {831, 16, 120, 16}).setCaption("Estados de Pedidos");
  struct Estado {
    const char* nombre;
    const char* titulo;
    int texto, fondo;
  };
  const Estado estados[] = {
      {"chkSolP", "Solicitado con Producción", 0x800000, 0xFFFF80},
      {"chkSolN", "Solicitado sin Producción", 0xFFFF00, 0x535300},
      {"chkListo", "Listo para Despacho", 0xFFDFEF, 0x8B638D},
      {"chkDespa", "Despachado", 0x000000, 0xFF8282},
      {"chkEntr", "Entregado", 0x000000, 0x00C600},
      {"chkAnula", "Anulado", 0xFFFF80, 0xDE2929},
  };
  for (int i = 0; i < 6; ++i) {
    // Fills two columns of three, downwards: i = 4 lands in the second column, second row, at left
    // 250 and top 41.
    auto& c = add<CheckBox>(estados[i].nombre, {10 + (i / 3) * 240, 14 + (i % 3) * 27, 225, 22},
                            "CmShape8");
    c.setCaption(estados[i].titulo);
    c.setToolTip("Marque si desea incluir en la lista pedidos con este estado");
    // These colours also paint the grid rows, so a change here changes the legend and the list
    // together.
    c.setForeColor(estados[i].texto);
    c.setBackColor(estados[i].fondo);
    // All states start ticked, so the first list leaves none of these boxes out.
    c.setValue(1);
  }

  add<Label>("CmStatic3", {27, 102, 200, 17}).setCaption("Pedidos de Clientes");
  add<Frame>("CmShape4", {10, 122, 1322, 600});
  auto& tab = add<Grid>("TABMOV", {10, 12, 1301, 578}, "CmShape4");
  tab.setCols(kColumnas);
  tab.setRows(1);
  tab.setFixedRows(1);
  tab.setFixedCols(0);
  tab.setEditable(false);
  tab.setSelectionMode(Grid::SelectionMode::ByRow);
  setColumns(tab, kColumnas_);

  addMenu("MnuPop", "MnuPop");
  addMenu("MnuVer", "Ver Pedido", "MnuPop");
  addMenu("MnuAvanza", "&Avanzar Estado", "MnuPop");
  addMenu("MnuImp", "&Imprimir Remisión", "MnuPop");
  addMenu("MnuFactu", "Asignar &Factura", "MnuPop");
  add<Timer>("Timer1").setInterval(65535);
  add<DataExchange>("CmDDE1").setVisible(false);  // starts the report program

  on(Event::Opened, &FRMMONITORPED::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("TABMOV", Event::MouseUp, [this](EventArgs& a) {
    // The row is recorded before the menu opens, because verPedido works from filaVista_ and not
    // from the grid's current row.
    filaVista_ = grid("TABMOV").row();
    elegir(grid("TABMOV").row());
    if (a.button == mouse::kRight) popupMenu("MnuPop");
  });
  on("TABMOV", Event::Click, [this] {
    filaVista_ = grid("TABMOV").row();
    elegir(grid("TABMOV").row());
    marcar(grid("TABMOV").row(), true);
  });
  // Any move of the current cell, within the row too, takes the mark off;
  // the row reached, by keyboard too, is the order chosen.
  on("TABMOV", Event::RowColChange, [this] {
    // MOSTRAR_PEDIDOS moves the current cell while it fills the grid. Without this test such a
    // move could replace the chosen order before it has been looked up again.
    if (cargando_) return;
    marcar(marcada_, false);
    elegir(grid("TABMOV").row());
  });
  on("TABMOV", Event::BeforeEdit, [](EventArgs& a) { a.cancel = true; });
  for (const char* c : kCasillas) on(c, Event::Click, &FRMMONITORPED::MOSTRAR_PEDIDOS);
  on("TxtPedido", Event::Return, &FRMMONITORPED::MOSTRAR_PEDIDOS);
  for (const char* c : {"FecEnt1", "FecEnt2"})
    on(c, Event::Change, [this] {
      // abrir sets both dates itself; the flag keeps those changes from running the query before
      // the form is ready.
      if (!abriendo_) MOSTRAR_PEDIDOS();
    });
  on("cbocli", Event::SelChange, [this] {
    if (!abriendo_) MOSTRAR_PEDIDOS();
  });
  // The refresh shows what other users have changed, and keeps the filters and the chosen order.
  on("Timer1", Event::Timer, &FRMMONITORPED::MOSTRAR_PEDIDOS);
  on("CMD-SALVAR", Event::Click, &FRMMONITORPED::PROCESAR_AVANCE_ESTADO);
  on("MnuAvanza", Event::Click, &FRMMONITORPED::PROCESAR_AVANCE_ESTADO);
  on("CMD-VER", Event::Click, [this] { verPedido(true); });
  on("MnuVer", Event::Click, [this] { verPedido(true); });
  on("MnuImp", Event::Click, &FRMMONITORPED::IMPRIMIR_REMISION);
  on("MnuFactu", Event::Click, [this] { verPedido(false); });
}

void FRMMONITORPED::abrir() {
  // Stays true if the connection fails, so the date and customer events remain silent on a form
  // that has nothing to query.
  abriendo_ = true;
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError(kFallaPedidos, "Conecta al Servidor", e);
    return;
  }
  const Date hoy = Date::today();
  anoSesion_ = hoy.year;
  // The date as one number, year first: 7 March 2031 is 20310307. It is taken once, on opening,
  // and is the date handed over for the delivery notes.
  fechaSesion_ = hoy.year * 10000 + hoy.month * 100 + hoy.day;
  datePicker("FecEnt1").setDate(hoy);
  datePicker("FecEnt2").setDate(hoy);
  grid("TABMOV").setFontSize(9);
  // The dates must be set before this, as the customer query is limited by them.
  cargarClientes();
  MOSTRAR_PEDIDOS();
  impresora_ = objects::create("PRINTKIT.CLSIMPDOC");
  abriendo_ = false;
}

void FRMMONITORPED::cargarClientes() {
  auto& cli = combo("cbocli");
  cli.clear();
  // nits_ runs parallel to the combo: entry 0 belongs to the blank line and means no customer
  // filter. Each addItem needs its push_back, or a customer would filter by another's tax id.
  nits_.assign(1, 0);
  cli.addItem("");
  try {
    data::Recordset rs(conexion_, "CALL sp_monitor_pedidos(?, ?, 'C', 0, ?, ?, '')",
                       {linkageEmpresa().codigo.value(), anoSesion_, datePicker("FecEnt1").value(),
                        datePicker("FecEnt2").value()});
    for (; !rs.eof(); rs.moveNext()) {
      cli.addItem(rs["tmp_nomcli"].str());
      nits_.push_back(static_cast<std::uint64_t>(rs["tmp_nit"].int64()));
    }
  } catch (const data::DbError& e) {
    common::reportDbError(kFallaPedidos, "CARGAR-CLIENTES", e);
  }
}

// Gives the check box that stands for an order's state, or null if there is none; callers must
// test for null before using the name. A cancelled header wins over the production state: Anulado
// with Despach gives chkAnula. Under Activo and Factura the production state decides.
const char* FRMMONITORPED::casilla(const std::string& estadoCab,
                                   const std::string& estadoFab) const {
  if (estadoCab == "Anulado") return "chkAnula";
  if (estadoCab != "Activo" && estadoCab != "Factura") return nullptr;
  if (estadoFab.empty()) return "chkSolP";
  if (estadoFab == "Listo") return "chkListo";
  if (estadoFab == "Despach") return "chkDespa";
  if (estadoFab == "Entrega") return "chkEntr";
  return nullptr;
}

// Paints over whatever was there, the red text of the mark included, so a caller that paints the
// marked row has to clear marcada_ as well.
void FRMMONITORPED::pintar(int fila, const char* nombre) {
  auto& tab = grid("TABMOV");
  const auto& c = check(nombre);
  for (int col = 0; col < kColumnas; ++col) {
    tab.setCellBackColor(fila, col, c.backColor());
    tab.setCellForeColor(fila, col, c.foreColor());
  }
}

void FRMMONITORPED::MOSTRAR_PEDIDOS() {
  // The check boxes and the timer can call this when the connection never opened.
  if (!conexion_.isOpen()) return;
  auto& tab = grid("TABMOV");
  cargando_ = true;
  // The rows are about to go, so the marked row number no longer means anything; the chosen id in
  // elegido_ is kept to find the order again.
  marcada_ = 0;
  tab.setRows(1);
  const int indice = combo("cbocli").listIndex();
  // Index 0 is the blank line and a negative index is no selection; both ask for customer 0.
  const std::uint64_t nit =
      indice > 0 && indice < static_cast<int>(nits_.size()) ? nits_[indice] : 0;
  const std::string numero =
      common::sinBlancosFinales(common::primeros(text("TxtPedido").text(), 18));
  try {
    data::Recordset rs(conexion_, "CALL sp_monitor_pedidos(?, ?, 'P', ?, ?, ?, ?)",
                       {linkageEmpresa().codigo.value(), anoSesion_, nit,
                        datePicker("FecEnt1").value(), datePicker("FecEnt2").value(), numero});
    for (; !rs.eof(); rs.moveNext()) {
      const char* nombre = casilla(rs["tmp_estado_cab"].str(), rs["tmp_estado_fab"].str());
      // The state filter is applied here and not passed to the procedure: orders with an unticked
      // box, or with a state that has no box, are read and skipped.
      if (!nombre || check(nombre).value() != 1) continue;
      // The row count before growing is the index of the new row: with only the header there, the
      // first order goes to row 1.
      const int r = tab.rows();
      tab.setRows(r + 1);
      for (int c = 0; c < kColumnas; ++c) {
        const auto& v = rs[kColumnas_[c].field];
        // The id is stored as a number because filaElegida, elegir and the commands read it back
        // with value(). The tax id, also a number, keeps its last 14 digits.
        if (c == kColId)
          tab.setValue(r, c, Decimal(v.int64()));
        else if (c == 5)
          tab.setValue(r, c, Decimal(v.int64() % 100000000000000LL));
        else
          tab.setTextMatrix(r, c, v.str());
      }
      pintar(r, nombre);
    }
  } catch (const data::DbError& e) {
    // Rows added before the failure stay in the grid, and the chosen order is still looked for
    // among them.
    common::reportDbError(kFallaPedidos, "MOSTRAR-PEDIDOS", e);
  }
  // The order the user had chosen stays chosen where the refresh put it.
  const int fila = filaElegida();
  if (fila > 0)
    tab.setRowCol(fila, 0);
  else
    elegido_ = 0;
  // Cleared only after setRowCol, so that the move back to the chosen order is not taken for one
  // made by the user.
  cargando_ = false;
}

// Row 0 is the header, so 0 can mean that no order is chosen or that it is not in the list now.
int FRMMONITORPED::filaElegida() const {
  if (elegido_ == 0) return 0;
  const auto& tab = grid("TABMOV");
  for (int r = 1; r < tab.rows(); ++r)
    if (tab.value(r, kColId).toInt64() == static_cast<long long>(elegido_)) return r;
  return 0;
}

// Remembers the order's id and not its row. The header or a row outside the grid clears the
// choice.
void FRMMONITORPED::elegir(int fila) {
  const auto& tab = grid("TABMOV");
  elegido_ = fila > 0 && fila < tab.rows()
                 ? static_cast<std::uint32_t>(tab.value(fila, kColId).toInt64())
                 : 0;
}

void FRMMONITORPED::marcar(int fila, bool on) {
  auto& tab = grid("TABMOV");
  if (fila <= 0 || fila >= tab.rows()) return;
  if (on) {
    // Only one row is marked at a time. The inner call takes the off branch, so it goes one level
    // deep, and with no row marked it ends at the range test.
    if (marcada_ != fila) marcar(marcada_, false);
    for (int c = 0; c < kColumnas; ++c) tab.setCellForeColor(fila, c, kRojo);
    marcada_ = fila;
    return;
  }
  // The normal colours are not stored anywhere: they are worked out again from the two state cells
  // of the row, so those cells must hold the texts casilla knows.
  if (const char* nombre =
          casilla(tab.textMatrix(fila, kColEstadoCab), tab.textMatrix(fila, kColEstadoFab)))
    pintar(fila, nombre);
  if (marcada_ == fila) marcada_ = 0;
}

// The order now in the row clicked: a refresh that moved the rows may have
// put another order there.
void FRMMONITORPED::verPedido(bool abrirVista) {
  const auto& tab = grid("TABMOV");
  const int fila = filaVista_;
  if (fila <= 0 || fila >= tab.rows()) return;
  auto& p = linkageVerPedido();
  p.detId = 0;
  p.cabId = static_cast<std::uint64_t>(tab.value(fila, kColId).toInt64());
  // The year is the first four characters of the date cell and goes with the id, as the orders are
  // kept in a table for each year.
  p.ano = static_cast<unsigned long long>(
      std::atoi(tab.textMatrix(fila, kColFecha).substr(0, 4).c_str()));
  if (abrirVista) common::callForm(*this, "FRMVERPED1");
}

// The order of the grid's current row, however the user reached it.
void FRMMONITORPED::PROCESAR_AVANCE_ESTADO() {
  auto& tab = grid("TABMOV");
  const int fila = tab.row();
  if (fila <= 0 || fila >= tab.rows()) return;
  // The state the user sees, not a fresh one; the transaction compares it with the table before
  // anything is written.
  const std::string actual = tab.textMatrix(fila, kColEstadoFab);
  const std::string nuevo = siguienteEstado(actual);
  if (nuevo == actual) return;
  const std::string fecha = tab.textMatrix(fila, kColFecha);
  const int ano = fecha.size() >= 4 ? std::atoi(fecha.substr(0, 4).c_str()) : 0;
  // The year becomes part of the table name in the SQL text. A date that is too short or gives no
  // number yields 0 and stops here.
  if (ano < 1900) return;
  const auto cabId = static_cast<std::uint32_t>(tab.value(fila, kColId).toInt64());
  const std::string cab = data::yearTable("movinv_cab_", ano);
  // Names the step in progress. The block below changes it by reference, so a catch reports the
  // step that failed.
  std::string paso = "Leer Estado Pedido";
  bool cambio = false;
  grabar::RemisionDePedido rem;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      // Cleared inside the block, so that each run of it starts without the results of an earlier
      // one.
      cambio = false;
      rem = {};
      {
        // FOR UPDATE holds the row until the transaction ends, so the state can't change between
        // this check and the update. A missing row counts as a changed one.
        data::Recordset rs(
            conexion_,
            "SELECT cab_estado_fab FROM " + cab + " WHERE cab_id = ? AND empresa = ? FOR UPDATE",
            {cabId, linkageEmpresa().codigo.value()});
        if (rs.eof() || rs["cab_estado_fab"].str() != actual) {
          cambio = true;
          tx.rollback();
          return;
        }
      }
      // The note is made before the state is written, because its type, number and date go into
      // the same update. Both are in one transaction: if the state fails, the note is undone too.
      if (nuevo == "Despach") {
        paso = "sp_genera_remdeped";
        rem = grabar::remisionDePedido(tx,
                                       static_cast<std::uint32_t>(linkageEmpresa().codigo.value()),
                                       ano, fechaSesion_, cabId);
      }
      // The step, with the note made for it, by the kernel's operation.
      paso = "Actualiza Estado";
      const bool despacho = nuevo == "Despach";
      // Only the step to Despach has a note to record; the other steps pass an empty Value for its
      // three fields.
      const auto deNota = [&](const std::string& v) {
        return despacho ? data::Value(v) : data::Value();
      };
      {
        data::Recordset rs(conexion_, "CALL sp_kernel_estado_pedido(?, ?, ?, ?, ?, ?, ?, ?)",
                           {linkageEmpresa().codigo.value(), ano, cabId, actual, nuevo,
                            deNota(rem.tipo), deNota(rem.numero), deNota(rem.fecha)});
        cambio = rs["estado"].int64() != 1;
      }
      // Any result other than 1 means the state was not moved; the rollback also takes back a note
      // made just above.
      if (cambio) tx.rollback();
    });
  } catch (const common::ComprobanteRechazado& e) {
    // The note's refusal is the failure of the database's note procedure:
    // told as such, with its reason as the description.
    common::reportDbError(kFallaPedidos, paso, data::DbError("HY", 0, "HY000", 0, e.what()));
    return;
  } catch (const data::DbError& e) {
    common::reportDbError(kFallaPedidos, paso, e);
    return;
  }
  // Moved by another user since the list was filled: nothing was written,
  // and the row shows the list's state until the next refresh.
  if (cambio) return;
  // The list is not read again here, so the order stays in view even if the box of its new state
  // is unticked, until the next refresh.
  tab.setTextMatrix(fila, kColEstadoFab, nuevo);
  if (!rem.numero.empty()) {
    tab.setTextMatrix(fila, kColNumRem, rem.numero);
    tab.setTextMatrix(fila, kColTipoRem, rem.tipo);
    tab.setTextMatrix(fila, kColFechaRem, rem.fecha);
  }
  // The new state's colours, whatever the order's header state.
  pintar(fila, nuevo == "Listo" ? "chkListo" : nuevo == "Despach" ? "chkDespa" : "chkEntr");
  // The painting has removed the red text, so the row no longer counts as marked.
  if (marcada_ == fila) marcada_ = 0;
}

// The grid's current row, whatever row the last click recorded.
void FRMMONITORPED::IMPRIMIR_REMISION() {
  auto& tab = grid("TABMOV");
  const int fila = tab.row();
  if (fila <= 0 || fila >= tab.rows()) return;
  const std::string numero = tab.textMatrix(fila, kColNumRem);
  // An order that has no delivery note yet has nothing to print.
  if (common::sinBlancosFinales(numero).empty()) return;
  records::Text<5> tipo(tab.textMatrix(fila, kColTipoRem));
  records::Text<18> num(numero);
  // Keeps the digits of the date: 2031-03-07 becomes 20310307. If there are not exactly eight, the
  // date is passed as 0.
  std::string digitos;
  for (char c : tab.textMatrix(fila, kColFechaRem).substr(0, 10))
    if (c >= '0' && c <= '9') digitos += c;
  records::Digits<8> fecha;
  fecha = digitos.size() == 8 ? std::stoull(digitos) : 0;
  msgBox("Se imprimirá la remisión No. " + tipo.str() + " - " + num.str(),
         "TeskalERP - Información", mb::kInformation);
  // A second try, for when the component could not be created while the form opened.
  if (!impresora_) impresora_ = objects::create("PRINTKIT.CLSIMPDOC");
  const auto fallo = [](const std::string& causa) {
    msgBox("No se pudo imprimir la remisión: " + causa, "TeskalERP - Información", mb::kCritical);
  };
  if (!impresora_) {
    fallo(std::string(common::kSinComponenteImpresion));
    return;
  }
  records::Digits<11> id;
  // Empty before the call; the path of the document to show is read from it afterwards.
  records::Text<256> archivo;
  try {
    impresora_->invoke("IMPVENCOT", {conexionAdo().texto, linkageEmpresa().codigo, tipo, num, fecha,
                                     linkageLogoEmpresa(), id, archivo});
  } catch (const data::DbError& e) {
    // A database failure gets the database message; other exceptions go through fallo, like a
    // missing component.
    common::reportDbError(kFallaPedidos, "IMPVENCOT", e);
    return;
  } catch (const std::exception& e) {
    fallo(e.what());
    return;
  }
  // The form's control starts the report program on the path's first 250
  // characters, whatever the print class gave.
  common::iniciarProgramaReportes(get<DataExchange>("CmDDE1"),
                                  common::primeros(archivo.trimmed(), 250), kLugarRemision, fallo);
}

}  // namespace teskal::sales
