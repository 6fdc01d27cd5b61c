// Ctrl+F on the issued documents: the date FRMPIDEFECHA accepted goes onto
// each marked document and its voucher through sp_kernel_cambiar_fecha_fe,
// which refuses, changing nothing, what it may not change and a user without
// the sales right; the routine also run straight from the ordinary user's
// session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "einvoice/fe_fixture.h"
#include "einvoice/frmfe.h"
#include "tests/support/comprobantes_del_ano.h"

namespace teskal::einvoice::testing {
namespace {

using namespace forms;

// Each test starts with company 1 free of month locks and 2030 voucher headers, and with usuario_
// granted "op" 5. The root connection prepares and inspects the rows. The changes under test go
// through a user's own session or the desk form, so the routine's checks of right, month and state
// apply as they would in use.
class FeFechas : public FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    // Leftover locks would refuse dates a test expects to be open, and leftover vouchers with
    // origin "ven" could join a new cab_id in fechas.
    root().execute("DELETE FROM movctb_bloqueo WHERE empresa = 1");
    root().execute("DELETE FROM movctb_cab_2030 WHERE empresa = 1");
    grant(usuario_, "op", "5", "");
  }
  // A sales document of 2030 with its balanced voucher (origin "ven").
  long long venta(const std::string& numero, const std::string& fecha, const Avance& a = {}) {
    // The id is read back by type and number alone, so a test must not reuse a number. If no row
    // is found, texto gives "" and std::stoll throws, which fails the test at once.
    documento(2030, "FV", numero, fecha, 900111222, a);
    const long long cab = std::stoll(
        texto("SELECT cab_id FROM movinv_cab_2030 WHERE cab_tip = 'FV' AND cab_num = ?", {numero}));
    // The pair mov_origen "ven" and mov_origen_id = cab_id ties the voucher to its document;
    // fechas joins on the same pair.
    root().execute(
        "INSERT INTO movctb_cab_2030 (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
        "mov_fec) VALUES (1, 'ven', ?, 'FV', ?, ?)",
        {cab, numero, data::Value::date(fecha)});
    // Read before the detail insert below, which could replace the connection's last identity.
    const long long mov = static_cast<long long>(root().lastIdentity());
    // One debit of 119000 against credits of 100000 + 19000, so the voucher balances.
    root().execute(
        "INSERT INTO movctb_det_2030 (mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito) "
        "VALUES (?, '130505', 900111222, 119000, 0), (?, '413505', 900111222, 0, 100000), "
        "(?, '240805', 900111222, 0, 19000)",
        {mov, mov, mov});
    return cab;
  }
  // First column of the first row as text. No row and a NULL both give "", so a caller cannot tell
  // them apart.
  std::string texto(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs.eof() || rs[0].isNull() ? "" : rs[0].str();
  }
  // Header date and voucher date as "2030-05-03|2030-05-03". The join is an inner one: a voucher
  // that lost its link to the document gives "", so the comparisons catch that too.
  std::string fechas(long long cab) {
    return texto(
        "SELECT CONCAT(c.cab_fec, '|', m.mov_fec) FROM movinv_cab_2030 c JOIN movctb_cab_2030 m "
        "ON m.mov_origen = 'ven' AND m.mov_origen_id = c.cab_id WHERE c.cab_id = ?",
        {cab});
  }
};

