// The accountant's day on the demo company, from the main menu's accounting
// vouchers: the month listed, a voucher copied and annulled, an adjustment
// built out of a customer's balances, the year reconciled with a fiscal
// adjustment; then, in the NIIF books, the month synchronised.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

constexpr long long kPorvenir = 900321457;

// A suite of its own: the demo company is written once per database.
class DiaContabilidadTest : public DiaTest {
 protected:
  // The list of the month, as the menu opens it.
  std::shared_ptr<Form> lista(MNUCTB& menu) {
    hl::menu(menu, "MNU-MOVCTB");
    auto f = abierto("FRMMOVCTB");
    if (!f) return nullptr;
    if (f->check("ChkMes").value() != 1) hl::click(*f, "ChkMes");
    return f;
  }
  static int filaDe(const Form& f, const char* tipo, const std::string& numero) {
    const auto& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, 0) == tipo && g.textMatrix(i, 1) == numero) return i;
    return -1;
  }
  static int filaDetalle(const Form& f, const std::string& documento) {
    const auto& g = f.grid("VSFDET");
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, 7) == documento) return i;
    ADD_FAILURE() << documento << " no está en los saldos";
    return 1;
  }
};

TEST_F(DiaContabilidadTest, ListsCopiesAnnulsAdjustsAndReconcilesTheYear) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();
  auto f = lista(*menu);
  ASSERT_TRUE(f) << mensajes();
  const int factura = filaDe(*f, "FV", "1201");
  ASSERT_GT(factura, 0) << "the demo's invoice of this month is listed";
  EXPECT_EQ(f->grid("TABMOV").value(factura, 3), Decimal(1500000));

  // The invoice's voucher copied into a general voucher, which numbers itself.
  h.script("FRMMOVCAP", [this](Form& c) {
    elegir(c, "CboCom", "CG ");
    hl::focus(c, "TxtCta");
    h.answers.push_back(mb::kNo);  // no printout
    hl::click(c, "CMD-SALVAR");
    EXPECT_FALSE(c.isOpen()) << mensajes();
  });
  hl::clickCell(*f, "TABMOV", factura, 0);
  const std::string antes =
      valor("SELECT IFNULL(MAX(id), 0) FROM movctb_cab_" + y + " WHERE mov_tipo = 'CG'");
  hl::click(*f, "CMD-COPIAR");
  const std::string copia = valor("SELECT MAX(id) FROM movctb_cab_" + y + " WHERE mov_tipo = 'CG'");
  ASSERT_NE(copia, antes) << mensajes();
  const std::string numero =
      valor("SELECT mov_num FROM movctb_cab_" + y + " WHERE id = ?", {copia});
  const int nueva = filaDe(*f, "CG", numero);
  ASSERT_GT(nueva, 0) << "the list refreshed on coming back";
  EXPECT_EQ(f->grid("TABMOV").value(nueva, 3), Decimal(1500000));

  // ... and annulled: listed at zero, marked.
  hl::clickCell(*f, "TABMOV", nueva, 0);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-ANULAR");
  EXPECT_EQ(valor("SELECT mov_estado FROM movctb_cab_" + y + " WHERE id = ?", {copia}), "Anulado");
  const int anulada = filaDe(*f, "CG", numero);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(anulada, 8), "Anulado");
  EXPECT_EQ(f->grid("TABMOV").value(anulada, 3), Decimal());

  // An adjustment: the customer's third invoice cancelled against sales.
  h.script("FRMGENAJU", [this](Form& g) {
    hl::focus(g, "TxtCta");
    hl::type(g, "TxtCta", "130505");
    // A click on the date leaves the account, whose check may send the focus
    // on to the third party's box.
    hl::click(g, "TxtFecha");
    hl::type(g, "TxtTer", std::to_string(kPorvenir));
    hl::click(g, "TxtFecha");
    hl::dblClickCell(g, "VSFDET", filaDetalle(g, "1203"), 1);
    hl::focus(g, "TxtCta");
    hl::type(g, "TxtCta", "413595");
    hl::click(g, "TxtFecha");
    ASSERT_GT(g.grid("VSFDET").rows(), 1) << mensajes();
    hl::dblClickCell(g, "VSFDET", 1, 1);
    hl::editCell(g, "VSFAJU", 2, 3, "2340500");
    EXPECT_EQ(g.label("LblDifDeb").caption(), "0.00");
    EXPECT_EQ(g.label("LblDifCre").caption(), "0.00");
    elegir(g, "CboCom", "CG ");
    h.answers.push_back(mb::kNo);  // no printout
    hl::click(g, "CMD-GENAJU");
    EXPECT_FALSE(g.isOpen()) << mensajes();
  });
  hl::click(*f, "CMD-GENAJU");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(d.lmov_cta, ':', d.lmov_debito, ':', d.lmov_credito) "
                  "ORDER BY d.lmov_orden) FROM movctb_cab_" +
                  y + " c JOIN movctb_det_" + y +
                  " d ON d.mov_id = c.id WHERE c.id = (SELECT MAX(id) FROM movctb_cab_" + y +
                  ") AND d.lmov_concepto = 'CRUCE DE SALDOS'"),
            "130505:0.00:2340500.00,413595:2340500.00:0.00");

  // The year reconciled: the demo's adjustment on the receivable, one more added.
  h.script("FRMCFISCALMOV", [](Form& m) {
    EXPECT_EQ(m.grid("TABMOV").rows(), 2);
    hl::focus(m, "TABMOV");
    hl::keyUp(m, 45);
    hl::editCell(m, "TABMOV", 2, 1, "INTERESES PRESUNTIVOS");
    hl::editCell(m, "TABMOV", 2, 2, "25000");
    hl::clickCell(m, "TABMOV", 2, 1);
    hl::keyUp(m, 35);
  });
  h.script("FRMCFISCAL", [&](Form& c) {
    hl::type(c, "TxtAno", y);
    hl::focus(c, "TxtAno");
    hl::type(c, "TxtNivel", "4");
    hl::focus(c, "TxtNivel");
    hl::focus(c, "TABMOV");
    const auto& g = c.grid("TABMOV");
    int fila = -1;
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, 0) == "130505") fila = i;
    ASSERT_GT(fila, 0) << mensajes();
    EXPECT_EQ(g.value(fila, 4), Decimal(-125000));
    hl::dblClickCell(c, "TABMOV", fila, 0);
    EXPECT_EQ(g.value(fila, 4), Decimal(-100000));
    EXPECT_EQ(g.value(fila, 5), g.value(fila, 3) - Decimal(100000));
    hl::menu(c, "MnuSalvar");  // the report program on the reconciliation's file
    hl::menu(c, "MNU-SALIR");
  });
  hl::menu(*f, "mnuFiscal");
  EXPECT_EQ(h.count("FRMCFISCALMOV"), 1);
  EXPECT_EQ(valor("SELECT SUM(fis_valor) FROM movctb_cab_fiscal WHERE empresa = 1"), "-100000.00");
  // Only the questions were asked: no failure was told.
  EXPECT_EQ(mensajes(),
            "[Desea Ver/Imprimir el Comprobante ?] [Está seguro de querer Anular el comprobante "
            "seleccionado ? Una vez aceptado no hay retroceso.] [Desea Ver/Imprimir el "
            "Comprobante ? ] ");
  f->close();
  menu->close();
}

