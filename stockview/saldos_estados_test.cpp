// Every reading of a product's stock agrees with the stock card whatever
// state its documents are in: the captures' check (TRAESALDO and
// sp_consulta_saldoinv_fecha), the balances by warehouse (sp_consulta_invsaldo),
// the search form's (sp_seekform_saldos, sp_seekform_productos2023), the
// query's and the stock kept by month (movinv_salmes_YYYY, at the end of its
// month). The stock is what left the warehouse and did not come back,
// whatever is invoiced: a delivery note counts whole while it is in force
// (open, returned or invoiced), its return voucher brings back what came
// back, and an invoice's line of goods a note took out moves nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/documento/traesaldo.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "stockview/consultas.h"
#include "tests/support/test_database.h"

namespace teskal::stockview {
namespace {

constexpr const char* kDia = "2024-03-01";

struct Documento {
  const char* tipo;
  const char* estado;
  const char* cantidad;
  const char* legalizado;
  const char* fecha = "2024-03-01";
  int deRemision = 0;  // an invoice's line of goods a delivery note took out
};

struct Caso {
  const char* producto;
  std::vector<Documento> documentos;    // after an entry of 10
  const char* saldo;                    // on 2024-06-14
  const char* saldoFinDeMes = nullptr;  // on 2024-06-30, when it differs
  const char* saldoDelAnio = nullptr;   // after every document, when it differs
};

class SaldosPorEstadoTest : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_rem, "
        "com_inv_tip_doc) VALUES (1, 'EA', 'ENTRADA', 1, 0, 0, 'Entrada'), "
        "(1, 'DR', 'DEVOLUCION REMISION', 1, 0, 0, 'Entrada'), (1, 'RM', 'REMISION', 0, 0, 1, ''), "
        "(1, 'FV', 'FACTURA', 0, 1, 0, '')");
  }

  void documento(data::Connection& c, const char* producto, const Documento& d) {
    c.execute(
        "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES "
        "(1, ?, ?, ?, ?)",
        {d.tipo, std::to_string(++numero_), d.fecha, d.estado});
    const long long cab = static_cast<long long>(c.lastIdentity());
    c.execute(
        "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_cantidad_leg, "
        "det_cosuni, det_total, det_inv, det_de_remision) VALUES (?, ?, 1, ?, ?, 100, ? * 100, 1, "
        "?)",
        {cab, producto, d.cantidad, d.legalizado, d.cantidad, d.deRemision});
  }

  static Decimal primero(data::Connection& c, const std::string& sql, const std::string& producto,
                         const char* columna) {
    data::Recordset rs(c, sql, {producto});
    return rs.eof() ? Decimal() : rs[columna].decimal();
  }

  int numero_ = 0;
};

