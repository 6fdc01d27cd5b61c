/*
 * Builds the reception form, looks up what the person types in the database and stores the
 * finished order as a header row, an event row and one row per remark. The constructor creates the
 * controls and ties their events to the methods, which then find each control again by its name.
 * Opening connects and fills the reason list and the parts grid; leaving a box runs its lookup;
 * saving reads the boxes back. Equipment identification comes before the camera, because it
 * supplies the folder and the name for the photos. Every database step shares contexto_, the label
 * under which a failure is told.
 */
#include "workshop/frmmov.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/report/informe_comun.h"
#include "common/report/report_launcher.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/refused_value.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/focus_policy.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"
#include "workshop/frmtomafoto.h"

namespace teskal::workshop {

using namespace forms;

namespace {

constexpr const char* kTituloAlmacena = "Teskal - Almacena Registro";
constexpr const char* kTituloTercero = "Teskal - Valida Dato Maestro";

// The boxes whose change leaves the master search without a kind.
constexpr const char* kSinBusqueda[] = {"TXT-FECHA", "CBO-DESTINO", "TXT-PLACAID", "TXT-SERIE",
                                        "TXT-MARCA", "TXT-MOTOR",   "TXT-CHASIS",  "TXT-COLOR",
                                        "TXT-ANOM",  "TXT-FECG",    "TXT-KM",      "TXT-MOTIVO"};

// The fields in the order in which the form holds them, which is their tab
// order; the other controls follow them as they were added.
constexpr const char* kOrdenTab[] = {
    "TXT-FECHA",  "CBO-DESTINO", "TXT-NITCLI", "TXT-NOMCLI", "TXT-PLACAID", "TXT-GRUPO",
    "TXT-SERIE",  "TXT-MARCA",   "TXT-MOTOR",  "TXT-CHASIS", "TXT-COLOR",   "TXT-ANOM",
    "TXT-FECG",   "TXT-KM",      "TXT-NITING", "TXT-NOMING", "TXT-FECE",    "TXT-HORE",
    "TXT-MOTIVO", "TXT-KMG",     "TXT-PLACA",  "TXT-EQID",   "Img1",        "Img2",
    "Img3",       "Img4",        "Img5",       "TABEPAR",    "TXT-QUIEN",   "TXT-QDIR",
    "TXT-QTEL",   "TXT-QEMAIL",  "TXT-REF"};

// What the save clears, in its order; the rest stays for the next order.
constexpr const char* kLimpiar[] = {
    "TXT-FECE",   "TXT-HORE",   "TXT-NITCLI",  "TXT-KM",    "TXT-FECG",   "TXT-ANOM",
    "TXT-NITING", "TXT-NOMCLI", "TXT-PLACAID", "TXT-PLACA", "TXT-GRUPO",  "TXT-SERIE",
    "TXT-MARCA",  "TXT-MOTOR",  "TXT-CHASIS",  "TXT-EQID",  "TXT-NOMING", "TXT-MOTIVO"};

std::string sinFinales(std::string s) {
  // On an empty or all-blank string the search gives npos, and npos + 1 wraps to 0, so the whole
  // string is erased. No separate test is needed.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
// Broader than sinFinales: tabs and line breaks count as blank too, so a multi-line box holding
// only empty lines is taken as not filled in.
bool enBlanco(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }
// The fraction and the sign are dropped, so -15.7 reads as 15. Tax ids, the equipment id and the
// odometer all go through here, both for lookups and for the save.
std::int64_t enteroDe(const TextBox& b) { return b.value().truncate(0).abs().toInt64(); }

// The long texts of the order reach the tables as their first 8192 characters.
constexpr std::size_t kTextoLargo = 8192;

// The step each column of a row is set under, for the failures of its value.
struct Paso {
  // Both views point at string literals, which live as long as the program, so nothing here owns
  // text.
  std::string_view columna, paso;
};
using Pasos = std::vector<Paso>;
// Keys are the column names of the taller_movimiento INSERT and must follow it: a column not
// listed here is told under the general step of the row. A refused mov_ter, for instance, is told
// as "Almac Cab mov_ter".
const Pasos kPasosCabecera = {{"empresa", "Almac Cab mov_id"},
                              {"mov_id", "Almac Cab mov_id"},
                              {"mov_fecha", "Almac Cab mov_fecha"},
                              {"mov_motivo", "Almac Cab mov_motivo"},
                              {"mov_ter", "Almac Cab mov_ter"},
                              {"mov_placa", "Almac Cab mov_placa"},
                              {"mov_estado", "Almac Cab mov_estado"},
                              {"mov_tipomov", "Almac Cab mov_tipomo"},
                              {"mov_ing", "Almac Cab mov_ing"},
                              {"mov_fecentrega", "Almac Cab mov_fecent"},
                              {"mov_horentrega", "Almac Cab mov_horent"},
                              {"mov_fecrealentrega", "Almac fecha real ent"},
                              {"crea_usuario", "Almac Cab datos usua"},
                              {"mov_foto1", "Almac Img1"},
                              {"mov_foto2", "Almac Img2"},
                              {"mov_foto3", "Almac Img3"},
                              {"mov_foto4", "Almac Img4"},
                              {"mov_foto5", "Almac Img5"},
                              {"mov_quien", "Almac Quien"},
                              {"mov_qdir", "QDir"},
                              {"mov_qtel", "QTel"},
                              {"mov_qemail", "QEmail"}};
// The same for the taller_lmovimiento row. Its empresa has no entry, so a refusal there falls back
// to the step in force, "Almac Det Dat Usuari".
const Pasos kPasosEvento = {
    {"lmov_id", "Almac Det lmov_id"},         {"lmov_fecha", "Almac Det lmov_fecha"},
    {"lmov_comenta", "Almac Det lmov_comen"}, {"lmov_km", "Almac Det lmov_km"},
    {"lmov_hora", "Almac Det lmov_hora"},     {"lmov_tipomov", "Almac Det lmov_tipom"},
    {"lmov_ing", "Almac Det lmov_ing"},       {"crea_usuario", "Almac Det Dat Usuari"}};

// The boxes the columns' values come from, as the form captions them: a
// value the table refuses is told by the box a person typed it in.
constexpr common::FieldCaption kLeyendas[] = {{"mov_fecha", "Fecha de Ingreso"},
                                              {"lmov_fecha", "Fecha de Ingreso"},
                                              {"mov_ter", "Cliente"},
                                              {"mov_placa", "ID"},
                                              {"mov_ing", "Responsable de Recibo"},
                                              {"lmov_ing", "Responsable de Recibo"},
                                              {"mov_fecentrega", "Fecha de Posible Entrega"},
                                              {"mov_horentrega", "Hora de Posible Entrega"},
                                              {"mov_fecrealentrega", "Posible Entrega"},
                                              {"mov_quien", "Quien Solicita"},
                                              {"mov_qdir", "Dirección"},
                                              {"mov_qtel", "Teléfono"},
                                              {"mov_qemail", "Correo Electrónico"},
                                              {"lmov_comenta", "Motivo del Ingreso"},
                                              {"lmov_km", "Contador Kilómetros"},
                                              {"lepar_com", "Observaciones"}};

// The result is the step listed for the column, or `paso` unchanged when there is no table for the
// row or the table does not know the column.
std::string pasoDeColumna(const Pasos* pasos, const std::string& columna, const std::string& paso) {
  if (pasos)
    for (const Paso& p : *pasos)
      if (p.columna == columna) return std::string(p.paso);
  return paso;
}

}  // namespace

// "yyyy/mm/dd" from what was typed: eight digits, with or without slashes;
// empty when they do not make a real date.
std::string fechaTaller(const std::string& texto) {
  std::string d;
  // Slashes, hyphens and blanks are skipped and any other character rejects the whole text.
  // "2024-03-15" leaves 20240315, while "2024-3-5" leaves six digits and is refused by the length
  // test.
  for (char c : texto)
    if (c >= '0' && c <= '9')
      d += c;
    else if (c != '/' && c != '-' && c != ' ')
      return {};
  if (d.size() != 8) return {};
  // The pieces hold digits only and have at most four of them, so the conversions cannot throw.
  // The year limit keeps the result at four digits for the year.
  const Date f{std::stoi(d.substr(0, 4)), std::stoi(d.substr(4, 2)), std::stoi(d.substr(6, 2))};
  return f.valid() && f.year >= 1000 ? f.text() : std::string{};
}

std::string textoSinCeros(std::int64_t n, std::size_t ancho) {
  // The low digits that fit first, then their leading zeros as blanks: 105 in
  // two digits is " 5", 100 is all blanks.
  std::string s = std::to_string(n < 0 ? -n : n);
  if (s.size() > ancho) s.erase(0, s.size() - ancho);
  // For a number that is all zeros the search gives npos; the minimum with the size turns that
  // into erasing everything, which leaves only blanks.
  s.erase(0, std::min(s.find_first_not_of('0'), s.size()));
  return std::string(ancho - s.size(), ' ') + s;
}
// Too long a number loses its high digits rather than widening the result: in two places 105 is
// "05", and in four places 7 is "0007". The sign is dropped.
std::string textoConCeros(std::int64_t n, std::size_t ancho) {
  std::string s = std::to_string(n < 0 ? -n : n);
  return s.size() >= ancho ? s.substr(s.size() - ancho) : std::string(ancho - s.size(), '0') + s;
}

// Non-digits are skipped, so the result has exactly `ancho` digits whatever the text holds: in
// four places "19" gives "0019" and an empty text gives "0000".
std::string textoConCeros(std::string_view texto, std::size_t ancho) {
  std::string cifras;
  for (char c : texto)
    if (c >= '0' && c <= '9') cifras += c;
  if (cifras.size() < ancho) cifras.insert(0, ancho - cifras.size(), '0');
  return cifras.substr(cifras.size() - ancho);
}

std::string fechaDeCaja(const std::string& texto) {
  std::string d;
  for (char c : texto)
    if (c >= '0' && c <= '9') d += c;
  // Brought to exactly eight digits before cutting, so the fixed positions below always exist.
  // "20240315" becomes "2024/03/15", and an empty box becomes "0000/00/00".
  d = d.size() >= 8 ? d.substr(d.size() - 8) : std::string(8 - d.size(), '0') + d;
  return d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2);
}

std::string horaEntrega(const Decimal& valor) {
  // The remainder keeps the low four digits: 9.5 gives 950 and then "09:50:00", while 123.45 gives
  // 12345, then 2345, and "23:45:00".
  const std::string hhmm =
      textoConCeros(valor.mul(Decimal(100), 4).truncate(0).toInt64() % 10000, 4);
  return hhmm.substr(0, 2) + ":" + hhmm.substr(2, 2) + ":00";
}

// Lays out the window, sets the tab order and connects the events; it touches no database, which
// waits for the Opened event. Control names are the keys by which the methods and the name lists
// at the top find them, so renaming one means changing it in all those places.
FRMMOV::FRMMOV() : Form("FRMMOV") {
  setCaption("Movimiento Ingreso a Concesionario");
  setIcon("Icotaller");
  setSize(1000, 790);
  add<Image>("CmImage1", {0, 0, 1000, 790}).setPicture("FONDOTALLER3");
  add<DataExchange>("CmDDE1").setVisible(false);  // starts the report program
  // On the form's menu bar, where a person finds the commands and their keys.
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "Sa&var", "MNU-ARCHIVO").setShortcut(vk::kF8);
  addMenu("MNU-SEP1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO").setShortcut(vk::kF9);
  addMenu("MNU-EDIT", "&Editar", "CfMenu1");
  addMenu("MNU-VERLMAE", "&Ver Lista Maestro", "MNU-EDIT").setShortcut(vk::kF7);

