/*
 * Checks how connection settings are packed into fixed-width fields, stored in keyed files, and
 * refused because of the file's mode, link or owner. The field tests work in memory on one Text
 * value; the others write real files in a temporary folder, alter them and read them back. Reads
 * answer with a two-character state, "00" being success, while writes return a bool and fill an
 * error text. leerConexiones works a level higher: it searches folders and turns a refusal into
 * the message a person sees.
 */
#include "common/session/conexion_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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
    // Compared with str(), so the blank padding counts too: "3306" takes 4 characters, its ending
    // 2 and blanks the other 4.
    EXPECT_EQ(campo.str(), c.guardado) << "valor \"" << c.valor << "\"";
  }
}

TEST(DecodificarCampo, EveryEndingPairIsBlanked) {
  records::Text<20> campo;
  campo = "a;|b;|";
  // Each ";|" becomes two blanks instead of being removed, so "b" keeps its place; only the blanks
  // at the end are then dropped.
  EXPECT_EQ(decodificarCampo(campo), "a  b");
  campo = ";|";
  EXPECT_EQ(decodificarCampo(campo), "");
  campo = "clave;";
  // Only the full pair counts as an ending: a ";" followed by a blank stays in the value.
  EXPECT_EQ(decodificarCampo(campo), "clave;");
}

TEST(HastaLaBarra, KeepsTheSemicolonOrTheWholeField) {
  records::Text<10> campo;
  codificarCampo(campo, "3306");
  EXPECT_EQ(hastaLaBarra(campo), "3306;");
  campo = "ab|cd;|";
  // The cut is at the first bar, whether or not it belongs to an ending. With no bar, as below,
  // the six padding blanks come back too.
  EXPECT_EQ(hastaLaBarra(campo), "ab");
  campo = "3306";
  EXPECT_EQ(hastaLaBarra(campo), "3306      ");
}

