#include "platform/data/connection.h"

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>
#include <poll.h>

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/data/client_library.h"
#include "platform/data/db_error.h"
#include "platform/data/fixed_server_day.h"
#include "platform/data/recordset.h"
#include "platform/data/refused_value.h"
#include "platform/os/legal_time.h"

namespace teskal::data {
namespace {

// The server's clock the connections opened from now on keep (fixServerDay).
std::string fixedClock;

// The client library's own failures: 2000-2999, and 5000 on in MariaDB's.
bool fromClientLibrary(unsigned n) {
  return (n >= CR_MIN_ERROR && n <= CR_MAX_ERROR) || (n >= 5000 && n <= 5999);
}

// Failures met before the server answered, or that leave no connection to
// answer on.
bool clientKind(unsigned n) {
  return fromClientLibrary(n) || n == ER_CONNECTION_KILLED || n == ER_SERVER_SHUTDOWN;
}

// Failures after which the connection is of no more use.
bool connectionGone(unsigned n) {
  return n == CR_SERVER_GONE_ERROR || n == CR_SERVER_LOST || n == CR_SERVER_LOST_EXTENDED ||
         n == CR_ERR_NET_READ || n == CR_ERR_NET_WRITE || n == CR_COMMANDS_OUT_OF_SYNC ||
         n == ER_CONNECTION_KILLED || n == ER_SERVER_SHUTDOWN;
}

// The Spanish description of a failure the client library raised.
std::string clientDescription(unsigned n) {
  switch (n) {
    case CR_SOCKET_CREATE_ERROR:
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_IPSOCK_ERROR:
    case CR_CONN_UNKNOWN_PROTOCOL:
    case CR_BIND_ADDR_FAILED:
      return "No se pudo conectar con el servidor de base de datos";
    case CR_UNKNOWN_HOST:
      return "No se encontró el servidor de base de datos";
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_SERVER_LOST_EXTENDED:
    case CR_ERR_NET_READ:
    case CR_ERR_NET_WRITE:
      return "Se perdió la conexión con el servidor de base de datos";
    case CR_SERVER_HANDSHAKE_ERR:
      return "El servidor de base de datos no completó el inicio de la conexión";
    case CR_VERSION_ERROR:
    case CR_VERSION_MISMATCH:
      return "El servidor de base de datos usa una versión del protocolo que no se admite";
    case CR_OUT_OF_MEMORY:
      return "Sin memoria para la conexión con el servidor de base de datos";
    case CR_COMMANDS_OUT_OF_SYNC:
      return "Las órdenes a la base de datos llegaron fuera de orden; se cerró la conexión";
    case CR_NET_PACKET_TOO_LARGE:
      return "La sentencia o sus datos superan el tamaño que admite el servidor de base de datos";
    case CR_SSL_CONNECTION_ERROR:
      return "No se pudo establecer la conexión cifrada con el servidor de base de datos";
    case CR_MALFORMED_PACKET:
    case CR_ERR_NET_UNCOMPRESS:
      return "Llegaron datos dañados del servidor de base de datos";
    case CR_CANT_READ_CHARSET:
      return "No se pudo usar el juego de caracteres de la conexión";
    case CR_SECURE_AUTH:
    case CR_AUTH_PLUGIN_CANNOT_LOAD:
    case CR_AUTH_PLUGIN_ERR:
    case CR_PLUGIN_NOT_ALLOWED:
    case CR_ERR_LOAD_PLUGIN:
      return "No se pudo usar el método de autenticación que pide el servidor de base de datos";
    default:
      return "Falló la comunicación con el servidor de base de datos";
  }
}

std::int32_t statusOf(unsigned n) {
  switch (n) {
    case ER_NO_SUCH_TABLE:
      return kStatusTableMissing;
    case ER_PARSE_ERROR:
    case ER_SYNTAX_ERROR:
    case ER_BAD_FIELD_ERROR:
    case ER_WRONG_VALUE_COUNT_ON_ROW:
    case ER_SP_DOES_NOT_EXIST:
    case ER_SP_WRONG_NO_OF_ARGS:
      return kStatusCommandError;
    case ER_DUP_ENTRY:
    case ER_DUP_KEY:
    case ER_BAD_NULL_ERROR:
    case ER_NO_DEFAULT_FOR_FIELD:
    case ER_ROW_IS_REFERENCED_2:
    case ER_NO_REFERENCED_ROW_2:
      return kStatusIntegrity;
    case ER_ACCESS_DENIED_ERROR:
    case ER_DBACCESS_DENIED_ERROR:
    case ER_TABLEACCESS_DENIED_ERROR:
    case ER_COLUMNACCESS_DENIED_ERROR:
    case ER_PROCACCESS_DENIED_ERROR:
      return kStatusPermission;
    default:
      return kStatusFailed;
  }
}

// What a person is told for the server's failures that are no fault of what
// was asked (busy rows, a cluster node not ready): the server's own
// English text would tell nothing. Empty for the others, whose text names a
// field or value the caller turns into its message.
std::string serverDescription(unsigned n) {
  switch (n) {
    case ER_LOCK_DEADLOCK:
    case ER_LOCK_WAIT_TIMEOUT:
      return "El servidor está ocupado: la grabación no se hizo; intente de nuevo";
    case ER_UNKNOWN_COM_ERROR:  // a cluster node that is not in the group's service
      return "El servidor de base de datos no está listo: la operación no se hizo; intente de "
             "nuevo en unos segundos";
    case ER_ERROR_DURING_COMMIT:
    case ER_ERROR_DURING_ROLLBACK:
      return "El servidor de base de datos no pudo terminar la grabación: no se hizo; intente de "
             "nuevo";
    case ER_CON_COUNT_ERROR:
      return "El servidor de base de datos tiene demasiadas conexiones abiertas; intente de nuevo "
             "en unos minutos";
    default:
      return {};
  }
}

DbError errorOf(MYSQL* m) {
  unsigned n = mysql_errno(m);
  std::string description = mysql_error(m);
  if (n == 0) {
    n = CR_UNKNOWN_ERROR;
    if (description.empty()) description = "Error desconocido del servidor";
  } else if (fromClientLibrary(n)) {
    description = clientDescription(n);
  } else if (std::string propia = serverDescription(n); !propia.empty()) {
    description = std::move(propia);
  }
  std::string state = mysql_sqlstate(m);
  std::string kind = clientKind(n) ? std::string(kKindClient) : state.substr(0, 2);
  return DbError(kind, n, state, clientKind(n) ? kStatusFailed : statusOf(n), description);
}

// Whether the node the connection reached is in a part of the group that
// lost its majority (the others died or were cut off): it takes no work
// until the administrator brings the group back.
bool withoutMajority(Connection& c) {
  try {
    Recordset rs(c,
                 "SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE "
                 "VARIABLE_NAME = 'WSREP_CLUSTER_STATUS'");
    return !rs.eof() && rs[0].str() == "non-Primary";
  } catch (const DbError&) {
    return false;
  }
}

std::string quoteName(std::string_view name) {
  std::string out = "`";
  for (char c : name) {
    out += c;
    if (c == '`') out += '`';
  }
  return out + '`';
}

[[noreturn]] void streamBusy() {
  throw DbError::client(CR_COMMANDS_OUT_OF_SYNC,
                        "La conexión está leyendo un conjunto de registros de solo avance; "
                        "ciérrelo o use otra conexión");
}

// What a statement does with the values it is given, by its first word.
struct Writing {
  bool writes = false;    // INSERT, UPDATE, DELETE, REPLACE or CALL
  bool undoable = false;  // one statement a transaction of its own can undo (not a CALL)
};

Writing writingOf(std::string_view sql) {
  auto word = [&sql] {
    for (;;) {
      while (!sql.empty() && std::isspace(static_cast<unsigned char>(sql.front())))
        sql.remove_prefix(1);
      if (sql.substr(0, 2) != "/*") break;
      const std::size_t end = sql.find("*/");
      sql.remove_prefix(end == std::string_view::npos ? sql.size() : end + 2);
    }
    std::string w;
    while (!sql.empty() && std::isalpha(static_cast<unsigned char>(sql.front()))) {
      w += static_cast<char>(std::toupper(static_cast<unsigned char>(sql.front())));
      sql.remove_prefix(1);
    }
    return w;
  };
  const std::string first = word();
  Writing w;
  w.writes = first == "INSERT" || first == "UPDATE" || first == "DELETE" || first == "REPLACE" ||
             first == "CALL";
  w.undoable = w.writes && first != "CALL";
  return w;
}

void appendQuoted(MYSQL* m, std::string& out, const std::string& text);

// Whether the column a "data truncated" note names ("... for column 'x' at
// row 1" or "... for column `base`.`tabla`.`x` at row 1") is a DECIMAL
// column of the session's database: every column of that name there is
// one. A column the catalogue does not show (a temporary table's) is not
// taken for one.
bool decimalColumn(MYSQL* m, std::string_view text) {
  const std::size_t from = text.find("for column ");
  if (from == std::string_view::npos) return false;
  std::string_view column = text.substr(from + 11);
  if (const std::size_t end = column.find(" at row"); end != std::string_view::npos)
    column = column.substr(0, end);
  std::vector<std::string> parts;
  for (std::size_t at = 0; at <= column.size();) {
    const std::size_t dot = column.find("`.`", at);
    std::string_view part = column.substr(at, dot == std::string_view::npos ? dot : dot - at);
    while (!part.empty() && (part.front() == '`' || part.front() == '\'')) part.remove_prefix(1);
    while (!part.empty() && (part.back() == '`' || part.back() == '\'')) part.remove_suffix(1);
    parts.emplace_back(part);
    if (dot == std::string_view::npos) break;
    at = dot + 3;
  }
  if (parts.empty() || parts.back().empty() || parts.size() > 3) return false;
  std::string sql =
      "SELECT COUNT(*), COALESCE(SUM(DATA_TYPE = 'decimal'), 0) FROM information_schema.COLUMNS "
      "WHERE COLUMN_NAME = ";
  appendQuoted(m, sql, parts.back());
  sql += " AND TABLE_SCHEMA = ";
  if (parts.size() == 3) {
    appendQuoted(m, sql, parts[0]);
  } else {
    sql += "DATABASE()";
  }
  if (parts.size() >= 2) {
    sql += " AND TABLE_NAME = ";
    appendQuoted(m, sql, parts[parts.size() - 2]);
  }
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw errorOf(m);
  MYSQL_RES* r = mysql_store_result(m);
  if (!r) throw errorOf(m);
  MYSQL_ROW row = mysql_fetch_row(r);
  const bool decimal = row && row[0] && row[1] && std::string_view(row[0]) != "0" &&
                       std::string_view(row[0]) == std::string_view(row[1]);
  mysql_free_result(r);
  return decimal;
}

// Throws the first warning the last write left that tells of a value stored
// otherwise than given (cut, out of range, malformed). Others tell of no
// value: a duplicate an INSERT IGNORE skipped, a routine's SELECT that found
// no row, a column left out taking its type's empty value on a session that
// chose a mode other than strict (the tests' partial rows). A number with
// more decimals than its DECIMAL column keeps is stored rounded half away
// from zero to the column's scale, as the table rounds it: the server's note
// of that ("data truncated" at the note level, on a decimal column) is no
// fault; the same note on any other column (spaces cut off a text, a time
// off a date) still is. A routine's notes are its own arithmetic rounded to
// its columns, by design: only the caller's own statements are held to
// their notes.
void refuseWarnings(MYSQL* m, bool notes) {
  if (mysql_real_query(m, "SHOW WARNINGS", 13) != 0) throw errorOf(m);
  MYSQL_RES* r = mysql_store_result(m);
  if (!r) throw errorOf(m);
  struct Told {
    bool roundedNote;
    std::string text;
    RefusedValue refused;
  };
  std::vector<Told> told;
  while (MYSQL_ROW row = mysql_fetch_row(r)) {
    const bool note = row[0] && std::string_view(row[0]) == "Note";
    if (!notes && note) continue;
    const unsigned n = row[1] ? static_cast<unsigned>(std::strtoul(row[1], nullptr, 10)) : 0;
    if (auto refused = RefusedValue::from(n, row[2] ? row[2] : ""))
      told.push_back({note && n == WARN_DATA_TRUNCATED, row[2] ? row[2] : "", std::move(*refused)});
  }
  mysql_free_result(r);
  for (const Told& t : told)
    if (!t.roundedNote || !decimalColumn(m, t.text)) throw t.refused;
}

void appendQuoted(MYSQL* m, std::string& out, const std::string& text) {
  const std::size_t at = out.size();
  out.resize(at + text.size() * 2 + 3);
  out[at] = '\'';
  const unsigned long n =
      mysql_real_escape_string(m, out.data() + at + 1, text.data(), text.size());
  out.resize(at + 1 + n);
  out += '\'';
}

}  // namespace

DateOrder dateOrderFrom(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text == "DMA" ? DateOrder::DMA : DateOrder::AMD;
}

Connection::Connection() = default;

Connection::Connection(std::string_view connectionText) { open(connectionText); }

Connection::~Connection() { close(); }

std::string serverClockAt(std::string_view day) {
  const bool shape = day.size() == 10 && day[4] == '-' && day[7] == '-';
  bool digits = shape;
  for (std::size_t i = 0; digits && i < day.size(); ++i)
    if (i != 4 && i != 7) digits = std::isdigit(static_cast<unsigned char>(day[i])) != 0;
  if (!digits) throw std::invalid_argument("día inválido: " + std::string(day));
  return "SET TIMESTAMP = UNIX_TIMESTAMP('" + std::string(day) + " 12:00:00')";
}

void fixServerDay(std::string_view day) { fixedClock = day.empty() ? "" : serverClockAt(day); }

void Connection::open(std::string_view connectionText) {
  open(parseConnectionText(connectionText));
}

// The client library starts once for the whole program, before the first
// connection. Left to itself it starts at the first mysql_init and loads an
// authentication plugin at the first sign-in that needs it: two threads
// signing in together as ed25519 accounts both load it, and the second fails
// with "already loaded".
void startClientLibrary() {
  static std::once_flag started;
  std::call_once(started, [] {
    if (mysql_library_init(0, nullptr, nullptr) != 0)
      throw DbError::client(CR_UNKNOWN_ERROR, "No se pudo iniciar el acceso a la base de datos");
    // A missing plugin is not an error here: the sign-in that needs it says so.
    // (2 is an authentication plugin; the library's plugin header does not
    // compile on its own.)
    constexpr int kPluginAutenticacion = 2;
    if (MYSQL* m = mysql_init(nullptr)) {
      mysql_load_plugin(m, "client_ed25519", kPluginAutenticacion, 0);
      mysql_close(m);
    }
  });
}

void Connection::open(const ConnectionText& c) {
  close();
  startClientLibrary();
  // A cluster's nodes are tried in order: the first that answers and is
  // part of the group takes the connection.
  const std::vector<Node> nodes = c.socket.empty() ? c.nodes() : std::vector<Node>{Node{}};
  // A node that answered tells more than one that did not: its refusal is
  // the one told.
  std::optional<DbError> failure, answered;
  std::string tried;
  for (const Node& n : nodes) {
    const std::string where = !c.socket.empty()
                                  ? "socket " + c.socket
                                  : (n.server.empty() ? "localhost" : n.server) + ", puerto " +
                                        std::to_string(n.port ? n.port : 3306);
    tried += (tried.empty() ? "" : "; ") + where;
    try {
      connectTo(c, n, nodes.size() > 1);
      text_ = c;
      return;
    } catch (const DbError& e) {
      if (!fromClientLibrary(e.number()) && e.number() != kErrorNodeNotReady) throw;
      (e.number() == kErrorNodeNotReady ? answered : failure) = e;
    }
  }
  if (answered) failure = answered;
  // Which servers could not be reached, for whoever fixes the settings.
  throw DbError(failure->kind(), failure->number(), failure->sqlState(), failure->status(),
                failure->description() + " (" + tried + ")");
}

void Connection::reopen() {
  if (!text_) throw DbError::client(CR_UNKNOWN_ERROR, "La conexión no se abrió nunca");
  const ConnectionText c = *text_;
  open(c);
}

void Connection::openOnNextNode() {
  if (!text_) throw DbError::client(CR_UNKNOWN_ERROR, "La conexión no se abrió nunca");
  ConnectionText c = *text_;
  if (const auto comma = c.server.find(','); comma != std::string::npos)
    c.server = c.server.substr(comma + 1) + "," + c.server.substr(0, comma);
  open(c);
}

bool Connection::query(std::string_view sql) {
  MYSQL* m = handle();
  if (mysql_real_query(m, sql.data(), sql.size()) == 0) return true;
  const bool cluster = text_ && text_->socket.empty() && text_->nodes().size() > 1;
  if (mysql_errno(m) != kErrorNodeNotReady || !cluster || inTransaction_ ||
      (m->server_status & SERVER_STATUS_IN_TRANS))
    return false;
  openOnNextNode();
  m = handle();
  return mysql_real_query(m, sql.data(), sql.size()) == 0;
}

void Connection::connectTo(const ConnectionText& c, const Node& n, bool cluster) {
  MYSQL* m = mysql_init(nullptr);
  if (!m) throw DbError::client(CR_OUT_OF_MEMORY, "Sin memoria para la conexión");
  const unsigned timeout = c.connectTimeout();
  mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  if (const unsigned answer = c.readTimeout()) {
    mysql_options(m, MYSQL_OPT_READ_TIMEOUT, &answer);
    mysql_options(m, MYSQL_OPT_WRITE_TIMEOUT, &answer);
  }
  mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  // Colombian legal time on the server too, so that NOW() and CURDATE() agree
  // with the program's today whatever zone the server's machine runs in; and
  // strict whatever the server's own setting: a company's server run with
  // another mode still refuses what does not fit instead of cutting it. One
  // statement, one round trip for every connection opened. (A fixed clock
  // goes after it on its own: one SET evaluates all its values before it
  // assigns any, and the clock's day is read in the legal zone.)
  static const std::string sesion = std::string("SET time_zone = '") + ::os::kZonaLegalSql +
                                    "', SESSION sql_mode = '" + kSqlMode + "'";
  mysql_options(m, MYSQL_INIT_COMMAND, sesion.c_str());
  if (!fixedClock.empty()) mysql_options(m, MYSQL_INIT_COMMAND, fixedClock.c_str());
  const my_bool off = 0;
  mysql_options(m, MYSQL_OPT_LOCAL_INFILE, &off);
  const bool viaSocket = !c.socket.empty();
  const char* host = viaSocket || n.server.empty() ? "localhost" : n.server.c_str();
  // Found rows: an UPDATE that matches a row counts it even when nothing changed.
  if (!mysql_real_connect(m, host, c.user.c_str(), c.password.c_str(),
                          c.database.empty() ? nullptr : c.database.c_str(), n.port,
                          viaSocket ? c.socket.c_str() : nullptr,
                          CLIENT_MULTI_RESULTS | CLIENT_FOUND_ROWS)) {
    DbError e = errorOf(m);
    mysql_close(m);
    throw e;
  }
  db_ = m;
  link_ = std::make_shared<Connection* const>(this);
  reopenOnUse_ = false;
  inTransaction_ = false;
  givenUp_ = false;
  tokens_ = true;
  if (!cluster) return;
  // Its own statements, sent as they stand: a node lost here is passed over
  // by open(), not opened again from here.
  struct Inside {
    int& depth;
    explicit Inside(int& d) : depth(d) { ++depth; }
    ~Inside() { --depth; }
  } inside(depth_);
  try {
    // A node cut off from the group answers but refuses the work: the next
    // one is tried. Reads wait until this node has applied every commit the
    // group had when they started, so what another connection of the
    // program saved on another node is always seen.
    MYSQL_RES* r = run(kNodeReady, {}, true, nullptr);
    MYSQL_ROW row = r ? mysql_fetch_row(r) : nullptr;
    const bool ready = !row || !row[0] || std::string_view(row[0]) == "1";
    if (r) mysql_free_result(r);
    if (!ready)
      throw DbError("08", kErrorNodeNotReady, "08S01", kStatusFailed,
                    withoutMajority(*this) ? kGroupWithoutMajority
                                           : "El nodo del grupo de servidores no está listo");
    execute("SET SESSION wsrep_sync_wait = 1");
  } catch (const DbError&) {
    close();
    throw;
  }
}

std::string Connection::takeAwayTokens() const {
  // Tokens are hexadecimal: the JSON array needs no escaping.
  std::string lista = "[";
  for (const auto& t : oldTokens_) lista += (lista.size() > 1 ? ",\"" : "\"") + t + "\"";
  const std::vector<Value> valores{Value(lista + "]")};
  return bind("CALL sp_grabaciones_quitar(?)", valores);
}

void Connection::close() {
  reopenOnUse_ = false;
  if (db_ && !oldTokens_.empty() && !inTransaction_ && !stream_ &&
      !(db_->server_status & SERVER_STATUS_IN_TRANS)) {
    // Sent as it stands: a node out of service refuses it, and the rows
    // then stay, harmless.
    const std::string sql = takeAwayTokens();
    if (mysql_real_query(db_, sql.data(), sql.size()) == 0) oldTokens_.clear();
  }
  drop();
}

void Connection::drop() {
  link_.reset();
  if (stream_) stream_->abandon();
  stream_ = nullptr;
  if (db_) mysql_close(db_);
  db_ = nullptr;
  inTransaction_ = false;
}

MYSQL* Connection::handle() const {
  if (!db_) throw DbError::client(CR_UNKNOWN_ERROR, "La conexión no está abierta");
  return db_;
}

void Connection::fail() {
  MYSQL* m = handle();
  if (auto refused = RefusedValue::from(mysql_errno(m), mysql_error(m))) throw *refused;
  DbError e = errorOf(m);
  // A cluster gives a transaction up (a commit on another node won) and
  // rolls it back at once: the COMMIT after it would answer OK for nothing.
  if (inTransaction_ && e.number() == ER_LOCK_DEADLOCK) givenUp_ = true;
  if (connectionGone(e.number())) drop();
  throw e;
}

std::uint64_t Connection::threadId() const { return mysql_thread_id(handle()); }

namespace {

// The user variable that holds a statement's n-th value bound on its own.
std::string secretName(std::size_t n) { return "@teskal_secreto_" + std::to_string(n); }

// The statement with each "?" (outside literals and comments) replaced by its
// value, as `append` writes it. A "@?" is a value bound on its own (a
// software PIN): the text names the variable that will hold it and the value
// goes to `secrets`, so that it never travels inside the statement's text.
template <class Append>
std::string bindText(std::string_view sql, std::span<const Value> params, bool backslashEscapes,
                     Append append, std::vector<const Value*>* secrets) {
  std::string out;
  out.reserve(sql.size() + params.size() * 16);
  std::size_t next = 0;
  std::size_t named = 0;
  const std::size_t n = sql.size();
  std::size_t i = 0;
  auto copyUntil = [&](std::size_t end) {
    out.append(sql.substr(i, end - i));
    i = end;
  };
  while (i < n) {
    const char c = sql[i];
    if (c == '\'' || c == '"' || c == '`') {
      std::size_t j = i + 1;
      while (j < n) {
        if (sql[j] == '\\' && backslashEscapes && c != '`')
          j += 2;
        else if (sql[j] == c && j + 1 < n && sql[j + 1] == c)
          j += 2;
        else if (sql[j] == c)
          break;
        else
          ++j;
      }
      copyUntil(std::min(j + 1, n));
    } else if (c == '#' || (c == '-' && i + 2 < n && sql[i + 1] == '-' &&
                            std::isspace(static_cast<unsigned char>(sql[i + 2])))) {
      const std::size_t eol = sql.find('\n', i);
      copyUntil(eol == std::string_view::npos ? n : eol);
    } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
      const std::size_t end = sql.find("*/", i + 2);
      copyUntil(end == std::string_view::npos ? n : end + 2);
    } else if (c == '@' && i + 1 < n && sql[i + 1] == '?') {
      if (next == params.size()) break;
      out += secretName(named++);
      if (secrets) secrets->push_back(&params[next]);
      ++next;
      i += 2;
    } else if (c == '?') {
      if (next == params.size()) break;
      append(out, params[next++]);
      ++i;
    } else {
      out += c;
      ++i;
    }
  }
  if (i < n || next != params.size())
    throw DbError::client(CR_PARAMS_NOT_BOUND,
                          "El número de parámetros no coincide con los \"?\" de la sentencia");
  return out;
}

// Puts each value bound on its own into its variable with a prepared
// statement of the binary protocol: the process list shows "SET @… = ?".
void setSecrets(MYSQL* m, const std::vector<const Value*>& secrets) {
  for (std::size_t k = 0; k < secrets.size(); ++k) {
    const std::string sql = "SET " + secretName(k) + " = ?";
    const std::string& text = secrets[k]->text();
    MYSQL_STMT* st = mysql_stmt_init(m);
    if (!st) throw errorOf(m);
    unsigned long length = text.size();
    MYSQL_BIND b{};
    b.buffer_type = secrets[k]->isNull() ? MYSQL_TYPE_NULL : MYSQL_TYPE_STRING;
    b.buffer = const_cast<char*>(text.data());
    b.buffer_length = length;
    b.length = &length;
    if (mysql_stmt_prepare(st, sql.data(), sql.size()) != 0 || mysql_stmt_bind_param(st, &b) ||
        mysql_stmt_execute(st) != 0) {
      const unsigned number = mysql_stmt_errno(st);
      const std::string state = mysql_stmt_sqlstate(st);
      DbError e(state.substr(0, 2), number, state, statusOf(number), mysql_stmt_error(st));
      mysql_stmt_close(st);
      throw e;
    }
    mysql_stmt_close(st);
  }
}

// Empties the variables once the statement ran; a connection gone took them
// with it.
void clearSecrets(MYSQL* m, std::size_t count) {
  std::string sql;
  for (std::size_t k = 0; k < count; ++k)
    sql += (sql.empty() ? "SET " : ", ") + secretName(k) + " = NULL";
  if (m && !sql.empty() && mysql_real_query(m, sql.data(), sql.size()) == 0) {
    while (mysql_next_result(m) == 0) {
    }
  }
}

}  // namespace

