// The desk's imports of a logged query (products, clients, sales and
// electronic sales), each run twice, the imported lists and the station
// clients made third parties; and a user without the station's right.
#include <gtest/gtest.h>

#include "common/validacion/calcular_dv.h"
#include "fuel/eds_fixture.h"
#include "platform/data/transaction.h"
#include "tests/support/barra_menu.h"
#include "tests/support/routines.h"

namespace teskal::fuel::testing {
namespace {

using forms::Grid;

std::string digitoDe(long long nit) {
  records::Digits<15> n;
  n = nit;
  records::Digits<1> dv;
  CALCULAR_DV(n, dv);
  return std::to_string(dv.value());
}

class FrmedsImportarTest : public EdsTest {
 protected:
  // The query of `nodo` run and its row imported with the menu item, twice.
  void importar(forms::Form& f, const char* nodo, const char* item) {
    consultar(f, nodo);
    Grid& g = f.grid("TABMOV");
    for (int vez = 0; vez < 2; ++vez) {
      hl::clickCell(f, "TABMOV", 1, 0);
      teskal::testing::elegirDelMenuEmergente(h, f, "TABMOV", item);
    }
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    EXPECT_EQ(g.value(1, g.cols() - 1).toInt64(), 1);
  }
  std::string cuenta(const char* tabla) {
    return valor(std::string("SELECT COUNT(*) FROM ") + tabla + " WHERE empresa = 1");
  }
};

TEST_F(FrmedsImportarTest, ProductsAreImportedOnceAndListedWithTheirLink) {
  auto f = escritorio();
  // The header row as current row imports nothing: the grid as it stands
  // before any click, for no click reaches the title row.
  consultar(*f, "SIA-PRO");
  hl::setup::current(f->grid("TABMOV"), 0, 0);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuProductos");
  EXPECT_EQ(cuenta("eds_products"), "0");
  importar(*f, "SIA-PRO", "mnuProductos");
  EXPECT_EQ(cuenta("eds_products"), "4");
  root().execute("UPDATE eds_products SET edsp_teskalcod = 'GAS-01' WHERE edsp_ref = 'GAS-CORR'");
  importar(*f, "SIA-PRO", "mnuProductos");  // a second query keeps the link
  hl::clickNode(*f, "tvMenu", "IMP-PRO");
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 5);
  EXPECT_EQ(g.textMatrix(1, 0), "ACPM" + std::string(16, ' '));
  EXPECT_EQ(g.textMatrix(2, 0), "GAS-CORR" + std::string(12, ' '));
  EXPECT_EQ(g.textMatrix(2, 1), "GASOLINA CORRIENTE" + std::string(237, ' '));
  EXPECT_EQ(g.textMatrix(2, 4), "GAS-01" + std::string(14, ' '));
  EXPECT_EQ(g.textMatrix(2, 5), "GASOLINA CORRIENTE GALÓN" + std::string(231, ' '));
  EXPECT_EQ(g.textMatrix(1, 4), std::string(20, ' '));
}

// The imported products view reads a record whole, each text at its width,
// before it fills the record's row: a column it cannot read is told under
// its name and leaves that row added and blank.
TEST_F(FrmedsImportarTest, TheProductsViewFillsARowOnlyFromAWholeRecordAtItsWidths) {
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() { teskal::testing::restoreRoutines(c, {"sp_eds_consulta_products"}); }
  } restaurar{root()};
  const std::string referencia = "REF-DE-VEINTICINCO-LETRA";  // 25 with its S, cut to 20
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_eds_consulta_products(IN p_empresa INT UNSIGNED) SQL "
      "SECURITY INVOKER SELECT CONCAT(?, 'S') AS edsp_ref, 'ACEITE' AS edsp_description, "
      "'LUBRICANTES' AS edsp_category, 'GALÓN' AS edsp_presentation, 'ACE-01' AS "
      "edsp_teskalcod, 'ACEITE MOTOR' AS art_nombre",
      {referencia});
  auto f = escritorio();
  hl::clickNode(*f, "tvMenu", "IMP-PRO");
  const Grid& g = f->grid("TABMOV");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  ASSERT_EQ(g.rows(), 2);
  const std::string textos[] = {"REF-DE-VEINTICINCO-L",
                                "ACEITE" + std::string(249, ' '),
                                "LUBRICANTES" + std::string(19, ' '),
                                "GALÓN" + std::string(15, ' '),
                                "ACE-01" + std::string(14, ' '),
                                "ACEITE MOTOR" + std::string(243, ' ')};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(g.textMatrix(1, c), textos[c]) << c;

  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_eds_consulta_products(IN p_empresa INT UNSIGNED) SQL "
      "SECURITY INVOKER SELECT 'ACPM' AS edsp_ref, 'DIESEL' AS edsp_description, "
      "'COMBUSTIBLES' AS edsp_category, 'GALÓN' AS edsp_presentation, '' AS edsp_teskalcod");
  hl::clickNode(*f, "tvMenu", "IMP-PRO");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(
      h.messages[0].text.rfind("Se generó error en el Método art_nombre          -  Error No. ", 0),
      0u)
      << h.messages[0].text;
  ASSERT_EQ(g.rows(), 2);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(g.textMatrix(1, c), "") << c;
}

