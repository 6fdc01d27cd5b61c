// Lines the receipt composes: the instalments a stand-in credit viewer
// writes into tmp_rdc_creditos, the balance finder's document, and the late
// interest offered for it through the real dialog.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "common/text/list_items.h"
#include "treasury/frmrdc.h"
#include "treasury/frmrdc_fixture.h"
#include "treasury/frmrdc_textos.h"

namespace teskal::treasury {
namespace {

class CreditosTest : public ReciboTest {
 protected:
  void SetUp() override {
    ReciboTest::SetUp();
    h.standIn("DUESVIEW.DLL", "FRMCUOTAS");
  }
  // The viewer as it closes: the user's rows of the account replaced by the
  // instalments marked.
  void visor(std::vector<std::array<const char*, 4>> cuotas, const char* usuario = "jefe",
             const char* forma = "FRMCUOTAS") {
    h.script(forma, [this, cuotas, usuario](Form&) {
      const auto& e = duesviewEntrada();
      root().execute(
          "DELETE FROM tmp_rdc_creditos WHERE tmp_cta = ? AND tmp_usuario = ? AND tmp_modulo = ?",
          {e.cuenta.trimmed(), std::string(usuario), e.modulo.trimmed()});
      for (const auto& c : cuotas) {
        root().execute(
            "INSERT INTO tmp_rdc_creditos (tmp_cta, tmp_nit, tmp_usuario, tmp_modulo, tmp_tdoc, "
            "tmp_ndoc, tmp_suc, tmp_cuota_val, tmp_cuota_intc, tmp_cuota_intm) VALUES "
            "(?, ?, ?, ?, 'LC', ?, '01', ?, ?, ?)",
            {e.cuenta.trimmed(), static_cast<long long>(e.tercero.value()), std::string(usuario),
             e.modulo.trimmed(), std::string(c[0]), Decimal::fromString(c[1]),
             Decimal::fromString(c[2]), Decimal::fromString(c[3])});
        duesviewSalida().aceptado = "S";
      }
    });
  }
  // The receivable and its customer in the panel, the document field entered.
  void enDocumento(Form& f) {
    hl::focus(f, "TxtCta");
    hl::type(f, "TxtCta", "130505");
    hl::press(f, vk::kReturn);
    hl::focus(f, "TxtDocCtr");
  }
  struct Vista {
    std::string cuenta, concepto;
    Decimal valor;
  };
  static std::vector<Vista> lineas(Form& f) {
    std::vector<Vista> r;
    const auto& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i)
      r.push_back({g.textMatrix(i, 1), g.textMatrix(i, 10), rdc::montoDe(g.textMatrix(i, 9))});
    return r;
  }
};

TEST_F(CreditosTest, AnInstalmentBringsItsLateAndCurrentInterestAsFourLines) {
  auto f = abrir();
  cabecera(*f);
  // Another user's rows of the same account are not this capture's.
  root().execute(
      "INSERT INTO tmp_rdc_creditos (tmp_cta, tmp_nit, tmp_usuario, tmp_modulo, tmp_tdoc, "
      "tmp_ndoc, tmp_cuota_val) VALUES ('130505', 800100200, 'otro', 'rdc', 'LC', '9', 777)");
  visor({{"1234", "100000.00", "12000.00", "2500.00"}});
  enDocumento(*f);
  hl::menu(*f, "mnuCredito");
  EXPECT_EQ(duesviewEntrada().cuenta.trimmed(), "130505");
  EXPECT_EQ(duesviewEntrada().tercero.value(), 800100200u);
  EXPECT_EQ(duesviewEntrada().modulo.trimmed(), "rdc");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  const std::string sufijo = "LC    1234                ";
  const auto l = lineas(*f);
  ASSERT_EQ(l.size(), 4u);
  const struct {
    const char* cuenta;
    std::string concepto;
    long long valor;
  } esperadas[] = {{"130505", "CUOTA " + sufijo, 100000},
                   {"421010", "INTxMORA " + sufijo, 2500},
                   {"421005", "INT CORR " + sufijo, 12000},
                   {"270505", "INT CORR " + sufijo, -12000}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(l[i].cuenta, esperadas[i].cuenta);
    EXPECT_EQ(l[i].concepto, esperadas[i].concepto);
    EXPECT_EQ(l[i].valor, Decimal(esperadas[i].valor));
  }
  EXPECT_EQ(esperadas[0].concepto.size(), 32u);
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(102500));
  EXPECT_EQ(trabajo("tmp_cta = '130505' AND tmp_nit = 800100200 AND tmp_doc_tipdoc = 'LC' AND "
                    "tmp_doc_num = '1234' AND tmp_credito = 100000"),
            1);
  EXPECT_EQ(trabajo("tmp_cta = '270505' AND tmp_debito = -12000"), 1);
  EXPECT_EQ(rdc(f).campo(), "NO");
}

