/*
 * Reads a report data file line by line and sorts each line into a record, commands, a figure, the
 * template line, a blank or an unknown line. open() checks the first line that is not blank
 * through next(), which takes raw bytes from readRaw(), has them decoded and hands them to
 * parseLine(). The reading state is a buffer whose first byte lies at offset_ in the file, with
 * begin_ the unread start in it; fill() and seek() must keep offset_ + begin_ at the next unread
 * byte. A read error stops next() until a seek clears it.
 */
#include "platform/report/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "platform/records/cp1252.h"

namespace teskal::report {
namespace {

constexpr std::string_view kNot = "\xC2\xAC";  // "¬" once decoded
// Bytes asked for in one read; a line longer than this makes the buffer grow by further chunks.
constexpr std::size_t kChunk = 1 << 16;

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::string_view trim(std::string_view s) {
  s = trimRight(s);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// Only `s` is folded to capitals, so the prefix must be given in capitals. Only ASCII letters
// change.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char a = s[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
    if (a != prefix[i]) return false;
  }
  return true;
}

std::string at(std::size_t number) { return "Línea " + std::to_string(number) + ": "; }

// The whole text must be a number: from_chars stops at the "x" of "2x" and the text is refused. It
// skips no leading blanks, hence the trim, and ignores the locale, so the decimal mark is a point.
std::optional<double> number(std::string_view s) {
  s = trim(s);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// One verb of a ">{...}" line.
void parseVerb(std::string_view verb, Line& line) {
  verb = trim(verb);
  if (verb.empty()) return;
  Command c;
  const std::size_t eq = verb.find('=');
  std::string name(trim(verb.substr(0, eq)));
  // Verbs match in either case: "spacing=500" is compared as "SPACING".
  for (char& ch : name)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  const std::string_view value = eq == std::string_view::npos ? "" : verb.substr(eq + 1);
  // Adds the warning and no command; `return bad()` leaves parseVerb before the push at its end.
  auto bad = [&] {
    line.warnings.push_back(at(line.number) + "el comando «" + std::string(verb) +
                            "» no tiene un valor válido; se omite");
  };
  // A verb that takes no value is matched only without "=", the others only with it; "\N=1" is
  // thus unknown.
  if (eq == std::string_view::npos && name == "\\N") {
    c.verb = Command::Verb::NewLine;
  } else if (eq == std::string_view::npos && name == "\\NP") {
    c.verb = Command::Verb::NewPage;
  } else if (eq != std::string_view::npos && name == "W") {
    auto v = number(value);
    if (!v || *v < 0) return bad();
    c.verb = Command::Verb::Pen;
    c.value = *v;
  } else if (eq != std::string_view::npos && name == "SPACING") {
    auto v = number(value);
    if (!v || *v < 0) return bad();
    c.verb = Command::Verb::Spacing;
    c.value = *v;
  } else if (eq != std::string_view::npos && name == "LINE") {
    // "100,15400,0" gives from 100, to 15400, offset 0. An empty part, as after the comma in
    // "100,", is no number and refuses the verb.
    std::vector<double> parts;
    std::string_view rest = value;
    while (true) {
      const std::size_t comma = rest.find(',');
      auto v = number(rest.substr(0, comma));
      if (!v) return bad();
      parts.push_back(*v);
      if (comma == std::string_view::npos) break;
      rest = rest.substr(comma + 1);
    }
    if (parts.size() < 2 || parts.size() > 3) return bad();
    c.verb = Command::Verb::Rule;
    c.from = parts[0];
    c.to = parts[1];
    c.offset = parts.size() == 3 ? parts[2] : 0;
  } else {
    line.warnings.push_back(at(line.number) + "comando desconocido «" + std::string(verb) +
                            "»; se omite");
    return;
  }
  line.commands.push_back(c);
}

// Splits a record after its first separator.
void parseRecord(std::string_view text, std::string_view sep, Line& line) {
  // The text must begin with `sep`. "|A|b|" gives the parts "A" and "b", and the empty rest is
  // dropped; "|A||" gives "A" and "", so an empty field that is closed still counts.
  std::vector<std::string_view> parts;
  std::string_view rest = text.substr(sep.size());
  while (true) {
    const std::size_t end = rest.find(sep);
    if (end == std::string_view::npos) {
      // What follows the last separator: a field without its closing
      // separator (a record cut at its width), or the padding.
      if (!trimRight(rest).empty()) parts.push_back(trimRight(rest));
      break;
    }
    parts.push_back(rest.substr(0, end));
    rest = rest.substr(end + sep.size());
  }
  line.kind = Line::Kind::Record;
  // A line of a lone separator has no parts and becomes a record with an empty section.
  line.record.section = std::string(trim(parts.empty() ? std::string_view() : parts.front()));
  for (std::size_t i = 1; i < parts.size(); ++i) line.record.fields.emplace_back(parts[i]);
}

// "@name=value", or a figure: its name in characters 1 to 12, "=" in 13.
bool parseFigure(std::string_view body, Line& line) {
  std::size_t eq = std::string_view::npos;
  std::string_view name;
  // The caller has already returned on blank lines, so there is a first character to look at.
  if (body.front() == '@') {
    eq = body.find('=');
    if (eq == std::string_view::npos) return false;
    name = trim(body.substr(1, eq - 1));
  } else {
    // Twelve characters, not bytes: a name may carry accents.
    std::size_t chars = 0, at = 0;
    while (at < body.size() && chars < 12) {
      const unsigned char c = static_cast<unsigned char>(body[at]);
      // The first byte of a UTF-8 character tells its length: 0xC3 takes two bytes, so an accented
      // letter counts once.
      at += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      ++chars;
    }
    // The step above can pass the end of the line when the last character is cut short, so `at` is
    // checked before it is used as an index.
    if (chars < 12 || at >= body.size() || body[at] != '=') return false;
    eq = at;
    name = trim(body.substr(0, eq));
  }
  // Each refusal comes before the line is changed, so parseLine can still mark it as unknown.
  if (name.empty()) return false;
  line.kind = Line::Kind::Figure;
  // "saldo ant   =-5.00" is stored under "@saldoant", the same section that "@saldoant=-5.00"
  // would give.
  line.record.section = "@";
  for (char c : name)
    if (c != ' ') line.record.section += c;
  line.record.fields.emplace_back(body.substr(eq + 1));
  return true;
}

}  // namespace

std::string Record::field(std::size_t n) const { return std::string(trim(rawField(n))); }

const std::string& Record::rawField(std::size_t n) const {
  // Static, so the reference returned for field 0 or one past the last stays valid.
  static const std::string kEmpty;
  return n >= 1 && n <= fields.size() ? fields[n - 1] : kEmpty;
}

Line parseLine(std::string_view text, std::size_t number) {
  Line line;
  line.number = number;
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // Blanks at the left are kept, since a figure's name is counted from the first character. A
  // record or command line must therefore start at the very beginning, while the template line may
  // be indented.
  const std::string_view body = trimRight(text);
  if (trim(body).empty()) return line;
  if (body.front() == '|') {
    parseRecord(body, "|", line);
  } else if (body.substr(0, kNot.size()) == kNot) {
    parseRecord(body, kNot, line);
  } else if (body.size() >= 3 && body.substr(0, 2) == ">{" && body.back() == '}') {
    line.kind = Line::Kind::Commands;
    // Takes off ">{" and "}", three bytes. ">{}" leaves nothing, and parseVerb ignores an empty
    // verb, so the line has no commands and no warning.
    std::string_view inner = body.substr(2, body.size() - 3);
    while (true) {
      const std::size_t semi = inner.find(';');
      parseVerb(inner.substr(0, semi), line);
      if (semi == std::string_view::npos) break;
      inner = inner.substr(semi + 1);
    }
  } else if (startsWithNoCase(trim(body), "TEMPLATE=")) {
    line.kind = Line::Kind::Template;
    // 9 is the length of "TEMPLATE=".
    line.templateName = std::string(trim(trim(body).substr(9)));
  } else if (parseFigure(body, line)) {
  } else {
    line.kind = Line::Kind::Unknown;
    line.warnings.push_back(at(number) +
                            "no es un registro, un comando ni la línea de plantilla; se omite");
  }
  return line;
}

std::unique_ptr<DataFileReader> DataFileReader::open(const std::filesystem::path& path,
                                                     std::string& error) {
  const std::string name = path.string();
  if (name.empty()) {
    error = "No se indicó el archivo de datos del informe.";
    return nullptr;
  }
  // From here the reader owns the descriptor, so every early return closes it through the
  // destructor.
  std::unique_ptr<DataFileReader> r(new DataFileReader());
  r->path_ = path;
  // Non-blocking until it is known to be a regular file: a pipe never hangs the viewer.
  r->fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (r->fd_ < 0) {
    if (errno == ENOENT || errno == ENOTDIR)
      error = "No existe el archivo de datos del informe " + name +
              ": el informe no generó registros para mostrar.";
    else if (errno == EACCES)
      error = "No tiene permiso para leer el archivo de datos del informe " + name + ".";
    else
      error = "No se pudo abrir el archivo de datos del informe " + name + " (error del sistema " +
              std::to_string(errno) + ").";
    return nullptr;
  }
  struct stat st {};
  // Asks about the open descriptor, not the path, so the answer holds for the very file that will
  // be read.
  if (::fstat(r->fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "La ruta " + name + " no es un archivo de datos del informe.";
    return nullptr;
  }
  ::fcntl(r->fd_, F_SETFL, ::fcntl(r->fd_, F_GETFL) & ~O_NONBLOCK);
  r->size_ = static_cast<std::uint64_t>(st.st_size);
  // Blank lines before the template line are passed over, though they still count in the line
  // numbers.
  std::optional<Line> first;
  while ((first = r->next()) && first->kind == Line::Kind::Blank) {
  }
  // next() gives nothing both on a read error and at the end, so the error is looked at first;
  // otherwise a failed read would be reported as an empty file.
  if (!r->error_.empty()) {
    error = "No se pudo leer el archivo de datos del informe " + name + ": " + r->error_;
    return nullptr;
  }
  if (!first) {
    error = "El archivo de datos del informe " + name + " está vacío: no hay nada que mostrar.";
    return nullptr;
  }
  if (first->kind != Line::Kind::Template || first->templateName.empty()) {
    error = "El archivo de datos del informe " + name +
            " no empieza con la línea de plantilla (TEMPLATE=REPORTES\\NOMBRE.KWX).";
    return nullptr;
  }
  // The reader stays just after the template line: the caller's first next() gives the line that
  // follows it.
  r->template_ = first->templateName;
  return r;
}

DataFileReader::~DataFileReader() {
  if (fd_ >= 0) ::close(fd_);
}

// Drops the bytes already read and appends up to one chunk. False means the end of the file, or a
// read error when error_ is set.
bool DataFileReader::fill() {
  if (begin_ > 0) {
    buffer_.erase(0, begin_);
    // The sum offset_ + begin_ does not change: 1000 + 300 becomes 1300 + 0.
    offset_ += begin_;
    begin_ = 0;
  }
  const std::size_t old = buffer_.size();
  buffer_.resize(old + kChunk);
  ssize_t n;
  // A read broken off by a signal is tried again and is not an error.
  do {
    n = ::read(fd_, buffer_.data() + old, kChunk);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    buffer_.resize(old);
    error_ = "error de lectura (error del sistema " + std::to_string(errno) + ")";
    return false;
  }
  buffer_.resize(old + static_cast<std::size_t>(n));
  return n > 0;
}

// Gives the next line without its LF or CR LF; false at the end or on a read error.
bool DataFileReader::readRaw(std::string& raw) {
  std::size_t scanFrom = begin_;
  while (true) {
    const std::size_t nl = buffer_.find('\n', scanFrom);
    if (nl != std::string::npos) {
      std::size_t end = nl;
      if (end > begin_ && buffer_[end - 1] == '\r') --end;
      raw.assign(buffer_, begin_, end - begin_);
      begin_ = nl + 1;
      return true;
    }
    // Counted from begin_, because fill() moves the unread bytes to the front. The search then
    // goes on where it stopped and does not scan a long line again from its start.
    const std::size_t scanned = buffer_.size() - begin_;
    if (!fill()) {
      if (!error_.empty() || buffer_.size() == begin_) return false;
      // The last line without its line end.
      raw.assign(buffer_, begin_, std::string::npos);
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      begin_ = buffer_.size();
      return true;
    }
    scanFrom = begin_ + scanned;
  }
}

std::optional<Line> DataFileReader::next() {
  if (fd_ < 0 || !error_.empty()) return std::nullopt;
  // Taken before readRaw() moves begin_ past the line.
  const std::uint64_t start = offset_ + begin_;
  std::string raw;
  if (!readRaw(raw)) return std::nullopt;
  // The padding after a record (to 700 characters in a ledger) is dropped
  // before the line is decoded, as parseLine would drop it after; eight
  // blanks at a time.
  std::string_view text = raw;
  constexpr std::string_view kBlanks = "        ";
  while (text.size() >= 8 && text.substr(text.size() - 8) == kBlanks) text.remove_suffix(8);
  // The number goes up for every line read, blank and unknown ones included, so warnings match the
  // lines of the file.
  Line line = parseLine(records::decodeLine(trimRight(text)), line_++);
  line.offset = start;
  return line;
}

// The position should come from position(): its line number is taken as given and is not checked
// against the offset.
void DataFileReader::seek(const Position& p) {
  // Inside the buffer, its end included, moving begin_ is enough. The descriptor always stands at
  // the buffer's end, so the next read still joins on.
  if (p.offset >= offset_ && p.offset <= offset_ + buffer_.size()) {
    begin_ = static_cast<std::size_t>(p.offset - offset_);
  } else {
    ::lseek(fd_, static_cast<off_t>(p.offset), SEEK_SET);
    // The buffer must be emptied with the jump, or the next chunk would be appended to bytes from
    // elsewhere in the file.
    buffer_.clear();
    begin_ = 0;
    offset_ = p.offset;
  }
  line_ = p.line;
  error_.clear();
}

}  // namespace teskal::report
