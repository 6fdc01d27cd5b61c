// The manufacturing desk opened by name as the main menu opens it, driven
// headless on the real tables: its listings for an administrator and for an
// ordinary user, the session's inventory defaults left alone, and the
// actions on the selected voucher (delete, annul, print, labels, new).
#include "plant/frmfab.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/records/capture_records.h"
#include "plant/plant_fixture.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/filas_documento.h"
#include "tests/support/report_program_test.h"
#include "tests/support/routines.h"

namespace teskal::plant {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmFabTest : public testing::PlantTest {
 protected:
  void SetUp() override {
    PlantTest::SetUp();
    tablasDelAnio(2024);
    for (const char* t : {"movinv_cab_2024", "movinv_det_2024", "movctb_cab_2024"})
      root().execute(std::string("DELETE FROM ") + t);
    // 1 two lines; 2 annulled; 3 another day; 4 no lines; 5 typed OM; 6 an
    // entry; 7 made ("Fabrica"); 8 another company; 9 an invoice.
    documento(1, 1, "OP", "1", "2025-03-18", 71654321, "Activo", 2);
    documento(2, 1, "OP", "2", "2025-03-18", 71654321, "Anulado", 1);
    documento(3, 1, "OP", "3", "2025-03-05", 52111222, "Activo", 1);
    documento(4, 1, "OP", "4", "2025-03-18", 71654321, "Activo", 0);
    documento(5, 1, "OM", "A-1", "2025-03-18", 71654321, "Activo", 1);
    documento(6, 1, "EP", "1", "2025-03-18", 71654321, "Activo", 1);
    documento(7, 1, "OP", "7", "2025-03-18", 71654321, "Fabrica", 1);
    documento(8, 2, "OP", "1", "2025-03-18", 71654321, "Activo", 1);
    documento(9, 1, "FV", "1", "2025-03-18", 71654321, "Activo", 1);
    root().execute(
        "INSERT INTO movinv_odp_2025 (cab_id, det_id, odp_suc) SELECT cab_id, det_id, 'S02' "
        "FROM movinv_det_2025 WHERE cab_id = 1");
    root().execute(
        "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_cantidad) SELECT cab_id, "
        "det_id, 'L-1', 3 FROM movinv_det_2025 WHERE cab_id = 1");
    // The voucher of 1; another module's voucher with the same origin id; 7's.
    comprobante(11, 1, 1, "fab", "OP", "1");
    comprobante(12, 1, 1, "ven", "FV", "99");
    comprobante(13, 1, 7, "fab", "OP", "7");
    impresion.emplace();
  }

  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMFAB", "PLANTDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static std::vector<long long> ids(const Form& f) {
    std::vector<long long> r;
    const auto& g = f.grid("TAB-MOVINV");
    for (int i = 1; i < g.rows(); ++i) r.push_back(g.value(i, 4).toInt64());
    return r;
  }
  static int fila(const Form& f, long long id) {
    const auto& g = f.grid("TAB-MOVINV");
    for (int i = 1; i < g.rows(); ++i)
      if (g.value(i, 4).toInt64() == id) return i;
    return 0;
  }
  void elegir(Form& f, long long id) {
    const int r = fila(f, id);
    ASSERT_GT(r, 0) << id;
    hl::clickCell(f, "TAB-MOVINV", r, 0);
  }
  void listar(Form& f, const char* tipo, bool mes, const char* dia = "2025/03/18") {
    for (int i = 0; i < f.combo("CBO-COMP").listCount(); ++i)
      if (f.combo("CBO-COMP").list(i).rfind(tipo, 0) == 0) hl::chooseIndex(f, "CBO-COMP", i);
    if ((f.check("ChkMes").value() == 1) != mes) hl::click(f, "ChkMes");
    hl::pickDate(f, "calendario", dia);
  }
  std::string estado(long long id) {
    data::Recordset rs(root(), "SELECT cab_estado FROM movinv_cab_2025 WHERE cab_id = ?", {id});
    return rs.eof() ? "(ninguno)" : rs["cab_estado"].str();
  }
  std::string estadoComprobante(long long id) {
    data::Recordset rs(root(), "SELECT mov_estado FROM movctb_cab_2025 WHERE id = ?", {id});
    return rs.eof() ? "(ninguno)" : rs["mov_estado"].str();
  }

