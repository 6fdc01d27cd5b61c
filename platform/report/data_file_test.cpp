/*
 * Checks the data file reader through real files in a temporary folder: the kinds of line, both
 * encodings, figures, warnings, refused files, going back and random bytes. Most tests write the
 * bytes, collect the lines with readAll() and compare them by index, where index 0 is the template
 * line and so index n is line n + 1 of the file. The last two drive the reader themselves, one to
 * take positions and the other to accept a refusal.
 */
#include "platform/report/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "platform/report/report_test_support.h"

namespace teskal::report {
namespace {

using os::testing::TempDir;
using testing::writeFile;

// Gives every line of the file, or none when open() refuses it; `error`, if asked for, then holds
// the message. open() has already consumed the template line, so without the seek the indexes in
// the tests would be one off.
std::vector<Line> readAll(const std::filesystem::path& p, std::string* error = nullptr) {
  std::string e;
  auto r = DataFileReader::open(p, e);
  if (error) *error = e;
  std::vector<Line> out;
  if (!r) return out;
  r->seek({0, 1});  // from the template line again
  while (auto l = r->next()) out.push_back(*l);
  return out;
}

TEST(DataFile, RecordsOfEveryKindBothSeparatorsAndPaddedLines) {
  TempDir dir;
  // The record has 37 characters, so the 663 blanks bring it to 700. They follow the last
  // separator and must not become a third field.
  const std::string padded = "|EMPRESA|Comercial Andina|2024/01/01|" + std::string(663, ' ');
  // "¬" is 0xAC in 1252; "Generación" with its 0xF3.
  const std::string bytes = "TEMPLATE=REPORTES\\CTBAUXG.KWX\r\n" + padded + "\r\n" +
                            "\xAC"
                            "AUXILIART\xAC"
                            "Generaci\xF3n\xAC\xAC  0001  \xAC\r\n"
                            "|auxiliarc||1,234.50|\n"
                            "|DETALLE2|texto sin cierre   \n"
                            "\n"
                            ">{W=2;LINE=100,15400,0;W=1;\\N}\n"
                            ">{\\NP}\n"
                            ">{spacing=500;\\N}\n"
                            "|fin|";
  auto lines = readAll(writeFile(dir / "a.KWD", bytes));
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0].kind, Line::Kind::Template);
  EXPECT_EQ(lines[0].templateName, "REPORTES\\CTBAUXG.KWX");
  EXPECT_EQ(lines[1].record.section, "EMPRESA");
  EXPECT_EQ(lines[1].record.fields, (std::vector<std::string>{"Comercial Andina", "2024/01/01"}));
  EXPECT_EQ(lines[2].record.section, "AUXILIART");
  // Blanks between separators belong to the field and are kept; field(3) below trims them.
  EXPECT_EQ(lines[2].record.fields, (std::vector<std::string>{"Generación", "", "  0001  "}));
  EXPECT_EQ(lines[2].record.field(3), "0001");
  // The record has three fields, so a ninth reads as empty and does not fail.
  EXPECT_EQ(lines[2].record.field(9), "");
  EXPECT_EQ(lines[3].record.section, "auxiliarc");
  EXPECT_EQ(lines[3].record.field(2), "1,234.50");
  // Without a closing separator the blanks at the end cannot be told from padding, so they are
  // dropped.
  EXPECT_EQ(lines[4].record.fields, (std::vector<std::string>{"texto sin cierre"}));
  EXPECT_EQ(lines[5].kind, Line::Kind::Blank);
  // Each verb gives one command in the order written, so index 2, not checked here, is the second
  // pen width.
  ASSERT_EQ(lines[6].commands.size(), 4u);
  EXPECT_EQ(lines[6].commands[0].verb, Command::Verb::Pen);
  EXPECT_EQ(lines[6].commands[0].value, 2);
  EXPECT_EQ(lines[6].commands[1].verb, Command::Verb::Rule);
  EXPECT_EQ(lines[6].commands[1].from, 100);
  EXPECT_EQ(lines[6].commands[1].to, 15400);
  EXPECT_EQ(lines[6].commands[3].verb, Command::Verb::NewLine);
  EXPECT_EQ(lines[7].commands.at(0).verb, Command::Verb::NewPage);
  EXPECT_EQ(lines[8].commands.at(0).verb, Command::Verb::Spacing);
  EXPECT_EQ(lines[8].commands.at(0).value, 500);
  EXPECT_EQ(lines[9].record.section, "fin");  // last line without its line end
  // The blank line counts too, which makes the last line the tenth.
  EXPECT_EQ(lines[9].number, 10u);
}

