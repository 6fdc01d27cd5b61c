// FRMAUDITVIEW opened by name as the main menu opens it, driven headless on a
// fixed day: its lists, the listings of both modes and a voucher's detail
// over log rows of known dates; what reaches the procedure; its failures.
#include "auditview/frmauditview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "tests/support/session_test.h"

namespace teskal::auditview {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr const char* kFilas =
    "INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, codigo, descripcion, "
    "origen, reg_id, tabla_padre, id_padre, tipo, numero, debito_ant, debito_nue, credito_ant, "
    "credito_nue) VALUES "
    "(1, '2030-05-09 18:00:00', 'carla', 'pc3', 'Adición', 'mae_bodegas', '1', 'Vieja', '', 0, "
    "'', 0, '', '', NULL, NULL, NULL, NULL),"
    "(1, '2030-05-10 08:00:00', 'ana', 'pc1', 'Adición', 'mae_zonas', 'NORTE', 'Norte', '', 0, "
    "'', 0, '', '', NULL, NULL, NULL, NULL),"
    "(0, '2030-05-10 08:05:00', 'beto', 'pc2', 'Modificación', 'mae_terceros', '900', 'ACME', "
    "'', 900, '', 0, '', '', NULL, NULL, NULL, NULL),"
    "(1, '2030-05-10 09:00:00', 'ana', 'pc1', 'Adición', 'movctb_cab_2030', 'CE 57', 'Fecha', "
    "'conta', 12, '', 0, 'CE', '57', NULL, NULL, NULL, NULL),"
    "(1, '2030-05-10 09:00:00', 'ana', 'pc1', 'Adición', 'movctb_det_2030', '1105', 'Caja', "
    "'', 30, 'movctb_cab_2030', 12, '', '', NULL, 10.00, NULL, 0.00),"
    "(1, '2030-05-10 09:00:00', 'ana', 'pc1', 'Adición', 'movctb_det_2030', '2205', '', "
    "'', 31, 'movctb_cab_2030', 12, '', '', NULL, 0.00, NULL, 10.00),"
    "(1, '2030-05-12 11:00:00', 'ana', 'pc1', 'Adición', 'movinv_cab_2030', 'FV 157', 'Fecha', "
    "'inv', 5, '', 0, 'FV', '157', NULL, NULL, NULL, NULL)";

// Starts at row 1 because row 0 holds the column titles. An empty listing therefore gives an empty
// vector, and `rows()` is 1, not 0, for a grid without data.
std::vector<std::string> columna(const Grid& g, int c) {
  std::vector<std::string> r;
  for (int i = 1; i < g.rows(); ++i) r.push_back(g.textMatrix(i, c));
  return r;
}

class FrmAuditView : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    forms::fixToday({2030, 5, 10});
    root().execute("DELETE FROM aud_log");
    // `sustituto` creates this table without IF NOT EXISTS, so one left by a run that was cut
    // short would make it fail.
    root().execute("DROP TABLE IF EXISTS prueba_argumentos");
    // The company code is the first argument of every call the form makes. Name and text are
    // joined without a separator at the end of the caption.
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "FERRETERÍA DEMO S.A.S.";
    linkageEmpresa().texto = "NIT 900.111.222-3";
  }
  void TearDown() override {
    restoreRoutines({"sp_consulta_log"});
    root().execute("DROP TABLE IF EXISTS prueba_argumentos");
    SessionTest::TearDown();
  }
  // Returns the form even when it closed itself while opening: `r` is still true then, so callers
  // check `isOpen()` as well.
  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMAUDITVIEW", "AUDITVIEW.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // A stand-in for the query that keeps its arguments, answers fixed rows and
  // fails for the user "falla" or, at the opening, for the mode `falla`.
  void sustituto(const std::string& falla = "--") {
    // `n` numbers the calls in the order they arrive; `llamadas` sorts and cuts by it.
    root().execute(
        "CREATE TABLE prueba_argumentos (n INT AUTO_INCREMENT PRIMARY KEY, empresa BIGINT, "
        "argumentos TEXT)");
    // The brackets make the blank fill of each text visible. The INSERT comes ahead of the failure
    // checks, so a call that is about to fail has passed it too. The user arrives filled to 20
    // characters and still equals 'falla', because the comparison ignores trailing blanks. The
    // default "--" is no mode, so by default only the user can cause a failure. The missing table
    // is looked up only when its SELECT runs, so the procedure is created without complaint and
    // gives a genuine missing-table error for 'sintabla'.
    root().execute(
        std::string(
            "CREATE OR REPLACE PROCEDURE sp_consulta_log(IN p_empresa BIGINT, IN p_fecha "
            "VARCHAR(20), IN p_usuario VARCHAR(80), IN p_seleccion VARCHAR(80), IN p_numero "
            "VARCHAR(80), IN p_modo VARCHAR(10), IN p_tabla VARCHAR(80), IN p_id BIGINT) ") +
        "BEGIN "
        "INSERT INTO prueba_argumentos (empresa, argumentos) VALUES (p_empresa, "
        "CONCAT_WS('|', p_fecha, CONCAT('[', p_usuario, ']'), CONCAT('[', p_seleccion, ']'), "
        "CONCAT('[', p_numero, ']'), p_modo, CONCAT('[', p_tabla, ']'), p_id)); "
        "IF p_usuario = 'falla' OR p_modo = '" +
        falla + "'" +
        " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'; END IF; "
        "IF p_usuario = 'sintabla' THEN SELECT * FROM tabla_que_no_existe; END IF; "
        "CASE p_modo WHEN 'cu' THEN SELECT 'ANA' UNION ALL SELECT 'FALLA' UNION ALL "
        "SELECT 'SINTABLA'; "
        "WHEN 'cm' THEN SELECT 'MAE_ZONAS'; WHEN 'ct' THEN SELECT 'CE'; "
        "WHEN 'lm' THEN SELECT 'mae_zonas', 'ana', 'pc1', '2030/05/10 08:00:00', 'Adición', "
        "'NORTE', 'Norte'; "
        "WHEN 'lv' THEN SELECT 'movctb_cab_2030', 'ana', 'pc1', '2030/05/10 09:00:00', "
        "'Adición', 'CE 57', 'Fecha', 'conta', '-12.7'; "
        "ELSE SELECT 'movctb_det_2030', 'ana', 'pc1', '2030/05/10 09:00:00', 'Adición', 'Caja'; "
        "END CASE; END");
  }
  // The calls the stand-in kept from the n-th on.
  std::vector<std::string> llamadas(int desde = 1) {
    std::vector<std::string> r;
    // The company goes in front of the recorded text, so an expected call reads
    // "1|2030/05/10|...", with the company first.
    data::Recordset rs(root(),
                       "SELECT CONCAT(empresa, '|', argumentos) FROM prueba_argumentos "
                       "WHERE n >= ? ORDER BY n",
                       {desde});
    for (; !rs.eof(); rs.moveNext()) r.push_back(rs[0].str());
    return r;
  }
  int cuantas() { return static_cast<int>(llamadas().size()); }
};