  std::optional<teskal::testing::ImpresionesDePrueba> impresion;
};

TEST_F(FrmFabTest, OpensOnTodayWithTheKeepAliveAndTheCompanysDefaults) {
  signIn(uniqueId("jefe"), "A");
  linkageDefaultInv().bodega = "0007";
  linkageDefaultInv().sucursal = "";
  linkageDefaultInv().codigo = "CC9";
  auto f = abrir();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->caption(), "Producción");
  EXPECT_EQ(f->timer("KeepAlive").interval(), 2000);
  EXPECT_TRUE(f->timer("KeepAlive").enabled());
  EXPECT_EQ(f->label("LBL-MAE").caption(), "ORDENES DE PRODUCCION");
  struct Medida {
    const char* control;
    forms::Rect rect;
  };
  for (const Medida& m :
       {Medida{"TAB-MOVINV", {184, 97, 368, 469}}, Medida{"txtMensaje", {458, 521, 170, 19}},
        Medida{"AMCBODP", {7, 96, 174, 38}}, Medida{"AMCBEPROD", {7, 136, 174, 38}}}) {
    const forms::Rect& r = f->control(m.control).rect();
    EXPECT_EQ(std::tie(r.left, r.top, r.width, r.height),
              std::tie(m.rect.left, m.rect.top, m.rect.width, m.rect.height))
        << m.control;
  }
  EXPECT_EQ(f->control("AMCBODP").caption(), "");
  EXPECT_EQ(f->control("AMCBEPROD").caption(), "");
  const auto& com = f->combo("CBO-COMP");
  ASSERT_EQ(com.listCount(), 3);
  EXPECT_EQ(com.list(0), "OP   -ORDEN DE PRODUCCION");
  EXPECT_EQ(com.list(1), "OM   -ORDEN MANUAL");
  EXPECT_EQ(com.text(), "Todos");
  // The company's defaults become the session's, for the rest of it.
  EXPECT_EQ(linkageDefaultInv().bodega.str(), "0003");
  EXPECT_EQ(linkageDefaultInv().sucursal.trimmed(), "S02");
  EXPECT_EQ(linkageDefaultInv().codigo.trimmed(), "C01");
  auto& fab = static_cast<FRMFAB&>(*f);
  EXPECT_EQ(fab.bodega(), "0003");
  EXPECT_EQ(fab.sucursal(), "S02");
  EXPECT_EQ(fab.centro(), "C01");
  EXPECT_FALSE(f->text("TxtId").visible());
  hl::tick(*f, "KeepAlive");
  hl::closeBox(*f);
  EXPECT_FALSE(f->timer("KeepAlive").enabled());
}

TEST_F(FrmFabTest, ListsTheVouchersOfTheKindTypeAndDayOrMonth) {
  struct Caso {
    const char* usuario;  // "A" administrator, "U" granted OP only
    const char* clase;
    const char* tipo;
    bool mes;
    std::vector<long long> ids;
  };
  const std::vector<Caso> casos = {
      {"A", "ODP", "Todos", false, {5, 1, 2, 7}}, {"A", "ODP", "OP", false, {1, 2, 7}},
      {"A", "ODP", "OP", true, {1, 2, 3, 7}},     {"A", "EDP", "Todos", false, {6}},
      {"U", "ODP", "Todos", false, {1, 2, 7}},    {"U", "ODP", "Todos", true, {1, 2, 3, 7}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.usuario) + " " + c.clase + " " + c.tipo + (c.mes ? " mes" : ""));
    if (*c.usuario == 'A')
      signIn(uniqueId("jefe") + std::to_string(&c - casos.data()), "A");
    else
      usuarioOrdinario({"OP"});
    auto f = abrir();
    if (std::string(c.clase) == "EDP") hl::click(*f, "AMCBEPROD");
    listar(*f, c.tipo, c.mes);
    EXPECT_EQ(ids(*f), c.ids);
    EXPECT_EQ(f->text("TxtRegistros").text(), "") << "the listing writes no count";
    EXPECT_EQ(linkageFrmmovcap().fecha.str(), c.mes ? "20250300" : "20250318");
    if (std::string(c.clase) == "EDP") {
      EXPECT_EQ(f->label("LBL-MAE").caption(), "ENTRADAS DE PRODUCCION");
    }
    if (const int r = fila(*f, 2)) {
      const auto& g = f->grid("TAB-MOVINV");
      EXPECT_EQ(g.textMatrix(r, 5), "*** Anulado ***");
      EXPECT_EQ(g.textMatrix(r, 1), std::string(17, ' ') + "2");
      EXPECT_EQ(g.textMatrix(r, 2), "2025-03-18");
      EXPECT_EQ(g.textMatrix(fila(*f, 1), 5), "Jorge Iván Restrepo");
    }
    EXPECT_TRUE(h.messages.empty());
    hl::closeBox(*f);
  }
}

TEST_F(FrmFabTest, AYearWithoutTablesAndALockedMonthAreShown) {
  usuarioOrdinario({"OP"});
  auto f = abrir();
  listar(*f, "Todos", false, "2019/05/02");
  EXPECT_EQ(f->label("txtMensaje").caption(), "Año Sin Tablas de Movimiento");
  EXPECT_TRUE(ids(*f).empty());
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2025, 1)");
  listar(*f, "Todos", false);
  EXPECT_TRUE(f->label("LblBloqueado").visible());
  for (const char* c : {"MNU-NUEVO", "MNU-BORRAR", "MnuAnular", "CMD-NUEVO", "CMD-ANULAR"})
    EXPECT_FALSE(f->control(c).enabled()) << c;
  EXPECT_TRUE(f->control("CMD-IMPRIMIR").enabled());
  listar(*f, "Todos", false, "2025/04/01");
  EXPECT_FALSE(f->label("LblBloqueado").visible());
  EXPECT_TRUE(f->control("CMD-NUEVO").enabled());
}

