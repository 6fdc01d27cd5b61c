/*
 * Runs the screen where a workshop order gets a new event: a comment, the kilometres, the
 * responsible, the parts installed and, optionally, the delivery of the vehicle. The constructor
 * lays out the controls and ties them to the methods; opening sets the company, the connection and
 * the date. An order number is first checked as not yet delivered and then shown, and saving
 * writes event, parts and delivery in one unit of work before offering the exit voucher. Lookups
 * work in two halves: tipoBusqueda_ and filaParte_ remember what was asked for and where, and the
 * answer is picked up at a later activation of the form.
 */
#include "workshop/frmcomen.h"

#include <utility>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/focus_policy.h"
#include "platform/forms/grid.h"
#include "platform/forms/number_text.h"
#include "platform/records/fields.h"
#include "workshop/comprobantes_taller.h"
#include "workshop/frmmov.h"

namespace teskal::workshop {

using namespace forms;

namespace {

constexpr const char* kTituloOT = "Teskal - Valida OT";
constexpr const char* kTituloComenAlmacena = "Teskal - Almacena Registro";

// The order's boxes, filled when it is shown and cleared by a save.
constexpr const char* kDatosOrden[] = {"TXT-NOMCLI", "TXT-PLACA", "TXT-GRUPO",
                                       "TXT-SERIE",  "TXT-MARCA", "TXT-MOTOR",
                                       "TXT-CHASIS", "TXT-COLOR", "TXT-MOTIVO"};

// The box's figure as a whole number without its sign: 12.7 gives 12, -12 gives 12 and 0.9 gives
// 0. Callers can therefore test for a missing number with a plain comparison to zero.
std::int64_t enteroComen(const TextBox& b) { return b.value().truncate(0).abs().toInt64(); }

}  // namespace

// Controls are found by name everywhere else, so a name changed here must change in each method
// that uses it. The handlers are attached at the end, after the first values are set, so setting
// those values cannot run them.
FRMCOMEN::FRMCOMEN() : Form("FRMCOMEN") {
  setCaption("Comentarios a Equipos");
  setIcon("Icotaller");
  setSize(1000, 640);
  add<Image>("CmImage1", {0, 0, 1000, 640}).setPicture("FONDOTALLER3");
  add<DataExchange>("CmDDE1").setVisible(false);  // starts the report program
  // On the form's menu bar, where a person finds the commands and their keys.
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "Sa&var", "MNU-ARCHIVO").setShortcut(vk::kF8);
  addMenu("MNU-SEP1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO").setShortcut(vk::kF9);
  addMenu("MNU-EDIT", "&Editar", "CfMenu1");
  addMenu("MNU-VER", "&Ver Lista Maestro", "MNU-EDIT").setShortcut(vk::kF7);

