/*
 * Drives the connections grid without a window, through the headless form helpers, and judges it
 * by three things: the cells, the messages shown and the bytes of the settings file. Most cases
 * write a file with the shared codec, open the form, act on TABMOV by mouse or key, and then save
 * or close. Expected files are built from records by the same codec and compared byte for byte, so
 * a change of numbering, padding or active flag shows up. The harness h keeps its messages and
 * queued answers across the forms one test opens, so loops clear or close what they leave.
 */
#include "dblink/frmmulticonex.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "common/session/conexion_settings.h"
#include "dblink/dblink_test_support.h"
#include "platform/os/record_file.h"

namespace teskal::dblink {
namespace {

namespace fs = std::filesystem;
namespace hl = forms::headless;
using forms::Grid;
using forms::mouse::kRight;
using forms::vk::kDelete;
using forms::vk::kInsert;

// Grid row 0 is the heading, so connections start at row 1 and a grid with n connections has n + 1
// rows.
class FrmMultiConexTest : public DblinkTest {
 protected:
  fs::path archivo() const { return carpetas_.config / "dblink.teskal"; }
  void escribir(const std::vector<common::TeskalCONEXV2_T>& registros) {
    std::string error;
    ASSERT_TRUE(common::escribirRegistros(archivo(), registros, error)) << error;
  }
  // Takes in the hidden columns 7 and 8 too, so comparing a whole row also checks its user and
  // password.
  static std::vector<std::string> fila(const Grid& g, int r) {
    std::vector<std::string> celdas;
    for (int c = 0; c < g.cols(); ++c) celdas.push_back(g.textMatrix(r, c));
    return celdas;
  }
  // The ticks of column 1 without the heading: element 0 is grid row 1.
  static std::vector<std::string> activas(const Grid& g) {
    std::vector<std::string> a;
    for (int r = 1; r < g.rows(); ++r) a.push_back(g.textMatrix(r, 1));
    return a;
  }
};

TEST_F(FrmMultiConexTest, TheFileIsShownInKeyOrderAndTheLastChangedRowIsSavedActive) {
  // The keys are given as 9, 2, 5 and two records are active, which a grid edited by hand can also
  // end up with. The rows must come out as 2, 5, 9.
  escribir({testing::registro("000000009", "Sucursal", "10.0.0.9", true),
            testing::registro("000000002", "  Año nuevo", "10.0.0.2", true),
            testing::registro("000000005", "Pruebas", "10.0.0.5", false)});
  auto f = h.open<frmMultiConex>();
  EXPECT_EQ(f->archivo(), archivo());
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 4);
  using F = std::vector<std::string>;
  // Column 0 is the row's place and not its key: key 000000002 shows as 1. The two blanks leading
  // the name must survive the reading.
  EXPECT_EQ(fila(g, 1), (F{"1", "1", "  Año nuevo", "{MariaDB ODBC 3.1 Driver}", "10.0.0.2", "3306",
                           "contab", "teskal", "secreta"}));
  EXPECT_EQ(fila(g, 2)[0], "2");
  EXPECT_EQ(fila(g, 2)[4], "10.0.0.5");
  EXPECT_EQ(fila(g, 3)[0], "3");
  EXPECT_TRUE(g.colHidden(7) && g.colHidden(8));
  // Both active records are ticked; the last one is the one a change clears.
  EXPECT_EQ(activas(g), (F{"1", "0", "1"}));
  EXPECT_EQ(f->filaActiva(), 3);