// A listing ended by a failure does not stop the next: another voucher type
// chosen lists again, as a calendar event does.
TEST_F(FrmFabTest, AFailedListingLeavesTheTypeChoiceListing) {
  usuarioOrdinario({"OP"});
  auto f = abrir();
  listar(*f, "Todos", false);
  ASSERT_EQ(ids(*f), (std::vector<long long>{1, 2, 7}));
  {
    root().execute("RENAME TABLE mae_comprobantes TO mae_comprobantes_fuera");
    struct Devuelve {
      data::Connection& c;
      ~Devuelve() {
        c.execute("DROP TABLE IF EXISTS mae_comprobantes");
        c.execute("RENAME TABLE mae_comprobantes_fuera TO mae_comprobantes");
      }
    } devuelve{root()};
    // Any missing table, not only the year's movements, is said on the
    // message line; a table without the columns asked for is told.
    h.messages.clear();
    hl::pickDate(*f, "calendario", "2025/03/18");
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    EXPECT_EQ(f->label("txtMensaje").caption(), "Año Sin Tablas de Movimiento");
    root().execute("CREATE TABLE mae_comprobantes (x INT PRIMARY KEY)");
    hl::pickDate(*f, "calendario", "2025/03/18");
    EXPECT_EQ(h.messages.size(), 1u);
  }
  const auto elegirTipo = [&](const std::string& tipo) {
    const auto& cbo = f->combo("CBO-COMP");
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).rfind(tipo, 0) == 0) hl::chooseIndex(*f, "CBO-COMP", i);
  };
  elegirTipo("OP");
  const auto deOp = ids(*f);
  EXPECT_FALSE(deOp.empty()) << "the type's change lists";
  hl::pickDate(*f, "calendario", "2025/03/18");
  EXPECT_EQ(ids(*f), deOp);
  elegirTipo("Todos");
  EXPECT_EQ(ids(*f), (std::vector<long long>{1, 2, 7}));
  EXPECT_TRUE(h.messages.size() == 1u);
}

// The lock check follows the listing's error rule: a missing table is said
// in txtMensaje, any other failure is shown under its step; either ends the
// check with the month's actions as they were.
TEST_F(FrmFabTest, AFailedLockQueryLeavesTheActionsAsTheyWere) {
  usuarioOrdinario({"OP"});
  auto f = abrir();
  listar(*f, "Todos", false);
  ASSERT_FALSE(f->label("LblBloqueado").visible());
  root().execute("RENAME TABLE movctb_bloqueo TO movctb_bloqueo_fuera");
  struct Devuelve {
    data::Connection& c;
    ~Devuelve() {
      c.execute("DROP TABLE IF EXISTS movctb_bloqueo");
      c.execute("RENAME TABLE movctb_bloqueo_fuera TO movctb_bloqueo");
    }
  } devuelve{root()};
  struct Caso {
    bool tablaRara;  // a table of that name without the columns asked for
    const char* mensaje;
    const char* aviso;
  };
  for (const Caso& c :
       {Caso{true, "", "Abre RS"}, Caso{false, "Año Sin Tablas de Movimiento", nullptr}}) {
    SCOPED_TRACE(c.mensaje);
    root().execute("DROP TABLE IF EXISTS movctb_bloqueo");
    if (c.tablaRara) root().execute("CREATE TABLE movctb_bloqueo (x INT PRIMARY KEY)");
    h.messages.clear();
    listar(*f, "Todos", false);
    EXPECT_EQ(f->label("txtMensaje").caption(), c.mensaje);
    if (c.aviso) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_NE(h.messages[0].text.find(c.aviso), std::string::npos) << h.messages[0].text;
    } else {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    }
    EXPECT_FALSE(f->label("LblBloqueado").visible());
    for (const char* m : {"MNU-NUEVO", "MNU-BORRAR", "MnuAnular", "CMD-NUEVO", "CMD-ANULAR"})
      EXPECT_TRUE(f->control(m).enabled()) << m;
    EXPECT_EQ(ids(*f), (std::vector<long long>{1, 2, 7})) << "the listing itself ends";
  }
}

