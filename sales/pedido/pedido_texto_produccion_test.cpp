// The production details of an order line, saved from the capture's work
// rows by an ordinary user: a text answer of 500 characters reaches the
// order's lot rows whole.
#include <gtest/gtest.h>

#include <string>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "sales/pedido/pedido_grabar.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

// Each test starts with the voucher types, the work headers and the 2024 document tables emptied,
// so the rows read back can only be the test's own; then it signs in a freshly named user.
class PedidoTextoProduccionTest : public teskal::testing::SessionTest {
 protected:
  // The 2024 tables have to exist before the first SetUp, which deletes from them; once for the
  // suite is enough, as SetUp empties them again before each test.
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t : {"mae_comprobantes", "tmp_cabeza", "movinv_cab_2024", "movinv_det_2024",
                          "movinv_ven_2024", "movinv_lot_2024"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc) VALUES "
        "(1, 'PD', 'Pedido', 1)");
    const std::string id = uniqueId("ped");
    signIn(id, "U");
    grant(id, "emp", "", "");
    grant(id, "op", "52", "");
  }
};

TEST_F(PedidoTextoProduccionTest, ATextAnswerOfFiveHundredCharactersIsStoredWhole) {
  // Fifty pieces of ten characters, each its own, "ñ" two bytes.
  std::string texto;
  // Counting from 1001 keeps the number at four digits, so "Año 1001; " and every later piece has
  // ten characters. The whole is 500 characters but 550 bytes, which tells a limit in characters
  // from one in bytes.
  for (int i = 1; i <= 50; ++i) {
    const std::string n = std::to_string(1000 + i);
    texto += "Año " + n + "; ";
  }
  root().execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha, "
      "tmp_nit) VALUES (1, 'ped', ?, 'PD', '2024-03-15', 800100200)",
      {linkageUsuario().usuario.trimmed()});
  // Read before the next insert, whose own identity would take its place.
  const auto tmpId = static_cast<long long>(root().lastIdentity());
  root().execute(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad, tmp_lot) VALUES (?, 'TOR', 1, "
      "1)",
      {tmpId});
  const auto idDet = static_cast<long long>(root().lastIdentity());
  // The second, short answer shows that each lot row keeps its own text.
  root().execute(
      "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_famp1_id, tmp_famp1_tip, "
      "tmp_famp1_texto) VALUES (?, ?, 7, 'T', ?), (?, ?, 8, 'T', 'Sin velas')",
      {tmpId, idDet, texto, tmpId, idDet});

  grabar::Pedido p;
  p.empresa = 1;
  p.tmpId = tmpId;
  p.tipo = "PD";
  p.numero = "31";
  p.fecha = 20240315;
  p.nit = 800100200;
  p.usuario = linkageUsuario().usuario.trimmed();
  // The writer runs on the session's connection, while root() only prepares the rows and reads
  // them back.
  data::Connection sesion(conexionAdo().texto.trimmed());
  std::string contexto;
  const grabar::PedidoGrabado g = grabar::escribirPedido(sesion, p, contexto);

  // CHAR_LENGTH counts characters, so 500 is expected here and not 550. The order by id puts
  // answer 7, the long one, first.
  data::Recordset rs(root(),
                     "SELECT lot_famp1_id, lot_famp1_texto, CHAR_LENGTH(lot_famp1_texto) AS n "
                     "FROM movinv_lot_2024 WHERE cab_id = ? ORDER BY lot_famp1_id",
                     {g.cabId});
  // An assertion and not an expectation: without a row the field reads below would have nothing to
  // read.
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["n"].int64(), 500);
  EXPECT_EQ(rs["lot_famp1_texto"].str(), texto);
  rs.moveNext();
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["lot_famp1_texto"].str(), "Sin velas");
}

}  // namespace
}  // namespace teskal::sales
