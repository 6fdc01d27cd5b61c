// A user's first day on the demo company, as `./teskal run` sets it up, driven
// through the forms headless as a person drives them: the login of the demo
// administrator, a customer and a product added in the masters, an accounting
// voucher, an invoice printed and accepted by the tax authority's stand-in, the
// cash receipt that pays it, the bank deposit of that cash and the ledger
// auxiliary by third party. SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

TEST_F(DiaTest, ADayOfWorkOnTheDemoCompany) {
  auto menu = ingresar();
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  ASSERT_EQ(mensajes(), kMensajesPrimerIngreso);
  h.messages.clear();

  crearCliente(*menu);
  crearProducto(*menu);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', TER_DV, TER_NOMBRE, TER_DIAS_CREDITO) FROM "
                  "mae_terceros WHERE TER_NIT = ?",
                  {kCliente}),
            "5|FERRETERÍA EL CONSTRUCTOR S.A.S.|30");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', art_nombre, art_fam, art_iva) FROM mae_productos "
                  "WHERE art_codigo = 'SV-001'"),
            "INSTALACIÓN DE DISPENSADORES|ASEO|19");

  comprobante(*menu);
  const std::string y = anio();
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', mov_num, crea_usuario) FROM movctb_cab_" + y +
                  " WHERE mov_tipo = 'CG'"),
            "1|admin");

  factura(*menu);
  // The authority's answer and the mail to the customer, as the user reads them.
  // The answer at its fields' widths.
  EXPECT_EQ(factura_.rfind("[Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u)
      << factura_;
  EXPECT_NE(factura_.find("[Respuesta Envio: Mensaje para compras@elconstructor.co guardado como "
                          "archivo (sin envío por red)"),
            std::string::npos)
      << factura_;
  const std::string numero = valor("SELECT MAX(cab_num) FROM movinv_cab_" + y +
                                   " WHERE cab_tip = 'FV' AND crea_usuario = 'admin'");
  EXPECT_EQ(numero, "990000005") << "the counter goes past the demo's invoices";
  const std::string cabId = valor(
      "SELECT cab_id FROM movinv_cab_" + y + " WHERE cab_tip = 'FV' AND cab_num = ?", {numero});
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', fe_dian_ok, fe_final) FROM movinv_cab_fe WHERE cab_id = ?",
                  {cabId}),
            "1|true");
  const std::string cufe = valor("SELECT fe_cufe FROM movinv_cab_fe WHERE cab_id = ?", {cabId});
  const std::string pdf =
      textoPdf(perfil_ / "temp" / "teskalpdf" /
               valor("SELECT pdf_nom FROM movinv_cab_fe WHERE cab_id = ?", {cabId}));
  for (const std::string& parte :
       {std::string("900,777,555-5"), "No. SETP" + numero, cufe, std::string("Valor: 204,323.00"),
        std::string("SON:"), std::string("DOSCIENTOS CUATRO MIL TRESCIENTOS VEINTITRES PESOS")})
    EXPECT_NE(pdf.find(parte), std::string::npos) << parte << "\n" << pdf;

  // The receipt takes the number after the demo's receipts: one for each six
  // days of the year gone by when the demo was written and seven more, as
  // docs/first_day.md says (RC 8 on 1 January, RC 35 on 17 June).
  const std::string rc =
      valor("SELECT IFNULL(MAX(CAST(mov_num AS UNSIGNED)), 0) + 1 FROM movctb_cab_" + y +
            " WHERE empresa = 1 AND mov_tipo = 'RC'");
  EXPECT_EQ(rc, valor("SELECT 8 + (DAYOFYEAR(?) - 1) DIV 6", {std::string(testing::kDemoDay)}));
  recibo(*menu, numero);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', mov_num, mov_ter_id) FROM movctb_cab_" + y +
                  " WHERE mov_tipo = 'RC' AND crea_usuario = 'admin'"),
            rc + "|900777555");
  consignacion(*menu);
  EXPECT_EQ(valor("SELECT mov_num FROM movctb_cab_" + y +
                  " WHERE mov_tipo = 'CN' AND crea_usuario = 'admin'"),
            "1");

  const std::string aux = auxiliar(*menu);
  // On the customer's receivable the invoice is charged and the receipt pays
  // it by its document: the balance ends at zero.
  const auto linea = [&aux](std::initializer_list<std::string> partes) {
    for (std::size_t i = 0, fin; i < aux.size(); i = fin + 1) {
      fin = aux.find('\n', i);
      if (fin == std::string::npos) fin = aux.size();
      const std::string l = aux.substr(i, fin - i);
      if (std::all_of(partes.begin(), partes.end(),
                      [&l](const std::string& p) { return l.find(p) != std::string::npos; }))
        return true;
    }
    return false;
  };
  const std::string cxc = aux.substr(aux.find("|titter|130505"));
  EXPECT_TRUE(linea({"|titter|130505", "|000000000900777555|"})) << aux;
  EXPECT_TRUE(linea({"|detalle|FV   |" + numero, "TOTAL FACTURA", "|             204,323.00|"}))
      << aux;
  EXPECT_TRUE(linea({"|detalle|RC   |" + rc + " ", "ABONO FACTURA", "|FV " + numero})) << aux;
  EXPECT_NE(cxc.find("Saldo Final                        |             204,323.00|         "
                     "    204,323.00|                  0.00|"),
            std::string::npos)
      << cxc;

  // Every voucher in force balances, the demo's and the day's.
  EXPECT_EQ(filas("SELECT CONCAT(c.mov_tipo, ' ', c.mov_num) FROM movctb_cab_" + y +
                  " c JOIN movctb_det_" + y +
                  " d ON d.mov_id = c.id WHERE c.mov_estado = 'Activo' GROUP BY c.id HAVING "
                  "SUM(d.lmov_debito) <> SUM(d.lmov_credito)"),
            std::vector<std::string>{});
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_" + y + " WHERE crea_usuario = 'admin'"), "4");
  menu->close();
}

