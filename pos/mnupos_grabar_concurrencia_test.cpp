// Registers recording at once: two registers on one voucher type, each
// from its cashier's own session, and one voucher presented at two registers.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "pos/mnupos_grabar.h"
#include "pos/pos_venta_test_support.h"

using namespace teskal;
using pos::grabar::BonoRepetido;

namespace {

// Drives escribirVenta from two threads, one per register, each on its own Connection, while the
// main thread prepares and counts through root(). SetUp creates one user per register and conectar
// opens one session per user, so index i means the same register in cajeros, sesiones and the
// threads. Each attempt captures a new sale and hands it straight to escribirVenta. The threads
// are joined before the totals are read, and the checks then compare number ranges and row counts
// in the tables of the year.
constexpr int kVentas = 60;

class RegistersAtOnceTest : public pos::testing::PosTest {
 protected:
  // The cashiers' sessions, opened one after another (the client library
  // loads its authentication plugin once).
  void conectar() {
    for (const auto& id : cajeros)
      sesiones.push_back(std::make_unique<data::Connection>(userConnectionText(id, "Clave.2024")));
  }

  void SetUp() override {
    PosTest::SetUp();
    {
      data::Recordset rs(root(), "SELECT DATE_FORMAT(CURDATE(), '%Y%m%d') AS d");
      // One number, 20260115 for 15 January 2026, taken from the server so that sales and yearly
      // table names follow its day.
      fecha = static_cast<int>(rs["d"].int64());
    }
    pos::testing::tipoDeVentas(root());
    // The product every sale below sells.
    root().execute(
        "INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (7, 'P1', "
        "'P1')");
    for (const char* caja : {"CAJA01", "CAJA02"}) {
      const std::string id = uniqueId(caja == std::string("CAJA01") ? "cajera" : "cajero");
      createUser(id, id, "U", 0, "", "Clave.2024");
      cajeroDeLaCaja(id);
      cajeros.push_back(id);
    }
  }

  // A sale of one line captured at a register, ready to record.
  pos::grabar::Venta capturar(data::Connection& conn, const std::string& caja,
                              const std::string& usuario, const std::string& bono = "") {
    const std::string d = std::to_string(fecha);
    conn.execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_token, tmp_usuario, "
        "tmp_comp, tmp_fecha, tmp_nit, tmp_conc, tmp_suc, tmp_cen, tmp_zon) VALUES (7, 'pos', "
        "SHA2(CONCAT(UUID(), RAND()), 256), ?, 'FP', ?, 222222222222, ?, 'S01', 'C01', 'Z1')",
        {usuario, d, caja});
    pos::grabar::Venta v;
    v.empresa = 7;
    v.caja = caja;
    v.usuario = usuario;
    v.fecha = fecha;
    // Read before the detail insert below, while lastIdentity still refers to the tmp_cabeza row.
    v.tmpId = conn.lastIdentity();
    conn.execute(
        "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad, tmp_cosuni, tmp_total, "
        "tmp_valoru, tmp_valort, tmp_bod, tmp_inv) VALUES (?, 'P1', 1, 600, 600, 1000, 1000, 3, 1)",
        {v.tmpId});
    pos::grabar::Pago p;
    p.forma = "Contado";
    // Without a bono the sale is paid in cash to 110505. With one it becomes a Bono Reg payment to
    // 110510, the kind for which escribirVenta writes pos_bonos.
    p.cuenta = p.descr = bono.empty() ? "110505" : "110510";
    p.tipo = bono.empty() ? "Efectivo" : "Bono Reg";
    p.documento = bono;
    p.valor = Decimal(1000);
    v.pagos.push_back(p);
    common::LineaComprobante caja1, venta;
    caja1.cuenta = p.cuenta;
    caja1.tipoLinea = "CXC";
    caja1.debito = Decimal(1000);
    // A banco that is present, even with empty fields, gets its tipo, numero and fecha from
    // escribirVenta.
    caja1.banco = common::DatosBanco{"", "", 0, ""};
    venta.cuenta = "413505";
    venta.tipoLinea = "ST";
    venta.credito = Decimal(1000);
    v.lineas = {caja1, venta};
    return v;
  }
  long long contar(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs[0].int64();
  }
  std::string tabla(const char* t) const {
    return std::string(t) + "_" + std::to_string(fecha / 10000);
  }

  int fecha = 0;
  std::vector<std::string> cajeros;
  std::vector<std::unique_ptr<data::Connection>> sesiones;
};