TEST_F(CreditosTest, WithoutTheFinancingAccountTheUnearnedLineGoesInAlone) {
  root().execute("UPDATE mae_puc SET puc_tipo_interes = 0");
  auto f = abrir();
  EXPECT_EQ(rdc(f).cuentaInteres(), "");
  cabecera(*f);
  visor({{"1", "100000.00", "12000.00", "2500.00"}, {"2", "50000.00", "0", "0"}});
  enDocumento(*f);
  hl::menu(*f, "mnuCredito");
  ASSERT_EQ(h.messages.size(), 1u) << "the earned line, without its account";
  EXPECT_EQ(h.messages[0].text, "Faltan datos para completar la operación");
  const auto l = lineas(*f);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].cuenta, "130505");
  EXPECT_EQ(l[1].cuenta, "421010");
  EXPECT_EQ(l[2].cuenta, "270505");
  EXPECT_EQ(l[2].valor, Decimal(-12000));
  EXPECT_EQ(l[3].valor, Decimal(50000)) << "the next instalment still comes";
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(140500));
}

// The detail accounts come in the chart's own order, whatever the codes
// or the permissions' order: an account added later comes after.
TEST_F(CreditosTest, TheDetailAccountsComeInTheChartsOrder) {
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma) VALUES (1, ?, "
      "RPAD('130501', 20, '0'), 'Clientes del exterior', '1122', 'aux')",
      {static_cast<long long>(anio_)});
  for (const char* cuenta : {"130501", "130505"})
    root().execute(
        "INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) SELECT empresa, 'jefe', 'pcr', "
        "teskalmskcod2(puc_cod, puc_desc) FROM mae_puc WHERE empresa = 1 AND puc_ano = ? AND "
        "puc_cod = RPAD(?, 20, '0')",
        {static_cast<long long>(anio_), std::string(cuenta)});
  auto f = abrir();
  const auto& c = f->combo("CboCtaDet");
  ASSERT_EQ(c.listCount(), 2);
  EXPECT_EQ(common::posiciones(c.list(0), 101, 6), "130505") << c.list(0);
  EXPECT_EQ(common::posiciones(c.list(1), 101, 6), "130501") << c.list(1);
}

// Where the detail-account list stands for the account box, each instalment
// the document search brings takes the list's item chosen last again.
TEST_F(CreditosTest, TheFindersInstalmentsTakeTheDetailAccountChosenAgain) {
  root().execute(
      "INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) SELECT empresa, 'jefe', 'pcr', "
      "teskalmskcod2(puc_cod, puc_desc) FROM mae_puc WHERE empresa = 1 AND puc_ano = ? AND "
      "puc_cod = RPAD('130505', 20, '0')",
      {static_cast<long long>(anio_)});
  h.standIn("BALANCEPICKX.DLL", "BALANCEPICK");
  visor({{"1234", "100000.00", "0", "0"}, {"1235", "50000.00", "0", "0"}}, "jefe", "BALANCEPICK");
  auto f = abrir();
  ASSERT_TRUE(f->combo("CboCtaDet").visible());
  EXPECT_FALSE(f->text("TxtCta").visible());
  cabecera(*f);
  hl::chooseIndex(*f, "CboCtaDet", 0);
  const std::string cuenta = f->text("TxtCta").text();
  ASSERT_FALSE(cuenta.empty());
  hl::type(*f, "TxtTer", "800100200");
  hl::focus(*f, "TxtDocCtr");
  h.messages.clear();
  hl::menu(*f, "MnuBuscar");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  const auto l = lineas(*f);
  ASSERT_EQ(l.size(), 2u);
  for (const auto& v : l) EXPECT_EQ(v.cuenta, cuenta);
  EXPECT_EQ(l[1].valor, Decimal(50000));
  EXPECT_EQ(f->combo("CboCtaDet").listIndex(), 0);
}

