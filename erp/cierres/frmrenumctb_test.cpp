#include "erp/cierres/frmrenumctb.h"

#include <gtest/gtest.h>

#include <string>

#include "erp/erp_forms.h"
#include "tests/support/session_test.h"
#include "tests/support/totales_dia.h"

using namespace teskal;
using forms::headless::choose;
using forms::headless::click;
using forms::headless::type;

namespace {

class Renumeracion : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    SessionTest::SetUp();
    erp::registerErpForms();
    auto& r = root();
    for (const char* t : {"movctb_doc_2024", "movctb_bco_2024", "movctb_det_2024",
                          "movctb_cab_2024", "movctb_bloqueo", "mae_comprobantes", "aud_log"})
      r.execute(std::string("DELETE FROM ") + t);
    r.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_inv, com_fac, "
        "com_controla, com_prox) VALUES (1, 'CE', 'EGRESOS', 1, 0, 0, 1, 10), "
        "(1, 'NC', 'NOTAS', 1, 0, 0, 1, 5), (1, 'FV', 'FACTURA', 1, 0, 1, 1, 1)");
    // Four disbursements out of order, one annulled, and a note that stays.
    voucher("CE", "7", "2024-03-10", "Activo");
    voucher("CE", "3", "2024-01-20", "Anulado");
    voucher("CE", "9", "2024-03-10", "Activo");
    voucher("CE", "2", "2024-06-01", "Activo");
    voucher("NC", "7", "2024-02-01", "Activo");
    linkageEmpresa().codigo = 1;
  }
  // A voucher with one line, whose control document and cheque carry its own number.
  void voucher(const char* tipo, const char* num, const char* fecha, const char* estado) {
    auto& r = root();
    r.execute(
        "INSERT INTO movctb_cab_2024 (empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
        "VALUES (1, ?, ?, ?, ?)",
        {tipo, num, fecha, estado});
    const auto id = r.lastIdentity();
    r.execute("INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_debito) VALUES (?, '1105', 1)",
              {id});
    const auto linea = r.lastIdentity();
    r.execute(
        "INSERT INTO movctb_doc_2024 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) "
        "VALUES (?, ?, ?, ?)",
        {id, linea, tipo, num});
    r.execute(
        "INSERT INTO movctb_bco_2024 (mov_id, lmov_id, lbco_tipo, lbco_num) "
        "VALUES (?, ?, ?, ?)",
        {id, linea, tipo, num});
  }
  // The form's last message but the question; `respuesta` 0: no question is expected.
  std::string renumerar(const std::string& ano, const std::string& tipo, const std::string& inicio,
                        int respuesta = forms::mb::kYes) {
    auto f = h.open<erp::FRMRENUMCTB>();
    type(*f, "TxtAno", ano);
    if (!tipo.empty()) choose(*f, "CboCom", tipo);
    type(*f, "TxtNum", inicio);
    h.messages.clear();
    if (respuesta) h.answers.push_back(respuesta);
    click(*f, "CMD-ACEPTAR");
    EXPECT_FALSE(f->isOpen());
    if (!h.messages.empty() && h.messages.back().style == forms::mb::kYesNo + forms::mb::kQuestion)
      return "";
    return h.messages.empty() ? std::string() : h.messages.back().text;
  }
  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? std::string() : rs[0].str();
  }
  // Type, number, document and cheque of every voucher, by id.
  std::string numeros() {
    return valor(
        "SELECT GROUP_CONCAT(CONCAT(c.mov_tipo, c.mov_num, '/', d.ldoc_num, '/', b.lbco_num) "
        "ORDER BY c.id) FROM movctb_cab_2024 c JOIN movctb_doc_2024 d ON d.mov_id = c.id "
        "JOIN movctb_bco_2024 b ON b.mov_id = c.id");
  }
  std::string prox(const char* tipo) {
    return valor(std::string("SELECT com_prox FROM mae_comprobantes WHERE com_cod = '") + tipo +
                 "'");
  }
};

constexpr const char* kAntes = "CE7/7/7,CE3/3/3,CE9/9/9,CE2/2/2,NC7/7/7";

TEST_F(Renumeracion, ListsTheAccountingTypesOnly) {
  signIn(uniqueId("renum"), "A");
  auto f = h.open<erp::FRMRENUMCTB>();
  const auto& items = f->combo("CboCom").items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].substr(0, 6), "CE    ");
  EXPECT_EQ(items[1].substr(0, 11), "NC    NOTAS");
  EXPECT_EQ(f->text("TxtNum").text(), "1");
}