TEST_F(SaldosPorEstadoTest, EveryReadingAgreesWithTheStockCard) {
  const std::vector<Caso> casos = {
      {"ENTRADA", {}, "10"},
      // Four went out on a note, whatever became of it afterwards.
      {"REM-ABIERTA", {{"RM", "Activo", "-4", "0"}}, "6"},
      {"REM-PARCIAL", {{"RM", "Factura", "-4", "-3"}, {"FV", "Activo", "-3", "0", kDia, 1}}, "6"},
      {"REM-FACTURADA", {{"RM", "Factura", "-4", "-4"}, {"FV", "Activo", "-4", "0", kDia, 1}}, "6"},
      {"REM-GRUPO", {{"RM", "Factura", "-4", "-4"}, {"FV", "Activo", "-5", "0", kDia, 1}}, "6"},
      // One came back; the rest invoiced after, the note marked either way.
      {"REM-DEVUELTA", {{"RM", "Retorno", "-4", "-1"}, {"DR", "Activo", "1", "0"}}, "7"},
      {"REM-DEV-FACTURADA",
       {{"RM", "Factura", "-4", "-4"},
        {"DR", "Activo", "1", "0"},
        {"FV", "Activo", "-3", "0", kDia, 1}},
       "7"},
      {"REM-DEV-RETORNO",
       {{"RM", "Retorno", "-4", "-4"},
        {"DR", "Activo", "1", "0"},
        {"FV", "Activo", "-3", "0", kDia, 1}},
       "7"},
      {"REM-ANULADA", {{"RM", "Anulado", "-4", "0"}}, "10"},
      {"FAC-ANULADA", {{"RM", "Activo", "-4", "0"}, {"FV", "Anulado", "-4", "0", kDia, 1}}, "6"},
      // An invoice of goods of its own takes them out.
      {"FAC-DIRECTA", {{"FV", "Activo", "-4", "0"}}, "6"},
      // Dated after the day asked, in its month and in the next.
      {"POSTERIOR-MES", {{"FV", "Activo", "-4", "0", "2024-06-20"}}, "10", "6"},
      {"POSTERIOR-JULIO", {{"FV", "Activo", "-4", "0", "2024-07-01"}}, "10", nullptr, "6"},
      {"DIA-PEDIDO", {{"FV", "Activo", "-4", "0", "2024-06-14"}}, "6"},
  };
  data::Connection c(connectionText());
  for (const Caso& k : casos) {
    documento(c, k.producto, {"EA", "Activo", "10", "0"});
    for (const Documento& d : k.documentos) documento(c, k.producto, d);
  }
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.producto);
    const Decimal esperado = Decimal::fromString(k.saldo);
    std::string paso;
    const auto tarjeta = saldosPorBodega(c, 1, k.producto, 20240614, paso);
    ASSERT_EQ(tarjeta.size(), 1U);
    EXPECT_EQ(tarjeta[0].saldo, esperado) << "consulta";
    const Decimal finDeMes = k.saldoFinDeMes ? Decimal::fromString(k.saldoFinDeMes) : esperado;
    EXPECT_EQ(leerKardex(c, 1, 1, k.producto, 2024, paso).cantidad,
              k.saldoDelAnio ? Decimal::fromString(k.saldoDelAnio) : finDeMes)
        << "kárdex";

    records::Digits<9> empresa;
    empresa = 1U;
    records::Digits<8> fecha;
    fecha = 20240614U;
    records::Digits<4> bodega;
    bodega = 1U;
    records::Num<16, 2> saldo, costo;
    records::Digits<16> cosuni;
    records::Text<1> hay;
    ASSERT_FALSE(TRAESALDO(c, empresa, fecha, records::Text<20>(k.producto), bodega, saldo, costo,
                           cosuni, records::Digits<11>(), hay));
    EXPECT_EQ(saldo.value(), esperado) << "TRAESALDO";
    EXPECT_EQ(costo.value().abs(), esperado.mul(Decimal(100), 2)) << "TRAESALDO";

    EXPECT_EQ(primero(c, "CALL sp_consulta_saldoinv_fecha(1, 2024, ?, 1, '2024-06-14')", k.producto,
                      "tmp_saldo"),
              esperado)
        << "sp_consulta_saldoinv";
    EXPECT_EQ(primero(c, "CALL sp_consulta_invsaldo(1, '2024/06/14', 1, ?)", k.producto, "saldo"),
              esperado)
        << "sp_consulta_invsaldo";
    EXPECT_EQ(primero(c, "CALL sp_seekform_saldos(1, '2024/06/14', ?)",
                      std::string("[\"") + k.producto + "\"]", "saldo"),
              esperado)
        << "sp_seekform_saldos";

    // The stock kept by month, read up to June, against the card at its end.
    EXPECT_EQ(saldosPorBodega(c, 1, k.producto, 20240630, paso)[0].saldo, finDeMes) << "consulta";
    EXPECT_EQ(primero(c,
                      "SELECT SUM(s.cantidad) AS saldo FROM movinv_salmes_2024 s JOIN "
                      "mae_comprobantes k ON k.empresa = s.empresa AND k.com_cod = s.cab_tip "
                      "WHERE s.empresa = 1 AND s.det_cod = ? AND s.periodo <= 202406 AND "
                      "(k.com_inv = 1 OR k.com_fac = 1 OR k.com_rem = 1 OR k.com_not = 1)",
                      k.producto, "saldo"),
              finDeMes)
        << "movinv_salmes_2024";
  }
  // The search form's list of products with stock, in one pass over them all.
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod) SELECT DISTINCT "
      "1, det_cod, det_cod, 'AR' FROM movinv_det_2024");
  data::Recordset rs(c, "CALL sp_seekform_productos2023(1, '2024/06/14', 'ART', 'C', 'I', '', 1)");
  int filas = 0;
  for (; !rs.eof(); rs.moveNext(), ++filas) {
    const std::string producto = rs["art_codigo"].str();
    for (const Caso& k : casos) {
      if (producto == k.producto) {
        EXPECT_EQ(rs["saldo"].decimal(), Decimal::fromString(k.saldo)) << producto;
        EXPECT_EQ(rs["salbod"].str(), std::string("1: ") + k.saldo + ".00") << producto;
      }
    }
  }
  EXPECT_EQ(filas, static_cast<int>(casos.size()));
}

}  // namespace
}  // namespace teskal::stockview
