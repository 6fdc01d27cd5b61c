// The service-station desk: its tree and the layout of each view, the
// pop-up menus, the provider queries with the stand-in client (its
// arguments and environment, a clean run, a failed start, an error exit),
// the two companies' logs kept apart, the delete of logged queries and the
// F7 link of a station product.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuel/eds_fixture.h"
#include "tests/support/barra_menu.h"
#include "tests/support/consulta_test.h"

namespace teskal::fuel::testing {
namespace {

using forms::Grid;

// Reads the whole file at once. A file that cannot be opened gives an empty string rather than an
// exception, so a client that never ran shows up in the callers as a wrong count of lines.
std::string leer(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FrmedsTest : public EdsTest {};

// The desk opens on the root IMP, which is no view: the date boxes, the filter and the run button
// stay hidden until a child node is chosen. Both dates already hold the day, and later tests count
// on that value even where a box is not on show.
TEST_F(FrmedsTest, OpensWithItsTreeAndTheServerDate) {
  auto f = escritorio();
  ASSERT_TRUE(f->isOpen());
  std::vector<std::string> rutas;
  // The paths are gathered in the order of the nodes, so the comparison covers the order of the
  // tree and the parent of each node as well as the captions.
  for (const auto& n : f->tree("tvMenu").nodes())
    rutas.push_back(f->tree("tvMenu").fullPath(n.key));
  EXPECT_EQ(rutas, (std::vector<std::string>{
                       "Configuración", "Configuración\\Configura Conexión EDS", "Servicios IA",
                       "Servicios IA\\Products", "Servicios IA\\Clients", "Servicios IA\\Sales",
                       "Servicios IA\\FeSales", "Importados", "Importados\\Products",
                       "Importados\\Clients", "Importados\\Sales"}));
  EXPECT_EQ(f->tree("tvMenu").selectedKey(), "IMP");
  EXPECT_EQ(f->datePicker("DateIni").value(), "2026/06/17");
  EXPECT_EQ(f->datePicker("DateFin").value(), "2026/06/17");
  for (const char* c : {"lblfecini", "DateIni", "lblfecFin", "DateFin", "CMD-EJECUTA", "txtNit"})
    EXPECT_FALSE(f->control(c).visible()) << c;
  EXPECT_EQ(f->label("LBLTABLA").caption(), "CONSULTAS EDS");
  // Nothing to run yet, and no menu.
  f->raise(&f->control("CMD-EJECUTA"), forms::Event::Click);
  // The right button over the grid is what brings up a view's pop-up menu; with only a root
  // selected there is none to show.
  hl::mouseUp(*f, "TABMOV", forms::mouse::kRight);
  EXPECT_TRUE(h.popups.empty());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM eds_consultas"), "0");
}

// What one tree node must leave on the screen. Two fields carry more than one fact: ejecuta is
// both the position of the run button and, when 0, its absence, and fechas counts the boxes from
// the left, so 1 means DateIni alone and 2 means both. A null menu means that the right button
// shows nothing.
struct Vista {
  const char* nodo;
  const char* titulo;
  std::vector<std::string> columnas;
  int ejecuta;  // left of the run button; 0 hidden
  int fechas;   // date boxes shown
  bool filtro;
  const char* menu;
};

TEST_F(FrmedsTest, EachViewLaysItsGridAndHeaderOut) {
  // The order counts. All views are walked in one open form, so each must undo what the one before
  // left, and the checks after the loop rely on IMP-SAL being the last.
  const Vista vistas[] = {
      {"SIA-PRO",
       "CONSULTAS SERVICIO PRODUCTS",
       {"ID", "Fecha Consulta", "Resultado", "Teskal"},
       750,
       0,
       false,
       "popM3"},
      {"SIA-CLI",
       "CONSULTAS SERVICIO CLIENTS",
       {"ID", "Fecha Consulta", "Resultado", "Teskal"},
       750,
       0,
       false,
       "popM4"},
      {"SIA-SAL",
       "CONSULTAS SERVICIO SALES",
       {"ID", "Fecha", "Fecha Consulta", "Resultado", "Teskal"},
       1014,
       1,
       false,
       "popM1"},
      {"SIA-FES",
       "CONSULTAS SERVICIO FESALES",
       {"ID", "Fecha Ini", "Fecha Fin", "Fecha Consulta", "Resultado", "Teskal"},
       1250,
       2,
       false,
       "popM1"},
      {"IMP-PRO",
       "PRODUCTS IMPORTADOS A TeskalERP",
       {"ID IA", "Description", "Category", "Presentation", "Código Teskal", "Descripción Teskal"},
       0,
       0,
       false,
       nullptr},
      {"IMP-CLI",
       "CLIENTS IMPORTADOS A TeskalERP",
       {"Document", "Type", "Name", "Last Name", "Address", "Phone", "City Code", "Email",
        "Nit en Teskal", "Nombre en Teskal"},
       0,
       0,
       false,
       "popM5"},
      {"IMP-SAL",
       "SALES IMPORTADOS A TeskalERP",
       {"ID IA", "Prefix", "Document", "Date_Sale", "Total", "Plate", "Termina_name", "Face",
        "Hose", "Customer ID", "Customer First Name", "Products", "Payment", "CTB Teskal",
        "Comprobantes TeskalERP"},
       1250,
       2,
       true,
       "popM2"},
  };
  auto f = escritorio();
  const Grid& g = f->grid("TABMOV");
  for (const Vista& v : vistas) {
    SCOPED_TRACE(v.nodo);
    hl::clickNode(*f, "tvMenu", v.nodo);
    EXPECT_EQ(f->label("LBLTABLA").caption(), v.titulo);
    // Nothing has been queried or imported, so the grid holds its heading row alone.
    EXPECT_EQ(g.rows(), 1);
    // An assertion that stops the test, because the next loop indexes the expected columns by the
    // grid's own count and would run past the vector if the two differed.
    ASSERT_EQ(g.cols(), static_cast<int>(v.columnas.size()));
    for (int c = 0; c < g.cols(); ++c) EXPECT_EQ(g.textMatrix(0, c), v.columnas[c]);
    // rfind with position 0 is a prefix test. The four query logs, whose keys begin with SIA, end
    // in the Teskal check box; the imported lists end in a plain column, even the sales, whose
    // check box is the last but one.
    EXPECT_EQ(g.colType(g.cols() - 1) == Grid::ColType::CheckBox,
              std::string(v.nodo).rfind("SIA", 0) == 0);
    EXPECT_EQ(f->control("CMD-EJECUTA").visible(), v.ejecuta != 0);
    if (v.ejecuta) {
      EXPECT_EQ(f->control("CMD-EJECUTA").left(), v.ejecuta);
    }
    EXPECT_EQ(f->control("DateIni").visible(), v.fechas > 0);
    EXPECT_EQ(f->control("DateFin").visible(), v.fechas == 2);
    EXPECT_EQ(f->control("txtNit").visible(), v.filtro);
    // Only the sales list has the filter row, which pushes the grid down by 420 twips, from 1425
    // to 1845.
    EXPECT_EQ(g.top(), (v.filtro ? 1845 : 1425) / forms::kTwipsPerPixel);
    // The pop-ups are gathered in one list, so it is emptied for each view; otherwise the menu of
    // the view before would be compared too.
    h.popups.clear();
    hl::mouseUp(*f, "TABMOV", forms::mouse::kRight);
    if (v.menu) {
      EXPECT_EQ(h.popups, std::vector<std::string>{v.menu});
    } else {
      EXPECT_TRUE(h.popups.empty());
    }
  }
  EXPECT_EQ(f->label("lblfecini").caption(), "Fecha Inicial");
  // Counted from 0 in the sales list, column 4 is Total and column 13 is CTB Teskal.
  EXPECT_EQ(g.colFormat(4), "#,##0.00");
  EXPECT_EQ(g.colType(13), Grid::ColType::CheckBox);
  // A root changes nothing on the screen; the run button then does nothing.
  hl::clickNode(*f, "tvMenu", "SIA");
  // The title is still that of the last view, though the selected node is now a root. With a root
  // selected the button, which is still visible from the sales view, must log no query.
  EXPECT_EQ(f->label("LBLTABLA").caption(), "SALES IMPORTADOS A TeskalERP");
  hl::click(*f, "CMD-EJECUTA");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM eds_consultas"), "0");
  // The configuration keeps the filter row and shows its blank column.
  h.standIn("FUELDESK.DLL", "FRMEDSCONFIG");
  // The node opens the settings dialog, replaced just above so that only its opening is counted.
  hl::clickNode(*f, "tvMenu", "CFG-CON");
  EXPECT_EQ(h.count("FRMEDSCONFIG"), 1);
  EXPECT_EQ(f->label("LBLTABLA").caption(), "CONFIGURACIÓN INTERFACE IA");
  EXPECT_EQ(g.cols(), 1);
  EXPECT_EQ(g.textMatrix(0, 0), "");
  EXPECT_TRUE(f->control("txtNit").visible());
  EXPECT_EQ(f->control("CMD-EJECUTA").left(), 750);
  // Only the NIT column of a client row may be edited.
  hl::clickNode(*f, "tvMenu", "IMP-SAL");
  // The event is built by hand to ask the form directly whether the cell may be edited. Column 8
  // is the NIT in the clients' list but Hose in the sales, so the form cannot decide by the column
  // number alone: here it has to cancel.
  forms::EventArgs e;
  e.event = forms::Event::BeforeEdit;
  e.control = &f->control("TABMOV");
  e.row = 1;
  e.col = 8;
  f->raise(e);
  EXPECT_TRUE(e.cancel);
}

// The order of the eight arguments is the contract with the client: database address, user, an
// empty one, company, query id, service, first date and last date. The database password and the
// provider's secret go through the environment instead, since a process's arguments can be read in
// a process listing.
TEST_F(FrmedsTest, AQueryStartsTheClientWithItsArgumentsAndTheSecretsInItsEnvironment) {
  const auto salida = folder() / "llamada.txt";
  const auto guion = folder() / "cliente.sh";
  std::ofstream(guion) << "for a in \"$@\"; do echo \"arg:$a\"; done > '" << salida.string()
                       << "'\necho \"clave:$TESKAL_DB_PASSWORD\" >> '" << salida.string()
                       << "'\necho \"secreto:$PUMPLINK_CLIENT_SECRET\" >> '" << salida.string()
                       << "'\n";
  // The script is handed to the shell by name, so it needs no execute permission.
  programa("/bin/sh " + guion.string());
  auto f = escritorio();
  hl::clickNode(*f, "tvMenu", "SIA-SAL");
  // Only the first date is picked. The sales view hides DateFin, which keeps the server's day, and
  // that day is sent all the same as the last argument.
  hl::pickDate(*f, "DateIni", "2026/06/10");
  hl::click(*f, "CMD-EJECUTA");
  const std::string id = ultima("sales");
  const std::string llamada = leer(salida);
  std::istringstream lineas(llamada);
  std::vector<std::string> args;
  for (std::string l; std::getline(lineas, l);) args.push_back(l);
  // Eight arguments and two variables. The test stops here if a line is missing, since the checks
  // below index up to 9; the text read is shown to tell what did arrive.
  ASSERT_EQ(args.size(), 10u) << llamada;
  EXPECT_EQ(args[0].rfind("arg:jdbc:mysql://", 0), 0u);
  EXPECT_EQ(args[1], "arg:" + usuario_);
  EXPECT_EQ(args[2], "arg:");
  EXPECT_EQ(args[3], "arg:000000001");
  // The id is filled with zeros on the left up to 11 digits: id 7 goes out as 00000000007. The
  // company, just before it, takes 9.
  EXPECT_EQ(args[4], "arg:" + std::string(11 - id.size(), '0') + id);
  EXPECT_EQ(args[5], "arg:sales");
  // The boxes hold 2026/06/10 with slashes, while the client and the log row get the date with
  // hyphens.
  EXPECT_EQ(args[6], "arg:2026-06-10");
  EXPECT_EQ(args[7], "arg:2026-06-17");
  EXPECT_EQ(args[8], "clave:Clave.2024");
  EXPECT_EQ(args[9], "secreto:secreto-uno");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(args[i].find("Clave.2024"), std::string::npos);
  // The log row is the company's, its dates as sent; the client wrote nothing.
  EXPECT_EQ(valor("SELECT CONCAT(empresa, '|', eds_fecini, '|', eds_fecfin, '|', eds_consulta, "
                  "'|', eds_transfer) FROM eds_consultas WHERE id = ?",
                  {id}),
            "1|2026-06-10|2026-06-17||0");
  EXPECT_TRUE(h.messages.empty());
  const Grid& g = f->grid("TABMOV");
  // The heading and the query just made: the log is read again once the client has ended, without
  // the user choosing the node anew.
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(g.textMatrix(1, 1), "2026-06-10");
  // The status line is taken off the screen once the run is over.
  EXPECT_FALSE(f->control("lblestadoproc").visible());
}

// With no setting the client is the Java archive PUMPLINK of the program's
// folder: "java -jar PUMPLINK" and the eight arguments, run from there.
TEST_F(FrmedsTest, WithNoSettingTheJavaArchiveBesideTheProgramIsRun) {
  const auto conf = folder() / "teskal.conf";
  std::string otras;
  {
    // The inner block closes the input before the same file is opened for writing, which would
    // otherwise empty it while it was still being read. All the other settings are copied, as the
    // desk still needs them to connect.
    std::ifstream in(conf);
    for (std::string l; std::getline(in, l);)
      if (l.rfind("PROGRAMA-PUMPLINK=", 0) != 0) otras += l + "\n";
  }
  std::ofstream(conf) << otras;
  // These four bytes are the signature at the start of a ZIP file, the format of a Java archive.
  std::ofstream(folder() / "PUMPLINK", std::ios::binary) << std::string("PK\x03\x04", 4);
  const auto bin = folder() / "bin";
  std::filesystem::create_directories(bin);
  const auto salida = folder() / "java.txt";
  // This java prints its working directory first and its arguments after it, one to a line. That
  // makes 11 lines: the directory, the two words that name the archive and the eight arguments of
  // the query.
  std::ofstream(bin / "java") << "#!/bin/sh\npwd > '" << salida.string()
                              << "'\nfor a in \"$@\"; do echo \"$a\"; done >> '" << salida.string()
                              << "'\n";
  // The program is found by its name on the path, so unlike a script handed to the shell it must
  // be executable.
  std::filesystem::permissions(bin / "java", std::filesystem::perms::owner_all);
  const std::string camino = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The new folder goes first so that this java is found before an installed one. The variable
  // belongs to the whole process, hence the old value is kept and put back right after the run,
  // ahead of any assertion that could end the test early.
  setenv("PATH", (bin.string() + ":" + camino).c_str(), 1);
  auto f = escritorio();
  hl::clickNode(*f, "tvMenu", "SIA-SAL");
  hl::click(*f, "CMD-EJECUTA");
  setenv("PATH", camino.c_str(), 1);
  std::istringstream lineas(leer(salida));
  std::vector<std::string> args;
  for (std::string l; std::getline(lineas, l);) args.push_back(l);
  ASSERT_EQ(args.size(), 11u);
  // The shell may print the directory with its symbolic links resolved, so the expected path is
  // made canonical before comparing.
  EXPECT_EQ(std::filesystem::path(args[0]), std::filesystem::canonical(folder()));
  EXPECT_EQ(args[1], "-jar");
  EXPECT_EQ(args[2], "PUMPLINK");
  EXPECT_EQ(args[3].rfind("jdbc:mysql://", 0), 0u);
  EXPECT_EQ(args[6], "000000001");
  EXPECT_EQ(args[8], "sales");
}

// How the client ended is not looked at: its row stays as inserted and
// nothing is said.
TEST_F(FrmedsTest, AFailedStartOrAnErrorExitLeavesTheLogRowAsInserted) {
  // The first program does not exist and cannot start; the second starts and ends with code 3.
  // Both must leave the same traces.
  const std::string casos[] = {(folder() / "no-existe").string(), "/bin/sh -c \"exit 3\""};
  auto f = escritorio();
  for (const auto& linea : casos) {
    SCOPED_TRACE(linea);
    programa(linea);
    h.messages.clear();
    consultar(*f, "SIA-PRO");
    // The text after the operator is evaluated only when the check fails, so the first message is
    // not touched while the list is empty.
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    EXPECT_EQ(
        valor("SELECT CONCAT(eds_consulta, '|', eds_transfer) FROM eds_consultas WHERE id = ?",
              {ultima("products")}),
        "|0");
    EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 2), "");
    EXPECT_FALSE(f->control("lblestadoproc").visible());
  }
  // A failed insert is told; the client is not run, the status line stays.
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON eds_consultas FOR EACH ROW SIGNAL SQLSTATE "
      "'45000' SET MESSAGE_TEXT = 'falla de prueba'");
  // From here on the trigger makes the insert fail. Without a new row there is no id to give the
  // client, so the run has to stop before it.
  h.messages.clear();
  consultar(*f, "SIA-PRO");
  // The trigger is dropped before the assertions, so that a failed one cannot leave it in the
  // database for the tests that follow.
  root().execute("DROP TRIGGER prueba_falla");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("CARGA ID GENERADO"), std::string::npos) << h.messages[0].text;
  EXPECT_TRUE(f->control("lblestadoproc").visible());
}

