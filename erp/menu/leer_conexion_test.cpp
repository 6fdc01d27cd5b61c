/*
 * Runs the session-start code against settings files written into temporary folders and compares
 * what it leaves in the session's records, the message list and the menu form. A test writes one
 * or more files, calls LEER_CONEXION to fill elegida_ and the records, and may then call
 * ARMAR_CONEXION_USUARIO, which needs that elegida_ to build the two texts again. The records are
 * reached through global accessors, so they outlive a test, and the fixture resets them before
 * each one. The later tests derive from the same fixture to start from the older file "001", and
 * the last ones cover starts that choose no connection.
 */
#include "erp/menu/leer_conexion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/fe/programas.h"
#include "common/session/conexion_settings.h"
#include "common/session/session_records.h"
#include "platform/data/connection_text.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/record_codec.h"
#include "tests/support/connection_test_support.h"

namespace teskal::erp {
namespace {

namespace fs = std::filesystem;
using forms::headless::Headless;

// The options that end a text when everything fits: 9 + 31 + 27 = 67 characters. Options are
// dropped from this end when a text passes 200, so the long-text tests spell out the shorter
// ending instead.
const std::string kFinal = "OPTION=3;default command timeout=900000; Connection Timeout=900000;";

// Gives each test its own folders, a headless menu form and known record contents. The two texts
// start as "previo" rather than blank, so a test can tell a record that was left alone from one
// that was cleared. The environment variable is unset because it renames the image bank, and the
// expected texts carry the default name.
class LeerConexionTest : public ::testing::Test {
 protected:
  LeerConexionTest() : carpetas_(dir_.ruta) {
    conexionAdo().texto = "previo";
    conexionImg().texto = "previo";
    unsetenv("TESKAL_BANCO_IMAGENES");
    conexionOtros().clear();
    linkageConexion().clear();
    linkageBd().clear();
    menu_ = h_.open<forms::Form>("MNUCTB");
  }

  // ASSERT_TRUE needs a function returning void, and a failure here leaves only this helper: the
  // calling test goes on, with the failure recorded.
  void escribir(const fs::path& carpeta, const std::vector<common::TeskalCONEXV2_T>& registros) {
    std::string error;
    ASSERT_TRUE(common::escribirRegistros(carpeta / "dblink.teskal", registros, error)) << error;
  }

  // Reads the settings of the program folder holding just this record.
  bool leerSolo(const common::TeskalCONEXV2_T& r) {
    // The config folder is tried before this one, so the record is reached only while no settings
    // file exists there.
    escribir(carpetas_.programa, {r});
    return LEER_CONEXION(*menu_, elegida_);
  }

  // A slot as one string of 52 characters, the value padded to 50 and then its two-digit length,
  // so one comparison checks the padding and the count together.
  static std::string ranura(const VALOR_CONEXION_T& s) { return s.valor.str() + s.largo.str(); }
  static std::string blancos(std::size_t n) { return std::string(n, ' '); }

