/*
 * Fills a combo box with work orders read over the form's own ODBC connection, beside a grid for
 * the products to invoice. Opening the form loads the stored connection settings, connects and
 * then queries the orders; choosing an item cuts the order number back out of the item's text. The
 * ODBC handles, the connected flag and a copy of the password live in the form from opening until
 * desconectar releases them. ODBC failures turn into DbError through fallo, which needs that
 * password copy to mask it, and abrir reports them.
 */
#include "sales/frmlegalizazelquor.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "common/conexion_settings.h"
#include "common/db_error_message.h"
#include "common/texto_odbc.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/frmfactura_records.h"

namespace teskal::sales {

using namespace forms;
namespace fs = std::filesystem;

namespace {

constexpr const char* kArchivo = "TeskalCONEX001ZELQUOR";

// A stored value up to its bar, without the ";" the settings keep before it.
template <std::size_t W>
std::string valor(const records::Text<W>& campo) {
  // With a bar present, "abc; |" is cut at the bar, trimmed to "abc;" and then loses the
  // semicolon, giving "abc". Without a bar a final ";" stays, as it may belong to the value. A
  // blank field becomes empty, because npos + 1 is 0 and erase then removes everything.
  std::string v = common::hastaLaBarra(campo);
  const bool barra = campo.str().find('|') != std::string::npos;
  v.erase(v.find_last_not_of(' ') + 1);
  if (barra && !v.empty() && v.back() == ';') v.pop_back();
  return v;
}

// The connection record; nothing when no folder holds it or it has no record.
std::optional<common::ConexionOdbc> leerConexion() {
  // The first folder that holds the file decides: a missing record or a read failure there ends
  // the search, and later folders are not tried.
  for (const fs::path& carpeta : common::carpetasDeConexion()) {
    const fs::path archivo = carpeta / kArchivo;
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as present
    // and goes on to the read instead of being skipped.
    if (!fs::exists(fs::symlink_status(archivo, ec))) continue;
    common::TeskalCONEX_T r;
    std::string error;
    const os::FileStatus st = common::leerRegistroV1(archivo, r, error);
    if (st == "23") return std::nullopt;
    if (!st.ok()) throw data::DbError::client(0, error);
    common::ConexionOdbc c{valor(r.driver),    valor(r.servidor), valor(r.puerto),
                           valor(r.basedatos), valor(r.usuario),  valor(r.clave)};
    // 1433 is the default TCP port of SQL Server, used when the record leaves the port blank.
    if (c.puerto.empty()) c.puerto = "1433";
    return c;
  }
  return std::nullopt;
}

// The driver's words for a failure, the password never among them.
data::DbError fallo(SQLSMALLINT tipo, SQLHANDLE h, const std::string& clave) {
  SQLCHAR estado[6] = {0};
  SQLCHAR texto[SQL_MAX_MESSAGE_LENGTH] = {0};
  SQLINTEGER nativo = 0;
  SQLSMALLINT largo = 0;
  // These defaults stand when the driver has no diagnostic record to give; HY000 is ODBC's general
  // error state.
  std::string descripcion = "Error de la conexión Zelquor";
  std::string sqlState = "HY000";
  if (SQL_SUCCEEDED(SQLGetDiagRec(tipo, h, 1, estado, &nativo, texto, sizeof texto, &largo))) {
    descripcion = reinterpret_cast<char*>(texto);
    sqlState = reinterpret_cast<char*>(estado);
  }
  if (!clave.empty())
    for (auto p = descripcion.find(clave); p != std::string::npos; p = descripcion.find(clave))
      descripcion.replace(p, clave.size(), "****");
  // The first two characters of the SQLSTATE are its class, so "08001" is passed on as "08" along
  // with the full state.
  return data::DbError(sqlState.substr(0, 2), static_cast<unsigned>(nativo), sqlState,
                       data::kStatusFailed, descripcion);
}

// Reads one column of the current row as text, with SQL NULL returned as an empty string. The
// buffer holds 511 characters and a terminator; a longer value arrives cut, since ODBC reports
// truncation as success with information. Columns are best read in ascending order, as many
// drivers require it of SQLGetData.
std::string columna(SQLHSTMT stmt, SQLUSMALLINT n, const std::string& clave) {
  char buf[512] = {0};
  SQLLEN largo = 0;
  if (!SQL_SUCCEEDED(SQLGetData(stmt, n, SQL_C_CHAR, buf, sizeof buf, &largo)))
    throw fallo(SQL_HANDLE_STMT, stmt, clave);
  return largo == SQL_NULL_DATA ? std::string() : std::string(buf);
}

// Pads with blanks or cuts, so the result is n characters long either way.
std::string relleno(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

}  // namespace

std::vector<LineaOrden> lineasDeOrden(const std::string&) { return {}; }

FRMLEGALIZAZELQUOR::FRMLEGALIZAZELQUOR() : Form("FRMLEGALIZAZELQUOR") {
  setCaption("Facturación de Ordenes de Trabajo Zelquor");
  setSize(800, 440);
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO");
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  add<Label>("CmStatic1", {12, 8, 400, 18}).setCaption("Seleccione Orden de Trabajo para Facturar");
  add<Label>("LBL-NUM", {12, 32, 90, 18}).setCaption("Número");
  add<ComboBox>("Cbonum", {100, 30, 460, 21})
      .setToolTip("Seleccione el número de la orden de trabajo a facturar");
  add<CommandButton>("CMD-SALVAR", {640, 30, 148, 30}).setCaption("Actualizar Tablas");
  add<Label>("CmStatic3", {12, 64, 400, 18}).setCaption("Productos a Facturar");
  auto& g = add<Grid>("TABMOV", {12, 84, 776, 340});
  // Row 0 carries the headings, so a row count of 1 means an empty grid; the other methods clear
  // it with setRows(1).
  g.setCols(10);
  g.setRows(1);
  g.setFixedRows(1);
  g.setEditable(true);
  const struct {
    const char* titulo;
    int ancho;
  } col[] = {{"Fila", 495},
             {"Código Producto", 1800},
             {"Nombre del Producto", 3000},
             {"Lote Desp", 1095},
             {"Cant. x Leg.", 1515},
             {"Cant. a Legalizar", 1395},
             {" Incluir Cons", 960},
             {"IDDet", 960},
             {"IDLot", 960},
             {"Valor Unitario", 1485}};
  for (int c = 0; c < 10; ++c) {
    g.setHeader(c, col[c].titulo);
    g.setColWidth(c, col[c].ancho);
  }
  g.setColFormat(4, "#,##0.000");
  g.setColFormat(5, "#,##0.000");
  g.setColType(6, Grid::ColType::CheckBox);
  g.setColHidden(7, true);
  g.setColHidden(8, true);

  on(Event::Opened, &FRMLEGALIZAZELQUOR::abrir);
  on(Event::Closed, [this] { desconectar(); });
  on("MNU-SALVAR", Event::Click, [this] { ACTUALIZAR_TABLAS(); });
  on("MNU-SALIR", Event::Click, [this] { close(); });
  // Unlike the menu entry, which runs the same update and leaves the form open, the button closes
  // it when the update returns true.
  on("CMD-SALVAR", Event::Click, [this] {
    if (ACTUALIZAR_TABLAS()) close();
  });
  on("Cbonum", Event::SelChange, &FRMLEGALIZAZELQUOR::elegirOrden);
  // Editing is open in the quantity to invoice (5), the check box (6) and the unit value (9); an
  // edit in column 4, for example, is cancelled.
  on("TABMOV", Event::BeforeEdit,
     [](EventArgs& a) { a.cancel = a.col != 5 && a.col != 6 && a.col != 9; });
  on("TABMOV", Event::ValidateEdit, &FRMLEGALIZAZELQUOR::validarCantidad);
}

FRMLEGALIZAZELQUOR::~FRMLEGALIZAZELQUOR() { desconectar(); }

// Runs on closing and again from the destructor; the cleared flag and null handles make the second
// run do nothing to ODBC. The order matters: ODBC wants the connection ended before its handle is
// freed, and that handle freed before the environment.
void FRMLEGALIZAZELQUOR::desconectar() {
  if (conectado_) SQLDisconnect(static_cast<SQLHDBC>(dbc_));
  conectado_ = false;
  if (dbc_) SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc_));
  if (env_) SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(env_));
  dbc_ = env_ = nullptr;
  std::fill(clave_.begin(), clave_.end(), '\0');
}

