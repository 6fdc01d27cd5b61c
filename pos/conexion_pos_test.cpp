/*
 * Checks how the terminal's connection record becomes a connection text and how its file is read.
 * The first tests work in memory: a sample record has one field changed at a time and is turned
 * into text or refused. The fixture's tests write a real file in a folder of their own and read it
 * through leerConexionPos, looking at the state as well as at the values. A record refused for its
 * content or its file's mode must give no text at all, since a partial one could connect somewhere
 * else.
 */
#include "pos/conexion_pos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "common/session/conexion_settings.h"
#include "platform/os/files.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"

using namespace teskal;
using pos::ConexionPos;
using pos::TeskalCONEX001POS_T;

namespace {

// The port is left unset on purpose: the full text expected of this record then also proves the
// 3306 put in for a blank port.
TeskalCONEX001POS_T ejemplo() {
  TeskalCONEX001POS_T r;
  r.llave = "1";
  common::codificarCampo(r.driver, "{MySQL ODBC 8.0 Unicode Driver}");
  common::codificarCampo(r.servidor, "servidor1");
  common::codificarCampo(r.basedatos, "ventas");
  common::codificarCampo(r.usuario, "pos");
  common::codificarCampo(r.clave, "s3creta");
  common::codificarCampo(r.caja, "CAJA01");
  return r;
}

// The message is handed back only to a caller that passes a pointer, so tests that look at the
// text alone can leave it out.
std::string texto(const TeskalCONEX001POS_T& r, std::string* error = nullptr) {
  std::string e;
  std::string t = pos::textoConexionPos(r, e);
  if (error) *error = e;
  return t;
}

TEST(ConnectionRecord, TheConnectionTextOfARecord) {
  EXPECT_EQ(texto(ejemplo()),
            "DRIVER={MySQL ODBC 8.0 Unicode Driver};SERVER=servidor1;PORT=3306;DATABASE=ventas;"
            "UID=pos;PWD=s3creta;OPTION=3;");

  struct Caso {
    const char* puerto;  // the field as stored
    const char* esperado;
  };
  // The last two rows give the same port, so digits stored without a terminator must read like
  // terminated ones.
  const Caso puertos[] = {
      {"", "PORT=3306;"}, {";|", "PORT=3306;"}, {"8306;|", "PORT=8306;"}, {"8306", "PORT=8306;"}};
  for (const auto& c : puertos) {
    auto r = ejemplo();
    r.puerto = c.puerto;
    EXPECT_NE(texto(r).find(c.esperado), std::string::npos) << c.puerto << ": " << texto(r);
  }

  // A password with a ";" in it cannot reach another keyword.
  auto r = ejemplo();
  common::codificarCampo(r.clave, "a;UID=root");
  EXPECT_NE(texto(r).find("PWD={a;UID=root};"), std::string::npos) << texto(r);
}

TEST(ConnectionRecord, AConnectionThatDoesNotFitIsRefusedWholeNeverCut) {
  struct Caso {
    const char* nombre;
    TeskalCONEX001POS_T registro;
  };
  auto largo = ejemplo();
  largo.driver = std::string(100, 'D');  // fills the field, no terminator
  common::codificarCampo(largo.basedatos, "ventas_sucursal_norte_2024");
  auto puerto = ejemplo();
  // The value begins with a valid number, so a conversion that stops at the first non-digit would
  // accept it as 3306.
  common::codificarCampo(puerto.puerto, "3306x");
  for (const auto& [nombre, registro] :
       {Caso{"100-character driver", largo}, Caso{"port not a number", puerto}}) {
    SCOPED_TRACE(nombre);
    std::string error;
    EXPECT_EQ(texto(registro, &error), "");
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find("s3creta"), std::string::npos) << "no password in a message";
  }
}