TEST_F(FrmedsImportarTest, ClientsBecomeThirdPartiesAndANitOfZeroWritesNothingQuietly) {
  auto f = escritorio();
  importar(*f, "SIA-CLI", "mnuClientes");
  EXPECT_EQ(cuenta("eds_clients"), "3");
  hl::clickNode(*f, "tvMenu", "IMP-CLI");
  Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.value(1, 0).toInt64(), 0);
  EXPECT_EQ(g.value(1, 8).toInt64(), 0);
  EXPECT_EQ(g.value(2, 0).toInt64(), 900321457);
  EXPECT_EQ(g.textMatrix(2, 9), "EL PORVENIR" + std::string(244, ' '));
  EXPECT_EQ(g.value(3, 8).toInt64(), 1032456781);  // proposed: its own document
  EXPECT_EQ(g.textMatrix(3, 9), std::string(255, ' '));
  // Only column 8 of a data row takes what is typed.
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 3, 7, "otro@correo.co"));
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, 9, "otro"));
  for (int vez = 0; vez < 2; ++vez) {
    elegir(*f, {1, 2, 3});
    h.messages.clear();
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuTercero");
    // Client 0's NIT 0 writes nothing and says nothing; the other two are
    // written.
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  }
  EXPECT_FALSE(f->control("lblestadoproc").visible());
  // A known third party takes the client's data but keeps its id type and check digit.
  EXPECT_EQ(valor("SELECT CONCAT(TER_DV, '|', TER_CLASE_NIT, '|', TER_NOMBRE, '|', TER_DIR, "
                  "'|', TER_TEL, '|', TER_DEPTO, TER_MUNI) FROM mae_terceros WHERE TER_NIT = "
                  "900321457"),
            "4|31|DISTRIBUIDORA EL PORVENIR S.A.S.|CRA 15 No. 93-47|6016234455|11001");
  // A new one, once, with its check digit.
  EXPECT_EQ(valor("SELECT CONCAT(COUNT(*), '|', MAX(TER_DV), '|', MAX(TER_CLASE_NIT), '|', "
                  "MAX(TER_1NOMBRE), '|', MAX(TER_1APELLIDO), '|', MAX(TER_NOMBRE), '|', "
                  "MAX(TER_EMAIL)) FROM mae_terceros WHERE TER_NIT = 1032456781"),
            "1|" + digitoDe(1032456781) + "|13|CARLOS|MEJÍA|CARLOS MEJÍA|carlos.mejia@correo.co");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_terceros WHERE TER_NIT = 0"), "0");
  // The NIT typed over the proposed one is the one used.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 3, 8, "1032456782"));
  elegir(*f, {3});
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuTercero");
  EXPECT_EQ(valor("SELECT TER_NOMBRE FROM mae_terceros WHERE TER_NIT = 1032456782"),
            "CARLOS MEJÍA");
  // The view read again shows the client as the third party it was carried to.
  hl::clickNode(*f, "tvMenu", "IMP-CLI");
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.value(3, 0).toInt64(), 1032456781);
  EXPECT_EQ(g.value(3, 8).toInt64(), 1032456782);
  EXPECT_EQ(g.textMatrix(3, 9), "CARLOS MEJÍA" + std::string(243, ' '));
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 1032456782");
}

