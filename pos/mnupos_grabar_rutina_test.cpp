// sp_graba_pos from the cashier's own session (an ordinary user): what it
// refuses, with nothing written, and that it never commits on its own.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "pos/pos_venta_test_support.h"

using namespace teskal;

namespace {

// Calls sp_graba_pos directly, without escribirVenta, to pin down what the routine guarantees by
// itself. The captures are prepared through root() and the calls go through a separate session,
// whose transactions the test ends itself. A table of bad calls comes first, each checked to leave
// nothing behind; then one good capture is recorded and rolled back, recorded and committed, and
// finally refused. The order matters, since that capture must stay unrecorded until the commit.
class SpGrabaPosTest : public pos::testing::VentaPosTest {};

TEST_F(SpGrabaPosTest, RefusesWhatCannotBeRecordedAndNeverCommits) {
  data::Connection sesion(conexionAdo().texto.trimmed());
  const long long conLineas = capturar();
  root().execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_conc, tmp_token, tmp_comp, "
      "tmp_fecha) VALUES (7, 'pos', 'CAJA01', 'vacia', 'FP', CURDATE())");
  const long long sinLineas = static_cast<long long>(root().lastIdentity());
  root().execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_conc, tmp_token, tmp_comp, "
      "tmp_fecha) VALUES (8, 'pos', 'CAJA01', 'otra', 'FP', CURDATE())");
  const long long otraEmpresa = static_cast<long long>(root().lastIdentity());
  // Gives the other company's capture a line, so its refusal cannot be put down to missing
  // products.
  root().execute("INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad) VALUES (?, 'P1', 1)",
                 {otraEmpresa});
  struct Caso {
    const char* nombre;
    int ano;  // 0: the working year
    long long tmp;
    const char* numero;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"another year than the date's", 1999, conLineas, "100",
       "La fecha de la venta no corresponde al año de proceso"},
      {"no number", 0, conLineas, "  ", "El comprobante de la caja no tiene numeración automática"},
      {"number zero", 0, conLineas, "0",
       "El comprobante de la caja no tiene numeración automática"},
      {"a capture without lines", 0, sinLineas, "100", "La venta no tiene productos"},
      {"another company's capture", 0, otraEmpresa, "100", "La venta ya fue grabada o no existe"},
      {"no capture", 0, 999999, "100", "La venta ya fue grabada o no existe"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    try {
      // A case with ano 0 takes the fixture's year, so only the first one sends a year that
      // differs from the date's.
      data::Recordset rs(sesion, "CALL sp_graba_pos(7, ?, ?, ?, ?, ?)",
                         {c.ano ? c.ano : ano, fecha, c.tmp, usuario, c.numero});
      ADD_FAILURE() << "recorded";
    } catch (const data::DbError& e) {
      EXPECT_EQ(std::string(e.what()), c.mensaje);
    }
    nadaGrabado();
  }

  // Recorded in a transaction that is rolled back, nothing stays; recorded
  // and committed, the same capture is refused by its token.
  {
    // Never committed, so leaving the block rolls it back. Had the routine committed on its own,
    // nadaGrabado below would find the document.
    data::Transaction tx(sesion);
    data::Recordset rs(sesion, "CALL sp_graba_pos(7, ?, ?, ?, ?, '100')",
                       {ano, fecha, conLineas, usuario});
    EXPECT_EQ(rs["cab_num"].str(), "100");
    EXPECT_EQ(rs["cab_tip"].str(), "FP");
    EXPECT_EQ(rs["cab_fec"].str(), fecha);
  }
  nadaGrabado();
  {
    data::Transaction tx(sesion);
    data::Recordset rs(sesion, "CALL sp_graba_pos(7, ?, ?, ?, ?, '100')",
                       {ano, fecha, conLineas, usuario});
    tx.commit();
  }
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab") + " WHERE cab_token = 'token-1'"),
            1);
  // The number is a new one, 101, so the refusal comes from the capture's token and not from a
  // repeated number.
  try {
    data::Recordset rs(sesion, "CALL sp_graba_pos(7, ?, ?, ?, ?, '101')",
                       {ano, fecha, conLineas, usuario});
    ADD_FAILURE() << "recorded twice";
  } catch (const data::DbError& e) {
    EXPECT_EQ(std::string(e.what()), "La venta ya fue grabada");
  }
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab")), 1);
}

}  // namespace