  const auto etiqueta = [this](const char* nombre, const char* texto, Rect r) {
    add<Label>(nombre, r).setCaption(texto);
  };
  // A box the person reads but cannot type in. It is returned by reference so the caller can go on
  // to give it a format or a first value, as the customer's id does.
  const auto mostrado = [this](const char* nombre, Rect r) -> TextBox& {
    auto& t = add<TextBox>(nombre, r);
    t.setReadOnly(true);
    // White on the desktop's button face.
    t.setForeColor(0xFFFFFF);
    t.setBackColor(systemColor(SystemColor::ButtonFace));
    return t;
  };
  add<Shape>("CmShape1", {10, 10, 620, 300});
  add<Label>("CmStatic1", {20, 14, 300, 18}).setCaption("Datos Generales");
  etiqueta("LBL-ORDEN", "No. Orden de Taller", {20, 40, 130, 20});
  auto& orden = add<TextBox>("TXT-ORDEN", {150, 38, 110, 22});
  orden.setNumeric("ZZZZZZZZZZZ9");
  etiqueta("LBL-FECHA", "Fecha", {280, 40, 50, 20});
  // The day is held as yyyymmdd and shown year/month/day.
  add<TextBox>("TXT-FECHA", {330, 38, 100, 22}).setDateFormats("yyyy/MM/dd", "yyyyMMdd");
  add<CheckBox>("CHK-ENTREGA", {440, 38, 185, 22}).setCaption("Entrega - Salida del Vehículo");
  etiqueta("LBL-NITCLI", "Cliente", {20, 68, 130, 20});
  auto& nitcli = mostrado("TXT-NITCLI", {150, 66, 150, 22});
  nitcli.setNumeric("ZZZZZ,ZZZ,ZZZ,ZZ9");
  nitcli.setText("0");
  mostrado("TXT-NOMCLI", {305, 66, 315, 22});
  etiqueta("LBL-PLACA", "Placa Vehiculo / Equipo", {20, 96, 130, 20});
  mostrado("TXT-PLACA", {150, 94, 150, 22});
  etiqueta("LBL-GRUPO", "Grupo", {320, 96, 100, 20});
  mostrado("TXT-GRUPO", {430, 94, 190, 22});
  int top = 124;
  // Two rows of two boxes, 28 apart: Serie and Marca at 124, Motor and Chasis at 152, which leaves
  // top at 180 for the colour. The first entry spells out the tuple type and the second takes it.
  for (const auto& [lbl, caja, texto, lbl2, caja2, texto2] :
       {std::tuple{"LBL-SERIE", "TXT-SERIE", "Serie", "LBL-MARCA", "TXT-MARCA", "Marca"},
        {"LBL-MOTOR", "TXT-MOTOR", "Motor", "LBL-CHASIS", "TXT-CHASIS", "Chasis"}}) {
    etiqueta(lbl, texto, {20, top, 130, 20});
    mostrado(caja, {150, top - 2, 150, 22});
    etiqueta(lbl2, texto2, {320, top, 100, 20});
    mostrado(caja2, {430, top - 2, 190, 22});
    top += 28;
  }
  etiqueta("LBL-COLOR", "Color", {20, top, 130, 20});
  mostrado("TXT-COLOR", {150, top - 2, 150, 22});
  etiqueta("LBL-ANOM", "Año Modelo", {320, top, 100, 20});
  mostrado("TXT-ANOM", {430, top - 2, 60, 22}).setEditMask("9999");
  top += 28;
  etiqueta("LBL-FECG", "Vencimiento Garantía", {20, top, 130, 20});
  // The same text the order's query gives when the warranty date is null.
  mostrado("TXT-FECG", {150, top - 2, 100, 22}).setText("0001/01/01");
  etiqueta("LBL-KM", "Kilómetros", {320, top, 100, 20});
  auto& km = add<TextBox>("TXT-KM", {430, top - 2, 190, 22});
  km.setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  km.setText("0");
  top += 28;
  etiqueta("LBL-NITING", "Responsable ", {20, top, 130, 20});
  auto& niting = add<TextBox>("TXT-NITING", {150, top - 2, 150, 22});
  niting.setNumeric("ZZZZZ,ZZZ,ZZZ,ZZ9");
  niting.setText("0");
  mostrado("TXT-NOMING", {305, top - 2, 315, 22});

  add<Shape>("CmShape2", {640, 10, 350, 150});
  add<Label>("CmStatic2", {650, 14, 300, 18}).setCaption("Motivo del Ingreso");
  auto& motivo = mostrado("TXT-MOTIVO", {650, 36, 330, 116});
  motivo.setMultiLine(true);

  add<Shape>("CmShape3", {640, 170, 350, 140});
  add<Label>("CmStatic3", {650, 174, 300, 18}).setCaption("Comentario");
  auto& com = add<TextBox>("TXT-COM", {650, 196, 330, 106});
  com.setMultiLine(true);
  com.setScrollBars(true);

  add<Shape>("CmShape4", {10, 320, 980, 250});
  add<Label>("CmStatic4", {20, 324, 300, 18}).setCaption("Partes Instaladas");
  auto& partes = add<Grid>("TAB-PARTE", {20, 346, 700, 214});
  // Column 0 is the grid's own; the part, its quantity and its unit value
  // are columns 1 to 3.
  partes.setCols(4);
  // The headings plus one empty row, ready for a first part. After a save only the headings
  // remain, and rows come back through the plus button.
  partes.setRows(2);
  partes.setFixedRows(1);
  partes.setFixedCols(1);
  partes.setEditable(true);
  const std::pair<const char*, int> columnas[] = {
      {"Parte", 3000}, {"Cantidad", 2000}, {"Vr Unitario", 2500}};
  for (int c = 0; c < 3; ++c) {
    // Shifted by one because column 0 is the fixed one: c = 0 writes Parte in column 1.
    partes.setTextMatrix(0, c + 1, columnas[c].first);
    partes.setColWidth(c + 1, columnas[c].second);
  }
  partes.setColFormat(2, "#,##0");
  partes.setColFormat(3, "$#,##0");
  auto& mas = add<CommandButton>("CMD-ADD", {730, 346, 30, 30});
  mas.setCaption("+");
  // Off until MOSTRAR_DATOS_OT has read an order, and off again after limpiar.
  mas.setEnabled(false);