// The imported clients view reads each record whole before it fills its
// row: the texts at their widths, blank-padded, and the two numbers; a column
// that cannot be read is told under its name and ends the view, leaving the
// row it was reading added and blank.
TEST_F(FrmedsImportarTest, TheClientsViewFillsARowOnlyFromAWholeRecord) {
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() { teskal::testing::restoreRoutines(c, {"sp_eds_consulta_clients"}); }
  } restaurar{root()};
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_eds_consulta_clients() SQL SECURITY INVOKER "
      "SELECT 1234 AS edsc_document, '13' AS edsc_document_type, 'ANA' AS edsc_name, "
      "'RÍOS' AS edsc_last_name, 'CALLE 2' AS edsc_address, '300' AS edsc_phone, "
      "'05001' AS edsc_city_code, 'a@b.co' AS edsc_email, '5678' AS edsc_teskalnit, "
      "'ANA RÍOS' AS edsc_teskalnombre UNION ALL "
      "SELECT 99, '31', 'LUIS', 'PAZ', 'CRA 1', '301', '05002', 'l@b.co', 'x', 'LUIS PAZ' UNION "
      "ALL "
      "SELECT 98, '13', 'EVA', 'SOL', 'CRA 2', '302', '05003', 'e@b.co', '98', 'EVA SOL'");
  auto f = escritorio();
  hl::clickNode(*f, "tvMenu", "IMP-CLI");
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(
      h.messages[0].text.rfind("Se generó error en el Método edsc_teskalnit      -  Error No. ", 0),
      0u)
      << h.messages[0].text;
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.value(1, 0).toInt64(), 1234);
  EXPECT_EQ(g.value(1, 8).toInt64(), 5678);
  const struct {
    int col;
    std::string texto;
  } textos[] = {{1, "13   "},
                {2, "ANA" + std::string(252, ' ')},
                {3, "RÍOS" + std::string(96, ' ')},
                {4, "CALLE 2" + std::string(93, ' ')},
                {5, "300" + std::string(47, ' ')},
                {6, "05001"},
                {7, "a@b.co" + std::string(94, ' ')},
                {9, "ANA RÍOS" + std::string(247, ' ')}};
  for (const auto& t : textos) EXPECT_EQ(g.textMatrix(1, t.col), t.texto) << t.col;
  for (int c = 0; c < 10; ++c) EXPECT_EQ(g.textMatrix(2, c), "") << c;
}

// The clients' import of a query: only a current row of 0 or less ends it.
// It sends the 11 low-order digits of the row's id whatever they are, and a
// failure is told under the method text the query list left (its last
// column), after which the list is read again and the label hidden.
TEST_F(FrmedsImportarTest, TheClientsImportSendsTheRowsIdAndReportsUnderTheListsLastColumn) {
  root().execute(
      "INSERT INTO eds_consultas (empresa, eds_servicio, eds_consulta) VALUES "
      "(1, 'clients', 'sin respuesta')");
  const std::string suelta = ultima("clients");
  // Its 11 low-order digits are zeros: the import sends 00000000000. The
  // counter of ids is put back after it, for the other tests' queries.
  struct Contador {
    data::Connection& c;
    ~Contador() {
      c.execute("DELETE FROM eds_consultas WHERE id >= 100000000000");
      c.execute("ALTER TABLE eds_consultas AUTO_INCREMENT = 1");
    }
  } contador{root()};
  root().execute(
      "INSERT INTO eds_consultas (id, empresa, eds_servicio, eds_consulta) VALUES "
      "(100000000000, 1, 'clients', 'sin respuesta')");
  auto f = escritorio();
  hl::clickNode(*f, "tvMenu", "SIA-CLI");
  const Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  for (const std::string& id : {suelta, std::string("100000000000")}) {
    SCOPED_TRACE(id);
    const int fila = filaDe(g, id);
    ASSERT_GT(fila, 0);
    hl::clickCell(*f, "TABMOV", fila, 0);
    h.messages.clear();
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuClientes");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "Se generó error en el Método eds_transfer        -  Error Id. La consulta no es de "
              "clientes o no tiene respuesta del proveedor");
    EXPECT_EQ(g.rows(), 3);
    EXPECT_FALSE(f->control("lblestadoproc").visible());
  }
}