std::string Connection::bind(std::string_view sql, std::span<const Value> params) const {
  MYSQL* m = handle();
  return bindText(
      sql, params, !(m->server_status & SERVER_STATUS_NO_BACKSLASH_ESCAPES),
      [this](std::string& out, const Value& v) { appendValue(out, v); }, nullptr);
}

void Connection::appendValue(std::string& out, const Value& v) const {
  switch (v.kind()) {
    case Value::Kind::Null:
      out += "NULL";
      break;
    case Value::Kind::Integer:
      out += std::to_string(v.integer());
      break;
    case Value::Kind::Decimal:
      out += v.text();
      break;
    case Value::Kind::Text:
    case Value::Kind::Date:
      appendQuoted(db_, out, v.text());
      break;
  }
}

bool Connection::onCluster() const {
  return text_ && text_->socket.empty() && text_->nodes().size() > 1;
}

namespace {

// Whether the server closed the connection (or sent its notice of a kill)
// while it sat idle: between statements a sound one has nothing to read.
bool closedByServer(MYSQL* m) {
  pollfd p{static_cast<int>(mysql_get_socket(m)), POLLIN, 0};
  return ::poll(&p, 1, 0) > 0;
}

}  // namespace

void Connection::reopenOnLiveNode() {
  try {
    reopen();
  } catch (const DbError&) {
    reopenOnUse_ = true;
    throw;
  }
  ++reopenings_;
}

