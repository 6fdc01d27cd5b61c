// A cluster node's copies of a table whose triggers it could not read are
// closed by SP_REABRIR_TABLA, which the unit of work calls from the user's
// own session: for users of the database only, outside a transaction, and
// only a table that carries the named trigger.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Sql;

class ReabrirTabla : public teskal::dbtest::SessionAccountsTest {
 protected:
  void SetUp() override {
    root.rows("CALL sp_crear_tablas_anio(2035)");
    usuario(cuenta, "U", "clave-r");
  }
  void TearDown() override {
    root.run("DROP USER IF EXISTS " + root.quote(cuenta) + "@'%'");
    root.run("DELETE FROM usuarios");
  }
  // Whether this server keeps a copy of the table open.
  bool abierta(const std::string& tabla) {
    return !root.rows("SHOW OPEN TABLES FROM `" + db().name() + "` LIKE '" + tabla + "'").empty();
  }
  const std::string cuenta = std::string("r").append(std::to_string(getpid()));
  Sql root{db().name()};
};

TEST_F(ReabrirTabla, AUserClosesTheTableOfATriggerAndNothingElse) {
  Sql s(db().name(), cuenta, "clave-r", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("SELECT COUNT(*) FROM movctb_det_2035"), 0u) << s.error();
  ASSERT_TRUE(abierta("movctb_det_2035"));
  EXPECT_EQ(s.run("CALL SP_REABRIR_TABLA('movctb_det_2035_aud_au')"), 0u) << s.error();
  EXPECT_FALSE(abierta("movctb_det_2035"));

  struct Caso {
    const char* sentencia;
    const char* mensaje;
  } casos[] = {
      {"CALL SP_REABRIR_TABLA('no_existe_ai')", "No existe el disparador"},
      {"CALL SP_REABRIR_TABLA('`; DROP TABLE usuarios; --')", "No existe el disparador"},
      {"CALL SP_REABRIR_TABLA(NULL)", "No existe el disparador"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sentencia);
    EXPECT_EQ(s.run(c.sentencia), 1644u);
    EXPECT_EQ(s.error(), c.mensaje);
  }
  // FLUSH would end the caller's transaction, and its writes with it.
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  EXPECT_EQ(s.run("CALL SP_REABRIR_TABLA('movctb_det_2035_aud_au')"), 1644u);
  EXPECT_EQ(s.error(), "Las tablas no se cierran dentro de una transacción");
  ASSERT_EQ(s.run("ROLLBACK"), 0u);
}

TEST_F(ReabrirTabla, AnAccountThatIsNoUserIsRefused) {
  root.rows("DELETE FROM usuarios WHERE id = " + root.quote(cuenta));
  Sql s(db().name(), cuenta, "clave-r", true);
  ASSERT_TRUE(s.connected()) << s.error();
  ASSERT_EQ(s.run("SELECT COUNT(*) FROM movctb_det_2035"), 0u) << s.error();
  EXPECT_EQ(s.run("CALL SP_REABRIR_TABLA('movctb_det_2035_aud_au')"), 1644u);
  EXPECT_EQ(s.error(), "No está autorizado para cerrar tablas del servidor");
  EXPECT_TRUE(abierta("movctb_det_2035"));
}

// A kernel finds a year's table while the server closes it. Inside a save's
// transaction, which holds other tables already, information_schema does
// not wait for a table's lock and leaves out a table being flushed: the
// kernels' lookup there told "Año Sin Tablas de Movimiento" for a year whose
// tables exist (a node closing a table for its triggers, a few saves in a
// hundred while it did). The kernels open the table instead: waiting for
// the flush there may be taken for a deadlock, which the unit of work runs
// again.
TEST_F(ReabrirTabla, AYearTableBeingClosedIsStillFoundByTheKernels) {
  std::atomic<bool> fin{false};
  std::thread cierres([&] {
    Sql c(db().name());
    while (!fin) c.run("FLUSH LOCAL TABLES movctb_cab_2035");
  });
  int faltas = 0, otras = 0;
  std::string otra;
  for (int i = 0; i < 1500; ++i) {
    ASSERT_EQ(root.run("START TRANSACTION"), 0u) << root.error();
    ASSERT_EQ(root.run("SELECT COUNT(*) FROM usuarios"), 0u) << root.error();
    const unsigned e =
        root.run("CALL sp_kernel_anular_comprobante(1, 2035, 999999, '', 0, '', '', 'r')");
    if (e && root.error() == "Año Sin Tablas de Movimiento")
      ++faltas;
    else if (e && e != 1213u && ++otras == 1)
      otra = root.error();
    root.run("ROLLBACK");
  }
  fin = true;
  cierres.join();
  EXPECT_EQ(faltas, 0) << "of 1,500 lookups while the table was closed again and again";
  EXPECT_EQ(otras, 0) << otra;
}

}  // namespace
