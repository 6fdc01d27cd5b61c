// The posting of a production entry by an ordinary user: the checks and
// their messages, the two vouchers' rows, costs and links and the order's
// state against expected rows, the numbering, a posting in another year than
// the order's, failures after each statement leaving nothing written and the
// counters where they were, two users posting one order.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "plant/frmedp.h"
#include "plant/frmedp_fixture.h"
#include "plant/grabar_edp.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"

namespace teskal::plant {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmedpGrabarTest : public testing::EntradaProduccionTest {
 protected:
  void SetUp() override {
    EntradaProduccionTest::SetUp();
    // The biscuits take only water, which is not stock-controlled.
    root().execute(
        "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad) "
        "VALUES (1, 'GAL-03', 0, 'MP-AGU', 1)");
  }
  // PAN-01 10 and GAL-03 6, both marked by their quantities.
  std::shared_ptr<Form> preparar(const char* entrada = "EP", const char* salida = "SP") {
    auto f = abrir();
    elegirOrden(*f, "125", entrada, salida);
    producir(*f, 1, "10");
    producir(*f, 3, "6");
    hl::type(*f, "TxtConcepto", "Producción turno mañana  ");
    h.messages.clear();
    return f;
  }
  // The rows of a year's table as text, one per row, fields joined by "|".
  std::vector<std::string> filas(const std::string& sql) {
    std::vector<std::string> v;
    data::Recordset rs(root(), sql);
    for (; !rs.eof(); rs.moveNext()) {
      std::string fila;
      for (int i = 0; i < static_cast<int>(rs.fieldCount()); ++i) {
        if (i) fila += "|";
        fila += rs[i].str();
      }
      v.push_back(fila);
    }
    return v;
  }
  // Back to before the posting, counters included.
  void deshacerPosteo() {
    root().execute("DELETE FROM movinv_det_2025 WHERE cab_id > 503");
    root().execute("DELETE FROM movinv_cab_2025 WHERE cab_id > 503");
    root().execute(
        "UPDATE movinv_cab_2025 SET cab_estado = 'Proceso', cab_forma_pago = NULL WHERE cab_id = "
        "501");
    root().execute("UPDATE mae_comprobantes SET com_prox = 1 WHERE com_cod IN ('EP', 'SP')");
    h.messages.clear();
  }
  std::string estadoOrden(long long id = kOrden, int ano = 2025) {
    data::Recordset rs(
        root(), "SELECT cab_estado FROM movinv_cab_" + std::to_string(ano) + " WHERE cab_id = ?",
        {id});
    return rs["cab_estado"].str();
  }
};

TEST_F(FrmedpGrabarTest, TheVouchersTheirCostsLinksAndTheOrderState) {
  auto f = preparar();
  hl::click(*f, "CMD-SALVAR");
  // Posted, the form just closes: no message, no print.
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(prox("EP"), 2);
  EXPECT_EQ(prox("SP"), 2);

  const std::string cab =
      "SELECT cab_tip, cab_num, CAST(cab_fec AS CHAR), cab_estado, cab_bod1, cab_leg_tip, "
      "cab_leg_num, RTRIM(cab_comenta), CHAR_LENGTH(cab_comenta), crea_usuario FROM "
      "movinv_cab_2025 WHERE cab_id > 503 ORDER BY cab_id";
  // Both comments blank-filled to the form's 8192 characters.
  EXPECT_EQ(
      filas(cab),
      (std::vector<std::string>{
          "EP|1|2025-03-18|Activo|1|OP|125|Producción turno mañana|8192|" + usuario_,
          "SP|1|2025-03-18|Activo|5|OP|125|AUT - CONSUMO DE MATERIAS PRIMAS|8192|" + usuario_}));
  EXPECT_EQ(filas("SELECT c.cab_tip, d.det_cod, d.det_bod, d.det_cantidad, d.det_cosuni, "
                  "d.det_total FROM movinv_det_2025 d JOIN movinv_cab_2025 c ON c.cab_id = "
                  "d.cab_id WHERE c.cab_id > 503 ORDER BY d.det_id"),
            (std::vector<std::string>{
                "EP|PAN-01|5|10.0000|1.8800|18.85", "EP|GAL-03|5|6.0000|0.0000|0.00",
                "SP|MP-HAR|1|-7.5000|2.5000|-18.75", "SP|MP-SAL|1|-0.1000|1.0000|-0.10"}));
  // The entry names its exit; the order names both and is made.
  data::Recordset ids(root(),
                      "SELECT e.cab_bod2, s.cab_id FROM movinv_cab_2025 e JOIN movinv_cab_2025 s "
                      "ON s.cab_tip = 'SP' WHERE e.cab_tip = 'EP'");
  ASSERT_FALSE(ids.eof());
  EXPECT_EQ(ids[0].int64(), ids[1].int64());
  EXPECT_EQ(filas("SELECT cab_estado, cab_forma_pago FROM movinv_cab_2025 WHERE cab_id = 501"),
            (std::vector<std::string>{"Fabrica|EP    - 1" + std::string(19, ' ') + "|SP    - 1" +
                                      std::string(19, ' ')}));
  // The order leaves the list of a new entry.
  auto g = abrir();
  EXPECT_EQ(g->combo("cboodp").listCount(), 1);
}

// The comment is taken as long as it was typed.
TEST_F(FrmedpGrabarTest, ALongCommentIsKeptWhole) {
  auto f = preparar();
  const std::string largo = std::string(600, 'x') + "ñ";
  hl::type(*f, "TxtConcepto", largo);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(filas("SELECT RTRIM(cab_comenta) FROM movinv_cab_2025 WHERE cab_tip = 'EP'"),
            (std::vector<std::string>{largo}));
}

// Rows are posted in turn, each product's entry line then its exit lines:
// with one warehouse for both, a material an earlier row consumes and a
// later row produces is costed at its balance before the later row enters.
// GAL-03 (row 3) enters 6 at no cost; PAN-01 (row 1) takes 0.5 of it a unit
// from its 10 costing 30.00: 3.00 a unit, not 30.00 over 16.
TEST_F(FrmedpGrabarTest, AMaterialALaterRowProducesIsCostedBeforeItEnters) {
  root().execute(
      "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad) "
      "VALUES (1, 'PAN-01', 0, 'GAL-03', 0.5)");
  root().execute(
      "INSERT INTO movinv_det_2025 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total) VALUES (301, 'GAL-03', 1, 10, 3, 30)");
  auto f = abrir();
  elegirOrden(*f, "125", "EP", "SP", "0001", "0001");
  producir(*f, 1, "10");
  producir(*f, 3, "6");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.det_cantidad, d.det_cosuni, d.det_total) FROM "
                  "movinv_det_2025 d JOIN movinv_cab_2025 c ON c.cab_id = d.cab_id WHERE "
                  "c.cab_tip = 'SP' AND d.det_cod = 'GAL-03'"),
            (std::vector<std::string>{"-5.0000|3.0000|-15.00"}));
}

