/*
 * Runs recordsets against a real test database and checks what a caller relies on: reading by name
 * or position, conversions, adding rows, and what happens when a connection closes or dies. The
 * suite creates one table and one procedure once; before each test the table is emptied and
 * refilled with the same three rows, so tests may change its rows freely. The rows are chosen for
 * their gaps: A1 has its nullable columns filled, A2 has a name with two-byte letters and no price
 * or dates, and A3 has no name.
 */
#include "platform/data/recordset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/data/db_error.h"
#include "tests/support/test_database.h"

namespace {

using namespace teskal::data;

class RecordsetTest : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    // The fixture's own conn exists only while a test runs, so the suite's setup opens a
    // connection of its own.
    Connection c(connectionText());
    c.execute(
        "CREATE TABLE t_art (id INT AUTO_INCREMENT PRIMARY KEY, art_cod VARCHAR(20) NOT NULL, "
        "art_nom VARCHAR(100) NULL, art_precio DECIMAL(16,2) NULL, art_fec DATE NULL, "
        "art_hora DATETIME NULL, art_activo BIT(1) NOT NULL DEFAULT b'1', "
        "art_estado CHAR(1) NOT NULL DEFAULT 'A', art_cant INT NOT NULL DEFAULT 7, "
        "crea_fecha DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP)");
    c.execute(
        "CREATE PROCEDURE sp_t_dos(IN p VARCHAR(20)) BEGIN "
        "SELECT art_cod, art_nom FROM t_art WHERE art_cod >= p ORDER BY art_cod; "
        "SELECT COUNT(*) AS n FROM t_art; END");
  }

  // The three articles every test starts from: the suite shares the table.
  void SetUp() override {
    conn.execute("DELETE FROM t_art");
    // The ids are given explicitly, so tests can count on 1 to 3 being taken.
    conn.execute(
        "INSERT INTO t_art (id, art_cod, art_nom, art_precio, art_fec, art_hora) VALUES "
        "(1, 'A1', 'Tornillo', 12.50, '2026-03-05', '2026-03-05 14:07:09'), "
        "(2, 'A2', 'ñandú', NULL, NULL, NULL), (3, 'A3', NULL, 0.99, '1999-12-31', NULL)");
  }

  // A new connection for each test, so a date order set or a connection closed in one test does
  // not reach the next.
  Connection conn{connectionText()};
};

TEST_F(RecordsetTest, ReadLoopFieldsByNameAnyCaseAndPosition) {
  Recordset rs(conn, "SELECT art_cod, art_nom AS Nombre FROM t_art ORDER BY art_cod");
  EXPECT_EQ(rs.recordCount(), 3u);
  EXPECT_EQ(rs.fieldCount(), 2u);
  std::vector<std::string> seen;
  while (!rs.eof()) {
    // The second column is looked up by its alias, in lower case, and again by position, so both
    // must agree.
    seen.push_back(rs["ART_COD"].str() + "|" + rs["nombre"].str() + "|" + rs[1].str());
    rs.moveNext();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"A1|Tornillo|Tornillo", "A2|ñandú|ñandú", "A3||"}));
  rs.moveFirst();
  EXPECT_EQ(rs[0].str(), "A1");
  EXPECT_EQ(rs.field(1).name(), "Nombre");
  EXPECT_THROW(rs["no_hay"], DbError);
  EXPECT_THROW(rs[2], DbError);
  // Back on A1 after moveFirst, three moves pass A2 and A3 and reach the end.
  rs.moveNext();
  rs.moveNext();
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
  // The name comes from the column list, which needs no current row; reading the value does need
  // one.
  EXPECT_EQ(rs.field("art_cod").name(), "art_cod");
  EXPECT_THROW(rs["art_cod"].str(), DbError) << "no current row at end of file";
}

TEST_F(RecordsetTest, EmptyResultIsAtEndOfFile) {
  Recordset rs(conn, "SELECT * FROM t_art WHERE 1=0");
  EXPECT_TRUE(rs.eof());
  EXPECT_EQ(rs.recordCount(), 0u);
  // Rewinding an empty result is allowed and leaves it at the end.
  rs.moveFirst();
  EXPECT_TRUE(rs.eof());
}

TEST_F(RecordsetTest, NullsReadAsBlanksAndZeros) {
  Recordset rs(conn, "SELECT * FROM t_art WHERE art_cod = ?", {"A2"});
  ASSERT_FALSE(rs.eof());
  EXPECT_TRUE(rs["art_precio"].isNull());
  EXPECT_EQ(rs["art_precio"].str(), "");
  EXPECT_EQ(rs["art_precio"].int64(), 0);
  EXPECT_TRUE(rs["art_precio"].decimal().isZero());
  // A NULL date asked for at width 10 must still fill the field.
  EXPECT_EQ(rs["art_fec"].str(10), std::string(10, ' '));
  EXPECT_FALSE(rs["art_precio"].boolean());
}