// A failure the server reports with code word 1 is passed over without a
// word: the listing goes on to the lock check, which keeps its last answer
// when it fails so itself.
TEST_F(FrmFabTest, AFailureOfCodeWordOneIsPassedOverAndTheListingGoesOn) {
  usuarioOrdinario({"OP"});
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2025, 1)");
  data::Recordset vista(root(), "SHOW CREATE VIEW vterceros");
  struct Devuelve {
    data::Connection& c;
    std::string vista;
    ~Devuelve() {
      c.execute(vista);
      teskal::testing::restoreRoutines(c, {"teskalfbloqueo"});
      c.execute("DROP FUNCTION IF EXISTS prueba_aviso");
    }
  } devuelve{root(), vista[1].str()};
  devuelve.vista.replace(0, 6, "CREATE OR REPLACE");
  // Voucher 3's third party fails the month's statement; the listing's sort
  // makes the server fail it before it sends any row.
  root().execute(
      "CREATE OR REPLACE FUNCTION prueba_aviso(nit BIGINT) RETURNS INT NO SQL BEGIN IF nit = "
      "52111222 THEN SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'; END "
      "IF; RETURN 0; END");
  root().execute(
      "CREATE OR REPLACE VIEW vterceros AS SELECT TER_NIT, IF(prueba_aviso(TER_NIT) = 0, "
      "TER_NOMBRE, '') AS TER_NOMBRE FROM mae_terceros");
  auto f = abrir();
  listar(*f, "Todos", false, "2025/04/01");
  ASSERT_FALSE(f->label("LblBloqueado").visible());
  h.messages.clear();
  listar(*f, "Todos", true, "2025/03/18");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_TRUE(ids(*f).empty());
  EXPECT_EQ(f->label("txtMensaje").caption(), "");
  EXPECT_TRUE(f->label("LblBloqueado").visible()) << "the lock check was made";
  EXPECT_FALSE(f->control("CMD-NUEVO").enabled());

  root().execute(
      "CREATE OR REPLACE FUNCTION teskalfbloqueo(p_empresa INT, p_ano INT, p_mes INT) RETURNS "
      "TINYINT NO SQL SQL SECURITY INVOKER BEGIN SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, "
      "MESSAGE_TEXT = 'aviso'; RETURN 0; END");
  listar(*f, "Todos", false, "2025/04/01");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_TRUE(f->label("LblBloqueado").visible()) << "the last answer stands";
  EXPECT_FALSE(f->control("CMD-NUEVO").enabled());
}