// A line whose account the check refuses still goes to the add, which
// refuses it with its own message; the next line still comes.
TEST_F(CreditosTest, ALineWhoseAccountTheCheckRefusesGoesToTheAdd) {
  root().execute("UPDATE mae_puc SET puc_ma = 'may' WHERE puc_cod LIKE '421010%'");
  auto f = abrir();
  cabecera(*f);
  visor({{"1234", "100000.00", "0", "2500.00"}, {"1235", "50000.00", "0", "0"}});
  enDocumento(*f);
  hl::menu(*f, "mnuCredito");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Faltan datos para completar la operación");
  const auto l = lineas(*f);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].cuenta, "130505");
  EXPECT_EQ(l[1].valor, Decimal(50000));
}

// The interest lines offer the branch the instalment's line was added with,
// not the row's: an instalment account without branches leaves none.
TEST_F(CreditosTest, TheInterestLinesTakeTheBranchOfTheInstalmentsLine) {
  root().execute("UPDATE mae_puc SET puc_suc = 1 WHERE puc_cod LIKE '421010%'");
  for (const bool cuotaConSucursal : {false, true}) {
    SCOPED_TRACE(cuotaConSucursal);
    root().execute("UPDATE mae_puc SET puc_suc = ? WHERE puc_cod LIKE '130505%'",
                   {cuotaConSucursal ? 1LL : 0LL});
    h.messages.clear();
    auto f = abrir();
    cabecera(*f);
    visor({{"1", "100000.00", "0", "2500.00"}});
    enDocumento(*f);
    hl::menu(*f, "mnuCredito");
    const auto& g = f->grid("TABMOV");
    if (cuotaConSucursal) {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      ASSERT_EQ(g.rows(), 3);
      EXPECT_EQ(g.textMatrix(2, 1), "421010");
      EXPECT_EQ(g.textMatrix(2, 3), "01");
    } else {
      ASSERT_EQ(h.messages.size(), 1u) << "the late interest without its branch";
      EXPECT_EQ(h.messages[0].text, "Faltan datos para completar la operación");
      EXPECT_EQ(g.rows(), 2);
    }
    f->close();
  }
}

// Each interest line offers the branch the line just before it left: after a
// late-interest line on an account without branches, the current interest's
// account that asks for one finds none.
TEST_F(CreditosTest, EachInterestLineTakesTheBranchTheLineBeforeItLeft) {
  root().execute(
      "UPDATE mae_puc SET puc_suc = 1 WHERE puc_cod LIKE '130505%' OR puc_cod LIKE "
      "'421005%'");
  root().execute("UPDATE mae_puc SET puc_suc = 0 WHERE puc_cod LIKE '421010%'");
  auto f = abrir();
  cabecera(*f);
  visor({{"1", "100000.00", "12000.00", "2500.00"}});
  enDocumento(*f);
  hl::menu(*f, "mnuCredito");
  ASSERT_EQ(h.messages.size(), 1u) << "the current interest without its branch";
  EXPECT_EQ(h.messages[0].text, "Faltan datos para completar la operación");
  const auto l = lineas(*f);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].cuenta, "130505");
  EXPECT_EQ(l[1].cuenta, "421010");
  EXPECT_EQ(l[2].cuenta, "270505");
}

TEST_F(CreditosTest, TheCommandActsOnlyFromTheDocumentAndOnMarkedRows) {
  auto f = abrir();
  cabecera(*f);
  hl::focus(*f, "TxtValor");
  hl::menu(*f, "mnuCredito");
  EXPECT_EQ(h.count("FRMCUOTAS"), 0);
  enDocumento(*f);
  visor({});  // closed with nothing marked
  hl::menu(*f, "mnuCredito");
  EXPECT_EQ(h.count("FRMCUOTAS"), 1);
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(trabajo(), 0);
}

