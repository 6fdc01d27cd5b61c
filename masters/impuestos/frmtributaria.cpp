// FRMTRIBUTARIA: layout, header and lines, the two pickers and the store.
#include "masters/impuestos/frmtributaria.h"

#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/next_number.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/records/records.h"

namespace teskal::masters {

using namespace forms;

namespace {

// A stored form's lines against the reference: by the form's year when it has
// no version, else by its version whatever the year. A line the reference
// does not hold so is not shown, and the store leaves it as it is.
constexpr const char* kVersionDeReferencia =
    "(CASE WHEN TRIM(c.trib_version) = '' THEN f.dian_ano = c.trib_ano "
    "ELSE f.dian_ver = c.trib_version END)";

// The counter row that data::nextNumber draws captura_ from; each opening of the form takes its
// own number.
constexpr data::Counter kCaptura{"sys_contadores", "prox", "contador = 'tmp_trib_cta'"};
constexpr int kQuitado = 1;  // row data of a line marked as removed
// Text colour for every cell of a line marked with kQuitado, which stays in the grid.
constexpr int kGris = 0x808080;

// Cuts first and trims afterwards, so a cut that ends on a blank comes out shorter: "ABCDEFGHI JK"
// cut to 10 gives the nine letters "ABCDEFGHI". sub counts from 1. The text passes through a 256
// character record, which is enough for the longest cut used here, 255.
std::string cortar(const std::string& s, std::size_t n) {
  const records::Text<256> t(s);
  return records::Text<256>(t.sub(1, n)).trimmed();
}

}  // namespace

// Builds the controls and wires the events; no data is read here, since the connection opens in
// abrir. The grids start with one row, the heading, so data rows count from 1 everywhere in this
// form.
FRMTRIBUTARIA::FRMTRIBUTARIA() : Form("FRMTRIBUTARIA") {
  setCaption("Mantenimiento formatos y formularios Tributarios");
  setSize(760, 560);
  setResizable(false);
  auto rotulo = [this](const char* n, Rect r, const char* c) { add<Label>(n, r).setCaption(c); };
  auto caja = [this](const char* n, Rect r, const char* tip) -> TextBox& {
    auto& t = add<TextBox>(n, r);
    if (*tip) t.setToolTip(tip);
    return t;
  };
  auto& salvar = add<CommandButton>("CMD-SALVAR", {8, 8, 150, 30});
  salvar.setCaption("Actualizar Tablas");
  rotulo("lblId", {8, 50, 90, 17}, "ID");
  caja("TxtID", {100, 48, 100, 21}, "").setNumeric("ZZZ,ZZZ,ZZ9");
  // The id is given by the database and never typed. While the box holds none,
  // ALMACENAR_FORMULARIO reads 0 and inserts a new header.
  text("TxtID").setReadOnly(true);
  rotulo("lblCod", {210, 50, 80, 17}, "Cód. Formato");
  caja("txtCod", {292, 48, 90, 21}, "Digite un código de formulario o concepto");
  rotulo("lblVer", {392, 50, 50, 17}, "Versión");
  caja("txtVer", {444, 48, 90, 21}, "Versión del formulario o formato");
  rotulo("lblAno", {544, 50, 80, 17}, "Año Versión");
  caja("txtAno", {626, 48, 60, 21}, "Digite año de la versión del formato o formulario")
      .setNumeric("9999");
  rotulo("lblNom", {8, 78, 90, 17}, "Nombre");
  caja("txtNom", {100, 76, 650, 21}, "Nombre del formulario o formato");

  auto& r = add<Grid>("TABRENGLON", {8, 106, 744, 200});
  r.setCols(3);
  r.setRows(1);
  r.setSelectionMode(Grid::SelectionMode::ByRow);
  const char* cabR[] = {"ID", "Renglón/Concepto", "Descripción"};
  const int anchoR[] = {1005, 1110, 4995};
  for (int c = 0; c < 3; ++c) {
    r.setHeader(c, cabR[c]);
    r.setColWidth(c, anchoR[c]);
  }
  r.setColAlignment(0, Align::Right);
  r.setColAlignment(1, Align::Right);
  // Holds the row number of the chosen line in TABRENGLON. clicRenglon and teclaRenglon write it;
  // MOSTRAR_TMPCUENTAS and teclaCuenta read it to know which line the accounts belong to.
  add<TextBox>("TxtRenglon", {8, 312, 60, 21});

  auto& g = add<Grid>("TABCUENTA", {8, 340, 744, 210});
  g.setCols(5);
  g.setRows(1);
  g.setEditable(true);
  // The column "Fila" carries the tmp_id of the work row. Edits and deletes find their row by it,
  // so it has to be filled for every row shown.
  const char* cabC[] = {"Cuenta Inicial", "Cuenta Final", "Tipo Acumulado", "Fila",
                        "Detalle del acumulado"};
  const int anchoC[] = {1500, 1500, 1245, 960, 4995};
  for (int c = 0; c < 5; ++c) {
    g.setHeader(c, cabC[c]);
    g.setColWidth(c, anchoC[c]);
    // The same two columns are let through by the BeforeEdit handler below; a change of the
    // editable columns has to be made in both places.
    g.setColEditable(c, c == 2 || c == 4);
  }
  g.setColAlignment(0, Align::Left);
  g.setColAlignment(1, Align::Left);

  on(Event::Opened, &FRMTRIBUTARIA::abrir);
  on(Event::Closed, &FRMTRIBUTARIA::cerrar);
  on("CMD-SALVAR", Event::Click, &FRMTRIBUTARIA::ALMACENAR_FORMULARIO);
  // The reference lines load only while the header is open to typing. On a stored form the year is
  // read-only, and loading would replace its lines with new ones that have no id.
  on("txtAno", Event::Return, [this] {
    if (!text("txtAno").readOnly()) MOSTRAR_RENGLONES_REF();
  });
  on("txtCod", Event::Return, &FRMTRIBUTARIA::CARGAR_GROUPCONCAT_COLSAL);
  on("TABRENGLON", Event::Click, &FRMTRIBUTARIA::clicRenglon);
  // The lines are never edited in place: they come from the stored form, the reference table or
  // the picker, and only Insert and Delete change them.
  on("TABRENGLON", Event::BeforeEdit, [](EventArgs& e) { e.cancel = true; });
  on("TABCUENTA", Event::BeforeEdit, [](EventArgs& e) { e.cancel = e.col != 2 && e.col != 4; });
  on("TABCUENTA", Event::AfterEdit, &FRMTRIBUTARIA::editadaCuenta);
  on("TABRENGLON", Event::KeyUp, &FRMTRIBUTARIA::teclaRenglon);
  on("TABCUENTA", Event::KeyUp, &FRMTRIBUTARIA::teclaCuenta);
}

// At most four digits, without sign or decimals: 12024 gives 2024 and -2024 gives 2024. An empty
// year counts as 0, which the store refuses.
std::int64_t FRMTRIBUTARIA::anio() const {
  return text("txtAno").value().abs().truncate(0).toInt64() % 10000;
}

std::string FRMTRIBUTARIA::usuario() const { return linkageUsuario().usuario.trimmed(); }

// The order matters: the connection first, then this opening's number, since every work row
// written by MOSTRAR_RENGLONES carries captura_.
void FRMTRIBUTARIA::abrir() {
  setCaption("Formatos y Formularios Tributarios - " + linkageEmpresa().nombre.trimmed());
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    // This opening's own work rows: another opening of the same user keeps its own.
    data::runUnitOfWork(
        conexion_, [&](data::Transaction& tx) { captura_ = data::nextNumber(tx, kCaptura, {}); });
  } catch (const data::DbError& e) {
    common::reportDbError("Conecta al Servidor", e);
    // Without a connection or a number the form cannot work. cerrar tests isOpen, so it also copes
    // with an opening that failed at the connection.
    close();
    return;
  }
  auto& g = grid("TABCUENTA");
  g.setRows(1);
  // The chosen word itself is what goes to tmp_tacum and from there to the stored accounts.
  g.setColComboList(2, "Base|Débitos|Créditos|Saldo");
  // The request is kept in the member because MOSTRAR_RENGLONES takes the form id from it. Only
  // mode "E" loads a stored form; any other starts empty.
  entrada_ = variablesAEnviar();
  if (entrada_.modo.str() == "E") MOSTRAR_RENGLONES();
}

