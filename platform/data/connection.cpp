#include "platform/data/connection.h"

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <cctype>

#include "platform/data/db_error.h"

namespace teskal::data {
namespace {

// Failures met before the server answered, or that leave no connection to
// answer on.
bool clientKind(unsigned n) {
  return (n >= CR_MIN_ERROR && n <= CR_MAX_ERROR) || n == ER_CONNECTION_KILLED ||
         n == ER_SERVER_SHUTDOWN;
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

DbError errorOf(MYSQL* m) {
  unsigned n = mysql_errno(m);
  std::string description = mysql_error(m);
  if (n == 0) {
    n = CR_UNKNOWN_ERROR;
    if (description.empty()) description = "Error desconocido del servidor";
  }
  std::string state = mysql_sqlstate(m);
  std::string kind = clientKind(n) ? std::string(kKindClient) : state.substr(0, 2);
  return DbError(kind, n, state, clientKind(n) ? kStatusFailed : statusOf(n), description);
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

void Connection::open(std::string_view connectionText) {
  open(parseConnectionText(connectionText));
}

void Connection::open(const ConnectionText& c) {
  close();
  MYSQL* m = mysql_init(nullptr);
  if (!m) throw DbError::client(CR_OUT_OF_MEMORY, "Sin memoria para la conexión");
  const unsigned timeout = c.connectTimeout();
  mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  const my_bool off = 0;
  mysql_options(m, MYSQL_OPT_LOCAL_INFILE, &off);
  const bool viaSocket = !c.socket.empty();
  const char* host = viaSocket || c.server.empty() ? "localhost" : c.server.c_str();
  // Found rows: an UPDATE that matches a row counts it even when nothing changed.
  if (!mysql_real_connect(m, host, c.user.c_str(), c.password.c_str(),
                          c.database.empty() ? nullptr : c.database.c_str(), c.port,
                          viaSocket ? c.socket.c_str() : nullptr,
                          CLIENT_MULTI_RESULTS | CLIENT_FOUND_ROWS)) {
    DbError e = errorOf(m);
    mysql_close(m);
    throw e;
  }
  db_ = m;
  inTransaction_ = false;
}

void Connection::close() {
  if (db_) mysql_close(db_);
  db_ = nullptr;
  inTransaction_ = false;
}

MYSQL* Connection::handle() const {
  if (!db_) throw DbError::client(CR_UNKNOWN_ERROR, "La conexión no está abierta");
  return db_;
}

void Connection::fail() const { throw errorOf(handle()); }

std::uint64_t Connection::threadId() const { return mysql_thread_id(handle()); }

std::string Connection::bind(std::string_view sql, std::span<const Value> params) const {
  MYSQL* m = handle();
  const bool backslashEscapes = !(m->server_status & SERVER_STATUS_NO_BACKSLASH_ESCAPES);
  std::string out;
  out.reserve(sql.size() + params.size() * 16);
  std::size_t next = 0;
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
    } else if (c == '?') {
      if (next == params.size()) break;
      const Value& v = params[next++];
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
          appendQuoted(m, out, v.text());
          break;
      }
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

MYSQL_RES* Connection::run(std::string_view sql, std::span<const Value> params, bool keepResult,
                           std::uint64_t* affected) {
  MYSQL* m = handle();
  std::string bound;
  if (!params.empty()) {
    bound = bind(sql, params);
    sql = bound;
  }
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) fail();
  MYSQL_RES* first = nullptr;
  bool kept = false;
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
      if (first) mysql_free_result(first);
      fail();
    } else if (affected) {
      *affected = mysql_affected_rows(m);
    }
    const int more = mysql_next_result(m);
    if (more > 0) {
      if (first) mysql_free_result(first);
      fail();
    }
    if (more < 0) break;
  }
  return first;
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
  MYSQL_RES* r = run("SELECT @@IDENTITY", {}, true, nullptr);
  MYSQL_ROW row = r ? mysql_fetch_row(r) : nullptr;
  const std::uint64_t id = row && row[0] ? std::stoull(row[0]) : 0;
  if (r) mysql_free_result(r);
  return id;
}

}  // namespace teskal::data
