/*
 * Builds a maintenance form over mae_muestras and carries out its list, show, save and delete on
 * the form's own connection. Opening it connects, starts the keep-alive, fills the list and leaves
 * a blank record; closing undoes the first two. The field codigo_ decides what a save does: 0
 * inserts under a new number, and any other value updates that row. The table kColumnas ties
 * columns to controls, and showing, clearing, reading and writing go through it, so their order
 * stays the same everywhere. Server errors are caught in the method that met them and reported,
 * with the form left open except when the connection itself cannot be made.
 */
#include "samples/frmmuestras.h"

#include <string>
#include <utility>
#include <vector>

#include "common/forms/column_list.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/next_number.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::samples {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Mantenimiento de Muestras";
constexpr const char* kValidaEntrada = "Teskal - Valida Entrada";
// One minute between ticks of the keep-alive.
constexpr int kKeepAliveMs = 60000;

// The columns the form shows and saves besides the key (empresa, cod).
constexpr common::Column kColumnas[] = {
    {"nombre", 60, "TXT-NOMBRE"},
    {"tipo", 20, "CBO-TIPO"},
    {"valor", 0, "TXT-VALOR"},
    {"activo", 0, "CHK-ACTIVO"},
};

// The counter has one row per company; the mark is filled with empresa_ when grabar asks for a
// number.
constexpr data::Counter kContador{"mae_muestras_num", "prox", "empresa = ?"};

}  // namespace

FRMMUESTRAS::FRMMUESTRAS() : Form("FRMMUESTRAS") {
  setCaption(kTitulo);
  setSize(560, 400);
  auto& lista = add<Grid>("GRD-MUESTRAS", {10, 10, 540, 180});
  lista.setCols(2);
  // Row 0 is the heading, so a grid of one row is an empty list.
  lista.setRows(1);
  lista.setSelectionMode(Grid::SelectionMode::ByRow);
  lista.setHeader(0, "Código");
  lista.setHeader(1, "Nombre");
  lista.setColWidth(0, 1200);
  lista.setColWidth(1, 6000);

  add<Label>("LBL-COD", {10, 204, 90, 17}).setCaption("Código:");
  // Read-only because the code is never typed: it comes from the counter or from the row shown.
  add<TextBox>("TXT-COD", {110, 200, 80, 21}).setReadOnly(true);
  add<Label>("LBL-NOMBRE", {10, 234, 90, 17}).setCaption("Nombre:");
  add<TextBox>("TXT-NOMBRE", {110, 230, 430, 21});
  add<Label>("LBL-TIPO", {10, 264, 90, 17}).setCaption("Tipo:");
  auto& tipo = add<ComboBox>("CBO-TIPO", {110, 260, 160, 21});
  // The text of the item is what the tipo column stores, so rewording it here would no longer
  // match rows already saved.
  tipo.addItem("Producto");
  tipo.addItem("Servicio");
  add<Label>("LBL-VALOR", {10, 294, 90, 17}).setCaption("Valor:");
  // The picture groups thousands with commas, which is why VALIDAR removes them before it parses
  // the text.
  add<TextBox>("TXT-VALOR", {110, 290, 160, 21}).setNumeric("ZZZ,ZZZ,ZZZ,ZZ9.99");
  add<CheckBox>("CHK-ACTIVO", {110, 320, 160, 17}).setCaption("Activo");
  // Takes the lengths from kColumnas, so a name stops at 60 characters in the box instead of
  // failing at the server.
  common::limitLengths(*this, kColumnas);

  int left = 10;
  for (const auto& [nombre, titulo] : {std::pair{"CMD-NUEVO", "&Nuevo"},
                                       {"CMD-GRABAR", "&Grabar"},
                                       {"CMD-BORRAR", "&Borrar"},
                                       {"CMD-SALIR", "&Salir"}}) {
    add<CommandButton>(nombre, {left, 358, 100, 27}).setCaption(titulo);
    left += 110;
  }

  on(Event::Opened, &FRMMUESTRAS::abrir);
  on(Event::Closed, &FRMMUESTRAS::cerrar);
  on("GRD-MUESTRAS", Event::Click, &FRMMUESTRAS::elegir);
  on("CMD-NUEVO", Event::Click, &FRMMUESTRAS::nuevo);
  on("CMD-GRABAR", Event::Click, &FRMMUESTRAS::grabar);
  on("CMD-BORRAR", Event::Click, &FRMMUESTRAS::borrar);
  on("CMD-SALIR", Event::Click, [this] { close(); });
}