// The exit header carries the entry header's time, however long the
// entry's lines take to write.
TEST_F(FrmedpGrabarTest, BothHeadersCarryTheEntrysTime) {
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON movinv_det_2025 FOR EACH ROW BEGIN IF "
      "NEW.det_bod = 5 THEN DO SLEEP(1.1); END IF; END");
  auto f = preparar();
  hl::click(*f, "CMD-SALVAR");
  sinFallas();
  EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(filas("SELECT COUNT(*), COUNT(DISTINCT cab_hor) FROM movinv_cab_2025 WHERE cab_id > "
                  "503"),
            (std::vector<std::string>{"2|1"}));
}

// A material two products use is costed for the second at the balance the
// stock routine gives after the first, its quantity and cost held with two
// decimals: 0.03 over 0.02 (not 0.025) is 1.50.
TEST_F(FrmedpGrabarTest, TheSecondProductsMaterialIsCostedAtTheBalanceInCents) {
  root().execute(
      "UPDATE movinv_det_2025 SET det_cantidad = 1, det_total = 1 WHERE cab_id = 301 AND "
      "det_cod = 'MP-HAR' AND det_bod = 1");
  auto f = abrir();
  elegirOrden(*f, "125", "EP", "SP");
  producir(*f, 1, "1.3");
  producir(*f, 2, "1");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.det_cantidad, d.det_cosuni, d.det_total) FROM "
                  "movinv_det_2025 d JOIN movinv_cab_2025 c ON c.cab_id = d.cab_id WHERE "
                  "c.cab_tip = 'SP' AND d.det_cod = 'MP-HAR' ORDER BY d.det_id"),
            (std::vector<std::string>{"-0.9750|1.0000|-0.97", "-0.3000|1.5000|-0.45"}));
}