TEST_F(DiaContabilidadTest, TheMonthIsSynchronisedIntoTheNiifBooks) {
  h.script("FRMPWD", [this](Form& p) { entrarComoAdmin(p); });
  h.script("FRMLEMP", [](Form& e) {
    const auto& g = e.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, 0) == "2") hl::clickCell(e, "TABMOV", i, 1);
    if (e.combo("CboSuc").visible()) elegir(e, "CboSuc", "PRINCIPAL");
    hl::click(e, "CMD-MANTENER");
  });
  auto menu = std::make_shared<MNUCTB>();
  h.show(menu);
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  ASSERT_EQ(linkageEmpresa().codigo.value(), 2u);
  h.messages.clear();
  auto f = lista(*menu);
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->menu("MnuNIIF").visible());
  const Date hoy = Date::today();
  char desde[16];
  char hasta[16];
  std::snprintf(desde, sizeof desde, "%04d/%02d/01", hoy.year, hoy.month);
  std::snprintf(hasta, sizeof hasta, "%04d/%02d/%02d", hoy.year, hoy.month,
                daysInMonth(hoy.year, hoy.month));
  for (int vez = 0; vez < 2; ++vez) {
    h.script("FRMSYNCNIIF", [&](Form& s) {
      hl::pickDate(s, "DTIni", desde);
      hl::pickDate(s, "DTFin", hasta);
      h.answers.push_back(mb::kYes);
      hl::click(s, "CMD-ACEPTAR");
    });
    hl::menu(*f, "MnuPcga");
    EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito") << mensajes();
  }
  const std::string y = anio();
  const std::string fuentes =
      valor("SELECT COUNT(*) FROM movctb_cab_" + y +
                " c JOIN mae_comprobantes t ON t.empresa = 1 AND t.com_cod = c.mov_tipo AND "
                "t.com_sync_niif = 1 WHERE c.empresa = 1 AND c.mov_estado = 'Activo' AND "
                "c.mov_fec BETWEEN ? AND ?",
            {std::string(desde), std::string(hasta)});
  EXPECT_NE(fuentes, "0");
  // The month's copies (the demo synchronised the year once already).
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_" + y +
                      " WHERE empresa = 2 AND mov_sync = 1 AND mov_fec BETWEEN ? AND ?",
                  {std::string(desde), std::string(hasta)}),
            fuentes);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_" + y + " d JOIN movctb_cab_" + y +
                  " c ON c.id = d.mov_id WHERE c.empresa = 2 AND d.lmov_cta = '413595'"),
            "0");
  // The list shows the copies as synchronised, not to be changed here.
  hl::pickDate(*f, "Calendario", Date::today().text());
  const auto& g = f->grid("TABMOV");
  ASSERT_GT(g.rows(), 1);
  EXPECT_EQ(g.textMatrix(1, 7), "pcga");
  f->close();
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
