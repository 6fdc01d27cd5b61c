#include "plant/frmmonitor.h"

#include <algorithm>
#include <cstdlib>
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
constexpr forms::GridColumn kColsMaterias[] = {{"Código", 1395},
                                               {"Nombre", 3495},
                                               {"Cant Formula", 1200, "#,##0.00"},
                                               {"Cant Real", 1200, "#,##0.00"},
                                               {"Lote", 960},
                                               {"Fec Vence", 960},
                                               {"Saldo", 960, "#,###.##"},
                                               {"Costo", 960, "#,###.##"},
                                               {"PP", 420},
                                               {"Valida Real", 960, "#,##0.00"},
                                               {"Valida Lote", 960, "#,##0.00"},
                                               {"lot fecf", 960}};
constexpr forms::GridColumn kColsOrden[] = {{"Código", 1395}, {"Nombre", 4500}, {"Cantidad", 960}};
constexpr forms::GridColumn kColsFiltros[] = {{"Código", 615}, {"Nombre", 1695}, {"Valor", 1995}};
constexpr forms::GridColumn kColsContables[] = {{"COD", 1395},   {"NOMBRE", 960}, {"UNIDAD", 960},
                                                {"CUENTA", 960}, {"DEBITO", 960}, {"CREDITO", 960}};
constexpr forms::GridColumn kColsTerminados[] = {{"id", 1395}};

// A grid of the monitor: its columns, numbers right-aligned, a header row.
Grid& rejillaMonitor(Form& f, const char* nombre, Rect r, std::span<const forms::GridColumn> cols) {
  auto& g = f.add<Grid>(nombre, r);
  common::cabecera::columnas(g, cols);
  g.setFixedRows(1);
  g.setFixedCols(0);
  g.setFontSize(9);
  for (std::size_t c = 0; c < cols.size(); ++c)
    if (*cols[c].format) g.setColAlignment(static_cast<int>(c), Align::Right);
  return g;
}

std::uint32_t empresaMonitor() {
  return static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
}

// A family or group is listed by its name (its first 80 characters); its
// code, its first 20 characters, goes with the item out of sight.
void agregarMonitor(ComboBox& cbo, const std::string& nombre, const std::string& codigo) {
  cbo.addNamed(common::cortar(nombre, 80), common::cortar(codigo, 20));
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
  setSize(1353, 760);
  codEstadoBoton_.fill(kSinEstado);
  controles();
  eventos();
}