TEST_F(FrmedpGrabarTest, EachCheckWithItsMessageAndFocus) {
  struct Caso {
    const char* vaciar;  // the list without a choice, as when it holds no entry
    const char* mensaje;
  };
  for (const Caso& c :
       {Caso{"cbocome", "Debe seleccionar un tipo de comprobante para la entrada de productos"},
        {"cbobode", "Debe seleccionar una Bodega para dar ingreso a los productos fabricados"},
        {"cbocoms", "Debe seleccionar un tipo de comprobante para la salida de Materias Primas"},
        {"cbobods",
         "Debe seleccionar una Bodega para dar salida a las materias primas necesarias"}}) {
    SCOPED_TRACE(c.vaciar);
    auto f = preparar();
    hl::setup::listIndex(f->combo(c.vaciar), -1);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida datos Entrada de Producción");
    EXPECT_EQ(f->focused(), &f->control(c.vaciar));
    f->close();
  }
  // No row marked.
  auto f = abrir();
  elegirOrden(*f, "125");
  h.messages.clear();
  hl::menu(*f, "MNU-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "No hay producción en la entrada. Revise cantidad producida y existencias en materias "
            "primas");
  EXPECT_EQ(f->focused(), &f->control("TABMOV"));
  // A row marked by hand without a quantity is posted as it is: its line of
  // nothing, at no unit cost.
  hl::toggleCell(*f, "TABMOV", 2, 5);
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.det_cod, d.det_cantidad, d.det_cosuni) FROM "
                  "movinv_cab_2025 c JOIN movinv_det_2025 d ON d.cab_id = c.cab_id WHERE "
                  "c.cab_tip = 'EP' AND d.det_cod = 'TOR-02'"),
            (std::vector<std::string>{"TOR-02|0.0000|0.0000"}));
}

TEST_F(FrmedpGrabarTest, RefusalsLeaveNothingWrittenAndTheCountersAsTheyWere) {
  struct Caso {
    const char* nombre;
    std::string preparar;  // run as root before the posting
    std::string deshacer;  // and after it
    const char* entrada;
    std::string mensaje;  // its beginning
  };
  const Caso casos[] = {
      {"locked month", "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2025, 1)",
       "DELETE FROM movctb_bloqueo", "EP", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = preparar(c.entrada);
    if (!c.preparar.empty()) root().execute(c.preparar);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.substr(0, c.mensaje.size()), c.mensaje);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida datos Entrada de Producción");
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->grid("TABMOV").rows(), 4);
    EXPECT_EQ(cuenta("movinv_cab_2025"), 4);
    EXPECT_EQ(cuenta("movinv_det_2025"), 8);
    EXPECT_EQ(prox("EP"), 1);
    EXPECT_EQ(prox("SP"), 1);
    EXPECT_EQ(estadoOrden(), "Proceso");
    f->close();
    if (!c.deshacer.empty()) root().execute(c.deshacer);
    h.messages.clear();
  }
}