  // The change ticks row 2 and clears only the remembered row, 3. Row 1 was ticked by the file and
  // stays so, which is why the saved file below has two active records.
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 2, 4, "10.0.0.55"));
  EXPECT_EQ(activas(g), (F{"1", "1", "0"}));
  EXPECT_EQ(f->filaActiva(), 2);

  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Se ha actualizado el archivo de conexiones");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida actualización de registros");
  EXPECT_EQ(h.messages[0].style, 64);
  // Numbered as the grid shows them, every field as the codec writes it.
  EXPECT_EQ(bytes(archivo()),
            archivoCon({testing::registro("000000001", "  Año nuevo", "10.0.0.2", true),
                        testing::registro("000000002", "Pruebas", "10.0.0.55", true),
                        testing::registro("000000003", "Sucursal", "10.0.0.9", false)}));
  // The file holds passwords, so a save must leave it readable and writable by its owner alone.
  // The mask 0777 drops the file type bits from the mode.
  struct stat st {};
  ASSERT_EQ(::stat(archivo().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The file of the folders the main program reads: the first one that holds
// it, else beside a first-generation file, else in the first folder; a
// missing one is made empty, and a save with no rows leaves it alone.
TEST_F(FrmMultiConexTest, TheFileIsTheOneTheMainProgramReads) {
  const struct {
    const char* caso;
    const char* enPrograma;  // file in the program's folder before
    fs::path esperado;
  } casos[] = {
      {"a settings file in the program's folder", "dblink.teskal",
       carpetas_.programa / "dblink.teskal"},
      {"only a first-generation file there", "001", carpetas_.programa / "dblink.teskal"},
      {"no file at all", nullptr, carpetas_.config / "dblink.teskal"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Opening the form creates a missing file, so each pass starts by emptying both folders.
    // Otherwise the dblink.teskal made beside "001" in the second case would decide the third.
    for (const auto& d : {carpetas_.config, carpetas_.programa}) {
      fs::remove(d / "dblink.teskal");
      fs::remove(d / "001");
    }
    std::string error;
    if (c.enPrograma && std::string_view(c.enPrograma) == "001") {
      // The record's content is left at its defaults: the presence of "001" is what decides the
      // folder.
      common::TeskalCONEX_T v1;
      ASSERT_TRUE(common::escribirRegistroV1(carpetas_.programa / "001", v1, error)) << error;
    } else if (c.enPrograma) {
      ASSERT_TRUE(common::escribirRegistros(carpetas_.programa / "dblink.teskal",
                                            {testing::registro("000000001", "P", "p")}, error));
    }
    auto f = h.open<frmMultiConex>();
    EXPECT_EQ(f->archivo(), c.esperado);
    ASSERT_TRUE(f->isOpen());
    // Reading the file back with status "00" shows that it exists and is well formed even in the
    // two cases that began without one. Its record count plus the heading must match the grid.
    std::vector<common::TeskalCONEXV2_T> leidos;
    ASSERT_EQ(common::leerRegistros(c.esperado, leidos), "00");
    EXPECT_EQ(f->grid("TABMOV").rows(), static_cast<int>(leidos.size()) + 1);

    if (leidos.empty()) {
      const std::string antes = bytes(c.esperado);
      hl::click(*f, "CMD-SALVAR");
      EXPECT_TRUE(h.messages.empty());
      EXPECT_EQ(bytes(c.esperado), antes);
    }
    hl::closeBox(*f);
  }
}

TEST_F(FrmMultiConexTest, AFileOthersMayChangeIsRefusedAndLeftAsItWas) {
  escribir({testing::registro("000000001", "Principal", "10.0.0.1")});
  const std::string antes = bytes(archivo());
  ::chmod(archivo().c_str(), 0666);
  // The refusal comes while the form opens: the call still gives a form to ask, but one that is
  // not open, with the message already shown.
  auto f = h.open<frmMultiConex>();
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El archivo de conexiones " + archivo().string() +
                                    " puede ser modificado por otros usuarios, por eso no se usa. "
                                    "Deje que solo su dueño pueda modificarlo (chmod 600).");
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_EQ(bytes(archivo()), antes);
}

TEST_F(FrmMultiConexTest, InsertDeleteAndTheActiveRow) {
  escribir({testing::registro("000000001", "Principal", "10.0.0.1", true),
            testing::registro("000000002", "Sucursal", "10.0.0.2", false)});
  auto f = h.open<frmMultiConex>();
  const Grid& g = f->grid("TABMOV");
  using F = std::vector<std::string>;
  // The keyUp calls name no control, so the grid needs the focus to receive Insert and Delete.
  hl::focus(*f, "TABMOV");

  // Insert appends at the end whatever the current row, not active, with
  // the default user and no password (none is built in).
  hl::clickCell(*f, "TABMOV", 1, 2);
  hl::keyUp(*f, kInsert);
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.row(), 3);
  EXPECT_EQ(fila(g, 3), (F{"3", "0", "", "", "", "", "", "root", ""}));
  EXPECT_EQ(f->filaActiva(), 1);

  // Clearing the active row's box ticks it again; ticking another moves it.
  hl::toggleCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(activas(g), (F{"1", "0", "0"}));
  // Unlike the clearing above, this changes another row: row 1 loses its tick and row 3 becomes
  // the remembered one.
  hl::toggleCell(*f, "TABMOV", 3, 1);
  EXPECT_EQ(activas(g), (F{"0", "0", "1"}));
  EXPECT_EQ(f->filaActiva(), 3);

  // Deleting the active row leaves none; the rows are numbered again.
  hl::clickCell(*f, "TABMOV", 3, 2);
  hl::keyUp(*f, kDelete);
  hl::clickCell(*f, "TABMOV", 1, 2);
  // With rows 3 and 1 gone, what was row 2 is now row 1, and its number follows its place.
  hl::keyUp(*f, kDelete);
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(fila(g, 1)[0], "1");
  EXPECT_EQ(fila(g, 1)[2], "Sucursal");
  EXPECT_EQ(f->filaActiva(), 0);
  EXPECT_EQ(activas(g), (F{"0"}));
  // With no row remembered there is nothing to clear, so the edit just ticks the row it changed.
  hl::editCell(*f, "TABMOV", 1, 2, "Sucursal Norte");
  EXPECT_EQ(activas(g), (F{"1"}));

  // Deleting a row before a ticked one keeps that one remembered.
  hl::keyUp(*f, kInsert);
  // Ticking row 2 makes the remembered row 2. Deleting row 1 moves that connection up, so the
  // remembered number must drop to 1 or the next change would clear the wrong row.
  hl::toggleCell(*f, "TABMOV", 2, 1);
  hl::clickCell(*f, "TABMOV", 1, 2);
  hl::keyUp(*f, kDelete);
  EXPECT_EQ(f->filaActiva(), 1);
  EXPECT_EQ(activas(g), (F{"1"}));
}

// The driver's list offers the seven drivers, whatever a row holds; a driver
// is picked from it or typed, one the list does not hold too.
TEST_F(FrmMultiConexTest, TheDriverIsPickedFromTheListOrTyped) {
  escribir({testing::registro("000000001", "Principal", "10.0.0.1", true)});
  auto f = h.open<frmMultiConex>();
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.textMatrix(1, 3), "{MariaDB ODBC 3.1 Driver}");
  // The first is in the list; the other two are not. After each one the list must still hold the
  // same seven, so a typed driver goes into the cell without joining the list.
  for (const char* driver :
       {"{MySQL ODBC 5.1 Driver}", "{MariaDB ODBC 3.1 Driver}", "{Otro Driver}"}) {
    SCOPED_TRACE(driver);
    EXPECT_TRUE(hl::editCell(*f, "TABMOV", 1, 3, driver));
    EXPECT_EQ(g.textMatrix(1, 3), driver);
    std::vector<std::string> ofrecidos;
    for (const auto& [codigo, nombre] : g.colListItems(3)) ofrecidos.push_back(nombre);
    EXPECT_EQ(ofrecidos,
              (std::vector<std::string>{
                  "{MariaDB ODBC 2.0 Driver}", "{MySQL ODBC 8.0 Unicode Driver}",
                  "{MySQL ODBC 5.3 Unicode Driver}", "{MySQL ODBC 5.2 Unicode Driver}",
                  "{MySQL ODBC 5.1 Driver}", "{MySQL ODBC 3.51 Driver}", "{SQL Server}"}));
  }
}