// One overdue document taken from the balance finder, then the interest on
// it offered when a line is added.
class OfertaTest : public CreditosTest {
 protected:
  // F7 in the receivable's document: the finder chooses FV 501 of
  // `naturaleza` with `dias` overdue; with `marcado` it also leaves it in
  // tmp_rdc_creditos and answers "S".
  void tomarDocumento(Form& f, int dias, bool marcado, const char* naturaleza = "D") {
    h.standIn("BALANCEPICKX.DLL", "BALANCEPICK",
              [] { return std::make_unique<Eleccion>("BALANCEPICK", true); });
    h.script("BALANCEPICK", [this, dias, marcado, naturaleza](Form&) {
      auto& s = balancepickSalida();
      s.naturaleza = naturaleza;
      s.tipo = "FV";
      s.numero = "501";
      s.saldo = Decimal(1000000);
      s.dias = dias;
      root().execute("DELETE FROM tmp_rdc_creditos");
      if (!marcado) return;
      const auto& e = duesviewEntrada();
      root().execute(
          "INSERT INTO tmp_rdc_creditos (tmp_cta, tmp_nit, tmp_usuario, tmp_modulo, tmp_tdoc, "
          "tmp_ndoc, tmp_cuota_val, tmp_comenta) VALUES (?, ?, 'jefe', 'rdc', 'FV', '501', "
          "1000000, 'FACTURA 501')",
          {e.cuenta.trimmed(), static_cast<long long>(e.tercero.value())});
      duesviewSalida().aceptado = "S";
    });
    hl::focus(f, "TxtConc");  // the import leaves the focus in the account with no field named
    enDocumento(f);
    hl::menu(f, "MnuBuscar");
  }
  void adicionar(Form& f, const char* concepto) {
    hl::type(f, "TxtConc", concepto);
    hl::click(f, "CMDADD");
  }
  static constexpr const char* kPregunta =
      "El documento presenta      45 días en mora. Desea calcular los intereses?";
};

TEST_F(OfertaTest, TheChosenDocumentComesIntoThePanelAndItsAddOffersTheInterest) {
  auto f = abrir();
  cabecera(*f);
  tomarDocumento(*f, 45, false);
  EXPECT_TRUE(h.messages.empty()) << "nothing is asked before the line is added";
  EXPECT_EQ(f->text("TxtDocCtr").text(), documentoControl("FV", "501"));
  EXPECT_EQ(valorDe(*f, "TxtValor"), Decimal(1000000));
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);

  h.answers = {mb::kYes};
  h.script("FrmMora", [](Form& m) {
    EXPECT_EQ(m.text("txtdias").value(), Decimal(45));
    hl::type(m, "txtTasa", "1");
    hl::press(m, vk::kReturn);
  });
  adicionar(*f, "ABONO FV 501");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, kPregunta);
  EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida días en mora");
  EXPECT_EQ(frmmoraEntrada().deudor.str(), "00000000080010020000");
  EXPECT_EQ(frmmoraEntrada().numero.trimmed(), "501");
  const auto l = lineas(*f);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].cuenta, "130505");
  EXPECT_EQ(l[0].concepto, "ABONO FV 501");
  EXPECT_EQ(l[0].valor, Decimal(1000000));
  EXPECT_EQ(l[1].cuenta, "421005");
  EXPECT_EQ(l[1].valor, Decimal(1250));
  EXPECT_EQ(l[1].concepto, "INTERESES POR MORA CALCULADOS DOCUMENTO FV   501                 ");
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal(1001250));

  // The interest account accepted spends the days: the next add asks nothing.
  h.messages.clear();
  hl::click(*f, "CMDADD");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Faltan datos para completar la operación");
  EXPECT_EQ(h.count("FrmMora"), 1);
}

TEST_F(OfertaTest, MarkedDocumentsComeAsLinesAndTheNextAddAsksForTheirDays) {
  auto f = abrir();
  cabecera(*f);
  tomarDocumento(*f, 45, true);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  const auto l = lineas(*f);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].concepto, "FACTURA 501");
  EXPECT_EQ(f->text("TxtDocCtr").text(), "") << "the document is not left in the panel";

  // The empty panel is refused and the question still comes; No keeps the
  // days, so it comes again.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    h.messages.clear();
    h.answers = {mb::kOk, mb::kNo};
    hl::click(*f, "CMDADD");
    ASSERT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(h.messages[0].text, "Faltan datos para completar la operación");
    EXPECT_EQ(h.messages[1].text, kPregunta);
  }
  EXPECT_EQ(h.count("FrmMora"), 0);
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
}