TEST_F(FeFechas, TheRoutineRefusesWhatItMayNotChangeAndChangesNothingThen) {
  // April and June are locked and May stays open, so one lock can be met by the current date and
  // the other by the new one.
  root().execute(
      "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_abr, blq_jun) VALUES (1, 2030, 1, 1)");
  const long long libre = venta("81", "2030-05-03");
  const long long aceptada = venta("82", "2030-05-04", {1, 1, 1, 1, 1, 1, "true"});
  const long long abril = venta("83", "2030-04-10");
  data::Connection sesion(conexionAdo().str());
  // A user of the company without the sales right changes no date.
  const std::string otro = uniqueId("fs");
  createUser(otro, "Sin ventas", "U", 0, "", "Clave.2024");
  enterCompany(otro, 1);
  {
    data::Connection ajena(userConnectionText(otro, "Clave.2024"));
    try {
      // Type, number, listed date and id all match document 81, and May is open, so only the
      // missing right can refuse this call. That refusal arrives as a database error, while those
      // in the table below arrive as a row with estado 0.
      data::Recordset rs(ajena,
                         "CALL sp_kernel_cambiar_fecha_fe(1, 'FV', '81', '2030/05/03', ?, "
                         "'2030/05/15')",
                         {libre});
      ADD_FAILURE() << "changed without the right";
    } catch (const data::DbError& e) {
      EXPECT_EQ(e.description(),
                "Su usuario no tiene permiso para cambiar la fecha de documentos en la empresa");
    }
  }
  // Each case departs from an acceptable call in one respect, so its message identifies the check
  // that refused it.
  const struct {
    const char* caso;
    std::string tipo, numero, fecha;
    long long cab;
    std::string nueva, mensaje;
  } casos[] = {
      {"otro número", "FV", "999", "2030/05/03", libre, "2030/05/15",
       "El documento no corresponde al tipo, número y fecha de la lista"},
      {"otro tipo", "NC", "81", "2030/05/03", libre, "2030/05/15",
       "El documento no corresponde al tipo, número y fecha de la lista"},
      {"otra fecha listada", "FV", "81", "2030/05/04", libre, "2030/05/15",
       "El documento no corresponde al tipo, número y fecha de la lista"},
      {"aceptado", "FV", "82", "2030/05/04", aceptada, "2030/05/15",
       "El documento ya fue aceptado por la DIAN"},
      {"otro año", "FV", "81", "2030/05/03", libre, "2031/01/02", "La nueva fecha es de otro año"},
      {"mes actual bloqueado", "FV", "83", "2030/04/10", abril, "2030/05/15",
       "El mes de la fecha actual o de la nueva está bloqueado"},
      {"mes nuevo bloqueado", "FV", "81", "2030/05/03", libre, "2030/06/02",
       "El mes de la fecha actual o de la nueva está bloqueado"},
      {"fecha inválida", "FV", "81", "2030/05/03", libre, "2030/02/30", "Fecha inválida"},
  };
  // This snapshot complements fechas, which compares the dates: in the other test it stays equal
  // although a voucher's date moves.
  const auto antes = teskal::testing::comprobantesDelAno(root(), 2030, 1);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Read anew for each case, so a date changed by mistake is reported under the case that
    // changed it.
    const std::string previas = fechas(c.cab);
    data::Recordset rs(sesion, "CALL sp_kernel_cambiar_fecha_fe(1, ?, ?, ?, ?, ?)",
                       {c.tipo, c.numero, c.fecha, c.cab, c.nueva});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["estado"].int64(), 0);
    EXPECT_EQ(rs["mensaje"].str(), c.mensaje);
    rs.close();
    EXPECT_EQ(fechas(c.cab), previas);
  }
  EXPECT_EQ(teskal::testing::comprobantesDelAno(root(), 2030, 1), antes);
}