TEST_F(FrmMultiConexTest, UserAndPasswordOfOneRowThroughTheDialog) {
  escribir({testing::registro("000000001", "Principal", "10.0.0.1", true),
            testing::registro("000000002", "Sucursal", "10.0.0.2", false)});
  auto f = h.open<frmMultiConex>();
  const Grid& g = f->grid("TABMOV");
  hl::clickCell(*f, "TABMOV", 2, 2);

  // The dialog's boxes start from the defaults; its button sets the row.
  h.popupChoices.push_back("mnuUsr");
  // Choice and script are queued before the mouse event because the dialog runs inside it: mouseUp
  // returns once the dialog has closed. The row holds "teskal" and "secreta", so finding "root"
  // and an empty password shows that the boxes do not start from the row.
  h.script("FRMUSR", [](forms::Form& u) {
    EXPECT_EQ(u.caption(), "Actualizar Usuario y Contraseña");
    EXPECT_EQ(u.text("txtUsr").text(), "root");
    EXPECT_EQ(u.text("txtPwd").text(), "");
    EXPECT_EQ(u.text("txtPwd").passwordChar(), '*');
    hl::type(u, "txtUsr", "contador");
    hl::type(u, "txtPwd", "nueva clave");
    hl::click(u, "cmdOk");
  });
  hl::mouseUp(*f, "TABMOV", kRight);
  EXPECT_EQ(h.popups, std::vector<std::string>{"popup1"});
  EXPECT_EQ(g.textMatrix(2, 7), "contador");
  EXPECT_EQ(g.textMatrix(2, 8), "nueva clave");
  EXPECT_EQ(g.textMatrix(1, 7), "teskal");
  EXPECT_EQ(g.textMatrix(1, 8), "secreta");

  // Closed by its frame, the dialog changes nothing.
  h.popupChoices.push_back("mnuUsr");
  // The script types but never presses cmdOk, so the typed user must not reach the row.
  h.script("FRMUSR", [](forms::Form& u) { hl::type(u, "txtUsr", "otro"); });
  hl::mouseUp(*f, "TABMOV", kRight);
  EXPECT_EQ(h.count("FRMUSR"), 2);
  EXPECT_EQ(g.textMatrix(2, 7), "contador");
  EXPECT_EQ(g.textMatrix(2, 8), "nueva clave");

  // On the heading row there is no connection to change.
  hl::clickCell(*f, "TABMOV", 0, 2);
  h.popupChoices.push_back("mnuUsr");
  hl::mouseUp(*f, "TABMOV", kRight);
  // The count covers the whole test, so staying at 2 means that the command opened no third
  // dialog.
  EXPECT_EQ(h.count("FRMUSR"), 2);

  hl::click(*f, "CMD-SALVAR");
  // Row 2 is expected inactive although its user and password changed: setting them through the
  // dialog does not move the active row, as editing a cell does.
  auto sucursal = testing::registro("000000002", "Sucursal", "10.0.0.2", false);
  common::codificarCampo(sucursal.usuario, "contador");
  common::codificarCampo(sucursal.clave, "nueva clave");
  EXPECT_EQ(bytes(archivo()),
            archivoCon({testing::registro("000000001", "Principal", "10.0.0.1", true), sucursal}));
}