// The work rows go with the opening that made them.
void FRMTRIBUTARIA::cerrar() {
  if (!conexion_.isOpen()) return;
  try {
    conexion_.execute("DELETE FROM tmp_trib_cta WHERE tmp_captura = ?", {captura_});
  } catch (const data::DbError&) {
    // Left for no one: the next id never reads them.
  }
  conexion_.close();
}

// Loads the header and the lines of a stored form, and copies the accounts of each line to the
// work table. From then on accounts are shown and changed only there, until the store writes them
// back.
void FRMTRIBUTARIA::MOSTRAR_RENGLONES() {
  // While this is 'S', clicRenglon ignores clicks, so no accounts are asked for a half-loaded
  // grid. An error return leaves it at 'S'.
  cargando_ = 'S';
  auto& r = grid("TABRENGLON");
  r.setRows(1);
  const std::int64_t empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  const std::string id = entrada_.codigo.trimmed();
  try {
    data::Recordset cab(
        conexion_,
        "SELECT trib_formato, trib_version, trib_ano, trib_nombre FROM mae_trib_cab "
        "WHERE empresa = ? AND trib_id = ?",
        {empresa, id});
    if (!cab.eof()) {
      text("TxtID").setText(id);
      text("txtCod").setText(cab["trib_formato"].str());
      text("txtVer").setText(cab["trib_version"].str());
      text("txtAno").setText(cab["trib_ano"].str());
      text("txtNom").setText(cab["trib_nombre"].str());
      // The header of a stored form is locked and takes the colours of the read-only id box. The
      // read-only year also switches off the Return handler that would load reference lines.
      for (const char* n : {"txtCod", "txtVer", "txtAno", "txtNom"}) {
        auto& t = text(n);
        t.setReadOnly(true);
        t.setBackColor(text("TxtID").backColor());
        t.setForeColor(text("TxtID").foreColor());
      }
    }
    data::Recordset rs(
        conexion_,
        std::string("SELECT d.dtrib_id, d.dtrib_renglon, f.dian_desc FROM mae_trib_det d "
                    "JOIN mae_trib_cab c ON c.trib_id = d.trib_id "
                    "JOIN ref_dian_formularios f ON f.dian_form = c.trib_formato "
                    "AND f.dian_reng = d.dtrib_renglon AND ") +
            kVersionDeReferencia +
            " WHERE c.empresa = ? AND d.trib_id = ? ORDER BY d.dtrib_renglon",
        {empresa, id});
    // The grid row number, and not the line id, links a line to its work rows through tmp_row. Row
    // numbers must therefore stay fixed for as long as the form is open.
    for (; !rs.eof(); rs.moveNext()) {
      const int fila = r.rows();
      r.setRows(fila + 1);
      r.setTextMatrix(fila, 0, rs["dtrib_id"].str());
      r.setTextMatrix(fila, 1, rs["dtrib_renglon"].str());
      r.setTextMatrix(fila, 2, rs["dian_desc"].str(100));
      // The accounts are copied in the order of ctrib_id, the order in which they are later listed
      // and stored again by tmp_id.
      conexion_.execute(
          "INSERT INTO tmp_trib_cta (tmp_captura, tmp_empresa, tmp_user, tmp_row, tmp_ren, "
          "tmp_ctai, tmp_ctaf, tmp_tacum, tmp_tval) "
          "SELECT ?, ?, ?, ?, ?, ctrib_ctai, ctrib_ctaf, ctrib_tacum, ctrib_tval "
          "FROM mae_trib_cta WHERE dtrib_id = ? ORDER BY ctrib_id",
          {captura_, empresa, usuario(), fila, rs["dtrib_renglon"].str(), rs["dtrib_id"].int64()});
    }
  } catch (const data::DbError& e) {
    common::reportDbError(metodo_, e);
    return;
  }
  // Waits until code and version are in their boxes, because the list of value columns is looked
  // up by both.
  CARGAR_GROUPCONCAT_COLSAL();
  cargando_ = 'N';
}