// A material out of use, and a product and a material without accounts, are
// posted all the same: the entry checks only that each master exists.
TEST_F(FrmedpGrabarTest, MastersOutOfUseOrWithoutAccountsArePosted) {
  auto f = preparar("EP");
  root().execute(
      "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad) "
      "VALUES (1, 'PAN-01', 0, 'MP-VIE', 1), (1, 'PAN-01', 0, 'MP-SFA', 1)");
  root().execute("UPDATE mae_productos SET art_fam = '' WHERE art_codigo = 'GAL-03'");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(prox("EP"), 2);
  EXPECT_EQ(filas("SELECT d.det_cod FROM movinv_cab_2025 c JOIN movinv_det_2025 d ON d.cab_id = "
                  "c.cab_id WHERE c.cab_tip = 'SP' AND d.det_cod IN ('MP-VIE', 'MP-SFA') ORDER "
                  "BY d.det_cod"),
            (std::vector<std::string>{"MP-SFA", "MP-VIE"}));
}

// Each voucher takes its type's counter and leaves it one higher; a counter
// of 0 gives a blank number and leaves 1. Both headers' stamps carry the date
// alone, the lines' the date and time.
TEST_F(FrmedpGrabarTest, TheTypesCountersAndAnEntryOfProductsWithoutConsumption) {
  struct Caso {
    int entrada, salida;
    const char* numeros;  // entry's and exit's cab_num with their line counts
    int proxEntrada, proxSalida;
  };
  for (const Caso& c : {Caso{57, 12, "EQ|57|1,SQ|12|0", 58, 13}, Caso{0, 0, "EQ||1,SQ||0", 1, 1}}) {
    SCOPED_TRACE(c.entrada);
    root().execute("UPDATE mae_comprobantes SET com_prox = ? WHERE com_cod = 'EQ'", {c.entrada});
    root().execute("UPDATE mae_comprobantes SET com_prox = ? WHERE com_cod = 'SQ'", {c.salida});
    auto f = abrir();
    elegirOrden(*f, "125", "EQ", "SQ");
    producir(*f, 3, "6");
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
    EXPECT_EQ(prox("EQ"), c.proxEntrada);
    EXPECT_EQ(prox("SQ"), c.proxSalida);
    // Nothing to consume: the exit voucher is there, without lines.
    std::string numeros;
    for (const std::string& r :
         filas("SELECT c.cab_tip, c.cab_num, COUNT(d.det_id) FROM movinv_cab_2025 c LEFT JOIN "
               "movinv_det_2025 d ON d.cab_id = c.cab_id WHERE c.cab_id > 503 GROUP BY "
               "c.cab_id ORDER BY c.cab_id"))
      numeros += (numeros.empty() ? "" : ",") + r;
    EXPECT_EQ(numeros, c.numeros);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM movinv_cab_2025 c WHERE c.cab_id > 503 AND "
                    "TIME(c.crea_fecha) = '00:00:00' AND c.modif_fecha = c.crea_fecha AND "
                    "c.crea_fecha = (SELECT DATE(MIN(d.crea_fecha)) FROM movinv_det_2025 d "
                    "WHERE d.cab_id > 503)"),
              (std::vector<std::string>{"2"}));
    deshacerPosteo();
  }
}