  add<Shape>("CmShape1", {10, 10, 620, 470});
  add<Label>("CmStatic1", {20, 14, 300, 18}).setCaption("Información General");
  const auto etiqueta = [this](const char* nombre, const char* texto, Rect r) {
    add<Label>(nombre, r).setCaption(texto);
  };
  etiqueta("LBL-FECHA", "Fecha de Ingreso", {20, 40, 130, 20});
  auto& fecha = add<TextBox>("TXT-FECHA", {150, 38, 100, 22});
  fecha.setToolTip("Digite la Fecha del Movimiento");
  fecha.setDateFormats("yyyyMMdd", "yyyyMMdd");
  etiqueta("LBL-DESTINO", "Motivo", {270, 40, 60, 20});
  add<ComboBox>("CBO-DESTINO", {330, 38, 290, 22}).setToolTip("Seleccione el Motivo de Ingreso");
  etiqueta("LBL-NITCLI", "Cliente", {20, 68, 130, 20});
  auto& nitcli = add<TextBox>("TXT-NITCLI", {150, 66, 150, 22});
  nitcli.setNumeric("ZZZZZ,ZZZ,ZZZ,ZZ9");
  nitcli.setToolTip("Digite el Nit del Cliente o Ubpiquelo en la Lista de Búsqueda");
  // Zero stands for "no customer yet": the save treats it as a missing datum. The receiver's box
  // starts the same way.
  nitcli.setText("0");
  add<TextBox>("TXT-NOMCLI", {305, 66, 315, 22});
  etiqueta("LBL-PLACAID", "Motor / Placa / Serie", {20, 96, 130, 20});
  auto& placaId = add<TextBox>("TXT-PLACAID", {150, 94, 150, 22});
  placaId.setToolTip("Digite el No. de Placa, Motor o Serie del vehículo o equipo que ingresa");
  // Looked up on every exit: after the equipment master, leaving the box
  // again finds what it saved, or asks again.
  askOnEveryExit(name(), "TXT-PLACAID");
  // The receiver is checked on every exit too, its refusal each time.
  askOnEveryExit(name(), "TXT-NITING");
  etiqueta("LBL-EQID", "ID", {310, 96, 30, 20});
  auto& eqid = add<TextBox>("TXT-EQID", {340, 94, 90, 22});
  eqid.setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  // Only the lookup fills it: a typed id would store an order naming an
  // equipment that is not there.
  eqid.setReadOnly(true);
  etiqueta("LBL-GRUPO", "Grupo", {440, 96, 50, 20});
  add<TextBox>("TXT-GRUPO", {490, 94, 130, 22});
  // Running vertical position of the rows from here down to the contact boxes. Each block adds its
  // own height, so a row inserted between them pushes the later ones down by itself.
  int top = 124;
  // The first entry fixes the tuple type and the others are braces converted to it. The three rows
  // fall at 124, 152 and 180, leaving `top` at 208 for the model year.
  for (const auto& [lbl, caja, texto, lbl2, caja2, texto2] :
       {std::tuple{"LBL-SERIE", "TXT-SERIE", "Serie", "LBL-PLACA", "TXT-PLACA", "Placa"},
        {"LBL-MARCA", "TXT-MARCA", "Marca", "LBL-MOTOR", "TXT-MOTOR", "Motor"},
        {"LBL-CHASIS", "TXT-CHASIS", "Chasis", "LBL-COLOR", "TXT-COLOR", "Color"}}) {
    etiqueta(lbl, texto, {20, top, 130, 20});
    add<TextBox>(caja, {150, top - 2, 150, 22});
    etiqueta(lbl2, texto2, {320, top, 110, 20});
    add<TextBox>(caja2, {430, top - 2, 190, 22});
    top += 28;
  }
  etiqueta("LBL-ANOM", "Año Modelo", {20, top, 130, 20});
  auto& anom = add<TextBox>("TXT-ANOM", {150, top - 2, 60, 22});
  anom.setEditMask("9999");
  etiqueta("LBL-FECG", "Vencimiento Garantía", {220, top, 140, 20});
  auto& fecg = add<TextBox>("TXT-FECG", {360, top - 2, 90, 22});
  fecg.setEditMask("9999/99/99");
  // The same text the equipment query returns for a missing warranty date, so the box looks alike
  // before a lookup and after one that finds no date.
  fecg.setText("0000/00/00");
  etiqueta("LBL-KMG", "Kilómetros Gar.", {460, top, 100, 20});
  auto& kmg = add<TextBox>("TXT-KMG", {560, top - 2, 60, 22});
  kmg.setNumeric("Z,ZZZ,ZZZ,ZZ9");
  top += 28;
  etiqueta("LBL-REF", "Referencia", {20, top, 130, 20});
  add<TextBox>("TXT-REF", {150, top - 2, 470, 22});
  top += 28;
  etiqueta("LBL-KM", "Contador Kilómetros", {20, top, 130, 20});
  auto& km = add<TextBox>("TXT-KM", {150, top - 2, 150, 22});
  km.setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  km.setToolTip("Digite el contador actual de kilometraje si aplica");
  km.setText("0");
  top += 28;
  etiqueta("LBL-NITING", "Responsable de Recibo", {20, top, 130, 20});
  auto& niting = add<TextBox>("TXT-NITING", {150, top - 2, 150, 22});
  niting.setNumeric("ZZZZZ,ZZZ,ZZZ,ZZ9");
  niting.setToolTip(
      "Digite el Nit de la persona que hace el ingreso o ubíquelo en la lista de Búsqueda");
  niting.setText("0");
  add<TextBox>("TXT-NOMING", {305, top - 2, 315, 22});
  top += 28;
  etiqueta("LBL-ENTREGA", "Posible Entrega", {20, top, 130, 20});
  etiqueta("LBL-FECE", "Fecha", {150, top, 50, 20});
  auto& fece = add<TextBox>("TXT-FECE", {200, top - 2, 100, 22});
  fece.setToolTip("Digite la fecha posble para la entrega");
  fece.setDateFormats("yyyyMMdd", "yyyyMMdd");
  etiqueta("LBL-HORE", "Hora", {320, top, 40, 20});
  auto& hore = add<TextBox>("TXT-HORE", {360, top - 2, 60, 22});
  hore.setText("00.00");
  hore.setEditMask("99.99");
  hore.setToolTip("Digite la Hora posible para la entrega");
  top += 28;
  for (const auto& [lbl, caja, texto, tip] :
       {std::tuple{"LBL-QUIEN", "TXT-QUIEN", "Quien Solicita",
                   "Persona que trae el vehículo para servicio"},
        {"LBL-QDIR", "TXT-QDIR", "Dirección", "Digite la dirección para contacto"},
        {"LBL-QTEL", "TXT-QTEL", "Teléfono", ""},
        {"LBL-QEMAIL", "TXT-QEMAIL", "Correo Electrónico", ""}}) {
    etiqueta(lbl, texto, {20, top, 130, 20});
    auto& caja_ = add<TextBox>(caja, {150, top - 2, 470, 22});
    // An empty tip is skipped by testing its first character, so the telephone and e-mail boxes
    // get none.
    if (*tip) caja_.setToolTip(tip);
    top += 26;
  }
  label("LBL-QTEL").setToolTip("Teléfono para contacto");