// Every database failure, passed over or said on the message line as well as
// told, leaves the stop style, which the next "Debe Seleccionar un
// Comprobante" takes; a question answered just before set another.
TEST_F(FrmFabTest, EveryFailureLeavesTheStopStyleForTheNextNotice) {
  usuarioOrdinario({"OP"});
  auto f = abrir();
  ASSERT_TRUE(f);
  teskal::testing::KeepAliveQueFalla keepAlive{root()};
  const struct Caso {
    const char* falla;
    std::function<void()> hacer;
  } casos[] = {
      {"a year without tables listed", [&] { listar(*f, "Todos", false, "2019/05/02"); }},
      {"a keep-alive warning of code word 1",
       [&] {
         keepAlive.fallar("SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'");
         hl::tick(*f, "KeepAlive");
         keepAlive.fallar("SELECT 1 AS activa");
       }},
      {"a keep-alive without its table",
       [&] {
         keepAlive.fallar("SELECT * FROM tabla_que_no_existe");
         hl::tick(*f, "KeepAlive");
         keepAlive.fallar("SELECT 1 AS activa");
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.falla);
    listar(*f, "Todos", false);
    elegir(*f, 1);
    h.answers.push_back(mb::kNo);
    hl::click(*f, "CMD-ANULAR");
    listar(*f, "Todos", false);
    c.hacer();
    listar(*f, "Todos", false);
    h.messages.clear();
    hl::click(*f, "CMD-ANULAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "Debe Seleccionar un Comprobante");
    EXPECT_EQ(h.messages[0].style, mb::kCritical);
  }
  EXPECT_EQ(estado(1), "Activo");
}

// A failure of the voucher-type list ends it: no "Todos" is added. A missing
// table is said on the message line with no box; any other failure before
// its first row is read is told under the step the desk's last procedure
// named (the opening's lock query read its row).
TEST_F(FrmFabTest, AFailedTypeListAddsNoTodos) {
  usuarioOrdinario({"OP"});
  for (const bool falta : {true, false}) {
    SCOPED_TRACE(falta ? "missing" : "without its columns");
    auto f = abrir();
    ASSERT_TRUE(f);
    root().execute("RENAME TABLE mae_comprobantes TO mae_comprobantes_fuera");
    struct Devuelve {
      data::Connection& c;
      ~Devuelve() {
        c.execute("DROP TABLE IF EXISTS mae_comprobantes");
        c.execute("RENAME TABLE mae_comprobantes_fuera TO mae_comprobantes");
      }
    } devuelve{root()};
    if (!falta) root().execute("CREATE TABLE mae_comprobantes (x INT PRIMARY KEY)");
    h.messages.clear();
    hl::click(*f, "AMCBEPROD");
    EXPECT_EQ(f->combo("CBO-COMP").listCount(), 0);
    if (falta) {
      EXPECT_EQ(f->label("txtMensaje").caption(), "Año Sin Tablas de Movimiento");
      for (const auto& m : h.messages)
        EXPECT_EQ(m.text.find("CBOCOM"), std::string::npos) << m.text;
    } else {
      ASSERT_FALSE(h.messages.empty());
      EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Lectura Campos", 0), 0u)
          << h.messages[0].text;
    }
    f->close();
  }
}

// Delete and annul read the id of TxtId, which every listing blanks; their
// notice takes the style of the desk's last message box. The print and the
// labels check nothing: after a listing they take the last row listed.
TEST_F(FrmFabTest, AfterAListingDeleteAndAnnulSaySoAndPrintTakesTheLastRowListed) {
  usuarioOrdinario({"OP"});
  auto f = abrir();
  listar(*f, "Todos", false);
  ASSERT_EQ(ids(*f), (std::vector<long long>{1, 2, 7}));
  struct Caso {
    const char* accion;
    bool confirmacionAntes;  // a question answered No just before the listing
    int estilo;
  };
  for (const Caso& c :
       {Caso{"CMD-ANULAR", false, mb::kOkOnly}, Caso{"MNU-BORRAR", false, mb::kOkOnly},
        Caso{"CMD-ANULAR", true, mb::kYesNo + mb::kQuestion},
        Caso{"MNU-BORRAR", true, mb::kYesNo + mb::kQuestion}}) {
    SCOPED_TRACE(std::string(c.accion) + (c.confirmacionAntes ? " after a question" : ""));
    if (c.confirmacionAntes) {
      elegir(*f, 1);
      h.answers.push_back(mb::kNo);
      hl::click(*f, "CMD-ANULAR");
      listar(*f, "Todos", false, "2025/03/17");
      listar(*f, "Todos", false);
    }
    h.messages.clear();
    if (c.confirmacionAntes) h.answers.push_back(mb::kNo);  // the notice asks, in that style
    if (std::string(c.accion) == "MNU-BORRAR")
      hl::menu(*f, c.accion);
    else
      hl::click(*f, c.accion);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "Debe Seleccionar un Comprobante");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Movimiento Inventarios");
    EXPECT_EQ(h.messages[0].style, c.estilo);
  }
  EXPECT_EQ(cuenta("movinv_cab_2025"), 9);
  EXPECT_EQ(estado(1), "Activo");
  // No row clicked since the listing: the labels and the copy of 7.
  h.messages.clear();
  hl::click(*f, "CMD-ETIQUETA");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(teskal::testing::esperarArchivo(impresion->llamada())
                .rfind("TEMPLATE=REPORTES\\PRODETIQUETAS.KWX\r\n", 0),
            0u);
  impresion.reset();
  impresion.emplace();
  hl::click(*f, "CMD-IMPRIMIR");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  const std::string datos = teskal::testing::esperarArchivo(impresion->llamada());
  EXPECT_NE(datos.find("|7                   |"), std::string::npos) << datos;
  // A double click changes nothing.
  hl::dblClickCell(*f, "TAB-MOVINV", 1, 0);
  EXPECT_EQ(ids(*f).size(), 3u);
}

// A failing keep-alive other than short code 1 or a missing table is told
// and closes the desk.
TEST_F(FrmFabTest, AKeepAliveFailureTheServerReportsClosesTheDesk) {
  usuarioOrdinario({"OP"});
  auto f = abrir();
  ASSERT_TRUE(f);
  teskal::testing::KeepAliveQueFalla keepAlive{root()};
  const auto falla = [&](const std::string& cuerpo) {
    keepAlive.fallar(cuerpo);
    hl::tick(*f, "KeepAlive");
  };
  h.messages.clear();
  falla("SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'");
  falla("SELECT * FROM tabla_que_no_existe");
  EXPECT_TRUE(h.messages.empty());
  ASSERT_TRUE(f->isOpen());
  falla("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Servidor en mantenimiento'");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se generó error en el Método KeepAlive           -  Error Id. Servidor en "
            "mantenimiento");
  EXPECT_FALSE(f->isOpen());

  // A lost connection is such a failure: told, and the desk ends.
  keepAlive.fallar("SELECT 1 AS activa");
  const auto antes = teskal::testing::conexionesAbiertas(root());
  f = abrir();
  ASSERT_TRUE(f);
  for (long long id : teskal::testing::conexionesNuevas(root(), antes))
    teskal::testing::terminarConexion(root(), id);
  h.messages.clear();
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(
      h.messages[0].text.rfind("Se generó error en el Método KeepAlive           -  Error Id. ", 0),
      0u)
      << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());

  // Lost under a listing, which tells it and leaves the desk open: the next
  // tick finds the connection closed, asks on it as it is, tells the failure
  // and the desk ends; it is not opened again in silence.
  const auto antes2 = teskal::testing::conexionesAbiertas(root());
  f = abrir();
  ASSERT_TRUE(f);
  for (long long id : teskal::testing::conexionesNuevas(root(), antes2))
    teskal::testing::terminarConexion(root(), id);
  h.messages.clear();
  listar(*f, "Todos", false);
  ASSERT_TRUE(f->isOpen());
  const std::size_t dichos = h.messages.size();
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), dichos + 1) << "the closed connection's failure is told";
  EXPECT_EQ(h.messages.back().text.rfind(
                "Se generó error en el Método KeepAlive           -  Error Id. ", 0),
            0u)
      << h.messages.back().text;
  EXPECT_FALSE(f->isOpen());
}