// The reference lines record the resolution that published them: a version
// that names none (blank, or the company's own "1") takes the year's lines.
void FRMTRIBUTARIA::MOSTRAR_RENGLONES_REF() {
  // Clicks stay blocked until the grid is full again, as in MOSTRAR_RENGLONES. The lines shown
  // before are dropped.
  cargando_ = 'S';
  auto& r = grid("TABRENGLON");
  r.setRows(1);
  const std::string version = cortar(text("txtVer").text(), 10);
  const std::string codigo = cortar(text("txtCod").text(), 10);
  try {
    // The version is looked for in every year, but the lines come from the typed year only. A
    // version held nowhere for this form takes all the lines of the year; one held only under
    // another year gives none. Forms numbered 1000 or higher bring no lines here. Code and version
    // are bound twice, once for each part of the condition.
    data::Recordset rs(conexion_,
                       "SELECT dian_reng, dian_desc FROM ref_dian_formularios "
                       "WHERE dian_ano = ? AND dian_form = ? AND (dian_ver = ? OR NOT EXISTS "
                       "(SELECT 1 FROM ref_dian_formularios x WHERE x.dian_form = ? AND "
                       "x.dian_ver = ?)) AND dian_form < 1000 ORDER BY dian_reng",
                       {anio(), codigo, version, codigo, version});
    for (; !rs.eof(); rs.moveNext()) {
      const int fila = r.rows();
      r.setRows(fila + 1);
      // "0" means not stored yet: on saving, the line is inserted and gets its own id.
      r.setTextMatrix(fila, 0, "0");
      r.setTextMatrix(fila, 1, rs["dian_reng"].str());
      r.setTextMatrix(fila, 2, rs["dian_desc"].str(100));
    }
  } catch (const data::DbError& e) {
    // A warning (code 1) is passed over; a missing table ends without a word.
    static constexpr common::DbErrorReport kInforme{.passOverCode1 = true,
                                                    .silentMissingTable = true};
    // Any outcome but GoOn leaves cargando_ at 'S', so the lines do not answer to clicks.
    if (common::reportDbError(kInforme, metodo_, e) != common::DbErrorCourse::GoOn) return;
  }
  cargando_ = 'N';
}