// Without usable settings the form closes itself. A failure to connect or to list the orders is
// only reported, and the form stays open.
void FRMLEGALIZAZELQUOR::abrir() {
  ruta_ = lkLegaliza().datos.sub(85, 256);
  ruta_.erase(ruta_.find_last_not_of(' ') + 1);
  std::optional<common::ConexionOdbc> c;
  try {
    c = leerConexion();
  } catch (const data::DbError& e) {
    common::reportDbError("TeskalCONEX001ZELQUOR", e);
    close();
    return;
  }
  if (!c) {
    msgBox("No existe registro de Conexión Zelquor!");
    close();
    return;
  }
  try {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)) ||
        !SQL_SUCCEEDED(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION,
                                     reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)) ||
        !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
      // The members are not set yet at this point, so desconectar could not free this environment
      // handle.
      if (env) SQLFreeHandle(SQL_HANDLE_ENV, env);
      throw data::DbError::client(0, "No se pudo preparar la conexión Zelquor (ODBC)");
    }
    // Stored before connecting, so that desconectar frees both handles even if the connection
    // fails.
    env_ = env;
    dbc_ = dbc;
    // The login limit, 30 seconds, has to be set before the connection is made.
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(30), 0);
    // Copied before the settings' own password is overwritten below, because fallo must still find
    // it in later driver messages.
    clave_ = c->clave;
    std::string texto = common::textoOdbc(*c);
    const auto r = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(texto.data()), SQL_NTS,
                                    nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    std::fill(texto.begin(), texto.end(), '\0');
    std::fill(c->clave.begin(), c->clave.end(), '\0');
    if (!SQL_SUCCEEDED(r)) throw fallo(SQL_HANDLE_DBC, dbc_, clave_);
    conectado_ = true;
    cargarOrdenes();
  } catch (const data::DbError& e) {
    common::reportDbError("CONEXION ZELQUOR", e);
  }
  grid("TABMOV").setRows(1);
  combo("Cbonum").setFocus();
}