void FRMMONITOR::controles() {
  const auto boton = [&](const char* nombre, int x, const char* dibujo, const char* ayuda) {
    auto& b = add<PictureButton>(nombre, {x, 10, 60, 60});
    b.setPictures(common::picture(dibujo));
    b.setToolTip(ayuda);
  };
  boton("CMD-SALVAR", 10, "actualizar.png",
        "Avanzar elementos marcados a siguiente estado de proceso de producción");
  boton("CMD-VER", 75, "ven_pedido.png",
        "Ver detalles del producto a fabricar según pedido de cliente");
  boton("CMD-MP", 140, "produccion.png", "Consumo de materias primas y producción base pedidos");

  add<Frame>("CmShape1", {210, 14, 560, 116});
  add<Label>("LBL-FILTRAR", {220, 4, 120, 16}).setCaption("Filtrar la Lista");
  const auto etiqueta = [&](const char* nombre, const char* texto, Rect r) {
    add<Label>(nombre, r, "CmShape1").setCaption(texto);
  };
  etiqueta("LBL-FAM", "Familias de Productos a Fabricar", {8, 12, 190, 17});
  add<ComboBox>("cbofam", {200, 10, 350, 21}, "CmShape1")
      .setToolTip("Seleccione la familia de productos a controlar producción");
  etiqueta("LBL-GRU", "Grupo de Producción", {8, 38, 190, 17});
  add<ComboBox>("cbogru", {200, 36, 350, 21}, "CmShape1")
      .setToolTip("Seleccione el grupo de productos");
  etiqueta("LBL-fecha", "Fecha de Entrega", {8, 64, 110, 17});
  etiqueta("LBL-fecha1", "Desde", {120, 64, 40, 17});
  add<DatePicker>("FecEnt1", {160, 62, 110, 21}, "CmShape1");
  etiqueta("LBL-fecha2", "Hasta", {290, 64, 40, 17});
  add<DatePicker>("FecEnt2", {330, 62, 110, 21}, "CmShape1");
  etiqueta("LBL-PEDIDO", "Número de Pedido", {8, 90, 110, 17});
  add<TextBox>("TxtPedido", {120, 88, 120, 21}, "CmShape1")
      .setToolTip("Digite el número de pedido para filtrar lista");
  etiqueta("LBL-TIMER", "Tiempo Display (Minutos)", {260, 90, 150, 17});
  auto& timer = add<TextBox>("TxtTimer", {410, 88, 40, 21}, "CmShape1");
  timer.setNumeric("ZZ9");
  timer.setText("10");
  timer.setToolTip(
      "Digite la frecuencia en minutos en que se refresca la información en el monitor de "
      "pedidos");
  auto& sin = add<CheckBox>("ChkVerPed", {10, 100, 195, 22});
  sin.setCaption("Ver pedidos sin procesar");
  sin.setToolTip("Marque si desea ver pedidos solicitados sin proceso productivo");

  add<Frame>("CmShape2", {780, 14, 300, 116});
  const auto bodega = [&](const char* lbl, const char* cbo, const char* titulo, int top,
                          const char* ayuda) {
    add<Label>(lbl, {8, top + 2, 130, 17}, "CmShape2").setCaption(titulo);
    add<ComboBox>(cbo, {140, top, 150, 21}, "CmShape2").setToolTip(ayuda);
  };
  bodega("LBL-BODE", "cbobode", "Bod Producto Terminado", 10,
         "Seleccione la bodega a la que se cargará el producto fabricado");
  bodega("LBL-BODS", "cbobods", "Bod Materias Primas", 38,
         "Seleccione la bodega de la que se descargan las materias primas");
  bodega("LBL-BODP", "cbobodp", "Bod Proceso Producción", 66,
         "Seleccione la bodega de productos en proceso");
  add<Label>("LBL-PESO", {8, 96, 130, 17}, "CmShape2").setCaption("Peso");
  auto& peso = add<TextBox>("TxtPeso", {140, 94, 150, 21}, "CmShape2");
  peso.setNumeric("zzzzzzzz9.999999");
  peso.setText("0.000000");
  peso.setReadOnly(true);

  // The state panel: slot N is cmdEstN, chkEstN and the hidden EstCboN, TxtMPN.
  add<Label>("LBL-ESTADOS", {1090, 4, 200, 16}).setCaption("Estados de Producción");
  add<Frame>("CmShape3", {1090, 14, 255, 430});
  for (int n = 1; n <= kSlots; ++n) {
    const int top = 8 + (n - 1) * 28;
    auto& b = add<CommandButton>(nombreSlot("cmdEst", n), {6, top, 24, 22}, "CmShape3");
    b.setCaption(std::to_string(kSinEstado));
    b.setToolTip("Presione para incluir pedidos con este estado");
    b.setVisible(false);
    auto& c = add<CheckBox>(nombreSlot("chkEst", n), {34, top, 212, 22}, "CmShape3");
    c.setToolTip("Marque si desea incluir en la lista pedidos con este estado");
    c.setVisible(false);
    add<Label>(nombreSlot("EstCbo", n), {0, 0, 10, 10}, "CmShape3").setVisible(false);
    auto& mp = add<TextBox>(nombreSlot("TxtMP", n), {0, 0, 10, 10}, "CmShape3");
    mp.setText("0");
    mp.setVisible(false);
  }

  add<Label>("LBL-PEDIDOS", {10, 134, 300, 17}).setCaption("Pedidos en Proceso de Producción");
  auto& mov = rejillaMonitor(*this, "TABMOV", {10, 152, 1070, 330}, kColsPedidos);
  mov.setEditable(true);
  for (int c : {kColMarcar, 17}) mov.setColType(c, Grid::ColType::CheckBox);
  for (int c : {kColId, 1, 2, kColCodigo, kColIdCab}) mov.setColAlignment(c, Align::Left);

  add<Label>("LBL-FILTROS", {1090, 450, 200, 17}).setCaption("Filtros de la Familia");
  // The filter grid keeps no header row: row 0 is the first parameter.
  auto& filtros = rejillaMonitor(*this, "TABCBOX", {1090, 468, 255, 280}, kColsFiltros);
  filtros.setFixedRows(0);
  filtros.setRows(0);
  filtros.setEditable(true);
  filtros.setColEditable(0, false);
  filtros.setColEditable(1, false);
  filtros.setColHidden(0, true);
  filtros.setVisible(false);

  add<Label>("LBL-MP", {10, 488, 300, 17}).setCaption("Materia Prima");
  auto& mp = rejillaMonitor(*this, "TABMP", {10, 506, 700, 242}, kColsMaterias);
  mp.setEditable(true);
  mp.setColType(8, Grid::ColType::CheckBox);
  // The colour that marks the column the user types into.
  auto& codcol = add<Shape>("codcol", {560, 490, 14, 14});
  codcol.setFilled(true);
  codcol.setBackColor(0xFFFFC0);

  add<Label>("LBL-ODP", {720, 488, 300, 17}).setCaption("Orden de Producción");
  rejillaMonitor(*this, "TABODP", {720, 506, 360, 242}, kColsOrden).setEditable(false);
  rejillaMonitor(*this, "TABPF", {0, 0, 10, 10}, kColsTerminados).setVisible(false);
  rejillaMonitor(*this, "TABCTB1", {0, 0, 10, 10}, kColsContables).setVisible(false);
  add<Timer>("Timer1").setInterval(60000);
}