  add<Shape>("CmShape2", {640, 10, 350, 150});
  add<Label>("CmStatic2", {650, 14, 300, 18}).setCaption("Motivo del Ingreso");
  auto& motivo = add<TextBox>("TXT-MOTIVO", {650, 36, 330, 116});
  motivo.setMultiLine(true);
  motivo.setToolTip("Transcriba los comentarios de la persona que entrega el equipo o  vehículo");

  add<Shape>("CmShape4", {640, 170, 350, 310});
  auto& partes = add<Grid>("TABEPAR", {650, 180, 330, 290});
  partes.setToolTip("De las observaciones a cada parte del vehiculo o elemento que ingresa");
  partes.setCols(4);
  // Row 0 is the fixed heading and parts begin at row 1. The loading, the save and the clearing of
  // the remarks all count on that.
  partes.setRows(1);
  partes.setFixedRows(1);
  partes.setFixedCols(0);
  // Editing is enabled for the whole grid and then narrowed to the remarks column by the
  // BeforeEdit handler further down.
  partes.setEditable(true);
  const std::pair<const char*, int> columnas[] = {
      {"Cód", 495}, {"Nombre", 1995}, {"Cant", 435}, {"Observaciones", 2505}};
  for (int c = 0; c < 4; ++c) {
    partes.setTextMatrix(0, c, columnas[c].first);
    partes.setColWidth(c, columnas[c].second);
  }