  add<Label>("lblColSi", {780, 350, 60, 16}).setCaption("SiSalida");
  // This label and the next one hold the button's two colours: cambiarSalida copies their back
  // colour, so a change here also changes the button.
  label("lblColSi").setBackColor(0x008000);
  add<Label>("lblColNo", {850, 350, 60, 16}).setCaption("NiSalida");
  label("lblColNo").setBackColor(0xFF0000);
  auto& salida = add<CommandButton>("cmd-salida", {780, 380, 200, 40});
  salida.setCaption("Dar Salida al vehículo");
  salida.setToolTip(
      "Verde = Da salida al elemento, Rojo = No Da salida al elemento - Presione para cambiar "
      "el estado");
  // Equal to lblColNo's colour, to agree with a delivery box that starts unmarked.
  salida.setBackColor(0xFF0000);
  auto& salvar = add<CommandButton>("cmd-salvar", {870, 580, 120, 44});
  salvar.setPicture(common::picture("taller_salvar.png"));  // BTN-SALVAR
  salvar.setToolTip("Actualizar Tablas");

  on(Event::Opened, &FRMCOMEN::abrir);
  on(Event::Activated, &FRMCOMEN::activado);
  on(Event::Closed, [this] { conexion_.close(); });
  on("TXT-ORDEN", Event::Return, &FRMCOMEN::cargarOrden);
  // Changing a box that has no lookup drops the pending kind, so the master list command then does
  // nothing.
  for (const char* c : {"TXT-ORDEN", "TXT-FECHA", "TXT-COM"})
    on(c, Event::Change, [this] { tipoBusqueda_.clear(); });
  on("CHK-ENTREGA", Event::Click, [this] { tipoBusqueda_.clear(); });
  on("TXT-NITING", Event::GotFocus, [this] { tipoBusqueda_ = "ING"; });
  on("TXT-NITING", Event::Change, [this] { tipoBusqueda_ = "ING"; });
  // The responsible is checked on every exit, its refusal each time.
  askOnEveryExit(name(), "TXT-NITING");
  on("TXT-NITING", Event::LostFocus, &FRMCOMEN::validarResponsable);
  on("TAB-PARTE", Event::Click, [this] {
    tipoBusqueda_ = "ART";
    // The row is kept at the click because the chosen part arrives later, in activado, which
    // writes it to this row.
    filaParte_ = grid("TAB-PARTE").row();
  });
  on("CMD-ADD", Event::Click, &FRMCOMEN::agregarFila);
  on("cmd-salida", Event::Click, &FRMCOMEN::cambiarSalida);
  on("MNU-VER", Event::Click, &FRMCOMEN::verListaMaestro);
  on("MNU-SALVAR", Event::Click, &FRMCOMEN::ALMACENAR_REGISTRO);
  on("cmd-salvar", Event::Click, &FRMCOMEN::ALMACENAR_REGISTRO);
  on("MNU-SALIR", Event::Click, [this] { close(); });
}

// Without a connection the method stops before the date is read. If only the date query fails, the
// failure is told and the form stays open with the date box unfilled.
void FRMCOMEN::abrir() {
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  if (!common::abrirConexion(*this, conexion_)) return;
  try {
    data::Recordset hoy(conexion_, "SELECT DATE_FORMAT(CURDATE(), '%Y%m%d')");
    // The server's day, already in the form the box holds: 18 March 2026 arrives as 20260318 and
    // shows as 2026/03/18.
    text("TXT-FECHA").setText(hoy[0].str());
  } catch (const data::DbError& e) {
    common::reportDbError("Conecta al Servidor", e);
  }
  tipoBusqueda_.clear();
}