// The products' and the documents' imports set no method text either: a
// query the routine refuses is told under the one the query list left (its
// last column), and the list is read again.
TEST_F(FrmedsImportarTest, TheOtherImportsReportUnderTheMethodTextTheListLeft) {
  struct Caso {
    const char* servicio;
    const char* nodo;
    const char* item;
    const char* motivo;
  };
  const Caso casos[] = {
      {"products", "SIA-PRO", "mnuProductos",
       "La consulta no es de productos de la empresa o no tiene respuesta del proveedor"},
      {"sales", "SIA-SAL", "mnuImpor",
       "La consulta no es de ventas de la empresa o no tiene respuesta del proveedor"},
      {"fesales", "SIA-FES", "mnuImpor",
       "La consulta no es de ventas de la empresa o no tiene respuesta del proveedor"},
  };
  auto f = escritorio();
  const Grid& g = f->grid("TABMOV");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.servicio);
    root().execute(
        "INSERT INTO eds_consultas (empresa, eds_servicio, eds_consulta) VALUES "
        "(1, ?, 'sin respuesta')",
        {c.servicio});
    hl::clickNode(*f, "tvMenu", c.nodo);
    ASSERT_EQ(g.rows(), 2);
    hl::clickCell(*f, "TABMOV", 1, 0);
    h.messages.clear();
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", c.item);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(
        h.messages[0].text,
        std::string("Se generó error en el Método eds_transfer        -  Error Id. ") + c.motivo);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(g.rows(), 2);
    EXPECT_FALSE(f->control("lblestadoproc").visible());
  }
}

// With no row selected the carry sends nothing and leaves on screen the row
// labels an earlier run stopped by a failure of the first kind left there.
TEST_F(FrmedsImportarTest, WithNoRowSelectedTheCarryLeavesTheRowLabelsAsTheyWere) {
  auto f = escritorio();
  hl::clickNode(*f, "tvMenu", "IMP-CLI");
  ASSERT_EQ(f->grid("TABMOV").rows(), 1);
  for (const char* l : {"lblLotes", "lblConteo"}) hl::setup::visible(f->control(l), true);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuTercero");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_FALSE(f->control("lblestadoproc").visible());
  for (const char* l : {"lblLotes", "lblConteo"}) EXPECT_TRUE(f->control(l).visible()) << l;
}

// The clients' calls name no company: the view lists the station clients of
// every company of the database, and one of another company becomes a third
// party as any other.
TEST_F(FrmedsImportarTest, TheClientsOfEveryCompanyAreListedAndCarriedToTheThirdParties) {
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 800111222");
  root().execute(
      "INSERT INTO eds_clients (empresa, edsc_document, edsc_document_type, edsc_name, "
      "edsc_last_name, edsc_address, edsc_phone, edsc_city_code, edsc_email) VALUES "
      "(2, 800111222, '13', 'LUCÍA', 'PRADA', 'CALLE 1', '3001112233', '05001', '')");
  auto f = escritorio();
  hl::clickNode(*f, "tvMenu", "IMP-CLI");
  Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(g.value(1, 0).toInt64(), 800111222);
  EXPECT_EQ(g.textMatrix(1, 2), "LUCÍA" + std::string(250, ' '));
  elegir(*f, {1});
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuTercero");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(valor("SELECT CONCAT(TER_NOMBRE, '|', TER_DEPTO, TER_MUNI) FROM mae_terceros "
                  "WHERE TER_NIT = 800111222"),
            "LUCÍA PRADA|05001");
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 800111222");
}

// A client the master refuses (an address longer than the third party's) is
// told as a database failure and leaves nothing; the run goes on with the
// next selected client and ends with its labels hidden.
TEST_F(FrmedsImportarTest, AClientTheMasterRefusesIsToldAndTheNextIsStillCarried) {
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (800111221, 800111222)");
  root().execute(
      "INSERT INTO eds_clients (empresa, edsc_document, edsc_document_type, edsc_name, "
      "edsc_last_name, edsc_address) VALUES (1, 800111221, '13', 'LARGA', 'DIRECCIÓN', ?), "
      "(1, 800111222, '13', 'LUCÍA', 'PRADA', 'CALLE 1')",
      {std::string(51, 'x')});
  auto f = escritorio();
  hl::clickNode(*f, "tvMenu", "IMP-CLI");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  elegir(*f, {1, 2});
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuTercero");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_terceros WHERE TER_NIT = 800111221"), "0");
  EXPECT_EQ(valor("SELECT TER_NOMBRE FROM mae_terceros WHERE TER_NIT = 800111222"), "LUCÍA PRADA");
  for (const char* l : {"lblestadoproc", "lblLotes", "lblConteo"})
    EXPECT_FALSE(f->control(l).visible()) << l;
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 800111222");
}