TEST_F(RegistersAtOnceTest, TwoRegistersOnOneTypeGetDistinctConsecutiveNumbers) {
  // Both threads add to fallas, so it is atomic; each writes only its own element of mensajes,
  // which needs no lock.
  std::atomic<int> fallas{0};
  std::vector<std::string> mensajes[2];
  std::vector<std::thread> cajas;
  conectar();
  for (int i = 0; i < 2; ++i)
    cajas.emplace_back([&, i] {
      // An exception leaving a thread's function would end the process through std::terminate, so
      // whatever escapes the loop becomes a counted failure.
      try {
        data::Connection& conn = *sesiones[i];
        const std::string caja = i == 0 ? "CAJA01" : "CAJA02";
        for (int n = 0; n < kVentas; ++n) {
          std::string token, paso;
          // A failed sale is counted and the loop goes on to the next; paso is still empty when
          // capturar itself throws.
          try {
            pos::grabar::escribirVenta(conn, capturar(conn, caja, cajeros[i]), token, paso);
          } catch (const std::exception& e) {
            ++fallas;
            mensajes[i].push_back(paso + ": " + e.what());
          }
        }
      } catch (const std::exception& e) {
        ++fallas;
        mensajes[i].push_back(e.what());
      }
    });
  for (auto& t : cajas) t.join();
  EXPECT_EQ(fallas.load(), 0) << (mensajes[0].empty() ? "" : mensajes[0][0])
                              << (mensajes[1].empty() ? "" : mensajes[1][0]);

  std::set<long long> numeros;
  data::Recordset rs(root(), "SELECT CAST(cab_num AS UNSIGNED) FROM " + tabla("movinv_cab"));
  for (; !rs.eof(); rs.moveNext()) numeros.insert(rs[0].int64());
  // The set drops duplicates, so 120 entries prove that no sale is missing and no number repeats.
  // With the lowest at 100 and the highest at 219, 120 distinct values leave no room for a gap,
  // and the counter must then stand at 220.
  ASSERT_EQ(numeros.size(), static_cast<std::size_t>(2 * kVentas)) << "no number twice";
  EXPECT_EQ(*numeros.begin(), 100);
  EXPECT_EQ(*numeros.rbegin(), 100 + 2 * kVentas - 1) << "no gap";
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE empresa = 7 AND com_cod = 'FP'"),
            100 + 2 * kVentas);
  // Each sale whole, each voucher numbered as its sale.
  EXPECT_EQ(
      contar("SELECT COUNT(*) FROM " + tabla("movctb_cab") + " c JOIN " + tabla("movinv_cab") +
             " i ON i.cab_id = c.mov_origen_id AND i.cab_num = c.mov_num"),
      2 * kVentas);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_det")), 2 * kVentas);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  for (const char* caja : {"CAJA01", "CAJA02"})
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab") + " WHERE cab_comenta = '" +
                     caja + "'"),
              kVentas);
}

TEST_F(RegistersAtOnceTest, OneVoucherAtTwoRegistersRecordsOneSaleAndRefusesTheOtherWhole) {
  // Each round has a new voucher, R-0 to R-9, so a refusal can only come from the other register
  // in the same round.
  for (int ronda = 0; ronda < 10; ++ronda) {
    SCOPED_TRACE(ronda);
    const std::string bono = "R-" + std::to_string(ronda);
    std::atomic<int> grabadas{0}, repetidas{0}, otras{0};
    std::vector<std::thread> cajas;
    // The first round opens the sessions and later rounds reuse them; calling conectar again would
    // append two more.
    if (sesiones.empty()) conectar();
    for (int i = 0; i < 2; ++i)
      cajas.emplace_back([&, i] {
        try {
          data::Connection& conn = *sesiones[i];
          auto v = capturar(conn, i == 0 ? "CAJA01" : "CAJA02", cajeros[i], bono);
          std::string token, paso;
          pos::grabar::escribirVenta(conn, v, token, paso);
          ++grabadas;
        } catch (const BonoRepetido& b) {
          // A refusal that names another voucher is counted nowhere, so the expectation of one
          // refusal fails.
          if (b.numero == bono) ++repetidas;
        } catch (const std::exception&) {
          ++otras;
        }
      });
    for (auto& t : cajas) t.join();
    EXPECT_EQ(grabadas.load(), 1);
    EXPECT_EQ(repetidas.load(), 1);
    EXPECT_EQ(otras.load(), 0);
  }
  // The refused sales left nothing: one document, one voucher row, one
  // accounting voucher per round, and the refused captures still there.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab")), 10);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_fpg")), 10);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab")), 10);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM pos_bonos"), 10);
  // Twenty captures went in and ten were deleted with their sales. capturar runs before the unit
  // of work, so a rollback does not take its rows away.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 10);
  // From 100 the counter reaches 110, not 120: the number a refused sale took is given back by its
  // rollback.
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE empresa = 7 AND com_cod = 'FP'"),
            110);
}

}  // namespace
