/*
 * Shows workshop orders in a filtered list and, for the one selected, its data, photos, history,
 * part notes and invoices, with commands to print or cancel it. The constructor builds the
 * controls and wires the events; opening the form connects, fills the fixed lists and runs the
 * first search. Each search rebuilds the list together with ordenes_, and a selection uses its row
 * index to find the order there. The search also leaves its start date in fechaDesde_, whose year
 * picks the invoice tables. Printing and cancelling work on the number in TXT-NUMOT, not on the
 * list's selection.
 */
#include "workshop/frmconsmov.h"

#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/production_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"
#include "platform/records/mask.h"
#include "workshop/comprobantes_taller.h"
#include "workshop/frmmov.h"

namespace teskal::workshop {

using namespace forms;

namespace {

// Title of the message shown when no order is on display, for cancelling as well as for printing.
constexpr const char* kTituloImpresion = "Teskal - Valida Impresión";
// The position matters: entry n shows the view column mov_foto followed by n + 1, so "Img1" takes
// mov_foto1 and "img5" takes mov_foto5. The mixed case is part of the control names.
constexpr const char* kImagenes[] = {"Img1", "img2", "img3", "img4", "img5"};
// The order's boxes up to the colour, in the order they are filled and
// blanked, with their view columns; the model year, the group and the
// guarantee follow.
constexpr std::pair<const char*, const char*> kDatosPlaca[] = {
    {"TXT-PLACA", "mov_placa"},  {"TXT-DESTINO", "mov_motivo"}, {"LBL-NOM-CLI", "ter_nombre"},
    {"TXT-SERIE", "eq_serie"},   {"TXT-MARCA", "eq_marca"},     {"TXT-MOTOR", "eq_motor"},
    {"TXT-CHASIS", "eq_chasis"}, {"TXT-COLOR", "eq_color"}};

// Cuts trailing blanks only. For a text of nothing but blanks find_last_not_of gives npos, which
// plus 1 wraps to 0, so the whole text is erased.
std::string sinFinalesConsulta(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A history line: date (10), hour (5), kind (9) and the comment's first 150
// characters, each carriage return and line feed pair within them a slash and
// a blank.
std::string lineaHistoria(const std::string& fecha, const std::string& hora,
                          const std::string& tipo, std::string comenta) {
  std::string limpio = records::Text<150>(comenta).str();
  // Testing i + 1 against the size keeps the look-ahead inside the text and also copes with an
  // empty one, where size() - 1 would wrap around. Two characters replace two, so the length does
  // not change.
  for (std::size_t i = 0; i + 1 < limpio.size(); ++i)
    if (limpio[i] == '\r' && limpio[i + 1] == '\n') {
      limpio[i] = '/';
      limpio[i + 1] = ' ';
      ++i;
    }
  // Only the first letter of the kind counts; an empty kind becomes a blank, as front() must not
  // be called on an empty string, and any other letter leaves the kind column blank.
  const char inicial = tipo.empty() ? ' ' : tipo.front();
  const char* clase = inicial == 'E'   ? "Ingreso"
                      : inicial == 'C' ? "Comenta"
                      : inicial == 'S' ? "Entrega"
                                       : "";
  // Counting from 0, the date starts at 0, the hour at 11, the kind at 17 and the comment at 26.
  // imprimir reads the kind back from position 17, so a change of widths here must be made there
  // too. The hour is taken from characters 11 to 15 of a full date and time, and stays blank when
  // the value is shorter than 16.
  return sinFinalesConsulta(records::Text<10>(fecha).str() + " " +
                            records::Text<5>(hora.size() >= 16 ? hora.substr(11, 5) : "").str() +
                            " " + records::Text<9>(clase).str() + records::Text<150>(limpio).str());
}

}  // namespace

// Creates the controls first and connects the events last. The other methods find the controls by
// these names, so renaming one here means renaming it wherever it is looked up.
FRMCONSMOV::FRMCONSMOV() : Form("FRMCONSMOV") {
  setCaption("Copia/Consulta Movimientos de Taller");
  setIcon("Icotaller");
  setSize(1180, 760);
  add<Image>("CmImage1", {0, 0, 1180, 760}).setPicture("FONDOTALLER3");
  // On the form's menu bar, where a person finds the commands and their keys.
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-IMPRIMIR", "&Imprimir", "MNU-ARCHIVO").setShortcut(vk::kF6);
  addMenu("MNU-ANULAR", "&Anular", "MNU-ARCHIVO").setShortcut(vk::kF4);
  addMenu("MNU-SEP1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO").setShortcut(vk::kF9);

  const auto etiqueta = [this](const char* nombre, const char* texto, Rect r) {
    add<Label>(nombre, r).setCaption(texto);
  };
  // A framed area with its heading.
  const auto marco = [this](const std::string& nombre, const char* titulo, Rect r) {
    // The name gives two controls, a shape and a heading label. For PARAMETROS at {10, 10, 400,
    // 150} the heading lies at {20, 14, 380, 18}. No other label may therefore be called LBL- plus
    // a frame's name.
    add<Shape>("SHP-" + nombre, r);
    add<Label>("LBL-" + nombre, {r.left + 10, r.top + 4, r.width - 20, 18}).setCaption(titulo);
  };
  marco("PARAMETROS", "Parámetros Consulta", {10, 10, 400, 150});
  etiqueta("LBL-GRUPO-F", "Grupo", {20, 36, 120, 20});
  add<ComboBox>("CBO-GRUPO", {140, 34, 260, 22})
      .setToolTip("Seleccione un Grupo para filtrar movimientos");
  etiqueta("LBL-VPLACA", "Placa/Motor/Serie", {20, 64, 120, 20});
  add<TextBox>("TXT-VPLACA", {140, 62, 160, 22})
      .setToolTip("Digite un No. de Placa, Motor o No. de Serie para filtrar movimientos");
  etiqueta("LBL-FECINI", "Ver desde Fecha...", {20, 92, 120, 20});
  auto& fecini = add<TextBox>("TXT-FECINI", {140, 90, 100, 22});
  fecini.setToolTip("Digite la fecha inicial desde la que desea ver movimientos hasta hoy");
  fecini.setDateMode(true);
  etiqueta("LBL-ORDEN", "Orden", {20, 120, 120, 20});
  add<TextBox>("TXT-ORDEN", {140, 118, 100, 22})
      .setToolTip("Digite un número de orden de servicio para buscar");

  etiqueta("LBL-COLPLACA", "Placa/Motor/Serie", {210, 170, 130, 18});
  etiqueta("LBL-COLORDEN", "Orden", {360, 170, 50, 18});
  // The lists' lines are laid out in columns: a fixed-width font.
  auto& placas = add<ListBox>("LST-PLACAS", {10, 190, 400, 550});
  placas.setToolTip("Seleccione un registro para ver detalles");
  placas.setFont({"Courier New", 8, false});

  marco("INFO", "Información General", {420, 10, 750, 430});
  // Places a caption and its value box as a pair: the caption starts 110 to the left of the box
  // and is 105 wide, so a box at 540 has its caption from 430 to 535. The value box is a label,
  // which the user cannot type in.
  const auto dato = [&](const char* lbl, const char* texto, const char* caja, Rect r) {
    etiqueta(lbl, texto, {r.left - 110, r.top + 2, 105, 20});
    add<Label>(caja, r).setBackColor(0xFFFFFF);
  };
  // A numeric text box and not a label like its neighbours, because ordenMostrada reads the order
  // back through value().
  etiqueta("LBL-NUMOT", "No.Orden", {430, 38, 105, 20});
  auto& numot = add<TextBox>("TXT-NUMOT", {540, 36, 100, 22});
  numot.setNumeric("ZZZZZZZZ9");
  numot.setReadOnly(true);
  dato("LBL-PLACA", "Placa o Serie", "TXT-PLACA", {760, 36, 150, 22});
  add<Label>("LBL-ESTADO", {930, 36, 230, 22}).setForeColor(0xC00000);
  dato("LBL-DESTINO", "Motivo Ingreso", "TXT-DESTINO", {540, 64, 370, 22});
  dato("LBL-CLIENTE", "Cliente", "LBL-NOM-CLI", {540, 92, 370, 22});
  dato("LBL-SERIE", "Serie", "TXT-SERIE", {540, 120, 150, 22});
  dato("LBL-MARCA", "Marca", "TXT-MARCA", {810, 120, 150, 22});
  dato("LBL-MOTOR", "Motor", "TXT-MOTOR", {540, 148, 150, 22});
  dato("LBL-CHASIS", "Chasis", "TXT-CHASIS", {810, 148, 150, 22});
  dato("LBL-COLOR", "Color", "TXT-COLOR", {540, 176, 150, 22});
  etiqueta("LBL-ANOM", "Año Modelo", {700, 178, 105, 20});
  auto& anom = add<TextBox>("TXT-ANOM", {810, 176, 60, 22});
  anom.setNumeric("9999");
  anom.setReadOnly(true);
  dato("LBL-GRUPO", "Grupo", "TXT-GRUPO", {540, 204, 150, 22});
  etiqueta("LBL-FECG", "Fecha Garantía", {700, 206, 105, 20});
  auto& fecg = add<TextBox>("TXT-FECG", {810, 204, 100, 22});
  fecg.setDateMode(true);
  fecg.setReadOnly(true);
  dato("LBL-ENTREGA", "Entrega", "TXT-ENTREGA", {540, 232, 200, 22});
  etiqueta("LBL-DETALLE", "    Fecha      Hora   Tipo Mov.   Comentarios", {430, 262, 500, 18});
  add<ListBox>("LST-DETALLE", {430, 280, 730, 150}).setFont({"Courier New", 8, false});

  marco("FOTOS", "Imagenes al Ingreso", {420, 445, 750, 130});
  // Five pictures, each 140 wide, in steps of 146: the last starts at 430 + 4 * 146 = 1014 and
  // ends at 1154, inside the frame that ends at 1170.
  for (int n = 0; n < 5; ++n) {
    auto& i = add<Image>(kImagenes[n], {430 + n * 146, 465, 140, 100});
    i.setStretch(true);
    i.setToolTip("DobleClick para ampiar la imagen");
    // The handler keeps its own copy of the name, since it runs long after this loop has ended.
    const std::string nombre = kImagenes[n];
    on(nombre, Event::DblClick, [this, nombre] { verFoto(nombre); });
  }

  marco("PARTES", "Estado de Partes", {420, 580, 420, 170});
  auto& partes = add<Grid>("TABEPAR", {430, 600, 400, 140});
  partes.setToolTip("De las observaciones a cada parte del vehiculo o elemento que ingresa");
  partes.setCols(4);
  // Row 0 holds the headings, so data starts at row 1 and setRows(1) is how the other methods
  // empty a grid.
  partes.setRows(1);
  partes.setFixedRows(1);
  partes.setFixedCols(0);
  const std::pair<const char*, int> columnasPartes[] = {
      {"Cód", 495}, {"Nombre", 2200}, {"Cant", 435}, {"Observaciones", 2800}};
  for (int c = 0; c < 4; ++c) {
    partes.setTextMatrix(0, c, columnasPartes[c].first);
    partes.setColWidth(c, columnasPartes[c].second);
  }
  marco("FACTURAS", "Facturas Asociadas", {850, 580, 320, 120});
  auto& facturas = add<Grid>("TABFAC", {860, 600, 300, 90});
  facturas.setCols(4);
  facturas.setRows(1);
  facturas.setFixedRows(1);
  facturas.setFixedCols(0);
  const std::pair<const char*, int> columnasFacturas[] = {
      {"Tipo", 600}, {"Número", 1200}, {"Fecha", 1200}, {"Valor", 1400}};
  for (int c = 0; c < 4; ++c) {
    facturas.setTextMatrix(0, c, columnasFacturas[c].first);
    facturas.setColWidth(c, columnasFacturas[c].second);
  }
  // The format suits column 3 because mostrarFacturas fills it with setValue, as a number, while
  // the other columns receive text.
  facturas.setColFormat(3, "#,###.##");
  auto& imprime = add<CommandButton>("CMD-IMPRIME", {860, 705, 120, 44});
  imprime.setPicture(common::picture("taller_imprimir.png"));  // BTN-IMPRESORA
  imprime.setToolTip("Seleccione un registro de Movimiento y presione para Imprimir");
  auto& anula = add<CommandButton>("CMD-ANULA", {990, 705, 120, 44});
  anula.setPicture(common::picture("taller_anular.png"));  // BTN-ANULADO
  anula.setToolTip("Anular Movimiento");
  add<DataExchange>("CmDDE1").setVisible(false);  // starts the report program

  on(Event::Opened, &FRMCONSMOV::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("MNU-IMPRIMIR", Event::Click, &FRMCONSMOV::imprimir);
  on("CMD-IMPRIME", Event::Click, &FRMCONSMOV::imprimir);
  on("MNU-ANULAR", Event::Click, &FRMCONSMOV::ANULA_COMPROBANTE);
  on("CMD-ANULA", Event::Click, &FRMCONSMOV::ANULA_COMPROBANTE);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  // While abrir fills the controls, cargando_ holds this handler back, so that loading the groups
  // does not start searches of its own.
  on("CBO-GRUPO", Event::SelChange, [this] {
    if (!cargando_) MOSTRAR_LISTA_PLACAS();
  });
  // Leaving either box repeats the search even if its text is unchanged, and that also clears the
  // order on display. The order number box searches on Enter only.
  for (const char* c : {"TXT-VPLACA", "TXT-FECINI"}) {
    on(c, Event::LostFocus, &FRMCONSMOV::MOSTRAR_LISTA_PLACAS);
    on(c, Event::Return, &FRMCONSMOV::MOSTRAR_LISTA_PLACAS);
  }
  on("TXT-ORDEN", Event::Return, &FRMCONSMOV::MOSTRAR_LISTA_PLACAS);
  on("LST-PLACAS", Event::SelChange, [this] {
    if (!cargando_) MOSTRAR_DATOS_PLACA();
  });
  // Remembers the history line picked, since its kind decides which voucher imprimir produces. An
  // index below 0 means no line is selected and leaves the remembered one alone.
  on("LST-DETALLE", Event::SelChange, [this] {
    const ListBox& d = list("LST-DETALLE");
    if (!cargando_ && d.listIndex() >= 0) lineaDetalle_ = d.list(d.listIndex());
  });
}

// Connects, then loads the groups, the order list and the part names, in that order.
// MOSTRAR_LISTA_PLACAS handles its own database errors, so a failed search does not stop the parts
// from loading, whereas a failure in the groups skips both later steps.
void FRMCONSMOV::abrir() {
  cargando_ = true;
  // The session's company limits the groups, the parts and the invoices. The order list is not
  // limited by it, which is why the company of the order shown is kept apart in empresaMostrada_.
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  if (!common::abrirConexion(*this, conexion_)) return;
  try {
    auto& grupos = combo("CBO-GRUPO");
    grupos.clear();
    data::Recordset g(conexion_,
                      "SELECT gru_id, gru_nombre FROM taller_grupos WHERE empresa = ? "
                      "ORDER BY gru_nombre, gru_id",
                      {empresa_});
    // The name in 50 characters, then the id in 10 digits, which the list
    // reads back at characters 51 to 60.
    for (; !g.eof(); g.moveNext())
      grupos.addItem(records::Text<50>(g["gru_nombre"].str()).str() +
                     textoConCeros(g["gru_id"].int64(), 10));
    g.close();
    MOSTRAR_LISTA_PLACAS();
    auto& partes = grid("TABEPAR");
    partes.setRows(1);
    data::Recordset p(conexion_,
                      "SELECT epar_id, epar_nom, epar_can FROM taller_partes_estado "
                      "WHERE empresa = ? ORDER BY epar_id",
                      {empresa_});
    for (; !p.eof(); p.moveNext()) {
      // With only the heading present rows() is 1, so the first part goes to row 1. Column 0 keeps
      // the part's id, by which MOSTRAR_DATOS_PLACA later finds the row for a note; column 3 is
      // left for that note.
      const int fila = partes.rows();
      partes.setRows(fila + 1);
      partes.setValue(fila, 0, Decimal(p["epar_id"].int64()));
      partes.setTextMatrix(fila, 1, records::Text<30>(p["epar_nom"].str()).trimmed());
      partes.setValue(fila, 2, Decimal(p["epar_can"].int64()));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Listas", e);
  }
  cargando_ = false;
}

// Blanks the number first of all: with TXT-NUMOT empty, ordenMostrada gives 0 and both printing
// and cancelling refuse to go on.
void FRMCONSMOV::LIMPIAR_DATOS_PLACA() {
  text("TXT-NUMOT").setText("");
  label("TXT-ENTREGA").setCaption("");
  for (const auto& [caja, columna] : kDatosPlaca) label(caja).setCaption("");
  text("TXT-ANOM").setText("");
  label("TXT-GRUPO").setCaption("");
  text("TXT-FECG").setText("");
  for (const char* i : kImagenes) image(i).setPicture("");
  list("LST-DETALLE").clear();
}

// Builds the query from whichever filters are filled in. Each filter adds its condition and its
// value in the same step, because the question marks are matched to valores by position.
void FRMCONSMOV::MOSTRAR_LISTA_PLACAS() {
  LIMPIAR_DATOS_PLACA();
  // The list and ordenes_ are emptied together and later grow together; row i of one must remain
  // order i of the other.
  list("LST-PLACAS").clear();
  ordenes_.clear();
  // An empty box is the date 0: every order, and no year for the invoices.
  const std::string desde = text("TXT-FECINI").text();
  const bool vacia = desde.find_first_not_of(' ') == std::string::npos;
  // The zero date is a marker only and never reaches the query, as the date condition is added
  // just for a filled box. It gives fechaDesde_ the year 0, at which mostrarFacturas stops.
  const std::string fecha = vacia ? "0000/00/00" : fechaTaller(desde);
  if (fecha.empty()) return;  // no day of the calendar: nothing is listed
  fechaDesde_ = fecha;
  // The left join keeps orders whose equipment is not found, with a blank plate. A filter on group
  // or plate drops them again, since a comparison with NULL is not true. A cancelled order is in
  // neither of the two states and disappears at the next search.
  std::string sql =
      "SELECT DATE_FORMAT(m.crea_fecha, '%Y/%m/%d %H:%i:%s') AS crea_fecha, "
      "IFNULL(e.eq_placa, '') AS eq_placa, m.mov_id FROM taller_movimiento m "
      "LEFT JOIN taller_equipos e ON e.eq_id = m.mov_placa "
      "WHERE m.mov_estado IN ('Activo', 'Entregado')";
  // Every company's orders: a number names one order of the database.
  std::vector<data::Value> valores;
  if (!vacia) {
    sql += " AND m.mov_fecha >= ?";
    valores.emplace_back(fecha);
  }
  const ComboBox& grupo = combo("CBO-GRUPO");
  if (grupo.listIndex() >= 0) {
    // The group is stored as text: the cast makes "7" and "0000000007" equal, and NULLIF turns an
    // empty group into NULL instead of 0, so that it matches no id.
    sql += " AND CAST(NULLIF(e.eq_grupo, '') AS UNSIGNED) = ?";
    // Bringing the text to 60 characters first guarantees that substr(50, 10) stays in range. A
    // name padded to 50 and followed by "0000000007" gives the id 7.
    const std::string item = records::Text<60>(grupo.text()).str();
    const std::string id = item.substr(50, 10);
    // Ten digits fit in a 64-bit number. Anything else, blanks included, becomes 0, as stoll would
    // throw an exception that the DbError handlers do not catch.
    valores.emplace_back(id.find_first_not_of("0123456789") == std::string::npos ? std::stoll(id)
                                                                                 : 0LL);
  }
  const std::string placa = records::Text<20>(text("TXT-VPLACA").text()).trimmed();
  if (!placa.empty()) {
    sql += " AND e.eq_placa = ?";
    valores.emplace_back(placa);
  }
  const std::string orden = records::Text<11>(text("TXT-ORDEN").text()).trimmed();
  if (!orden.empty()) {
    // The text as typed: the server reads the number it begins with.
    sql += " AND m.mov_id = ?";
    valores.emplace_back(orden);
  }
  sql += " ORDER BY m.empresa, m.mov_id";
  try {
    data::Recordset rs;
    rs.open(conexion_, sql, valores);
    for (; !rs.eof(); rs.moveNext()) {
      // The number is stored apart from the line's text, so a selection never has to read it back
      // out of the columns.
      ordenes_.push_back(rs["mov_id"].int64());
      list("LST-PLACAS")
          .addItem(records::Text<25>(rs["crea_fecha"].str()).str() + " " +
                   records::Text<20>(rs["eq_placa"].str()).str() + " " +
                   records::formatMask(Decimal(ordenes_.back()), "Z(8)9"));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Ordenes", e);
  }
}

// Loads the head data, the history, the part notes and finally the invoices of the selected order.
// A database error in the first three ends the method before the invoices are queried.
void FRMCONSMOV::MOSTRAR_DATOS_PLACA() {
  const int i = list("LST-PLACAS").listIndex();
  // A cleared list may have no selection, which gives an index below 0; the upper test keeps the
  // access to ordenes_ within bounds.
  if (i < 0 || i >= static_cast<int>(ordenes_.size())) return;
  const std::int64_t orden = ordenes_[static_cast<std::size_t>(i)];
  for (const char* img : kImagenes) image(img).setPicture("");
  try {
    // The view gives one row per history event with the order's head data repeated in each. The
    // head is therefore taken from the first row, and the loop below starts on that same row
    // without moving on first.
    data::Recordset rs(conexion_, "SELECT * FROM vtaller_mov WHERE mov_id = ? ORDER BY lmov_reg",
                       {orden});
    if (!rs.eof()) {
      text("TXT-NUMOT").setText(std::to_string(orden));
      // ANULA_COMPROBANTE needs this company, which may differ from the session's because the list
      // covers them all.
      empresaMostrada_ = static_cast<std::uint32_t>(rs["empresa"].int64());
      for (const auto& [caja, columna] : kDatosPlaca) label(caja).setCaption(rs[columna].str());
      text("TXT-ANOM").setText(textoConCeros(rs["eq_anom"].str(), 4));
      label("TXT-GRUPO").setCaption(rs["gru_nombre"].str());
      text("TXT-FECG").setText(common::primeros(rs["eq_fecg"].str(), 25));
      for (int n = 0; n < 5; ++n)
        image(kImagenes[n]).setPicture(rs["mov_foto" + std::to_string(n + 1)].str());
      // The date, then the hour's characters 12 to 16 and 21 to 24 run together.
      const records::Text<24> hora(rs["mov_horentrega"].str());
      label("TXT-ENTREGA")
          .setCaption(records::Text<10>(rs["mov_fecentrega"].str()).str() + " - " +
                      hora.sub(12, 5) + hora.sub(21, 4));
      label("LBL-ESTADO").setCaption("");
      ListBox& detalle = list("LST-DETALLE");
      detalle.clear();
      for (; !rs.eof(); rs.moveNext()) {
        const std::string tipo = rs["lmov_tipomov"].str();
        // rfind with position 0 can match only at the start, so this asks whether the kind begins
        // with S. One such event anywhere in the history marks the order as delivered.
        if (tipo.rfind('S', 0) == 0) label("LBL-ESTADO").setCaption("ENTREGADO");
        detalle.addItem(lineaHistoria(rs["lmov_fecha"].str(), rs["lmov_hora"].str(), tipo,
                                      rs["lmov_comenta"].str()));
        // The event's responsible on a line of its own.
        lineaDetalle_ = sinFinalesConsulta(std::string(26, ' ') +
                                           records::Text<150>(rs["ing_nombre"].str()).str());
        // The 26 blanks are the widths before the comment, 10 + 1 + 5 + 1 + 9, so the name stands
        // under the comment. The last of these lines stays in lineaDetalle_ until the user picks
        // another; its kind column is blank, which imprimir takes as an exit voucher.
        detalle.addItem(lineaDetalle_);
      }
    }
    rs.close();
    Grid& partes = grid("TABEPAR");
    // The part rows stay the same for every order; only the notes of the previous one have to go.
    for (int r = 1; r < partes.rows(); ++r) partes.setTextMatrix(r, 3, "");
    data::Recordset obs(
        conexion_, "SELECT lepar_cod, lepar_com FROM taller_lestpar WHERE lepar_id = ?", {orden});
    // Matches each note to the row with the same part id. A note for a part not in the grid is not
    // shown, and if a part has several notes the last one read remains.
    for (; !obs.eof(); obs.moveNext())
      for (int r = 1; r < partes.rows(); ++r)
        if (partes.value(r, 0).toInt64() == obs["lepar_cod"].int64())
          partes.setTextMatrix(r, 3, records::Text<50>(obs["lepar_com"].str()).trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Orden", e);
    return;
  }
  mostrarFacturas(orden);
}

void FRMCONSMOV::mostrarFacturas(std::int64_t orden) {
  Grid& facturas = grid("TABFAC");
  facturas.setRows(1);
  // The invoices of the list's start year whose order is this one, one row
  // per receivable line of their accounting voucher (0 without one), in the
  // server's order.
  const int ano = fechaDesde_.size() >= 4 ? std::stoi(fechaDesde_.substr(0, 4)) : 0;
  // The year is the first four characters of the start date: "2024/03/15" gives 2024, while
  // "0000/00/00", from an empty date box, gives 0 and leaves only the headings.
  if (ano == 0) return;
  // The order as the list line carries it: nine characters, right-aligned
  // with blanks, matched as they stand.
  std::string lisOrden = std::to_string(orden);
  // Keeps the last nine digits of a longer number, which also ensures that the subtraction in the
  // next line cannot wrap below 0. Order 1234 becomes five blanks and "1234".
  if (lisOrden.size() > 9) lisOrden.erase(0, lisOrden.size() - 9);
  lisOrden.insert(0, 9 - lisOrden.size(), ' ');
  try {
    // The tables are separate for each year, so their existence is checked before the query names
    // them; otherwise a year without them would end in a database error instead of this message.
    if (!common::hayTablas(conexion_, ano, {"movinv_cab_", "movctb_cab_", "movctb_det_"})) {
      msgBox("Año Sin Tablas de Movimiento", common::kTituloBaseDatos, mb::kCritical);
      return;
    }
    data::Recordset rs(
        conexion_,
        data::substituteYear(
            "SELECT c.cab_tip, c.cab_num, DATE_FORMAT(c.cab_fec, '%Y/%m/%d') AS cab_fec, "
            "ABS(IFNULL(d.lmov_debito, 0)) AS valor FROM movinv_cab_yyyy c "
            "LEFT JOIN movctb_cab_yyyy k ON k.empresa = c.empresa AND k.mov_tipo = c.cab_tip "
            "AND k.mov_num = c.cab_num AND k.mov_fec = c.cab_fec "
            "LEFT JOIN movctb_det_yyyy d ON d.mov_id = k.id AND d.lmov_tiplin = 'CXC' "
            "WHERE c.empresa = ? AND c.cab_odc = ? AND c.cab_estado = 'Activo'",
            ano),
        {empresa_, lisOrden});
    for (; !rs.eof(); rs.moveNext()) {
      const int r = facturas.rows();
      facturas.setRows(r + 1);
      facturas.setTextMatrix(r, 0, rs["cab_tip"].str());
      facturas.setTextMatrix(r, 1, rs["cab_num"].str());
      facturas.setTextMatrix(r, 2, rs["cab_fec"].str());
      facturas.setValue(r, 3, rs["valor"].decimal());
    }
  } catch (const data::DbError& e) {
    // Removes the rows added before the failure, so that part of the invoices is not taken for the
    // full list.
    facturas.setRows(1);
    common::reportDbError("Facturas Orden", e);
  }
}

// Gives the order on display as a positive whole number, or 0 when there is none; callers must
// test for 0 before using it.
std::int64_t FRMCONSMOV::ordenMostrada() const {
  return text("TXT-NUMOT").value().truncate(0).abs().toInt64();
}

void FRMCONSMOV::ANULA_COMPROBANTE() {
  const std::int64_t orden = ordenMostrada();
  if (orden == 0) {
    msgBox("Debe seleccionar un registro de la lista para Anular", kTituloImpresion, mb::kCritical);
    return;
  }
  // Any answer but Yes leaves the order untouched.
  if (msgBox("Está seguro de anular este comprobante ?", "Teskal - Confirma Anulación",
             mb::kQuestion + mb::kYesNo) != mb::kYes)
    return;
  // Whatever its state; the list and the order shown stay until the next
  // refresh. Only the order shown: its company with its number, as two
  // companies' orders may carry the same number.
  try {
    // The order is not deleted: its state changes and the user who did it is recorded. The values
    // must follow the order of the question marks, user, company, number.
    conexion_.execute(
        "UPDATE taller_movimiento SET mov_estado = 'Anulado', mod_usuario = ? "
        "WHERE empresa = ? AND mov_id = ?",
        {linkageUsuario().usuario.trimmed(), empresaMostrada_, orden});
  } catch (const data::DbError& e) {
    common::reportDbError("Anula Orden", e);
  }
}

// Prints the entry voucher if the history line last remembered is an entry, and the exit voucher
// in all other cases, comments and lines with a responsible's name included.
void FRMCONSMOV::imprimir() {
  const std::int64_t orden = ordenMostrada();
  if (orden == 0) {
    msgBox("Debe seleccionar un registro de la lista para imprimir", kTituloImpresion,
           mb::kCritical);
    return;
  }
  // Position 17 is where lineaHistoria puts the kind. The size test is needed because substr
  // throws when it starts beyond the end, and a line with its trailing blanks cut can be that
  // short.
  const std::string tipo = lineaDetalle_.size() > 17 ? lineaDetalle_.substr(17, 9) : "";
  const DataExchange* cmdde = &get<DataExchange>("CmDDE1");
  // An entry without a comment has lost its trailing blanks, so only "Ingreso" is left of the
  // column; bringing it back to nine characters makes it equal to the constant with its two
  // blanks.
  if (records::Text<9>(tipo).str() == "Ingreso  ")
    imprimirComprobanteEntrada(conexion_, empresa_, orden, 20, true, cmdde);
  else
    imprimirComprobanteSalida(conexion_, empresa_, orden, true, common::kTituloBaseDatos, cmdde);
}

// The picture is handed over through the shared linkageFoto record, which must be filled before
// FRMFOTO is called.
void FRMCONSMOV::verFoto(const std::string& imagen) {
  linkageFoto().ruta = image(imagen).picture();
  common::callForm(*this, "FRMFOTO");
}

}  // namespace teskal::workshop
