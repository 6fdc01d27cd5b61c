/*
 * Writes small data files into a temporary folder and compares their exact bytes with the expected
 * ones. The table tests give each case a new object and a new path, because crear refuses a path
 * that exists. Contents are read after cerrar, since until then lines may still sit in the
 * stream's buffer. The last test covers the refusal itself, for an existing file and for a link.
 */
#include "common/report/report_data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/os/os_test_support.h"

namespace teskal::common {
namespace {

using os::testing::TempDir;

// Binary mode keeps the CR LF pairs visible to the comparison. A file that cannot be opened reads
// as an empty string.
std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ArchivoDatosReporte, WritesRecordsAtTheirWidthInTheChosenEncoding) {
  TempDir dir;
  struct Case {
    ArchivoDatosReporte::Formato formato;
    std::string expected;
  };
  // At width 12 the template line is cut to "TEMPLATE=REP", and "|B|1234567890|", 14 characters
  // long, loses its last digit and closing separator. At width 40 the same calls are padded: the
  // template line has 29 characters and gets 11 blanks, "¬A¬Año¬" has 7 and gets 33. The literals
  // are split after an escape because a following A or B would be read as another hex digit.
  const std::vector<Case> cases = {
      {{12, U'|', ArchivoDatosReporte::Codificacion::Windows1252},
       "TEMPLATE=REP\r\n|A|A\xF1o|     \r\n>{\\N}       \r\n|B|123456789\r\nlibre       \r\n"},
      {{40, U'¬', ArchivoDatosReporte::Codificacion::Utf8},
       "TEMPLATE=REPORTES\\CTBAUXG.KWX" + std::string(11, ' ') + "\r\n" +
           "\xC2\xAC"
           "A\xC2\xAC"
           "A\xC3\xB1o\xC2\xAC" +
           std::string(33, ' ') + "\r\n" + ">{\\N}" + std::string(35, ' ') + "\r\n" +
           "\xC2\xAC"
           "B\xC2\xAC"
           "1234567890\xC2\xAC" +
           std::string(26, ' ') + "\r\n" + "libre" + std::string(35, ' ') + "\r\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string name = "r";
    name += std::to_string(n++);
    const auto path = dir / (name + ".KWD");
    ArchivoDatosReporte kwd;
    std::string error;
    ASSERT_TRUE(kwd.crear(path, c.formato, error)) << error;
    kwd.plantilla("CTBAUXG");
    kwd.registro("A", {"Año"});
    kwd.comando("\\N");
    kwd.registro("B", {"1234567890"});
    kwd.linea("libre");
    ASSERT_TRUE(kwd.cerrar(error)) << error;
    EXPECT_EQ(read(path), c.expected);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
}

TEST(ArchivoDatosReporte, LinesAreCutAndPaddedByCharactersAndBrokenBytesReplaced) {
  TempDir dir;
  struct Case {
    bool sinBlancosFinales;
    std::string texto, expected;
  };
  // Width 5 throughout, each case aimed at a branch of escribir. "ñandú123" is cut after 5
  // characters, which are 7 bytes; "añ" is well-formed and short, so it gets 3 blanks; the bad
  // byte becomes U+FFFD and counts as one character. With trimming on, "añ   x" loses its x to the
  // cut and then the three blanks before it, while a line of blanks still leaves its CR LF.
  const std::vector<Case> cases = {
      {false,
       "\xC3\xB1"
       "and\xC3\xBA"
       "123",
       "\xC3\xB1"
       "and\xC3\xBA\r\n"},
      {false, "a\xC3\xB1", "a\xC3\xB1   \r\n"},
      {false,
       "a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b  \r\n"},
      {true, "a\xC3\xB1   x", "a\xC3\xB1\r\n"},
      {true, "ab", "ab\r\n"},
      {true, "     ", "\r\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string name = "c";
    name += std::to_string(n++);
    const auto path = dir / (name + ".KWD");
    ArchivoDatosReporte kwd;
    std::string error;
    ASSERT_TRUE(kwd.crear(
        path, {5, U'|', ArchivoDatosReporte::Codificacion::Utf8, c.sinBlancosFinales}, error))
        << error;
    kwd.linea(c.texto);
    ASSERT_TRUE(kwd.cerrar(error)) << error;
    EXPECT_EQ(read(path), c.expected) << c.texto;
  }
}

// A record already in Windows-1252 goes into such a file byte for byte, cut to
// the width and padded or trimmed as the file's lines are; into a UTF-8 file
// its characters are encoded.
TEST(ArchivoDatosReporte, RecordsInWindows1252AreWrittenAsTheFileWantsThem) {
  TempDir dir;
  using C = ArchivoDatosReporte::Codificacion;
  struct Case {
    C codificacion;
    bool sinBlancosFinales;
    std::string bytes, expected;
  };
  // Width 5 again. In a Windows-1252 file a byte is a character, so the 8-byte record keeps its
  // first 5 bytes. In a UTF-8 file byte 80 becomes the three bytes of the euro sign, yet the cut
  // still counts it as one: "€bcde" is 5 characters in 7 bytes.
  const std::vector<Case> cases = {
      {C::Windows1252, false, "A\xF1o", "A\xF1o  \r\n"},
      {C::Windows1252, false,
       "\x80\xF1"
       "abcdef",
       "\x80\xF1"
       "abc\r\n"},
      {C::Windows1252, true, "A\xF1   ", "A\xF1\r\n"},
      {C::Windows1252, true, "ab cd  xyz", "ab cd\r\n"},
      {C::Windows1252, true, "      ", "\r\n"},
      {C::Utf8, false, "A\xF1o", "A\xC3\xB1o  \r\n"},
      {C::Utf8, true,
       "\x80"
       "bcdefg",
       "\xE2\x82\xAC"
       "bcde\r\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string name = "w";
    name += std::to_string(n++);
    const auto path = dir / (name + ".KWD");
    ArchivoDatosReporte kwd;
    std::string error;
    ASSERT_TRUE(kwd.crear(path, {5, U'|', c.codificacion, c.sinBlancosFinales}, error)) << error;
    kwd.lineaWindows1252(c.bytes);
    ASSERT_TRUE(kwd.cerrar(error)) << error;
    // n was already advanced when the name was built, so a failure in file w0 prints 1.
    EXPECT_EQ(read(path), c.expected) << n;
  }
}

TEST(ArchivoDatosReporte, TheTemplateKeepsItsOwnExtension) {
  TempDir dir;
  ArchivoDatosReporte kwd;
  std::string error;
  ASSERT_TRUE(kwd.crear(dir / "t.KWD", {32, U'|', ArchivoDatosReporte::Codificacion::Utf8}, error));
  // The trailing blanks go first, then the dot is found and nothing is added. The line has 31
  // characters, so width 32 leaves one blank.
  kwd.plantilla("COMFACPOS.kwx   ");
  ASSERT_TRUE(kwd.cerrar(error));
  EXPECT_EQ(read(dir / "t.KWD"), "TEMPLATE=REPORTES\\COMFACPOS.kwx" + std::string(1, ' ') + "\r\n");
}

TEST(ArchivoDatosReporte, NeverWritesOverAnExistingFileOrThroughALink) {
  TempDir dir;
  // The temporary stream closes at the end of this statement, so the text is on disk before crear
  // is tried.
  std::ofstream(dir / "otro.txt") << "datos de otro";
  std::filesystem::create_symlink(dir / "otro.txt", dir / "enlace.KWD");
  for (const char* name : {"otro.txt", "enlace.KWD"}) {
    ArchivoDatosReporte kwd;
    std::string error;
    EXPECT_FALSE(kwd.crear(dir / name, {}, error)) << name;
    EXPECT_EQ(error.rfind("No se pudo crear el archivo de datos del informe ", 0), 0u) << error;
    // Writing after a failed crear must be harmless: volcar finds no file and returns, and cerrar
    // then answers false.
    kwd.registro("A", {"x"});
    EXPECT_FALSE(kwd.cerrar(error));
  }
  // Read through its own name, this shows that the attempt by way of the link did not reach the
  // target either.
  EXPECT_EQ(read(dir / "otro.txt"), "datos de otro");
}

}  // namespace
}  // namespace teskal::common