TEST_F(FrmAuditView, ListsTheMastersAndTheVouchersOfTheDayAndAVouchersDetail) {
  root().execute(kFilas);
  signIn(uniqueId("auditor"), "U");
  // Making the auditor is audited too: the log holds only the rows under test.
  root().execute("DELETE FROM aud_log WHERE tabla IN ('usuarios', 'usu_permisos')");
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_EQ(f->caption(), "Teskal - Consulta registros de Auditoría - " +
                              linkageEmpresa().nombre.str() + linkageEmpresa().texto.str());
  EXPECT_EQ(f->datePicker("DateLog").value(), "2030/05/10");
  // The blank entry stands for no filter. Carla is absent because her only row is from the day
  // before.
  EXPECT_EQ(f->combo("CboUser").items(), (std::vector<std::string>{"", "ana", "beto"}));
  EXPECT_TRUE(f->option("OptMae").value());
  // mae_terceros is logged under company 0 and is still listed for company 1: masters' rows of
  // company 0 count for it. mae_bodegas has only the row of the 9th.
  EXPECT_EQ(f->combo("CboMaestros").items(),
            (std::vector<std::string>{"", "mae_terceros", "mae_zonas"}));
  EXPECT_FALSE(f->combo("CboTipo").enabled());
  EXPECT_FALSE(f->frame("Frame3").visible());
  EXPECT_EQ(f->label("LblCab").caption(), "REGISTRO DE TRANSACCIONES EN MAESTROS");
  const Grid& cab = f->grid("VSFCAB");
  const Grid& det = f->grid("VSFDET");
  ASSERT_EQ(cab.cols(), 7);
  EXPECT_EQ(cab.textMatrix(0, 5), "Cód Registro");
  EXPECT_EQ(columna(cab, 5), (std::vector<std::string>{"NORTE", "900"}));
  EXPECT_EQ(cab.textMatrix(1, 3), "2030/05/10 08:00:00");

  hl::choose(*f, "CboUser", "beto");
  EXPECT_EQ(columna(cab, 0), std::vector<std::string>{"mae_terceros"});
  hl::choose(*f, "CboUser", "");
  hl::choose(*f, "CboMaestros", "mae_zonas");
  EXPECT_EQ(columna(cab, 0), std::vector<std::string>{"mae_zonas"});
  hl::clickCell(*f, "VSFCAB", 1, 0);
  EXPECT_EQ(det.rows(), 1) << "a master's row has no detail";
  hl::pickDate(*f, "DateLog", "2030/05/09");
  EXPECT_EQ(columna(cab, 5), (std::vector<std::string>{"NORTE"})) << "still one master";
  hl::choose(*f, "CboMaestros", "");
  // The date is a lower bound, not a single day: from the 9th on, the listing gains bodega 1 and
  // keeps both rows of the 10th, in order of time.
  EXPECT_EQ(columna(cab, 5), (std::vector<std::string>{"1", "NORTE", "900"}));
  hl::pickDate(*f, "DateLog", "2030/05/10");

  hl::click(*f, "OptMov");
  EXPECT_EQ(f->combo("CboTipo").items(), (std::vector<std::string>{"", "CE", "FV"}));
  EXPECT_FALSE(f->combo("CboMaestros").enabled());
  EXPECT_TRUE(f->frame("Frame3").visible());
  EXPECT_EQ(cab.toolTip(),
            "Seleccione un registro para ver transacciones de detalles del comprobante");
  ASSERT_EQ(cab.cols(), 9);
  // FV 157 is dated the 12th and appears for the 10th, again because the listing runs from the
  // date on.
  EXPECT_EQ(columna(cab, 5), (std::vector<std::string>{"CE 57", "FV 157"}));
  EXPECT_EQ(columna(cab, 8), (std::vector<std::string>{"12", "5"}));
  EXPECT_EQ(det.rows(), 1);

  // The last column of the row, 12, is the record id that selects the lines: both detail rows
  // carry 12 as `id_padre`. The column clicked does not matter.
  hl::clickCell(*f, "VSFCAB", 1, 3);
  ASSERT_EQ(det.cols(), 6);
  // Each text joins account, description and the new amounts. The second line has no description,
  // so its " - " is left out as well.
  EXPECT_EQ(columna(det, 5), (std::vector<std::string>{"1105 - Caja | Débito 10.00 | Crédito 0.00",
                                                       "2205 | Débito 0.00 | Crédito 10.00"}));
  // A header without lines in the log leaves the detail shown.
  hl::clickCell(*f, "VSFCAB", 2, 3);
  EXPECT_EQ(det.rows(), 3);

  // Every keystroke of the number lists again; the detail starts empty.
  hl::type(*f, "TxtNum", "15");
  EXPECT_EQ(columna(cab, 5), std::vector<std::string>{"FV 157"});
  EXPECT_EQ(det.rows(), 1);
  // The filters add up: CE 57 fails the number and FV 157 fails the type.
  hl::choose(*f, "CboTipo", "CE");
  EXPECT_EQ(cab.rows(), 1) << "no CE starting 15";
  // The streamed text is evaluated only when the check fails, so `front()` is not called on an
  // empty list.
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
}

