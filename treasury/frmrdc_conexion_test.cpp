// The receipt form's own connection kept alive while the clerk types, and
// the question on a typed voucher number already used in the year.
#include <gtest/gtest.h>

#include "treasury/frmrdc.h"
#include "treasury/frmrdc_fixture.h"

namespace teskal::treasury {
namespace {

class ConexionReciboTest : public ReciboTest {
 protected:
  void SetUp() override {
    ReciboTest::SetUp();
    // Each keep-alive notes the connection it came on.
    root().execute(
        "CREATE OR REPLACE TABLE vivo_log (n INT AUTO_INCREMENT PRIMARY KEY, conexion BIGINT)");
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_keepalive() "
        "INSERT INTO vivo_log (conexion) VALUES (CONNECTION_ID())");
  }
  void TearDown() override {
    restoreRoutines({"sp_keepalive"});
    root().execute("DROP TABLE IF EXISTS vivo_log");
    ReciboTest::TearDown();
  }
  std::vector<long long> conexiones() {
    std::vector<long long> r;
    data::Recordset rs(root(), "SELECT conexion FROM vivo_log ORDER BY n");
    for (; !rs.eof(); rs.moveNext()) r.push_back(rs["conexion"].int64());
    return r;
  }
};

TEST_F(ConexionReciboTest, TheKeepAliveRunsOnTheFormsConnectionAndALostOneEndsTheReceipt) {
  auto f = abrir();
  const auto& timer = f->timer("KeepAlive");
  EXPECT_EQ(timer.interval(), 2000);
  EXPECT_TRUE(timer.enabled());
  cabecera(*f);
  linea(*f, "413505", "100000", "VENTA");
  hl::tick(*f, "KeepAlive");
  hl::tick(*f, "KeepAlive");
  auto c = conexiones();
  ASSERT_EQ(c.size(), 2u) << "one call per tick";
  EXPECT_EQ(c[0], c[1]);
  EXPECT_NE(c[0], contar("SELECT CONNECTION_ID()")) << "the form's own connection";
  EXPECT_TRUE(h.messages.empty());

  // The server drops it: the component's failure, told with its description,
  // and the receipt ends.
  root().execute("KILL ?", {c[0]});
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(
      h.messages[0].text.rfind("Se generó error en el Método KeepAlive           -  Error Id. ", 0),
      0u)
      << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(conexiones().size(), 2u) << "not asked again";
}

// A failure the server reports is told and ends the receipt, except a
// missing table and short code 1, which pass silently; its row is not read,
// so a row of any shape is no failure.
TEST_F(ConexionReciboTest, AFailureTheServerReportsEndsTheReceiptButAMissingTableIsSilent) {
  auto f = abrir();
  const struct {
    const char* cuerpo;
    bool cierra;
  } casos[] = {
      {"SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'", false},
      {"SELECT * FROM tabla_que_no_existe", false},
      {"SELECT 1 AS otra", false},
      {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Servidor en mantenimiento'", true},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.cuerpo);
    root().execute(std::string("CREATE OR REPLACE PROCEDURE sp_keepalive() SQL SECURITY INVOKER "
                               "BEGIN ") +
                   k.cuerpo + "; END");
    h.messages.clear();
    hl::tick(*f, "KeepAlive");
    EXPECT_EQ(f->isOpen(), !k.cierra);
    if (!k.cierra) {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "Se generó error en el Método KeepAlive           -  Error Id. Servidor en "
              "mantenimiento");
    EXPECT_FALSE(f->timer("KeepAlive").enabled());
  }
}

TEST_F(ConexionReciboTest, ATypedNumberAlreadyUsedInTheFormsYearIsAskedAbout) {
  comprobante("rdc", "RC", "123456789012345678", dia(7), 800100200);
  root().execute("CALL sp_crear_tablas_anio(2025)");
  root().execute(
      "INSERT INTO movctb_cab_2025 (empresa, mov_origen, mov_tipo, mov_num, mov_fec) VALUES "
      "(1, 'rdc', 'RC', '9', '2025-07-01'), (2, 'rdc', 'RC', '77', '2026-03-01')");
  root().execute(
      "INSERT INTO movctb_cab_" + y_ +
          " (empresa, mov_origen, mov_tipo, mov_num, mov_fec) VALUES (2, 'rdc', 'RC', '77', ?)",
      {dia(2)});
  const std::string pregunta =
      "El Tipo y Número de comprobante ya existe en el año de proceso con fecha ";
  struct Caso {
    const char *numero, *ano;
    int respuesta;      // 0: no question
    const char* fecha;  // shown in the question
    const char* foco;   // where the focus stays after leaving the number
  };
  const Caso casos[] = {
      {"77", "2026", 0, "", "TxtRecDe"},  // another company's
      {"1", "2026", mb::kYes, "2026/03/05", "TxtRecDe"},
      {"1", "2026", mb::kNo, "2026/03/05", "TxtNum"},
      {"12345678901234567899", "2026", mb::kNo, "2026/03/07", "TxtNum"},  // its first 18
      {"9", "2026", 0, "", "TxtRecDe"},
      {"9", "2025", mb::kNo, "2025/07/01", "TxtNum"},  // the year typed, not the one opened
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.numero) + " en " + k.ano);
    auto f = abrir();
    elegir(*f, "CboCom", "RC");
    hl::type(*f, "TXTANO", k.ano);
    h.messages.clear();
    if (k.respuesta) h.answers = {k.respuesta};
    hl::type(*f, "TxtNum", k.numero);
    hl::type(*f, "TxtRecDe", "800100200");
    if (k.respuesta) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, pregunta + k.fecha + ". Desea Continuar ? ");
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Comprobante");
    } else {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    }
    EXPECT_EQ(f->focused(), &f->control(k.foco));
    EXPECT_EQ(h.answers.size(), 0u);
    hl::closeBox(*f);
  }
}

}  // namespace
}  // namespace teskal::treasury