void FRMMONITOR::eventos() {
  on(Event::Opened, &FRMMONITOR::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("cbofam", Event::SelChange, &FRMMONITOR::cambioFamilia);
  for (const char* c : {"cbogru", "FecEnt1", "FecEnt2"})
    on(c, c[0] == 'c' ? Event::SelChange : Event::Change, [this] {
      if (listo_ && !cambiandoFamilia_) MOSTRAR_PEDIDOS();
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
  on("TABCBOX", Event::BeforeEdit, [this](EventArgs& a) {
    const auto r = static_cast<std::size_t>(a.row);
    grid("TABCBOX").setColComboList(2, r < opciones_.size() ? opciones_[r] : std::string());
  });
  on("TABCBOX", Event::AfterEdit, [this] {
    if (listo_) MOSTRAR_PEDIDOS();
  });
  on("CMD-VER", Event::Click, &FRMMONITOR::verPedido);
  on("CMD-MP", Event::Click, [this] { common::callForm(*this, "FRMMPEDP"); });
  on("CMD-SALVAR", Event::Click, &FRMMONITOR::avanzar);
}

long long FRMMONITOR::estadoDeTexto(const std::string& texto) {
  const std::string t = common::sinBlancosFinales(texto);
  if (t == "Activo" || t == "Factura") return 0;
  const auto d = Decimal::parse(t);
  return d ? d->abs().toInt64() : 0;
}

// In the order of the form's first description; a step that cannot go on
// says why and closes the form.
void FRMMONITOR::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  contadorMinutos_ = 0;
  minutosRefresco_ = enteroMonitor(text("TxtTimer").text());
  fechaTrabajo_ = static_cast<int>(linkageFrmmovcap().fecha.value());
  const Date d{fechaTrabajo_ / 10000, fechaTrabajo_ / 100 % 100, fechaTrabajo_ % 100};
  if (!d.valid()) {
    msgBox("Día fuera del rango permitido", "Teskal - Valida Campos Registro", mb::kCritical);
    close();
    return;
  }
  anoTrabajo_ = d.year;
  txtFecha_ = common::textoFecha(fechaTrabajo_);
  fecDesde_ = fecHasta_ = txtFecha_;
  datePicker("FecEnt1").setDate(d);
  datePicker("FecEnt2").setDate(d);
  if (!CARGAR_FAMILIAS()) {
    close();
    return;
  }
  combo("cbogru").clear();
  cargarBodegas();
  if (!tiposDeProduccion()) {
    close();
    return;
  }
  listo_ = true;
  if (combo("cbofam").listCount() > 0) combo("cbofam").setListIndex(0);
}

// The production types, each the first of its kind by code; the
// raw-material types the last of their kind by name.
bool FRMMONITOR::tiposDeProduccion() {
  const auto uno = [&](const char* bandera, int* controla) {
    std::string sql = "SELECT com_cod, com_controla FROM mae_comprobantes WHERE empresa = ? AND ";
    sql += bandera;
    sql += " = 1 ORDER BY com_controla DESC, com_cod LIMIT 1";
    data::Recordset rs(conexion_, sql, {empresaMonitor()});
    if (rs.eof()) return std::string();
    if (controla) *controla = static_cast<int>(rs["com_controla"].int64());
    return common::sinBlancosFinales(rs["com_cod"].str());
  };
  std::string falta;
  try {
    controlaOdp_ = 0;
    tipoOdp_ = uno("com_inv_odp", &controlaOdp_);
    tipoEdp_ = uno("com_inv_edp", nullptr);
    tipoEntradaMp_.clear();
    tipoSdp_.clear();
    data::Recordset rs(conexion_,
                       "SELECT com_cod, com_inv_tip_doc FROM mae_comprobantes WHERE empresa = ? "
                       "AND com_inv_sdp = 1 ORDER BY com_nom, com_cod",
                       {empresaMonitor()});
    for (; !rs.eof(); rs.moveNext())
      (common::sinBlancosFinales(rs["com_inv_tip_doc"].str()) == "Entrada" ? tipoEntradaMp_
                                                                           : tipoSdp_) =
          common::sinBlancosFinales(rs["com_cod"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("SACAR-TIPOS-COMPROBANTES", e);
    return false;
  }
  if (tipoOdp_.empty())
    falta = "Falta comprobante para órdenes de producción";
  else if (controlaOdp_ != 1)
    falta = "El comprobante de órdenes de producción " + tipoOdp_ + " no controla su numeración";
  else if (tipoEdp_.empty())
    falta = "Falta comprobante para entradas de producción";
  else if (tipoEntradaMp_.empty() || tipoSdp_.empty())
    falta = "Falta comprobante para consumo y/o entrada de materias primas";
  if (falta.empty()) return true;
  msgBox(falta, kTituloTipos, mb::kCritical);
  return false;
}

// Each list on its own: one that fails says so and stays empty.
void FRMMONITOR::cargarBodegas() {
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
      for (const std::string& e : bodegasProduccion(conexion_, empresaMonitor(), l.rol))
        cbo.addItem(e);
    } catch (const data::DbError& e) {
      cbo.clear();
      common::reportDbError(l.metodo, e);
    }
    if (cbo.listCount() > 0) {
      cbo.setListIndex(0);
      *l.codigo = std::max(0, bodegaDeEntrada(cbo.text()));
    }
  }
}

bool FRMMONITOR::CARGAR_FAMILIAS() {
  auto& cbo = combo("cbofam");
  cbo.clear();
  try {
    data::Recordset rs(conexion_,
                       "CALL sp_monitor_produccion(?, ?, '', '', 'F', ?, ?, '', '', 0, 0)",
                       {empresaMonitor(), anoTrabajo_, fecDesde_, fecHasta_});
    for (; !rs.eof(); rs.moveNext())
      agregarMonitor(cbo, rs["tmp_fam_nom"].str(), rs["tmp_fam"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-FAMILIAS", e);
    return false;
  }
  return true;
}

void FRMMONITOR::cambioFamilia() {
  if (!listo_) return;
  cambiandoFamilia_ = true;
  MOSTRAR_FILTROS();
  CARGAR_GRUPOS();
  MOSTRAR_ESTADOS();
  cambiandoFamilia_ = false;
  MOSTRAR_PEDIDOS();
}

void FRMMONITOR::MOSTRAR_FILTROS() {
  auto& g = grid("TABCBOX");
  g.setVisible(false);
  g.setRows(0);
  opciones_.clear();
  idParametroEstado_ = 0;
  codFamilia_ = combo("cbofam").selectedCode();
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
  }
  g.setVisible(g.rows() > 0);
}

void FRMMONITOR::CARGAR_GRUPOS() {
  anoTrabajo_ = std::atoi(fecDesde_.substr(0, 4).c_str());
  codFamilia_ = combo("cbofam").selectedCode();
  auto& cbo = combo("cbogru");
  cbo.clear();
  cbo.addItem("");
  try {
    data::Recordset rs(conexion_,
                       "CALL sp_monitor_produccion(?, ?, ?, '', 'G', ?, ?, '', '', 0, 0)",
                       {empresaMonitor(), anoTrabajo_, codFamilia_, fecDesde_, fecHasta_});
    for (; !rs.eof(); rs.moveNext())
      agregarMonitor(cbo, rs["tmp_gru_nom"].str(), rs["tmp_gru"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-GRUPOS", e);
  }
  cbo.setListIndex(0);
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
  const std::string familia = combo("cbofam").selectedCode();
  const std::string grupo = combo("cbogru").selectedCode();
  const std::string pedido = common::cortar(text("TxtPedido").text(), 18);
  fecDesde_ = datePicker("FecEnt1").value();
  fecHasta_ = datePicker("FecEnt2").value();
  anoTrabajo_ = datePicker("FecEnt1").year();
  fechaTrabajo_ = anoTrabajo_ * 10000 + fechaTrabajo_ % 10000;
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
                       {empresaMonitor(), anoTrabajo_, familia, grupo, fecDesde_, fecHasta_, pedido,
                        json, condiciones, idParametroEstado_});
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