// sp_eds_clients2terceros on an ordinary user's own session: the client of
// the document (the first company's) carried to the NIT given, a stored
// third party keeping its id type and check digit, nothing for a NIT of 0 or
// an unknown document; a value the master refuses leaves nothing, audit row
// included; the caller's transaction stays the caller's; without the
// station's right the call is refused.
TEST_F(FrmedsImportarTest, TheClientsRoutineWritesTheThirdPartyOnTheCallersRights) {
  root().execute(
      "DELETE FROM mae_terceros WHERE TER_NIT IN (800111333, 800111334, 800111444, 800111555, "
      "800111666)");
  root().execute(
      "INSERT INTO eds_clients (empresa, edsc_document, edsc_document_type, edsc_name, "
      "edsc_last_name, edsc_address, edsc_phone, edsc_city_code, edsc_email) VALUES "
      "(1, 800111333, '', 'ANA', 'RÍOS', 'CALLE 2', '300', '05001', 'ana@correo.co'), "
      "(2, 800111333, '13', 'OTRA', 'EMPRESA', 'CALLE 9', '309', '05002', ''), "
      "(1, 900321457, '31', 'EL PORVENIR S.A.S.', '', 'CRA 1', '601', 'BOG', 'p@correo.co'), "
      "(1, 800111444, 'NIT12', 'TIPO', 'LARGO', '', '', '', ''), "
      "(1, 800111666, '13', 'LUIS', 'PAZ', ?, '', '', '')",
      {std::string(51, 'x')});
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_NOMBRE, TER_DIR) VALUES "
      "(800111666, 9, 'PREVIO', 'DIR PREVIA')");
  // Last, whether the creation and the change stamps were set: the table's
  // triggers stamp a new row's creation with the session's account.
  const std::string fila =
      "SELECT CONCAT(TER_DV, '|', TER_CLASE_NIT, '|', TER_RSOCIAL, '|', TER_1NOMBRE, '|', "
      "TER_1APELLIDO, '|', TER_NOMBRE, '|', TER_DIR, '|', TER_TEL, '|', TER_EMAIL, '|', "
      "TER_DEPTO, TER_MUNI, '|', crea_usuario <> '', modif_usuario <> '') FROM mae_terceros WHERE "
      "TER_NIT = ?";
  const auto auditados = [&] {
    return valor("SELECT COUNT(*) FROM aud_log WHERE tabla = 'mae_terceros'");
  };
  data::Connection sesion(conexionAdo().texto.trimmed());
  // The third party the client of a document was carried to, as the view
  // lists it.
  const std::string enlace =
      "SELECT edsc_teskalnit FROM eds_clients_terceros WHERE edsc_document = ?";
  struct Caso {
    long long documento, nit;
    bool refusado;
    long long leido;  // the third party read after the call
    std::string fila;
    std::string enlazado;  // the client's third party after the call
  };
  const std::vector<Caso> casos = {
      {800111333, 800111333, false, 800111333,
       digitoDe(800111333) + "|13||ANA|RÍOS|ANA RÍOS|CALLE 2|300|ana@correo.co|05001|10",
       "800111333"},
      // The NIT the user accepts, not the document, names the third party.
      {800111333, 800111334, false, 800111334,
       digitoDe(800111334) + "|13||ANA|RÍOS|ANA RÍOS|CALLE 2|300|ana@correo.co|05001|10",
       "800111334"},
      // Stored: the names and contacts only; a city that is not five digits
      // leaves the stored one.
      {900321457, 900321457, false, 900321457,
       "4|31|EL PORVENIR S.A.S.|||EL PORVENIR S.A.S.|CRA 1|601|p@correo.co||00", "900321457"},
      {800111333, 0, false, 0, "(ninguna fila)", "800111334"},
      {123, 800111555, false, 800111555, "(ninguna fila)", "(ninguna fila)"},
      {800111444, 800111444, true, 800111444, "(ninguna fila)", "(ninguna fila)"},
      {800111666, 800111666, true, 800111666, "9|31||||PREVIO|DIR PREVIA||||00", "(ninguna fila)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.documento) + " -> " + std::to_string(c.nit));
    const std::string antes = auditados();
    bool refusado = false;
    try {
      sesion.execute("CALL sp_eds_clients2terceros(?, ?)", {c.documento, c.nit});
    } catch (const data::DbError&) {
      refusado = true;
    }
    EXPECT_EQ(refusado, c.refusado);
    EXPECT_EQ(valor(fila, {c.leido}), c.fila);
    EXPECT_EQ(valor(enlace, {c.documento}), c.enlazado);
    if (c.refusado) {
      EXPECT_EQ(auditados(), antes);
    }
  }
  // Inside the caller's unit of work the routine commits nothing of its own.
  {
    data::Transaction tx(sesion);
    sesion.execute("CALL sp_eds_clients2terceros(?, ?)", {800111333LL, 800111555LL});
  }
  EXPECT_EQ(valor(fila, {800111555LL}), "(ninguna fila)");
  EXPECT_EQ(valor(enlace, {800111333LL}), "800111334");

  const std::string otro = uniqueId("sinestacion");
  signIn(otro, "U");
  data::Connection ajena(conexionAdo().texto.trimmed());
  try {
    ajena.execute("CALL sp_eds_clients2terceros(?, ?)", {800111333LL, 800111555LL});
    ADD_FAILURE() << "a user without the station's right carried a client";
  } catch (const data::DbError& e) {
    EXPECT_EQ(e.code(), 1142);
  }
  EXPECT_EQ(valor(fila, {800111555LL}), "(ninguna fila)");
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (800111333, 800111334, 800111666)");
}

