// The recording of a sale on the sale screen: the rows it stores, the checks
// that refuse it with nothing written, and what survives a failure anywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/db_error.h"
#include "platform/data/lost_commit_answer.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/setup.h"
#include "pos/pos_venta_test_support.h"

using namespace teskal;
using forms::headless::click;
using forms::headless::editCell;
using forms::headless::type;
namespace setup = forms::headless::setup;

namespace {

class GrabarVentaTest : public pos::testing::VentaPosTest {};

TEST_F(GrabarVentaTest, ACashSaleWithChangeIsRecordedWholeAndTheScreenCleared) {
  const long long tmp = capturar();
  efectivo("50000");
  EXPECT_EQ(f->text("TxtTotalRec").value(), Decimal(50000));
  grabar();

  ASSERT_EQ(h.messages.size(), 1u) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].text, "RETORNE CAMBIO");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Pago");
  EXPECT_EQ(h.messages[0].style, 64);

  // The document, numbered from the type's counter, with the capture's token.
  EXPECT_EQ(filas("cab_tip, cab_num, DATE_FORMAT(cab_fec, '%Y/%m/%d'), cab_nit, cab_comenta, "
                  "cab_estado, cab_suc, cab_cen, cab_zon, cab_ven, cab_token, crea_usuario) FROM " +
                  tabla("movinv_cab")),
            (std::vector<std::string>{"FP|100|" + fecha +
                                      "|222222222222|CAJA01|Activo|S01|C01|Z1|52123456|token-1|" +
                                      usuario}));
  EXPECT_EQ(proximo(), 101);
  EXPECT_EQ(filas("det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_inv) FROM " +
                  tabla("movinv_det")),
            (std::vector<std::string>{"P1|3|-2.0000|12000.0000|-24000.00|1"}));
  EXPECT_EQ(
      filas("v.ven_cod, v.ven_cantidad, v.ven_preuni, v.ven_total, v.ven_baseimp, "
            "v.ven_iva_val, v.det_id = d.det_id) FROM " +
            tabla("movinv_ven") + " v JOIN " + tabla("movinv_det") + " d ON d.cab_id = v.cab_id"),
      (std::vector<std::string>{"P1|2.0000|20000.0000|40000.00|40000.0000|7600.00|1"}));
  // The payments, the change last and negative.
  EXPECT_EQ(filas("fpg_fpago, fpg_puc, fpg_tipo, fpg_dias, fpg_valor, fpg_descr, "
                  "DATE_FORMAT(fpg_fecchq, '%Y/%m/%d')) FROM " +
                  tabla("movinv_fpg") + " ORDER BY fpg_id"),
            (std::vector<std::string>{"Contado|110505|Efectivo|0|50000.00|110505|" + fecha,
                                      "Contado|110505|Cambio|0|-2400.00|110505|" + fecha}));

  // The voucher: the payments first, then the accounting lines.
  EXPECT_EQ(filas("mov_origen, mov_tipo, mov_num, DATE_FORMAT(mov_fec, '%Y/%m/%d'), mov_ter_id, "
                  "mov_concepto, crea_usuario) FROM " +
                  tabla("movctb_cab")),
            (std::vector<std::string>{"pos|FP|100|" + fecha + "|222222222222|CAJA01|" + usuario}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab") + " c JOIN " +
                   tabla("movinv_cab") + " i ON i.cab_id = c.mov_origen_id"),
            1);
  EXPECT_EQ(filas("lmov_orden, lmov_cta, lmov_tiplin, lmov_debito, lmov_credito, lmov_ter, "
                  "lmov_suc, lmov_cen, lmov_concepto) FROM " +
                  tabla("movctb_det") + " ORDER BY lmov_orden"),
            (std::vector<std::string>{"1|110505|CXC|50000.00|0.00|222222222222|S01|C01|CAJA01",
                                      "2|110505|CXC|0.00|2400.00|222222222222|S01|C01|CAJA01",
                                      "3|413505|ST|0.00|40000.00|222222222222|S01|C01|CAJA01",
                                      "4|240805|IV|0.00|7600.00|222222222222|S01|C01|CAJA01",
                                      "5|143505|IN|0.00|24000.00|222222222222|S01|C01|CAJA01",
                                      "6|613505|CS|24000.00|0.00|222222222222|S01|C01|CAJA01"}));
  // A bank row for each payment, a base row for the VAT, no document rows.
  EXPECT_EQ(
      filas("d.lmov_orden, b.lbco_tipo, b.lbco_num, DATE_FORMAT(b.lbco_fec, '%Y/%m/%d'), "
            "LENGTH(b.lbco_beneficiario), TRIM(b.lbco_beneficiario) = '') FROM " +
            tabla("movctb_bco") + " b JOIN " + tabla("movctb_det") +
            " d ON d.lmov_id = b.lmov_id ORDER BY d.lmov_orden"),
      (std::vector<std::string>{"1|FP|100|" + fecha + "|100|1", "2|FP|100|" + fecha + "|100|1"}));
  EXPECT_EQ(filas("d.lmov_orden, b.lbas_base, b.lbas_por) FROM " + tabla("movctb_bas") +
                  " b JOIN " + tabla("movctb_det") + " d ON d.lmov_id = b.lmov_id"),
            (std::vector<std::string>{"4|40000.00|19.000"}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_doc")), 0);

  // The capture is gone, the screen is ready, the ticket printed.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_id = ?", {tmp}), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_id = ?", {tmp}), 0);
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(f->grid("VSFPago").rows(), 1);
  EXPECT_EQ(f->text("TxtTmpId").text(), "0");
  EXPECT_TRUE(f->button("CMD-TOTALFAC").enabled());
  EXPECT_EQ(f->ultimaVenta().trimmed(), "100");
  EXPECT_EQ(f->tipoFactura().trimmed(), "FP");
  EXPECT_EQ(pos::testing::Tiquetes::pedidos, (std::vector<std::string>{"FP|100"}));
  EXPECT_EQ(impresos, 1);
  EXPECT_EQ(lkEfectivo().valor.value(), 0u) << "a new sale starts without cash";
}

TEST_F(GrabarVentaTest, PaymentsOfEveryKindAndACreditRowAreStoredAsTheGridHoldsThem) {
  capturar("147600", {{"413505", "ST", "0", "0", "140000"},
                      {"240805", "IV", "140000", "19", "7600", 0, 1, 0},
                      {"143505", "IN", "0", "0", "24000"},
                      {"613505", "CS", "0", "0", "24000"}});
  tarjeta("CMD-TARDEB", "FRMTCRED", "40000", "APROB 123");
  tarjeta("CMD-TARCRE", "FRMTCRED", "30000", "");
  tarjeta("CMD-SODEXO", "FRMBONO", "27600", "A-1001   ");
  // A credit row: 30 days, a document row and no bank row. No button of the
  // register adds one and its grid takes no typing; the recording stores it
  // as the grid holds it.
  auto& pago = f->grid("VSFPago");
  setup::rows(pago, pago.rows() + 1);
  const int r = pago.rows() - 1;
  setup::cell(pago, r, 0, "Crédito");
  setup::cell(pago, r, 1, "130505");
  setup::cell(pago, r, 2, "30");
  setup::cell(pago, r, 3, "50000");
  setup::cell(pago, r, 5, "1");
  setup::cell(pago, r, 6, "0");
  f->TOTALIZAR_PAGOS();
  EXPECT_EQ(f->text("TxtTotalRec").value(), Decimal(147600));
  grabar();
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;

  data::Recordset vence(root(), "SELECT DATE_FORMAT(Teskalfcalfecvence(?, 30, 'n'), '%Y/%m/%d')",
                        {fecha});
  const std::string credito = vence[0].str();
  EXPECT_EQ(filas("fpg_fpago, fpg_puc, fpg_tipo, fpg_dias, fpg_valor, fpg_descr, "
                  "DATE_FORMAT(fpg_fecchq, '%Y/%m/%d')) FROM " +
                  tabla("movinv_fpg") + " ORDER BY fpg_id"),
            (std::vector<std::string>{"Contado|111005|T. Débito|0|40000.00|111005|" + fecha,
                                      "Contado|111010|T. Crédito|0|30000.00|111010|" + fecha,
                                      "Contado|110510|Bono Reg|0|27600.00|110510|" + fecha,
                                      "Crédito|130505||30|50000.00|130505|" + credito}));
  EXPECT_EQ(filas("bono_caja, bono_num, bono_tfac, bono_nfac, DATE_FORMAT(bono_ffac, '%Y/%m/%d')) "
                  "FROM pos_bonos WHERE empresa = 7"),
            (std::vector<std::string>{"CAJA01|A-1001|FP|100|" + fecha}));
  EXPECT_EQ(filas("lmov_orden, lmov_cta, lmov_debito, lmov_credito) FROM " + tabla("movctb_det") +
                  " WHERE lmov_tiplin = 'CXC' ORDER BY lmov_orden"),
            (std::vector<std::string>{"1|111005|40000.00|0.00", "2|111010|30000.00|0.00",
                                      "3|110510|27600.00|0.00", "4|130505|50000.00|0.00"}));
  // The credit row's document falls due on its due date; the cards' bank rows.
  EXPECT_EQ(
      filas("d.lmov_orden, c.ldoc_tipdoc, c.ldoc_num, DATE_FORMAT(c.ldoc_vence, "
            "'%Y/%m/%d'), DATE_FORMAT(c.ldoc_fecemi, '%Y/%m/%d')) FROM " +
            tabla("movctb_doc") + " c JOIN " + tabla("movctb_det") + " d ON d.lmov_id = c.lmov_id"),
      (std::vector<std::string>{"4|FP|100|" + credito + "|" + fecha}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_bco")), 3);
}

// How each accounting row becomes a line: sales and discounts rounded half
// up to whole units, the others exact, a kind outside the table posted at
// zero, a row without value left out (the order does not advance).
TEST_F(GrabarVentaTest, EachAccountingRowIsPostedByItsKind) {
  capturar("2648.19", {{"413505", "ST", "0", "0", "1234.50"},
                       {"413510", "ST", "0", "0", "1234.49"},
                       {"530535", "DS", "0", "0", "10.50"},
                       {"143505", "IN", "0", "0", "0"},
                       {"240805", "IV", "1000", "19", "190.19", 0, 1, 0},
                       {"999999", "XX", "0", "0", "500"}});
  efectivo("2648.19");
  grabar();
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(filas("lmov_orden, lmov_cta, lmov_tiplin, lmov_debito, lmov_credito) FROM " +
                  tabla("movctb_det") + " ORDER BY lmov_orden"),
            (std::vector<std::string>{"1|110505|CXC|2648.19|0.00", "2|413505|ST|0.00|1235.00",
                                      "3|413510|ST|0.00|1234.00", "4|530535|DS|11.00|0.00",
                                      "5|240805|IV|0.00|190.19", "6|999999|XX|0.00|0.00"}));
  EXPECT_EQ(filas("d.lmov_orden, b.lbas_base, b.lbas_por) FROM " + tabla("movctb_bas") +
                  " b JOIN " + tabla("movctb_det") + " d ON d.lmov_id = b.lmov_id"),
            (std::vector<std::string>{"5|1000.00|19.000"}));
}

// Each check before the recording: the message, and nothing written.
TEST_F(GrabarVentaTest, TheChecksRefuseTheSaleAndWriteNothing) {
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
    const char* mensaje;
  };
  const char* kFaltan = "Faltan datos para completar la grabación";
  const Caso casos[] = {
      {"no voucher type", [this] { f->tipoFactura() = ""; }, kFaltan},
      // The zone comes from the register's settings.
      {"blank zone while it may be typed",
       [this] {
         setup::text(f->text("txtzon"), "");
         setup::enabled(f->text("txtzon"), true);
       },
       kFaltan},
      // Lines and total as product entry would have left them.
      {"no product line", [this] { setup::rows(f->grid("TABMOV"), 1); }, kFaltan},
      {"one cent short", [this] { setup::text(f->text("TxtTOTAL"), "50000.01"); },
       "El valor a recibido debe ser igual o superior al total de la factura"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const auto tipo = f->tipoFactura();
    capturar();
    efectivo("50000");
    c.preparar();
    h.messages.clear();
    grabar();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Captura de Registros en Inventario");
    EXPECT_EQ(h.messages[0].style, 16);
    EXPECT_TRUE(f->button("CMD-TOTALFAC").enabled());
    EXPECT_TRUE(f->text("TxtProducto").hasFocus());
    EXPECT_EQ(f->grid("VSFPago").rows(), 2) << "no change row";
    nadaGrabado();
    EXPECT_EQ(proximo(), 100);
    // The next case starts from a screen as the register leaves it.
    f->tipoFactura() = tipo;
    type(*f, "txtidcliente", "222222222222");
    setup::text(f->text("txtzon"), "Z1");
    setup::enabled(f->text("txtzon"), false);
    f->INICIALIZAR_FORMULARIO();
  }
  // Received equal to the total passes: no change row, no change message.
  capturar("50000", {{"413505", "ST", "0", "0", "50000"}});
  efectivo("50000");
  h.messages.clear();
  grabar();
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_fpg")), 1);
}

// The sale's customer is the one the last product entry took: the box
// cleared afterwards stops nothing.
TEST_F(GrabarVentaTest, ACustomerBoxClearedAfterTheLastProductStopsNothing) {
  capturar("50000", {{"413505", "ST", "0", "0", "50000"}});
  efectivo("50000");
  type(*f, "txtidcliente", "0");
  h.messages.clear();
  grabar();
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_fpg")), 1);
}

// A voucher that cannot be posted is refused before anything is written.
TEST_F(GrabarVentaTest, AVoucherWithoutAnAccountOrOutOfBalanceIsRefusedWithNothingWritten) {
  struct Caso {
    const char* nombre;
    std::string total;
    std::vector<pos::testing::FilaContable> contable;
    const char* mensaje;  // its beginning
  };
  const Caso casos[] = {
      {"a VAT line without its account",
       "47600",
       {{"413505", "ST", "0", "0", "40000"},
        {"", "IV", "40000", "19", "7600", 0, 1, 0},
        {"143505", "IN", "0", "0", "24000"},
        {"613505", "CS", "0", "0", "24000"}},
       "La línea de IVA (IV) de la venta no tiene cuenta contable."},
      // A discount above the sale: the totals show without sign, so the
      // cashier is asked for the discount less the sale.
      {"a discount above the sale",
       "10000",
       {{"413505", "ST", "0", "0", "40000"}, {"530535", "DS", "0", "0", "50000"}},
       "El comprobante contable de la venta no cuadra: débitos 60000.00, créditos 40000.00."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const long long tmp = capturar(c.total, c.contable);
    efectivo(c.total);
    h.messages.clear();
    grabar();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind(c.mensaje, 0), 0u) << h.messages[0].text;
    EXPECT_EQ(h.messages[0].style, 16);
    nadaGrabado();
    EXPECT_EQ(proximo(), 100);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_id = ?", {tmp}), 1);
    EXPECT_EQ(f->grid("TABMOV").rows(), 2) << "the sale stays on the screen";
    // Past the checks the button stays disabled: a new try is CMDFIN's.
    EXPECT_FALSE(f->button("CMD-TOTALFAC").enabled());
    f->INICIALIZAR_FORMULARIO();
  }
}

// A voucher number taken twice: in one sale, or by another register's sale
// recorded in between. Nothing of the sale is written.
// A recording routine that gives no row: the document's id cannot be read,
// told as a failure under its column, and nothing of the sale stays.
TEST_F(GrabarVentaTest, ARecordingRoutineWithoutARowIsToldUnderTheDocumentsId) {
  std::string original;
  {
    data::Recordset sc(root(), "SHOW CREATE PROCEDURE sp_graba_pos");
    original = sc["Create Procedure"].str();
  }
  ASSERT_EQ(original.rfind("CREATE ", 0), 0u);
  capturar();
  efectivo("50000");
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_graba_pos(IN a INT UNSIGNED, IN b INT, IN c VARCHAR(10), "
      "IN d INT UNSIGNED, IN e VARCHAR(20), IN g VARCHAR(18)) SQL SECURITY INVOKER "
      "SELECT 1 AS cab_id FROM DUAL WHERE FALSE");
  h.messages.clear();
  grabar();
  root().execute("CREATE OR REPLACE " + original.substr(7));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método cab_id ", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  nadaGrabado();
  EXPECT_EQ(proximo(), 100);
}

TEST_F(GrabarVentaTest, AVoucherMetTwiceIsRefusedWholeWithWhereItWent) {
  capturar();
  tarjeta("CMD-SODEXO", "FRMBONO", "20000", "B-7");
  tarjeta("CMD-SODEXO", "FRMBONO", "27600", "B-7  ");
  ASSERT_EQ(f->grid("VSFPago").rows(), 3) << "the dialog cannot see an unrecorded sale";
  h.messages.clear();
  grabar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El Bono de Pago YA FUE UTILIZADO: \r\nCaja - " +
                                    std::string(20, ' ') + "\r\nTipo Fac - " + std::string(5, ' ') +
                                    "\r\nNum Fac - " + std::string(20, ' ') +
                                    "\r\nFec Fac - 0000/00/00\r\n");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Forma de Pago");
  nadaGrabado();
  EXPECT_EQ(proximo(), 100);

  // Another register recorded it meanwhile.
  f->INICIALIZAR_FORMULARIO();
  capturar();
  tarjeta("CMD-SODEXO", "FRMBONO", "47600", "B-8");
  root().execute(
      "INSERT INTO pos_bonos (empresa, bono_caja, bono_num, bono_tfac, bono_nfac, bono_ffac) "
      "VALUES (7, 'CAJA02', 'B-8', 'FP', '77', '2025-03-04')");
  h.messages.clear();
  grabar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El Bono de Pago YA FUE UTILIZADO: \r\nCaja - CAJA02" +
                                    std::string(14, ' ') + "\r\nTipo Fac - FP   \r\nNum Fac - 77" +
                                    std::string(18, ' ') + "\r\nFec Fac - 2025/03/04\r\n");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab")), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM pos_bonos"), 1);
  EXPECT_EQ(proximo(), 100);
}