  add<Shape>("CmShape3", {10, 490, 980, 230});
  add<Label>("CmStatic3", {20, 494, 300, 18}).setCaption("Fotos del elemento al Ingreso");
  // Slots are 190 apart, from 20 for the first to 780 for the fifth. The number is captured by
  // value, so each handler keeps its own slot after the loop ends.
  for (int n = 1; n <= 5; ++n) {
    const std::string img = "Img" + std::to_string(n);
    auto& i = add<Image>(img, {20 + (n - 1) * 190, 518, 180, 135});
    i.setStretch(true);
    // One click marks the slot the camera will fill; a double click puts a file from disk into the
    // slot clicked.
    on(img, Event::Click, [this, n] { elegirFoto(n); });
    on(img, Event::DblClick, [this, n] { archivoFoto(n); });
  }
  // These two labels are never seen: they only hold the colours that elegirFoto copies onto the
  // chosen slot and the other ones.
  add<Label>("colSelFoto", {20, 660, 20, 10}).setBackColor(0x2E8B57);
  add<Label>("colNoSelFoto", {50, 660, 20, 10}).setBackColor(0xC0C0C0);
  label("colSelFoto").setVisible(false);
  label("colNoSelFoto").setVisible(false);
  auto& cam = add<CommandButton>("CmdCam", {20, 675, 120, 36});
  cam.setPicture(common::picture("taller_camara.png"));
  cam.setToolTip("Presione para tomar fotografía");
  // Stays off until mostrarEquipo finds equipment whose group has a photo folder.
  cam.setEnabled(false);
  auto& salvar = add<CommandButton>("cmd-salvar", {870, 735, 120, 44});
  salvar.setPicture(common::picture("taller_salvar.png"));  // BTN-SALVAR
  salvar.setToolTip("Presione para actualizar tablas de movimiento e imprimir");
  // Listed controls take 1 to 33 in list order, and the second loop numbers the remaining ones
  // from 34. All controls must exist by now, since the list is looked up by name.
  int tab = 0;
  for (const char* c : kOrdenTab) control(c).setTabIndex(++tab);
  for (const auto& c : controls())
    if (std::find(std::begin(kOrdenTab), std::end(kOrdenTab), c->name()) == std::end(kOrdenTab))
      c->setTabIndex(++tab);