void FRMCOMEN::activado() {
  // The last search's result, whichever form asked for it, at every
  // activation: the record is the program's and is not cleared here.
  const auto& r = seekformSalida();
  // The kind is compared with its trailing blanks, five characters in all; the bare three letters
  // would not match the literals below.
  const std::string tipo = r.tipo.str();
  if (tipo == "ART  ") {
    // A choice with no data row to take it (none clicked yet, or the grid was
    // emptied) would land on the headings or outside the grid: ignored.
    Grid& partes = grid("TAB-PARTE");
    // Row 0 is the headings. If row 2 was clicked and a save then cut the grid to one row, 2 < 1
    // fails and the choice is dropped.
    if (filaParte_ >= 1 && filaParte_ < partes.rows())
      partes.setTextMatrix(filaParte_, 1, r.codigo.trimmed());
  } else if (tipo == "ING  ") {
    // Only the number is set here; the name beside it is filled by validarResponsable when the box
    // loses the focus.
    text("TXT-NITING").setValue(Decimal(static_cast<std::int64_t>(r.nit.value())));
  }
}

// The kind goes into the shared entry record before the lookup form is called. Nothing is read
// back here: activado takes the answer.
void FRMCOMEN::verListaMaestro() {
  if (tipoBusqueda_ != "ING" && tipoBusqueda_ != "ART") return;
  seekformEntrada().tipo = tipoBusqueda_;
  common::callForm(*this, "SEEKFORM", "SEEKFORM.dll");
}