void FRMMUESTRAS::abrir() {
  // Read once at opening. A later change of the session's company does not move a form that is
  // already open.
  empresa_ = linkageEmpresa().codigo.value();
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    // Without its connection the form has nothing to show.
    common::reportDbError("Conecta al Servidor", e);
    close();
    // Without this return the timer would start and the list would be read on a connection that
    // never opened.
    return;
  }
  keepAlive_.start(kKeepAliveMs);
  LISTAR();
  nuevo();
}

// The timer stops first, because a tick after the close would find the connection gone and the
// keep-alive reopens a lost one.
void FRMMUESTRAS::cerrar() {
  keepAlive_.stop();
  conexion_.close();
}

void FRMMUESTRAS::LISTAR() {
  auto& lista = grid("GRD-MUESTRAS");
  try {
    data::Recordset rs(conexion_,
                       "SELECT cod, nombre FROM mae_muestras WHERE empresa = ? ORDER BY cod",
                       {empresa_});
    // The list is emptied only after the query has worked, so an error in it leaves the previous
    // rows on screen.
    lista.setRows(1);
    for (; !rs.eof(); rs.moveNext()) {
      const int fila = lista.rows();
      lista.setRows(fila + 1);
      lista.setTextMatrix(fila, 0, rs["cod"].str());
      lista.setTextMatrix(fila, 1, rs["nombre"].str());
      // The code travels with the row as a number, and elegir takes it from there instead of
      // parsing the cell.
      lista.setRowData(fila, rs["cod"].int64());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Registros", e);
  }
}

// Reads the row again instead of trusting the list, which may be older than another session's
// changes.
void FRMMUESTRAS::MOSTRAR(std::int64_t codigo) {
  try {
    data::Recordset rs(conexion_,
                       "SELECT " + common::columnNames(kColumnas) +
                           " FROM mae_muestras WHERE empresa = ? AND cod = ?",
                       {empresa_, codigo});
    // The row was deleted after it was listed. The list is refreshed, while codigo_ and the boxes
    // keep the record shown before.
    if (rs.eof()) {
      avisar("No existe la muestra " + std::to_string(codigo));
      LISTAR();
      return;
    }
    common::showColumns(*this, rs, kColumnas);
    codigo_ = codigo;
    text("TXT-COD").setText(std::to_string(codigo));
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Registro", e);
  }
}

void FRMMUESTRAS::elegir() {
  const auto& lista = grid("GRD-MUESTRAS");
  // A click that leaves the heading as the current row picks nothing.
  if (lista.row() >= lista.fixedRows()) MOSTRAR(lista.rowData(lista.row()));
}

void FRMMUESTRAS::nuevo() {
  // From here on a save inserts instead of updating.
  codigo_ = 0;
  text("TXT-COD").setText({});
  common::clearColumns(*this, kColumnas);
  // Has to follow clearColumns, which covers CHK-ACTIVO as well and would undo it.
  check("CHK-ACTIVO").setValue(1);
  text("TXT-NOMBRE").setFocus();
}

void FRMMUESTRAS::avisar(const std::string& texto) { msgBox(texto, kValidaEntrada, mb::kCritical); }

// Checks name, type and value in that order and stops at the first that fails, so the user gets
// one message at a time.
bool FRMMUESTRAS::VALIDAR() {
  // True for an empty text as well as for one made of spaces, since neither has another character
  // to find.
  auto blanco = [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; };
  auto falta = [this](const char* control, const std::string& texto) {
    avisar(texto);
    get<Control>(control).setFocus();
    return false;
  };
  if (blanco(text("TXT-NOMBRE").text())) return falta("TXT-NOMBRE", "Debe digitar el nombre");
  if (combo("CBO-TIPO").listIndex() < 0) return falta("CBO-TIPO", "Debe seleccionar el tipo");
  std::string valor = text("TXT-VALOR").text();
  // For example, "1,500.50" becomes "1500.50".
  std::erase(valor, ',');
  // The value is optional: a blank one is accepted.
  if (blanco(valor)) return true;
  const auto numero = Decimal::parse(valor);
  if (!numero) return falta("TXT-VALOR", "El valor debe ser un número");
  if (*numero < Decimal()) return falta("TXT-VALOR", "El valor no puede ser negativo");
  return true;
}

void FRMMUESTRAS::grabar() {
  if (!VALIDAR()) return;
  // The controls are read before the unit of work starts, so a repeated run writes the same
  // values.
  const std::vector<data::Value> campos = common::columnValues(*this, kColumnas);
  const std::string usuario = linkageUsuario().usuario.trimmed();
  // A local copy takes the new number. The field changes only after the unit of work succeeds, so
  // after an error the form still holds a new record.
  std::int64_t codigo = codigo_;
  bool existe = true;
  try {
    // IGNORE leaves an existing counter row as it is, so this does nothing after the company's
    // first save.
    if (codigo_ == 0)
      // The company's counter row exists before the save locks it: made here
      // on its own, never by a locking read of a missing row.
      conexion_.execute("INSERT IGNORE INTO mae_muestras_num (empresa, prox) VALUES (?, 1)",
                        {empresa_});
    // This block may run more than once when the server gives it up in a deadlock. It therefore
    // builds valores from nothing and assigns codigo again each time.
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      std::vector<data::Value> valores;
      if (codigo_ == 0) {
        // Taken inside the transaction, so a failed insert also undoes the step of the counter and
        // leaves no gap. With prox at 2 the row gets code 2 and prox becomes 3.
        codigo = data::nextNumber(tx, kContador, {empresa_});
        valores = {empresa_, codigo};
        valores.insert(valores.end(), campos.begin(), campos.end());
        valores.emplace_back(usuario);
        conexion_.execute("INSERT INTO mae_muestras (empresa, cod, " +
                              common::columnNames(kColumnas) + ", crea_usuario, crea_fecha) " +
                              "VALUES (?, ?, " + common::columnMarks(kColumnas) + ", ?, NOW())",
                          valores);
      } else {
        valores = campos;
        // The order follows the marks of the statement: the four columns, then the user, then the
        // two parts of the key.
        valores.insert(valores.end(), {data::Value(usuario), empresa_, codigo_});
        existe =
            conexion_.execute("UPDATE mae_muestras SET " + common::columnAssignments(kColumnas) +
                                  ", modif_usuario = ?, modif_fecha = NOW() " +
                                  "WHERE empresa = ? AND cod = ?",
                              valores) == 1;
      }
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Graba Registro", e);
    return;
  }
  if (!existe) {
    // Another session deleted it: what was typed stays, to be saved as a new one.
    avisar("No existe la muestra " + std::to_string(codigo_));
    // With 0 here the next save inserts the typed values under a new number.
    codigo_ = 0;
    text("TXT-COD").setText({});
    LISTAR();
    return;
  }
  codigo_ = codigo;
  text("TXT-COD").setText(std::to_string(codigo));
  LISTAR();
}

void FRMMUESTRAS::borrar() {
  if (codigo_ == 0) {
    avisar("Debe seleccionar una muestra");
    return;
  }
  // The second button, No, is the default, so pressing Enter at once deletes nothing.
  if (msgBox("¿Desea borrar la muestra " + std::to_string(codigo_) + "?", kTitulo,
             mb::kYesNo + mb::kQuestion + mb::kDefaultButton2) != mb::kYes)
    return;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      conexion_.execute("DELETE FROM mae_muestras WHERE empresa = ? AND cod = ?",
                        {empresa_, codigo_});
    });
  } catch (const data::DbError& e) {
    // The row stays listed and shown: it was not deleted.
    common::reportDbError("Borra Registro", e);
    return;
  }
  // The number of rows deleted is not looked at: if another session removed the row first, the
  // list is refreshed and the form cleared just the same.
  LISTAR();
  nuevo();
}

}  // namespace teskal::samples
