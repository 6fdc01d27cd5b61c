// The demo register's sales of a day: a sale paid in cash with change, one
// paid with a debit card, a credit card and a gift voucher; the voucher
// refused when it comes back; each sale recorded with its voucher, the drawer
// opened and the ticket printed; and the cash closing's statement over the
// day giving the base, each payment kind and the change. Then the keys as a
// cashier types them over the boxes, a line given back and a sale voided.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "common/records/pos_records.h"
#include "platform/data/year.h"
#include "platform/forms/report_viewer.h"
#include "pos/conexion_pos.h"
#include "pos/mnupos.h"
#include "pos/pos_forms.h"
#include "pos/pos_test_support.h"
#include "reporting/tesoreria/tesoreria.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaPosVentaTest : public DiaTest {
 protected:
  void SetUp() override {
    DiaTest::SetUp();
    pos::registerPosForms();
    antes_ = fs::current_path();
    fs::current_path(folder());
    forms::setReportPrinter([this](const forms::ReportPrintRequest& r, std::string&) {
      tiquetes.push_back(r.dataFile);
      return true;
    });
  }
  void TearDown() override {
    forms::setReportPrinter({});
    fs::current_path(antes_);
    DiaTest::TearDown();
  }

  void instalarCaja() {
    pos::testing::escribirRegistroPos(folder() / pos::kArchivoConexionPos,
                                      pos::testing::registroPos(loginConnectionText(), "CAJA01"));
  }

  // The cash closing's statement of the register over today, as the report
  // sends it: the day's base, the register's sales by payment kind, the
  // company's cash receipts and the credit notes of returns.
  std::map<std::string, Decimal> cierre() {
    const std::string hoy = valor("SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d')");
    const auto valores = reporting::valoresCierreCaja(1, "CAJA01", hoy, hoy);
    std::map<std::string, Decimal> r;
    data::Recordset rs;
    rs.open(root(), data::substituteYear(reporting::sentenciaCierreCaja(), anio()),
            std::span<const data::Value>(valores));
    for (; !rs.eof(); rs.moveNext())
      r[rs["tipo"].str() + "|" + rs["fpg_tipo"].str()] = rs["total"].decimal();
    return r;
  }

  fs::path antes_;
  std::vector<std::string> tiquetes;
};