class ConnectionRecordFile : public ::testing::Test {
 protected:
  // The process number keeps test programs running side by side apart. Tests within one process
  // share the path, so the folder is emptied before each of them as well as after.
  void SetUp() override {
    carpeta_ =
        std::filesystem::temp_directory_path() / ("teskal-conexpos-" + std::to_string(getpid()));
    std::filesystem::remove_all(carpeta_);
    std::filesystem::create_directories(carpeta_);
  }
  void TearDown() override { std::filesystem::remove_all(carpeta_); }
  std::filesystem::path archivo() const { return carpeta_ / pos::kArchivoConexionPos; }
  // An ASSERT that fails here leaves only this helper: the calling test goes on and then fails on
  // what it reads.
  void escribir(const TeskalCONEX001POS_T& r, mode_t modo = 0600) {
    std::string imagen;
    // The image is built with the layout the reader uses, then written separately so that the test
    // can choose the file's mode.
    ASSERT_TRUE(os::KeyedFile(archivo(), pos::kFormatoConexionPos)
                    .image({*os::encodeRecord(r)}, imagen)
                    .ok());
    std::error_code ec;
    ASSERT_TRUE(os::writeFile(archivo(), imagen, ec, modo));
  }
  std::filesystem::path carpeta_;
};

TEST_F(ConnectionRecordFile, TheRegisterOfTheRecord) {
  auto r = ejemplo();
  r.caja = "CAJA01;|   ;|X";
  escribir(r);
  ConexionPos c = pos::leerConexionPos(archivo());
  ASSERT_EQ(c.estado, ConexionPos::Estado::Leida) << c.mensaje;
  // The 14 characters stored are padded to 20. Each ";|" turns into two blanks in place, so 2 + 3
  // + 2 = 7 blanks stand before the "X", which keeps its position, and 6 follow it.
  EXPECT_EQ(c.caja, "CAJA01" + std::string(7, ' ') + "X" + std::string(6, ' '));
  EXPECT_EQ(c.texto.substr(0, 7), "DRIVER=");
}

// The file byte for byte as an installer writes it (./teskal pos does so with printf).
TEST_F(ConnectionRecordFile, TheInstallersFileIsRead) {
  auto campo = [](std::string v, std::size_t ancho) {
    v += ";|";
    v.resize(ancho, ' ');
    return v;
  };
  // The last "1" of the literal is the record's key. With the seven fields after it the widths add
  // up to 1 + 100 + 90 + 10 + 100 + 50 + 50 + 20 = 421, so a changed field width must be changed
  // here too.
  const std::string bytes = "TESKALKF000004210000000000000001 1" +
                            campo("{MariaDB ODBC 3.1 Driver}", 100) + campo("127.0.0.1", 90) +
                            campo("33061", 10) + campo("teskal", 100) + campo("TeskalIngreso", 50) +
                            campo("abcDEF123", 50) + campo("CAJA01", 20);
  std::error_code ec;
  ASSERT_TRUE(os::writeFile(archivo(), bytes, ec));
  ConexionPos c = pos::leerConexionPos(archivo());
  ASSERT_EQ(c.estado, ConexionPos::Estado::Leida) << c.mensaje;
  EXPECT_EQ(c.texto,
            "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=127.0.0.1;PORT=33061;DATABASE=teskal;"
            "UID=TeskalIngreso;PWD=abcDEF123;OPTION=3;");
  EXPECT_EQ(c.caja, "CAJA01" + std::string(14, ' '));
}

TEST_F(ConnectionRecordFile, AFileOthersMayChangeIsNotUsed) {
  escribir(ejemplo(), 0666);
  // A mode given when a file is created is reduced by the process's umask, so chmod sets the write
  // bits for others outright.
  chmod(archivo().c_str(), 0666);
  ConexionPos c = pos::leerConexionPos(archivo());
  EXPECT_EQ(c.estado, ConexionPos::Estado::Rechazada);
  EXPECT_NE(c.mensaje.find("puede ser modificado por otros usuarios"), std::string::npos)
      << c.mensaje;
  EXPECT_EQ(c.texto, "");
}

TEST_F(ConnectionRecordFile, AMissingFileIsMadeEmptyAndAFileWithoutRecordOneGivesBlanks) {
  ConexionPos c = pos::leerConexionPos(archivo());
  EXPECT_EQ(c.estado, ConexionPos::Estado::SinArchivo);
  EXPECT_EQ(c.mensaje, "No existe registro de Conexión ADO!");
  EXPECT_EQ(std::filesystem::file_size(archivo()), 0u);

  // Depends on the call above, which left the empty file behind: the same path now gives Leida
  // instead of SinArchivo.
  c = pos::leerConexionPos(archivo());
  ASSERT_EQ(c.estado, ConexionPos::Estado::Leida) << "an empty file is read, and holds nothing";
  EXPECT_EQ(c.caja, std::string(20, ' '));
  EXPECT_NE(c.texto.find("SERVER=;"), std::string::npos) << c.texto;
}

}  // namespace