TEST_F(Renumeracion, RenumbersInDateOrderAndTheCounterNeverGoesBack) {
  signIn(uniqueId("renum"), "A");
  const std::string ce = "CE    " + std::string("EGRESOS") + std::string(43, ' ');
  EXPECT_EQ(renumerar("2024", ce, "1"), "");
  // Annulled included; vouchers of one date by id; the note untouched.
  EXPECT_EQ(numeros(), "CE2/2/2,CE1/1/1,CE3/3/3,CE4/4/4,NC7/7/7");
  EXPECT_EQ(prox("CE"), "10");
  EXPECT_EQ(renumerar("2024", ce, "20"), "");
  EXPECT_EQ(numeros(), "CE21/21/21,CE20/20/20,CE22/22/22,CE23/23/23,NC7/7/7");
  EXPECT_EQ(prox("CE"), "24");
  EXPECT_EQ(valor(teskal::testing::totalesDiaDescuadrados("2024")), "0");
  // The vouchers' own triggers log the new numbers; no summary row of the form's.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM aud_log WHERE evento = 'HERRAMIENTA'"), "0");
  // Answering No changes nothing.
  EXPECT_EQ(renumerar("2024", ce, "1", forms::mb::kNo), "");
  EXPECT_EQ(numeros(), "CE21/21/21,CE20/20/20,CE22/22/22,CE23/23/23,NC7/7/7");
  // A type without automatic numbering is renumbered, its counter left alone.
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE com_cod = 'NC'");
  EXPECT_EQ(renumerar("2024", "NC    NOTAS" + std::string(45, ' '), "5"), "");
  EXPECT_EQ(numeros(), "CE21/21/21,CE20/20/20,CE22/22/22,CE23/23/23,NC5/5/5");
  EXPECT_EQ(prox("NC"), "0");
}

// The form refuses only a blank year and no type chosen, before its question;
// the rest is the renumbering's to refuse once the user said Yes, told as a
// database failure, and nothing changes.
TEST_F(Renumeracion, RefusesWhatDoesNotCheck) {
  const std::string ce = "CE    " + std::string("EGRESOS") + std::string(43, ' ');
  signIn(uniqueId("renum"), "A");
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_ago) VALUES (1, 2023, 1)");
  struct Caso {
    std::string ano, tipo, inicio;
    int respuesta;  // 0: refused before the question
    std::string mensaje;
  } casos[] = {
      {"", ce, "1", 0, "Debe digitar el año de los movimientos"},
      {"2024", "", "1", 0, "Debe seleccionar el tipo de comprobante"},
      {"24", ce, "1", forms::mb::kYes, "Año no válido"},
      {"2024", ce, "0", forms::mb::kYes, "El número inicial debe ser mayor a cero"},
      {"2024", ce, "", forms::mb::kYes, "El número inicial debe ser mayor a cero"},
      {"2023", ce, "1", forms::mb::kYes,
       "El año tiene períodos bloqueados; no se pueden renumerar sus comprobantes"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensaje);
    const std::string m = renumerar(c.ano, c.tipo, c.inicio, c.respuesta);
    if (c.respuesta) {
      EXPECT_EQ(m.rfind("Se generó error en el Método PROCESO-RENUMERA", 0), 0u) << m;
      EXPECT_NE(m.find(c.mensaje), std::string::npos) << m;
    } else {
      EXPECT_EQ(m, c.mensaje);
    }
    EXPECT_EQ(numeros(), kAntes);
  }
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_ago) VALUES (1, 2024, 1)");
  // The kernel's operation refuses the locked year too, called past the form.
  data::Connection propia(conexionAdo().str());
  try {
    data::Recordset rs(propia, "CALL sp_kernel_renumerar(1, 2024, 'CE', 1)");
    ADD_FAILURE() << "a locked year renumbered";
  } catch (const data::DbError& e) {
    EXPECT_EQ(e.description(),
              "El año tiene períodos bloqueados; no se pueden renumerar sus comprobantes");
  }
  EXPECT_EQ(numeros(), kAntes);
}

TEST_F(Renumeracion, AnOrdinaryUserIsRefused) {
  const std::string id = uniqueId("usurenum");
  signIn(id, "U");
  grant(id, "emp", "1", "");
  const std::string ce = "CE    " + std::string("EGRESOS") + std::string(43, ' ');
  EXPECT_NE(renumerar("2024", ce, "1").find("Solo un administrador puede renumerar comprobantes"),
            std::string::npos);
  EXPECT_EQ(numeros(), kAntes);
  // Nor by hand: the counter's definer procedure refuses the session.
  data::Connection propia(conexionAdo().str());
  EXPECT_THROW(propia.execute("CALL SP_AVANZAR_COMPROBANTE(1, 'CE', '99')"), data::DbError);
  EXPECT_THROW(propia.execute("CALL sp_kernel_renumerar(1, 2024, 'CE', 1)"), data::DbError);
  EXPECT_EQ(prox("CE"), "10");
  EXPECT_EQ(numeros(), kAntes);
}

}  // namespace
