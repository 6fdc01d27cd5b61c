// Many sessions saving vouchers at once through the voucher writer, each save
// one unit of work: none is lost to a deadlock, the numbers of each type run
// without gap or repeat, and the monthly totals the triggers kept equal a
// recount of the lines.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "db/tests/sql.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/unit_of_work.h"

namespace {

using namespace teskal;
using teskal::dbtest::Sql;

constexpr int kSesiones = 16;
constexpr int kGrabaciones = 200;

common::LineaComprobante linea(const char* cuenta, int debito, int credito) {
  common::LineaComprobante l;
  l.cuenta = cuenta;
  l.debito = Decimal(static_cast<long long>(debito));
  l.credito = Decimal(static_cast<long long>(credito));
  return l;
}

// Session k's save i: sales invoices (their voucher then its link to the
// invoice, as the invoice save does), receipts, payments and notes, over the
// twelve months, the shared accounts posted in different orders.
common::Comprobante comprobante(int k, int i) {
  common::Comprobante c;
  c.empresa = 1;
  c.numerar = true;
  c.fecha = 20330000 + (1 + (k + i) % 12) * 100 + 1 + i % 28;
  c.usuario = std::string("s").append(std::to_string(k));
  const int v = 100 + k * 10 + i % 7;
  switch (k % 4) {
    case 0:
      c.origen = "ven";
      c.tipo = "FV";
      c.lineas = {linea("130505", v + 19, 0), linea("413501", 0, v), linea("240801", 0, 19)};
      break;
    case 1:
      c.tipo = "RC";
      c.lineas = {linea("111005", v, 0), linea("130505", 0, v)};
      break;
    case 2:
      c.tipo = "CE";
      c.lineas = {linea("220505", v, 0), linea("236540", 0, 3), linea("111005", 0, v - 3)};
      break;
    default:
      c.tipo = "NC";
      c.lineas = {linea("413501", v, 0), linea("130505", 0, v)};
  }
  return c;
}

class TotalesMesConcurrencia : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    Sql root(db().name());
    root.rows("CALL sp_crear_tablas_anio(2033)");
    // The accounts the sessions post to, movement accounts of 2033's chart.
    root.rows(
        "INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom) SELECT 1, 2033, "
        "RPAD(c, 20, '0'), 'Cuenta' FROM (SELECT '130505' c UNION ALL SELECT '413501' UNION ALL "
        "SELECT '240801' UNION ALL SELECT '111005' UNION ALL SELECT '220505' UNION ALL SELECT "
        "'236540') k");
  }
  Sql sql{db().name()};
};

TEST_F(TotalesMesConcurrencia, SixteenSessionsSavingLoseNothingAndKeepTheTotalsExact) {
  sql.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, com_prox) "
      "VALUES (1, 'FV', 'Factura', 1, 1, 1), (1, 'RC', 'Recibo', 1, 1, 1), "
      "(1, 'CE', 'Egreso', 1, 1, 1), (1, 'NC', 'Nota', 1, 1, 1)");
  std::atomic<int> perdidas{0};
  std::vector<std::string> errores(kSesiones);
  std::vector<std::thread> sesiones;
  for (int k = 0; k < kSesiones; ++k)
    sesiones.emplace_back([k, &perdidas, &errores] {
      data::Connection conn(connectionText());
      for (int i = 0; i < kGrabaciones; ++i) {
        const common::Comprobante c = comprobante(k, i);
        try {
          data::runUnitOfWork(conn, [&](data::Transaction& tx) {
            const common::ComprobanteGrabado g = common::grabarComprobante(tx, c);
            if (c.origen == "ven")
              conn.execute("UPDATE movctb_cab_2033 SET mov_origen_id = ? WHERE id = ?",
                           {k * 1000 + i, g.id});
          });
        } catch (const std::exception& e) {
          ++perdidas;
          errores[static_cast<std::size_t>(k)] = e.what();
        }
      }
    });
  for (std::thread& t : sesiones) t.join();

  EXPECT_EQ(perdidas.load(), 0);
  for (const std::string& e : errores) EXPECT_EQ(e, "");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM movctb_cab_2033"),
            std::to_string(kSesiones * kGrabaciones));
  // Each type numbered 1 to N, every number once.
  for (const auto& r : sql.rows(
           "SELECT mov_tipo, COUNT(*), COUNT(DISTINCT mov_num), MIN(CAST(mov_num AS UNSIGNED)), "
           "MAX(CAST(mov_num AS UNSIGNED)) FROM movctb_cab_2033 GROUP BY mov_tipo")) {
    EXPECT_EQ(r[1], std::to_string(kSesiones / 4 * kGrabaciones)) << r[0];
    EXPECT_EQ(r[2], r[1]) << r[0];
    EXPECT_EQ(r[3], "1") << r[0];
    EXPECT_EQ(r[4], r[1]) << r[0];
  }
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(com_cod, com_prox ORDER BY com_cod) FROM "
                      "mae_comprobantes"),
            "CE" + std::to_string(kSesiones / 4 * kGrabaciones + 1) + ",FV" +
                std::to_string(kSesiones / 4 * kGrabaciones + 1) + ",NC" +
                std::to_string(kSesiones / 4 * kGrabaciones + 1) + ",RC" +
                std::to_string(kSesiones / 4 * kGrabaciones + 1));
  const auto recuento = sql.rows(
      "SELECT c.empresa, d.lmov_cta, MONTH(c.mov_fec), c.mov_tipo, SUM(d.lmov_debito), "
      "SUM(d.lmov_credito), COUNT(*) FROM movctb_cab_2033 c JOIN movctb_det_2033 d ON "
      "d.mov_id = c.id WHERE c.mov_estado = 'Activo' GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4");
  const auto kept = sql.rows(
      "SELECT empresa, cuenta, mes, mov_tipo, debito, credito, lineas FROM movctb_totmes_2033 "
      "WHERE lineas > 0 ORDER BY empresa, cuenta, mes, mov_tipo");
  EXPECT_EQ(kept, recuento);
  EXPECT_EQ(kept.size(), 12u * (3 + 2 + 3 + 2));  // each month, the accounts of each type
}

}  // namespace