TEST_F(RecordsetTest, NumbersTextsAndWidths) {
  Recordset rs(conn, "SELECT * FROM t_art ORDER BY art_cod");
  EXPECT_EQ(rs["art_precio"].str(), "12.50");
  // 12.50 is cut to its whole part, not rounded, while decimal keeps the exact value: 1250 at two
  // places.
  EXPECT_EQ(rs["art_precio"].int64(), 12);
  EXPECT_EQ(rs["art_precio"].decimal(), teskal::Decimal::fromScaled(1250, 2));
  EXPECT_EQ(rs["art_cant"].decimal(), teskal::Decimal(7));
  EXPECT_THROW(rs["art_nom"].decimal(), DbError);
  EXPECT_TRUE(rs["art_activo"].boolean());
  EXPECT_EQ(rs["art_activo"].str(), "1");
  EXPECT_EQ(rs["art_nom"].str(4), "Torn");
  EXPECT_EQ(rs["art_nom"].str(10), "Tornillo  ");
  EXPECT_THROW(rs["art_nom"].int64(), DbError);
  rs.moveNext();
  // ñ takes two bytes in UTF-8, so these three characters are four bytes.
  EXPECT_EQ(rs["art_nom"].str(3), "ñan") << "widths count characters, not bytes";
  EXPECT_EQ(rs["art_nom"].str(6), "ñandú ");
  rs.moveNext();
  // On A3 the price 0.99 also loses its fraction and reads 0.
  EXPECT_EQ(rs["art_precio"].int64(), 0);
}

TEST_F(RecordsetTest, DatesInTheSessionOrder) {
  const char* sql = "SELECT art_fec, art_hora, art_cod FROM t_art WHERE art_cod = 'A1'";
  {
    Recordset rs(conn, sql);
    EXPECT_EQ(rs["art_fec"].str(), "2026-03-05");
    EXPECT_EQ(rs["art_hora"].str(), "2026-03-05 14:07:09");
  }
  // A recordset takes its order from the connection when it opens, so the order is set before the
  // second one is opened.
  conn.setDateOrder("DMA");
  Recordset rs(conn, sql);
  EXPECT_EQ(rs["art_fec"].str(), "05/03/2026");
  EXPECT_EQ(rs["art_hora"].str(), "05/03/2026 14:07:09");
  EXPECT_EQ(rs["art_cod"].str(), "A1") << "only dates are reordered";
  // Conversion happens at each read, so the same open row changes its text at once.
  rs.setDateOrder(DateOrder::AMD);
  EXPECT_EQ(rs["art_fec"].str(), "2026-03-05");
  EXPECT_EQ(dateOrderFrom("AMD"), DateOrder::AMD);
  EXPECT_EQ(dateOrderFrom("DMA"), DateOrder::DMA);
}

TEST_F(RecordsetTest, AddRowFillsDefaultsAndGivesTheIdentity) {
  Recordset add(conn, "SELECT * FROM t_art WHERE 1=0");
  add.addNew();
  add.set("ART_COD", "N1");
  // The quote and semicolons are part of the value: update sends it as a parameter, and it must
  // come back letter for letter.
  add.set("art_nom", "'; DROP TABLE t_art; --");
  add.set("art_precio", teskal::Decimal::fromString("1500.25"));
  add.set("art_fec", Value::date("2026-01-31"));
  add.update();
  // @@IDENTITY belongs to the session, so it has to be asked on the connection that did the
  // insert.
  Recordset id(conn, "SELECT @@IDENTITY AS Ultimo_Reg;");
  const auto newId = id["Ultimo_Reg"].int64();
  EXPECT_GT(newId, 3);

  Recordset rs(conn, "SELECT * FROM t_art WHERE id = ?", {newId});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["art_cod"].str(), "N1");
  EXPECT_EQ(rs["art_nom"].str(), "'; DROP TABLE t_art; --");
  EXPECT_EQ(rs["art_precio"].str(), "1500.25");
  EXPECT_EQ(rs["art_fec"].str(), "2026-01-31");
  // From here on the fields were not set by the test: the table's defaults appear, and art_hora,
  // which declares none, is NULL.
  EXPECT_EQ(rs["art_estado"].str(), "A");
  EXPECT_EQ(rs["art_cant"].int64(), 7);
  EXPECT_TRUE(rs["art_activo"].boolean());
  EXPECT_FALSE(rs["crea_fecha"].str().empty());
  EXPECT_TRUE(rs["art_hora"].isNull());
}