  on(Event::Opened, &FRMMOV::abrir);
  on(Event::Activated, &FRMMOV::activado);
  // The connection opened in abrir is held for the life of the form, shared by all its lookups and
  // the save, and released here.
  on(Event::Closed, [this] { conexion_.close(); });
  on("MNU-SALVAR", Event::Click, &FRMMOV::ALMACENAR_REGISTRO);
  on("cmd-salvar", Event::Click, &FRMMOV::ALMACENAR_REGISTRO);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("MNU-VERLMAE", Event::Click, &FRMMOV::verListaMaestro);
  // The kind is remembered on entering the box rather than asked of the focus when F7 is pressed.
  // It lasts until the other tax id box is entered or one of the boxes below changes.
  on("TXT-NITCLI", Event::GotFocus, [this] { tipoBusqueda_ = "TER"; });
  on("TXT-NITING", Event::GotFocus, [this] { tipoBusqueda_ = "ING"; });
  for (const char* c : kSinBusqueda) on(c, Event::Change, [this] { tipoBusqueda_.clear(); });
  // The reason list is a drop-down list: a choice in it is its change.
  on("CBO-DESTINO", Event::SelChange, [this] { tipoBusqueda_.clear(); });
  // The last argument decides what an unknown tax id does: for the customer it is only told, for
  // the receiver the focus also goes back to the box.
  on("TXT-NITCLI", Event::LostFocus, [this] { validarTercero("TXT-NITCLI", "TXT-NOMCLI", false); });
  on("TXT-NITING", Event::LostFocus, [this] { validarTercero("TXT-NITING", "TXT-NOMING", true); });
  on("TXT-PLACAID", Event::LostFocus, &FRMMOV::identificarEquipo);
  // Code, name and quantity come from the parts table; only column 3, the remarks, may be typed
  // in.
  on("TABEPAR", Event::BeforeEdit, [](EventArgs& a) { a.cancel = a.col != 3; });
  on("CmdCam", Event::Click, &FRMMOV::tomarFoto);
}

void FRMMOV::abrir() {
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  // Without a connection nothing is loaded and the method ends here, leaving the lists empty.
  if (!common::abrirConexion(*this, conexion_)) return;
  contexto_ = "Carga Listas";
  try {
    // Today is taken from the database server, not from the workstation, and proposed both as
    // entry date and as delivery date. The format is that of the date boxes.
    data::Recordset hoy(conexion_, "SELECT DATE_FORMAT(CURDATE(), '%Y%m%d')");
    text("TXT-FECHA").setText(hoy[0].str());
    text("TXT-FECE").setText(hoy[0].str());
    hoy.close();
    auto& motivos = combo("CBO-DESTINO");
    motivos.clear();
    // Reasons are read without a company filter, unlike the parts below. Ordering by id after the
    // name keeps reasons of equal name in a steady order.
    data::Recordset rs(conexion_,
                       "SELECT mot_id, mot_motivo FROM taller_motivos ORDER BY mot_motivo, mot_id");
    // Each entry: the name in 100 characters, then the id in 10 digits,
    // where the save reads it back.
    for (; !rs.eof(); rs.moveNext())
      motivos.addItem(records::Text<100>(rs["mot_motivo"].str()).str() +
                      textoConCeros(rs["mot_id"].int64(), 10));
    rs.close();
    auto& partes = grid("TABEPAR");
    // Back to the heading alone, so loading again replaces the parts instead of adding them twice.
    partes.setRows(1);
    data::Recordset p(conexion_,
                      "SELECT epar_id, epar_nom, epar_can FROM taller_partes_estado "
                      "WHERE empresa = ? ORDER BY epar_id",
                      {empresa_});
    for (; !p.eof(); p.moveNext()) {
      // The row count before growing is the index of the new row: with only the heading it is 1,
      // and the grid then has two rows.
      const int fila = partes.rows();
      partes.setRows(fila + 1);
      partes.setValue(fila, 0, Decimal(p["epar_id"].int64()));
      partes.setTextMatrix(fila, 1, p["epar_nom"].str());
      partes.setValue(fila, 2, Decimal(p["epar_can"].int64()));
    }
  } catch (const data::DbError& e) {
    // A form without its lists cannot take an order, so after the message it closes itself.
    common::reportDbError(contexto_, e);
    close();
    return;
  }
  tipoBusqueda_.clear();
}

// Takes over what the master search handed back. The type is compared with its trailing blanks
// because the field is five characters wide, and any other type leaves both boxes alone. Only the
// tax id is written here; the name comes from validarTercero when the box is left.
void FRMMOV::activado() {
  const auto& r = seekformSalida();
  const std::string tipo = r.tipo.str();
  if (tipo == "TER  ")
    text("TXT-NITCLI").setValue(Decimal(static_cast<std::int64_t>(r.nit.value())));
  else if (tipo == "ING  ")
    text("TXT-NITING").setValue(Decimal(static_cast<std::int64_t>(r.nit.value())));
}