TEST_F(FrmedpGrabarTest, TwoProductsOfOneMaterialEachAtTheCostFoundForIt) {
  // A material with a cost that does not divide evenly: 3 units costing 10.00.
  root().execute(
      "UPDATE movinv_det_2025 SET det_cantidad = 3, det_total = 10 WHERE cab_id = 301 "
      "AND det_cod = 'MP-HAR' AND det_bod = 1");
  auto f = abrir();
  elegirOrden(*f, "125");
  producir(*f, 1, "3.8009");  // stored as 3.800: the fourth decimal is dropped
  producir(*f, 2, "1");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  // Pan 3.8: flour 2.85 at 3.33 (9.4905 cut to 9.49); then the torta's flour
  // at what is left, 0.15 costing 0.51: 3.40 each.
  EXPECT_EQ(
      filas("SELECT d.det_cod, d.det_cantidad, d.det_cosuni, d.det_total FROM "
            "movinv_det_2025 d JOIN movinv_cab_2025 c ON c.cab_id = d.cab_id WHERE "
            "c.cab_tip = 'SP' ORDER BY d.det_id"),
      (std::vector<std::string>{"MP-HAR|-2.8500|3.3300|-9.49", "MP-SAL|-0.0380|1.0000|-0.03",
                                "MP-CAC|-0.2000|16.0000|-3.20", "MP-HAR|-0.3000|3.4000|-1.02"}));
  EXPECT_EQ(filas("SELECT d.det_cod, d.det_cantidad FROM movinv_det_2025 d JOIN movinv_cab_2025 "
                  "c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'EP' ORDER BY d.det_id"),
            (std::vector<std::string>{"PAN-01|3.8000", "TOR-02|1.0000"}));
  // The entry's costs: 9.49 + 0.03 over 3.8 units, and 3.20 + 0.99.
  EXPECT_EQ(filas("SELECT d.det_cosuni, d.det_total FROM movinv_det_2025 d JOIN movinv_cab_2025 "
                  "c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'EP' ORDER BY d.det_id"),
            (std::vector<std::string>{"2.5000|9.52", "4.1900|4.19"}));
}