TEST_F(FeFechas, CtrlFGivesTheMarkedRowsTheAcceptedDateAndCountsTheRefused) {
  const long long uno = venta("91", "2030-05-03");
  const long long dos = venta("92", "2030-05-05");
  const long long sinMarca = venta("93", "2030-05-06");
  const long long final = venta("94", "2030-05-07", {1, 1, 1, 1, 1, 1, "true"});
  // Another session moved 92 meanwhile: the listed date is not its date.
  auto f = abrir();
  ASSERT_TRUE(f);
  elegir(*f, "FV");
  // Only the header moves, after the grid was filled: the grid still lists 2030/05/05 and the
  // voucher stays on that day, hence the unequal pair expected for 92 at the end.
  root().execute("UPDATE movinv_cab_2030 SET cab_fec = '2030-05-08' WHERE cab_id = ?", {dos});
  Grid& g = f->grid("TABMOV");
  // Row 0 is the heading. 91, 92 and 94 are marked; 93 stays unmarked to show it is left alone.
  for (int i = 1; i < g.rows(); ++i) {
    if (g.textMatrix(i, col::kNumero) != "93") {
      EXPECT_TRUE(hl::editCell(*f, "TABMOV", i, col::kMarcar, "1"));
    }
  }
  const auto antes = teskal::testing::comprobantesDelAno(root(), 2030, 1);

  // "Programado": no date changes, nothing said.
  hl::click(*f, "optPrograma");
  // Registered before the key is sent, because the prompt opens and is answered while keyDown
  // runs.
  h.script("FRMPIDEFECHA", [](Form& d) {
    hl::pickDate(d, "TxtFecha", "2030/05/18");
    hl::click(d, "cmd-salvar");
  });
  h.messages.clear();
  hl::focus(*f, "TABMOV");
  hl::keyDown(*f, 'F', shift::kCtrl);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(fechas(uno), "2030-05-03|2030-05-03");
  // The walk showed its first row before it stopped.
  EXPECT_EQ(f->label("lblConteo").caption(), "1");
  EXPECT_EQ(f->text("TXTROW").text(), "1");

  // "Lista externa": every row walked and shown, none changed.
  hl::click(*f, "optLista");
  h.script("FRMPIDEFECHA", [](Form& d) {
    hl::pickDate(d, "TxtFecha", "2030/05/18");
    hl::click(d, "cmd-salvar");
  });
  h.messages.clear();
  hl::focus(*f, "TABMOV");
  hl::keyDown(*f, 'F', shift::kCtrl);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(fechas(uno), "2030-05-03|2030-05-03");
  EXPECT_EQ(f->label("lblConteo").caption(), std::to_string(g.rows() - 1));

  // The prompt closed: nothing at all.
  hl::click(*f, "optMarca");
  // The script returns without pressing "cmd-salvar", so no date is accepted.
  h.script("FRMPIDEFECHA", [](Form&) {});
  h.messages.clear();
  hl::focus(*f, "TABMOV");
  hl::keyDown(*f, 'F', shift::kCtrl);
  EXPECT_TRUE(h.messages.empty());

  h.script("FRMPIDEFECHA", [](Form& d) {
    // The picker opens on the date accepted in the earlier runs, although those changed no
    // document and the last prompt was closed unanswered.
    EXPECT_EQ(d.datePicker("TxtFecha").value(), "2030/05/18");
    hl::click(d, "cmd-salvar");
  });
  hl::keyDown(*f, 'F', shift::kCtrl);
  // An assertion that stops the test, since the next check indexes the first message.
  ASSERT_EQ(h.messages.size(), 1u);
  // Three rows are marked but the counts add up to two: 91 changed and 92 refused, because its
  // listed date no longer matches. The accepted 94 is neither counted nor named.
  EXPECT_EQ(h.messages[0].text,
            "Fecha 2030/05/18: 1 documentos cambiados, 1 rechazados.\r\nFV 92: El documento no "
            "corresponde al tipo, número y fecha de la lista");
  EXPECT_EQ(fechas(uno), "2030-05-18|2030-05-18");
  EXPECT_EQ(fechas(dos), "2030-05-08|2030-05-05");
  EXPECT_EQ(fechas(sinMarca), "2030-05-06|2030-05-06");
  EXPECT_EQ(fechas(final), "2030-05-07|2030-05-07");
  // The grid keeps the dates it listed until it is listed again.
  EXPECT_EQ(g.textMatrix(1, col::kFecha), "2030/05/03");
  // The vouchers keep their balance, origin and origin id.
  EXPECT_EQ(teskal::testing::comprobantesDelAno(root(), 2030, 1), antes);
}

}  // namespace
}  // namespace teskal::einvoice::testing
