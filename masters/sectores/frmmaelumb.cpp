/*
 * Loads, edits and stores one contract, its header in boxes and lists and its equipment as grid
 * rows. Opening fills the lists and, in mode "E", shows the contract, remembering the list texts
 * and meter readings it displayed. Saving reads the screen first and then, in one unit of work,
 * inserts or updates the header and replaces the lines. The remembered values tell an untouched
 * reading from an edited one and keep list texts that no item matches. Constant tables tie
 * controls to columns for both loading and saving.
 */
#include "masters/sectores/frmmaelumb.h"

#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"

namespace teskal::masters {

using namespace forms;

namespace {

constexpr int kFondo = 0xF0F0F0;

// A failure of the data-access layer itself (kind "1") is told with the
// first 224 characters of its error record; any other with its whole
// description.
int corteDe(const data::DbError& e) { return e.isClientKind() ? 224 : 0; }

// Serves as grid layout and as storage map: the position is the grid column, the last member the
// table column used in the SELECT, the INSERT and the cell copies. The order matters, since the
// save reads the serial from column 2 and the reading from kLectura, and the cell loops count 13
// columns.
constexpr GridColumn kLineas[] = {
    {"Código del Equipo", 1380, "", false, Align::Left, "lcto_equipo"},
    {"ID Serv", 600, "#,###", false, Align::Left, "lcto_num_servicio"},
    {"Serie", 1605, "", false, Align::Left, "lcto_serie"},
    {"Cargo Básico", 1305, "Currency", false, Align::Right, "lcto_cargo_basico"},
    {"Copias Inc", 1095, "#,###", false, Align::Right, "lcto_copias"},
    {"Vr Copia Add", 1305, "Currency", false, Align::Right, "lcto_val_copia"},
    {"Ultima Lectura", 1200, "", false, Align::Right, "lcto_ultima_lectura"},
    {"Persona para Contacto", 3495, "", false, Align::Left, "lcto_contacto"},
    {"Cargo", 1500, "", false, Align::Left, "lcto_cargo"},
    {"Ubicación", 2205, "", false, Align::Left, "lcto_ubicacion"},
    {"Teléfono", 1500, "", false, Align::Left, "lcto_telefono"},
    {"Ciudad", 1200, "", false, Align::Left, "lcto_municipio"},
    {"email", 960, "", false, Align::Left, "lcto_email"},
};
// Position of lcto_ultima_lectura in kLineas, counted from 0. It is the one cell the save may
// replace with the value found in the database.
constexpr int kLectura = 6;

// A numeric box, the mask it is typed with and the header column it is loaded from and saved to.
struct Numero {
  const char* caja;
  const char* mascara;
  const char* columna;
};
// The constructor places the first two entries by hand and the rest by arithmetic: from the third
// on they must come in threes, from, to and value, one group a range. Its loop counts 11 entries.
const Numero kNumeros[] = {
    {"TXT-COPIC", "ZZZ,ZZZ,ZZZ,ZZ9", "cto_cop_incluidas"},
    {"TXT-VALORGLOB", "$$$,$$$,$$$,$$9", "cto_valor_global"},
    {"TXT-DESDECOP1", "ZZZ,ZZZ,ZZZ,ZZ9", "cto_rango1_ini"},
    {"TXT-HASTACOP1", "ZZZ,ZZZ,ZZZ,ZZ9", "cto_rango1_fin"},
    {"TXT-VALORCOP1", "$$$,$$$,$$9.99", "cto_rango1_valuni"},
    {"TXT-DESDECOP2", "ZZZ,ZZZ,ZZZ,ZZ9", "cto_rango2_ini"},
    {"TXT-HASTACOP2", "ZZZ,ZZZ,ZZZ,ZZ9", "cto_rango2_fin"},
    {"TXT-VALORCOP2", "$$$,$$$,$$9.99", "cto_rango2_valuni"},
    {"TXT-DESDECOP3", "ZZZ,ZZZ,ZZZ,ZZ9", "cto_rango3_ini"},
    {"TXT-HASTACOP3", "ZZZ,ZZZ,ZZZ,ZZ9", "cto_rango3_fin"},
    {"TXT-VALORCOP3", "$$$,$$$,$$9.99", "cto_rango3_valuni"},
};

// A list whose chosen text, not its index, is what the header column stores.
struct Lista {
  const char* combo;
  const char* columna;
};
const Lista kListas[] = {
    {"CboTipo", "cto_tipo"}, {"CboFrec", "cto_frecuencia"}, {"CboEstado", "cto_estado"}};

// The first item equal to a stored value as 100-character blank-filled
// texts: a value stored with trailing blanks still names its item.
int itemIgual(const ComboBox& c, const std::string& guardado) {
  const std::string valor = records::Text<100>(guardado).str();
  for (int i = 0; i < c.listCount(); ++i)
    if (records::Text<100>(c.list(i)).str() == valor) return i;
  // No item matches. The list then stays without a choice, and the save falls back on the text
  // kept in guardados_.
  return -1;
}

}  // namespace

// Builds the controls and ties the events. The database is first used when Opened runs abrir,
// which opens the connection.
FRMMAELUMB::FRMMAELUMB() : Form("FRMMAELUMB") {
  setCaption("Maestro de Contratos Lumbrasca");
  setSize(900, 640);
  setResizable(false);
  setBackColor(kFondo);
  // Each addMenu names its parent, so the bar comes first, then MNU-ARCHIVO, then its entries.
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO");
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  add<CommandButton>("CMD-SALVAR", {730, 6, 150, 28}).setCaption("Actualizar Tablas");

  add<Shape>("CmShape1", {10, 40, 870, 130}).setBorderColor(0x7F7F7F);
  auto& titulo = add<Label>("CmStatic1", {24, 46, 240, 18});
  titulo.setCaption("Identificación del Contrato");
  titulo.setFont({"Arial", 9, true});
  add<Label>("LBL-COD", {24, 72, 120, 22}).setCaption("Código");
  auto& cod = add<TextBox>("TXT-COD", {150, 72, 170, 22});
  // The same 20 characters to which the save fills the contract number.
  cod.setMaxLength(20);
  cod.setBackColor(0xFFFFFF);
  cod.setToolTip(
      "Digite el código del producto. Presione <F2> si desea traer el máximo numérico "
      "disponible");
  add<Label>("LBL-TIPO", {340, 72, 110, 22}).setCaption("Tipo de Contrato");
  add<ComboBox>("CboTipo", {455, 72, 200, 22}).setToolTip("Seleccione el tipo de contrato");
  add<Label>("LBL-FREC", {670, 72, 70, 22}).setCaption("Frecuencia");
  add<ComboBox>("CboFrec", {745, 72, 125, 22})
      .setToolTip("Seleccione la frecuencia de renovación del contrato");
  add<Label>("LBL-ESTADO", {24, 100, 120, 22}).setCaption("Estado");
  add<ComboBox>("CboEstado", {150, 100, 170, 22}).setToolTip("Seleccione el estado del contrato");
  add<Label>("LBL-NIT", {340, 100, 110, 22}).setCaption("Cliente");
  auto& nit = add<TextBox>("TXT-NIT", {455, 100, 140, 22});
  nit.setNumeric("zzz,zzz,zzz,zzz,zz9");
  nit.setAlignment(Align::Right);
  nit.setToolTip("Digite el número de identificación del cliente. <F7> busca en maestro");
  add<Label>("LBL-NOMCLI", {600, 100, 270, 22});
  auto& terminos = add<Label>("CmStatic5", {24, 130, 240, 18});
  terminos.setCaption("Términos del Contrato");
  terminos.setFont({"Arial", 9, true});
  add<Label>("LBL-FINI", {24, 148, 120, 22}).setCaption("Fecha de Inicio");
  add<DatePicker>("DTPFini", {150, 148, 120, 22})
      .setToolTip("Seleccione la fecha inicial del contrato");
  add<Label>("LBL-FFIN", {340, 148, 130, 22}).setCaption("Fecha de Terminación");
  add<DatePicker>("DTPFFin", {475, 148, 120, 22})
      .setToolTip("Seleccione la fecha de terminación o renovación del contrato");

  add<Shape>("CmShape2", {10, 178, 420, 100}).setBorderColor(0x7F7F7F);
  auto& global = add<CheckBox>("ChkGlobal", {24, 186, 160, 22});
  global.setCaption("Contrato Global");
  global.setToolTip(
      "Marque si el contrato se factura por un valor Global o por cada discrimina por cada "
      "equipo en el contrato");
  auto& copiado = add<CheckBox>("ChkBasCop", {200, 186, 200, 22});
  copiado.setCaption("Basado en copiado");
  copiado.setToolTip(
      "Marque si el contrato se factura según el número de copias generadas en el período");
  add<Label>("LBL-VALGLOB", {24, 216, 120, 22}).setCaption("Valor");
  add<Label>("LBL-COPINC", {24, 244, 120, 22}).setCaption("Copias Incluidas");
  add<Shape>("CmShape3", {440, 178, 440, 120}).setBorderColor(0x7F7F7F);
  auto& rangos = add<Label>("LBL-VTA-MIN", {454, 184, 200, 18});
  rangos.setCaption("Rangos de Copiado");
  rangos.setFont({"Arial", 9, true});
  add<Label>("LBL-DESDECOP", {454, 204, 130, 18}).setCaption("Desde");
  add<Label>("LBL-HASTACOP", {594, 204, 130, 18}).setCaption("Hasta");
  add<Label>("LBL-VALORCOP", {734, 204, 130, 18}).setCaption("Valor");
  const char* tips[] = {"Digite el número de copias inicial en el rango de copiado",
                        "Digite el número de copias hasta incluir en el rango",
                        "Digite el valor de cada copia en el rango"};
  // Entry 0, the included copies, and entry 1, the global value, go to the left-hand frame; the
  // other nine form a table of three ranges by three columns.
  for (int i = 0; i < 11; ++i) {
    const Numero& n = kNumeros[i];
    Rect r;
    std::string tip;
    if (i == 0) {
      r = {150, 244, 140, 22};
      tip = "Digite el número de copias incluidas en el contrato global";
    } else if (i == 1) {
      r = {150, 216, 140, 22};
      tip = "Digite el valor base a facturar en cada período";
    } else {
      // For TXT-HASTACOP2, i = 6: rango = 4 / 3 = 1 and col = 4 % 3 = 1, so the box stands at 594,
      // 247, under the heading "Hasta" and in the second row.
      const int rango = (i - 2) / 3, col = (i - 2) % 3;
      r = {454 + 140 * col, 222 + 25 * rango, 130, 22};
      tip = tips[col];
    }
    auto& caja = add<TextBox>(n.caja, r);
    caja.setNumeric(n.mascara);
    caja.setAlignment(Align::Right);
    caja.setToolTip(tip);
    caja.setValue(Decimal());
  }

  add<Shape>("Shpmp", {10, 306, 870, 290}).setBorderColor(0x7F7F7F);
  auto& equipos = add<Label>("CmStatic6", {24, 312, 240, 18});
  equipos.setCaption("Equipos en El Contrato");
  equipos.setFont({"Arial", 9, true});
  auto& tab = add<Grid>("VSFLEXEQ", {20, 334, 850, 250});
  tab.setToolTip("Digite los equipos del contrato");
  // The single row is the fixed header, so lines start at row 1; the save loop and the checks on
  // fila > 0 rely on it.
  tab.setRows(1);
  tab.setFixedRows(1);
  tab.setFixedCols(0);
  tab.setEditable(true);
  setColumns(tab, kLineas);

  on(Event::Opened, &FRMMAELUMB::abrir);
  // The connection opened by abrir is held while the form is open, for F2 and the save, and is
  // released here however the form is closed.
  on(Event::Closed, [this] { conexion_.close(); });
  for (const char* n : {"CMD-SALVAR", "MNU-SALVAR"})
    on(n, Event::Click, &FRMMAELUMB::SALVAR_REGISTRO);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("TXT-COD", Event::KeyUp, &FRMMAELUMB::teclaCodigo);
  on("VSFLEXEQ", Event::KeyUp, &FRMMAELUMB::teclaGrilla);
}

void FRMMAELUMB::abrir() {
  // Without a connection nothing else is set up: the lists stay empty and no contract is loaded.
  if (!common::abrirConexion(*this, conexion_)) return;
  // Mode and code of the call are taken into the form before the external variables are blanked;
  // MOSTRAR_REGISTRO later reads them from entrada_.
  entrada_ = variablesAEnviar();
  variablesExternas().assign(std::string(87, ' '));
  // The lists must be filled before MOSTRAR_REGISTRO runs, because it picks the items by comparing
  // their texts with the stored ones.
  cargarLista("CboTipo", "SELECT tipo_cto FROM ref_lumb_tipocto ORDER BY tipo_cto", "tipo_cto");
  cargarLista("CboFrec", "SELECT cto_frecuencia FROM ref_lumb_frecuencia ORDER BY cto_frecuencia",
              "cto_frecuencia");
  for (const char* e : {"Activo", "Retirado"}) combo("CboEstado").addItem(e);
  // Today is the starting value for a new contract; loading an existing one overwrites both dates.
  for (const char* d : {"DTPFini", "DTPFFin"}) get<DatePicker>(d).setDate(Date::today());
  if (entrada_.modo.str() == "E") MOSTRAR_REGISTRO();
}

// A failure is told here and goes no further, so the other lists still load and the form stays
// open with whatever items were read.
void FRMMAELUMB::cargarLista(const char* lista, const char* sql, const char* columna) {
  try {
    data::Recordset rs(conexion_, sql);
    for (; !rs.eof(); rs.moveNext()) combo(lista).addItem(rs[columna].str());
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Listas", e);
  }
}

void FRMMAELUMB::teclaCodigo(EventArgs& e) {
  // F2 proposes the highest all-digit number of the company plus one. With "7", "120" and "A9"
  // stored it gives 121: letters are passed over, and the cast compares 120 and 7 as numbers, not
  // as texts. With no such number, IFNULL gives 0 and the proposal is 1.
  if (e.keyCode != vk::kF2) return;
  try {
    // Numbers are stored blank-filled, and the pattern allows digits up to the very end; RTRIM
    // keeps the filling from ruling a number out.
    data::Recordset rs(conexion_,
                       "SELECT IFNULL(MAX(CAST(RTRIM(cto_num) AS UNSIGNED)), 0) + 1 AS siguiente "
                       "FROM mae_lumb_contratos WHERE empresa = ? AND RTRIM(cto_num) REGEXP "
                       "'^[0-9]+$'",
                       {linkageEmpresa().codigo.value()});
    text("TXT-COD").setText(rs["siguiente"].str());
  } catch (const data::DbError& err) {
    common::reportDbError("Siguiente Contrato", err);
  }
}

void FRMMAELUMB::teclaGrilla(EventArgs& e) {
  auto& tab = grid("VSFLEXEQ");
  const int fila = tab.row(), col = tab.col();
  // Insert adds an empty line at the end, wherever the cursor is; Delete takes out the current
  // line but not the header; F7 searches for equipment from the code column.
  if (e.keyCode == vk::kInsert) {
    tab.setRows(tab.rows() + 1);
  } else if (e.keyCode == vk::kDelete) {
    if (fila > 0) tab.removeRow(fila);
  } else if (e.keyCode == vk::kF7 && col == 0 && fila > 0) {
    seekformEntrada().tipo = "EQU  ";
    seekformEntrada().ano = 0;
    // Blanked before the search, so that a code left by an earlier one is not taken for this
    // answer.
    seekformSalida().codigo = "";
    // If the search form cannot be called, the cell keeps its text.
    if (!common::callForm(*this, "SEEKFORM", "SEEKFORM.dll")) return;
    tab.setTextMatrix(fila, 0, seekformSalida().codigo.trimmed());
  }
}

// One query of the lines joined to their header: a contract without lines
// shows nothing and stays open as a new one.
void FRMMAELUMB::MOSTRAR_REGISTRO() {
  const auto empresa = linkageEmpresa().codigo.value();
  // The number with its 20 characters, trailing blanks included, as the save
  // stores it.
  const std::string numero = entrada_.codigo.str();
  std::string columnas;
  // These names come from the constant table, so they can be joined into the SQL; company and
  // number go as parameters.
  for (const GridColumn& c : kLineas) columnas += std::string(", l.") + c.field;
  try {
    // The header columns are repeated on each line's row, so the first row is enough to fill the
    // boxes. The LEFT JOIN keeps a contract whose client is not in vterceros.
    data::Recordset rs(conexion_,
                       "SELECT c.*, t.TER_NOMBRE, l.lcto_id" + columnas +
                           " FROM mae_lumb_contratos_lineas l JOIN mae_lumb_contratos c "
                           "ON c.empresa = l.empresa AND c.cto_num = l.cto_num "
                           "LEFT JOIN vterceros t ON t.TER_NIT = c.cto_nit "
                           "WHERE c.empresa = ? AND c.cto_num = ? ORDER BY l.lcto_id",
                       {empresa, numero});
    if (rs.eof()) return;
    auto& cod = text("TXT-COD");
    cod.setText(rs["cto_num"].str());
    for (const Lista& l : kListas) {
      const std::string v = rs[l.columna].str();
      // Remembered even when no item matches, so that a save without a new choice writes the
      // stored text back instead of an empty one.
      guardados_[l.combo] = v;
      combo(l.combo).setListIndex(itemIgual(combo(l.combo), v));
    }
    text("TXT-NIT").setText(std::to_string(rs["cto_nit"].int64()));
    label("LBL-NOMCLI").setCaption(rs["TER_NOMBRE"].str());
    get<DatePicker>("DTPFini").setValue(rs["cto_fini"].str());
    get<DatePicker>("DTPFFin").setValue(rs["cto_ffin"].str());
    get<CheckBox>("ChkBasCop").setValue(rs["cto_basa_copiado"].int64() != 0 ? 1 : 0);
    get<CheckBox>("ChkGlobal").setValue(rs["cto_global"].int64() != 0 ? 1 : 0);
    for (const Numero& n : kNumeros) text(n.caja).setValue(rs[n.columna].decimal());
    // The number is the key of the save. Once a contract is shown it is locked, since a changed
    // number would store a second contract instead of updating this one.
    cod.setReadOnly(true);
    cod.setTabStop(false);

    auto& tab = grid("VSFLEXEQ");
    // The record set still stands on the first row, the one the header was read from, so the loop
    // starts there without moving.
    for (; !rs.eof(); rs.moveNext()) {
      const int r = tab.rows();
      tab.setRows(r + 1);
      for (int c = 0; c < 13; ++c) {
        // Notes the column in hand, which the handler below passes to the error report.
        columna_ = kLineas[c].field;
        tab.setTextMatrix(r, c, rs[kLineas[c].field].str());
      }
      // The reading as shown, kept by serial, is what the save compares with the cell to see
      // whether the user changed it. For a repeated serial the last line's reading remains.
      lecturas_[rs["lcto_serie"].str()] = rs["lcto_ultima_lectura"].str();
    }
    combo("CboTipo").setFocus();
    // Takes the label's colour so that the locked number looks like plain text.
    cod.setBackColor(label("LBL-COD").backColor());
  } catch (const data::DbError& e) {
    // A warning or a missing table ends the show without a message.
    common::reportDbError({.passOverCode1 = true, .silentMissingTable = true, .cutAt = corteDe(e)},
                          columna_.str(), e);
  }
}

void FRMMAELUMB::SALVAR_REGISTRO() {
  const auto empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  // Filled or cut to 20 characters, the same form in which MOSTRAR_REGISTRO looks the contract up.
  const std::string numero = records::Text<20>(text("TXT-COD").text()).str();
  std::vector<std::pair<const char*, data::Value>> cabeza;
  for (const Lista& l : kListas) {
    const auto& c = combo(l.combo);
    const auto guardado = guardados_.find(l.combo);
    // The chosen item wins; without one, the text loaded with the contract; for a new contract, an
    // empty text. A stored type "X" since removed from its reference table has no item to select
    // and is thus written back as "X".
    cabeza.emplace_back(l.columna, c.listIndex() >= 0 ? records::Text<100>(c.text()).trimmed()
                                   : guardado != guardados_.end() ? guardado->second
                                                                  : std::string());
  }
  // Passed through an 18-digit field, whose largest value still fits a 64-bit integer.
  records::Digits<18> nit;
  nit = text("TXT-NIT").value();
  cabeza.emplace_back("cto_nit", static_cast<std::int64_t>(nit.value()));
  cabeza.emplace_back("cto_fini", get<DatePicker>("DTPFini").value());
  cabeza.emplace_back("cto_ffin", get<DatePicker>("DTPFFin").value());
  cabeza.emplace_back("cto_basa_copiado", get<CheckBox>("ChkBasCop").value() == 1 ? 1 : 0);
  cabeza.emplace_back("cto_global", get<CheckBox>("ChkGlobal").value() == 1 ? 1 : 0);
  // The sign is dropped: -5 typed in a box is stored as 5.
  for (const Numero& n : kNumeros) cabeza.emplace_back(n.columna, text(n.caja).value().abs());

  // The rows are copied out before the unit of work begins, so its locks last for the SQL alone
  // and not for the reading of the screen.
  const auto& tab = grid("VSFLEXEQ");
  std::vector<std::vector<std::string>> lineas;
  // Every row below the header is a line, one added and left empty too.
  for (int r = 1; r < tab.rows(); ++r) {
    std::vector<std::string> l;
    for (int c = 0; c < 13; ++c) l.push_back(tab.textMatrix(r, c));
    lineas.push_back(std::move(l));
  }

  try {
    // The order counts: read and lock the old lines, write the header, delete the lines, insert
    // the new ones. An error at any step leaves the block as an exception, and the contract
    // remains as it was.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      std::map<std::string, std::string> actuales;
      // Read before the delete, after which these readings would be gone. FOR UPDATE keeps another
      // session from changing one between this read and the delete.
      data::Recordset rs(conexion_,
                         "SELECT lcto_serie, lcto_ultima_lectura FROM mae_lumb_contratos_lineas "
                         "WHERE empresa = ? AND cto_num = ? FOR UPDATE",
                         {empresa, numero});
      for (; !rs.eof(); rs.moveNext())
        actuales[rs["lcto_serie"].str()] = rs["lcto_ultima_lectura"].str();

      // Names, markers and values grow in step, so each marker meets its value. Company and number
      // open the lists but are absent from cambios, as they identify the row to update.
      std::string lista = "empresa, cto_num", marcas = "?, ?", cambios;
      std::vector<data::Value> valores{empresa, numero};
      for (const auto& [columna, v] : cabeza) {
        lista += std::string(", ") + columna;
        marcas += ", ?";
        // For cto_tipo this adds "cto_tipo = VALUES(cto_tipo)", which takes the value from the
        // INSERT part, so no value is bound twice.
        cambios +=
            std::string(cambios.empty() ? "" : ", ") + columna + " = VALUES(" + columna + ")";
        valores.push_back(v);
      }
      // One statement serves new and existing contracts; which one applies depends on a unique key
      // that company and number would repeat.
      conexion_.execute("INSERT INTO mae_lumb_contratos (" + lista + ") VALUES (" + marcas +
                            ") ON DUPLICATE KEY UPDATE " + cambios,
                        valores);
      // All lines are replaced, so a row deleted in the grid disappears from the table without
      // being tracked.
      conexion_.execute("DELETE FROM mae_lumb_contratos_lineas WHERE empresa = ? AND cto_num = ?",
                        {empresa, numero});
      std::string columnas = "empresa, cto_num", huecos = "?, ?";
      for (const GridColumn& c : kLineas) {
        columnas += std::string(", ") + c.field;
        huecos += ", ?";
      }
      for (const auto& l : lineas) {
        std::vector<data::Value> v{empresa, numero};
        for (int c = 0; c < 13; ++c) {
          columna_ = kLineas[c].field;
          std::string celda = l[c];
          if (c == kLectura) {
            // Both lookups go by the serial in column 2. Shown 1500, cell still 1500 and 1620 now
            // in the database: 1620 is stored, so a reading taken while the form was open is not
            // undone. Had the user typed 1550, 1550 would be stored. A serial absent from either
            // map keeps its cell as it is.
            const auto mostrada = lecturas_.find(l[2]);
            const auto actual = actuales.find(l[2]);
            if (mostrada != lecturas_.end() && mostrada->second == celda &&
                actual != actuales.end())
              celda = actual->second;
          }
          v.emplace_back(std::move(celda));
        }
        conexion_.execute(
            "INSERT INTO mae_lumb_contratos_lineas (" + columnas + ") VALUES (" + huecos + ")", v);
      }
    });
  } catch (const data::DbError& e) {
    // A missing table ends the save without a message; the form stays open.
    common::reportDbError({.silentMissingTable = true, .cutAt = corteDe(e)}, columna_.str(), e);
    return;
  }
  // Reached once the unit of work has ended without an error; closing also raises Closed, which
  // releases the connection.
  close();
}

}  // namespace teskal::masters