// A failure at each statement of the recording, and the connection killed
// as the COMMIT goes out (settled by the commit's token: not made), leave
// nothing of the sale and the capture as it was; the next F8 records it
// once, with the next number. The connection killed before
// the COMMIT saved nothing: the recording runs again at once on a connection
// opened anew (on a cluster, the next node) and records it once.
TEST_F(GrabarVentaTest, AFailureOrALostConnectionAtAnyStepLeavesNothingAndTheRetryRecordsOnce) {
  const char* pasos[] = {"periodo",   "captura", "numero", "sp_graba_pos", "movinv_fpg",
                         "pos_bonos", "movctb",  "borrar", "COMMIT"};
  long long numero = 100;
  for (bool matar : {false, true}) {
    for (const char* p : pasos) {
      SCOPED_TRACE(std::string(p) + (matar ? ", killed" : ", failed"));
      const long long tmp = capturar();
      tarjeta("CMD-SODEXO", "FRMBONO", "10000", "F-" + std::to_string(numero));
      efectivo("40000");
      const long long cabezas = contar("SELECT COUNT(*) FROM " + tabla("movinv_cab"));
      const long long lineas = contar("SELECT COUNT(*) FROM " + tabla("movctb_det"));
      const long long bonos = contar("SELECT COUNT(*) FROM pos_bonos");
      const std::string paso = p;
      bool hecho = false;
      f->setPasoGrabacion([&, paso](const std::string& n) {
        if (n != paso || hecho) return;
        hecho = true;
        if (!matar) throw data::DbError("HY", 1105, "HY000", -1, "falla de prueba en " + paso);
        const auto cortar = [&] {
          const auto hilo = f->conexion().threadId();
          root().execute("KILL CONNECTION " + std::to_string(hilo));
          // The server has let the session go (its locks with it).
          while (contar("SELECT COUNT(*) FROM information_schema.processlist WHERE id = ?",
                        {static_cast<long long>(hilo)}) > 0) {
          }
        };
        // At the COMMIT: as it goes out, the work's statements all sent.
        if (paso == "COMMIT")
          data::beforeNextCommit(cortar);
        else
          cortar();
      });
      h.messages.clear();
      grabar();
      ASSERT_TRUE(hecho);
      ASSERT_EQ(h.messages.size(), 1u);
      if (matar && paso != "COMMIT") {
        EXPECT_EQ(h.messages[0].text, "RETORNE CAMBIO");
        f->setPasoGrabacion({});
      } else {
        EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos") << h.messages[0].text;
        EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab")), cabezas);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_det")), lineas);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM pos_bonos"), bonos);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_id = ?", {tmp}), 1);
        EXPECT_EQ(proximo(), numero);
        EXPECT_EQ(f->grid("TABMOV").rows(), 2);
        EXPECT_FALSE(f->button("CMD-TOTALFAC").enabled()) << "a new try is CMDFIN's";

        f->setPasoGrabacion({});
        h.messages.clear();
        click(*f, "CMDFIN");
        // The change row of the first run stays; received now equals the total.
        EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      }
      EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab")), cabezas + 1);
      EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab") + " WHERE cab_num = ?",
                       {std::to_string(numero)}),
                1);
      EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_fpg") + " f JOIN " +
                           tabla("movinv_cab") + " c ON c.cab_id = f.cab_id WHERE c.cab_num = ?",
                       {std::to_string(numero)}),
                3)
          << "voucher, cash and one change row";
      EXPECT_EQ(f->text("TxtTmpId").text(), "0");
      ++numero;
      EXPECT_EQ(proximo(), numero);
    }
  }
  // Every stored voucher balances.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM (SELECT mov_id FROM " + tabla("movctb_det") +
                   " GROUP BY mov_id HAVING SUM(lmov_debito) <> SUM(lmov_credito)) x"),
            0);
}