// Whatever rows a document has, the desk's delete takes them all, not only
// its lines, production rows, lots and serials.
TEST_F(FrmFabTest, DeleteLeavesNoRowOfTheVoucherInAnyTable) {
  usuarioOrdinario({"OP"});
  teskal::testing::sembrarFilasHijas(root(), 2025, 1);
  auto f = abrir();
  listar(*f, "Todos", false);
  elegir(*f, 1);
  h.answers.push_back(mb::kYes);
  hl::keyUp(*f, vk::kDelete);
  EXPECT_EQ(estado(1), "(ninguno)");
  EXPECT_EQ(teskal::testing::tablasConFilas(root(), 2025, 1), std::vector<std::string>{});
}

TEST_F(FrmFabTest, DeleteTakesTheVoucherItsRowsAndItsAccountingVoucherOnly) {
  usuarioOrdinario({"OP"});
  auto f = abrir();
  listar(*f, "Todos", false);
  elegir(*f, 1);
  h.answers.push_back(mb::kYes);
  hl::keyUp(*f, vk::kDelete);
  EXPECT_EQ(h.messages.size(), 1u);  // the question
  EXPECT_EQ(estado(1), "(ninguno)");
  for (const char* t : {"movinv_det_2025", "movinv_odp_2025", "movinv_lot_2025"})
    EXPECT_EQ(cuenta(std::string(t) + " WHERE cab_id = 1"), 0) << t;
  EXPECT_EQ(estadoComprobante(11), "(ninguno)");
  EXPECT_EQ(cuenta("movctb_det_2025 WHERE mov_id = 11"), 0);
  EXPECT_EQ(estadoComprobante(12), "Activo");
  EXPECT_EQ(fila(*f, 1), 0);
  // TxtId keeps the deleted voucher's id: deleting again asks again and
  // deletes nothing, without another word.
  EXPECT_EQ(f->text("TxtId").text(), "1");
  h.answers.push_back(mb::kYes);
  hl::keyUp(*f, vk::kDelete);
  EXPECT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(estadoComprobante(12), "Activo");
  // Annulling it then annuls nothing and lists again, without another word.
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-ANULAR");
  EXPECT_EQ(h.messages.size(), 3u) << h.messages.back().text;
  EXPECT_EQ(h.messages.back().text.find("ya no existe"), std::string::npos);
  EXPECT_EQ(estadoComprobante(12), "Activo");
  EXPECT_EQ(f->text("TxtId").text(), "") << "the listing blanks it";
  // No: nothing goes.
  elegir(*f, 2);
  h.answers.push_back(mb::kNo);
  hl::menu(*f, "MNU-BORRAR");
  EXPECT_EQ(estado(2), "Anulado");
}

