/*
 * Checks that leases sharing a name exclude one another, against the real sys_bloqueos table. Each
 * Lease opens its own connection from the one passed to take, while root plays the outside world
 * by killing connections and rewriting rows.
 */
#include "common/session/lease.h"

#include <gtest/gtest.h>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "tests/support/test_database.h"

namespace {

using namespace teskal;

class LeaseTest : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override { root.execute("DELETE FROM sys_bloqueos"); }

  data::Connection root{connectionText()};
};

TEST_F(LeaseTest, OneHolderAtATimeUntilItGivesItBack) {
  data::Connection a(connectionText()), b(connectionText());
  common::Lease primero("pos|CAJA01"), segundo("pos|CAJA01"), otra("pos|CAJA02");
  ASSERT_TRUE(primero.take(a));
  EXPECT_TRUE(primero.held());
  EXPECT_TRUE(primero.take(a)) << "taking it again renews it";
  // With no wait given, take asks once and returns false at once.
  EXPECT_FALSE(segundo.take(b));
  EXPECT_FALSE(segundo.held());
  EXPECT_TRUE(otra.take(b)) << "another name is another lock";
  primero.release();
  EXPECT_FALSE(primero.held());
  EXPECT_TRUE(segundo.take(b));
}

// The holder's process died: on its node its connection is gone at once; on
// another node only its renewals stop, and a minute later it is free.
TEST_F(LeaseTest, AGoneHolderLosesIt) {
  data::Connection a(connectionText()), b(connectionText());
  common::Lease segundo("recosteo|1");
  {
    // Scoped so that its destructor releases while segundo already holds the lock.
    common::Lease primero("recosteo|1");
    ASSERT_TRUE(primero.take(a));
    data::Recordset rs(root, "SELECT conexion FROM sys_bloqueos WHERE bloqueo = 'recosteo|1'");
    root.execute("KILL ?", {rs["conexion"].int64()});
    // The killed connection may linger briefly, so this retries every half second for up to five
    // seconds.
    EXPECT_TRUE(segundo.take(b, 5));
  }
  data::Recordset tomado(root,
                         "SELECT COUNT(*) AS n FROM sys_bloqueos WHERE bloqueo = 'recosteo|1'");
  EXPECT_EQ(tomado["n"].int64(), 1) << "the dead holder's going away leaves the new one's";
  segundo.release();

  common::Lease lejos("recosteo|1"), aqui("recosteo|1");
  ASSERT_TRUE(lejos.take(a));
  // Makes the row look held from another node, leaving only renovado to judge by: fresh now, then
  // 61 seconds older, just past the minute.
  root.execute("UPDATE sys_bloqueos SET nodo = 'otro-nodo:3306', conexion = 1");
  EXPECT_FALSE(aqui.take(b)) << "renewed a moment ago on another node";
  root.execute("UPDATE sys_bloqueos SET renovado = renovado - INTERVAL 61 SECOND");
  EXPECT_TRUE(aqui.take(b));
}

}  // namespace