// An empty result leaves a list as it was: empty at the opening, without its
// blank entry; a switch of mode loads its list again.
TEST_F(FrmAuditView, AnEmptyListIsLeftAsItWas) {
  signIn(uniqueId("auditor"), "U");
  // Making the auditor is audited too: the log holds only the rows under test.
  root().execute("DELETE FROM aud_log WHERE tabla IN ('usuarios', 'usu_permisos')");
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_EQ(f->combo("CboUser").listCount(), 0);
  EXPECT_EQ(f->combo("CboMaestros").listCount(), 0);
  EXPECT_EQ(f->grid("VSFCAB").rows(), 1);
  // The rows arrive after the opening, so only a list that is queried again can show them.
  root().execute(kFilas);
  // Going to the other mode and back is what reloads the masters' list.
  hl::click(*f, "OptMov");
  hl::click(*f, "OptMae");
  EXPECT_EQ(f->combo("CboMaestros").items(),
            (std::vector<std::string>{"", "mae_terceros", "mae_zonas"}));
  EXPECT_EQ(f->combo("CboUser").listCount(), 0) << "the users are listed at the opening only";
  EXPECT_EQ(f->grid("VSFCAB").rows(), 3);
  EXPECT_TRUE(h.messages.empty());
}

// Every text reaches the procedure bound, in lower case, at its full width;
// the number as typed (an apostrophe too), and blanks in master mode.
TEST_F(FrmAuditView, ArgumentsReachTheProcedureLowerCaseAndPadded) {
  sustituto();
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  const std::string b20(20, ' ');
  const std::string vacio = "[" + b20 + "]";
  // The opening makes exactly three calls: users, masters, then the listing. The list modes send
  // empty texts, while the listing sends blanks at full width.
  EXPECT_EQ(llamadas(), (std::vector<std::string>{
                            "1|2030/05/10|[]|[]|[]|cu|[]|0",
                            "1|2030/05/10|[]|[]|[]|cm|[]|0",
                            "1|2030/05/10|" + vacio + "|" + vacio + "|" + vacio + "|lm|[]|0",
                        }));
  EXPECT_EQ(f->combo("CboUser").items(),
            (std::vector<std::string>{"", "ANA", "FALLA", "SINTABLA"}));
  // The `n` of the next call, so that the comparison below leaves out the opening's three.
  int n = cuantas() + 1;
  hl::choose(*f, "CboUser", "ANA");
  hl::choose(*f, "CboMaestros", "MAE_ZONAS");
  hl::click(*f, "OptMov");
  // The whole text arrives as one change, hence a single call below. The apostrophe would break a
  // statement built by joining texts.
  hl::type(*f, "TxtNum", "O'Neil");
  hl::clickCell(*f, "VSFCAB", 1, 0);
  hl::click(*f, "OptMae");
  const std::string ana = "[ana" + std::string(17, ' ') + "]";
  const std::string zonas = "[mae_zonas" + std::string(11, ' ') + "]";
  const std::string oneil = "[o'neil" + std::string(14, ' ') + "]";
  // Eight calls for six actions, since each change of mode loads its list first and then lists.
  // The chosen user survives both changes; the master chosen is not sent for vouchers, nor the
  // number for masters.
  EXPECT_EQ(llamadas(n),
            (std::vector<std::string>{
                "1|2030/05/10|" + ana + "|" + vacio + "|" + vacio + "|lm|[]|0",
                "1|2030/05/10|" + ana + "|" + zonas + "|" + vacio + "|lm|[]|0",
                "1|2030/05/10|[]|[]|[]|ct|[]|0",
                "1|2030/05/10|" + ana + "|" + vacio + "|" + vacio + "|lv|[]|0",
                "1|2030/05/10|" + ana + "|" + vacio + "|" + oneil + "|lv|[]|0",
                // the record id of "-12.7": its whole part without sign
                "1|2030/05/10|" + ana + "|" + vacio + "|" + oneil + "|ld|[movctb_cab_2030     ]|12",
                "1|2030/05/10|[]|[]|[]|cm|[]|0",
                // the refilled list has no choice: every master
                "1|2030/05/10|" + ana + "|" + vacio + "|" + vacio + "|lm|[]|0",
            }));
  EXPECT_EQ(columna(f->grid("VSFCAB"), 6), std::vector<std::string>{"Norte"});
  EXPECT_TRUE(h.messages.empty());
}

