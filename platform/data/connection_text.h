#pragma once
// The connection text in ODBC keyword style, as the session record holds it:
//   DRIVER={MariaDB ODBC 3.1 Driver};SERVER=127.0.0.1;PORT=3306;DATABASE=teskal;UID=u;PWD=p;
// Keywords are case-insensitive; a value in braces may hold ";" and "}}" for a
// brace. The text is parsed into fields and never pasted into anything else, so
// no value can change another field. When a keyword repeats, its first
// occurrence counts (as ODBC drivers do).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace teskal::data {

// One server of SERVER's list.
struct Node {
  std::string server;
  unsigned port = 0;  // 0 = PORT's
};

struct ConnectionText {
  std::string driver;
  // DRIVER written in braces, as it was read; without them it is written as it
  // is, braced only where its text needs them (";", a brace, an outer blank).
  bool driverBraced = true;
  // SERVER (or HOST): one server, or the nodes of a cluster in the order they
  // are tried, separated by commas, each with its own port when it differs
  // from PORT's: "10.0.0.11,10.0.0.12,10.0.0.13" or "127.0.0.1:33161,127.0.0.1:33162".
  std::string server;
  unsigned port = 0;     // PORT; 0 = the server's default
  std::string database;  // DATABASE (or DB)
  std::string user;      // UID (or USER)
  std::string password;  // PWD (or PASSWORD)
  std::string socket;    // SOCKET: a unix socket, used instead of SERVER and PORT
  // Every other keyword (OPTION, CHARSET, timeouts...) as written, in order.
  std::vector<std::pair<std::string, std::string>> options;

  // The value of a keyword of `options`, found in any case.
  std::optional<std::string> option(std::string_view keyword) const;
  // Seconds to wait for the connection: from CONN_TIMEOUT, CONNECT TIMEOUT,
  // CONNECTION TIMEOUT or TIMEOUT, else 15; never more than
  // kMaxConnectTimeout, whatever the text asks ("Connection Timeout=900000"
  // would leave a window frozen for days on a server that does not answer).
  unsigned connectTimeout() const;
  // Seconds an answer may take before the connection counts as lost: from
  // READ_TIMEOUT; 0 (wait as long as it takes) when absent. For connections
  // that only ever run short statements, such as the keep-alive's.
  unsigned readTimeout() const;
  // The servers of SERVER in order, each with its port (PORT's when it names
  // none); one blank entry when SERVER is blank. Throws DbError (kind "1")
  // on a port that is not a number.
  std::vector<Node> nodes() const;
  // The text a heavy report connects with: the node REPORT_SERVER names
  // ("host" or "host:port") tried first, then the others, so reports keep
  // off the nodes the registers write to. The same text without it.
  ConnectionText forReports() const;
};

inline constexpr unsigned kMaxConnectTimeout = 15;

// Throws DbError (kind "1") on a malformed text: an unclosed brace, a port
// that is not a number.
ConnectionText parseConnectionText(std::string_view text);

// Writes the text back, quoting in braces every value that needs it (one with
// ";", a brace or a blank). The only way connection texts are built.
std::string formatConnectionText(const ConnectionText& connection);
// Its pieces, each with its ";": DRIVER as that text writes it, and one
// keyword with its value, in braces only where it would not read back whole
// without them (a ";", a brace, an outer blank).
std::string formatDriver(const ConnectionText& connection);
std::string formatKeyword(std::string_view keyword, std::string_view value);

// The address the outside programs are handed, as the Java driver writes it:
//   jdbc:mysql://host[:port][,host[:port]...]/database[?driver options]
// SERVER's nodes in the order they are tried, each with its port (PORT's, or
// 3306 when neither names one). Throws DbError as nodes() does.
std::string formatJdbcAddress(const ConnectionText& connection);

// The server part of such an address as SERVER (every node, each with the
// port it names, PORT left 0) and the database; the options after "?" are
// the Java driver's own and are not read. Nothing on a malformed address: no
// node, a blank or bad node, a port that is not a number or over 65535, a
// database name of other characters than letters, digits, "_" and "$".
std::optional<ConnectionText> parseJdbcAddress(std::string_view address);

}  // namespace teskal::data