// The value columns of the format, read row by row in the table's key order:
// "#valor;nombre|...".
void FRMTRIBUTARIA::CARGAR_GROUPCONCAT_COLSAL() {
  // Built in full before it reaches the grid, so an error midway leaves the former list in place.
  // No rows gives an empty list.
  std::string lista;
  try {
    data::Recordset rs(conexion_,
                       "SELECT valor, nombre FROM ref_dian_valores WHERE formato = ? AND "
                       "version = ? ORDER BY formato, version, valor",
                       {cortar(text("txtCod").text(), 10), cortar(text("txtVer").text(), 10)});
    for (; !rs.eof(); rs.moveNext()) {
      // The bar goes between entries, never before the first: values 1 and 2 named A and B give
      // "#1;A|#2;B".
      if (!lista.empty()) lista += '|';
      lista += '#';
      lista += rs["valor"].str();
      lista += ';';
      lista += rs["nombre"].str();
    }
  } catch (const data::DbError& e) {
    common::reportDbError(metodo_, e);
    return;
  }
  grid("TABCUENTA").setColComboList(4, lista);
}

// Refills the accounts grid from the work table for the line in TxtRenglon. Both captura_ and the
// row number are needed, since the row numbers repeat from one opening to the next.
void FRMTRIBUTARIA::MOSTRAR_TMPCUENTAS() {
  auto& g = grid("TABCUENTA");
  g.setRows(1);
  try {
    data::Recordset rs(conexion_,
                       "SELECT tmp_id, tmp_ctai, tmp_ctaf, tmp_tacum, tmp_tval FROM tmp_trib_cta "
                       "WHERE tmp_captura = ? AND tmp_row = ? ORDER BY tmp_id",
                       {captura_, text("TxtRenglon").value().truncate(0).toInt64()});
    for (; !rs.eof(); rs.moveNext()) {
      const int n = g.rows();
      g.setRows(n + 1);
      g.setTextMatrix(n, 0, rs["tmp_ctai"].str());
      g.setTextMatrix(n, 1, rs["tmp_ctaf"].str());
      g.setTextMatrix(n, 2, rs["tmp_tacum"].str());
      // Keeps the key of the work row in the grid, for editadaCuenta and for the delete in
      // teclaCuenta.
      g.setTextMatrix(n, 3, rs["tmp_id"].str());
      g.setTextMatrix(n, 4, rs["tmp_tval"].str());
    }
  } catch (const data::DbError& e) {
    static constexpr common::DbErrorReport kInforme{.passOverCode1 = true};
    common::reportDbError(kInforme, metodo_, e);
  }
}

