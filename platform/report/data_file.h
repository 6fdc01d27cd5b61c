#pragma once
// The report data file as the system writes it: one record per line,
// Windows-1252 or UTF-8, CR LF or LF, any line length, trailing blanks of no
// account.
//
//   TEMPLATE=REPORTES\CTBAUXG.KWX          the template line (line 1)
//   |EMPRESA|Comercial Andina|2024/01/01|  a record: section, then fields
//   ¬DETALLE1¬0001¬Tornillo¬               each closed by the separator
//   >{W=2;LINE=100,15400,0;W=1;\N}         layout commands
//   @fecini=2024/01/01                     a named value (a header record)
//   saldoant    =          1,234,567.89    a named figure: name 1-12, "=" at 13
//
// A record's separator is its first character, "|" or "¬", so one file may
// mix both. A record whose last field has no closing separator keeps that
// field. Layout commands (twips): \N a new line, \NP a new page, W=n the pen
// width, LINE=from,to,offset a horizontal rule, spacing=n the line spacing;
// an unknown verb is warned about and skipped.
//
// The named-figure file (".KWE") is the template line and figures only: a
// named value, "@", its name and "=" then the value; a figure, its name in
// characters 1 to 12 with its blanks, "=" in character 13, the amount after.
// A template shows them by name ({@fecini}, {@saldoant}: placeholders.h).
//
// The reader streams: it holds one line at a time and can go back to any
// line start it has given out, so a file of a million records is read in
// bounded memory.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace teskal::report {

struct Record {
  std::string section;              // as written, blanks around it removed
  std::vector<std::string> fields;  // as written, blanks kept
  // Field n counted from 1, blanks around it removed; empty past the last.
  std::string field(std::size_t n) const;
  // Field n with its blanks.
  const std::string& rawField(std::size_t n) const;
};

struct Command {
  enum class Verb { NewLine, NewPage, Pen, Rule, Spacing };
  Verb verb = Verb::NewLine;
  double value = 0;         // Pen: width; Spacing: twips
  double from = 0, to = 0;  // Rule: twips from the body's left edge
  double offset = 0;        // Rule: twips below the current line
};

struct Line {
  enum class Kind { Blank, Template, Record, Commands, Figure, Unknown };
  Kind kind = Kind::Blank;
  std::size_t number = 0;    // 1-based
  std::uint64_t offset = 0;  // byte where the line starts
  std::string templateName;  // Template: what follows "TEMPLATE="
  Record record;  // Figure: section "@" and the name without its blanks, field 1 the value
  std::vector<Command> commands;
  std::vector<std::string> warnings;  // Spanish, with the line number
};

// Parses one decoded line (UTF-8, without its line end).
Line parseLine(std::string_view text, std::size_t number);

// Where a line starts, to come back to it.
struct Position {
  std::uint64_t offset = 0;
  std::size_t line = 1;
};

class DataFileReader {
 public:
  // Opens the file and checks it starts with its template line. A missing,
  // unreadable or empty file, or one without template line, gives a Spanish
  // message in `error` and null.
  static std::unique_ptr<DataFileReader> open(const std::filesystem::path& path,
                                              std::string& error);
  ~DataFileReader();
  DataFileReader(const DataFileReader&) = delete;
  DataFileReader& operator=(const DataFileReader&) = delete;

  const std::filesystem::path& path() const { return path_; }
  const std::string& templateName() const { return template_; }
  std::uint64_t size() const { return size_; }

  // The next line, none at the end or on a read error (then error() says so).
  std::optional<Line> next();
  Position position() const { return {offset_ + begin_, line_}; }
  void seek(const Position& p);
  const std::string& error() const { return error_; }

 private:
  DataFileReader() = default;
  bool readRaw(std::string& raw);
  bool fill();

  std::filesystem::path path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::string template_;
  std::string buffer_;
  std::size_t begin_ = 0;     // unread start in buffer_
  std::uint64_t offset_ = 0;  // file offset of buffer_[0]
  std::size_t line_ = 1;
  std::string error_;
};

}  // namespace teskal::report
