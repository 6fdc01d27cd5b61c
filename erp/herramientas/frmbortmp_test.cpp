// The removal of stale captures on the real database, on a fixed server day:
// captures of two users and two companies, one of another user begun today,
// one begun a few minutes before midnight, one of unknown age; the lines of
// a removed capture go with it, the summary goes into the audit log.
#include "erp/herramientas/frmbortmp.h"

#include <gtest/gtest.h>

#include "common/session/session_records.h"
#include "platform/data/fixed_server_day.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

using namespace teskal;
using namespace teskal::erp;
namespace hl = teskal::forms::headless;

namespace {

class FrmBorTmpTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    data::fixServerDay("2025-03-18");
    auto& r = root();
    for (const char* t : {"tmp_detalle", "tmp_detalle_inv", "tmp_cabeza", "aud_log"})
      r.execute(std::string("DELETE FROM ") + t);
    usuario_ = uniqueId("bortmp");
    signIn(usuario_, "U");
    grant(usuario_, "op", "Y", "");
    linkageEmpresa().codigo = 1;
    viejaOtro_ = captura(1, "otro", "2025-03-17 23:55:00", "CG", "5");
    hoyOtro_ = captura(1, "otro", "2025-03-18 08:00:00", "FV", "7");
    hoyPropia_ = captura(1, usuario_, "2025-03-18 09:30:00", "RM", "2");
    sinFecha_ = captura(1, "otro", "", "CG", "9");
    otraEmpresa_ = captura(2, "otro", "2025-01-02 10:00:00", "FV", "1");
    r.execute("INSERT INTO tmp_detalle (tmp_id, tmp_cta) VALUES (?, '110505'), (?, '130505')",
              {viejaOtro_, viejaOtro_});
    r.execute("INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod) VALUES (?, 'P1'), (?, 'P2')",
              {viejaOtro_, hoyOtro_});
  }
  void TearDown() override {
    data::fixServerDay("");
    SessionTest::TearDown();
  }
  std::uint64_t captura(std::uint32_t empresa, const std::string& usuario,
                        const std::string& creado, const char* tipo, const char* numero) {
    root().execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
        "tmp_fecha, tmp_hoy) VALUES (?, 'CTB', ?, ?, ?, '2025-03-10', NULLIF(?, ''))",
        {empresa, usuario, tipo, numero, creado});
    return root().lastIdentity();
  }
  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? "<none>" : rs.field(std::size_t{0}).str();
  }
  // The grid's rows: "company|user|voucher|created|mark".
  static std::vector<std::string> filas(forms::Form& f) {
    auto& g = f.grid("VSFLEXTMP");
    std::vector<std::string> r;
    for (int i = 1; i < g.rows(); ++i)
      r.push_back(g.textMatrix(i, 7) + "|" + g.textMatrix(i, 1) + "|" + g.textMatrix(i, 2) + " " +
                  g.textMatrix(i, 3) + "|" + g.textMatrix(i, 5) + "|" + g.textMatrix(i, 8));
    return r;
  }
  std::string usuario_;
  std::uint64_t viejaOtro_ = 0, hoyOtro_ = 0, hoyPropia_ = 0, sinFecha_ = 0, otraEmpresa_ = 0;
};

TEST_F(FrmBorTmpTest, EveryCompanysCapturesAreListedWithTheEarlierDaysTicked) {
  auto f = h.open<FRMBORTMP>();
  EXPECT_EQ(f->caption(), "Eliinación de Comprobantes Temporales Generados");
  auto& g = f->grid("VSFLEXTMP");
  ASSERT_EQ(g.cols(), 9);
  EXPECT_EQ(g.textMatrix(0, 5), "Fecha-Hora Creación");
  EXPECT_TRUE(g.colHidden(6));
  EXPECT_EQ(filas(*f), (std::vector<std::string>{
                           "1|otro|CG 5|2025-03-17 23:55:00|1",
                           "1|otro|FV 7|2025-03-18 08:00:00|0",
                           "1|" + usuario_ + "|RM 2|2025-03-18 09:30:00|0",
                           "1|otro|CG 9||0",
                           "2|otro|FV 1|2025-01-02 10:00:00|1",
                       }));
  EXPECT_EQ(g.textMatrix(1, 4), "2025-03-10");
  // With "DMA" the server's day-first dates are shown year first (FORMAFEC),
  // the time after the date as it is.
  linkageFormatoFec().orden = "DMA";
  hl::click(*f, "CmdF5");
  EXPECT_EQ(g.textMatrix(1, 4), "2025/03/10");
  EXPECT_EQ(g.textMatrix(1, 5), "2025/03/17 23:55:00");
  linkageFormatoFec().orden = "";
  hl::click(*f, "CmdF5");
  // Only "Empresa" and the mark may be changed; "Empresa" changes nothing
  // of what is removed.
  for (int col : {0, 1, 5, 6}) EXPECT_ANY_THROW(hl::editCell(*f, "VSFLEXTMP", 1, col, "9")) << col;
  EXPECT_EQ(g.textMatrix(1, 6), std::to_string(viejaOtro_));
  hl::editCell(*f, "VSFLEXTMP", 2, 7, "2");
  ASSERT_TRUE(hl::toggleCell(*f, "VSFLEXTMP", 2, 8));
  hl::click(*f, "AMCButton1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_id = " + std::to_string(hoyOtro_)),
            "0");
}

// A ticked header goes whatever its day or user, with the work rows keyed by
// it, and nothing is said; an unticked one stays.
TEST_F(FrmBorTmpTest, TickedCapturesGoWithTheirLinesWhateverTheirDayOrUser) {
  auto f = h.open<FRMBORTMP>();
  // Ticks: another's of today, one's own of today, the one of unknown age;
  // the stale one is unticked and stays.
  for (int fila : {1, 2, 3, 4}) ASSERT_TRUE(hl::toggleCell(*f, "VSFLEXTMP", fila, 8));
  hl::click(*f, "AMCButton1");
  EXPECT_TRUE(h.messages.empty());
  // The stale header of company 2, which this user may not enter, stays
  // ticked: a user writes only in its companies.
  EXPECT_EQ(filas(*f), (std::vector<std::string>{"1|otro|CG 5|2025-03-17 23:55:00|1",
                                                 "2|otro|FV 1|2025-01-02 10:00:00|1"}));
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(tmp_cod) FROM tmp_detalle_inv"), "P1");
  // Now the stale one, with its lines of every kind.
  hl::click(*f, "AMCButton1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_empresa = 2"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_empresa = 1"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_detalle"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_detalle_inv"), "0");
  // The removal writes the work table only: no summary row of its own.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM aud_log WHERE evento = 'HERRAMIENTA'"), "0");
  // Unticked, company 2's header stays.
  hl::click(*f, "CmdF5");
  ASSERT_EQ(f->grid("VSFLEXTMP").rows(), 2);
  ASSERT_TRUE(hl::toggleCell(*f, "VSFLEXTMP", 1, 8));
  hl::click(*f, "AMCButton1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_empresa = 2"), "1");
}

TEST_F(FrmBorTmpTest, AnAdministratorRemovesEveryCompanysCaptures) {
  signIn(uniqueId("admtmp"), "A");
  auto f = h.open<FRMBORTMP>();
  const auto r = filas(*f);
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r.back(), "2|otro|FV 1|2025-01-02 10:00:00|1");
  hl::click(*f, "AMCButton1");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(tmp_empresa, tmp_numero ORDER BY tmp_id) FROM tmp_cabeza"),
            "17,12,19");
}

}  // namespace