TEST_F(RecordsetTest, AddRowOnASelectionThatFindsNothing) {
  // The forms open the table on a key that matches no row.
  Recordset add(conn, "select id, art_cod from t_art where art_cod = ''");
  add.addNew();
  add.set("art_cod", "N2");
  add.update();
  // The same recordset takes a second row, because a successful update clears the first.
  add.addNew();
  add.set("art_cod", "N3");
  add.update();
  Recordset rs(conn, "SELECT COUNT(*) FROM t_art WHERE art_cod IN ('N2', 'N3')");
  EXPECT_EQ(rs[0].int64(), 2);
}

TEST_F(RecordsetTest, AddRowFailuresAreDbErrors) {
  Recordset add(conn, "SELECT id, art_cod, UPPER(art_nom) AS nom FROM t_art WHERE 1=0");
  EXPECT_THROW(add.set("art_cod", "x"), DbError) << "set before addNew";
  add.addNew();
  // Row A1 already has id 1, so the insert breaks the primary key.
  add.set("id", 1);
  add.set("art_cod", "DUP");
  try {
    add.update();
    FAIL() << "duplicate key accepted";
  } catch (const DbError& e) {
    EXPECT_EQ(e.number(), 1062u);
    EXPECT_EQ(e.status(), kStatusIntegrity);
  }
  // Only the id is replaced; art_cod still holds DUP from before the failure.
  add.set("id", 1000);
  add.update();  // the row stays being added after a failure
  add.addNew();
  // set accepts the field because the selection has that name; update refuses it.
  add.set("nom", "x");
  EXPECT_THROW(add.update(), DbError) << "a computed column is not a column of the table";
}

TEST_F(RecordsetTest, CallOpenedAsRecordsetKeepsTheFirstResult) {
  // The procedure selects the codes from A2 on, then a count; only the two article rows may
  // appear.
  Recordset rs(conn, "CALL sp_t_dos(?)", {"A2"});
  ASSERT_EQ(rs.recordCount(), 2u);
  EXPECT_EQ(rs["art_cod"].str(), "A2");
  rs.moveNext();
  EXPECT_EQ(rs["art_cod"].str(), "A3");
  // The other results were read: the connection is free.
  Recordset again(conn, "SELECT COUNT(*) AS n FROM t_art");
  EXPECT_GE(again["n"].int64(), 3);
  conn.execute("CALL sp_t_dos('Z')");
}

TEST_F(RecordsetTest, MissingTableAndMovedRecordsets) {
  try {
    Recordset rs(conn, "SELECT * FROM movinv_cab_1901");
    FAIL();
  } catch (const DbError& e) {
    EXPECT_EQ(e.status(), kStatusTableMissing);
  }
  Recordset a(conn, "SELECT art_cod FROM t_art ORDER BY art_cod");
  // Moving empties the source, so it reports itself closed while the target keeps the current row.
  Recordset b = std::move(a);
  EXPECT_FALSE(a.isOpen());
  EXPECT_EQ(b[0].str(), "A1");
  b.close();
  // A closed recordset counts as being at its end; eof does not throw for it.
  EXPECT_TRUE(b.eof());
}

// --- lifetime: a recordset never reaches a connection that is gone ----------

TEST_F(RecordsetTest, StoredRowsOutliveTheirConnectionButNothingThatNeedsIt) {
  auto propia = std::make_unique<Connection>(connectionText());
  // filas holds rows already read, while nueva needs the connection to insert; destroying the
  // connection must separate the two.
  Recordset filas(*propia, "SELECT art_cod FROM t_art ORDER BY art_cod");
  Recordset nueva(*propia, "SELECT * FROM t_art WHERE 1=0");
  propia.reset();
  EXPECT_EQ(filas["art_cod"].str(), "A1");
  filas.moveNext();
  EXPECT_EQ(filas["art_cod"].str(), "A2");
  try {
    nueva.addNew();
    FAIL() << "added a row through a destroyed connection";
  } catch (const DbError& e) {
    EXPECT_EQ(e.description(), "La conexión del conjunto de registros se cerró");
  }

  // Opened again, the connection is a new one: the old recordset stays cut off.
  Recordset vieja(conn, "SELECT * FROM t_art WHERE 1=0");
  vieja.addNew();
  vieja.set("art_cod", "Z1");
  // Reopening happens between set and update, so the row was begun on the old link and its insert
  // must fail.
  conn.open(connectionText());
  EXPECT_THROW(vieja.update(), DbError);
  // The count proves that the failed update did not reach the table through the new connection.
  Recordset cuenta(conn, "SELECT COUNT(*) FROM t_art WHERE art_cod = 'Z1'");
  EXPECT_EQ(cuenta[0].int64(), 0);
}