void FRMMOV::verListaMaestro() {
  // F7 does nothing unless a tax id box set the kind, since the search would not know which list
  // to show.
  if (tipoBusqueda_ != "TER" && tipoBusqueda_ != "ING") return;
  // The request must be complete before the call, because the search form reads it from this
  // shared record. Its answer returns through another record, read in activado.
  seekformEntrada().tipo = tipoBusqueda_;
  seekformEntrada().ano = 0;
  common::callForm(*this, "SEEKFORM", "SEEKFORM.dll");
}

// Shows the name belonging to the tax id in `caja`. A database failure is reported and ends the
// check without the "does not exist" message, since nothing was learned about the person.
void FRMMOV::validarTercero(const char* caja, const char* nombre, bool devolverFoco) {
  contexto_ = "Valida Tercero";
  try {
    data::Recordset rs(conexion_, "SELECT TER_NOMBRE FROM vterceros WHERE TER_NIT = ?",
                       {enteroDe(text(caja))});
    if (!rs.eof()) {
      text(nombre).setText(rs["TER_NOMBRE"].str());
      return;
    }
  } catch (const data::DbError& e) {
    common::reportDbError(contexto_, e);
    return;
  }
  msgBox("** No existe el Tercero **", kTituloTercero, mb::kCritical);
  if (devolverFoco) text(caja).setFocus();
}

// `where` is pasted into the statement, so it must be fixed text from the code, with a question
// mark for each typed value and `valores` in the same order. Database failures are not caught here
// but reach the caller.
bool FRMMOV::mostrarEquipo(const std::string& where, std::initializer_list<data::Value> valores) {
  // Left joins keep equipment that has no group or product, with empty texts in their place. An
  // empty group code becomes NULL and so matches no group, instead of being converted to 0. If
  // several items match, the lowest eq_id wins, so the same search always shows the same one.
  data::Recordset rs(
      conexion_,
      "SELECT e.eq_id, IFNULL(g.gru_nombre, '') AS gru_nombre, "
      "IFNULL(g.gru_path, '') AS gru_path, IFNULL(e.eq_serie, '') AS eq_serie, "
      "e.eq_placa, e.eq_marca, e.eq_motor, e.eq_chasis, e.eq_color, e.eq_anom, "
      "IFNULL(DATE_FORMAT(e.eq_fecg, '%Y/%m/%d'), '0000/00/00') AS eq_fecg, "
      "e.eq_kmg, IFNULL(p.art_nombre, '') AS art_nombre "
      "FROM taller_equipos e "
      "LEFT JOIN taller_grupos g ON g.gru_id = CAST(NULLIF(e.eq_grupo, '') AS UNSIGNED) "
      "LEFT JOIN mae_productos p ON p.empresa = e.empresa AND p.art_codigo = e.eq_ref "
      "WHERE " +
          where + " ORDER BY e.eq_id LIMIT 1",
      valores);
  // Leaves before any box is written, so a failed search does not disturb what is on the screen.
  if (rs.eof()) return false;
  text("TXT-EQID").setValue(Decimal(rs["eq_id"].int64()));
  text("TXT-GRUPO").setText(rs["gru_nombre"].str());
  // Kept for tomarFoto, which hands it to the camera dialog as the destination folder.
  rutaFotos_ = rs["gru_path"].str();
  for (const auto& [caja, columna] : {std::pair{"TXT-SERIE", "eq_serie"},
                                      {"TXT-PLACA", "eq_placa"},
                                      {"TXT-MARCA", "eq_marca"},
                                      {"TXT-MOTOR", "eq_motor"},
                                      {"TXT-CHASIS", "eq_chasis"},
                                      {"TXT-COLOR", "eq_color"},
                                      {"TXT-FECG", "eq_fecg"},
                                      {"TXT-REF", "art_nombre"}})
    text(caja).setText(rs[columna].str());
  // Padded to the four digits the box's mask expects; equipment without a year shows "0000".
  text("TXT-ANOM").setText(textoConCeros(rs["eq_anom"].str(), 4));
  text("TXT-KMG").setText(rs["eq_kmg"].str());
  // Photos are taken only into the folder of a group that has one.
  button("CmdCam").setEnabled(!sinFinales(rutaFotos_).empty());
  return true;
}

void FRMMOV::identificarEquipo() {
  // Only the first 20 characters identify the equipment. They are kept in the member because the
  // photo names are built from them later.
  placaId_ = records::Text<20>(text("TXT-PLACAID").text()).str();
  if (enBlanco(placaId_)) {
    msgBox("Debe digitar un No. de Motor, Placa o Serie del Equipo o vehículo que ingresa",
           "Teskal - Valida Motor/Placa7Serie", mb::kCritical);
    text("TXT-PLACAID").setFocus();
    return;
  }
  const std::string id = sinFinales(placaId_);
  contexto_ = "Valida Equipo";
  // The one identifier is bound three times, once for each column it may belong to. A match ends
  // the method at once and lets the focus move on.
  try {
    // Equipment of every company is searched.
    if (mostrarEquipo("(e.eq_motor = ? OR e.eq_placa = ? OR e.eq_serie = ?)", {id, id, id})) return;
    if (msgBox(
            "No Existe registro de Equipo/Vehículo con la identificación dada. Desea crear uno ?",
            "Teskal - Valida Motor/Placa/Serie", mb::kInformation + mb::kYesNo) == mb::kYes) {
      // Cleared first so that nothing from an earlier call reaches the equipment form, which is
      // opened in mode "N".
      variablesAEnviar().clear();
      variablesAEnviar().modo = "N";
      common::callForm(*this, "FRMEQUIPO");
    }
  } catch (const data::DbError& e) {
    common::reportDbError(contexto_, e);
  }
  // Reached after either answer and after a database failure: the person stays on the box, and
  // leaving it again repeats the search, which then finds equipment just created.
  text("TXT-PLACAID").setFocus();
}