// A listing on a missing table stops unsaid, the form stays and shows no
// detail until a listing completes; any other failure is told and closes the
// form, at the opening too.
TEST_F(FrmAuditView, AFailedListingIsReportedAndClosesTheForm) {
  sustituto();
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  hl::click(*f, "OptMov");
  hl::choose(*f, "CboUser", "SINTABLA");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_TRUE(f->isOpen());
  // The row listed when the mode changed is gone: the failed listing leaves only the titles.
  EXPECT_EQ(f->grid("VSFCAB").rows(), 1);
  const int n = cuantas();
  // Without this forced row there would be nothing to click, and the unchanged count below would
  // prove nothing.
  hl::setup::rows(f->grid("VSFCAB"), 2);  // a row left to choose: no detail is asked
  hl::clickCell(*f, "VSFCAB", 1, 0);
  EXPECT_EQ(cuantas(), n);

  hl::choose(*f, "CboUser", "FALLA");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  // `rfind` from position 0 tests only the start of the message; what follows depends on the
  // server's error.
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método sp_consulta_log     -  "
                                     "Error Id. ",
                                     0),
            0u)
      << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());

  for (const bool conexion : {true, false}) {
    SCOPED_TRACE(conexion ? "connection" : "users list");
    // Cleared in each round, so that the count of one message belongs to this opening alone.
    h.messages.clear();
    if (conexion) {
      conexionAdo().texto = userConnectionText("nadie", "sin clave");
    } else {
      // Undoes the unusable connection of the first round; otherwise the form would fail there
      // again and never reach the users list.
      conexionAdo().texto = connectionText();
      restoreRoutines({"sp_consulta_log"});
      root().execute("DROP TABLE prueba_argumentos");
      // Fails the first query of the opening, the users list, where the form must close as it does
      // for a failed listing.
      sustituto("cu");
    }
    auto g = abrir();
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->isOpen());
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind(conexion ? "Se generó error en el Método Conexion-ado"
                                                : "Se generó error en el Método sp_consulta_log",
                                       0),
              0u)
        << h.messages[0].text;
  }
}

TEST(ArgumentosAuditoria, TextsAndRecordIds) {
  // The width counts characters, not bytes: the name has 9 characters but 11 bytes in UTF-8, and
  // gets three blanks to reach 12.
  EXPECT_EQ(argumento("ÑANDÚ Ana", 12), "ñandú ana   ");
  EXPECT_EQ(argumento("una descripción más larga", 5), "una d");
  // The sign and the decimals are dropped, and a longer number keeps its last 11 digits:
  // 123456789012345 loses 1234. Text without a number gives 0.
  for (const auto& [celda, id] : {std::pair{"12", 12LL},
                                  {"-12.7", 12LL},
                                  {"123456789012345", 56789012345LL},
                                  {"", 0LL},
                                  {"abc", 0LL}})
    EXPECT_EQ(idDeCelda(celda), id) << celda;
}

}  // namespace
}  // namespace teskal::auditview
