// A purchase on credit from a supplier responsible for VAT, and its payment,
// on the demo company through the menus: the inventory desk's purchases, New,
// the supplier's invoice with its due days and a line of gloves at 19 %; the
// payables' balance of the reports lists the invoice; "Tesorería",
// disbursements, New, pays it naming the invoice, and the balance no longer
// lists it. SQL only reads the results.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

constexpr long long kProveedor = 830099512;  // EMPAQUES Y CARTONES DEL SUR LTDA

class DiaCompraCreditoTest : public DiaTest {
 protected:
  // "Reportes", "Saldo de Cuentas por Pagar" of the supplier at the demo's
  // day: the detail lines of the data file it writes.
  std::vector<std::string> saldoPorPagar(MNUCTB& menu) {
    hl::menu(menu, "MNU-REPORTES");
    auto rep = abierto("FrmReportes");
    if (!rep) {
      ADD_FAILURE() << "sin FrmReportes";
      return {};
    }
    std::string clave;
    for (const auto& n : rep->tree("TvReportes").nodes())
      if (n.text == "Saldo de Cuentas por Pagar" && erp::reports::esClaveDeTitulo(n.key))
        clave = n.key;
    hl::clickNode(*rep, "TvReportes", clave);
    hl::pickDate(*rep, "DTPicker1", teskal::testing::kDemoDate.text());
    hl::type(*rep, "TxtCtaIni", "1");
    hl::type(*rep, "TxtCtaFin", "99999999999999999999");
    hl::type(*rep, "TxtTer", std::to_string(kProveedor));
    const std::size_t antes = h.messages.size();
    const auto antesKwd = datosDeInformes();
    hl::click(*rep, "AMCButton1");
    EXPECT_EQ(mensajes(antes), "");
    rep->close();
    std::vector<std::string> detalle;
    for (const auto& archivo : datosDeInformes()) {
      if (antesKwd.count(archivo)) continue;
      std::ifstream in(archivo);
      for (std::string l; std::getline(in, l);) {
        if (l.rfind("|detalle|", 0) != 0) continue;
        // Document type, number, issue date, due date and balance.
        std::vector<std::string> campos;
        for (std::size_t p = 1, q; (q = l.find('|', p)) != std::string::npos; p = q + 1)
          campos.push_back(l.substr(p, q - p));
        const auto sin = [](std::string s) {
          s.erase(0, s.find_first_not_of(' '));
          s.erase(s.find_last_not_of(' ') + 1);
          return s;
        };
        detalle.push_back(sin(campos[11]) + " " + sin(campos[12]) + " " + sin(campos[14]) + " " +
                          sin(campos[17]));
      }
    }
    return detalle;
  }
};

TEST_F(DiaCompraCreditoTest, APurchaseOnCreditPostsItsVatAndIsSettledByThePaymentNamingIt) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();

  auto desk = inventario(*menu, "AMCBCOM");
  ASSERT_TRUE(desk) << mensajes();
  h.script("FRMCOMPRA", [&](Form& f) {
    elegir(f, "CboCom", "CM");
    entrar(f, "TxtIDProvee", std::to_string(kProveedor));
    EXPECT_EQ(f.label("LblNomProvee").caption(), "EMPAQUES Y CARTONES DEL SUR LTDA");
    entrar(f, "TXTFACPR", "FC");
    entrar(f, "TXTNUMFACPR", "PR-8001");
    entrar(f, "TXTFACPRDIASVEN", "30");
    EXPECT_EQ(f.datePicker("TXTVENFACPR").date().text(), "2026/07/17");
    hl::focus(f, "TxtConcepto");
    hl::type(f, "TxtConcepto", "Guantes para bodega");
    lineaDeInventario(f, "AS-003", "50", "3100");
    ASSERT_EQ(f.grid("TABMOV").rows(), 2) << mensajes();
    elegir(f, "CboPuc", "220505");
    entrar(f, "TxtElaboro", "admin");
    h.answers.push_back(mb::kNo);  // no printout
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  hl::click(*desk, "CMD-NUEVO");
  EXPECT_EQ(h.pendingScripts(), 0);
  desk->close();

  // 50 gloves at 3,100 = 155,000 and its 19 % deductible, 29,450; 2.5 %
  // withheld, 3,875, the demo's purchases withholding account setting no
  // base; the payable on the suppliers' account carries the supplier's
  // invoice.
  const auto lineas = filas(
      "SELECT CONCAT_WS('|', d.lmov_tiplin, d.lmov_cta, d.lmov_debito, "
      "d.lmov_credito, IFNULL(CONCAT(o.ldoc_tipdoc, ' ', o.ldoc_num, ' ', o.ldoc_vence), '-')) "
      "FROM movctb_cab_" +
      y + " m JOIN movctb_det_" + y + " d ON d.mov_id = m.id LEFT JOIN movctb_doc_" + y +
      " o ON o.lmov_id = d.lmov_id JOIN movinv_cab_" + y +
      " c ON c.cab_id = m.mov_origen_id WHERE m.mov_origen = 'cpr' AND c.cab_tip = 'CM' AND "
      "c.crea_usuario <> 'demo' ORDER BY d.lmov_orden");
  EXPECT_EQ(lineas,
            (std::vector<std::string>{"CXP|220505|0.00|180575.00|FC PR-8001 2026-07-17",
                                      "ST|143505|155000.00|0.00|-", "IV|240810|29450.00|0.00|-",
                                      "RF|236540|0.00|3875.00|-"}))
      << mensajes();

  // The payables' balance lists the new invoice beside the older one.
  EXPECT_EQ(saldoPorPagar(*menu), (std::vector<std::string>{"FC PR-7001 2026/05/08 2,600,000.00",
                                                            "FC PR-8001 2026/07/17 180,575.00"}));

  // The payment names the invoice it pays, from the bank account.
  h.script("FRMCDE", [&](Form& f) {
    elegir(f, "CboCom", "CE ");
    hl::type(f, "TxtRecDe", std::to_string(kProveedor));
    hl::press(f, vk::kReturn);
    elegir(f, "CboBanco", "MONEDA NACIONAL");
    hl::focus(f, "Txtpaguesea");
    hl::focus(f, "TxtElaboro");
    entrar(f, "TxtCta", "220505");
    hl::focus(f, "TxtTer");
    EXPECT_TRUE(f.text("TxtDocCtr").enabled()) << "the suppliers' account follows documents";
    hl::type(f, "TxtDocCtr", "FC    PR-8001");
    hl::type(f, "TxtValor", "180575");
    hl::type(f, "TxtConc", "PAGO FACTURA PR-8001");
    hl::click(f, "CMDADD");
    h.answers = {mb::kNo};  // no print
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  ASSERT_NO_FATAL_FAILURE(nuevoDesde(*menu, "MNU-MOVTES", "FRMMOVTES", "AMCBCDE", "FRMCDE"));

  EXPECT_EQ(saldoPorPagar(*menu), (std::vector<std::string>{"FC PR-7001 2026/05/08 2,600,000.00"}))
      << "the invoice is settled";
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