TEST_F(FrmedpGrabarTest, AnOrderOfLastYearAndAPostingDatedNextYear) {
  // Last year's order, legalised in its own tables; the vouchers in this year's.
  auto f = abrir(20241228);
  elegirOrden(*f, "124");
  hl::pickDate(*f, "fecha", "2025/03/18");
  producir(*f, 1, "2");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(estadoOrden(kOrdenAnterior, 2024), "Fabrica");
  EXPECT_EQ(filas("SELECT cab_tip, cab_leg_num FROM movinv_cab_2025 WHERE cab_id > 503 ORDER BY "
                  "cab_id"),
            (std::vector<std::string>{"EP|124", "SP|124"}));

  // This year's order posted on a date of next year.
  root().execute("CALL sp_crear_tablas_anio(2026)");
  root().execute("DELETE FROM movinv_cab_2026");
  auto g = abrir();
  elegirOrden(*g, "125");
  hl::pickDate(*g, "fecha", "2026/01/05");
  producir(*g, 1, "10");
  // Next year holds no stock yet: the bread is short of flour, and a tick by
  // hand does not stand; the biscuits, of water only, are made.
  EXPECT_EQ(g->grid("TABMOV").textMatrix(1, 5), "0");
  hl::toggleCell(*g, "TABMOV", 1, 5);
  EXPECT_EQ(g->grid("TABMOV").textMatrix(1, 5), "0");
  producir(*g, 3, "6");
  hl::click(*g, "CMD-SALVAR");
  EXPECT_FALSE(g->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(estadoOrden(), "Fabrica");
  EXPECT_EQ(filas("SELECT cab_tip, CAST(cab_fec AS CHAR), cab_leg_num FROM movinv_cab_2026 "
                  "ORDER BY cab_id"),
            (std::vector<std::string>{"EP|2026-01-05|125", "SP|2026-01-05|125"}));
}

TEST_F(FrmedpGrabarTest, AFailureAfterEachStatementLeavesNothingAndARetryPostsOnce) {
  struct Caso {
    const char* cuando;
    const char* condicion;
    const char* paso;
  };
  for (const Caso& c : {
           Caso{"BEFORE INSERT ON movinv_cab_2025", "NEW.cab_tip = 'EP'", "SACAR-PROXIMO-COMPRO"},
           {"BEFORE INSERT ON movinv_det_2025", "NEW.det_bod = 5", "ALMACENAR-DETALLE-IN"},
           {"BEFORE INSERT ON movinv_cab_2025", "NEW.cab_tip = 'SP'", "SACAR-PROXIMO-COMPRO"},
           {"BEFORE INSERT ON movinv_det_2025", "NEW.det_bod = 1", "ALMACENAR-DETALLE-MP"},
           // The last product (GAL-03) consumed no stock: its entry line's name.
           {"BEFORE UPDATE ON movinv_cab_2025", "NEW.cab_estado = 'Fabrica'",
            "ALMACENAR-DETALLE-IN"},
           // The order's mark and the entry's link are one kernel operation.
           {"BEFORE UPDATE ON movinv_cab_2025", "NEW.cab_bod2 <> OLD.cab_bod2",
            "ALMACENAR-DETALLE-IN"},
       }) {
    SCOPED_TRACE(c.paso + std::string(" ") + c.condicion);
    root().execute(std::string("CREATE TRIGGER prueba_falla ") + c.cuando +
                   " FOR EACH ROW BEGIN IF " + c.condicion +
                   " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'; END IF; "
                   "END");
    auto f = preparar();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_NE(h.messages[0].text.find(std::string("Se generó error en el Método ") + c.paso),
              std::string::npos)
        << h.messages[0].text;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(cuenta("movinv_cab_2025"), 4);
    EXPECT_EQ(cuenta("movinv_det_2025"), 8);
    EXPECT_EQ(prox("EP"), 1);
    EXPECT_EQ(prox("SP"), 1);
    EXPECT_EQ(estadoOrden(), "Proceso");
    // A stop leaves the hourglass; only the normal end sets it back.
    EXPECT_EQ(h.pointers.back(), pointer::kHourglass);
    // Tried again once the failure is gone, the form's grid posts once.
    sinFallas();
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(h.pointers.back(), pointer::kDefault);
    EXPECT_EQ(cuenta("movinv_cab_2025"), 6);
    EXPECT_EQ(prox("EP"), 2);
    deshacerPosteo();
  }
}

// The order is marked by the kernel's operation, which checks the session's
// own user: without the production module in the company the posting is
// refused with its reason and nothing stays, the entry and the exit neither
// (the stock module's option, which saves the entry and the exit, does not
// mark the order).
TEST_F(FrmedpGrabarTest, AUserWithoutTheProductionModulePostsNothing) {
  auto f = preparar();
  root().execute("DELETE FROM usu_permisos WHERE op_tipo = 'op'");
  root().execute(
      "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) VALUES "
      "(1, ?, 'op', '43', '', '')",
      {usuario_});
  const int antes = cuenta("movinv_cab_2025");
  const auto ep = prox("EP");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages.back().text.find(
                "Su usuario no tiene permiso para legalizar producción en la empresa"),
            std::string::npos)
      << h.messages.back().text;
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(cuenta("movinv_cab_2025"), antes);
  EXPECT_EQ(prox("EP"), ep);
}

