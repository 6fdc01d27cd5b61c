/*
 * Turns a keyword=value connection text into a ConnectionText and back, and does the same for a
 * jdbc:mysql address. parseConnectionText settles aliases and repeats but keeps SERVER as one raw
 * list; nodes() splits it later, and timeouts become numbers only when asked for, so a bad node
 * port or timeout throws there and not at parsing. Writing goes through append and readsPlain,
 * which decide on the braces the parser takes off again. nodeOf reads one host with its port for
 * both forms.
 */
#include "platform/data/connection_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/data/db_error.h"

namespace teskal::data {
namespace {

constexpr unsigned kDefaultTimeout = 15;

// NUL counts as a blank too, so padding with zero bytes is trimmed like padding with spaces.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string upper(std::string_view s) {
  std::string out(s);
  // toupper needs a value that fits an unsigned char, so a char that may be negative, such as a
  // UTF-8 byte, is converted first.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Other spellings of the keywords we read.
std::string canonical(std::string key) {
  // Expects the key in upper case. Repeats are checked on the result, so HOST after SERVER counts
  // as a repeat of it.
  if (key == "HOST") return "SERVER";
  if (key == "DB") return "DATABASE";
  if (key == "USER") return "UID";
  if (key == "PASSWORD") return "PWD";
  return key;
}

[[noreturn]] void malformed(const std::string& why) {
  throw DbError::client(0, "Texto de conexión inválido: " + why);
}

unsigned number(std::string_view keyword, std::string_view value) {
  unsigned n = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  // from_chars stops at the first character it cannot use, so the test on end is what refuses
  // "33a"; ec catches a sign or a number too large for unsigned.
  if (value.empty() || ec != std::errc() || end != value.data() + value.size())
    malformed(std::string(keyword) + " no es un número");
  return n;
}

// Stricter than readsPlain: one inner blank is enough to ask for braces here.
bool needsBraces(std::string_view v) {
  return std::any_of(v.begin(), v.end(),
                     [](char c) { return c == ';' || c == '{' || c == '}' || isBlank(c); });
}

// A value read back whole without braces: inner blanks are kept.
bool readsPlain(std::string_view v) {
  return trim(v) == v &&
         std::none_of(v.begin(), v.end(), [](char c) { return c == ';' || c == '{' || c == '}'; });
}

void append(std::string& out, std::string_view keyword, std::string_view value, bool braces) {
  out += keyword;
  out += '=';
  if (braces || needsBraces(value)) {
    out += '{';
    for (char c : value) {
      out += c;
      // Only the closing brace is doubled, because the parser takes an inner "{" as an ordinary
      // character: a}b goes out as {a}}b}.
      if (c == '}') out += '}';
    }
    out += '}';
  } else {
    out += value;
  }
  out += ';';
}

}  // namespace

std::optional<std::string> ConnectionText::option(std::string_view keyword) const {
  const std::string key = upper(trim(keyword));
  // Aliases are not applied here, and keywords that have their own field, such as PORT, are not in
  // this list.
  for (const auto& [k, v] : options)
    if (upper(k) == key) return v;
  return std::nullopt;
}

unsigned ConnectionText::connectTimeout() const {
  // The order of these names decides, not their order in the text: CONN_TIMEOUT wins even when it
  // is written last.
  for (const char* key : {"CONN_TIMEOUT", "CONNECT TIMEOUT", "CONNECTION TIMEOUT", "TIMEOUT"}) {
    if (auto v = option(key)) {
      const unsigned n = number(key, *v);
      // Zero counts as not set and gives the default; 4 stays 4 and 900000 comes down to the
      // maximum.
      return n == 0 ? kDefaultTimeout : std::min(n, kMaxConnectTimeout);
    }
  }
  return kDefaultTimeout;
}

unsigned ConnectionText::readTimeout() const {
  auto v = option("READ_TIMEOUT");
  return v ? number("READ_TIMEOUT", *v) : 0;
}

namespace {

// "host" or "host:port"; a bracketed IPv6 address keeps its colons ("[::1]:3307").
Node nodeOf(std::string_view entry, unsigned defaultPort) {
  entry = trim(entry);
  Node n{std::string(entry), defaultPort};
  const std::size_t colon = entry.rfind(':');
  const bool bracketed = !entry.empty() && entry.front() == '[';
  // Without brackets a port is split off only when there is a single colon, so a bare "::1" stays
  // whole as the host. With brackets the last colon must follow "]": "[::1]" has no port,
  // "[::1]:3307" has 3307.
  const bool hostPort =
      colon != std::string_view::npos &&
      (bracketed ? colon > 0 && entry[colon - 1] == ']' : entry.find(':') == colon);
  if (hostPort) {
    n.port = number("SERVER", entry.substr(colon + 1));
    entry = entry.substr(0, colon);
  }
  // The brackets come off here, so whoever writes the node out again must put them back around a
  // host with colons.
  if (bracketed && entry.size() >= 2 && entry.back() == ']')
    entry = entry.substr(1, entry.size() - 2);
  n.server = std::string(entry);
  return n;
}

}  // namespace

std::vector<Node> ConnectionText::nodes() const {
  std::vector<Node> out;
  std::string_view rest = server;
  for (;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view entry = rest.substr(0, comma);
    // Blank entries between commas are dropped, but a list with nothing in it still gives one
    // blank node, so the result is never empty.
    if (!trim(entry).empty() || (out.empty() && comma == std::string_view::npos))
      out.push_back(nodeOf(entry, port));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return out;
}

ConnectionText ConnectionText::forReports() const {
  ConnectionText out = *this;
  out.options.erase(
      std::remove_if(out.options.begin(), out.options.end(),
                     [](const auto& o) { return upper(trim(o.first)) == "REPORT_SERVER"; }),
      out.options.end());
  // Read from this object, since the copy has already lost the keyword.
  const auto chosen = option("REPORT_SERVER");
  if (!chosen || trim(*chosen).empty()) return out;
  const Node first = nodeOf(*chosen, port);
  auto text = [&](const Node& n) {
    const bool v6 = n.server.find(':') != std::string::npos;
    const std::string host = v6 ? "[" + n.server + "]" : n.server;
    return n.port ? host + ":" + std::to_string(n.port) : host;
  };
  std::string list = text(first);
  // The chosen node is left out by host and port together, so another port on the same host stays.
  // With SERVER=a,b,c, PORT=3306 and REPORT_SERVER=c the list becomes c:3306,a:3306,b:3306.
  for (const Node& n : nodes())
    if (n.server != first.server || n.port != first.port) list += "," + text(n);
  out.server = list;
  return out;
}

ConnectionText parseConnectionText(std::string_view text) {
  ConnectionText out;
  std::vector<std::string> seen;
  std::size_t i = 0;
  while (i < text.size()) {
    // Whichever comes first decides: "=" ends a keyword, ";" ends a piece that has none.
    const std::size_t eq = text.find_first_of("=;", i);
    if (eq == std::string_view::npos || text[eq] == ';') {
      // A piece without "=" (blanks of the fixed-width record, a stray ";").
      if (!trim(text.substr(i, eq == std::string_view::npos ? std::string_view::npos : eq - i))
               .empty())
        malformed("falta \"=\"");
      if (eq == std::string_view::npos) break;
      i = eq + 1;
      continue;
    }
    const std::string_view written = trim(text.substr(i, eq - i));
    const std::string key = canonical(upper(written));
    std::size_t j = eq + 1;
    while (j < text.size() && isBlank(text[j])) ++j;
    std::string value;
    const bool braced = j < text.size() && text[j] == '{';
    if (braced) {
      ++j;
      for (;; ++j) {
        if (j >= text.size()) malformed("llave sin cerrar en " + key);
        // A doubled brace is one literal "}" and the scan goes on; a single one closes the value.
        if (text[j] == '}') {
          if (j + 1 < text.size() && text[j + 1] == '}') {
            value += '}';
            ++j;
            continue;
          }
          break;
        }
        value += text[j];
      }
      ++j;
      while (j < text.size() && isBlank(text[j])) ++j;
      if (j < text.size() && text[j] != ';') malformed("texto después de la llave en " + key);
    } else {
      const std::size_t end = std::min(text.find(';', j), text.size());
      value = trim(text.substr(j, end - j));
      j = end;
    }
    // j stands on the ";" or at the end of the text. Moving i before the checks below lets a
    // repeated keyword be skipped without reading it again.
    i = j + 1;
    if (key.empty()) malformed("palabra clave vacía");
    // The value of a repeat has been scanned by now, so an unclosed brace in it is still refused,
    // but a repeated PORT is not checked as a number.
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    if (key == "DRIVER") {
      out.driver = value;
      out.driverBraced = braced;
    } else if (key == "SERVER")
      out.server = value;
    else if (key == "PORT")
      out.port = value.empty() ? 0 : number(key, value);
    else if (key == "DATABASE")
      out.database = value;
    else if (key == "UID")
      out.user = value;
    else if (key == "PWD")
      out.password = value;
    else if (key == "SOCKET")
      out.socket = value;
    else
      out.options.emplace_back(written, value);
  }
  return out;
}

std::string formatDriver(const ConnectionText& c) {
  if (!c.driverBraced && readsPlain(c.driver)) return "DRIVER=" + c.driver + ";";
  std::string out;
  append(out, "DRIVER", c.driver, true);
  return out;
}

std::string formatKeyword(std::string_view keyword, std::string_view value) {
  // Inner blanks alone bring no braces here, unlike in formatConnectionText: "x y" is written
  // plain.
  if (readsPlain(value)) return std::string(keyword) + "=" + std::string(value) + ";";
  std::string out;
  append(out, keyword, value, true);
  return out;
}

std::string formatConnectionText(const ConnectionText& c) {
  std::string out = formatDriver(c);
  append(out, "SERVER", c.server, false);
  // PORT and SOCKET are written only when set, while SERVER, DATABASE, UID and PWD appear even
  // when empty.
  if (c.port != 0) append(out, "PORT", std::to_string(c.port), false);
  append(out, "DATABASE", c.database, false);
  append(out, "UID", c.user, false);
  append(out, "PWD", c.password, false);
  if (!c.socket.empty()) append(out, "SOCKET", c.socket, false);
  for (const auto& [k, v] : c.options) append(out, k, v, false);
  return out;
}

namespace {

constexpr std::string_view kJdbcPrefix = "jdbc:mysql://";
constexpr unsigned kMysqlPort = 3306;

std::string hostText(const Node& n) {
  const bool v6 = n.server.find(':') != std::string::npos;
  const std::string host = v6 ? "[" + n.server + "]" : n.server;
  return n.port ? host + ":" + std::to_string(n.port) : host;
}

}  // namespace

std::string formatJdbcAddress(const ConnectionText& connection) {
  std::string hosts;
  for (Node n : connection.nodes()) {
    // Changes the loop's own copy, so the fallback port shows only in the address.
    if (!n.port) n.port = kMysqlPort;
    hosts += (hosts.empty() ? "" : ",") + hostText(n);
  }
  return std::string(kJdbcPrefix) + hosts + "/" + connection.database;
}

std::optional<ConnectionText> parseJdbcAddress(std::string_view address) {
  if (address.substr(0, kJdbcPrefix.size()) != kJdbcPrefix) return std::nullopt;
  address.remove_prefix(kJdbcPrefix.size());
  address = address.substr(0, address.find('?'));
  // Checked before splitting, because nodeOf would trim outer blanks and accept the node.
  if (std::any_of(address.begin(), address.end(), isBlank)) return std::nullopt;
  // The first slash ends the hosts; a second one falls into the database name and is refused
  // there.
  const std::size_t slash = address.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  ConnectionText out;
  out.database = std::string(address.substr(slash + 1));
  const bool nameOk = std::all_of(out.database.begin(), out.database.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
  });
  if (out.database.empty() || !nameOk) return std::nullopt;
  std::string_view rest = address.substr(0, slash);
  for (;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view entry = rest.substr(0, comma);
    Node n;
    try {
      // Port 0 marks a node that names none, and hostText then writes it without a port.
      n = nodeOf(entry, 0);
    } catch (const DbError&) {
      return std::nullopt;
    }
    // An empty host also covers a stray comma, as in "a:3306,".
    if (n.server.empty() || n.port > 65535) return std::nullopt;
    out.server += (out.server.empty() ? "" : ",") + hostText(n);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return out;
}

}  // namespace teskal::data