void FRMTRIBUTARIA::clicRenglon() {
  // Clicks count only once a load has ended well and set the flag to 'N'.
  if (cargando_ != 'N') return;
  text("TxtRenglon").setText(std::to_string(grid("TABRENGLON").row()));
  MOSTRAR_TMPCUENTAS();
}

// Writes an edited cell to the work table at once, both editable columns together. The stored
// accounts do not change until ALMACENAR_FORMULARIO, so closing without storing discards the edit.
void FRMTRIBUTARIA::editadaCuenta(EventArgs& e) {
  auto& g = grid("TABCUENTA");
  try {
    conexion_.execute(
        "UPDATE tmp_trib_cta SET tmp_tacum = ?, tmp_tval = ? WHERE tmp_id = ? AND tmp_captura = ?",
        {cortar(g.textMatrix(e.row, 2), 10), cortar(g.textMatrix(e.row, 4), 10),
         g.value(e.row, 3).truncate(0).toInt64(), captura_});
  } catch (const data::DbError& err) {
    common::reportDbError("Graba Cuenta", err);
  }
}

// Insert adds a line chosen in the picker; Delete marks the current one as removed. Neither
// touches the stored form, which changes only on saving.
void FRMTRIBUTARIA::teclaRenglon(EventArgs& e) {
  auto& r = grid("TABRENGLON");
  if (e.keyCode == vk::kInsert) {
    // The picker takes its search from this shared record, so it is filled before the call, and
    // the answer is read from the other one right after it.
    auto& entrada = lkTrirefEntrada();
    entrada.ano = static_cast<std::uint64_t>(anio());
    entrada.formulario = text("txtCod").text();
    entrada.version = text("txtVer").text();
    if (const auto res = call("FRMTRIREF"); !res) {
      common::reportOpenFailure(res);
      return;
    }
    const auto& salida = lkTrirefSalida();
    // This compares text, not numbers: a blank answer and "0" both stop here, while "12" passes
    // because "1" sorts after "0".
    if (!(salida.renglon.trimmed() > "0")) return;  // "0": closed without a choice
    const int fila = r.rows();
    r.setRows(fila + 1);
    r.setTextMatrix(fila, 0, "0");
    r.setTextMatrix(fila, 1, salida.renglon.trimmed());
    r.setTextMatrix(fila, 2, salida.descripcion.trimmed());
    // The new line becomes the chosen one, so accounts added next belong to it, and the refresh
    // clears those of the line shown before.
    text("TxtRenglon").setText(std::to_string(fila));
    MOSTRAR_TMPCUENTAS();
  } else if (e.keyCode == vk::kDelete && r.row() >= 1) {
    // The row is marked instead of taken out: removing it would shift the rows below, and their
    // work rows, tied by tmp_row, would pass to other lines. The store reads the mark.
    r.setRowData(r.row(), kQuitado);
    for (int c = 0; c < r.cols(); ++c) r.setCellForeColor(r.row(), c, kGris);
  }
}