void FRMMOV::elegirFoto(int n) {
  // Serves twice in tomarFoto: as the suffix passed to the camera dialog and as the record of the
  // slot to fill. Slot 3 gives "_3".
  fotoSel_ = "_" + std::to_string(n);
  for (int i = 1; i <= 5; ++i)
    image("Img" + std::to_string(i))
        .setBackColor(label(i == n ? "colSelFoto" : "colNoSelFoto").backColor());
}

// The dialog starts on what the last one handed back, for whichever slot: the
// file chosen, selected, or nothing after a cancel.
void FRMMOV::archivoFoto(int n) {
  FileDialog dialogo;
  dialogo.title = "Archivos de fotografía";
  dialogo.filter = "Archivos de Imagen (jpg)|*.jpg";
  dialogo.folder = std::filesystem::path(archivoFoto_).parent_path().string();
  dialogo.fileName = archivoFoto_;
  const std::string ruta = backend().fileDialog(dialogo);
  // Cancelling only forgets the remembered path; the picture already in the slot stays.
  if (ruta.empty()) {
    archivoFoto_.clear();
    return;
  }
  // Kept whole: a path cut short names another file or none. One longer
  // than the order's column is the save's to refuse, naming its slot.
  archivoFoto_ = ruta;
  image("Img" + std::to_string(n)).setPicture(ruta);
}

void FRMMOV::tomarFoto() {
  // The same condition that enables the button, repeated so that the dialog is never opened
  // without a folder.
  if (sinFinales(rutaFotos_).empty()) return;
  // A reference to the record shared with the dialog: the folder, name and suffix go in before the
  // call and the file is read from it afterwards. Clearing it first keeps an earlier photo's path
  // from being taken as the new one.
  auto& fotos = linkageFotos();
  fotos.clear();
  fotos.ruta = rutaFotos_;
  fotos.nombre = sinFinales(placaId_);
  fotos.sufijo = fotoSel_;
  common::callForm(*this, "FRMTOMAFOTO");
  // Whatever the dialog returned: closed without a photo, the slot empties.
  const std::string ruta = fotos.archivo.trimmed();
  // The digit after the underscore is the slot, so "_4" gives 4. Anything not of that form falls
  // back to slot 1.
  const int n =
      fotoSel_.size() == 2 && fotoSel_[1] >= '1' && fotoSel_[1] <= '5' ? fotoSel_[1] - '0' : 1;
  image("Img" + std::to_string(n)).setPicture(ruta);
}

