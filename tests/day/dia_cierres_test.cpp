// The demo's administrator ends the year from "Herramientas": locks January,
// copies the chart to the next year (from "Maestros"), closes the year's accounting (the closing
// voucher on 31 December, the next year's opening balances on 1 January) and its inventory (the
// next year's opening document). The next year's tables are made as `./teskal run` makes them, by
// the migrator; SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaCierresTest : public DiaTest {
 protected:
  // The migrator's --year, as ./teskal run calls it for the next year.
  static void tablasDelSiguiente(const std::string& ano) {
    const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const auto r = os::runProcess(
        (bin / "teskal-migrate").string(),
        {"--socket", testing::TestDatabase::socket(), "--user", testing::TestDatabase::user(),
         "--database", db().name(), "--root", std::getenv("TESKAL_DB_ROOT"), "--year", ano},
        std::chrono::seconds(120), {}, true);
    std::string salida;
    for (const auto& l : r.outputLines) salida += l + "\n";
    ASSERT_TRUE(r.exited && r.exitCode == 0) << salida;
  }
};

TEST_F(DiaCierresTest, TheAdministratorLocksAMonthAndClosesTheYear) {
  const std::string y = anio();
  const std::string s = std::to_string(std::stoi(y) + 1);
  ASSERT_NO_FATAL_FAILURE(tablasDelSiguiente(s));
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  comprobante(*menu);

  h.script("FRMBLOQUEAPER", [&](Form& f) {
    hl::type(f, "TxtAno", y);
    hl::focus(f, "CMD-ACEPTAR");
    EXPECT_EQ(f.check("ChkEne").value(), 0);
    hl::click(f, "ChkEne");
    h.answers.push_back(mb::kYes);
    hl::click(f, "CMD-ACEPTAR");
    EXPECT_FALSE(f.isOpen());
  });
  hl::menu(*menu, "MnuBloq");
  EXPECT_EQ(valor("SELECT CONCAT(blq_ene, blq_feb, blq_cie) FROM movctb_bloqueo "
                  "WHERE empresa = 1 AND blq_ano = ?",
                  {std::stoi(y)}),
            "100");

  // The next year's opening balances post to the next year's chart: the
  // administrator copies this year's chart to it from the masters first.
  auto mae = escritorioEn(*menu, "MNU-MAESTRO", "FRMMAE", "AMCButton1");
  ASSERT_TRUE(mae) << mensajes();
  h.script("FRMCOPPUC", [&](Form& f) {
    hl::type(f, "TXT-ANO", s);
    hl::click(f, "CMD-ACEPTAR");
  });
  h.answers.push_back(mb::kYes);
  hl::menu(*mae, "mnuCopPuc");
  mae->close();
  EXPECT_EQ(
      valor("SELECT COUNT(*) > 0 FROM mae_puc WHERE empresa = 1 AND puc_ano = ?", {std::stoi(s)}),
      "1");

  std::size_t antes = h.messages.size();
  h.script("FRMCIERRECTB", [&](Form& f) {
    hl::type(f, "TXT-ANO", y);
    h.answers.push_back(mb::kYes);
    hl::click(f, "CMD-ACEPTAR");
    EXPECT_FALSE(f.isOpen());
  });
  hl::menu(*menu, "MnuCieCtb");
  EXPECT_EQ(mensajes(antes),
            "[Desea generar el cierre de movimientos contables para el año dado ?] [El proceso "
            "de cierre contable se ha ejecutado con éxito] ");
  EXPECT_EQ(valor("SELECT CONCAT(mov_tipo, ' ', mov_num, ' ', mov_fec) FROM movctb_cab_" + y +
                  " WHERE mov_origen = 'cierr'"),
            "CI 1 " + y + "-12-31");
  EXPECT_EQ(valor("SELECT CONCAT(mov_tipo, ' ', mov_fec) FROM movctb_cab_" + s +
                  " WHERE mov_origen = 'saldo'"),
            "AP " + s + "-01-01");
  // No result account of the company keeps a balance; the opening voucher balances.
  EXPECT_EQ(
      valor("SELECT COUNT(*) FROM (SELECT d.lmov_cta FROM movctb_det_" + y + " d JOIN movctb_cab_" +
            y +
            " c ON c.id = d.mov_id AND c.mov_estado = 'Activo' "
            "WHERE c.empresa = 1 AND LEFT(d.lmov_cta, 1) BETWEEN '4' AND '7' GROUP BY d.lmov_cta "
            "HAVING SUM(d.lmov_debito - d.lmov_credito) <> 0) x"),
      "0");
  EXPECT_EQ(valor("SELECT SUM(d.lmov_debito - d.lmov_credito) FROM movctb_det_" + s +
                  " d JOIN movctb_cab_" + s + " c ON c.id = d.mov_id WHERE c.empresa = 1"),
            "0.00");

  antes = h.messages.size();
  h.script("FRMCIERREINV", [&](Form& f) {
    hl::type(f, "TXT-ANO", y);
    h.answers.push_back(mb::kYes);
    hl::click(f, "CMD-ACEPTAR");
    EXPECT_FALSE(f.isOpen());
  });
  hl::menu(*menu, "MnuCieInv");
  EXPECT_EQ(mensajes(antes),
            "[Desea generar el cierre de inventarios para el año dado ?] [El proceso de cierre "
            "de Inventarios se ha ejecutado con éxito] ");
  EXPECT_EQ(valor("SELECT CONCAT(cab_tip, ' ', cab_num, ' ', cab_fec, ' ', cab_estado) FROM "
                  "movinv_cab_" +
                  s + " WHERE cab_aprobo = 'cierr'"),
            "SI 1 " + s + "-01-01 Activo");
  EXPECT_NE(valor("SELECT COUNT(*) FROM movinv_det_" + s), "0");
  menu->close();
}