TEST_F(RecordsetTest, ForwardOnlyReadsTheRowsAsTheyCome) {
  Recordset rs;
  rs.openForwardOnly(conn, "SELECT art_cod, art_fec FROM t_art WHERE art_cod > ? ORDER BY art_cod",
                     {"A"});
  rs.moveFirst();  // still on the first row: allowed
  EXPECT_THROW(rs.recordCount(), DbError);
  std::vector<std::string> leidas;
  while (!rs.eof()) {
    leidas.push_back(rs["ART_COD"].str() + "|" + rs[1].str());
    if (leidas.size() == 1) {
      // The connection is busy with the stream; the stream goes on unharmed.
      try {
        conn.execute("SELECT 1");
        ADD_FAILURE() << "ran a statement in the middle of a stream";
      } catch (const DbError& e) {
        EXPECT_NE(e.description().find("solo avance"), std::string::npos) << e.description();
      }
    }
    rs.moveNext();
  }
  EXPECT_EQ(leidas, (std::vector<std::string>{"A1|2026-03-05", "A2|", "A3|1999-12-31"}));
  EXPECT_THROW(rs.moveFirst(), DbError);
  // The statement leaves the value as it was, so a result of 1 counts rows matched, not rows
  // changed.
  EXPECT_EQ(conn.execute("UPDATE t_art SET art_cant = art_cant WHERE art_cod = 'A1'"), 1u)
      << "free again after the last row";

  // A procedure's rows, its later results drained at the end.
  rs.openForwardOnly(conn, "CALL sp_t_dos(?)", {"A2"});
  leidas.clear();
  for (; !rs.eof(); rs.moveNext()) leidas.push_back(rs["art_cod"].str());
  EXPECT_EQ(leidas, (std::vector<std::string>{"A2", "A3"}));
  // A statement without rows is an empty stream.
  rs.openForwardOnly(conn, "UPDATE t_art SET art_cant = art_cant WHERE 1=0");
  EXPECT_TRUE(rs.eof());
  Recordset despues(conn, "SELECT COUNT(*) FROM t_art");
  EXPECT_EQ(despues[0].int64(), 3);
}

TEST_F(RecordsetTest, ForwardOnlyClosedEarlyLeavesTheConnectionUsable) {
  {
    Recordset rs;
    // seq_1_to_200000 is a virtual table of MariaDB's SEQUENCE engine, which gives many rows
    // without inserting any.
    rs.openForwardOnly(conn, "SELECT seq FROM seq_1_to_200000");
    EXPECT_EQ(rs["seq"].int64(), 1);
    rs.moveNext();
    // The stream changes owner on its second row; the end of this block destroys movida, whose
    // close must drain the rest before SELECT 7 can run.
    Recordset movida = std::move(rs);
    EXPECT_EQ(movida["seq"].int64(), 2);
  }
  Recordset rs(conn, "SELECT 7");
  EXPECT_EQ(rs[0].int64(), 7);
}

// A stream whose connection closes or dies under it fails: it never ends as
// if every row had been read.
TEST_F(RecordsetTest, ForwardOnlyCutShortFailsInsteadOfEnding) {
  Recordset a;
  a.openForwardOnly(conn, "SELECT seq FROM seq_1_to_1000000");
  a.moveNext();
  // The connection must now know rs as its reader: closing it has to cut off rs and leave a as an
  // ordinary closed recordset.
  Recordset rs = std::move(a);
  conn.close();
  EXPECT_TRUE(a.eof());
  EXPECT_THROW(rs.eof(), DbError);
  EXPECT_THROW(rs.moveNext(), DbError);
  EXPECT_THROW(rs["seq"].str(), DbError);

  conn.open(connectionText());
  // Opening again first closes rs, which clears its abandoned state.
  rs.openForwardOnly(conn, "SELECT seq FROM seq_1_to_1000000");
  Connection other(connectionText());
  // The kill needs a second connection, because conn is busy with the stream.
  other.execute("KILL ?", {conn.threadId()});
  std::uint64_t leidas = 0;
  try {
    for (; !rs.eof(); rs.moveNext()) ++leidas;
    ADD_FAILURE() << "the stream ended after " << leidas << " rows";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.isClientKind()) << e.number() << " " << e.description();
  }
  // Rows already on their way may still be counted before the loss shows, so the test asks only
  // for fewer than the full million.
  EXPECT_LT(leidas, 1000000u);
  // The loss seen by the stream must also leave the connection itself closed.
  EXPECT_FALSE(conn.isOpen());
}

}  // namespace