TEST_F(FrmMultiConexTest, TheDefaultsAreInstallationSettings) {
  carpetas_.entorno.poner("TESKAL_DBLINK_USUARIO", "teskal_admin");
  carpetas_.entorno.poner("TESKAL_DBLINK_CLAVE", "Otra-Clave");
  // No file was written, so the grid opens without connections and the inserted one is row 1. The
  // settings are in place before the form opens.
  auto f = h.open<frmMultiConex>();
  hl::focus(*f, "TABMOV");
  hl::keyUp(*f, kInsert);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 7), "teskal_admin");
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 8), "Otra-Clave");
  h.popupChoices.push_back("mnuUsr");
  h.script("FRMUSR", [](forms::Form& u) {
    EXPECT_EQ(u.text("txtUsr").text(), "teskal_admin");
    EXPECT_EQ(u.text("txtPwd").text(), "Otra-Clave");
  });
  hl::mouseUp(*f, "TABMOV", kRight);
  // Without this count, a dialog that never opened would leave the checks inside the script unrun
  // and the test passing.
  EXPECT_EQ(h.count("FRMUSR"), 1);
}

TEST_F(FrmMultiConexTest, AFirstGenerationFileArrivesUnnamedAndInactive) {
  escribir({testing::registro("000000001", "Principal", "10.0.0.1", true)});
  common::TeskalCONEX_T v1;
  // The port is left empty on purpose: it must arrive as an empty cell and not as some default.
  codificar(
      {"{MySQL ODBC 8.0 Unicode Driver}", "192.168.1.20", "", "contab2019", "teskal", "s3creta"},
      v1);
  std::string error;
  const fs::path viejo = dir_.ruta / "CONTAB";
  ASSERT_TRUE(common::escribirRegistroV1(viejo, v1, error)) << error;
  const fs::path vacio = dir_.ruta / "VACIO";
  // Opening for output creates a first-generation file with no records; the temporary object is
  // gone at the end of the statement, before the form reads the file.
  os::KeyedFile(vacio, common::kFormatoConexionV1).open(os::OpenMode::Output);

  auto f = h.open<frmMultiConex>();
  const Grid& g = f->grid("TABMOV");
  hl::click(*f, "CMD-IMPORTAR");  // cancelled
  h.files = {vacio.string()};     // no record "1": nothing
  hl::click(*f, "CMD-IMPORTAR");
  EXPECT_EQ(g.rows(), 2);
  EXPECT_TRUE(h.messages.empty());
  h.files = {archivo().string()};  // not a first-generation file
  hl::click(*f, "CMD-IMPORTAR");
  EXPECT_EQ(g.rows(), 2);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "El archivo " + archivo().string() + " no es un archivo de conexión de la versión 1.");

  h.files = {viejo.string()};
  hl::click(*f, "CMD-IMPORTAR");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(fila(g, 2),
            (std::vector<std::string>{"2", "0", "", "{MySQL ODBC 8.0 Unicode Driver}",
                                      "192.168.1.20", "", "contab2019", "teskal", "s3creta"}));
  EXPECT_EQ(h.dialogs.back().filter, "Archivos de Conexión a Bases de Datos Teskal|*");
  // Importing appends a row without counting as a change, so the active row stays where it was.
  EXPECT_EQ(f->filaActiva(), 1);

  hl::click(*f, "CMD-SALVAR");
  // The six fields come over unchanged, terminators included.
  common::TeskalCONEXV2_T importado;
  // The key comes from the row's place, 2, padded to nine digits. The name is not assigned, since
  // the old format has none to bring.
  importado.llave = "000000002";
  importado.driver = v1.driver;
  importado.servidor = v1.servidor;
  importado.puerto = v1.puerto;
  importado.basedatos = v1.basedatos;
  importado.usuario = v1.usuario;
  importado.clave = v1.clave;
  importado.activo = "0";
  EXPECT_EQ(bytes(archivo()),
            archivoCon({testing::registro("000000001", "Principal", "10.0.0.1", true), importado}));
}