// A start-up after the day writes nothing into what the user saved nor into
// the demo's own rows: `./teskal run` starts twice more and every document,
// counter and master is as the user left it. A suite of its own, so that it
// starts from a demo database of its own.
// Every type its counter numbers goes on past the numbers the demo's
// documents of the year carry, its electronic payroll documents too: nothing
// saved from a counter meets one of them.
TEST_F(DiaTest, EveryCounterGoesOnPastTheDemosNumbers) {
  const std::string y = anio();
  EXPECT_EQ(filas("SELECT CONCAT_WS(' ', t.empresa, t.com_cod, t.com_prox, u.ultimo) FROM "
                  "mae_comprobantes t JOIN (SELECT empresa, cab_tip AS tipo, "
                  "MAX(CAST(cab_num AS UNSIGNED)) AS ultimo FROM movinv_cab_" +
                  y +
                  " GROUP BY empresa, cab_tip UNION ALL SELECT empresa, mov_tipo, "
                  "MAX(CAST(mov_num AS UNSIGNED)) FROM movctb_cab_" +
                  y +
                  " GROUP BY empresa, mov_tipo UNION ALL SELECT empresa, fe_tip, "
                  "MAX(CAST(fe_num AS UNSIGNED)) FROM movinv_cab_fe WHERE fe_origen = 'nom' "
                  "GROUP BY empresa, fe_tip) u ON u.empresa = t.empresa AND u.tipo = "
                  "t.com_cod WHERE t.com_controla = 1 AND u.ultimo >= t.com_prox ORDER BY 1"),
            std::vector<std::string>{});
}

class DiaArranquesTest : public DiaTest {};

TEST_F(DiaArranquesTest, LaterStartsLeaveEveryDocumentAsItWas) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  crearCliente(*menu);
  crearProducto(*menu);
  comprobante(*menu);
  factura(*menu);
  menu->close();
  const std::string y = anio();
  const auto estado = [&] {
    std::vector<std::string> sumas;
    for (const std::string& t :
         {"movctb_cab_" + y, "movctb_det_" + y, "movctb_doc_" + y, "movctb_totmes_" + y,
          "movinv_cab_" + y, "movinv_det_" + y, "movinv_ven_" + y, std::string("movinv_cab_fe"),
          std::string("movinv_rel_facturas"), std::string("mae_comprobantes"),
          std::string("mae_puc"), std::string("mae_terceros"), std::string("mae_productos"),
          std::string("empresas"), std::string("fe_config")}) {
      data::Recordset rs(root(), "CHECKSUM TABLE " + t + " EXTENDED");
      sumas.push_back(t + " " + rs[1].str());
    }
    return sumas;
  };
  const auto antes = estado();
  const auto lineas = filas(
      "SELECT CONCAT_WS('|', d.lmov_cta, d.lmov_debito, d.lmov_credito) FROM "
      "movctb_det_" +
      y + " d JOIN movctb_cab_" + y +
      " c ON c.id = d.mov_id WHERE c.mov_tipo = 'CG' ORDER BY d.lmov_id");
  EXPECT_EQ(lineas, (std::vector<std::string>{"513505|350000.00|0.00", "110505|0.00|350000.00"}));
  for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(testing::crearDemo(db().name()));
  EXPECT_EQ(estado(), antes);
}

}  // namespace
}  // namespace teskal::dia