void FRMLEGALIZAZELQUOR::cargarOrdenes() {
  auto& c = combo("Cbonum");
  c.clear();
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(dbc_), &stmt)))
    throw fallo(SQL_HANDLE_DBC, dbc_, clave_);
  // Frees the statement on every way out, including the throws below.
  struct Liberar {
    SQLHSTMT s;
    ~Liberar() { SQLFreeHandle(SQL_HANDLE_STMT, s); }
  } liberar{stmt};
  // The outer join keeps orders that have no matching customer; their name comes back NULL and
  // shows as empty. Grouping without aggregates folds identical rows into one.
  std::string sql =
      "SELECT ORT_OT.ORT_NUMERO, CLI_CLIENTE.CLI_RAZONSOCIAL, CLI_CLIENTE.CLI_NIT FROM ORT_OT "
      "LEFT OUTER JOIN CLI_CLIENTE ON ORT_OT.ORT_IDCLIENTE = CLI_CLIENTE.CLI_IDLCLIENTE WHERE "
      "(ORT_OT.ORT_IDESTADO = 27) GROUP BY ORT_OT.ORT_NUMERO, CLI_CLIENTE.CLI_RAZONSOCIAL, "
      "CLI_CLIENTE.CLI_NIT ORDER BY ORT_OT.ORT_NUMERO";
  if (!SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)))
    throw fallo(SQL_HANDLE_STMT, stmt, clave_);
  for (SQLRETURN r = SQLFetch(stmt); r != SQL_NO_DATA; r = SQLFetch(stmt)) {
    if (!SQL_SUCCEEDED(r)) throw fallo(SQL_HANDLE_STMT, stmt, clave_);
    const std::string numero = columna(stmt, 1, clave_);
    const std::string cliente = columna(stmt, 2, clave_);
    // The number takes a fixed 20 characters, "1045" being followed by 16 blanks, because
    // elegirOrden reads it back as the first 20 characters of the item. Changing one width means
    // changing the other.
    c.addItem(relleno(numero.substr(0, 20), 20) + " | " + cliente.substr(0, 60));
  }
}

void FRMLEGALIZAZELQUOR::elegirOrden() {
  auto& g = grid("TABMOV");
  g.setRows(1);
  std::string orden = combo("Cbonum").text().substr(0, 20);
  orden.erase(orden.find_last_not_of(' ') + 1);
  if (lineasDeOrden(orden).empty())
    msgBox("La orden de trabajo no tiene líneas para facturar", "Teskal - Valida Datos",
           mb::kInformation);
}

void FRMLEGALIZAZELQUOR::validarCantidad(EventArgs& a) {
  if (a.col != 5) return;
  auto& g = grid("TABMOV");
  std::string t = g.editText();
  t.erase(t.find_last_not_of(' ') + 1);
  // Text that cannot be parsed counts as zero.
  const Decimal propuesta = Decimal::parse(t).value_or(Decimal()).truncate(3);
  if (propuesta > g.value(a.row, 4) || propuesta < Decimal()) {
    msgBox("La cantidad a validar no puede ser mayor a la cantidad original en el documento",
           "Teskal - Valida Entrada", mb::kCritical);
    // A refused quantity, negative or above column 4 of the same row, sets the cell to zero as
    // well as cancelling the edit.
    g.setValue(a.row, 5, Decimal());
    a.cancel = true;
  }
}

// No work order hands lines over: nothing is written, and the caller's
// record keeps the zeros that say no document was chosen.
bool FRMLEGALIZAZELQUOR::ACTUALIZAR_TABLAS() { return true; }

}  // namespace teskal::sales