bool Connection::beforeStatement() {
  if (!onCluster()) return false;
  if (!db_) {
    if (!reopenOnUse_) return false;
    reopenOnLiveNode();
    return true;
  }
  if (inTransaction_ || stream_ || (db_->server_status & SERVER_STATUS_IN_TRANS)) return false;
  // Nothing was sent on it: the statement goes to the live node.
  if (closedByServer(db_)) {
    drop();
    reopenOnLiveNode();
  }
  return true;
}

// Lost under the statement, which may have run and is not sent again: its
// failure is told, and the connection waits on a live node for the next.
void Connection::afterLoss() {
  if (db_) return;
  try {
    reopenOnLiveNode();
  } catch (const DbError&) {
    // No node answers now: the next statement tries again.
  }
}

MYSQL_RES* Connection::run(std::string_view sql, std::span<const Value> params, bool keepResult,
                           std::uint64_t* affected) {
  if (depth_ > 0) return send(sql, params, keepResult, affected);
  const bool idle = beforeStatement();
  ++depth_;
  try {
    MYSQL_RES* r = send(sql, params, keepResult, affected);
    --depth_;
    return r;
  } catch (...) {
    --depth_;
    if (idle) afterLoss();
    throw;
  }
}

MYSQL_RES* Connection::send(std::string_view sql, std::span<const Value> params, bool keepResult,
                            std::uint64_t* affected) {
  MYSQL* m = handle();
  if (stream_) streamBusy();
  std::string bound;
  std::vector<const Value*> secrets;
  if (!params.empty()) {
    bound = bindText(
        sql, params, !(m->server_status & SERVER_STATUS_NO_BACKSLASH_ESCAPES),
        [this](std::string& out, const Value& v) { appendValue(out, v); }, &secrets);
    sql = bound;
  }
  if (!secrets.empty()) {
    try {
      setSecrets(m, secrets);
      MYSQL_RES* r = run(sql, {}, keepResult, affected);
      clearSecrets(db_, secrets.size());
      return r;
    } catch (...) {
      if (db_ && connectionGone(mysql_errno(db_)))
        drop();
      else
        clearSecrets(db_, secrets.size());
      throw;
    }
  }
  // A write outside any transaction gets one of its own, so that a warning
  // it leaves undoes it.
  const Writing writing = writingOf(sql);
  const bool own = writing.undoable && !(m->server_status & SERVER_STATUS_IN_TRANS) &&
                   (m->server_status & SERVER_STATUS_AUTOCOMMIT);
  if (own) run("START TRANSACTION", {}, false, nullptr);
  MYSQL_RES* first = nullptr;
  try {
    if (!query(sql)) fail();
    m = handle();
    bool kept = false;
    unsigned warnings = 0;
    for (;;) {
      MYSQL_RES* r = mysql_store_result(m);
      if (r) {
        if (keepResult && !kept) {
          first = r;
          kept = true;
        } else {
          mysql_free_result(r);
        }
      } else if (mysql_field_count(m) != 0) {
        fail();
      } else {
        if (affected) *affected = mysql_affected_rows(m);
        warnings = mysql_warning_count(m);
      }
      const int more = mysql_next_result(m);
      if (more > 0) fail();
      if (more < 0) break;
    }
    if (writing.writes && warnings > 0) refuseWarnings(m, writing.undoable);
  } catch (...) {
    if (first) mysql_free_result(first);
    if (own && db_) mysql_real_query(db_, "ROLLBACK", 8);
    throw;
  }
  if (own) run("COMMIT", {}, false, nullptr);
  return first;
}