// Early in a year the administrator closes the last one: the demo's last
// year has its sales and services, so the closing voucher takes them to the
// year's profit, and the opening it writes is the one the demo brought, line
// for line: this year's balances do not move.
TEST_F(DiaCierresTest, ClosingLastYearShowsItsFiguresAndWritesThisYearsOpeningAgain) {
  const std::string y = anio();
  const std::string a = std::to_string(std::stoi(y) - 1);
  // The opening's lines by account, third party, branch and centre, and its
  // type; the closing writes the same.
  const auto apertura = [&] {
    return valor(
        "SELECT GROUP_CONCAT(CONCAT_WS(':', c.mov_tipo, d.lmov_cta, d.lmov_ter, d.lmov_suc, "
        "d.lmov_cen, d.lmov_debito, d.lmov_credito) ORDER BY d.lmov_cta, d.lmov_ter, "
        "d.lmov_credito "
        "SEPARATOR ' ') FROM movctb_det_" +
        y + " d JOIN movctb_cab_" + y +
        " c ON c.id = d.mov_id WHERE c.empresa = 1 AND c.mov_origen = 'saldo'");
  };
  const std::string antes = apertura();
  EXPECT_NE(antes.find("AP:360505:"), std::string::npos) << antes;
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  comprobante(*menu);

  const std::size_t n = h.messages.size();
  h.script("FRMCIERRECTB", [&](Form& f) {
    hl::type(f, "TXT-ANO", a);
    h.answers.push_back(mb::kYes);
    hl::click(f, "CMD-ACEPTAR");
  });
  hl::menu(*menu, "MnuCieCtb");
  EXPECT_EQ(mensajes(n),
            "[Desea generar el cierre de movimientos contables para el año dado ?] [El proceso "
            "de cierre contable se ha ejecutado con éxito] ");
  const std::string nit = valor("SELECT nit FROM empresas WHERE cod = 1");
  EXPECT_EQ(
      valor("SELECT GROUP_CONCAT(CONCAT_WS(':', d.lmov_cta, d.lmov_ter, d.lmov_debito, "
            "d.lmov_credito) ORDER BY d.lmov_cta, d.lmov_ter SEPARATOR ' ') FROM movctb_det_" +
            a + " d JOIN movctb_cab_" + a +
            " c ON c.id = d.mov_id WHERE c.empresa = 1 AND c.mov_origen = 'cierr'"),
      "360505:" + nit + ":0.00:4000000.00 413595:" + nit +
          ":20000000.00:0.00 513505:830114562:0.00:8000000.00 "
          "513505:901245873:0.00:8000000.00");
  EXPECT_EQ(apertura(), antes);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_" + y +
                  " WHERE empresa = 1 AND mov_origen = 'saldo' AND mov_fec = '" + y + "-01-01'"),
            "1");
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