TEST_F(FrmedsImportarTest, SalesAreImportedOnceWithTheirProductsAndPayments) {
  auto f = escritorio();
  importar(*f, "SIA-SAL", "mnuImpor");
  EXPECT_EQ(cuenta("eds_sales_cab"), "3");
  EXPECT_EQ(cuenta("eds_sales_det"), "4");
  EXPECT_EQ(cuenta("eds_sales_pagos"), "4");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(eds_cod_pago ORDER BY eds_cod_pago) FROM "
                  "eds_cuentas_fpago WHERE empresa = 1"),
            "EF,TD");
  EXPECT_EQ(valor("SELECT product_ref FROM eds_sales_det WHERE empresa = 1 AND sale_id = 50003"),
            "AD-999");
  importar(*f, "SIA-FES", "mnuImpor");
  EXPECT_EQ(cuenta("eds_sales_cab"), "4");
  EXPECT_EQ(valor("SELECT electronica FROM eds_sales_cab WHERE id = 60001"), "1");
  // A sale already made a document keeps what it was made from.
  root().execute("UPDATE eds_sales_cab SET teskalid = 7, total = 1 WHERE id = 50001");
  importar(*f, "SIA-SAL", "mnuImpor");
  EXPECT_EQ(valor("SELECT total FROM eds_sales_cab WHERE id = 50001"), "1.00");
  EXPECT_EQ(cuenta("eds_sales_pagos"), "5");

  hl::clickNode(*f, "tvMenu", "IMP-SAL");
  const Grid& g = f->grid("TABMOV");
  EXPECT_EQ(g.rows(), 1);
  hl::click(*f, "CMD-EJECUTA");
  ASSERT_EQ(g.rows(), 5);
  EXPECT_EQ(g.value(1, 0).toInt64(), 50001);
  EXPECT_EQ(g.value(1, 13).toInt64(), 1);
  EXPECT_EQ(g.value(2, 13).toInt64(), 0);
  EXPECT_EQ(g.textMatrix(2, 3), "2026/06/17 09:10:00");
  EXPECT_EQ(g.displayText(2, 4), "210,000.00");
  EXPECT_EQ(g.value(2, 12).toInt64(), 2);
  EXPECT_EQ(g.textMatrix(2, 11), "...");
  hl::type(*f, "txtNit", "900321457");
  hl::click(*f, "CMD-EJECUTA");
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(g.value(1, 9).toInt64(), 900321457);
  hl::type(*f, "txtNit", "0");
  hl::pickDate(*f, "DateIni", "2026/06/18");
  hl::pickDate(*f, "DateFin", "2026/06/30");
  hl::click(*f, "CMD-EJECUTA");
  EXPECT_EQ(g.rows(), 1);
  // Another company lists none of them.
  f->close();
  linkageEmpresa().codigo = 2;
  auto otra = escritorio();
  hl::clickNode(*otra, "tvMenu", "IMP-SAL");
  hl::click(*otra, "CMD-EJECUTA");
  EXPECT_EQ(otra->grid("TABMOV").rows(), 1);
}

TEST_F(FrmedsImportarTest, AUserWithoutTheStationsRightReachesNoneOfItsTables) {
  const std::string otro = uniqueId("sineds");
  signIn(otro, "U");
  auto f = escritorio();
  hl::clickNode(*f, "tvMenu", "SIA-PRO");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
}

}  // namespace
}  // namespace teskal::fuel::testing