MYSQL_RES* Connection::startStream(std::string_view sql, std::span<const Value> params,
                                   Recordset* reader) {
  const bool idle = depth_ == 0 && beforeStatement();
  try {
    return stream(sql, params, reader);
  } catch (...) {
    if (idle) afterLoss();
    throw;
  }
}

MYSQL_RES* Connection::stream(std::string_view sql, std::span<const Value> params,
                              Recordset* reader) {
  MYSQL* m = handle();
  if (stream_) streamBusy();
  std::string bound;
  if (!params.empty()) {
    std::vector<const Value*> secrets;
    bound = bindText(
        sql, params, !(m->server_status & SERVER_STATUS_NO_BACKSLASH_ESCAPES),
        [this](std::string& out, const Value& v) { appendValue(out, v); }, &secrets);
    // Its variables could be emptied only once the whole stream was read.
    if (!secrets.empty())
      throw DbError::client(CR_PARAMS_NOT_BOUND,
                            "Un valor ligado aparte no se envía con una lectura por partes");
    sql = bound;
  }
  if (!query(sql)) fail();
  m = handle();
  MYSQL_RES* r = mysql_use_result(m);
  if (!r) {
    if (mysql_field_count(m) != 0) fail();
    endStream(nullptr);
    return nullptr;
  }
  stream_ = reader;
  return r;
}