TEST_F(DiaPosVentaTest, TheCashierTakesEveryKindOfPaymentAndEachSaleIsRecorded) {
  auto menu = ingresar();
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  menu->close();
  ASSERT_NO_FATAL_FAILURE(instalarCaja());
  // The register's drawer answers to a command of its own.
  // (The register's command holds 80 characters: a short path.)
  const fs::path cajon = fs::temp_directory_path() / ("cajon-" + std::to_string(::getpid()));
  fs::remove(cajon);
  root().execute("UPDATE mae_cajapos SET caja_com_abrecaja = ? WHERE id = 'CAJA01'",
                 {"touch " + cajon.string()});

  h.script("FRMPWD", [this](Form& f) { entrarComoAdmin(f); });
  h.script("FRMBASEDIA", [](Form& f) {
    hl::type(f, "TxtValor", "150000");
    hl::keyUp(f, vk::kEnd);
  });
  auto caja = std::make_shared<pos::MNUPOS>();
  h.show(caja);
  ASSERT_TRUE(caja->isOpen()) << mensajes();
  EXPECT_EQ(caja->tipoFactura().trimmed(), "FP") << "the register's own type";
  const auto antesDelDia = cierre();
  const std::string primera = valor(
      "SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND "
      "com_cod = 'FP'");

  // First sale: two sodas and a packet of biscuits, paid with a 10,000 note.
  std::size_t antes = h.messages.size();
  hl::click(*caja, "CMD-CANTIDAD");
  entrar(*caja, "TxtCantidad", "2");
  entrar(*caja, "TxtProducto", "7702000000018");
  entrar(*caja, "TxtProducto", "7702000000032");
  const Decimal total1 = caja->text("TxtTOTAL").value();
  ASSERT_GT(total1, Decimal());
  ASSERT_LT(total1, Decimal(10000));
  h.script("FRMEFECTIVO", [](Form& f) {
    hl::type(f, "TxtValor", "10000");
    hl::keyUp(f, vk::kEnd);
  });
  hl::click(*caja, "CMD-EFECTIVO");
  EXPECT_EQ(caja->text("TxtTotalRec").value(), Decimal(10000));
  hl::press(*caja, vk::kF8);
  EXPECT_EQ(mensajes(antes), "[RETORNE CAMBIO] ");
  const std::string venta1 = caja->ultimaVenta().trimmed();
  EXPECT_EQ(venta1, primera);
  EXPECT_EQ(caja->grid("TABMOV").rows(), 1) << "cleared for the next sale";
  for (int i = 0; i < 200 && !fs::exists(cajon); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(cajon)) << "the drawer opened after the sale";
  fs::remove(cajon);
  ASSERT_EQ(tiquetes.size(), 1u) << "its ticket";

  // Second sale: a chocolate bar and a water, paid by debit card, credit card
  // and a gift voucher for the rest.
  antes = h.messages.size();
  entrar(*caja, "TxtProducto", "7702000000049");
  entrar(*caja, "TxtProducto", "7702000000025");
  const Decimal total2 = caja->text("TxtTOTAL").value();
  ASSERT_GT(total2, Decimal(2000));
  const auto tarjeta = [&](const char* boton, const char* dialogo, const std::string& monto,
                           const std::string& texto) {
    h.script(dialogo, [monto, texto](Form& f) {
      hl::type(f, "TxtConcepto", texto);
      hl::type(f, "TxtValor", monto);
      hl::keyUp(f, vk::kEnd);
    });
    hl::click(*caja, boton);
  };
  tarjeta("CMD-TARDEB", "FRMTCRED", "1000", "APROB 55");
  tarjeta("CMD-TARCRE", "FRMTCRED", "1000", "APROB 56");
  const Decimal resto = total2 - Decimal(2000);
  tarjeta("CMD-SODEXO", "FRMBONO", resto.toString(2), "P-0100");
  EXPECT_EQ(caja->text("TxtTotalRec").value(), total2);
  hl::click(*caja, "CMD-TOTALFAC");
  EXPECT_EQ(mensajes(antes), "") << "paid exactly: no change";
  const std::string venta2 = caja->ultimaVenta().trimmed();
  EXPECT_EQ(std::stoll(venta2), std::stoll(venta1) + 1);
  EXPECT_EQ(tiquetes.size(), 2u);

  // The vouchers already redeemed come back: the demo's and today's.
  entrar(*caja, "TxtProducto", "7702000000025");
  antes = h.messages.size();
  for (const char* bono : {"P-0001", "P-0100"}) {
    h.script("FRMBONO", [bono](Form& f) {
      hl::type(f, "TxtConcepto", bono);
      hl::type(f, "TxtValor", "1000");
      hl::keyUp(f, vk::kEnd);
      f.close();
    });
    hl::click(*caja, "CMD-SODEXO");
  }
  const std::string usados = mensajes(antes);
  EXPECT_NE(usados.find("El Bono de Pago YA FUE UTILIZADO: \r\nCaja - CAJA01"), std::string::npos);
  EXPECT_NE(usados.find("Num Fac - 1" + std::string(19, ' ')), std::string::npos) << usados;
  EXPECT_NE(usados.find("Num Fac - " + venta2), std::string::npos) << usados;
  EXPECT_EQ(caja->grid("VSFPago").rows(), 1) << "no voucher taken";
  hl::click(*caja, "CMDNUEVO");

  // What was stored: the sales with their lines and payments, the vouchers,
  // and balanced accounting vouchers of origin "pos".
  const std::string y = anio();
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_num, f.fpg_tipo, f.fpg_valor, f.fpg_puc) FROM "
                  "movinv_fpg_" +
                      y + " f JOIN movinv_cab_" + y +
                      " c ON c.cab_id = f.cab_id WHERE c.cab_tip = 'FP' AND c.cab_num IN (?, ?) "
                      "ORDER BY f.fpg_id",
                  {venta1, venta2}),
            (std::vector<std::string>{
                venta1 + "|Efectivo|10000.00|110505",
                venta1 + "|Cambio|" + (total1 - Decimal(10000)).toString(2) + "|110505",
                venta2 + "|T. Débito|1000.00|111005", venta2 + "|T. Crédito|1000.00|111005",
                venta2 + "|Bono Reg|" + resto.toString(2) + "|110510"}));
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', bono_caja, bono_tfac, bono_nfac) FROM pos_bonos WHERE "
                  "empresa = 1 AND bono_num = 'P-0100'"),
            "CAJA01|FP|" + venta2);
  EXPECT_EQ(valor("SELECT SUM(-d.det_cantidad) FROM movinv_det_" + y + " d JOIN movinv_cab_" + y +
                      " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'FP' AND c.cab_num IN (?, ?)",
                  {venta1, venta2}),
            "5.0000");
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.mov_num, SUM(d.lmov_debito) = SUM(d.lmov_credito)) "
                  "FROM movctb_cab_" +
                      y + " c JOIN movctb_det_" + y +
                      " d ON d.mov_id = c.id WHERE c.mov_origen = 'pos' AND c.mov_num IN (?, ?) "
                      "GROUP BY c.id ORDER BY c.mov_num",
                  {venta1, venta2}),
            (std::vector<std::string>{venta1 + "|1", venta2 + "|1"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_conc = 'CAJA01'"), "0");

  // The cash closing over the day: what the day added to each line.
  auto despues = cierre();
  for (auto& [clave, monto] : antesDelDia) despues[clave] -= monto;
  std::map<std::string, Decimal> delDia;
  for (const auto& [clave, monto] : despues)
    if (!monto.isZero()) delDia[clave] = monto;
  const std::map<std::string, Decimal> esperado{
      {"FP|Efectivo", Decimal(10000)}, {"FP|Cambio", total1 - Decimal(10000)},
      {"FP|T. Débito", Decimal(1000)}, {"FP|T. Crédito", Decimal(1000)},
      {"FP|Bono Reg", resto},
  };
  EXPECT_EQ(delDia, esperado);
  EXPECT_EQ(antesDelDia.at("Base Día|Efectivo"), Decimal(150000)) << "the day's base";
  caja->close();
}

// The cashier's day as the keys go: the day's base typed over the dialog's
// 0.00 and stored, a quantity typed over the 1 shown, a line given back with
// "Devolver", the cash typed over its 0.00 (a text that is no number told
// first); then the sale voided in TeskalERP's sales browser with F5.
TEST_F(DiaPosVentaTest, TheCashierTypesOverWhatTheBoxesShowGivesALineBackAndTheSaleIsVoided) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  ASSERT_NO_FATAL_FAILURE(instalarCaja());
  h.script("FRMPWD", [this](Form& f) { entrarComoAdmin(f); });
  h.script("FRMBASEDIA", [](Form& f) {
    hl::typeKeys(f, "200000");
    hl::keyUp(f, vk::kEnd);
  });
  auto caja = std::make_shared<pos::MNUPOS>();
  h.show(caja);
  ASSERT_TRUE(caja->isOpen()) << mensajes();
  EXPECT_EQ(valor("SELECT base_valor FROM movpos_base WHERE empresa = 1 AND caja = 'CAJA01' AND "
                  "base_fecha = CURDATE()"),
            "200000.00");

  // Two waters (the 1 shown typed over) and a soda; the soda given back.
  hl::click(*caja, "CMD-CANTIDAD");
  hl::typeKeys(*caja, "2");
  hl::press(*caja, vk::kReturn);
  entrar(*caja, "TxtProducto", "7702000000025");
  entrar(*caja, "TxtProducto", "7702000000018");
  const Decimal conGaseosa = caja->text("TxtTOTAL").value();
  hl::clickCell(*caja, "TABMOV", 2, 1);
  hl::click(*caja, "CMD-BORRAR");
  auto& mov = caja->grid("TABMOV");
  ASSERT_EQ(mov.rows(), 2) << mensajes();
  EXPECT_EQ(mov.textMatrix(1, 1).substr(0, 6) + " " + mov.value(1, 5).toString(3), "PV-002 2.000");
  const Decimal total = caja->text("TxtTOTAL").value();
  EXPECT_LT(total, conGaseosa);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_detalle_inv d JOIN tmp_cabeza c ON c.tmp_id = "
                  "d.tmp_id WHERE c.tmp_conc = 'CAJA01'"),
            "1");

  // The cash: "10,00" is no number, read as zero, and pays nothing; 10000
  // typed then is taken.
  std::size_t antes = h.messages.size();
  h.script("FRMEFECTIVO", [](Form& f) {
    hl::typeKeys(f, "10,00");
    hl::keyUp(f, vk::kEnd);
  });
  hl::click(*caja, "CMD-EFECTIVO");
  EXPECT_EQ(mensajes(antes), "");
  EXPECT_EQ(caja->grid("VSFPago").rows(), 1);
  h.script("FRMEFECTIVO", [](Form& f) {
    hl::type(f, "TxtValor", "10000");
    hl::keyUp(f, vk::kEnd);
  });
  hl::click(*caja, "CMD-EFECTIVO");
  EXPECT_EQ(caja->text("TxtTotalRec").value(), Decimal(10000));
  hl::press(*caja, vk::kF8);
  const std::string venta = caja->ultimaVenta().trimmed();
  const std::string y = anio();
  const std::string cab = valor("SELECT cab_id FROM movinv_cab_" + y +
                                    " WHERE empresa = 1 AND cab_tip = 'FP' AND cab_num = ?",
                                {venta});
  ASSERT_NE(cab, "<ninguno>") << mensajes();
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(det_cod, ' ', -det_cantidad)) FROM movinv_det_" + y +
                      " WHERE cab_id = ?",
                  {cab}),
            "PV-002 2.0000");
  caja->close();

  // Voided in the sales browser: the menu's "Anular Comprobante", F5.
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBFAC");
  ASSERT_TRUE(ven) << mensajes();
  const auto& t = ven->grid("tabven");
  int fila = 0;
  for (int r = 1; r < t.rows(); ++r)
    if (t.value(r, 10).toInt64() == std::stoll(cab)) fila = r;
  ASSERT_GT(fila, 0) << "the sale is listed";
  // A cell other than the current one, so the click moves the grid as a person's does.
  hl::clickCell(*ven, "tabven", fila, t.col() == 1 ? 2 : 1);
  h.answers.push_back(mb::kYes);
  hl::press(*ven, vk::kF5);
  EXPECT_EQ(valor("SELECT cab_estado FROM movinv_cab_" + y + " WHERE cab_id = ?", {cab}), "Anulado")
      << mensajes();
  EXPECT_EQ(valor("SELECT mov_estado FROM movctb_cab_" + y +
                      " WHERE empresa = 1 AND mov_origen = 'pos' AND mov_origen_id = ?",
                  {cab}),
            "Anulado");
  ven->close();
}

}  // namespace
}  // namespace teskal::dia