// Insert adds a range of accounts to the chosen line; Delete drops the current one. Both write to
// the work table first and touch the grid only when that succeeded.
void FRMTRIBUTARIA::teclaCuenta(EventArgs& e) {
  auto& g = grid("TABCUENTA");
  if (e.keyCode == vk::kInsert) {
    lkTrictaEntrada().ano = static_cast<std::uint64_t>(anio());
    if (const auto res = call("FRMTRICTA"); !res) {
      common::reportOpenFailure(res);
      return;
    }
    const auto& salida = lkTrictaSalida();
    // A blank first account means that the picker gave no range.
    if (salida.desde.isBlank()) return;
    // The chosen line comes from a text box, so it is checked against the rows of the grid before
    // it is used as an index.
    const std::int64_t linea = text("TxtRenglon").value().truncate(0).toInt64();
    const auto& r = grid("TABRENGLON");
    // Line 0 (none chosen) takes the range too: it belongs to no line and is
    // never stored.
    if (linea < 0 || linea >= r.rows()) return;
    CARGAR_GROUPCONCAT_COLSAL();
    try {
      // Type and value column are not set here: their cells stay empty in the grid until the user
      // picks them, and editadaCuenta then writes them.
      conexion_.execute(
          "INSERT INTO tmp_trib_cta (tmp_captura, tmp_empresa, tmp_user, tmp_row, tmp_ren, "
          "tmp_ctai, tmp_ctaf) VALUES (?, ?, ?, ?, ?, ?, ?)",
          {captura_, static_cast<std::int64_t>(linkageEmpresa().codigo.value()), usuario(), linea,
           cortar(r.textMatrix(static_cast<int>(linea), 1), 10), salida.desde.trimmed(),
           salida.hasta.trimmed()});
      // The id is that of the last insert on this connection, so it must be read before any other
      // insert.
      data::Recordset id(conexion_, "SELECT LAST_INSERT_ID() AS Ultimo_Reg");
      const int n = g.rows();
      g.setRows(n + 1);
      g.setTextMatrix(n, 0, salida.desde.trimmed());
      g.setTextMatrix(n, 1, salida.hasta.trimmed());
      g.setTextMatrix(n, 3, id["Ultimo_Reg"].str());
    } catch (const data::DbError& err) {
      common::reportDbError(metodo_, err);
    }
  } else if (e.keyCode == vk::kDelete && g.row() >= 1) {
    // The work row goes first; if that fails the grid keeps its row. Removing a row is fine in
    // this grid, because its rows are found by the id in column 3 and not by position.
    const int fila = g.row();
    try {
      conexion_.execute("DELETE FROM tmp_trib_cta WHERE tmp_id = ? AND tmp_captura = ?",
                        {g.value(fila, 3).truncate(0).toInt64(), captura_});
    } catch (const data::DbError& err) {
      common::reportDbError(metodo_, err);
      return;
    }
    g.removeRow(fila);
  }
}

