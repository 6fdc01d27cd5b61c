/*
 * Checks the connection settings at two levels: single fields, where a value is stored with a ";|"
 * ending and read back, and whole records, which go out to a keyed file and come back from it. The
 * file tests each work on "dblink.teskal" in a temporary folder of their own, so none depends on
 * what another left. They compare file statuses, record order, permission bits and the wording of
 * refusals.
 */
#include "common/conexion_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/connection_test_support.h"

namespace teskal::common {
namespace {

namespace fs = std::filesystem;

TEST(CodificarCampo, ValueThenEndingThenBlanks) {
  struct Caso {
    std::string valor;
    std::string guardado;  // the 10 characters of a port-wide field
  } casos[] = {
      {"", ";|        "},
      {"3306", "3306;|    "},
      {"3306   ", "3306;|    "},       // trailing blanks dropped
      {"  33", "  33;|    "},          // leading blanks stay
      {"12345678", "12345678;|"},      // width - 2: the whole ending
      {"123456789", "123456789;"},     // width - 1: only the ";"
      {"1234567890", "1234567890"},    // width: no ending
      {"1234567890123", "1234567890"}  // cut at the width
  };
  for (const auto& c : casos) {
    records::Text<10> campo;
    codificarCampo(campo, c.valor);
    EXPECT_EQ(campo.str(), c.guardado) << "valor \"" << c.valor << "\"";
  }
}

TEST(DecodificarCampo, EveryEndingPairIsBlanked) {
  records::Text<20> campo;
  // Each ";|" turns into two blanks, so "b" keeps its column; the blanks at the end are then
  // dropped. A ";" without its bar, as in "clave;" below, is no ending and stays.
  campo = "a;|b;|";
  EXPECT_EQ(decodificarCampo(campo), "a  b");
  campo = ";|";
  EXPECT_EQ(decodificarCampo(campo), "");
  campo = "clave;";
  EXPECT_EQ(decodificarCampo(campo), "clave;");
}

TEST(HastaLaBarra, KeepsTheSemicolonOrTheWholeField) {
  records::Text<10> campo;
  codificarCampo(campo, "3306");
  EXPECT_EQ(hastaLaBarra(campo), "3306;");
  // The first bar ends the value, even with another ending further on.
  campo = "ab|cd;|";
  EXPECT_EQ(hastaLaBarra(campo), "ab");
  // Without a bar the field comes back at its full width, here four digits and six blanks, so a
  // caller has to trim it.
  campo = "3306";
  EXPECT_EQ(hastaLaBarra(campo), "3306      ");
}

TEST(RegistrosDeConexion, WrittenAndReadBackInKeyOrder) {
  testing::CarpetaTemporal dir;
  fs::path archivo = dir.ruta / "dblink.teskal";
  // Row 2 is handed over first, so the order read back can only come from the key.
  std::vector<TeskalCONEXV2_T> escritos = {
      testing::registro("000000002", "Sucursal", "10.0.0.2"),
      testing::registro("000000001", "Principal", "año.local")};
  std::string error;
  ASSERT_TRUE(escribirRegistros(archivo, escritos, error)) << error;

  struct stat st {};
  ASSERT_EQ(::stat(archivo.c_str(), &st), 0);
  // The mask leaves the nine permission bits and drops the file type that st_mode also holds.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  std::vector<TeskalCONEXV2_T> leidos;
  ASSERT_EQ(leerRegistros(archivo, leidos), "00");
  ASSERT_EQ(leidos.size(), 2u);
  EXPECT_EQ(leidos[0].str(), escritos[1].str());
  EXPECT_EQ(leidos[1].str(), escritos[0].str());
  EXPECT_EQ(leidos[0].servidor.trimmed(), "año.local;|");
  EXPECT_EQ(leidos[0].str().size(), 511u);  // 510 characters, the "ñ" two bytes
}

TEST(RegistrosDeConexion, RewritingReplacesAndTightensTheMode) {
  testing::CarpetaTemporal dir;
  fs::path archivo = dir.ruta / "dblink.teskal";
  std::string error;
  ASSERT_TRUE(escribirRegistros(
      archivo, {testing::registro("000000001", "A", "a"), testing::registro("000000002", "B", "b")},
      error));
  ::chmod(archivo.c_str(), 0644);
  // One record replaces two: a leftover row "000000002" would make the size 2. The mode was
  // loosened just before, so 0600 afterwards shows that rewriting sets it again.
  ASSERT_TRUE(escribirRegistros(archivo, {testing::registro("000000001", "C", "c")}, error));
  std::vector<TeskalCONEXV2_T> leidos;
  ASSERT_EQ(leerRegistros(archivo, leidos), "00");
  ASSERT_EQ(leidos.size(), 1u);
  EXPECT_EQ(leidos[0].nombre.trimmed(), "C");
  struct stat st {};
  ::stat(archivo.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(RegistrosDeConexion, RefusesWhatItCannotStore) {
  testing::CarpetaTemporal dir;
  fs::path archivo = dir.ruta / "dblink.teskal";
  std::string error;
  EXPECT_FALSE(escribirRegistros(
      archivo, {testing::registro("000000001", "A", "a"), testing::registro("000000001", "B", "b")},
      error));
  EXPECT_NE(error.find("mismo número de fila"), std::string::npos) << error;
  // The "ñ" of an earlier test is storable, the "€" is not.
  EXPECT_FALSE(
      escribirRegistros(archivo, {testing::registro("000000001", "Oficina €", "a")}, error));
  EXPECT_NE(error.find("caracteres"), std::string::npos) << error;
  // The path was new, so a refused write must not leave even an empty file.
  EXPECT_FALSE(fs::exists(archivo));
}

TEST(RegistrosDeConexion, AnotherLayoutIsNotReadAsSettings) {
  testing::CarpetaTemporal dir;
  fs::path archivo = dir.ruta / "dblink.teskal";
  // The output open creates the file with a record length of 401, and it is closed before the
  // settings reader opens it. Status "39" is the conflict between a file's attributes and those
  // expected.
  os::KeyedFile otro(archivo, 401, 0, 1);
  ASSERT_EQ(otro.open(os::OpenMode::Output), "00");
  otro.close();
  std::vector<TeskalCONEXV2_T> leidos;
  EXPECT_EQ(leerRegistros(archivo, leidos), "39");
}

TEST(MotivoInseguro, OnlyTheOwnerMayWrite) {
  testing::CarpetaTemporal dir;
  fs::path archivo = dir.ruta / "dblink.teskal";
  std::ofstream(archivo) << "x";
  // Reading by others is accepted; what counts is the write bit of the group (0620) or of others
  // (0602).
  for (mode_t modo : {0600, 0644, 0400}) {
    ::chmod(archivo.c_str(), modo);
    EXPECT_EQ(motivoInseguro(archivo), "") << std::oct << modo;
  }
  for (mode_t modo : {0620, 0602, 0666}) {
    ::chmod(archivo.c_str(), modo);
    EXPECT_EQ(motivoInseguro(archivo), "puede ser modificado por otros usuarios")
        << std::oct << modo;
  }
  fs::path enlace = dir.ruta / "enlace";
  // The target still has mode 0666 from the loop, yet the answer names the link: that reason wins
  // over the mode.
  fs::create_symlink(archivo, enlace);
  EXPECT_EQ(motivoInseguro(enlace), "es un enlace simbólico");
  // A missing file gives no reason, so an empty answer does not prove that the file exists.
  EXPECT_EQ(motivoInseguro(dir.ruta / "no-existe"), "");
}

}  // namespace
}  // namespace teskal::common