// A value the main program could not read back whole is refused, and so is
// a write the system does not finish: either way the old file stays whole.
TEST_F(FrmMultiConexTest, AFailedSaveLeavesTheOldFileWhole) {
  escribir({testing::registro("000000001", "Principal", "10.0.0.1", true)});
  const std::string antes = bytes(archivo());
  // The lengths are one over each limit: 9 characters against 8 for the port, 99 against 98 for
  // the database. The "|" is refused because it belongs to the mark that ends a field.
  const struct {
    int columna;
    std::string valor, mensaje;
  } casos[] = {
      {4, "10.0.0.1|otro", "Conexión de la fila 1: El servidor no puede contener \"|\"."},
      {5, "123456789", "Conexión de la fila 1: El puerto admite hasta 8 caracteres."},
      {6, std::string(99, 'b'),
       "Conexión de la fila 1: La base de datos admite hasta 98 caracteres."},
  };
  for (const auto& c : casos) {
    // A new form for each pass drops the previous bad value with the unsaved grid, so each message
    // can only come from its own case.
    auto f = h.open<frmMultiConex>();
    h.messages.clear();
    hl::editCell(*f, "TABMOV", 1, c.columna, c.valor);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[0].style, 16);
    EXPECT_EQ(bytes(archivo()), antes);
    hl::closeBox(*f);
  }

  // The system refuses the write: a file size limit below the new file's.
  auto f = h.open<frmMultiConex>();
  h.messages.clear();
  hl::editCell(*f, "TABMOV", 1, 2, "Principal nueva");
  rlimit previo{};
  ::getrlimit(RLIMIT_FSIZE, &previo);
  // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
  // error the form can report.
  auto senal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit chico = previo;
  // Only the soft limit is lowered; the hard one stays, so the process may raise it again
  // afterwards.
  chico.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &chico), 0);
  hl::click(*f, "CMD-SALVAR");
  ::setrlimit(RLIMIT_FSIZE, &previo);
  // Limit and signal belong to the whole process, so both are restored before the next ASSERT,
  // which would leave the test on failure.
  std::signal(SIGXFSZ, senal);
  ASSERT_EQ(h.messages.size(), 1u);
  // Searching from position 0 for a result of 0 tests that the text starts this way; the status
  // after it depends on the system and is left out.
  EXPECT_EQ(
      h.messages[0].text.rfind(
          "No se pudo escribir el archivo de conexiones " + archivo().string() + " (estado ", 0),
      0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_EQ(bytes(archivo()), antes);
  std::vector<std::string> entradas;
  // The folder must hold the settings file and nothing else: a failed save may not leave a partial
  // file beside it.
  for (const auto& e : fs::directory_iterator(carpetas_.config))
    entradas.push_back(e.path().filename());
  EXPECT_EQ(entradas, std::vector<std::string>{"dblink.teskal"});
}

}  // namespace
}  // namespace teskal::dblink