// The encoding is settled for each line and not once for the file: the same word arrives as UTF-8
// in one line and as Windows-1252 in the next, and both must read alike.
TEST(DataFile, Utf8LinesAndWindows1252LinesInOneFile) {
  TempDir dir;
  auto lines = readAll(writeFile(dir / "u.KWD",
                                 "TEMPLATE=REPORTES\\X.KWX\n"
                                 "|A|Año Económico|\n"               // UTF-8 (print class)
                                 "|B|A\xF1o Econ\xF3mico \x80 5|\n"  // 1252
                                 "\xC2\xAC"
                                 "C\xC2\xAC"
                                 "Peña\xC2\xAC\n"));  // UTF-8 "¬"
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].record.field(1), "Año Económico");
  // In Windows-1252 the bytes 0xF1, 0xF3 and 0x80 are "ñ", "ó" and "€".
  EXPECT_EQ(lines[2].record.field(1), "Año Económico € 5");
  // As UTF-8 the separator takes two bytes; both must be skipped, or the second would end up in
  // the section or the field.
  EXPECT_EQ(lines[3].record.section, "C");
  EXPECT_EQ(lines[3].record.field(1), "Peña");
}

TEST(DataFile, LongRecordsAndEmptyFields) {
  TempDir dir;
  const std::string longField(8000, 'x');
  auto lines = readAll(writeFile(
      dir / "l.KWD", "TEMPLATE=REPORTES\\X.KWX\n|DETALLE1|" + longField + "||||\n|initot2023||\n"));
  ASSERT_EQ(lines.size(), 3u);
  // The first of the four closing separators ends the long field and the other three each close an
  // empty one: 1 + 3 = 4 fields.
  EXPECT_EQ(lines[1].record.fields.size(), 4u);
  EXPECT_EQ(lines[1].record.fields[0].size(), 8000u);
  EXPECT_EQ(lines[1].record.field(2), "");
  EXPECT_EQ(lines[2].record.section, "initot2023");
  // Two separators after the section close one empty field, which is not the same as having no
  // fields.
  EXPECT_EQ(lines[2].record.fields, (std::vector<std::string>{""}));
}

// The named-figure file: "@name=value" and a figure's name in characters 1 to
// 12, "=" in 13; its name without blanks is the section, its value field 1.
TEST(DataFile, NamedValuesAndFiguresOfTheFigureFile) {
  TempDir dir;
  // The figure names are padded to 12 characters: "saldoant" with 4 blanks, "saldo ant" with 3,
  // "nombredoce12" with none. The last three lines break the rule: "corto" has its "=" in the
  // sixth place, and the other two have no name.
  auto lines = readAll(writeFile(dir / "f.KWE",
                                 "TEMPLATE=REPORTES\\TESCAJARS.KWX\r\n"
                                 "@emp=Comercial Andina\r\n"
                                 "@fecini=2024/01/01\r\n"
                                 "@sucursal=\r\n"
                                 "saldoant    =              1,234.50\r\n"
                                 "saldo ant   =-5.00\r\n"
                                 "nombredoce12=                 -0.50\r\n"
                                 "corto=1.00\r\n"
                                 "@=sin nombre\r\n"
                                 "            =9.00\r\n"));
  ASSERT_EQ(lines.size(), 10u);
  struct Case {
    std::size_t line;
    const char* section;
    const char* value;
  };
  const Case cases[] = {
      {1, "@emp", "Comercial Andina"},
      {2, "@fecini", "2024/01/01"},
      {3, "@sucursal", ""},
      {4, "@saldoant", "              1,234.50"},
      {5, "@saldoant", "-5.00"},
      {6, "@nombredoce12", "                 -0.50"},
  };
  // rawField() is compared, not field(), to show that the blanks that align an amount at the right
  // are kept.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(lines[c.line].kind, Line::Kind::Figure);
    EXPECT_EQ(lines[c.line].record.section, c.section);
    EXPECT_EQ(lines[c.line].record.rawField(1), c.value);
    EXPECT_TRUE(lines[c.line].warnings.empty());
  }
  // "=" not in the 13th place, or no name: not a figure.
  for (std::size_t n : {7u, 8u, 9u}) EXPECT_EQ(lines[n].kind, Line::Kind::Unknown) << n;
}

// A bad verb costs only itself: "\N" after the unknown ZOOM still gives its command, and reading
// goes on after the stray line.
TEST(DataFile, UnknownVerbsAndStrayLinesAreWarnedWithTheirNumber) {
  TempDir dir;
  auto lines = readAll(
      writeFile(dir / "w.KWD", "TEMPLATE=REPORTES\\X.KWX\n>{ZOOM=3;\\N}\nbasura suelta\n>{W=x}\n"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].commands.size(), 1u);
  ASSERT_EQ(lines[1].warnings.size(), 1u);
  EXPECT_EQ(lines[1].warnings[0], "Línea 2: comando desconocido «ZOOM=3»; se omite");
  EXPECT_EQ(lines[2].kind, Line::Kind::Unknown);
  EXPECT_EQ(lines[2].warnings.at(0),
            "Línea 3: no es un registro, un comando ni la línea de plantilla; se omite");
  EXPECT_EQ(lines[3].warnings.at(0),
            "Línea 4: el comando «W=x» no tiene un valor válido; se omite");
}