void Connection::endStream(MYSQL_RES* result) {
  stream_ = nullptr;
  MYSQL* m = handle();
  if (result) mysql_free_result(result);
  for (;;) {
    const int more = mysql_next_result(m);
    if (more > 0) fail();
    if (more < 0) break;
    if (MYSQL_RES* r = mysql_store_result(m))
      mysql_free_result(r);
    else if (mysql_field_count(m) != 0)
      fail();
  }
}

std::uint64_t Connection::insertRows(std::string_view table,
                                     std::initializer_list<std::string_view> columns,
                                     std::span<const Value> values) {
  if (columns.size() == 0 || values.empty() || values.size() % columns.size() != 0)
    throw DbError::client(CR_PARAMS_NOT_BOUND, "Los valores no completan filas de " +
                                                   std::to_string(columns.size()) + " columnas");
  handle();
  std::string sql = "INSERT INTO " + quoteName(table) + " (";
  for (std::string_view c : columns) {
    if (sql.back() != '(') sql += ',';
    sql += quoteName(c);
  }
  sql += ") VALUES ";
  // The longest the text can get, so that it is never moved while it grows.
  std::size_t longest = sql.size() + 2 * values.size() / columns.size() + values.size();
  for (const Value& v : values) longest += v.text().size() * 2 + 24;
  sql.reserve(longest);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const bool first = i % columns.size() == 0;
    if (first)
      sql += i == 0 ? "(" : "),(";
    else
      sql += ',';
    appendValue(sql, values[i]);
  }
  sql += ')';
  return execute(sql);
}

std::uint64_t Connection::execute(std::string_view sql, std::initializer_list<Value> params) {
  return execute(sql, std::span<const Value>(params.begin(), params.size()));
}

std::uint64_t Connection::execute(std::string_view sql, std::span<const Value> params) {
  std::uint64_t affected = 0;
  run(sql, params, false, &affected);
  return affected;
}

std::uint64_t Connection::lastIdentity() {
  // On the insert's own session: never on one opened meanwhile.
  MYSQL_RES* r = send("SELECT @@IDENTITY", {}, true, nullptr);
  MYSQL_ROW row = r ? mysql_fetch_row(r) : nullptr;
  const std::uint64_t id = row && row[0] ? std::stoull(row[0]) : 0;
  if (r) mysql_free_result(r);
  return id;
}

}  // namespace teskal::data