// Refuses a zero number and an order already delivered. A number that does not exist passes this
// query, since it finds no delivered row, and is refused in MOSTRAR_DATOS_OT.
void FRMCOMEN::cargarOrden() {
  const std::int64_t n = enteroComen(text("TXT-ORDEN"));
  if (n == 0) {
    msgBox("Debe digitar el No. de Orden de Taller", kTituloOT, mb::kCritical);
    text("TXT-ORDEN").setFocus();
    return;
  }
  try {
    data::Recordset rs(conexion_,
                       "SELECT 1 FROM taller_movimiento WHERE mov_estado = 'Entregado' AND "
                       "mov_id = ?",
                       {n});
    if (!rs.eof()) {
      msgBox("Este Equipo / Vehículo ya fue entregado", "Teskal - Valida Entregado", mb::kCritical);
      text("TXT-ORDEN").setFocus();
      return;
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Valida Entregado", e);
    return;
  }
  // Set before the call because MOSTRAR_DATOS_OT takes no argument and queries by this field.
  numeroOT_ = n;
  MOSTRAR_DATOS_OT();
}

void FRMCOMEN::MOSTRAR_DATOS_OT() {
  try {
    // The first event is the entry: its comment is the reason for entry.
    data::Recordset rs(conexion_,
                       "SELECT mov_ter, ter_nombre, mov_placa, gru_nombre, eq_serie, eq_marca, "
                       "eq_motor, eq_chasis, eq_color, eq_anom, "
                       "IFNULL(DATE_FORMAT(eq_fecg, '%Y/%m/%d'), '0001/01/01') AS eq_fecg, "
                       "lmov_comenta FROM vtaller_mov WHERE mov_id = ? "
                       "ORDER BY lmov_reg LIMIT 1",
                       {numeroOT_});
    if (rs.eof()) {
      msgBox("No existe la Orden de Taller", kTituloOT, mb::kCritical);
      text("TXT-ORDEN").setFocus();
      return;
    }
    text("TXT-NITCLI").setValue(Decimal(rs["mov_ter"].int64()));
    // Each box with the column that fills it. A new pair also needs its column in the query above
    // and its box in kDatosOrden, or a save would leave the old text showing.
    for (const auto& [caja, columna] : {std::pair{"TXT-NOMCLI", "ter_nombre"},
                                        {"TXT-PLACA", "mov_placa"},
                                        {"TXT-GRUPO", "gru_nombre"},
                                        {"TXT-SERIE", "eq_serie"},
                                        {"TXT-MARCA", "eq_marca"},
                                        {"TXT-MOTOR", "eq_motor"},
                                        {"TXT-CHASIS", "eq_chasis"},
                                        {"TXT-COLOR", "eq_color"}})
      text(caja).setText(rs[columna].str());
    // Filled to the four places of the box's mask: 98 becomes 0098.
    text("TXT-ANOM").setText(textoConCeros(rs["eq_anom"].str(), 4));
    text("TXT-FECG").setText(rs["eq_fecg"].str());
    text("TXT-MOTIVO").setText(rs["lmov_comenta"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Orden", e);
    return;
  }
  // Reached only when the order was found and read; a missing order or a database failure returns
  // earlier.
  button("CMD-ADD").setEnabled(true);
}

// Three outcomes: a known id shows its name, a database failure is told and leaves the focus
// alone, and an unknown id is refused with the focus sent back. The refusal sits after the try
// because the other two return inside it.
void FRMCOMEN::validarResponsable() {
  try {
    data::Recordset rs(conexion_, "SELECT TER_NOMBRE FROM vterceros WHERE TER_NIT = ?",
                       {enteroComen(text("TXT-NITING"))});
    if (!rs.eof()) {
      text("TXT-NOMING").setText(rs["TER_NOMBRE"].str());
      return;
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Valida Tercero", e);
    return;
  }
  msgBox("** No existe el Tercero **", "Teskal - Valida Dato Maestro", mb::kCritical);
  text("TXT-NITING").setFocus();
}

void FRMCOMEN::agregarFila() {
  Grid& partes = grid("TAB-PARTE");
  partes.setRows(partes.rows() + 1);
  // Rows count from 0, so growing from 2 to 3 rows puts the cursor on row 2, in the part's column.
  partes.setRowCol(partes.rows() - 1, 1);
}

// The check box is the state the save reads; the button's colour only shows it. The new state is
// worked out before the box changes, and the same flag then picks the colour.
void FRMCOMEN::cambiarSalida() {
  CheckBox& entrega = check("CHK-ENTREGA");
  const bool marcar = entrega.value() == 0;
  entrega.setValue(marcar ? 1 : 0);
  button("cmd-salida").setBackColor(label(marcar ? "lblColSi" : "lblColNo").backColor());
}

// Everything is read from the controls first, then written in one unit of work; the voucher and
// the clearing come only after the write has succeeded.
void FRMCOMEN::ALMACENAR_REGISTRO() {
  const std::int64_t responsable = enteroComen(text("TXT-NITING"));
  if (responsable == 0) {
    msgBox("Faltan Datos para completar la operación", kTituloComenAlmacena, mb::kCritical);
    text("TXT-NITING").setFocus();
    return;
  }
  const std::int64_t orden = enteroComen(text("TXT-ORDEN"));
  // The date as typed: one the table cannot hold is the database's to refuse.
  const std::string fecha = fechaDeCaja(text("TXT-FECHA").text());
  // The rows with a code and at least one whole unit; the quantity's whole
  // part and the unit value's first two decimals, cut from the figure as
  // typed (a text that is no number reads as 0).
  struct Parte {
    std::string codigo;
    Decimal cantidad, valor;
  };
  std::vector<Parte> partes;
  Grid& tabla = grid("TAB-PARTE");
  const auto cifra = [&tabla](int r, int col) {
    return readNumber(tabla.textMatrix(r, col)).value.value_or(Decimal());
  };
  for (int r = 1; r < tabla.rows(); ++r) {
    // Trimmed, so a cell holding only blanks counts as having no code and its row is skipped
    // below.
    const std::string codigo = records::Text<20>(tabla.textMatrix(r, 1)).trimmed();
    const Decimal cantidad = cifra(r, 2).truncate(0).abs();
    // A quantity of 2.7 is kept as 2, while 0.5 becomes 0 and drops the row without a message.
    if (codigo.empty() || cantidad < Decimal(1)) continue;
    // The unit value is cut, not rounded: 1234.567 is stored as 1234.56.
    partes.push_back({codigo, cantidad, cifra(r, 3).truncate(2).abs()});
  }
  const bool entrega = check("CHK-ENTREGA").value() == 1;
  const std::string usuario = linkageUsuario().usuario.trimmed();
  const std::int64_t km = enteroComen(text("TXT-KM"));
  // A long text: its first 8192 characters.
  const std::string comentario = common::primeros(text("TXT-COM").text(), 8192);
  // Declared outside the try so the catch can name the step that was under way.
  std::string paso = "Almacenar Detalle";
  std::int64_t evento = 0;
  try {
    // The event, its parts and the delivery state stand or fall together: a refused part also
    // undoes the event, and no order is marked delivered without its event.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      paso = "Almacenar Detalle";
      // The rows carry the order's own company, which the database checks the
      // user may write in (the session's company for an order not stored).
      std::uint32_t empresa = empresa_;
      {
        // Should several companies hold the same order number, the ordering makes the choice
        // fixed: the lowest company code.
        data::Recordset rs(conexion_,
                           "SELECT empresa FROM taller_movimiento WHERE mov_id = ? "
                           "ORDER BY empresa LIMIT 1",
                           {orden});
        if (!rs.eof()) empresa = static_cast<std::uint32_t>(rs["empresa"].int64());
      }
      // The event's time is Colombian legal time of the server's real clock,
      // which neither the workstation nor the session's own clock moves.
      conexion_.execute(
          "INSERT INTO taller_lmovimiento (empresa, lmov_id, lmov_fecha, lmov_hora, lmov_km, "
          "lmov_comenta, lmov_ing, lmov_tipomov, crea_usuario) VALUES "
          "(?, ?, ?, TIME(CONVERT_TZ(SYSDATE(), @@session.time_zone, '-05:00')), ?, ?, ?, ?, ?)",
          {empresa, orden, fecha, km, comentario, responsable, entrega ? "S" : "C", usuario});
      // Read right after the event's insert, before another insert can replace it. The parts carry
      // it as lpar_lmov_id, and the closing question shows it.
      evento = static_cast<std::int64_t>(conexion_.lastIdentity());
      // The parts' step runs with any grid row, accepted or not.
      if (tabla.rows() > 1) paso = "Almacenar Partes";
      for (const Parte& p : partes)
        conexion_.execute(
            "INSERT INTO taller_lpartes (empresa, lpar_mov_id, lpar_lmov_id, lpar_cod, lpar_can, "
            "lpar_vru) VALUES (?, ?, ?, ?, ?, ?)",
            {empresa, orden, evento, p.codigo, p.cantidad, p.valor});
      // This state is the one cargarOrden looks for, so a delivered order is refused the next time
      // its number is entered.
      if (entrega)
        conexion_.execute(
            "UPDATE taller_movimiento SET mov_estado = 'Entregado', mov_fecrealentrega = NOW() "
            "WHERE empresa = ? AND mov_id = ?",
            {empresa, orden});
    });
  } catch (const data::DbError& e) {
    // Nothing stays; the form keeps what was typed.
    // A value the tables refuse is told by the box or column it was typed in.
    static constexpr common::FieldCaption kLeyendas[] = {
        {"lmov_fecha", "Fecha"},     {"lmov_km", "Kilómetros"}, {"lmov_comenta", "Comentario"},
        {"lmov_ing", "Responsable"}, {"lpar_cod", "Parte"},     {"lpar_can", "Cantidad"},
        {"lpar_vru", "Vr Unitario"}};
    common::reportDbError(common::DbErrorReport{.title = common::kTituloBaseDato}, paso,
                          common::withCaption(e, kLeyendas));
    // Leaves before the voucher and limpiar, so the data can be corrected and saved again.
    return;
  }
  // IMPRIMIR_COMPROBANTE prints the order in this field, so it must hold the one just saved.
  numeroOT_ = orden;
  // Asked only for a delivery; a plain comment goes straight to limpiar. The write is already
  // complete, so answering no loses nothing, and a voucher printed now reads the new event from
  // the database. Event 57 shows as 000000057.
  if (entrega && msgBox("Se ha agregado el comentario No. " + textoConCeros(evento, 9) +
                            " para la Orden de Taller No. " + textoConCeros(orden, 14) +
                            ". Desea Imprimir el Comprobante ?",
                        "Teskal - Almacenar Comproban", mb::kQuestion + mb::kYesNo) == mb::kYes)
    IMPRIMIR_COMPROBANTE();
  limpiar();
}

// Prints from the database, not from the boxes. The false asks for the customer's id and the
// kilometres with blanks in place of leading zeros.
void FRMCOMEN::IMPRIMIR_COMPROBANTE() {
  imprimirComprobanteSalida(conexion_, empresa_, numeroOT_, false, common::kTituloBaseDato,
                            &get<DataExchange>("CmDDE1"), &contextoComprobanteSalida());
}

// Readies the form for another order. The order number, the date and the responsible with the name
// stay as they were, and the focus goes to the order number.
void FRMCOMEN::limpiar() {
  text("TXT-NITCLI").setValue(Decimal(0));
  text("TXT-KM").setValue(Decimal(0));
  text("TXT-FECG").setValue(Decimal(0));
  text("TXT-ANOM").setValue(Decimal(0));
  for (const char* c : kDatosOrden) text(c).setText("");
  text("TXT-COM").setText("");
  button("CMD-ADD").setEnabled(false);
  check("CHK-ENTREGA").setValue(0);
  // Keeps the heading row alone, so parts already saved cannot be written again with the next
  // event.
  grid("TAB-PARTE").setRows(1);
  text("TXT-ORDEN").setFocus();
}

}  // namespace teskal::workshop