  // Declared before carpetas_, which is built from its path: members are initialised in the order
  // of declaration, whatever the constructor's list says.
  teskal::testing::CarpetaTemporal dir_;
  testing::CarpetasDeSesion carpetas_;
  // Comes before menu_, since the constructor opens the form through it.
  Headless h_;
  std::shared_ptr<forms::Form> menu_;
  CONEXION_ELEGIDA_T elegida_;
};

// The plain case: a record stored in the usual form fills every record, without a message and with
// the menu left open.
TEST_F(LeerConexionTest, BuildsEveryRecordFromTheActiveConnection) {
  ASSERT_TRUE(leerSolo(testing::registro("000000001", "Oficina principal", "srv1")));

  const std::string esperado =
      "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=srv1;PORT=3306;DATABASE=contab;UID=teskal;"
      "PWD=secreta;" +
      kFinal;
  // The text is 161 characters long here, 94 up to the password and 67 of options, so nothing is
  // dropped and only the padding to 200 has to be trimmed.
  EXPECT_EQ(conexionAdo().texto.trimmed(), esperado);
  // The image bank's own database on the same server and account.
  EXPECT_EQ(conexionImg().texto.trimmed(),
            "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=srv1;PORT=3306;DATABASE=teskal_imagebank;"
            "UID=teskal;PWD=secreta;" +
                kFinal);
  EXPECT_EQ(linkageConexion().nombre.str(), "Oficina principal" + blancos(83));
  // The field holds "contab;|". LEER_CONEXION turns the ending pair into two blanks, which leaves
  // 6 characters and 94 blanks in the 100 positions.
  EXPECT_EQ(linkageBd().basedatos.str(), "contab" + blancos(94));
  const CONEXION_OTROS_T& o = conexionOtros();
  // The stored "srv1;|" counts 6 characters; less the two of the ending that gives a length of 4,
  // and 46 blanks fill the value.
  EXPECT_EQ(ranura(o.servidor), "srv1" + blancos(46) + "04");
  EXPECT_EQ(ranura(o.puerto), "3306" + blancos(46) + "04");
  EXPECT_EQ(ranura(o.basedatos), "contab" + blancos(44) + "06");
  EXPECT_EQ(ranura(o.usuario), "teskal" + blancos(44) + "06");
  EXPECT_EQ(ranura(o.clave), "secreta" + blancos(43) + "07");
  EXPECT_TRUE(h_.messages.empty());
  EXPECT_TRUE(menu_->isOpen());

  // The data layer takes the text as the file gave it.
  auto texto = data::parseConnectionText(conexionAdo().str());
  EXPECT_EQ(texto.server, "srv1");
  EXPECT_EQ(texto.port, 3306u);
  EXPECT_EQ(texto.database, "contab");
  EXPECT_EQ(texto.password, "secreta");
}

TEST_F(LeerConexionTest, FirstActiveRecordInKeyOrder) {
  // Written out of key order, with the lowest key inactive. Taking the first record written would
  // give "tres" and the lowest key alone would give "uno", so only the intended rule gives "dos".
  escribir(carpetas_.programa, {testing::registro("000000003", "tres", "s3"),
                                testing::registro("000000001", "uno", "s1", false),
                                testing::registro("000000002", "dos", "s2")});
  ASSERT_TRUE(LEER_CONEXION(*menu_, elegida_));
  EXPECT_EQ(linkageConexion().nombre.trimmed(), "dos");
  EXPECT_EQ(elegida_.registro.llave.str(), "000000002");
  EXPECT_EQ(elegida_.archivo, carpetas_.programa / "dblink.teskal");
}

// Fields stored otherwise than DBLINK stores them, and what each gives.
TEST_F(LeerConexionTest, FieldEdgeCases) {
  // Sets one field, named by a pointer to member, in an otherwise ordinary record. The value is
  // assigned as it stands, so a case decides for itself whether the ";|" ending is there.
  auto conCampo = [](auto campo, auto valor) {
    common::TeskalCONEXV2_T r = testing::registro("000000001", "x", "srv1");
    (r.*campo) = valor;
    return r;
  };
  const std::string inicio = "DRIVER={MariaDB ODBC 3.1 Driver};";
  struct Caso {
    const char* nombre;
    common::TeskalCONEXV2_T registro;
    std::string texto;  // CONEXION-ADO, all 200 characters
    std::string slot;   // the CONEXION-OTROS slot of the field
    int cual;           // 0 server, 1 port, 3 user, 4 password
  };
  // What follows the port in the server and port cases. Cases that change the user or the password
  // write their text out in full.
  const std::string resto = "DATABASE=contab;UID=teskal;PWD=secreta;" + kFinal;
  // The record pads its text with blanks to 200 characters, and the comparison is made on the full
  // width, so the expected text is padded likewise.
  auto recortar = [](std::string s) {
    s.resize(200, ' ');
    return s;
  };
  // The text and the slot read a field by different rules. The text stops at the first "|" and
  // drops one closing ";"; the slot takes the counted length less 2, or 2 less the count when that
  // is under 2. So "ab|cd;|" gives "ab" in the text but "ab|cd", length 5, in the slot, and a
  // blank password counts 0 and gives length 2. A port such as "33;06" is not wholly a number, so
  // it moves to the head of the options, after PWD. With the 60-character server the text would be
  // 217 characters; dropping the last option leaves 190.
  Caso casos[] = {
      {"puerto ;|", conCampo(&common::TeskalCONEXV2_T::puerto, ";|"),
       recortar(inicio + "SERVER=srv1;PORT=3306;" + resto), "3306" + blancos(46) + "04", 1},
      {"puerto en blanco", conCampo(&common::TeskalCONEXV2_T::puerto, ""),
       recortar(inicio + "SERVER=srv1;PORT=3306;" + resto), "3306" + blancos(46) + "04", 1},
      {"puerto 3307", conCampo(&common::TeskalCONEXV2_T::puerto, "3307;|"),
       recortar(inicio + "SERVER=srv1;PORT=3307;" + resto), "3307" + blancos(46) + "04", 1},
      {"usuario vacío", conCampo(&common::TeskalCONEXV2_T::usuario, ";|"),
       recortar(inicio + "SERVER=srv1;PORT=3306;DATABASE=contab;UID=;PWD=secreta;" + kFinal),
       blancos(50) + "00", 3},
      {"clave en blanco sin ;|", conCampo(&common::TeskalCONEXV2_T::clave, ""),
       recortar(inicio + "SERVER=srv1;PORT=3306;DATABASE=contab;UID=teskal;PWD=;" + kFinal),
       blancos(50) + "02", 4},
      {"servidor sin ;|", conCampo(&common::TeskalCONEXV2_T::servidor, "srv"),
       recortar(inicio + "SERVER=srv;PORT=3306;" + resto), "s" + blancos(49) + "01", 0},
      {"barra dentro", conCampo(&common::TeskalCONEXV2_T::servidor, "ab|cd;|"),
       recortar(inicio + "SERVER=ab;PORT=3306;" + resto), "ab|cd" + blancos(45) + "05", 0},
      // A value holding ";" or braces stays that one value.
      {"clave con ;", conCampo(&common::TeskalCONEXV2_T::clave, "p;SOCKET=/tmp/s;;|"),
       recortar(inicio +
                "SERVER=srv1;PORT=3306;DATABASE=contab;UID=teskal;PWD={p;SOCKET=/tmp/s;};" +
                kFinal),
       "p;SOCKET=/tmp/s;" + blancos(34) + "16", 4},
      {"servidor con ;", conCampo(&common::TeskalCONEXV2_T::servidor, "srv;UID=root;|"),
       recortar(inicio + "SERVER={srv;UID=root};PORT=3306;" + resto),
       "srv;UID=root" + blancos(38) + "12", 0},
      {"puerto que no es número", conCampo(&common::TeskalCONEXV2_T::puerto, "33;06;|"),
       recortar(inicio + "SERVER=srv1;DATABASE=contab;UID=teskal;PWD=secreta;PORT={33;06};" +
                kFinal),
       "33;06" + blancos(45) + "05", 1},
      // Beyond 200 characters the last settings are left out whole.
      {"servidor de 60", conCampo(&common::TeskalCONEXV2_T::servidor, std::string(60, 'x') + ";|"),
       recortar(inicio + "SERVER=" + std::string(60, 'x') +
                ";PORT=3306;DATABASE=contab;UID=teskal;PWD=secreta;OPTION=3;"
                "default command timeout=900000;"),
       std::string(48, 'x') + blancos(2) + "48", 0},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    conexionOtros().clear();
    ASSERT_TRUE(leerSolo(c.registro));
    EXPECT_EQ(conexionAdo().texto.str(), c.texto);
    // In the order that Caso::cual counts: server, port, database, user, password.
    const VALOR_CONEXION_T* slots[] = {&conexionOtros().servidor, &conexionOtros().puerto,
                                       &conexionOtros().basedatos, &conexionOtros().usuario,
                                       &conexionOtros().clave};
    EXPECT_EQ(ranura(*slots[c.cual]), c.slot);
    // These are the cases whose values may carry text that looks like a keyword. Reading the text
    // back shows that "srv;UID=root" did not replace the user and that "p;SOCKET=/tmp/s;" set no
    // socket.
    if (c.cual == 0 || c.cual == 4) {
      auto texto = data::parseConnectionText(conexionAdo().str());
      EXPECT_TRUE(texto.socket.empty());
      EXPECT_EQ(texto.user, "teskal");
      EXPECT_EQ(texto.database, "contab");
    }
  }
}

TEST_F(LeerConexionTest, DefaultPortIsWrittenIntoTheChosenRecord) {
  common::TeskalCONEXV2_T r = testing::registro("000000001", "x", "srv1");
  r.puerto = ";|";
  ASSERT_TRUE(leerSolo(r));
  // The default replaces ";|" in the copy kept for the session start, ending included, so code
  // that reads this record later sees the port actually used. The field is 10 wide: 6 characters
  // and 4 blanks.
  EXPECT_EQ(elegida_.registro.puerto.str(), "3306;|    ");
}

// "DRIVER=" and the driver as the settings file stores it, braces or none.
TEST_F(LeerConexionTest, TheDriverGoesInAsStored) {
  // ponerDriver takes the braces off and notes in driverBraced that they were there, and the
  // writer puts them back only then. Both forms must therefore come out as they went in.
  for (const std::string guardado : {"{MariaDB ODBC 3.1 Driver}", "MariaDB ODBC 3.1 Driver"}) {
    SCOPED_TRACE(guardado);
    common::TeskalCONEXV2_T r = testing::registro("000000001", "x", "srv1");
    common::codificarCampo(r.driver, guardado);
    ASSERT_TRUE(leerSolo(r));
    const std::string inicio = "DRIVER=" + guardado + ";SERVER=srv1;";
    EXPECT_EQ(conexionAdo().texto.trimmed().substr(0, inicio.size()), inicio);
  }
}

// With a 98-character database the full text would be 253 characters. Dropping the connection
// timeout leaves 226, still too long; dropping the command timeout as well leaves 195, and 5
// blanks fill the record. At least one option is always kept by that loop.
TEST_F(LeerConexionTest, LongTextsAreCutAt200) {
  common::TeskalCONEXV2_T r = testing::registro("000000001", "x", "srv1");
  common::codificarCampo(r.basedatos, std::string(98, 'd'));
  ASSERT_TRUE(leerSolo(r));
  // The timeouts do not fit: they are left out whole, so the text stays readable.
  std::string esperado =
      "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=srv1;PORT=3306;DATABASE=" + std::string(98, 'd') +
      ";UID=teskal;PWD=secreta;OPTION=3;";
  esperado.resize(200, ' ');
  EXPECT_EQ(conexionAdo().texto.str(), esperado);
  // The bank's text names its own, short database: it keeps its timeouts.
  EXPECT_EQ(conexionImg().texto.trimmed(),
            "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=srv1;PORT=3306;DATABASE=teskal_imagebank;"
            "UID=teskal;PWD=secreta;" +
                kFinal);
  // The password stands near the end of the text, so reading it back whole shows that the
  // shortening took only options.
  EXPECT_EQ(data::parseConnectionText(conexionAdo().str()).password, "secreta");
  // The slot keeps 48 characters.
  EXPECT_EQ(ranura(conexionOtros().basedatos), std::string(48, 'd') + "  48");
}

TEST_F(LeerConexionTest, DatabaseNameLosesEveryEndingPair) {
  common::TeskalCONEXV2_T r = testing::registro("000000001", "x", "srv1");
  // An ending pair in the middle of the name. Each pair becomes two blanks and nothing moves left,
  // so the 10 characters turn into "con", two blanks, "tab" and blanks to the end.
  r.basedatos = "con;|tab;|";
  ASSERT_TRUE(leerSolo(r));
  EXPECT_EQ(linkageBd().basedatos.str(), "con  tab" + blancos(92));
}

TEST_F(LeerConexionTest, AfterLoginTheUserAndPasswordAreTheLogins) {
  ASSERT_TRUE(leerSolo(testing::registro("000000001", "x", "srv1")));
  // Both are kept from before the login. After it the image bank's text must differ, since its
  // account changes, while the slots must still hold the file's account.
  const std::string img = conexionImg().texto.str();
  const std::string otros = conexionOtros().str();
  struct Caso {
    const char* usuario;
    const char* clave;
    const char* esperado;
    const char* usuarioTomado;
    const char* claveTomada;
  } casos[] = {
      {"ana", "clave1", "UID=ana;PWD=clave1;", "ana", "clave1"},
      // Each value up to its first blank.
      {"ana maria", "x y", "UID=ana;PWD=x;", "ana", "x"},
      {"", "", "UID=;PWD=;", "", ""},
      {"ana", "x;SOCKET=/tmp/otro", "UID=ana;PWD={x;SOCKET=/tmp/otro};", "ana",
       "x;SOCKET=/tmp/otro"},
      {"ana", "a}b{", "UID=ana;PWD={a}}b{};", "ana", "a}b{"},
  };
  // The connection is read once, before the loop. Each call takes the account afresh from
  // LINKAGE-BD and the rest from the unchanged elegida_, so no case depends on the one before. In
  // the last case "a}b{" is written as "{a}}b{}": the value is put in braces and its own closing
  // brace is doubled, which the reader undoes.
  for (const auto& c : casos) {
    linkageBd().usuario = c.usuario;
    linkageBd().clave = c.clave;
    ARMAR_CONEXION_USUARIO(elegida_);
    EXPECT_EQ(conexionAdo().texto.trimmed(),
              "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=srv1;PORT=3306;DATABASE=contab;" +
                  std::string(c.esperado) + kFinal);
    // A value stays one value: it adds no keyword.
    auto texto = data::parseConnectionText(conexionAdo().str());
    EXPECT_EQ(texto.user, c.usuarioTomado);
    EXPECT_EQ(texto.password, c.claveTomada);
    EXPECT_TRUE(texto.socket.empty());
    EXPECT_EQ(texto.server, "srv1");
    // The image bank goes on the user's account too: the file's is the login
    // account. Its database is the bank's, as the setting names it.
    auto banco = data::parseConnectionText(conexionImg().str());
    EXPECT_EQ(banco.database, "teskal_imagebank");
    EXPECT_EQ(banco.user, texto.user);
    EXPECT_EQ(banco.password, c.claveTomada);
    EXPECT_EQ(banco.server, "srv1");
    // And the outside programs (signer, authority's client): never the
    // file's account, which reads no table.
    const auto programas = common::fe::conexionJava();
    EXPECT_EQ(programas.direccion, "jdbc:mysql://srv1:3306/contab");
    EXPECT_EQ(programas.usuario, c.usuarioTomado);
    EXPECT_EQ(programas.clave, c.claveTomada);
  }
  // Checked after the loop, when img still holds the text built with the file's account.
  EXPECT_NE(conexionImg().texto.str(), img);
  EXPECT_EQ(conexionOtros().str(), otros);
  // Another bank named by the setting (each test suite has its own).
  setenv("TESKAL_BANCO_IMAGENES", "banco_otro", 1);
  // The bank's name is looked up at each call, so a changed setting shows at once. The variable
  // belongs to the whole process and is unset right after the call.
  ARMAR_CONEXION_USUARIO(elegida_);
  unsetenv("TESKAL_BANCO_IMAGENES");
  EXPECT_EQ(data::parseConnectionText(conexionImg().str()).database, "banco_otro");
  // The bank's name is put into a copy of the chosen record, so neither the session's own text nor
  // the database name in LINKAGE-BD follows it.
  EXPECT_EQ(data::parseConnectionText(conexionAdo().str()).database, "contab");
  EXPECT_EQ(linkageBd().basedatos.trimmed(), "contab");

  // A default value has elegida false, the state left by a start that chose nothing. Both texts
  // held a connection until here and must be blanked, not kept.
  ARMAR_CONEXION_USUARIO(CONEXION_ELEGIDA_T{});
  EXPECT_TRUE(conexionAdo().texto.isBlank());
  EXPECT_TRUE(conexionImg().texto.isBlank());
}

TEST_F(LeerConexionTest, FoldersAreTriedInOrderAndNeverTheCurrentOne) {
  // All three folders hold a valid file, and the connection name tells which one was read.
  escribir(carpetas_.usuario, {testing::registro("000000001", "usuario", "s")});
  escribir(carpetas_.programa, {testing::registro("000000001", "programa", "s")});
  escribir(carpetas_.config, {testing::registro("000000001", "config", "s")});
  for (const auto& [carpeta, nombre] :
       {std::pair{carpetas_.config, "config"}, std::pair{carpetas_.programa, "programa"},
        std::pair{carpetas_.usuario, "usuario"}}) {
    ASSERT_TRUE(LEER_CONEXION(*menu_, elegida_));
    EXPECT_EQ(linkageConexion().nombre.trimmed(), nombre);
    // Removing the file just read is what lets the next round reach the following folder. After
    // the last round none of the three has a settings file.
    fs::remove(carpeta / "dblink.teskal");
  }

  teskal::testing::CarpetaTemporal actual;
  escribir(actual.ruta, {testing::registro("000000001", "actual", "s")});
  // The current folder belongs to the whole process. It is put back before the result is checked,
  // which is why the result waits in a variable.
  fs::path antes = fs::current_path();
  fs::current_path(actual.ruta);
  bool leida = LEER_CONEXION(*menu_, elegida_);
  fs::current_path(antes);
  EXPECT_FALSE(leida);
  EXPECT_EQ(h_.messages.back().text, "No existe registro de Conexión ADO!");
}

// The first-generation file "001", in the program folder.
class ConversionTest : public LeerConexionTest {
 protected:
  fs::path v1() const { return carpetas_.programa / "001"; }