// The late interest fills no project: the project typed for a line refused
// (here for its third party) goes with the interest line on an interest
// account that asks for one.
TEST_F(OfertaTest, TheInterestLineFillsNoProjectAndTakesTheOneThePanelHolds) {
  root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'P1', 'EDIFICIO')");
  root().execute(
      "UPDATE mae_puc SET puc_proy = 1 WHERE puc_cod LIKE '130505%' OR puc_cod LIKE '421005%'");
  auto f = abrir();
  cabecera(*f);
  tomarDocumento(*f, 45, false);
  hl::type(*f, "TxtProy", "P1");
  h.answers = {mb::kNo};
  adicionar(*f, "ABONO FV 501");
  ASSERT_EQ(lineas(*f).size(), 1u);

  tomarDocumento(*f, 45, false);
  hl::type(*f, "TxtProy", "P1");
  hl::type(*f, "TxtTer", "0");
  h.messages.clear();
  h.script("FrmMora", [](Form& m) {
    hl::type(m, "txtTasa", "1");
    hl::press(m, vk::kReturn);
  });
  // The third party of 0 is told as it is left, and again at the add.
  h.answers = {mb::kOk, mb::kOk, mb::kOk, mb::kYes};
  adicionar(*f, "ABONO FV 501");
  ASSERT_GE(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[h.messages.size() - 2].text, "Faltan datos para completar la operación");
  EXPECT_EQ(h.messages.back().text, kPregunta);
  const auto l = lineas(*f);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1].cuenta, "421005");
  EXPECT_EQ(l[1].valor, Decimal(1250));
  EXPECT_EQ(f->grid("TABMOV").textMatrix(2, 5), "P1");
}

TEST_F(OfertaTest, NoDaysOverdueNoQuestionAndACreditDocumentTurnsItsSign) {
  auto f = abrir();
  cabecera(*f);
  const struct {
    int dias;
    const char* naturaleza;
    long long valor;
  } casos[] = {{0, "D", 1000000}, {-3, "D", 1000000}, {0, "C", -1000000}};
  int filas = 1;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.dias);
    h.messages.clear();
    tomarDocumento(*f, c.dias, false, c.naturaleza);
    EXPECT_EQ(valorDe(*f, "TxtValor"), Decimal(c.valor));
    adicionar(*f, "ABONO");
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    EXPECT_EQ(f->grid("TABMOV").rows(), ++filas);
  }
  // A finder closed without a choice leaves no days behind.
  tomarDocumento(*f, 45, false);
  h.standIn("BALANCEPICKX.DLL", "BALANCEPICK",
            [] { return std::make_unique<Eleccion>("BALANCEPICK", false); });
  h.script("BALANCEPICK", [](Form&) {});
  hl::focus(*f, "TxtDocCtr");
  hl::menu(*f, "MnuBuscar");
  adicionar(*f, "ABONO");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(h.count("FrmMora"), 0);
}

// F7 in the control document with the real balance finder: the customer's
// three invoices, each marked document a line.
class ImportacionTest : public ReciboTest {
 protected:
  void SetUp() override {
    ReciboTest::SetUp();
    // The receivable asks for a branch: a document without one is refused.
    root().execute("UPDATE mae_puc SET puc_nat = 'Deb', puc_suc = 1 WHERE puc_cod LIKE '130505%'");
    root().execute(
        "INSERT IGNORE INTO mae_sucursales (empresa, cod, nombre) VALUES (1, '01', 'Principal')");
    const long long mov = comprobante("ctb", "FV", "1", dia(1), 800100200);
    for (const auto& [num, suc, valor] :
         {std::tuple{"301", "01", "1000"}, std::tuple{"302", "", "2000"},
          std::tuple{"303", "01", "3000.50"}}) {
      root().execute("INSERT INTO movctb_det_" + y_ +
                         " (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_debito, lmov_credito) "
                         "VALUES (?, '130505', 800100200, ?, ?, 0)",
                     {mov, std::string(suc), Decimal::fromString(valor)});
      const long long l = static_cast<long long>(root().lastIdentity());
      root().execute("INSERT INTO movctb_doc_" + y_ +
                         " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_fecemi, ldoc_vence) "
                         "VALUES (?, ?, 'FV', ?, ?, ?)",
                     {mov, l, std::string(num), dia(1), dia(1)});
    }
  }
  // The receivable of the customer in the panel, F7 in its document box;
  // `enBuscador` is what the user does in the finder.
  void f7(Form& f, std::function<void(Form&)> enBuscador) {
    h.script("BALANCEPICK", std::move(enBuscador));
    hl::focus(f, "TxtCta");
    hl::type(f, "TxtCta", "130505");
    hl::press(f, vk::kReturn);
    hl::focus(f, "TxtDocCtr");
    hl::menu(f, "MnuBuscar");
  }
  static void marcar(Form& b, const std::string& numero) {
    const Grid& g = b.grid("TABDOC");
    for (int r = 1; r < g.rows(); ++r)
      if (g.textMatrix(r, 1) == numero) {
        hl::clickCell(b, "TABDOC", r, 0);
        hl::keyUp(b, vk::kSpace);
        return;
      }
    ADD_FAILURE() << numero << " no está en la lista";
  }
  static void cerrar(Form& b) {
    hl::type(b, "TxtComenta", "ABONO FACTURAS");
    hl::focus(b, "TxtComenta");
    hl::keyUp(b, 'X', shift::kCtrl);
  }
  std::vector<std::string> lineas(Form& f) {
    std::vector<std::string> r;
    const auto& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i)
      r.push_back(g.textMatrix(i, 1) + "|" + g.textMatrix(i, 3) + "|" + g.textMatrix(i, 6) + "|" +
                  rdc::montoDe(g.textMatrix(i, 9)).toString(2) + "|" + g.textMatrix(i, 10));
    return r;
  }
};