TEST(RegistrosDeConexion, WrittenAndReadBackInKeyOrder) {
  testing::CarpetaTemporal dir;
  fs::path archivo = dir.ruta / "dblink.teskal";
  // Row 2 is handed over before row 1, so the swapped indexes below show that the reading order
  // comes from the key, not from the order of writing.
  std::vector<TeskalCONEXV2_T> escritos = {
      testing::registro("000000002", "Sucursal", "10.0.0.2"),
      testing::registro("000000001", "Principal", "año.local")};
  std::string error;
  ASSERT_TRUE(escribirRegistros(archivo, escritos, error)) << error;

  struct stat st {};
  ASSERT_EQ(::stat(archivo.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  std::vector<TeskalCONEXV2_T> leidos;
  ASSERT_EQ(leerRegistros(archivo, leidos), "00");
  ASSERT_EQ(leidos.size(), 2u);
  EXPECT_EQ(leidos[0].str(), escritos[1].str());
  EXPECT_EQ(leidos[1].str(), escritos[0].str());
  // trimmed() drops blanks only; the stored ending stays until decodificarCampo takes it out.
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
  // The file now exists with two rows and mode 0644; a write that merged rows or kept the old mode
  // would fail the checks below.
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
  // A character the file cannot hold is refused, not replaced; the "ñ" of the earlier test does
  // pass.
  EXPECT_FALSE(
      escribirRegistros(archivo, {testing::registro("000000001", "Oficina €", "a")}, error));
  EXPECT_NE(error.find("caracteres"), std::string::npos) << error;
  // Neither refusal may leave a file behind, although the first record of the duplicate pair could
  // be stored by itself.
  EXPECT_FALSE(fs::exists(archivo));
}

TEST(RegistrosDeConexion, AnotherLayoutIsNotReadAsSettings) {
  testing::CarpetaTemporal dir;
  fs::path archivo = dir.ruta / "dblink.teskal";
  // A file without records is enough: the state comes from the layout noted when it was created.
  os::KeyedFile otro(archivo, kFormatoConexionV1);
  ASSERT_EQ(otro.open(os::OpenMode::Output), "00");
  otro.close();
  std::vector<TeskalCONEXV2_T> leidos;
  EXPECT_EQ(leerRegistros(archivo, leidos), "39");
}

TEST(RegistrosDeConexion, OnlyAFileItsOwnerAloneMayChangeIsRead) {
  testing::CarpetaTemporal dir;
  fs::path archivo = dir.ruta / "dblink.teskal";
  std::string error;
  ASSERT_TRUE(escribirRegistros(archivo, {testing::registro("000000001", "A", "a")}, error));
  std::vector<TeskalCONEXV2_T> leidos;
  // None of these modes has a write bit for group or others (mask 022); that others may read, as
  // in 0644, is no obstacle. The vector is reused, so a size that stays 1 shows that a read
  // replaces its contents.
  for (mode_t modo : {0600, 0644, 0400}) {
    ::chmod(archivo.c_str(), modo);
    EXPECT_EQ(leerRegistros(archivo, leidos), "00") << std::oct << modo;
    EXPECT_EQ(leidos.size(), 1u);
  }
  // 0620 lets the group write, 0602 others, 0666 both: one such bit is enough. The rows read by
  // the loop above must be gone as well, so a caller never goes on with stale ones.
  for (mode_t modo : {0620, 0602, 0666}) {
    ::chmod(archivo.c_str(), modo);
    EXPECT_EQ(leerRegistros(archivo, leidos), "37") << std::oct << modo;
    EXPECT_TRUE(leidos.empty());
  }
  ::chmod(archivo.c_str(), 0600);
  fs::path enlace = dir.ruta / "enlace";
  fs::create_symlink(archivo, enlace);
  // The mode is back at 0600, so this 37 can only come from the link.
  EXPECT_EQ(leerRegistros(enlace, leidos), "37");
  EXPECT_EQ(leerRegistros(dir.ruta / "no-existe", leidos), "35");

  // Nor is one written through a link.
  EXPECT_FALSE(escribirRegistros(enlace, {testing::registro("000000001", "B", "b")}, error));
  EXPECT_EQ(error,
            "No se pudo escribir el archivo de conexiones " + enlace.string() + " (estado 37).");
  // Read by its real path, the target still holds "A": the refused write did not reach it.
  ASSERT_EQ(leerRegistros(archivo, leidos), "00");
  EXPECT_EQ(leidos[0].nombre.trimmed(), "A");
}

// The first-generation file: its one record "1", written whole, read as
// the settings file is.
TEST(RegistroV1, WrittenAloneUnderTheKeyOneAndReadBack) {
  testing::CarpetaTemporal dir;
  fs::path archivo = dir.ruta / "CONTAB";
  TeskalCONEX_T r;
  codificarCampo(r.driver, "");
  codificarCampo(r.servidor, "10.0.0.7");
  codificarCampo(r.clave, "s3creta");
  std::string error;
  ASSERT_TRUE(escribirRegistroV1(archivo, r, error)) << error;
  ASSERT_TRUE(escribirRegistroV1(archivo, r, error)) << error;  // replaced, not added
  std::ifstream in(archivo, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // 32 bytes of header, one byte before the record and its 401 make 434; a second record would
  // make the file longer.
  EXPECT_EQ(bytes.size(), 32u + 1 + 401);
  EXPECT_EQ(bytes.substr(0, 32), "TESKALKF000004010000000000000001");
  // Offset 32 is the byte before the record, 33 the key "1", and from 34 the driver shows the bare
  // ending of an empty value.
  EXPECT_EQ(bytes.substr(32, 2 + 3), " 1;| ");
  // The record starts at 33 and the server 101 characters into it, so resizing a field ahead of it
  // would shift this offset.
  EXPECT_EQ(bytes.substr(33 + 101, 12), "10.0.0.7;|  ");
  struct stat st {};
  ASSERT_EQ(::stat(archivo.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  TeskalCONEX_T leido;
  ASSERT_EQ(leerRegistroV1(archivo, leido, error), "00");
  EXPECT_EQ(leido.llave.str(), "1");
  EXPECT_EQ(decodificarCampo(leido.servidor), "10.0.0.7");
  EXPECT_EQ(decodificarCampo(leido.clave), "s3creta");

  // The layout is right but there is no record, so the failure is the missing key, 23, and not 39.
  os::KeyedFile(dir.ruta / "VACIO", kFormatoConexionV1).open(os::OpenMode::Output);
  EXPECT_EQ(leerRegistroV1(dir.ruta / "VACIO", leido, error), "23");
  ::chmod(archivo.c_str(), 0606);
  EXPECT_EQ(leerRegistroV1(archivo, leido, error), "37");
  EXPECT_EQ(error, "El archivo de conexiones " + archivo.string() +
                       " puede ser modificado por otros usuarios, por eso no se usa. Deje que "
                       "solo su dueño pueda modificarlo (chmod 600).");
}

// The refusal is told with the file and its reason; the same for "001".
TEST(LeerConexiones, ARefusedFileIsNamedWithItsReason) {
  testing::CarpetaTemporal dir;
  fs::path real = dir.ruta / "real";
  fs::create_directories(real);
  std::string error;
  ASSERT_TRUE(
      escribirRegistros(real / "dblink.teskal", {testing::registro("000000001", "A", "a")}, error));
  fs::path carpeta = dir.ruta / "carpeta";
  fs::create_directories(carpeta);
  fs::create_symlink(real / "dblink.teskal", carpeta / "dblink.teskal");
  ConexionLeida leida = leerConexiones({carpeta});
  EXPECT_EQ(leida.estado, ConexionLeida::Estado::Inseguro);
  EXPECT_EQ(leida.mensaje, "El archivo de conexiones " + (carpeta / "dblink.teskal").string() +
                               " es un enlace simbólico, por eso no se usa. Deje que solo su "
                               "dueño pueda modificarlo (chmod 600) e ingrese de nuevo.");

  // The first link has to go, or it would again be the one refused and "001" would not be tested.
  fs::remove(carpeta / "dblink.teskal");
  fs::create_symlink(real / "dblink.teskal", carpeta / "001");
  leida = leerConexiones({carpeta});
  EXPECT_EQ(leida.estado, ConexionLeida::Estado::Inseguro);
  EXPECT_NE(leida.mensaje.find("001 es un enlace simbólico"), std::string::npos) << leida.mensaje;
  // symlink_status looks at the name itself without following it, so even a dangling link would
  // count as a file left here.
  EXPECT_FALSE(fs::exists(fs::symlink_status(carpeta / "dblink.teskal")));

  // A skip ends the test at this point, after the link checks have already run.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  ASSERT_EQ(::chown((real / "dblink.teskal").c_str(), 65534, 65534), 0);
  // Reached directly and still with mode 0600, the file has only its owner left as a reason for
  // refusal.
  leida = leerConexiones({real});
  EXPECT_EQ(leida.estado, ConexionLeida::Estado::Inseguro);
  EXPECT_NE(leida.mensaje.find("dblink.teskal pertenece a otro usuario, por eso no se usa."),
            std::string::npos)
      << leida.mensaje;
}

}  // namespace
}  // namespace teskal::common
