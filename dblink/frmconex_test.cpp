/*
 * Drives FrmConex through the headless backend: a test queues a file name in h.files, chooses a
 * menu entry, then compares the boxes, the messages or the bytes of the file. Expected files are
 * written by the same codec the form uses, through archivoV1Con, so the tests compare whole files
 * without spelling out their layout. The files live in the fixture's temporary folder.
 */
#include "dblink/frmconex.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/session/conexion_settings.h"
#include "dblink/campos_conexion.h"
#include "dblink/dblink_test_support.h"
#include "platform/os/record_file.h"

namespace teskal::dblink {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CamposConexion and outside the unnamed one below; otherwise a failure would not print the fields
// this way.
void PrintTo(const CamposConexion& c, std::ostream* os) {
  *os << c.driver << "|" << c.servidor << "|" << c.puerto << "|" << c.basedatos << "|" << c.usuario
      << "|" << c.clave;
}

namespace {

namespace fs = std::filesystem;
namespace hl = forms::headless;

// Turns CamposConexion into files and boxes back into CamposConexion, so that a test can compare
// all six values at once.
class FrmConexTest : public DblinkTest {
 protected:
  static common::TeskalCONEX_T v1(const CamposConexion& c) {
    common::TeskalCONEX_T r;
    codificar(c, r);
    return r;
  }
  fs::path escribir(const char* nombre, const CamposConexion& c) {
    std::string error;
    const fs::path ruta = dir_.ruta / nombre;
    EXPECT_TRUE(common::escribirRegistroV1(ruta, v1(c), error)) << error;
    return ruta;
  }
  // The values are positional: their order must follow the members of CamposConexion.
  static CamposConexion cajas(const forms::Form& f) {
    return {f.combo("CboDriver").text(),  f.text("TxtServidor").text(), f.text("TxtPuerto").text(),
            f.text("TxtDataBase").text(), f.text("TxtUID").text(),      f.text("TxtPWD").text()};
  }
};

// One form goes through the whole cycle, each step starting from the boxes the previous one left.
TEST_F(FrmConexTest, OpensEditsAndSavesAFirstGenerationFile) {
  const CamposConexion contab{
      "{MySQL ODBC 5.3 Unicode Driver}", "10.0.0.7", "3307", "contab", "teskal", "s3creta"};
  const fs::path viejo = escribir("CONTAB", contab);
  auto f = h.open<FrmConex>();
  EXPECT_EQ(f->combo("CboDriver").items(),
            std::vector<std::string>(kDrivers.begin(), kDrivers.end()));
  EXPECT_EQ(f->text("TxtPWD").passwordChar(), '*');

  hl::menu(*f, "MnuAbrir");  // cancelled
  EXPECT_EQ(cajas(*f), (CamposConexion{}));
  h.files = {viejo.string()};
  hl::menu(*f, "MnuAbrir");
  EXPECT_EQ(cajas(*f), contab);
  // Counted from 0: the driver of contab is the third in kDrivers.
  EXPECT_EQ(f->combo("CboDriver").listIndex(), 2);
  EXPECT_EQ(h.dialogs.back().filter, "Archivos de Conexión a Bases de Datos Teskal|*");

  // Saved under a new name: a file with the one record.
  hl::type(*f, "TxtServidor", "10.0.0.8");
  const fs::path nuevo = dir_.ruta / "NUEVO";
  h.files = {nuevo.string()};
  hl::menu(*f, "MnuSalvar");
  CamposConexion cambiado = contab;
  cambiado.servidor = "10.0.0.8";
  // archivoV1Con writes its own file, "esperado001", so the one under test is not disturbed.
  EXPECT_EQ(bytes(nuevo), archivoV1Con(v1(cambiado)));
  // Over the file it came from: its record replaced.
  h.files = {viejo.string()};
  hl::menu(*f, "MnuSalvar");
  EXPECT_EQ(bytes(viejo), bytes(nuevo));
  EXPECT_TRUE(h.messages.empty());

  // A file without the record "1" leaves the boxes as they are.
  const fs::path vacio = dir_.ruta / "VACIO";
  // The temporary is destroyed at the end of the statement, before the form opens the file, and
  // leaves a keyed file with no records.
  os::KeyedFile(vacio, common::kFormatoConexionV1).open(os::OpenMode::Output);
  h.files = {vacio.string()};
  hl::menu(*f, "MnuAbrir");
  EXPECT_EQ(cajas(*f), cambiado);
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmConexTest, ADriverOffTheListAndEmptyBoxesAreSavedAsTheyStand) {
  const CamposConexion otro{"{MariaDB ODBC 3.1 Driver}", "db", "", "", "", ""};
  const fs::path viejo = escribir("OTRO", otro);
  auto f = h.open<FrmConex>();
  h.files = {viejo.string()};
  hl::menu(*f, "MnuAbrir");
  EXPECT_EQ(f->combo("CboDriver").text(), "{MariaDB ODBC 3.1 Driver}");
  EXPECT_EQ(f->combo("CboDriver").listIndex(), -1);
  const fs::path copia = dir_.ruta / "COPIA";
  h.files = {copia.string()};
  hl::menu(*f, "MnuSalvar");
  // Opening and saving without an edit must give back the same bytes, empty fields included.
  EXPECT_EQ(bytes(copia), bytes(viejo));

  auto limpio = h.open<FrmConex>();
  const fs::path blanco = dir_.ruta / "BLANCO";
  h.files = {blanco.string()};
  hl::menu(*limpio, "MnuSalvar");
  common::TeskalCONEX_T r;
  // The key is set by hand here, though neither v1 nor salvarArchivo sets it; the two files must
  // still match.
  r.llave = "1";
  // An empty value is stored as its terminator alone: ";" in position 0 and "|" in position 1, the
  // rest of the field as a new record has it.
  for (char32_t* campo :
       {r.driver.c, r.servidor.c, r.puerto.c, r.basedatos.c, r.usuario.c, r.clave.c}) {
    campo[0] = U';';
    campo[1] = U'|';
  }
  EXPECT_EQ(bytes(blanco), archivoV1Con(r));
}

// A file that is there but holds no first-generation connection (a settings
// file, one others may change) is not written over.
TEST_F(FrmConexTest, AFileThatIsNoConnectionIsNotWrittenOver) {
  const fs::path ajustes = dir_.ruta / "dblink.teskal";
  std::string error;
  ASSERT_TRUE(
      common::escribirRegistros(ajustes, {testing::registro("000000001", "A", "a")}, error));
  // This one is a valid first-generation file; what makes it refused is the 0666 mode set next,
  // which lets group and others write.
  const fs::path ajeno = escribir("AJENO", {"", "x", "", "", "", ""});
  ::chmod(ajeno.c_str(), 0666);
  const struct {
    fs::path archivo;
    std::string mensaje;
  } casos[] = {
      {ajustes,
       "El archivo " + ajustes.string() + " no es un archivo de conexión de la versión 1."},
      {ajeno, "El archivo de conexiones " + ajeno.string() +
                  " puede ser modificado por otros usuarios, por eso no se usa. Deje que solo su "
                  "dueño pueda modificarlo (chmod 600)."},
  };
  auto f = h.open<FrmConex>();
  hl::type(*f, "TxtServidor", "nuevo");
  // Each file is tried for saving and then for opening. Both give the same message, but saving
  // adds that nothing was saved, and neither may change the file or the boxes.
  for (const auto& c : casos) {
    const std::string antes = bytes(c.archivo);
    h.messages.clear();
    h.files = {c.archivo.string()};
    hl::menu(*f, "MnuSalvar");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje + " No se guardó la conexión.");
    EXPECT_EQ(bytes(c.archivo), antes);
    h.files = {c.archivo.string()};
    hl::menu(*f, "MnuAbrir");
    // Uses back() because the message from the save is still first in the list.
    EXPECT_EQ(h.messages.back().text, c.mensaje);
    EXPECT_EQ(f->text("TxtServidor").text(), "nuevo");
  }
}

TEST_F(FrmConexTest, TheDriversComeFromTheListBesideTheProgram) {
  // Four lines give two drivers: the "\r" and the final blanks are dropped, and the empty and
  // blank lines skipped. The stream closes with the statement, in time for the constructor of the
  // form, which fills the list.
  std::ofstream(carpetas_.programa / "LISTADRIVERS.TXT")
      << "{MariaDB ODBC 3.1 Driver}\r\n\n  \n{SQL Server}  \n";
  auto f = h.open<FrmConex>();
  EXPECT_EQ(f->combo("CboDriver").items(),
            (std::vector<std::string>{"{MariaDB ODBC 3.1 Driver}", "{SQL Server}"}));
}

}  // namespace
}  // namespace teskal::dblink