// The commit reached the server but its answer was lost with the connection:
// the screen finds the sale by its token and stores nothing more.
TEST_F(GrabarVentaTest, ALostAcknowledgementFindsTheSaleByItsTokenAndStoresNothingMore) {
  capturar();
  efectivo("50000");
  bool hecho = false;
  f->setPasoGrabacion([&](const std::string& n) {
    if (n != "Confirmado" || hecho) return;
    hecho = true;
    f->conexion().close();
    throw data::DbError::client(2013, "Se perdió la conexión con el servidor");
  });
  grabar();
  ASSERT_TRUE(hecho);
  ASSERT_EQ(h.messages.size(), 1u) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].text, "RETORNE CAMBIO");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab")), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab")), 1);
  EXPECT_EQ(proximo(), 101);
  EXPECT_EQ(f->grid("TABMOV").rows(), 1) << "cleared as a recorded sale";
  EXPECT_EQ(pos::testing::Tiquetes::pedidos, (std::vector<std::string>{"FP|100"}));
  EXPECT_TRUE(f->conexion().isOpen());
}

// The outcome stays unknown (the server cannot be reached again at once);
// the screen keeps the sale. Looked up on the next F8, it is found recorded;
// and a sale started after the screen was cleared is never taken for it.
TEST_F(GrabarVentaTest, AnUnknownOutcomeIsLookedUpOnlyForTheSaleItBelongsTo) {
  capturar();
  efectivo("47600");
  const auto conexion = conexionAdo().texto;
  // The commit's answer lost, and the server out of reach for a while.
  const auto perdida = [&](const std::string& n) {
    if (n != "Confirmado") return;
    f->conexion().close();
    conexionAdo().texto = "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=127.0.0.1;PORT=1;";
    throw data::DbError::client(2013, "Se perdió la conexión con el servidor");
  };
  f->setPasoGrabacion(perdida);
  grabar();
  f->setPasoGrabacion({});
  conexionAdo().texto = conexion;
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(f->grid("TABMOV").rows(), 2) << "the sale stays on the screen";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab")), 1);
  // The next F8 finds it: cleared and printed, nothing more stored.
  h.messages.clear();
  click(*f, "CMDFIN");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(pos::testing::Tiquetes::pedidos, (std::vector<std::string>{"FP|100"}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab")), 1);

  // Again unknown, and this time the cashier clears the screen and sells on.
  capturar();
  efectivo("47600");
  f->setPasoGrabacion(perdida);
  grabar();
  f->setPasoGrabacion({});
  conexionAdo().texto = conexion;
  f->conexion().open(conexion.trimmed());
  f->INICIALIZAR_FORMULARIO();
  capturar();
  efectivo("47600");
  h.messages.clear();
  grabar();
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab")), 3) << "the new sale recorded";
  EXPECT_EQ(f->ultimaVenta().trimmed(), "102");
}

// While a recording runs, a second F8 (or the button) records nothing.
TEST_F(GrabarVentaTest, OneRecordingAtATime) {
  capturar();
  efectivo("47600");
  int otras = 0;
  f->setPasoGrabacion([&](const std::string& n) {
    if (n != "numero") return;
    ++otras;
    forms::headless::press(*f, forms::vk::kF8);
    click(*f, "CMDFIN");
  });
  grabar();
  EXPECT_EQ(otras, 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab")), 1);
  EXPECT_EQ(proximo(), 101);
  // F8 runs the recording on its own.
  f->setPasoGrabacion({});
  capturar();
  efectivo("47600");
  forms::headless::press(*f, forms::vk::kF8);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab")), 2);
}

}  // namespace