TEST(DataFile, FilesThatCannotBeShownAreRefusedClearly) {
  TempDir dir;
  struct Case {
    std::string name, bytes, message;
  };
  // A file of blanks only is treated like one of no bytes, since open() skips blank lines while it
  // looks for the template line. "TEMPLATE=" with no name counts as having no template line.
  const std::vector<Case> cases = {
      {"vacio.KWD", "", "está vacío"},
      {"blancos.KWD", "   \r\n\n  ", "está vacío"},
      {"sinplantilla.KWD", "|EMPRESA|x|\n", "no empieza con la línea de plantilla"},
      {"plantillavacia.KWD", "TEMPLATE=\n", "no empieza con la línea de plantilla"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_TRUE(readAll(writeFile(dir / c.name, c.bytes), &error).empty()) << c.name;
    // Only a part of the message is compared, because the full text holds the path of the
    // temporary folder.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  EXPECT_EQ(DataFileReader::open(dir / "no-existe.KWD", error), nullptr);
  EXPECT_EQ(error, "No existe el archivo de datos del informe " + (dir / "no-existe.KWD").string() +
                       ": el informe no generó registros para mostrar.");
  // A folder can be opened for reading, so it is the check for a regular file that refuses it.
  EXPECT_EQ(DataFileReader::open(dir.path(), error), nullptr);
  EXPECT_NE(error.find("no es un archivo de datos"), std::string::npos);
  // Opening a pipe that nobody writes to would normally wait for a writer; this would block the
  // test if the reader opened it in blocking mode.
  ASSERT_EQ(::mkfifo((dir / "tubo.KWD").c_str(), 0600), 0);
  EXPECT_EQ(DataFileReader::open(dir / "tubo.KWD", error), nullptr);  // does not hang
  EXPECT_NE(error.find("no es un archivo de datos"), std::string::npos);
  EXPECT_EQ(DataFileReader::open("", error), nullptr);
  EXPECT_EQ(error, "No se indicó el archivo de datos del informe.");
}

TEST(DataFile, SeekComesBackToAnyLineStart) {
  TempDir dir;
  std::string bytes = "TEMPLATE=REPORTES\\X.KWX\n";
  // Some 189,000 bytes, more than two chunks of 65,536, so the lines do not all fit in the first
  // read.
  for (int i = 0; i < 20000; ++i) bytes += "|L|" + std::to_string(i) + "|\n";
  std::string error;
  auto r = DataFileReader::open(writeFile(dir / "s.KWD", bytes), error);
  ASSERT_TRUE(r);
  std::vector<Position> at;
  while (true) {
    // The position is taken before next(), so that it marks the start of the line that next()
    // gives.
    Position p = r->position();
    auto l = r->next();
    if (!l) break;
    if (l->number % 997 == 0) at.push_back(p);
  }
  // Going from last to first, each position lies before the bytes in the buffer, so each seek has
  // to jump in the file and fill the buffer anew.
  for (auto it = at.rbegin(); it != at.rend(); ++it) {
    r->seek(*it);
    auto l = r->next();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->number, it->line);
    EXPECT_EQ(l->record.field(1), std::to_string(it->line - 2));
  }
}

// Random bytes, truncated records and odd commands never crash the reader.
TEST(DataFile, FuzzedFilesNeverCrash) {
  TempDir dir;
  // The fixed seed makes a failing round come back on the next run.
  std::mt19937 rng(20241);
  // Fragments of the format, put together at random, reach the record and command parsing far more
  // often than random bytes would. Lone bytes such as 0xC3 also give UTF-8 characters that are cut
  // short.
  const std::string pieces[] = {"|", "\xAC",      "\xC2\xAC", ">{",    "}",  "\\N",  "\\NP",
                                ";", "=",         ",",        "LINE=", "W=", "\r\n", "\n",
                                " ", "TEMPLATE=", "\xFF",     "\xC3",  "x",  "9",    "\0"};
  for (int round = 0; round < 300; ++round) {
    // Two rounds in three begin with a template line, so that they get past open(); the others
    // mostly test its refusals.
    std::string bytes = round % 3 ? "TEMPLATE=REPORTES\\F.KWX\n" : "";
    const int n = std::uniform_int_distribution<int>(0, 400)(rng);
    for (int i = 0; i < n; ++i) {
      // About one piece in four is a single random byte.
      if (rng() % 4 == 0)
        bytes.push_back(static_cast<char>(rng() % 256));
      else
        bytes += pieces[rng() % std::size(pieces)];
    }
    std::string error;
    auto r = DataFileReader::open(writeFile(dir / "f.KWD", bytes), error);
    if (!r) {
      // A refusal is a valid result here, but it must come with a message.
      EXPECT_FALSE(error.empty());
      continue;
    }
    while (auto l = r->next()) {
      // A negative pen width or line spacing is refused with a warning, and the other verbs leave
      // the value at 0.
      for (const Command& c : l->commands) EXPECT_GE(c.value, 0);
    }
  }
}

}  // namespace
}  // namespace teskal::report