// Stores header, lines and accounts in one unit of work, so a failure halfway leaves the form as
// it was in the tables. The accounts are copied from the work table, not from the grid, which
// shows those of one line only.
void FRMTRIBUTARIA::ALMACENAR_FORMULARIO() {
  // An empty box gives 0, which stands for a form not stored yet.
  std::int64_t id = text("TxtID").value().abs().truncate(0).toInt64();
  const std::string codigo = cortar(text("txtCod").text(), 10);
  const std::string version = cortar(text("txtVer").text(), 10);
  const std::int64_t ano = anio();
  const std::string nombre = cortar(text("txtNom").text(), 255);
  // Each check overwrites the message of the one before, so the user sees one only: with code,
  // year and name all missing, it is the one about the name.
  std::string mensaje;
  if (codigo.empty()) mensaje = "Debe dar un código de formato o formulario";
  if (ano == 0) mensaje = "Debe dar el año de vigencia del formato o formulario";
  if (nombre.empty()) mensaje = "Debe dar un nombre o descripción del formato o formulario";
  if (!mensaje.empty()) {
    // A refused header ends the storing and the form, nothing stored.
    msgBox(mensaje, "TeskalERP - Valida información", mb::kCritical);
    close();
    return;
  }
  const std::int64_t empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  const auto& r = grid("TABRENGLON");
  // Names the step under way; the handler at the end shows it with the error, so it is changed as
  // the work moves on.
  metodo_ = "Graba Formulario";
  std::int64_t nuevo = id;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      metodo_ = "Graba Formulario";
      // Starts again from the id on screen, so an id obtained by an earlier run of this block is
      // not carried over.
      nuevo = id;
      // The header must belong to this company. FOR UPDATE holds it until the end, so two saves of
      // the same form go one after the other. An id that is not found leads to an insert under a
      // new one.
      const bool existe = nuevo > 0 && !data::Recordset(conexion_,
                                                        "SELECT 1 FROM mae_trib_cab WHERE "
                                                        "empresa = ? AND trib_id = ? FOR UPDATE",
                                                        {empresa, nuevo})
                                            .eof();
      if (existe) {
        conexion_.execute(
            "UPDATE mae_trib_cab SET trib_formato = ?, trib_version = ?, trib_ano = ?, "
            "trib_nombre = ? WHERE empresa = ? AND trib_id = ?",
            {codigo, version, ano, nombre, empresa, nuevo});
      } else {
        conexion_.execute(
            "INSERT INTO mae_trib_cab (empresa, trib_formato, trib_version, trib_ano, "
            "trib_nombre) VALUES (?, ?, ?, ?, ?)",
            {empresa, codigo, version, ano, nombre});
        // Read right after the insert, before the lines below make ids of their own. The lines
        // need it as their trib_id.
        nuevo = data::Recordset(conexion_, "SELECT LAST_INSERT_ID() AS Ultimo_Reg")["Ultimo_Reg"]
                    .int64();
      }
      for (int fila = 1; fila < r.rows(); ++fila) {
        std::int64_t linea = r.value(fila, 0).truncate(0).toInt64();
        const std::string renglon = cortar(r.textMatrix(fila, 1), 20);
        // A removed line is deleted only if it was ever stored; with id 0 there is nothing to
        // delete. Either way the rest is skipped, so its work rows are not copied.
        if (r.rowData(fila) == kQuitado) {
          if (linea > 0) conexion_.execute("DELETE FROM mae_trib_det WHERE dtrib_id = ?", {linea});
          continue;
        }
        metodo_ = "Graba Renglones Form";
        // The line counts as stored only if the update reports one row; trib_id in the condition
        // keeps it from changing a line of another form. Otherwise it is inserted.
        const bool guardada = linea > 0 && conexion_.execute(
                                               "UPDATE mae_trib_det SET "
                                               "dtrib_renglon = ? WHERE dtrib_id = ? "
                                               "AND trib_id = ?",
                                               {renglon, linea, nuevo}) == 1;
        if (!guardada) {
          conexion_.execute("INSERT INTO mae_trib_det (trib_id, dtrib_renglon) VALUES (?, ?)",
                            {nuevo, renglon});
          // The new id replaces the 0 of the grid, because the accounts below are stored under it.
          linea = data::Recordset(conexion_, "SELECT LAST_INSERT_ID() AS Ultimo_Reg")["Ultimo_Reg"]
                      .int64();
        }
        // The work table holds the full set of accounts of the line, so the old ones are deleted
        // and all are copied again. The match is by grid row: the line in row 3 takes the work
        // rows with tmp_row 3, in the order they were added.
        conexion_.execute("DELETE FROM mae_trib_cta WHERE dtrib_id = ?", {linea});
        metodo_ = "Graba Cuentas Rengló";
        conexion_.execute(
            "INSERT INTO mae_trib_cta (dtrib_id, ctrib_ctai, ctrib_ctaf, ctrib_tacum, ctrib_tval) "
            "SELECT ?, tmp_ctai, tmp_ctaf, tmp_tacum, tmp_tval FROM tmp_trib_cta "
            "WHERE tmp_captura = ? AND tmp_row = ? ORDER BY tmp_id",
            {linea, captura_, fila});
      }
    });
  } catch (const data::DbError& e) {
    common::reportDbError(metodo_, e);
    // The form stays open with its lines and work rows, so the user can try again.
    return;
  }
  // Reached only after the unit of work has ended well. Closing runs cerrar, which deletes the
  // work rows of this opening, no longer needed now.
  text("TxtID").setText(std::to_string(nuevo));
  close();
}

}  // namespace teskal::masters