TEST_F(FrmedpGrabarTest, TwoUsersPostingOneOrderOnePostsTheOtherIsTold) {
  auto primero = preparar();
  auto segundo = preparar();
  hl::click(*primero, "CMD-SALVAR");
  EXPECT_FALSE(primero->isOpen());
  h.messages.clear();
  hl::click(*segundo, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(
      h.messages[0].text,
      "La orden de producción OP 125 ya fue legalizada, anulada o eliminada por otro usuario");
  EXPECT_TRUE(segundo->isOpen());
  // Its list shows what is still to legalise.
  EXPECT_EQ(segundo->combo("cboodp").listCount(), 1);
  EXPECT_EQ(cuenta("movinv_cab_2025"), 6);
  EXPECT_EQ(prox("EP"), 2);
}

// The same at the same moment, each user on a connection of their own: the
// order's lock lets one through, the other finds it made.
// The order's mark is told under the last product's last line: its exit
// line when it consumed stock, else its entry line, whatever the products
// before it consumed. PAN-01 (row 1) takes flour and salt; GAL-03 (row 3)
// only water, which is not stock-controlled.
TEST_F(FrmedpGrabarTest, TheOrdersMarkIsToldUnderTheLastLineWritten) {
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE UPDATE ON movinv_cab_2025 FOR EACH ROW BEGIN IF "
      "NEW.cab_estado = 'Fabrica' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de "
      "prueba'; END IF; END");
  struct Caso {
    std::vector<int> filas;
    const char* metodo;
  };
  for (const Caso& c : {Caso{{3}, "ALMACENAR-DETALLE-IN"},
                        {{1, 3}, "ALMACENAR-DETALLE-IN"},
                        {{1}, "ALMACENAR-DETALLE-MP"}}) {
    SCOPED_TRACE(c.metodo + std::to_string(c.filas.size()));
    auto f = abrir();
    elegirOrden(*f, "125", "EQ", "SQ");
    for (int fila : c.filas) producir(*f, fila, fila == 1 ? "10" : "6");
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].text.find(std::string("Se generó error en el Método ") + c.metodo),
              std::string::npos)
        << h.messages[0].text;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(prox("EQ"), 57);
    f->close();
  }
  sinFallas();
}

TEST_F(FrmedpGrabarTest, TwoSessionsPostingOneOrderAtOnce) {
  EntradaProduccion e;
  e.empresa = 1;
  e.usuario = usuario_;
  e.ordenId = kOrden;
  e.ordenAno = 2025;
  e.ordenTipo = "OP";
  e.ordenNumero = "125";
  e.fecha = 20250318;
  e.tipoEntrada = "EP";
  e.tipoSalida = "SP";
  e.bodegaProductos = 5;
  e.bodegaMaterias = 1;
  e.productos = {{.fila = 1, .codigo = "PAN-01", .cantidad = Decimal(10), .costo = Decimal(20)}};
  const std::string texto = conexionAdo().texto.trimmed();
  std::atomic<int> grabadas{0}, contadas{0};
  std::vector<std::string> otras;
  std::mutex m;
  const auto postear = [&] {
    data::Connection c(texto);
    std::string paso;
    try {
      grabarEntradaProduccion(c, e, paso);
      ++grabadas;
    } catch (const OrdenCambiada&) {
      ++contadas;
    } catch (const std::exception& x) {
      std::lock_guard<std::mutex> l(m);
      otras.push_back(paso + ": " + x.what());
    }
  };
  std::thread a(postear), b(postear);
  a.join();
  b.join();
  EXPECT_TRUE(otras.empty()) << otras.front();
  EXPECT_EQ(grabadas, 1);
  EXPECT_EQ(contadas, 1);
  EXPECT_EQ(cuenta("movinv_cab_2025"), 6);
  EXPECT_EQ(prox("EP"), 2);
  EXPECT_EQ(prox("SP"), 2);
}

}  // namespace

// A date of a year without tables is refused by the documents' kernel before
// it writes: nothing is written, no number taken, and the form stays.
TEST_F(FrmedpGrabarTest, AYearWithoutTablesIsRefusedAndNothingIsWritten) {
  auto f = abrir();
  elegirOrden(*f, "125");
  hl::pickDate(*f, "fecha", "2019/01/05");
  producir(*f, 3, "6");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Año Sin Tablas de Movimiento");
  EXPECT_EQ(h.pointers.back(), pointer::kHourglass);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(estadoOrden(), "Proceso");
  EXPECT_EQ(prox("EP"), 1);
  EXPECT_EQ(prox("SP"), 1);
}

}  // namespace teskal::plant