TEST_F(FrmedsTest, ACleanRunLogsItsResultAndTheLogListsEveryCompanysQueries) {
  auto f = escritorio();
  consultar(*f, "SIA-SAL");
  EXPECT_TRUE(h.messages.empty());
  const std::string id = ultima("sales");
  EXPECT_EQ(valor("SELECT eds_consulta FROM eds_consultas WHERE id = ?", {id}),
            "Consulta exitosa: 3 registros");
  // The stand-in dated the canned sales on the query's day.
  EXPECT_NE(valor("SELECT respuesta FROM eds_respuestas WHERE consulta = ?", {id})
                .find("2026-06-17 07:45:00"),
            std::string::npos);
  // The desk of company 1 is closed before the session changes company, so no open form works
  // across the change.
  f->close();
  enterCompany(usuario_, 2);  // as the login lets the user into it
  // The forms take their company from this record, so it must change together with the login's
  // rights.
  linkageEmpresa().codigo = 2;
  auto otra = escritorio();
  consultar(*otra, "SIA-SAL");
  consultar(*otra, "SIA-SAL");
  // The log has no company condition: company 1's query is listed too.
  const Grid& g = otra->grid("TABMOV");
  // The heading, company 1's query and the two just made by company 2.
  EXPECT_EQ(g.rows(), 4);
  ASSERT_GT(filaDe(g, id), 0);
  // The time of the query as the column holds it.
  EXPECT_EQ(g.textMatrix(filaDe(g, id), 2),
            valor("SELECT eds_fecha FROM eds_consultas WHERE id = ?", {id}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM eds_consultas WHERE empresa = 2"), "2");
  // Company 2 cannot import company 1's query by its id.
  EXPECT_THROW(root().execute("CALL sp_eds_facturas(2, ?)", {id}), data::DbError);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM eds_sales_cab"), "0");
  // Listed, it is deleted from here as any other, its answers with it.
  hl::clickCell(*otra, "TABMOV", filaDe(g, id), 0);
  h.messages.clear();
  // The answer is queued before the key is pressed, since the question is asked while the key is
  // being handled.
  h.answers.push_back(forms::mb::kYes);
  tecla(*otra, forms::vk::kDelete);
  // One message, the question itself: a delete that works adds none.
  ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;
  EXPECT_EQ(valor("SELECT COUNT(*) FROM eds_consultas WHERE id = ?", {id}), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM eds_respuestas WHERE consulta = ?", {id}), "0");
  EXPECT_EQ(g.rows(), 3);
}

// A list whose table is not there is an empty list, and nothing is said.
TEST_F(FrmedsTest, AListWhoseTableIsMissingIsEmptyAndUnsaid) {
  auto f = escritorio();
  // This query gives the log a row to lose: with its table in place SIA-PRO would show two rows,
  // not one.
  consultar(*f, "SIA-PRO");
  for (const char* tabla : {"eds_products", "eds_consultas"}) {
    SCOPED_TRACE(tabla);
    root().execute(std::string("RENAME TABLE ") + tabla + " TO tabla_fuera");
    h.messages.clear();
    // Each table is missed by another view: the imported products read eds_products and their log
    // reads eds_consultas.
    hl::clickNode(*f, "tvMenu", std::string(tabla) == "eds_products" ? "IMP-PRO" : "SIA-PRO");
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    // The table gets its name back before the next turn, which uses the same temporary name. The
    // checks above do not stop the test, so a failed one still lets this line run.
    root().execute(std::string("RENAME TABLE tabla_fuera TO ") + tabla);
  }
}

TEST_F(FrmedsTest, DeleteRefusesAnImportedQueryAndKeepsTheRowWhenTheDeleteFails) {
  auto f = escritorio();
  consultar(*f, "SIA-PRO");
  const std::string importada = ultima("products");
  // The mark is set directly in the table, which is enough for the refusal; the second query then
  // reads the log again and brings the mark into the grid.
  root().execute("UPDATE eds_consultas SET eds_transfer = 1 WHERE id = ?", {importada});
  consultar(*f, "SIA-PRO");
  const std::string libre = ultima("products");
  Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  // Imported: refused, nothing asked.
  hl::clickCell(*f, "TABMOV", filaDe(g, importada), 0);
  h.messages.clear();
  tecla(*f, forms::vk::kDelete);
  // A single message shows that the refusal comes before the question: no answer was queued for
  // one.
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No puede eliminar el registro, ya ha sido importado a Teskal");
  EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida Comando");
  // A failing delete is told and the row stays.
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE DELETE ON eds_consultas FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  // This row stays the current one through the failed delete and the refused question, so the
  // later key presses act on it without another click.
  hl::clickCell(*f, "TABMOV", filaDe(g, libre), 0);
  h.messages.clear();
  h.answers.push_back(forms::mb::kYes);
  tecla(*f, forms::vk::kDelete);
  // First the question, then the database error, whose title is checked at index 1.
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM eds_consultas"), "2");
  // No: nothing; Yes (the default button): the row goes.
  root().execute("DROP TRIGGER prueba_falla");
  h.messages.clear();
  h.answers.push_back(forms::mb::kNo);
  tecla(*f, forms::vk::kDelete);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].style, forms::mb::kYesNo + forms::mb::kQuestion);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM eds_consultas"), "2");
  h.answers.push_back(forms::mb::kYes);
  tecla(*f, forms::vk::kDelete);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM eds_consultas WHERE id = ?", {libre}), "0");
  // The answers of the query go with it; the row of the log is not deleted alone.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM eds_respuestas WHERE consulta = ?", {libre}), "0");
  EXPECT_EQ(g.rows(), 2);
  // The imported query is now the only row left. Its position is looked up again after each
  // change, because a delete or a new query moves the rows.
  EXPECT_EQ(filaDe(g, importada), 1);
  // The clients' log is not deleted this way.
  consultar(*f, "SIA-CLI");
  hl::clickCell(*f, "TABMOV", 1, 0);
  h.messages.clear();
  tecla(*f, forms::vk::kDelete);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM eds_consultas WHERE eds_servicio = 'clients'"), "1");
}

TEST_F(FrmedsTest, F7LinksAStationProductToTheChosenProduct) {
  auto f = escritorio();
  consultar(*f, "SIA-PRO");
  Grid& g = f->grid("TABMOV");
  hl::clickCell(*f, "TABMOV", 1, 0);
  // The import runs from the pop-up menu on the row selected above and fills eds_products, which
  // the next view lists.
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuProductos");
  hl::clickNode(*f, "tvMenu", "IMP-PRO");
  // The heading and the four products of the provider's answer.
  ASSERT_EQ(g.rows(), 5);
  const int fila = filaDe(g, "GAS-CORR");
  ASSERT_GT(fila, 0);
  hl::clickCell(*f, "TABMOV", fila, 0);
  // Closed without a choice: nothing changes.
  h.standIn("SEEKFORM.dll", "SEEKFORM",
            [] { return std::make_unique<teskal::testing::Busqueda>(false); });
  tecla(*f, forms::vk::kF7);
  // A product not yet linked shows its code as 20 blanks, not as an empty text.
  EXPECT_EQ(g.textMatrix(fila, 4), std::string(20, ' '));
  h.standIn("SEEKFORM.dll", "SEEKFORM",
            [] { return std::make_unique<teskal::testing::Busqueda>(true); });
  // The search text an earlier search left is the product search's too.
  lkTextoCadena().texto = "GASOLINA";
  // The script runs inside the search window: it checks what the desk passed, fills in the answer
  // and closes. The answer must be there before the close, when the desk goes on to read it.
  h.script("SEEKFORM", [](forms::Form& s) {
    // The type of search is a field of five characters filled with blanks, hence the two after
    // ART.
    EXPECT_EQ(seekformEntrada().tipo.str(), "ART  ");
    EXPECT_EQ(seekformEntrada().ano.value(), 2026);
    EXPECT_EQ(lkTextoCadena().texto.trimmed(), "GASOLINA");
    seekformSalida().codigo = "GAS-01";
    seekformSalida().nombre = "GASOLINA CORRIENTE GALÓN";
    s.close();
  });
  tecla(*f, forms::vk::kF7);
  EXPECT_EQ(g.textMatrix(fila, 4), "GAS-01");
  EXPECT_EQ(g.textMatrix(fila, 5), "GASOLINA CORRIENTE GALÓN");
  // The link is stored as soon as the product is chosen; no separate save is needed.
  EXPECT_EQ(valor("SELECT edsp_teskalcod FROM eds_products WHERE empresa = 1 AND edsp_ref = "
                  "'GAS-CORR'"),
            "GAS-01");
  // Read back with the product's name of its own company.
  hl::clickNode(*f, "tvMenu", "IMP-PRO");
  // The name read from the database is padded to 255 characters: 24 of its own and 231 blanks.
  // Right after the choice, above, the cell held it without padding.
  EXPECT_EQ(g.textMatrix(filaDe(g, "GAS-CORR"), 5),
            "GASOLINA CORRIENTE GALÓN" + std::string(231, ' '));
  // A product gone meanwhile: the row shows the choice, nothing is told.
  root().execute("DELETE FROM eds_products WHERE edsp_ref = 'ACPM'");
  // The grid was filled before the delete, so it still has a row for a product that the table has
  // lost.
  hl::clickCell(*f, "TABMOV", filaDe(g, "ACPM"), 0);
  h.messages.clear();
  h.script("SEEKFORM", [](forms::Form& s) {
    seekformSalida().codigo = "GAS-01";
    s.close();
  });
  tecla(*f, forms::vk::kF7);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(g.textMatrix(filaDe(g, "ACPM"), 4), "GAS-01");
}

TEST_F(FrmedsTest, F7InTheNitBoxSearchesAThirdPartyOfTheStartDatesYear) {
  auto f = escritorio();
  hl::clickNode(*f, "tvMenu", "IMP-SAL");
  // The year is moved away from the server's 2026, so that the request shows which of the two was
  // used.
  hl::pickDate(*f, "DateIni", "2023/02/01");
  h.standIn("SEEKFORM.dll", "SEEKFORM",
            [] { return std::make_unique<teskal::testing::Busqueda>(true); });
  // Filled by the script through its reference and compared after the key, so it must outlive the
  // search window.
  std::string pedido;
  h.script("SEEKFORM", [&](forms::Form& s) {
    pedido = seekformEntrada().tipo.str() + "|" + std::to_string(seekformEntrada().ano.value());
    seekformSalida().nit = 900321457;
    s.close();
  });
  // The key goes to the control with the focus, and the search for third parties belongs to the
  // NIT box.
  hl::focus(*f, "txtNit");
  hl::keyUp(*f, forms::vk::kF8);
  // F8 opens nothing, which shows that the search answers to F7 and not to just any key released
  // in the box.
  EXPECT_EQ(h.count("SEEKFORM"), 0);
  hl::keyUp(*f, forms::vk::kF7);
  EXPECT_EQ(pedido, "TER  |2023");
  EXPECT_EQ(f->text("txtNit").value().toInt64(), 900321457);
}

}  // namespace
}  // namespace teskal::fuel::testing