// Checks the required data, gathers the values from the controls, stores all rows in one unit of
// work and only then clears the form. Any failure returns early with the boxes as typed, so the
// person can correct them and save again.
void FRMMOV::ALMACENAR_REGISTRO() {
  const ComboBox& destino = combo("CBO-DESTINO");
  // The 110 characters built in abrir, or blanks when nothing is chosen. Positions count from 1,
  // and a blank start of the name is taken as no reason selected.
  const records::Text<110> motivo(destino.listIndex() < 0 ? "" : destino.list(destino.listIndex()));
  const bool sinMotivo = enBlanco(motivo.sub(1, 10));
  const std::int64_t cliente = enteroDe(text("TXT-NITCLI"));
  const std::int64_t receptor = enteroDe(text("TXT-NITING"));
  const std::string comentario = common::primeros(text("TXT-MOTIVO").text(), kTextoLargo);
  if (cliente == 0 || sinMotivo || enBlanco(comentario) || receptor == 0) {
    msgBox("Faltan Datos para completar la operación", kTituloAlmacena, mb::kCritical);
    // All missing data share one message, so the focus shows where to begin: customer, then
    // comments, then reason, and the receiver if the rest is there.
    if (cliente == 0)
      text("TXT-NITCLI").setFocus();
    else if (enBlanco(comentario))
      text("TXT-MOTIVO").setFocus();
    else if (sinMotivo)
      combo("CBO-DESTINO").setFocus();
    else
      text("TXT-NITING").setFocus();
    return;
  }
  // Dates and the time as typed: one the tables cannot hold is the
  // database's to refuse.
  const std::string fecha = fechaDeCaja(text("TXT-FECHA").text());
  const std::string entrega = fechaDeCaja(text("TXT-FECE").text());
  const std::string hora = horaEntrega(text("TXT-HORE").value().abs());
  std::vector<data::Value> fotos;
  for (int n = 1; n <= 5; ++n) fotos.emplace_back(image("Img" + std::to_string(n)).picture());
  // The remarks: part code and the first 100 characters, trailing blanks dropped.
  struct Observacion {
    std::int64_t parte;
    std::string texto;
    int fila;
  };
  std::vector<Observacion> observaciones;
  const Grid& partes = grid("TABEPAR");
  // Starts below the heading. Parts without a remark are skipped and get no row in the database.
  for (int r = 1; r < partes.rows(); ++r) {
    const std::string obs = sinFinales(records::Text<100>(partes.textMatrix(r, 3)).str());
    if (enBlanco(obs)) continue;
    // The leading zero lets an empty code read as 0 instead of making the conversion throw; it
    // does not alter a real one, as "012" is still 12.
    observaciones.push_back({std::stoll("0" + partes.textMatrix(r, 0)), obs, r});
  }
  const std::string usuario = linkageUsuario().usuario.trimmed();
  const std::int64_t equipo = enteroDe(text("TXT-EQID"));
  // The reception's odometer is a ten-digit field: a longer reading keeps its
  // low ten digits.
  const std::int64_t km = enteroDe(text("TXT-KM")) % 10'000'000'000;
  // The second half of the list entry, where abrir put the id; "0000000007" is later converted to
  // 7.
  const std::string idMotivo = records::Text<10>(motivo.sub(101, 10)).trimmed();
  const auto textoLargo = [this](const char* caja) {
    return common::primeros(text(caja).text(), kTextoLargo);
  };
  std::int64_t numero = 0;
  std::string paso = contexto_;
  // Each row is one statement: a value its column refuses is told under that
  // column's step, any other failure under the step in force when the row is
  // stored.
  const Pasos* pasos = nullptr;
  try {
    // The number and all the inserts belong to one transaction: an exception from any of them
    // leaves the lambda, and no part of the order remains.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // Until the counter answers, a failure is told under the step the
      // form last set.
      paso = contexto_;
      pasos = nullptr;
      data::Recordset n(conexion_, "CALL sp_numero_taller(?)", {empresa_});
      paso = "Tomar Próximo Número";
      numero = n["numero"].int64();
      // Closed before the inserts because MySQL accepts no new statement on a connection whose
      // previous result is still pending.
      n.close();
      // The general step for the header row, used when the failure is not tied to a listed column.
      paso = "QEmail";
      pasos = &kPasosCabecera;
      // Twenty placeholders for twenty-two columns, as state and movement type are written as
      // constants. The values must keep the order of the column list, and the photos go from slot
      // 1 to slot 5.
      conexion_.execute(
          "INSERT INTO taller_movimiento (empresa, mov_id, mov_fecha, mov_motivo, mov_ter, "
          "mov_placa, mov_estado, mov_tipomov, mov_ing, mov_fecentrega, mov_horentrega, "
          "mov_fecrealentrega, crea_usuario, mov_foto1, mov_foto2, mov_foto3, mov_foto4, "
          "mov_foto5, mov_quien, mov_qdir, mov_qtel, mov_qemail) VALUES "
          "(?, ?, ?, ?, ?, ?, 'Activo', 'Entrada', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {empresa_, numero, fecha, std::stoll("0" + idMotivo), cliente, equipo, receptor, entrega,
           hora,
           // Until the delivery writes its own, the planned one.
           entrega + " " + hora, usuario, fotos[0], fotos[1], fotos[2], fotos[3], fotos[4],
           textoLargo("TXT-QUIEN"), textoLargo("TXT-QDIR"), textoLargo("TXT-QTEL"),
           textoLargo("TXT-QEMAIL")});
      // The event's time is Colombian legal time of the server's real clock,
      // which neither the workstation nor the session's own clock moves.
      paso = "Almac Det Dat Usuari";
      pasos = &kPasosEvento;
      // Carries the same order number as the header, plus the odometer and the comments, which the
      // header does not have. Here the movement type is the single letter 'E', not the header's
      // word.
      conexion_.execute(
          "INSERT INTO taller_lmovimiento (empresa, lmov_id, lmov_fecha, lmov_hora, lmov_km, "
          "lmov_comenta, lmov_ing, lmov_tipomov, crea_usuario) VALUES "
          "(?, ?, ?, TIME(CONVERT_TZ(SYSDATE(), @@session.time_zone, '-05:00')), ?, ?, ?, 'E', "
          "?)",
          {empresa_, numero, fecha, km, comentario, receptor, usuario});
      // The remarks have no step table, so their failures are told under the event's last step.
      // The caption "Observaciones" is still found, because kLeyendas is searched separately.
      pasos = nullptr;
      for (const Observacion& o : observaciones)
        conexion_.execute(
            "INSERT INTO taller_lestpar (empresa, lepar_id, lepar_cod, lepar_com) "
            "VALUES (?, ?, ?, ?)",
            {empresa_, numero, o.parte, o.texto});
    });
  } catch (const data::RefusedValue& e) {
    // This failure knows its column, so it can name both the exact step and the box the person
    // typed in; the general handler below knows only the step.
    contexto_ = pasoDeColumna(pasos, e.column(), paso);
    common::reportDbError(contexto_, common::withCaption(e, kLeyendas));
    return;
  } catch (const data::DbError& e) {
    contexto_ = paso;
    common::reportDbError(contexto_, e);
    return;
  }
  // The last step stays as the current context. The next save reports it if its counter call fails
  // before another procedure has set its own.
  contexto_ = paso;
  // Assigned only once the unit has ended without error, so the number offered for printing always
  // belongs to a stored order.
  numeroOT_ = numero;
  // Only remarks that were stored are emptied; the part rows themselves stay for the next order.
  for (const Observacion& o : observaciones) grid("TABEPAR").setTextMatrix(o.fila, 3, "");
  // The number is shown in fourteen digits: order 123 reads "00000000000123".
  if (msgBox("Se ha Generado la Orden de Taller No. " + textoConCeros(numeroOT_, 14) +
                 ". Desea Imprimirla ?",
             kTituloAlmacena, mb::kQuestion + mb::kYesNo) == mb::kYes)
    IMPRIMIR_COMPROBANTE();
  limpiar();
}

// Readies the form for the next reception after a successful save. The reason list and the photos
// are reset apart because kLimpiar is applied to text boxes only, and the focus returns to the
// entry date, the first in the tab order.
void FRMMOV::limpiar() {
  combo("CBO-DESTINO").setListIndex(-1);
  for (const char* c : kLimpiar) text(c).setText("");
  for (int n = 1; n <= 5; ++n) image("Img" + std::to_string(n)).setPicture("");
  text("TXT-FECHA").setFocus();
}

}  // namespace teskal::workshop