TEST_F(ImportacionTest, EachMarkedDocumentBecomesALineAndARefusedOneIsSkipped) {
  auto f = abrir();
  cabecera(*f);
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "130505");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->text("TxtSuc").text(), "01") << "an open branch proposes the user's";
  f7(*f, [](Form& b) {
    for (const char* n : {"301", "302", "303"}) marcar(b, n);
    cerrar(b);
  });
  EXPECT_EQ(balancepickEntrada().fecha.value(), anio_ * 10000ULL + 1231);
  EXPECT_EQ(duesviewEntrada().fecha.value(), static_cast<unsigned long long>(rdc(f).fecha()));
  ASSERT_EQ(h.messages.size(), 1u) << "the document without a branch";
  EXPECT_EQ(h.messages[0].text, "Faltan datos para completar la operación");
  EXPECT_EQ(lineas(*f), (std::vector<std::string>{
                            "130505|01|FV    301                 |1000.00|ABONO FACTURAS",
                            "130505|01|FV    303                 |3000.50|ABONO FACTURAS"}));
  EXPECT_EQ(trabajo("tmp_tip_reg = 'det' AND tmp_nit = 800100200 AND tmp_si_ldoc = 1 AND "
                    "tmp_doc_tipdoc = 'FV'"),
            2);
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal::fromString("4000.50"));
  // The last line added took the focus back to the account box, whose
  // got-focus set its code.
  EXPECT_EQ(rdc(f).campo(), "CTA");
  EXPECT_EQ(f->text("TxtDocCtr").text(), "") << "no document is left in the panel";
}

TEST_F(ImportacionTest, AllThreeMarkedGiveThreeLinesAndThePanelIsLeftEmpty) {
  linkageDefaultInv().sucursal = "01";
  root().execute("UPDATE movctb_det_" + y_ + " SET lmov_suc = '01'");
  auto f = abrir();
  cabecera(*f);
  f7(*f, [](Form& b) {
    for (const char* n : {"301", "302", "303"}) marcar(b, n);
    cerrar(b);
  });
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(lineas(*f).size(), 3u);
  EXPECT_EQ(valorDe(*f, "TxtTotRec"), Decimal::fromString("6000.50"));
  for (const char* c : {"TxtCta", "TxtDocCtr", "TxtValor", "TxtConc"})
    EXPECT_EQ(f->text(c).text(), "") << c;
}

TEST_F(ImportacionTest, AFinderClosedWithoutAPickOrRowsOfAnotherUserAddNothing) {
  auto f = abrir();
  cabecera(*f);
  f7(*f, [](Form& b) { hl::closeBox(b); });
  EXPECT_EQ(duesviewSalida().aceptado.str(), "N");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(rdc(f).campo(), "DCCOM");

  // "S" with rows that are not this user's: nothing, and no message.
  h.standIn("BALANCEPICKX.DLL", "BALANCEPICK");
  f7(*f, [this](Form&) {
    root().execute(
        "INSERT INTO tmp_rdc_creditos (tmp_cta, tmp_nit, tmp_usuario, tmp_modulo, tmp_tdoc, "
        "tmp_ndoc, tmp_cuota_val) VALUES ('130505', 800100200, 'otro', 'rdc', 'FV', '301', 10), "
        "('130505', 800100200, 'jefe', 'cde', 'FV', '301', 10)");
    duesviewSalida().aceptado = "S";
  });
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(trabajo(), 0);
}

}  // namespace
}  // namespace teskal::treasury