  // Its one record under `llave`; none when it is blank.
  void escribirV1(const char* llave = "1") {
    // Opening for output creates the file, so a blank key leaves a valid file with no records in
    // it.
    os::KeyedFile f(v1(), common::kFormatoConexionV1);
    ASSERT_EQ(f.open(os::OpenMode::Output), "00");
    if (*llave) {
      common::TeskalCONEX_T r;
      r.llave = llave;
      common::codificarCampo(r.driver, "{MySQL ODBC 8.0 Unicode Driver}");
      common::codificarCampo(r.servidor, "viejo");
      common::codificarCampo(r.puerto, "");
      common::codificarCampo(r.basedatos, "contab");
      common::codificarCampo(r.usuario, "usr");
      common::codificarCampo(r.clave, "pw");
      ASSERT_EQ(f.write(*os::encodeRecord(r)), "00");
    }
    // Closed here so that LEER_CONEXION opens a finished file.
    f.close();
  }

  // Read as raw bytes, to show that a conversion leaves the old file exactly as it was.
  static std::string contenido(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(ConversionTest, FirstGenerationFileBecomesTheSettingsFile) {
  escribirV1();
  const std::string antes = contenido(v1());
  ASSERT_TRUE(LEER_CONEXION(*menu_, elegida_));

  std::vector<common::TeskalCONEXV2_T> registros;
  // The new file is read back directly, because LEER_CONEXION's copy may already differ from it:
  // the port is ";|" on disk and "3306;|" in the chosen record.
  ASSERT_EQ(common::leerRegistros(carpetas_.programa / "dblink.teskal", registros), "00");
  ASSERT_EQ(registros.size(), 1u);
  const common::TeskalCONEXV2_T& r = registros[0];
  EXPECT_EQ(r.llave.str(), "000000001");
  EXPECT_EQ(r.nombre.str(), "ACTUALIZADO" + blancos(89));
  EXPECT_EQ(r.activo.str(), "1");
  EXPECT_EQ(r.servidor.trimmed(), "viejo;|");
  EXPECT_EQ(r.puerto.trimmed(), ";|");  // the default port goes only into the chosen record
  EXPECT_EQ(r.clave.trimmed(), "pw;|");
  EXPECT_EQ(contenido(v1()), antes);

  EXPECT_EQ(linkageConexion().nombre.str(), "ACTUALIZADO" + blancos(89));
  EXPECT_EQ(conexionAdo().texto.trimmed(),
            "DRIVER={MySQL ODBC 8.0 Unicode Driver};SERVER=viejo;PORT=3306;DATABASE=contab;"
            "UID=usr;PWD=pw;" +
                kFinal);

  // Without the settings file the next start converts again.
  fs::remove(carpetas_.programa / "dblink.teskal");
  // The old file is still there, so removing the settings file is enough to bring the conversion
  // back, again without a message.
  ASSERT_TRUE(LEER_CONEXION(*menu_, elegida_));
  EXPECT_TRUE(fs::exists(carpetas_.programa / "dblink.teskal"));
  EXPECT_TRUE(h_.messages.empty());
}

// A first-generation file without its record "1" (empty, or another key
// only) converts all the same, with blank values, and tells nothing.
TEST_F(ConversionTest, WithoutItsRecordOneBlankValuesAreConverted) {
  // The blank key writes no record at all, and "2" writes one under a key the conversion does not
  // take.
  for (const char* llave : {"", "2"}) {
    SCOPED_TRACE(llave);
    // Without this the second round would read the settings file made by the first and convert
    // nothing. On the first round there is no file, which fs::remove accepts.
    fs::remove(carpetas_.programa / "dblink.teskal");
    escribirV1(llave);
    h_.messages.clear();
    // A fresh value, so that the flag checked below can only have been set by this call.
    CONEXION_ELEGIDA_T elegida;
    ASSERT_TRUE(LEER_CONEXION(*menu_, elegida));
    EXPECT_TRUE(h_.messages.empty());
    EXPECT_TRUE(menu_->isOpen());
    std::vector<common::TeskalCONEXV2_T> registros;
    ASSERT_EQ(common::leerRegistros(carpetas_.programa / "dblink.teskal", registros), "00");
    ASSERT_EQ(registros.size(), 1u);
    const common::TeskalCONEXV2_T& r = registros[0];
    EXPECT_EQ(r.llave.str(), "000000001");
    EXPECT_EQ(r.nombre.str(), "ACTUALIZADO" + blancos(89));
    EXPECT_EQ(r.activo.str(), "1");
    // The fields are wholly blank, without even the ";|" that an empty port keeps when record "1"
    // exists.
    EXPECT_TRUE(r.driver.isBlank() && r.servidor.isBlank() && r.puerto.isBlank() &&
                r.basedatos.isBlank() && r.usuario.isBlank() && r.clave.isBlank());
    EXPECT_TRUE(elegida.elegida);
    EXPECT_EQ(linkageConexion().nombre.str(), "ACTUALIZADO" + blancos(89));
  }
}

TEST_F(ConversionTest, AFirstGenerationFileOthersMayWriteIsRefused) {
  escribirV1();
  ::chmod(v1().c_str(), 0666);
  // The permission rule covers the old file too, and it stops the start before anything is
  // converted: no settings file appears.
  EXPECT_FALSE(LEER_CONEXION(*menu_, elegida_));
  EXPECT_NE(h_.messages.back().text.find("puede ser modificado por otros usuarios"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(carpetas_.programa / "dblink.teskal"));
}

// Every way of choosing no connection: a message, the menu asked to close,
// and none of the records written.
TEST_F(LeerConexionTest, NoConnectionTellsWhyAndClosesTheMenu) {
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
    std::string texto;  // part of the message
    std::string titulo;
    int estilo;
  };
  // The config folder is the first one tried, so a file here decides the outcome.
  const fs::path archivo = carpetas_.config / "dblink.teskal";
  // With no file the message box is called with its text alone, hence the title "Teskal" and style
  // 0; the other outcomes pass their own title and the critical style, 16. Write permission for
  // the group alone (0660) is refused just as 0666 is.
  Caso casos[] = {
      {"sin archivos", [] {}, "No existe registro de Conexión ADO!", "Teskal", 0},
      {"escribible por otros",
       [&] {
         escribir(carpetas_.config, {testing::registro("000000001", "x", "s")});
         ::chmod(archivo.c_str(), 0666);
       },
       "El archivo de conexiones " + archivo.string() +
           " puede ser modificado por otros usuarios, por eso no se usa.",
       "Teskal - Valida Conexión", 16},
      {"escribible por el grupo",
       [&] {
         escribir(carpetas_.config, {testing::registro("000000001", "x", "s")});
         ::chmod(archivo.c_str(), 0660);
       },
       "puede ser modificado por otros usuarios", "Teskal - Valida Conexión", 16},
      {"ilegible",
       [&] {
         // Creates a file whose layout is not that of the settings records, so opening it as
         // settings fails, and the status reaches the user in the message.
         os::KeyedFile otro(archivo, 20, 0, 9);
         otro.open(os::OpenMode::Output);
       },
       "No se pudo leer el archivo de conexiones " + archivo.string() + " (estado 39).",
       "Teskal - Valida Conexión", 16},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Each case starts without a settings file. Even the case with no files leaves an empty one
    // behind, and that would count as a file without an active record, which is no refusal.
    fs::remove(archivo);
    c.preparar();
    h_.messages.clear();
    // A refused start closes its menu, so each case needs a new one to show that it was this call
    // that closed it.
    auto menu = h_.open<forms::Form>("MNUCTB");
    CONEXION_ELEGIDA_T elegida;
    EXPECT_FALSE(LEER_CONEXION(*menu, elegida));
    EXPECT_FALSE(elegida.elegida);
    EXPECT_FALSE(menu->isOpen());
    ASSERT_EQ(h_.messages.size(), 1u);
    EXPECT_NE(h_.messages[0].text.find(c.texto), std::string::npos) << h_.messages[0].text;
    EXPECT_EQ(h_.messages[0].title, c.titulo);
    EXPECT_EQ(h_.messages[0].style, c.estilo);
    // Still the fixture's marker: the refusal returns before any record is touched.
    EXPECT_EQ(conexionAdo().texto.trimmed(), "previo");
    EXPECT_EQ(conexionImg().texto.trimmed(), "previo");
    EXPECT_TRUE(linkageConexion().nombre.isBlank());
    EXPECT_TRUE(linkageBd().basedatos.isBlank());
  }
}

// With nothing to convert the settings file is made empty; a file without an
// active record builds nothing, tells nothing and leaves the menu open.
TEST_F(LeerConexionTest, NoActiveRecordBuildsNothingAndTellsNothing) {
  const fs::path archivo = carpetas_.config / "dblink.teskal";
  // The first start finds nothing, says so and closes the menu, but leaves an empty settings file
  // in the config folder. The next start finds that file and takes the silent path instead.
  EXPECT_FALSE(LEER_CONEXION(*menu_, elegida_));
  ASSERT_EQ(h_.messages.size(), 1u);
  EXPECT_EQ(h_.messages[0].text, "No existe registro de Conexión ADO!");
  ASSERT_TRUE(fs::exists(archivo)) << "made empty";
  std::vector<common::TeskalCONEXV2_T> registros;
  EXPECT_TRUE(common::leerRegistros(archivo, registros).ok());
  EXPECT_TRUE(registros.empty());
  for (const auto& c : {carpetas_.programa, carpetas_.usuario})
    EXPECT_FALSE(fs::exists(c / "dblink.teskal"));

  // The order matters: the first case does nothing and relies on the empty file left by the call
  // above, and the second then overwrites it with one inactive record.
  const std::vector<std::function<void()>> casos = {
      [] {},  // the empty file just made
      [&] { escribir(carpetas_.config, {testing::registro("000000001", "x", "s", false)}); },
  };
  for (std::size_t i = 0; i < casos.size(); ++i) {
    SCOPED_TRACE(i);
    casos[i]();
    h_.messages.clear();
    conexionAdo().texto = "previo";
    // The first call closed menu_, so a new form is needed to show that this outcome leaves the
    // menu open.
    auto menu = h_.open<forms::Form>("MNUCTB");
    CONEXION_ELEGIDA_T elegida;
    // True means only that the start may go on. Whether a connection was chosen is told by
    // elegida.elegida, which stays false here.
    EXPECT_TRUE(LEER_CONEXION(*menu, elegida));
    EXPECT_FALSE(elegida.elegida);
    EXPECT_TRUE(menu->isOpen());
    EXPECT_TRUE(h_.messages.empty());
    EXPECT_EQ(conexionAdo().texto.trimmed(), "previo");
    EXPECT_TRUE(linkageConexion().nombre.isBlank());
  }
}

}  // namespace
}  // namespace teskal::erp