// A locked month refuses both; a voucher already made keeps its state when
// annulled while its accounting voucher is annulled, and it is deleted like
// any other.
TEST_F(FrmFabTest, AMadeVoucherKeepsItsStateAndALockedMonthRefusesBoth) {
  usuarioOrdinario({"OP"});
  struct Caso {
    long long id;
    bool bloqueado;
    const char* accion;
    const char* mensaje;      // nullptr: done
    const char* cabeza;       // the header's state after
    const char* comprobante;  // its accounting voucher's
  };
  const Caso casos[] = {
      {7, false, "annul", nullptr, "Fabrica", "Anulado"},
      {1, true, "annul", "PERIODO BLOQUEADO", "Activo", "Activo"},
      {1, true, "delete", "PERIODO BLOQUEADO", "Activo", "Activo"},
      {7, false, "delete", nullptr, "(ninguno)", "(ninguno)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.accion);
    auto f = abrir();
    listar(*f, "Todos", false);
    if (c.bloqueado)
      root().execute(
          "INSERT IGNORE INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2025, 1)");
    elegir(*f, c.id);
    h.messages.clear();
    h.answers.push_back(mb::kYes);
    const bool anular = std::string(c.accion) == "annul";
    if (anular)
      hl::click(*f, "CMD-ANULAR");
    else
      hl::keyUp(*f, vk::kDelete);
    EXPECT_EQ(estado(c.id), c.cabeza);
    EXPECT_EQ(estadoComprobante(c.id == 7 ? 13 : 11), c.comprobante);
    if (c.mensaje) {
      ASSERT_EQ(h.messages.size(), 2u);
      EXPECT_EQ(h.messages[1].text, c.mensaje);
      EXPECT_GT(fila(*f, c.id), 0);
    } else {
      EXPECT_EQ(h.messages.size(), 1u);  // the question
      // An annulment lists again, the voucher with it; a delete takes its row.
      EXPECT_EQ(fila(*f, c.id) > 0, anular);
      if (anular) {
        EXPECT_EQ(f->text("TxtId").text(), "");
      }
    }
    root().execute("DELETE FROM movctb_bloqueo");
    root().execute("UPDATE movctb_cab_2025 SET mov_estado = 'Activo'");
    hl::closeBox(*f);
  }
}

// A refusal of the document kernel is told in its own words under the
// desk's title; the voucher stays, listed.
TEST_F(FrmFabTest, TheKernelsRefusalOfADeleteOrAnAnnulmentIsTold) {
  usuarioOrdinario({"OP"});
  root().execute(
      "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_xml_nom, fe_dian_ok, fe_final) "
      "VALUES (1, 2025, 1, 'fv-prueba', 1, 'true')");
  const struct {
    const char* accion;
    const char* mensaje;
  } casos[] = {
      {"annul",
       "El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede anular. "
       "Anúlelo con una nota crédito."},
      {"delete",
       "El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede eliminar."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.accion);
    auto f = abrir();
    listar(*f, "Todos", false);
    elegir(*f, 1);
    h.messages.clear();
    h.answers.push_back(mb::kYes);
    if (std::string(c.accion) == "annul")
      hl::click(*f, "CMD-ANULAR");
    else
      hl::keyUp(*f, vk::kDelete);
    ASSERT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(h.messages[1].text, c.mensaje);
    EXPECT_EQ(h.messages[1].title, "Teskal - Valida Movimiento Inventarios");
    EXPECT_EQ(estado(1), "Activo");
    EXPECT_GT(fila(*f, 1), 0);
    EXPECT_TRUE(f->isOpen());
    hl::closeBox(*f);
  }
  root().execute("DELETE FROM movinv_cab_fe WHERE cab_id = 1 AND cab_ano = 2025");
}

TEST_F(FrmFabTest, AnnulMarksTheVoucherAndItsAccountingVoucherThenListsAgain) {
  usuarioOrdinario({"OP"});
  auto f = abrir();
  listar(*f, "Todos", true);
  struct Caso {
    long long id;
    long long comprobante;  // 0: none matches
  };
  for (const Caso& c : {Caso{1, 11}, Caso{3, 0}}) {
    SCOPED_TRACE(c.id);
    elegir(*f, c.id);
    h.answers.push_back(mb::kYes);
    hl::click(*f, "CMD-ANULAR");
    EXPECT_EQ(estado(c.id), "Anulado");
    if (c.comprobante) {
      EXPECT_EQ(estadoComprobante(c.comprobante), "Anulado");
    }
    EXPECT_EQ(f->grid("TAB-MOVINV").textMatrix(fila(*f, c.id), 5), "*** Anulado ***");
    EXPECT_EQ(f->text("TxtId").text(), "");
  }
  EXPECT_EQ(estadoComprobante(12), "Activo");
  EXPECT_EQ(estadoComprobante(13), "Activo");
}

// Another session took the header away after the listing: the annulment
// still annuls the accounting voucher of the listed type and number, and
// no other module's voucher of the same origin id.
TEST_F(FrmFabTest, AnAnnulmentOfAVoucherGoneStillAnnulsItsAccountingVoucher) {
  usuarioOrdinario({"OP"});
  auto f = abrir();
  listar(*f, "Todos", false);
  elegir(*f, 1);
  root().execute("DELETE FROM movinv_cab_2025 WHERE cab_id = 1");
  h.messages.clear();
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-ANULAR");
  EXPECT_EQ(h.messages.size(), 1u) << h.messages.back().text;  // the question
  EXPECT_EQ(estadoComprobante(11), "Anulado");
  EXPECT_EQ(estadoComprobante(12), "Activo");
  EXPECT_EQ(estadoComprobante(13), "Activo");
  EXPECT_EQ(fila(*f, 1), 0) << "listed again";
  EXPECT_EQ(f->text("TxtId").text(), "");
}

TEST_F(FrmFabTest, AVoucherOfAnotherYearIsDeletedFromItsYearsTables) {
  usuarioOrdinario({"OP"});
  root().execute(
      "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit) "
      "VALUES (1, 1, 'OP', '90', '2024-12-30', 71654321)");
  root().execute(
      "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad) VALUES (1, 'PAN-01', "
      "0, 2)");
  auto f = abrir();
  listar(*f, "Todos", false, "2024/12/30");
  ASSERT_EQ(ids(*f), std::vector<long long>{1});
  elegir(*f, 1);
  h.answers.push_back(mb::kYes);
  hl::menu(*f, "MNU-BORRAR");
  EXPECT_EQ(cuenta("movinv_cab_2024"), 0);
  EXPECT_EQ(cuenta("movinv_det_2024"), 0);
  EXPECT_EQ(estado(1), "Activo");  // the same id of 2025 stays
}

TEST_F(FrmFabTest, PrintWritesTheSelectedVouchersDataFile) {
  // The types name their templates, as the demo's do.
  root().execute(
      "UPDATE mae_comprobantes SET com_plantillaf = 'COMINVODP.KWX' WHERE com_cod = 'OP'");
  root().execute("UPDATE mae_comprobantes SET com_comimp = 'COMINVEDP.KWX' WHERE com_cod = 'EP'");
  usuarioOrdinario({"OP", "EP"});
  struct Caso {
    const char* boton;
    long long id;
    const char* plantilla;
  };
  for (const Caso& c : {Caso{"AMCBODP", 1, "COMINVODP"}, Caso{"AMCBEPROD", 6, "COMINVEDP"}}) {
    SCOPED_TRACE(c.plantilla);
    impresion.reset();
    impresion.emplace();
    auto f = abrir();
    hl::click(*f, c.boton);
    listar(*f, "Todos", false);
    elegir(*f, c.id);
    hl::click(*f, "CMD-IMPRIMIR");
    ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
    const std::string datos = teskal::testing::esperarArchivo(impresion->llamada());
    EXPECT_NE(datos.find(std::string("TEMPLATE=REPORTES\\") + c.plantilla + ".KWX"),
              std::string::npos)
        << datos;
    // The number without the list's blanks.
    EXPECT_NE(datos.find("|1                   |"), std::string::npos) << datos;
    hl::closeBox(*f);
  }
}

TEST_F(FrmFabTest, LabelsOfTheSelectedVoucherGoToTheReportProgram) {
  usuarioOrdinario({"OP"});
  auto f = abrir();
  listar(*f, "Todos", false);
  elegir(*f, 1);
  hl::click(*f, "CMD-ETIQUETA");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  const std::filesystem::path archivo = impresion->llamada();
  EXPECT_EQ(archivo.parent_path().filename(), "teskalkwx");
  const std::string datos = teskal::testing::esperarArchivo(archivo);
  EXPECT_EQ(datos.rfind("TEMPLATE=REPORTES\\PRODETIQUETAS.KWX\r\n", 0), 0u) << datos;
}

// The label routine's own failure is told (a year whose tables are gone
// without a word) and the report program starts all the same: on no file when
// the routine stopped before making it, on the lines written so far after.
TEST_F(FrmFabTest, ALabelRunThatFailsIsToldAndPrintsWhatItWrote) {
  usuarioOrdinario({"OP"});
  auto f = abrir();
  listar(*f, "Todos", false);
  elegir(*f, 1);
  struct Devuelve {
    data::Connection& c;
    ~Devuelve() {
      c.execute("RENAME TABLE IF EXISTS movinv_cab_fuera TO movinv_cab_2025");
      teskal::testing::restoreRoutines(c, {"sp_reporte_etiquetas_pf2"});
    }
  } devuelve{root()};
  struct Caso {
    const char* falla;
    const char* mensaje;  // empty: none
    bool conArchivo;
  };
  const Caso casos[] = {
      {"RENAME TABLE movinv_cab_2025 TO movinv_cab_fuera", "", false},
      {"CREATE OR REPLACE PROCEDURE sp_reporte_etiquetas_pf2(IN p_empresa INT, IN p_ano INT, "
       "IN p_cab BIGINT) BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END",
       "Se generó error en el Método cab_leg_tip         -  Error Id. ", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.falla);
    impresion.reset();
    impresion.emplace();
    root().execute(c.falla);
    h.messages.clear();
    hl::click(*f, "CMD-ETIQUETA");
    if (*c.mensaje) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text.rfind(c.mensaje, 0), 0u) << h.messages[0].text;
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    } else {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    }
    const std::vector<std::string> argumentos = impresion->argumentos();
    if (c.conArchivo) {
      ASSERT_FALSE(argumentos.empty());
      EXPECT_EQ(teskal::testing::esperarArchivo(argumentos[0]),
                "TEMPLATE=REPORTES\\PRODETIQUETAS.KWX\r\n");
    } else {
      EXPECT_TRUE(argumentos.empty()) << argumentos[0];
    }
    root().execute("RENAME TABLE IF EXISTS movinv_cab_fuera TO movinv_cab_2025");
  }
}

TEST_F(FrmFabTest, NewVoucherOpensTheCaptureOfItsKindWithTheListsDate) {
  usuarioOrdinario({"OP"});
  auto f = abrir();
  listar(*f, "Todos", true);
  std::string fecha;
  h.script("FRMODP", [&](Form&) { fecha = linkageFrmmovcap().str(); });
  hl::click(*f, "CMD-NUEVO");
  EXPECT_EQ(h.count("FRMODP"), 1);
  EXPECT_EQ(fecha, "N0000000000020250300");
  hl::menu(*f, "MnuFecSys");
  h.script("FRMODP", [&](Form&) { fecha = linkageFrmmovcap().str(); });
  hl::menu(*f, "MNU-NUEVO");
  EXPECT_EQ(fecha, "N0000000000020250318");
  // The entries' list starts the production entry, with the same linkage.
  hl::click(*f, "AMCBEPROD");
  h.messages.clear();
  h.script("FRMEDP", [&](Form&) { fecha = linkageFrmmovcap().str(); });
  hl::click(*f, "CMD-NUEVO");
  EXPECT_EQ(h.count("FRMEDP"), 1);
  EXPECT_EQ(fecha, "N0000000000020250318");
}

}  // namespace
}  // namespace teskal::plant
