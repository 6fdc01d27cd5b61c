/*
 * Builds the voucher list window and keeps its grid, totals and commands in step with the filters.
 * The constructor lays out the controls and ties their events; on opening, abrir connects and
 * MOSTRAR_CBOCOM reads the option rights and fills the voucher types. From then on the filter
 * events lead to MOSTRAR_MOVCTB, which queries, fills the grid, writes the sums and asks for the
 * month's lock. Rights and lock are kept apart in derechos_ and bloqueado_ and joined in
 * aplicarEstado. The chosen row travels through hidden text boxes, filled by tomarFila and read by
 * the action methods, while two loading flags hold off events raised by the form's own changes.
 */
#include "ledger/frmmovctb.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "common/comprobante/lista_comprobantes.h"
#include "common/comprobante/mes_bloqueado.h"
#include "common/comprobante/tablas_anio.h"
#include "common/comprobante/tipos_permitidos.h"
#include "common/forms/db_error_message.h"
#include "common/forms/menu_archivo.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/capture_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/permiso_opcion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/objects/object.h"
#include "platform/records/mask.h"

namespace teskal::ledger {

using namespace forms;

namespace {

// The order is a contract: MOSTRAR_MOVCTB writes the cells by number, and tomarFila, the deletion
// and the printing read them back the same way (0 type, 1 number, 2 date, 6 id, 7 origin). Moving
// a column means changing every one of those indexes.
constexpr GridColumn kColumnasLista[] = {
    {"Tipo Comp", 840, "", false, Align::Left},
    {"Número", 1275, "", false, Align::Right},
    {"Fecha", 1305, "", false, Align::Center},
    {"Débitos", 1965, "#,##0.00", false, Align::Right},
    {"Créditos", 1965, "#,##0.00", false, Align::Right},
    {"Diferencia", 1965, "#,##0.00", false, Align::Right},
    {"ID", 1320, "", false, Align::Right},
    {"Modulo", 1290, "", false, Align::Left},
    {"Estado", 960, "", false, Align::Left},
};

// The commands each option right governs, the lock included for the first four.
struct Gobernado {
  int opcion;  // index into derechos_: "21" is 0
  const char* boton;
  const char* menu;  // none for the copy
};
// A null menu says two things to aplicarEstado: there is no menu entry to switch, and the month's
// lock does not apply. Giving the copy a menu entry here would also make a locked month disable
// it.
constexpr Gobernado kGobernados[] = {{0, "CMD-NUEVO", "MNU-NUEVO"},
                                     {1, "CMD-EDITAR", "MNU-ABRIR"},
                                     {2, "CMD-ANULAR", "MNU-ANULAR"},
                                     {3, "CMD-BORRAR", "MNU-BORRAR"},
                                     {4, "CMD-COPIAR", nullptr}};

using common::sinBlancosFinales;

// A total in the label's picture, without the picture's leading blanks.
std::string editado(const Decimal& valor, std::string_view mascara) {
  const std::string t = records::formatMask(valor, mascara);
  // For a text of blanks alone the search returns npos; taking the smaller of it and the size
  // yields an empty string, where substr(npos) would throw.
  return t.substr(std::min(t.find_first_not_of(' '), t.size()));
}

}  // namespace

// Only builds and wires; nothing touches the database before the Opened event. cargandoTipos_
// starts out true, so a filter event raised this early finds MOSTRAR_MOVCTB returning at once.
FRMMOVCTB::FRMMOVCTB() : Form("FRMMOVCTB") {
  setCaption("Movimiento Contable");
  setIcon("ICOCTB");
  setSize(1050, 640);

  common::menuArchivo(*this, {{"MNU-NUEVO", "&Nuevo"}, {"MNU-ABRIR", "&Abrir"}},
                      common::TeclaSalir::Ninguna);
  common::menuEditar(*this, {{"MNU-BORRAR", "&Borrar"}, {"MNU-ANULAR", "&Anular"}});
  addMenu("MnuNIIF", "NIIF", "CfMenu1");
  addMenu("MnuPcga", "Importar Transacciones PCGA", "MnuNIIF");
  addMenu("MnuDetCxC", "Deterioro de Cuentas por Cobrar", "MnuNIIF");
  addMenu("mnuHerra", "Herramientas", "CfMenu1");
  addMenu("mnuFiscal", "Conciliación Fiscal", "mnuHerra");

  add<Shape>("CmShape2", {0, 0, 240, 640});
  // Background panels of the filters and of the count and totals.
  add<Shape>("CmShape4", {245, 30, 800, 28});
  add<Shape>("CmShape5", {245, 534, 800, 54});
  add<Label>("LBL-MAE", {250, 8, 740, 22}).setCaption("COMPROBANTES DE MOVIMIENTO CONTABLE");
  common::panelFecha(*this, 125, 292, 318, {"SW-2021.1.3"});

  // Position in the button block, four to a row. The seventh button has boton 6, so column 6 % 4 =
  // 2 and row 6 / 4 = 1, which puts it at x = 5 + 2 * 58 = 121 and y = 10 + 46 = 56.
  int boton = 0;
  for (const auto& [nombre, ayuda, dibujo] :
       {std::tuple{"CMD-NUEVO", "Adicionar Nuevo Comprobante", "ctb_nuevo"},
        {"CMD-EDITAR", "Editar Registros del Comprobante seleccionado", "ctb_editar"},
        {"CMD-BORRAR", "Eliminar - Borra comprobante seleccionado", "ctb_borrar"},
        {"CMD-IMPRIMIR", "Imprimir copia de comprobante seleccionado", "ctb_imprimir"},
        {"CMD-COPIAR", "Copiar Comprobante", "ctb_copiar"},
        {"CMD-ANULAR", "Anula comprobante seleccionado", "ctb_anular"},
        {"CMD-GENAJU", "Generar Ajustes por cruce de registros", "ctb_ajustes"}}) {
    // Two rows of picture buttons above the calendar, without captions; the
    // rights switch them off, and then they show their grey picture.
    auto& b = add<PictureButton>(nombre, {5 + (boton % 4) * 58, 10 + (boton / 4) * 46, 56, 40});
    b.setToolTip(ayuda);
    const std::string archivo = dibujo;
    b.setPictures(common::picture(archivo + ".png"), {}, {},
                  common::picture(archivo + "_gris.png"));
    ++boton;
  }

  add<Label>("LBL-CAT1", {250, 38, 60, 17}).setCaption("Filtros");
  add<Label>("LBL-CAT2", {310, 38, 90, 17}).setCaption("Comprobante");
  add<ComboBox>("CBO-COMP", {400, 34, 300, 21});
  add<Label>("LBL-ABRENUM", {720, 38, 50, 17}).setCaption("Número");
  add<TextBox>("TXTABRENUM", {775, 34, 140, 21})
      .setToolTip("Digite el número del documento que desea ubicar");

  auto& tabmov = add<Grid>("TABMOV", {250, 62, 790, 468});
  tabmov.setToolTip("Seleccione un una fila de la tabla para modificar o eliminar");
  setColumns(tabmov, kColumnasLista);
  // Row 0 holds the headings, so one row means an empty list and vouchers start at row 1.
  tabmov.setRows(1);
  tabmov.setSelectionMode(Grid::SelectionMode::ByRow);
  tabmov.setEditable(false);
  // Hidden but needed: the voucher's origin is read from this column into TxtOrigen, which decides
  // whether the capture form may change it.
  tabmov.setColHidden(7, true);

  add<Label>("LblRegistros", {250, 540, 70, 17}).setCaption("Registros");
  add<Label>("TxtRegistros", {320, 540, 60, 17});
  add<Label>("LblTotales", {420, 540, 70, 17}).setCaption("TOTALES");
  add<Label>("TxtTotDebitos", {490, 540, 160, 17});
  add<Label>("TxtTotCreditos", {655, 540, 160, 17});
  add<Label>("TxtTotDif", {820, 540, 160, 17});
  add<Label>("txtMensaje", {250, 566, 400, 17});
  auto& bloqueado = add<Label>("LblBloqueado", {660, 566, 300, 17});
  bloqueado.setCaption("PERIODO BLOQUEADO");
  bloqueado.setVisible(false);
  // These three boxes are kept invisible and carry the selection to the actions: id, module of
  // origin and grid row. An empty TxtId counts as id 0, which the actions take as nothing
  // selected; only the printing works from TxtRow.
  add<TextBox>("TxtId", {250, 592, 100, 21}).setNumeric("zz,zzz,zzz,zzz");
  text("TxtId").setReadOnly(true);
  add<TextBox>("TxtOrigen", {360, 592, 60, 21}).setReadOnly(true);
  add<TextBox>("TxtRow", {430, 592, 80, 21}).setNumeric("zz,zzz,zzz,zzz");
  text("TxtRow").setReadOnly(true);
  for (const char* caja : {"TxtId", "TxtOrigen", "TxtRow"}) text(caja).setVisible(false);
  // Starts the report program when a voucher is printed.
  auto& dde = add<DataExchange>("CmDDE1");
  dde.setFormat("CF_UNICODETEXT");
  dde.setVisible(false);

  on(Event::Opened, &FRMMOVCTB::abrir);
  // Coming back from a called form activates this one, so whatever was captured there is listed
  // without further action. The refresh also empties TxtId, so a row has to be chosen again.
  on(Event::Activated, &FRMMOVCTB::MOSTRAR_MOVCTB);
  on(Event::Closed, [this] {
    // The timer uses conexion_, so it stops before the connection is closed.
    keepAlive_.stop();
    conexion_.close();
  });
  on("CMD-NUEVO", Event::Click, &FRMMOVCTB::nuevo);
  on("MNU-NUEVO", Event::Click, &FRMMOVCTB::nuevo);
  on("CMD-EDITAR", Event::Click, &FRMMOVCTB::MODIFICAR_COMPROBANTE);
  on("MNU-ABRIR", Event::Click, &FRMMOVCTB::MODIFICAR_COMPROBANTE);
  on("CMD-COPIAR", Event::Click, &FRMMOVCTB::copiar);
  on("CMD-IMPRIMIR", Event::Click, &FRMMOVCTB::IMPRIMIR_COMPROBANTE);
  on("CMD-BORRAR", Event::Click, &FRMMOVCTB::ELIMINAR_COMPROBANTE);
  on("MNU-BORRAR", Event::Click, &FRMMOVCTB::ELIMINAR_COMPROBANTE);
  on("CMD-ANULAR", Event::Click, &FRMMOVCTB::ANULA_COMPROBANTE);
  on("MNU-ANULAR", Event::Click, &FRMMOVCTB::ANULA_COMPROBANTE);
  on("CMD-GENAJU", Event::Click, [this] { common::callForm(*this, "FRMGENAJU"); });
  on("mnuFiscal", Event::Click, [this] { common::callForm(*this, "FRMCFISCAL"); });
  on("MnuPcga", Event::Click, [this] { common::callForm(*this, "FRMSYNCNIIF"); });
  on("ChkMes", Event::Click, &FRMMOVCTB::MOSTRAR_MOVCTB);
  on("Calendario", Event::SelChange, &FRMMOVCTB::MOSTRAR_MOVCTB);
  on("Calendario", Event::DateClick, &FRMMOVCTB::MOSTRAR_MOVCTB);
  on("Calendario", Event::Click, &FRMMOVCTB::MOSTRAR_MOVCTB);
  on("CBO-COMP", Event::SelChange, &FRMMOVCTB::MOSTRAR_MOVCTB);
  on("TXTABRENUM", Event::LostFocus, &FRMMOVCTB::MOSTRAR_MOVCTB);
  on("TXTABRENUM", Event::Return, &FRMMOVCTB::MOSTRAR_MOVCTB);
  on("TABMOV", Event::RowColChange, [this] { tomarFila(true); });
  on("TABMOV", Event::KeyUp, [this](EventArgs& a) {
    // Reads the row again without the loading check, so that the Delete key (46) acts on the row
    // the grid is on now. ELIMINAR_COMPROBANTE tests the lock and the right itself, so neither is
    // tested here.
    tomarFila(false);
    if (a.keyCode == 46) ELIMINAR_COMPROBANTE();
  });
  on("TABMOV", Event::DblClick, [this] {
    tomarFila(false);
    // MODIFICAR_COMPROBANTE checks neither lock nor right, counting on its button being disabled;
    // a double click does not pass through the button, so both are checked here.
    if (!bloqueado_ && button("CMD-EDITAR").enabled()) MODIFICAR_COMPROBANTE();
  });
}

// Runs once per opening. When the connection fails it leaves before MOSTRAR_CBOCOM, so
// cargandoTipos_ stays true and no later event tries to list over a connection that was never
// opened.
void FRMMOVCTB::abrir() {
  common::tituloConVersion(*this, " - Movimiento Contable - ");
  if (!common::abrirConexion(*this, conexion_)) return;
  keepAlive_.start(50000);

  grid("TABMOV").setRows(1);
  common::calendarioEnHoy(*this, 125);
  // The calendar's six colours from the title's and the frame's.
  auto& calendario = calendar("Calendario");
  const int marco = shape("CmShape2").backColor();
  const auto& titulo = label("LBL-MAE");
  calendario.setForeColor(titulo.foreColor());
  calendario.setBackColor(titulo.backColor());
  calendario.setTitleForeColor(titulo.backColor());
  calendario.setMonthBackColor(titulo.backColor());
  calendario.setTitleBackColor(marco);
  calendario.setTrailingForeColor(marco);

  // The comparison includes the trailing blank, so only a five-character value matches; any other
  // content shows the NIIF menu.
  menu("MnuNIIF").setVisible(linkageEmpresa().tipo_ctb.str() != "PCGA ");
  MOSTRAR_CBOCOM();
}

bool FRMMOVCTB::VALIDA_PERMISO(const char* opcion) { return common::permisoDeOpcion(opcion, " "); }

// Reads the rights before the types. A user of type "A" keeps all of them without being asked; for
// others, options "21" to "25" go to indexes 0 to 4. They are read only here, so a right granted
// or withdrawn while the form is open counts from the next opening.
void FRMMOVCTB::MOSTRAR_CBOCOM() {
  derechos_.fill(true);
  if (linkageUsuario().tipo.trimmed() != "A") {
    constexpr const char* kOpciones[] = {"21", "22", "23", "24", "25"};
    for (int i = 0; i < 5; ++i) derechos_[i] = VALIDA_PERMISO(kOpciones[i]);
  }
  aplicarEstado();

  // Clearing and filling the combo can raise its change event; the flag keeps each of those from
  // running the list query.
  cargandoTipos_ = true;
  auto& combo = this->combo("CBO-COMP");
  combo.clear();
  try {
    common::agregarTiposComprobante(combo, conexion_, "(com_ctb = 1 OR com_fac = 1)");
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-CBOCOM", e);
  }
  cargandoTipos_ = false;
  combo.setListIndex(combo.addItem("Todos"));
}

void FRMMOVCTB::MOSTRAR_MOVCTB() {
  if (cargandoTipos_ || !isOpen()) return;
  // Resizing the grid can fire RowColChange on rows not yet filled; tomarFila ignores it while
  // this is set. Both ways out of the refresh must clear it, or moving through the list would no
  // longer select.
  cargandoLista_ = true;
  label("txtMensaje").setCaption({});
  text("TxtId").setText({});

  const auto [anio, mes, dia] = common::periodoElegido(*this);
  // With dia 0 for a whole month, 5 March 2024 gives 20240305 and all of March 20240300. The value
  // goes to the capture form's record as well, since nuevo and copiar set no date, and the
  // annulment takes the table year from it by dividing by 10000.
  fechaLista_ = anio * 10000 + mes * 100 + dia;
  linkageFrmmovcap().fecha = fechaLista_;
  const std::string numero = sinBlancosFinales(text("TXTABRENUM").text().substr(0, 20));
  auto& tabmov = grid("TABMOV");
  tabmov.setRows(1);
  const std::string tipo = combo("CBO-COMP").text().substr(0, 5);

  // One row per voucher. The inner join leaves out headers without lines; an annulled voucher
  // stays listed but sums to zero; an active one shows a blank state. A synchronised voucher has
  // its origin replaced by 'pcga', which is not among the origins the capture form changes. YYYY
  // becomes the listed year when the query is opened.
  std::string sql =
      "SELECT c.id, IF(c.mov_sync = 0, c.mov_origen, 'pcga') AS mov_origen, c.mov_tipo, "
      "c.mov_num, DATE_FORMAT(c.mov_fec, '%Y/%m/%d') AS mov_fec, "
      "SUM(IF(c.mov_estado = 'Anulado', 0, d.lmov_debito)) AS tdeb, "
      "SUM(IF(c.mov_estado = 'Anulado', 0, d.lmov_credito)) AS tcre, "
      "IF(c.mov_estado = 'Activo', '', c.mov_estado) AS mov_estado "
      "FROM movctb_cab_YYYY c JOIN movctb_det_YYYY d ON d.mov_id = c.id "
      "WHERE c.empresa = ? AND ";
  // The values bind by position, so each condition added below must append its text and its value
  // together and in the same order.
  std::vector<data::Value> valores{static_cast<long long>(linkageEmpresa().codigo.value())};
  // The header's (empresa, mov_fec) index serves.
  common::condicionPeriodo(sql, valores, "c.mov_fec", anio, mes, dia);
  if (tipo != "Todos") {
    sql += "AND c.mov_tipo = ? ";
    valores.emplace_back(sinBlancosFinales(tipo));
  }
  if (!numero.empty()) {
    sql += "AND c.mov_num = ? ";
    valores.emplace_back(numero);
  }
  common::soloTiposPermitidos(sql, valores, "c.mov_tipo");
  sql += " GROUP BY c.id";

  Decimal debitos;
  Decimal creditos;
  int fila = 0;
  // Each step names itself; a server warning (code 1) is passed over and the
  // refresh goes on with its next step, any other failure stops it.
  static constexpr common::DbErrorReport kInforme{.passOverCode1 = true};
  const char* paso = "";
  std::optional<data::DbError> fallo;
  // Runs one step and returns whether it completed. False with fallo empty means a warning was
  // passed over; false with fallo set means the refresh must stop. Callers have to tell the two
  // apart, and paso still names the failing step afterwards.
  const auto dar = [&](const char* nombre, const auto& hacer) {
    paso = nombre;
    try {
      hacer();
      return true;
    } catch (const data::DbError& e) {
      if (common::dbErrorCourse(kInforme, e) != common::DbErrorCourse::GoOn) fallo = e;
      return false;
    }
  };
  data::Recordset rs;
  if (dar("Abre RS",
          [&] { rs.openForwardOnly(conexion_, data::substituteYear(sql, anio), valores); })) {
    while (!rs.eof()) {
      ++fila;
      // The row exists before its fields are read, so a reading cut short by a passed-over warning
      // still counts as a row. It adds nothing to the totals, because they are increased last,
      // after every cell is written.
      tabmov.setRows(fila + 1);
      dar("Lectura Campos", [&] {
        const Decimal tdeb = rs["tdeb"].decimal();
        const Decimal tcre = rs["tcre"].decimal();
        tabmov.setTextMatrix(fila, 0, rs["mov_tipo"].str().substr(0, 5));
        tabmov.setTextMatrix(fila, 1, rs["mov_num"].str().substr(0, 18));
        tabmov.setTextMatrix(fila, 2, rs["mov_fec"].str());
        tabmov.setValue(fila, 3, tdeb.abs());
        tabmov.setValue(fila, 4, tcre.abs());
        tabmov.setValue(fila, 5, tdeb - tcre);
        tabmov.setValue(fila, 6, Decimal(rs["id"].int64()));
        tabmov.setTextMatrix(fila, 7, rs["mov_origen"].str().substr(0, 5));
        tabmov.setTextMatrix(fila, 8, rs["mov_estado"].str().substr(0, 10));
        debitos += tdeb.abs();
        creditos += tcre.abs();
      });
      if (fallo) break;
      // A move passed over leaves the cursor where it was: the list ends there.
      if (!dar("MoveNext", [&] { rs.moveNext(); })) break;
    }
  }
  if (fallo) {
    // The refresh stops where it failed: the rows written so far stay and are
    // counted; the totals are not written, nor is the month's lock checked.
    label("TxtRegistros").setCaption(std::to_string(fila));
    cargandoLista_ = false;
    // The year's own tables missing (a session account is denied a table it
    // has no rights on, which for it means one never made).
    if (common::faltaTablaDelAno(*fallo, anio, {"movctb_cab_", "movctb_det_"}))
      label("txtMensaje").setCaption("Año Sin Tablas de Movimiento");
    else
      common::reportDbError(kInforme, paso, *fallo);
    return;
  }
  label("TxtRegistros").setCaption(std::to_string(fila));
  label("TxtTotDebitos").setCaption(editado(debitos, "zzz,zzz,zzz,zz9.99"));
  label("TxtTotCreditos").setCaption(editado(creditos, "zzz,zzz,zzz,zz9.99"));
  label("TxtTotDif").setCaption(editado(debitos - creditos, "---,---,---,--9.99"));
  VERIFICAR_BLOQUEADO();
  cargandoLista_ = false;
}

// The month listed locked or open; a failed question leaves the flag and
// the controls as they were.
void FRMMOVCTB::VERIFICAR_BLOQUEADO() {
  // The month comes from the calendar, so a single day and its whole month ask the same question.
  const forms::Date& d = calendar("Calendario").date();
  if (common::consultarPeriodo(*this, conexion_, d.year, d.month, bloqueado_)) aplicarEstado();
}

// Recomputes every governed command from both sources instead of toggling it. When an open month
// follows a locked one, only granted rights come back: with "21" refused, CMD-NUEVO stays off in
// either.
void FRMMOVCTB::aplicarEstado() {
  for (const auto& g : kGobernados) {
    // The copy starts a new voucher in the capture, which checks its own date.
    const bool abierto = g.menu == nullptr || !bloqueado_;
    button(g.boton).setEnabled(derechos_[g.opcion] && abierto);
    if (g.menu) menu(g.menu).setEnabled(derechos_[g.opcion] && abierto);
  }
  label("LblBloqueado").setVisible(bloqueado_);
}

// Copies the grid's current row into the hidden boxes. The argument is true for a cell change,
// which is ignored during loading and also records TxtRow, and false for a key or a double click.
// On the heading row or outside the grid the boxes keep what they had.
void FRMMOVCTB::tomarFila(bool alCambiarCelda) {
  if (alCambiarCelda && cargandoLista_) return;
  const auto& tabmov = grid("TABMOV");
  const int fila = tabmov.row();
  if (fila <= 0 || fila >= tabmov.rows()) return;
  if (alCambiarCelda) text("TxtRow").setText(std::to_string(fila));
  text("TxtId").setText(tabmov.value(fila, 6).toString(0));
  text("TxtOrigen").setText(tabmov.textMatrix(fila, 7).substr(0, 5));
}

}  // namespace teskal::ledger
